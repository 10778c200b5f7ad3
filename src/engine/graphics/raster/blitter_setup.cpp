// Setting up: the triangles of a draw list that may meet the areas, found cheaply, and each made a primitive whose
// rows are ready to draw; an upright quad becomes one rectangle.
#include "engine/graphics/raster/blitter_primitive.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Mevo {
namespace {

using namespace Blitting;

/// A corner set to a 256th of a pixel, as a graphics card sets it, so that an edge that passes within a hair of a
/// pixel's centre takes that pixel or leaves it alike on both ways of drawing. Halves go up, so that a corner moved by
/// whole pixels is set to the same place moved.
double Snapped(float coordinate, double scale, int shift) {
    constexpr double Steps = 256;
    const double steps = (static_cast<double>(coordinate) * scale + shift) * Steps;
    // Beyond this every double is whole, as are infinity and not-a-number.
    if (!(std::abs(steps) < 0x1p52)) {
        return steps / Steps;
    }
    const auto whole = static_cast<double>(static_cast<std::int64_t>(steps));
    const double rest = steps - whole;
    return (whole + static_cast<double>(rest >= 0.5) - static_cast<double>(rest < -0.5)) / Steps;
}

glm::dvec2 Snapped(Vec2 position, double scale, Vec2i shift) {
    return {Snapped(position.x, scale, shift.x), Snapped(position.y, scale, shift.y)};
}

/// The pixels that a rectangle scaled by `scale` and moved by `shift` may touch.
PixelRect Scaled(const PixelRect& rect, float scale, Vec2i shift) {
    if (scale == 1) {
        return rect.Moved(shift.x, shift.y);
    }
    const auto left = static_cast<int>(std::floor(static_cast<float>(rect.x) * scale));
    const auto top = static_cast<int>(std::floor(static_cast<float>(rect.y) * scale));
    return PixelRect{left, top, static_cast<int>(std::ceil(static_cast<float>(rect.Right()) * scale)) - left,
                     static_cast<int>(std::ceil(static_cast<float>(rect.Bottom()) * scale)) - top}
        .Moved(shift.x, shift.y);
}

/// Of a mesh's triangles, so many one after another are held against the areas at once, by the bounds of them all.
constexpr std::size_t TrianglesTogether = 8;

} // namespace

bool Blitter::MayMeet(const PixelRect& rect) const {
    std::uint64_t met = 0;
    for (int row = rect.y >> _cellShift; row <= (rect.Bottom() - 1) >> _cellShift; ++row) {
        met |= _cells[static_cast<std::size_t>(row)];
    }
    return (met & CellsOf(rect.x >> _cellShift, (rect.Right() - 1) >> _cellShift)) != 0;
}

void Blitter::Prepare(const Part& part, const PixelRect& reach) {
    const DrawList& list = *part.list;
    const float scale = part.scale;
    const Vec2i shift = part.shift;
    const auto& vertices = list.Vertices();
    const auto& indices = list.Indices();
    const std::size_t endBatch = std::min(part.firstBatch + part.batchCount, list.Batches().size());
    const auto& items = list.Items();
    // In the order of their indices, as are the batches.
    auto item = items.begin();
    if (part.firstBatch < endBatch) {
        item = std::ranges::lower_bound(items, list.Batches()[part.firstBatch].firstIndex, {},
                                        &DrawList::Item::firstIndex);
    }
    for (std::size_t b = part.firstBatch; b < endBatch; ++b) {
        const DrawList::Batch& batch = list.Batches()[b];
        const std::size_t pageIndex = b - part.firstBatch;
        const PackedPicture* page = pageIndex < part.pages.size() ? part.pages[pageIndex] : nullptr;
        if ((batch.paint.texture != nullptr && page == nullptr) || (batch.clip && batch.clip->IsEmpty())) {
            continue;
        }
        const PixelRect whole{0, 0, _frame.width, _frame.height};
        const PixelRect clip =
            (batch.clip ? Scaled(*batch.clip, scale, shift) : whole).Intersection(whole).Intersection(reach);
        if (clip.IsEmpty() || !MayMeet(clip)) {
            continue;
        }
        // Whether corners may cover a pixel of an area, cheaply enough for every primitive of a long list, of which
        // little damage leaves almost all out. A pixel is covered where its centre lies within the rounded corners'
        // bounds, so from the floor of the left to the floor of the right it takes in half a pixel more each way than
        // any that can be; what it lets through is tested in full.
        const auto mayMeet = [&](auto... corners) {
            if (_drawsAll) {
                return true;
            }
            const float left = std::min({corners->position.x...}) * scale + static_cast<float>(shift.x);
            const float right = std::max({corners->position.x...}) * scale + static_cast<float>(shift.x);
            const float top = std::min({corners->position.y...}) * scale + static_cast<float>(shift.y);
            const float bottom = std::max({corners->position.y...}) * scale + static_cast<float>(shift.y);
            if (std::isnan((corners->position.x + ...) + (corners->position.y + ...))) {
                return true;
            }
            // Truncating what is not below nothing takes the floor, without calling the library.
            const auto floor = [](float value, int limit) {
                return static_cast<int>(std::clamp(value, -2.0f, static_cast<float>(limit) + 2) + 2) - 2;
            };
            const int x0 = floor(left, _frame.width);
            const int y0 = floor(top, _frame.height);
            const PixelRect met =
                PixelRect{x0, y0, floor(right, _frame.width) - x0 + 1, floor(bottom, _frame.height) - y0 + 1}
                    .Intersection(clip);
            return !met.IsEmpty() && MayMeet(met);
        };
        const DrawList::ScreenVertex* first = vertices.data() + batch.firstVertex;
        const int* index = indices.data() + batch.firstIndex;
        const double width = page != nullptr ? page->width : 1;
        const double height = page != nullptr ? page->height : 1;

        const auto bounded = [&](Primitive& primitive, double left, double top, double right, double bottom) {
            primitive.firstColumn = CeilHalf(left);
            const int y = CeilHalf(top);
            const PixelRect bounds =
                PixelRect{primitive.firstColumn, y, CeilHalf(right) - primitive.firstColumn, CeilHalf(bottom) - y}
                    .Intersection(clip);
            primitive.x0 = bounds.x;
            primitive.y0 = bounds.y;
            primitive.x1 = bounds.Right();
            primitive.y1 = bounds.Bottom();
            // Damage far apart, a car here and a timer there, leaves most of what lies between alone.
            return !bounds.IsEmpty() && MayMeet(bounds) && Meets(bounds);
        };
        const auto base = [&] {
            Primitive primitive;
            primitive.page = page;
            primitive.blended = !batch.paint.opaque;
            return primitive;
        };

        // A triangle's corners from the top and its planes, given its bounds and its corners set (`at`); false where
        // it has no area.
        const auto setUp = [&](Primitive& primitive, const std::array<const DrawList::ScreenVertex*, 3>& corner,
                               const std::array<glm::dvec2, 3>& at) {
            // Corners in one place make no area, so no two that are sorted alike are told apart.
            std::array<std::size_t, 3> order{0, 1, 2};
            std::ranges::sort(order, [&corner](std::size_t one, std::size_t other) {
                return std::pair(corner[one]->position.y, corner[one]->position.x) <
                       std::pair(corner[other]->position.y, corner[other]->position.x);
            });
            const std::array<const DrawList::ScreenVertex*, 3> sorted{corner[order[0]], corner[order[1]],
                                                                      corner[order[2]]};
            for (std::size_t k = 0; k < 3; ++k) {
                primitive.xs[k] = at[order[k]].x;
                primitive.ys[k] = at[order[k]].y;
            }
            const double x10 = primitive.xs[1] - primitive.xs[0];
            const double y10 = primitive.ys[1] - primitive.ys[0];
            const double x20 = primitive.xs[2] - primitive.xs[0];
            const double y20 = primitive.ys[2] - primitive.ys[0];
            const double area = x10 * y20 - x20 * y10;
            if (area == 0) {
                return false;
            }
            const auto plane = [&](auto value) {
                const double a0 = value(*sorted[0]);
                const double a1 = value(*sorted[1]) - a0;
                const double a2 = value(*sorted[2]) - a0;
                const double dx = (a1 * y20 - a2 * y10) / area;
                const double dy = (a2 * x10 - a1 * x20) / area;
                return Plane{a0, dx, dy};
            };
            primitive.planes[0] = plane([&](const auto& vertex) { return vertex.uv.x * width - 0.5; });
            primitive.planes[1] = plane([&](const auto& vertex) { return vertex.uv.y * height - 0.5; });
            primitive.varying = !(corner[0]->color == corner[1]->color && corner[0]->color == corner[2]->color);
            primitive.tint = Pack(corner[0]->color);
            primitive.blended =
                primitive.blended || corner[0]->color.a < 255 || corner[1]->color.a < 255 || corner[2]->color.a < 255;
            if (primitive.varying) {
                primitive.planes[2] = plane([](const auto& vertex) { return static_cast<double>(vertex.color.r); });
                primitive.planes[3] = plane([](const auto& vertex) { return static_cast<double>(vertex.color.g); });
                primitive.planes[4] = plane([](const auto& vertex) { return static_cast<double>(vertex.color.b); });
                primitive.planes[5] = plane([](const auto& vertex) { return static_cast<double>(vertex.color.a); });
            }
            return true;
        };
        // The same, with bounds that no clip or area cuts.
        const auto unclipped = [&](Primitive& primitive, const std::array<const DrawList::ScreenVertex*, 3>& corner) {
            const std::array<glm::dvec2, 3> at{Snapped(corner[0]->position, scale, shift),
                                               Snapped(corner[1]->position, scale, shift),
                                               Snapped(corner[2]->position, scale, shift)};
            primitive.firstColumn = CeilHalf(std::min({at[0].x, at[1].x, at[2].x}));
            primitive.x0 = primitive.firstColumn;
            primitive.y0 = CeilHalf(std::min({at[0].y, at[1].y, at[2].y}));
            primitive.x1 = CeilHalf(std::max({at[0].x, at[1].x, at[2].x}));
            primitive.y1 = CeilHalf(std::max({at[0].y, at[1].y, at[2].y}));
            return primitive.x0 < primitive.x1 && primitive.y0 < primitive.y1 && setUp(primitive, corner, at);
        };
        // Only where the widest kernels draw, as the copy is made with them, and from a page whose texels are known.
        const bool copiesTurned = _kernels == nullptr && page != nullptr && page->stamp != 0;

        // The list's items, a quad or a mesh's triangles each, say where they may draw: the triangles that lie within
        // one that meets no area are left out without reading their corners.
        const int triangles = batch.indexCount / 3;
        const auto linked = [&](int triangle) {
            // Whether this triangle and the one before it may be a quad, which is left out or drawn whole.
            const int i = 3 * triangle;
            return triangle > 0 && i + 2 < batch.indexCount && index[i] == index[i - 3] && index[i + 1] == index[i - 1];
        };
        _ranges.clear();
        // The first triangle that is neither in a range yet nor left out.
        int pending = _drawsAll ? triangles : 0;
        for (; item != items.end() && item->firstIndex < batch.firstIndex; ++item) {
        }
        // Items that hold the batch's first triangles one after another, whole, and meet no area are passed over
        // without working out which of its triangles each holds; where that is all of them, the batch is left out:
        // most of a long list, where the areas are small.
        if (!_drawsAll) {
            int next = batch.firstIndex;
            for (; item != items.end() && item->firstIndex == next && item->indexCount % 3 == 0 &&
                   next < batch.firstIndex + batch.indexCount;
                 ++item) {
                const PixelRect within = Scaled(item->bounds, scale, shift).Intersection(clip);
                if (!within.IsEmpty() && MayMeet(within)) {
                    break;
                }
                next += item->indexCount;
            }
            if (next == batch.firstIndex + batch.indexCount) {
                continue;
            }
            pending = (next - batch.firstIndex) / 3;
        }
        // Leaves out the triangles wholly within these indices.
        const auto leaveOut = [&](int firstIndex, int indexCount) {
            const int from = (firstIndex - batch.firstIndex + 2) / 3;
            const int to = std::min((firstIndex + indexCount - batch.firstIndex) / 3, triangles);
            if (from >= to) {
                return;
            }
            if (pending < from) {
                _ranges.emplace_back(pending, from);
            }
            pending = std::max(pending, to);
        };
        for (; !_drawsAll && item != items.end() && item->firstIndex < batch.firstIndex + batch.indexCount; ++item) {
            const PixelRect within = Scaled(item->bounds, scale, shift).Intersection(clip);
            if (within.IsEmpty() || !MayMeet(within)) {
                leaveOut(item->firstIndex, item->indexCount);
                continue;
            }
            // Of a mesh that may meet an area, as the ground over the whole window does a strip along its edge, the
            // triangles that lie together and meet none are left out as an item that meets none is, by the bounds
            // that the list keeps of each, without reading their corners.
            const MeshItems* const mesh =
                item->mesh >= 0 ? list.Meshes()[static_cast<std::size_t>(item->mesh)].get() : nullptr;
            if (mesh == nullptr || static_cast<int>(mesh->bounds.size()) * 3 != item->indexCount) {
                continue;
            }
            for (std::size_t first = 0; first < mesh->bounds.size(); first += TrianglesTogether) {
                const std::size_t end = std::min(first + TrianglesTogether, mesh->bounds.size());
                // Round them all, those without pixels too, which only makes it larger.
                int left = std::numeric_limits<int>::max();
                int top = left;
                int right = std::numeric_limits<int>::min();
                int bottom = right;
                for (std::size_t triangle = first; triangle < end; ++triangle) {
                    const PixelRect& bounds = mesh->bounds[triangle];
                    left = std::min(left, bounds.x);
                    top = std::min(top, bounds.y);
                    right = std::max(right, bounds.Right());
                    bottom = std::max(bottom, bounds.Bottom());
                }
                const PixelRect together{left + item->offset.x, top + item->offset.y, right - left, bottom - top};
                const PixelRect near = Scaled(together, scale, shift).Intersection(clip);
                if (near.IsEmpty() || !MayMeet(near)) {
                    leaveOut(item->firstIndex + 3 * static_cast<int>(first), 3 * static_cast<int>(end - first));
                }
            }
        }
        if (_drawsAll) {
            _ranges.emplace_back(0, triangles);
        } else if (pending < triangles) {
            _ranges.emplace_back(pending, triangles);
        }
        // A run begins and ends where no quad may cross, so that each quad in it is found as drawing it all finds it.
        std::size_t merged = 0;
        for (auto [from, to] : _ranges) {
            while (linked(from)) {
                --from;
            }
            while (to < triangles && linked(to)) {
                ++to;
            }
            if (merged > 0 && from <= _ranges[merged - 1].second) {
                _ranges[merged - 1].second = std::max(_ranges[merged - 1].second, to);
            } else {
                _ranges[merged++] = {from, to};
            }
        }
        _ranges.resize(merged);

        // The list's item that holds the triangle being set up or lies after it, for the turned quads that may be
        // copied: the items and the ranges both go up the indices.
        auto quad = copiesTurned ? std::ranges::lower_bound(items, batch.firstIndex, {}, &DrawList::Item::firstIndex)
                                 : items.end();
        for (const auto& [from, to] : _ranges) {
            for (int i = 3 * from; i < 3 * to; i += 3) {
                const std::array<const DrawList::ScreenVertex*, 3> corner{&first[index[i]], &first[index[i + 1]],
                                                                          &first[index[i + 2]]};
                // A quad is left out whole or tested whole, so that it is drawn as one rectangle wherever the areas
                // lie.
                const bool mayBeQuad =
                    i + 5 < batch.indexCount && index[i + 3] == index[i] && index[i + 4] == index[i + 2];
                if (mayBeQuad ? !mayMeet(corner[0], corner[1], corner[2], &first[index[i + 5]])
                              : !mayMeet(corner[0], corner[1], corner[2])) {
                    // Its second triangle misses too, and is left out with it unless it may begin a quad of its own.
                    if (mayBeQuad &&
                        !(i + 8 < batch.indexCount && index[i + 6] == index[i + 3] && index[i + 7] == index[i + 5])) {
                        i += 3;
                    }
                    continue;
                }
                // A quad of the list's own making, upright and not turned on its texture, is drawn as a rectangle.
                if (i + 5 < batch.indexCount) {
                    const std::array<const DrawList::ScreenVertex*, 3> next{&first[index[i + 3]], &first[index[i + 4]],
                                                                            &first[index[i + 5]]};
                    // The list cuts a quad as (a, b, c) and (a, c, d), a and c being opposite corners.
                    const DrawList::ScreenVertex& a = *corner[0];
                    const DrawList::ScreenVertex& b = *corner[1];
                    const DrawList::ScreenVertex& c = *corner[2];
                    const DrawList::ScreenVertex& d = *next[2];
                    const auto same = [](float one, float other) { return one == other; };
                    const bool bOnA = same(b.position.x, a.position.x) && same(b.position.y, c.position.y) &&
                                      same(d.position.x, c.position.x) && same(d.position.y, a.position.y) &&
                                      same(b.uv.x, a.uv.x) && same(b.uv.y, c.uv.y) && same(d.uv.x, c.uv.x) &&
                                      same(d.uv.y, a.uv.y);
                    const bool bOnC = same(b.position.x, c.position.x) && same(b.position.y, a.position.y) &&
                                      same(d.position.x, a.position.x) && same(d.position.y, c.position.y) &&
                                      same(b.uv.x, c.uv.x) && same(b.uv.y, a.uv.y) && same(d.uv.x, a.uv.x) &&
                                      same(d.uv.y, c.uv.y);
                    if (next[0] == corner[0] && next[1] == corner[2] && (bOnA || bOnC) &&
                        a.position.x != c.position.x && a.position.y != c.position.y && a.color == b.color &&
                        a.color == c.color && a.color == d.color) {
                        i += 3;
                        Primitive primitive = base();
                        const glm::dvec2 at = Snapped(a.position, scale, shift), to = Snapped(c.position, scale, shift);
                        const double left = std::min(at.x, to.x);
                        const double right = std::max(at.x, to.x);
                        const double top = std::min(at.y, to.y);
                        const double bottom = std::max(at.y, to.y);
                        if (!bounded(primitive, left, top, right, bottom)) {
                            continue;
                        }
                        primitive.isRect = true;
                        primitive.tint = Pack(a.color);
                        primitive.blended = primitive.blended || a.color.a < 255;
                        const double du = (c.uv.x - a.uv.x) / (to.x - at.x) * width;
                        const double dv = (c.uv.y - a.uv.y) / (to.y - at.y) * height;
                        primitive.xs[0] = at.x;
                        primitive.ys[0] = at.y;
                        primitive.planes[0] = {a.uv.x * width - 0.5, du, 0};
                        primitive.planes[1] = {a.uv.y * height - 0.5, 0, dv};
                        _primitives.push_back(primitive);
                        continue;
                    }
                }

                // A turned quad drawn as it was in an earlier draw is copied from a picture of it.
                // A quad of its own, as a picture is, and not one of a mesh's, which seldom stays alike as it moves.
                const auto isQuad = [&] {
                    const int at = batch.firstIndex + i;
                    while (quad != items.end() && quad->firstIndex + quad->indexCount <= at) {
                        ++quad;
                    }
                    return quad != items.end() && quad->firstIndex == at && quad->indexCount == 6 && quad->mesh < 0;
                };
                if (copiesTurned && i + 5 < batch.indexCount && index[i + 3] == index[i] &&
                    index[i + 4] == index[i + 2] && isQuad()) {
                    std::array<Primitive, 2> pair{base(), base()};
                    bool set = true;
                    for (std::size_t k = 0; k < 2 && set; ++k) {
                        const int at = i + 3 * static_cast<int>(k);
                        set = unclipped(pair[k], {&first[index[at]], &first[index[at + 1]], &first[index[at + 2]]});
                    }
                    if (set && DrawsTurnedCopy(pair, clip)) {
                        i += 3;
                        continue;
                    }
                }

                Primitive primitive = base();
                const std::array<glm::dvec2, 3> at{Snapped(corner[0]->position, scale, shift),
                                                   Snapped(corner[1]->position, scale, shift),
                                                   Snapped(corner[2]->position, scale, shift)};
                const double left = std::min({at[0].x, at[1].x, at[2].x});
                const double right = std::max({at[0].x, at[1].x, at[2].x});
                const double top = std::min({at[0].y, at[1].y, at[2].y});
                const double bottom = std::max({at[0].y, at[1].y, at[2].y});
                if (!bounded(primitive, left, top, right, bottom) || !setUp(primitive, corner, at)) {
                    continue;
                }
                _primitives.push_back(primitive);
            }
        }
    }
}

} // namespace Mevo
