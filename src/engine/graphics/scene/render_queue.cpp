#include "engine/graphics/scene/render_queue.h"

#include "engine/engine.h"
#include "engine/graphics/scene/camera.h"
#include "engine/graphics/scene/renderer.h"
#include "engine/graphics/scene/screen.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Mevo {
namespace {

constexpr float Far = std::numeric_limits<float>::max();

} // namespace

RenderQueue::~RenderQueue() {
    for (const Entry& entry : _entries) {
        entry.renderer->_queue = nullptr;
    }
}

const DrawList& RenderQueue::BuildFrame() {
    Build(false);
    return _list;
}

const DrawList& RenderQueue::BuildFrameAgain() {
    Build(true);
    return _list;
}

void RenderQueue::Build(bool again) {
    const Camera* camera = Camera::Main();
    const Rect view = camera != nullptr ? camera->VisibleArea() : Rect{};
    const std::uint32_t mask = camera != nullptr ? camera->CullingMask() : 0;

    _unsorted.clear();
    for (std::uint32_t slot = 0; slot < _entries.size(); ++slot) {
        Entry& entry = _entries[slot];
        if (entry.stale) {
            const Renderer& renderer = *entry.renderer;
            entry.stale = false;
            entry.space = renderer.Space();
            entry.layer = renderer.Object().Layer();
            entry.key = renderer.SortKey();
            entry.bounds = entry.space == RenderSpace::Screen ? Rect{Vec2(-Far), Vec2(Far)} : renderer.Bounds();
        }
        entry.seen =
            entry.bounds.Overlaps(view) && (entry.space == RenderSpace::Screen || (mask >> entry.layer & 1) != 0);
        if (entry.seen) {
            _unsorted.push_back({entry.key, entry.renderer, slot, entry.space, entry.marksItsChanges});
        }
    }
    if (_unsorted != _lastUnsorted) {
        _visible = _unsorted;
        std::sort(_visible.begin(), _visible.end(), [](const Visible& a, const Visible& b) { return a.key < b.key; });
        std::swap(_unsorted, _lastUnsorted);
    }

    if (!again) {
        FrameStartingEvent.Raise();
    }
    _list.Reset(Screen::Size(), again);
    // The world is set on whole pixels, so that a pan moves what was drawn before as it stands.
    _worldView = camera != nullptr ? camera->WorldToScreen() : Affine();
    const Vec2i offset(glm::round(_worldView.origin));
    _worldView.origin = {};
    _worldOffset = {offset.x, -offset.y};
    bool inWorld = true;
    // Only this sets the view, and all of the world comes first.
    _list.SetView(_worldView, offset);
    for (const auto& [key, renderer, slot, space, marksItsChanges] : _visible) {
        if (space == RenderSpace::Screen && std::exchange(inWorld, false)) {
            _list.BeginScreen();
            _list.SetView({});
        }
        _list.SetOpacity(1);
        if (!marksItsChanges) {
            renderer->Draw(_list);
            continue;
        }
        RecordedQuad& drawn = _drawn[slot];
        if (std::exchange(_changed[slot], 0) == 0 && _list.reuse.renderers && _list.AddRecorded(drawn)) {
            continue;
        }
        const DrawList::Mark from = _list.BeginRecording();
        renderer->Draw(_list);
        _list.EndRecording(from, drawn);
    }
}

Color RenderQueue::Background() {
    const Camera* camera = Camera::Main();
    return camera != nullptr ? camera->BackgroundColor() : Color{0, 0, 0, 1};
}

bool Renderer::IsInSight() const {
    return _queue != nullptr && _queue->_entries[_slot].seen;
}

void RenderQueue::Add(Renderer& renderer) {
    renderer._queue = this;
    renderer._slot = static_cast<std::uint32_t>(_entries.size());
    _entries.push_back({.bounds = {},
                        .renderer = &renderer,
                        .key = 0,
                        .layer = 0,
                        .space = renderer.Space(),
                        .stale = true,
                        .marksItsChanges = renderer.MarksItsChanges(),
                        .seen = false});
    _drawn.emplace_back();
    _changed.push_back(1);
}

void RenderQueue::MarkChanged(std::uint32_t slot, bool stale) {
    Entry& entry = _entries[slot];
    entry.stale = entry.stale || stale;
    _changed[slot] = 1;
}

void RenderQueue::Remove(Renderer& renderer) {
    _entries.back().renderer->_slot = renderer._slot;
    _entries[renderer._slot] = _entries.back();
    _entries.pop_back();
    _drawn[renderer._slot] = _drawn.back();
    _drawn.pop_back();
    _changed[renderer._slot] = _changed.back();
    _changed.pop_back();
    renderer._queue = nullptr;
}

} // namespace Mevo
