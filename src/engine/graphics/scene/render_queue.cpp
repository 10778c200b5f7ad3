#include "engine/graphics/scene/render_queue.h"

#include "engine/engine.h"
#include "engine/graphics/scene/camera.h"
#include "engine/graphics/scene/renderer.h"
#include "engine/graphics/scene/screen.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <limits>
#include <utility>

namespace Mevo {
namespace {

constexpr float Far = std::numeric_limits<float>::max();
/// How many renderers ahead of the one handed out the next are asked for.
constexpr std::size_t Ahead = 4;
constexpr std::size_t LineBytes = 64;

/// Asks for every line of `value` to be brought into the cache.
template <class T>
void Prefetch(const T& value) {
    const char* const bytes = reinterpret_cast<const char*>(&value);
    for (std::size_t at = 0; at < sizeof(T); at += LineBytes) {
        __builtin_prefetch(bytes + at);
    }
    __builtin_prefetch(bytes + sizeof(T) - 1);
}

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
    // While the camera rests, only what moved or came can have come into sight or left it.
    const bool all = again || !_culled || view != _lastView || mask != _lastMask;
    Reorder(all, again, view, mask);
    _touched.clear();
    _lastView = view;
    _lastMask = mask;
    _culled = true;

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
    // What each renderer drew lies apart from the others', and is seldom in the cache by the next frame: it is asked
    // for a few renderers ahead, so that the reads overlap rather than wait one after another.
    const std::size_t count = _visible.size();
    for (std::size_t at = 0; at < count; ++at) {
        if (at + Ahead < count) {
            // A renderer gone since the order was brought up to date may have left its slot to another.
            if (const Visible& next = _visible[at + Ahead]; next.renderer != nullptr) {
                if (next.marksItsChanges) {
                    Prefetch(_drawn[next.slot]);
                } else {
                    __builtin_prefetch(next.renderer);
                }
            }
        }
        const auto& [key, renderer, slot, space, marksItsChanges] = _visible[at];
        if (renderer == nullptr) {
            continue;
        }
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

std::size_t RenderQueue::PositionOf(const Entry& entry) const {
    // Keys differ, since they end in the renderer's age.
    const auto at = std::lower_bound(_visible.begin(), _visible.end(), entry.key,
                                     [](const Visible& seen, std::uint64_t key) { return seen.key < key; });
    return static_cast<std::size_t>(at - _visible.begin());
}

void RenderQueue::Reorder(bool all, bool again, const Rect& view, std::uint32_t mask) {
    _leaving.clear();
    _coming.clear();
    if (again) {
        // The order is worked out from nothing, to check the one kept.
        _visible.clear();
        _gone = 0;
        for (Entry& entry : _entries) {
            entry.seen = false;
        }
    }
    const auto inSight = [&](const Entry& entry) {
        return entry.bounds.Overlaps(view) && (entry.space == RenderSpace::Screen || (mask >> entry.layer & 1) != 0);
    };
    const auto cull = [&](std::uint32_t slot) {
        Entry& entry = _entries[slot];
        const std::uint64_t key = entry.key;
        const bool wasSeen = entry.seen;
        if (entry.stale || again) {
            const Renderer& renderer = *entry.renderer;
            entry.stale = false;
            entry.space = renderer.Space();
            entry.layer = renderer.Object().Layer();
            entry.key = renderer.SortKey();
            entry.bounds = entry.space == RenderSpace::Screen ? Rect{Vec2(-Far), Vec2(Far)} : renderer.Bounds();
        }
        entry.seen = inSight(entry);
        const bool moves = wasSeen && entry.seen && key != entry.key;
        if (wasSeen && (!entry.seen || moves)) {
            _leaving.push_back(key);
        }
        if (entry.seen && (!wasSeen || moves)) {
            _coming.push_back({entry.key, entry.renderer, slot, entry.space, entry.marksItsChanges});
        }
    };
    if (all) {
        for (std::uint32_t slot = 0; slot < _entries.size(); ++slot) {
            // An entry at rest that stays in sight, or out of it, keeps its place in the order: the camera moves over
            // most of them.
            const Entry& entry = _entries[slot];
            if (!entry.stale && !again && inSight(entry) == entry.seen) {
                continue;
            }
            cull(slot);
        }
    } else {
        for (const std::uint32_t slot : _touched) {
            if (slot < _entries.size() && _entries[slot].stale) {
                cull(slot);
            }
        }
    }
    if (_leaving.empty() && _coming.empty() && _gone == 0) {
        return;
    }

    // What left or moves is taken out, and so is what went.
    std::sort(_leaving.begin(), _leaving.end());
    auto leaving = _leaving.begin();
    std::erase_if(_visible, [&](const Visible& seen) {
        if (seen.renderer == nullptr) {
            return true;
        }
        while (leaving != _leaving.end() && *leaving < seen.key) {
            ++leaving;
        }
        return leaving != _leaving.end() && *leaving == seen.key;
    });
    _gone = 0;
    // What came or moves is put in at its place.
    std::sort(_coming.begin(), _coming.end(), [](const Visible& a, const Visible& b) { return a.key < b.key; });
    _merged.clear();
    _merged.reserve(_visible.size() + _coming.size());
    std::merge(_visible.begin(), _visible.end(), _coming.begin(), _coming.end(), std::back_inserter(_merged),
               [](const Visible& a, const Visible& b) { return a.key < b.key; });
    _visible.swap(_merged);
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
    _touched.push_back(renderer._slot);
}

void RenderQueue::MarkChanged(std::uint32_t slot, bool stale) {
    Entry& entry = _entries[slot];
    if (stale && !entry.stale) {
        entry.stale = true;
        _touched.push_back(slot);
    }
    _changed[slot] = 1;
}

void RenderQueue::Remove(Renderer& renderer) {
    // Left where it stands in the drawing order until the next frame takes it out, so that many that go at once
    // move the rest of the order only once.
    if (const Entry& leaving = _entries[renderer._slot]; leaving.seen) {
        if (const std::size_t at = PositionOf(leaving); at < _visible.size() && _visible[at].renderer == &renderer) {
            _visible[at].renderer = nullptr;
            ++_gone;
        }
    }
    if (const Entry& moved = _entries.back(); moved.renderer != &renderer) {
        if (const std::size_t at = PositionOf(moved); moved.seen && at < _visible.size()) {
            _visible[at].slot = renderer._slot;
        }
        if (moved.stale) {
            _touched.push_back(renderer._slot);
        }
    }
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
