/*
 * Turns the registered renderers into one draw list per frame. BuildFrame refreshes stale entries,
 * culls them by the main camera's view and mask, sorts what is left by key and lets each renderer
 * draw itself into the list. Add and Remove keep the entries packed, while each renderer holds a
 * pointer to its queue and its slot there. The list is a member that the next BuildFrame resets,
 * so callers get a reference and not a copy.
 */
#include "engine/graphics/render_queue.h"

#include "engine/engine.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/text/glyph_atlas.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Mevo {
namespace {

constexpr float Far = std::numeric_limits<float>::max();

} // namespace

// Clears the pointers back, so that a renderer that outlives the queue is not left pointing at it.
RenderQueue::~RenderQueue() {
    for (const Entry& entry : _entries) {
        entry.renderer->_queue = nullptr;
    }
}

const DrawList& RenderQueue::BuildFrame() {
    const Camera* camera = Camera::Main();
    const Rect view = camera != nullptr ? camera->VisibleArea() : Rect{};
    const std::uint32_t mask = camera != nullptr ? camera->CullingMask() : 0;

    _visible.clear();
    for (Entry& entry : _entries) {
        Renderer& renderer = *entry.renderer;
        if (entry.stale) {
            entry.stale = false;
            entry.space = renderer.Space();
            entry.layer = renderer.Object().Layer();
            entry.bounds = entry.space == RenderSpace::Screen ? Rect{Vec2(-Far), Vec2(Far)} : renderer.Bounds();
        }
        // The mask is shifted before the bit is tested: a mask of 5 shows layers 0 and 2. Screen
        // entries skip the mask.
        if (entry.bounds.Overlaps(view) && (entry.space == RenderSpace::Screen || (mask >> entry.layer & 1) != 0)) {
            _visible.push_back({renderer.SortKey(), &renderer, entry.space});
        }
    }
    std::sort(_visible.begin(), _visible.end(), [](const Visible& a, const Visible& b) { return a.key < b.key; });

    Engine::State<GlyphAtlas>().Trim();
    _list.Reset(Screen::Size());
    // The world is set on whole pixels, so that a pan moves what was drawn before as it stands.
    _worldView = camera != nullptr ? camera->WorldToScreen() : Affine();
    const Vec2i offset(glm::round(_worldView.origin));
    _worldView.origin = {};
    // The sign of y flips because screen points count upwards and this offset counts down: an
    // origin of (100.4, 50.6) rounds to (100, 51) and is kept as (100, -51).
    _worldOffset = {offset.x, -offset.y};
    bool inWorld = true;
    for (const auto& [key, renderer, space] : _visible) {
        if (space == RenderSpace::World) {
            _list.SetView(_worldView, offset);
        } else {
            if (std::exchange(inWorld, false)) {
                _list.BeginScreen();
            }
            _list.SetView({});
        }
        _list.SetOpacity(1);
        renderer->Draw(_list);
    }
    return _list;
}

Color RenderQueue::Background() {
    const Camera* camera = Camera::Main();
    return camera != nullptr ? camera->BackgroundColor() : Color{0, 0, 0, 1};
}

void RenderQueue::Add(Renderer& renderer) {
    renderer._queue = this;
    renderer._slot = static_cast<std::uint32_t>(_entries.size());
    _entries.push_back({.bounds = {}, .renderer = &renderer, .layer = 0, .space = renderer.Space(), .stale = true});
}

// Fills the gap with the last entry rather than shifting the rest, so that entry's renderer must
// learn its new slot. With slots 0 to 3, removing slot 1 moves entry 3 there. Removing the last
// entry copies it onto itself before the pop.
void RenderQueue::Remove(Renderer& renderer) {
    _entries.back().renderer->_slot = renderer._slot;
    _entries[renderer._slot] = _entries.back();
    _entries.pop_back();
    renderer._queue = nullptr;
}

} // namespace Mevo
