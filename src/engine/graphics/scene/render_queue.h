// Every enabled renderer of an engine, and the work of a frame on them: cull, sort, batch.
#pragma once

#include "engine/events/event.h"
#include "engine/graphics/list/draw_list.h"
#include "engine/graphics/scene/renderer.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Mevo {

class Renderer;

class RenderQueue {
public:
    RenderQueue() = default;
    ~RenderQueue();
    RenderQueue(const RenderQueue&) = delete;
    RenderQueue& operator=(const RenderQueue&) = delete;

    /// The frame as the main camera and the screen show it now. Valid until the scenes change.
    const DrawList& BuildFrame();
    /// The same frame again, with nothing kept from earlier frames: to check that what is kept is what would be drawn.
    const DrawList& BuildFrameAgain();
    /// What the list hands on from earlier frames, for a benchmark that weighs it.
    DrawList::Reuse& ListReuse() { return _list.reuse; }
    static Color Background();
    /// As a frame is built anew, before anything is added to it: what the last frame's list pointed at may go now.
    Event<> FrameStartingEvent;
    /// How the last frame placed the world: this view, then a move by the offset, in whole pixels right and down.
    const Affine& WorldView() const { return _worldView; }
    Vec2i WorldOffset() const { return _worldOffset; }

private:
    friend class Renderer;

    /// Kept side by side so that culling touches no renderer that is at rest and out of sight or out of the
    /// camera's mask.
    struct Entry {
        Rect bounds;
        Renderer* renderer;
        std::uint64_t key;
        /// Its object's.
        int layer;
        RenderSpace space;
        bool stale;
        bool marksItsChanges;
        /// In the last frame built.
        bool seen;
    };
    struct Visible {
        std::uint64_t key;
        Renderer* renderer;
        std::uint32_t slot;
        RenderSpace space;
        bool marksItsChanges;

        bool operator==(const Visible&) const = default;
    };

    void Add(Renderer& renderer);
    /// What the entry draws may have changed, and with `stale` its bounds and order too.
    void MarkChanged(std::uint32_t slot, bool stale);
    void Remove(Renderer& renderer);
    void Build(bool again);

    std::vector<Entry> _entries;
    /// For each entry, what it drew the last time that it was asked, if it marks its changes.
    std::vector<RecordedQuad> _drawn;
    /// In drawing order. A frame mostly sees what the last one saw: then the order found for that still holds.
    std::vector<Visible> _visible;
    /// By slot, whether what the entry draws may have changed since it was last asked: apart from the entries,
    /// since it is read at random, in drawing order.
    std::vector<char> _changed;
    std::vector<Visible> _unsorted;
    std::vector<Visible> _lastUnsorted;
    DrawList _list;
    Affine _worldView;
    Vec2i _worldOffset{};
};

} // namespace Mevo
