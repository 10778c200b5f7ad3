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
    /// Goes up whenever a renderer is enabled, disabled, moved under another parent or destroyed, in a queue or in a
    /// canvas: while it stays, the renderers that are drawn at or beneath any object are those that were.
    static std::uint64_t RendererChanges();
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
    /// Brings the drawing order up to date with the entries touched since the last frame, or with every entry: culls
    /// them anew, and takes out and puts in again at its place what left or came into sight or moved in the order.
    /// `again` reads every entry's bounds and order afresh and works the order out from nothing.
    void Reorder(bool all, bool again, const Rect& view, std::uint32_t mask);
    /// Where in the drawing order the entry stands, if it is in sight.
    std::size_t PositionOf(const Entry& entry) const;

    std::vector<Entry> _entries;
    /// For each entry, what it drew the last time that it was asked, if it marks its changes.
    std::vector<RecordedQuad> _drawn;
    /// In drawing order, by key: what was in sight when the last frame was built. An entry changes its place in it
    /// only when it comes into sight, leaves it or moves in the order, so a frame in which the camera rests and little
    /// moves works out the order of no more than what moved.
    std::vector<Visible> _visible;
    /// How many of _visible stand for a renderer that has gone since.
    std::size_t _gone = 0;
    /// The slots of entries that came or whose bounds or order may have changed since the last frame: those that
    /// the next frame culls again while the camera rests. A slot may stand twice, or for an entry since gone.
    std::vector<std::uint32_t> _touched;
    /// What the last frame was culled by.
    Rect _lastView;
    std::uint32_t _lastMask = 0;
    bool _culled = false;
    /// By slot, whether what the entry draws may have changed since it was last asked: apart from the entries,
    /// since it is read at random, in drawing order.
    std::vector<char> _changed;
    /// Worked on while the order is brought up to date, kept for their room.
    std::vector<std::uint64_t> _leaving;
    std::vector<Visible> _coming;
    std::vector<Visible> _merged;
    DrawList _list;
    Affine _worldView;
    Vec2i _worldOffset{};
};

} // namespace Mevo
