#include "engine/graphics/backends/beneath_layer.h"

#include "engine/graphics/pictures/texture.h"

#include <algorithm>
#include <utility>

namespace Mevo {
namespace {

/// Kept over no more of the window than this share of it: beyond that what moves is no small thing on a still screen.
constexpr long long MostShare = 4;
/// The rectangle reaches this many times what moved in two frames, each way, beyond it: a hand's whole tap.
constexpr int ReachFactor = 2;
constexpr int LeastReach = 8;

/// Both, where either may be empty.
PixelRect Join(const PixelRect& one, const PixelRect& other) {
    return one.IsEmpty() ? other : other.IsEmpty() ? one : one.Union(other);
}

bool Holds(const PixelRect& outer, const PixelRect& inner) {
    return inner.IsEmpty() || (inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() &&
                               inner.Bottom() <= outer.Bottom());
}

/// What of `area` lies outside `hole`, in up to four rectangles that do not overlap.
void Outside(const PixelRect& area, const PixelRect& hole, std::vector<PixelRect>& into) {
    const PixelRect inside = area.Intersection(hole);
    if (inside.IsEmpty()) {
        into.push_back(area);
        return;
    }
    const auto add = [&](PixelRect part) {
        if (!part.IsEmpty()) into.push_back(part);
    };
    add({area.x, area.y, area.width, inside.y - area.y});
    add({area.x, inside.Bottom(), area.width, area.Bottom() - inside.Bottom()});
    add({area.x, inside.y, inside.x - area.x, inside.height});
    add({inside.Right(), inside.y, area.Right() - inside.Right(), inside.height});
}

} // namespace

BeneathLayer::Change BeneathLayer::TakeLook(const Blitter::Part& part) {
    const auto& batches = part.list->Batches();
    const std::size_t end = part.firstBatch + part.batchCount;
    const std::span<const DrawList::Item> items = part.list->ItemsOfBatches(part.firstBatch, part.batchCount);
    const auto describe = [&](const DrawList::Item& item) {
        const auto batch = static_cast<std::size_t>(item.batch);
        return Item{item.hash,
                    item.offset,
                    item.bounds,
                    batches[batch].clip,
                    batches[batch].paint,
                    part.pages[batch - part.firstBatch],
                    batch - part.firstBatch};
    };
    _writes.clear();
    _batches.clear();
    // While no texture was made or written to, a batch that draws from the same one as in the last look counts the
    // same writes.
    const std::uint64_t textures = Texture::Changes();
    const bool texturesAsBefore = std::exchange(_textureChanges, textures) == textures;
    for (std::size_t batch = part.firstBatch; batch < end; ++batch) {
        const std::size_t index = batch - part.firstBatch;
        const Texture* texture = batches[batch].paint.texture;
        if (texturesAsBefore && index < _lastBatches.size() && index < _last.writes.size() &&
            _lastBatches[index].paint.texture == texture) {
            _writes.push_back(_last.writes[index]);
        } else {
            _writes.push_back(texture != nullptr && texture->Path(false).empty() ? texture->Writes().size() : 0);
        }
        _batches.push_back({batches[batch].clip, batches[batch].paint, part.pages[index]});
    }
    _batchAsBefore.assign(_batches.size(), 0);
    for (std::size_t batch = 0; batch < std::min(_batches.size(), _lastBatches.size()); ++batch) {
        _batchAsBefore[batch] = _batches[batch] == _lastBatches[batch] ? 1 : 0;
    }
    std::swap(_lastBatches, _batches);
    // The last look's items and their keys change together.
    const auto remember = [&](std::size_t index, const Item& item) {
        _last.items[index] = item;
        _keys[index] = {item.hash, item.bounds, item.offset, item.batch};
    };

    Change change;
    const auto note = [&](const Item& item) {
        change.first = std::min(change.first.value_or(item.batch), item.batch);
        change.moved = Join(change.moved, item.bounds);
        // What is kept beneath is drawn again where what changes beneath meets it.
        if (_holds && item.batch < _below)
            change.beneathMoved = Join(change.beneathMoved, item.bounds.Intersection(_area));
    };
    if (_holds && items.size() == _last.items.size() && _writes.size() != _last.writes.size()) {
        // The same items, their batches split or joined, as when glyphs come from a page more or fewer: they are drawn
        // in the same order, so what lies beneath holds where no item crosses to or from the kept batches. Those now
        // end before the batch of the first item that was over them.
        const auto over = std::ranges::find_if(_last.items, [&](const Item& item) { return item.batch >= _below; });
        const std::size_t below =
            over == _last.items.end()
                ? _writes.size()
                : static_cast<std::size_t>(items[static_cast<std::size_t>(over - _last.items.begin())].batch) -
                      part.firstBatch;
        const std::size_t wasBelow = std::exchange(_below, below);
        for (std::size_t index = 0; index < items.size(); ++index) {
            Item& old = _last.items[index];
            const Item next = describe(items[index]);
            if ((old.batch < wasBelow) != (next.batch < below)) change.beneath = true;
            Item was = old;
            was.batch = next.batch;
            if (was != next || _last.writes[old.batch] != _writes[next.batch]) {
                note(was);
                note(next);
            }
            remember(index, next);
        }
        std::swap(_last.writes, _writes);
        return change;
    }
    if (items.size() != _last.items.size() || _writes.size() != _last.writes.size()) {
        // Which batch each item is in may have shifted: nothing can be told apart.
        change.first = 0;
        change.beneath = true;
        for (const Item& item : _last.items) change.moved = Join(change.moved, item.bounds);
        _last.items.resize(items.size());
        _keys.resize(items.size());
        for (std::size_t index = 0; index < items.size(); ++index) {
            remember(index, describe(items[index]));
            change.moved = Join(change.moved, items[index].bounds);
        }
        std::swap(_last.writes, _writes);
        return change;
    }
    for (std::size_t index = 0; index < items.size(); ++index) {
        const DrawList::Item& item = items[index];
        Key& key = _keys[index];
        // What it takes from its batch is as it was while its batch gives it the same.
        const auto batch = static_cast<std::size_t>(item.batch) - part.firstBatch;
        if (key.hash == item.hash && key.offset == item.offset && key.bounds == item.bounds && key.batch == batch &&
            _batchAsBefore[batch] != 0) {
            continue;
        }
        Item& old = _last.items[index];
        const Item next = describe(item);
        if (old != next) {
            note(old);
            note(next);
            if ((old.batch < _below) != (next.batch < _below)) change.beneath = true;
            remember(index, next);
        }
    }
    if (_last.writes != _writes) {
        // A picture in memory that was written to changes whatever is drawn from it.
        for (const Item& item : _last.items) {
            if (_last.writes[item.batch] != _writes[item.batch]) note(item);
        }
        std::swap(_last.writes, _writes);
    }
    return change;
}

void BeneathLayer::Draw(Blitter& blitter, std::span<const Blitter::Part, 2> parts, Pixel background,
                        const FrameView& frame, std::span<const PixelRect> worldAreas, std::span<const PixelRect> areas,
                        std::vector<PixelRect>& rest, const Cut& cut) {
    const Blitter::Part& interface = parts[1];
    const Vec2i size(frame.width, frame.height);
    const PixelRect screen{0, 0, frame.width, frame.height};
    const Change found = TakeLook(interface);
    const std::optional<std::size_t> change = found.first;
    const PixelRect moved = found.moved.Intersection(screen);
    if (_holds && (size != _size || interface.batchCount <= _below || found.beneath)) {
        _holds = false;
    }
    // Made, or made again larger, once the same batch has changed in two frames running, over what moved in both and
    // as far again round it, and only where something lies beneath it in the interface.
    const bool steady = change && change == _lastChange && *change > 0 && !moved.IsEmpty();
    bool made = false;
    if (steady && (!_holds || !Holds(_area, moved))) {
        PixelRect area = Join(moved, _lastMoved);
        if (_holds) area = Join(area, _area);
        const int reach = std::max(LeastReach, std::max(area.width, area.height) / ReachFactor);
        area = PixelRect{area.x - reach, area.y - reach, area.width + 2 * reach, area.height + 2 * reach}.Intersection(
            screen);
        if (area.Area() * MostShare <= screen.Area()) {
            Make(blitter, parts, background, frame, *change, area, cut);
            made = true;
        } else {
            _holds = false;
        }
    }
    _lastChange = change;
    _lastMoved = moved;

    rest.clear();
    if (!_holds) {
        rest.assign(areas.begin(), areas.end());
        return;
    }
    if (!made) {
        // Where the world or the interface beneath changed, beneath is drawn again: in one rectangle round both when
        // the interface did, as what they changed may overlap.
        _inside.clear();
        PixelRect again = found.beneathMoved;
        for (const PixelRect& area : worldAreas) {
            if (const PixelRect inside = area.Intersection(_area); !inside.IsEmpty()) {
                _inside.push_back(inside);
                if (!found.beneathMoved.IsEmpty()) again = again.Union(inside);
            }
        }
        if (!found.beneathMoved.IsEmpty()) _inside.assign(1, again);
        if (!_inside.empty()) DrawBeneath(blitter, parts, background, _inside, cut);
    }
    _inside.clear();
    for (const PixelRect& area : areas) {
        if (const PixelRect inside = area.Intersection(_area); !inside.IsEmpty()) _inside.push_back(inside);
        Outside(area, _area, rest);
    }
    if (_inside.empty()) {
        return;
    }
    const PackedPicture* const page = &_picture;
    const std::array<Blitter::Part, 2> over{Blitter::Part{&_copy, 0, 1, std::span(&page, 1)},
                                            Blitter::Part{interface.list, interface.firstBatch + _below,
                                                          interface.batchCount - _below,
                                                          interface.pages.subspan(_below)}};
    blitter.Draw(over, background, frame, _inside);
}

void BeneathLayer::Make(Blitter& blitter, std::span<const Blitter::Part, 2> parts, Pixel background,
                        const FrameView& frame, std::size_t below, const PixelRect& area, const Cut& cut) {
    _holds = true;
    _below = below;
    _size = {frame.width, frame.height};
    _area = area;
    _picture.width = area.width;
    _picture.height = area.height;
    _picture.pixels.resize(static_cast<std::size_t>(area.Area()));
    DrawBeneath(blitter, parts, background, std::span(&_area, 1), cut);

    // Texel for pixel over its rectangle, upward from the window's bottom edge, as the list reckons.
    const Vec2 window(frame.width, frame.height);
    _copy.Reset(window);
    const Rect target{Vec2(area.x, window.y - static_cast<float>(area.Bottom())),
                      Vec2(area.Right(), window.y - static_cast<float>(area.y))};
    _copy.AddQuad({.opaque = true}, target, {0, 1}, {1, 0}, Affine(), {1, 1, 1, 1});
}

void BeneathLayer::DrawBeneath(Blitter& blitter, std::span<const Blitter::Part, 2> parts, Pixel background,
                               std::span<const PixelRect> areas, const Cut& cut) {
    const Vec2i shift(-_area.x, -_area.y);
    const Blitter::Part& interface = parts[1];
    const std::array<Blitter::Part, 2> beneath{
        Blitter::Part{parts[0].list, parts[0].firstBatch, parts[0].batchCount, parts[0].pages, 1, shift},
        Blitter::Part{interface.list, interface.firstBatch, _below, interface.pages.first(_below), 1, shift}};
    // Cut where the world's picture runs round, as the frame is.
    cut(areas, _cut);
    for (PixelRect& part : _cut) part = part.Moved(shift.x, shift.y);
    blitter.Draw(beneath, background, {_picture.pixels.data(), _picture.width, _picture.height, _picture.width}, _cut);
}

void BeneathLayer::Forget() {
    _holds = false;
    _last = {};
    _keys.clear();
    _lastBatches.clear();
    _lastChange.reset();
    _lastMoved = {};
}

} // namespace Mevo
