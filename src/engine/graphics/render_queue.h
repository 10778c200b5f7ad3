// Every enabled renderer of an engine, and the work of a frame on them: cull, sort, batch.
#pragma once

#include "engine/graphics/draw_list.h"
#include "engine/graphics/renderer.h"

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
    static Color Background();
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
        /// Its object's.
        int layer;
        RenderSpace space;
        bool stale;
    };
    struct Visible {
        std::uint64_t key;
        Renderer* renderer;
        RenderSpace space;
    };

    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);

    std::vector<Entry> _entries;
    std::vector<Visible> _visible;
    DrawList _list;
    Affine _worldView;
    Vec2i _worldOffset{};
};

} // namespace Mevo
