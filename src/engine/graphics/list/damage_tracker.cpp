#include "engine/graphics/list/damage_tracker.h"

#include "engine/graphics/pictures/texture.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <limits>
#include <numeric>
#include <optional>
#include <tuple>
#include <utility>

namespace Mevo {
namespace {

/// Beyond this share of the window, drawing all of it costs no more than moving the picture and drawing the pieces.
constexpr double WholeShare = 0.6;
/// Two rectangles are first merged when that covers no more than this many pixels that neither covers.
constexpr long long FirstSlack = 1024;

std::uint64_t Key(std::uint64_t hash, Vec2i offset) {
    std::uint64_t key =
        hash ^ (std::uint64_t{static_cast<std::uint32_t>(offset.x)} << 32 | static_cast<std::uint32_t>(offset.y));
    key *= 0xD6E8FEB86659FD93ULL;
    return key ^ key >> 32;
}

std::uint64_t WithPageState(std::uint64_t hash, int state) {
    return state == 0 ? hash : Key(hash, Vec2i(state, 0));
}

/// What of `rect` lies outside `hole`: up to four rectangles, the rows above and below, then the pieces beside it.
void AddOutside(std::vector<PixelRect>& into, const PixelRect& rect, const PixelRect& hole) {
    const PixelRect inside = rect.Intersection(hole);
    const int right = rect.Right();
    const int bottom = rect.Bottom();
    const int insideBottom = inside.Bottom();
    if (inside.y > rect.y) into.push_back({rect.x, rect.y, rect.width, inside.y - rect.y});
    if (bottom > insideBottom) into.push_back({rect.x, insideBottom, rect.width, bottom - insideBottom});
    if (inside.x > rect.x) into.push_back({rect.x, inside.y, inside.x - rect.x, inside.height});
    if (right > inside.Right()) {
        into.push_back({inside.Right(), inside.y, right - inside.Right(), inside.height});
    }
}

/// Puts two in one, that holding both, wherever `joins(one, other)` gives that one, until no two are left that it
/// would join.
template <class Joins>
void MergeWhere(std::vector<PixelRect>& rects, Joins joins) {
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t a = 0; a < rects.size(); ++a) {
            for (std::size_t b = a + 1; b < rects.size();) {
                if (const std::optional<PixelRect> both = joins(rects[a], rects[b])) {
                    rects[a] = *both;
                    rects[b] = rects.back();
                    rects.pop_back();
                    merged = true;
                    b = a + 1;
                } else {
                    ++b;
                }
            }
        }
    }
}

/// Merges two that together leave no more than `slack` pixels uncovered: any such that overlap, and others until no
/// more than `enough` are left.
void MergePass(std::vector<PixelRect>& rects, long long slack, std::size_t enough = 0) {
    MergeWhere(rects, [&](const PixelRect& one, const PixelRect& other) -> std::optional<PixelRect> {
        const long long shared = one.Intersection(other).Area();
        if (rects.size() <= enough && shared == 0) {
            return {};
        }
        const PixelRect both = one.Union(other);
        const long long waste = both.Area() - one.Area() - other.Area() + shared;
        return waste <= slack ? std::optional(both) : std::nullopt;
    });
}

/// Merges two that overlap where the one that holds both is no bigger than the two: a thing that moved a little, its
/// old and new places. Cut apart, they would leave slivers, each drawn through every layer as an area of its own.
void MergeOverlapping(std::vector<PixelRect>& rects) {
    // Most pairs lie apart, and are passed over before the one that holds both is worked out.
    MergeWhere(rects, [](const PixelRect& one, const PixelRect& other) -> std::optional<PixelRect> {
        if (!one.Overlaps(other)) {
            return {};
        }
        const PixelRect both = one.Union(other);
        return both.Area() <= one.Area() + other.Area() ? std::optional(both) : std::nullopt;
    });
}

/// Sorts largest first and, of equal ones, the first first: the area's complement above, the place below.
std::uint64_t LargestFirst(const PixelRect& rect, std::size_t index) {
    constexpr std::uint64_t MostArea = std::numeric_limits<std::uint32_t>::max();
    const auto area = static_cast<std::uint64_t>(std::min<long long>(rect.Area(), MostArea));
    return (MostArea - area) << 32 | index;
}

/// Up to this many, DropWithin asks every one kept.
constexpr std::size_t FewToDrop = 24;

/// DropWithin for a few: each, largest first and of equal ones the first first, is dropped where one kept holds it.
/// A kept one that holds it covers its top left pixel, so this drops what the grid would.
void DropWithinFew(std::vector<PixelRect>& rects) {
    std::array<std::uint64_t, FewToDrop> order{};
    const std::size_t count = rects.size();
    for (std::size_t index = 0; index < count; ++index) {
        order[index] = LargestFirst(rects[index], index);
    }
    std::sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(count));
    std::array<PixelRect, FewToDrop> kept;
    std::array<char, FewToDrop> within{};
    std::size_t keptCount = 0;
    for (std::size_t at = 0; at < count; ++at) {
        const auto index = static_cast<std::uint32_t>(order[at]);
        const PixelRect& rect = rects[index];
        const auto holds = [&rect](const PixelRect& one) { return one.Contains(rect); };
        if (std::any_of(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(keptCount), holds)) {
            within[index] = 1;
        } else {
            kept[keptCount++] = rect;
        }
    }
    std::size_t left = 0;
    for (std::size_t index = 0; index < count; ++index) {
        if (within[index] == 0) {
            rects[left++] = rects[index];
        }
    }
    rects.resize(left);
}

/// Drops each that lies within another, largest first, so that of equal ones the first stays. Each is looked for among
/// those kept that cover its top left pixel, found by the squares of a coarse grid they meet, where each is held as it
/// stands rather than looked up; a few are looked for among all those kept, which costs less than the grid.
void DropWithin(std::vector<PixelRect>& rects, const PixelRect& bounds) {
    if (rects.size() < 2) {
        return;
    }
    if (rects.size() <= FewToDrop) {
        DropWithinFew(rects);
        return;
    }
    constexpr int CellShift = 6;
    const auto cell = [&](int at, int from) { return (at - from) >> CellShift; };
    const int columns = cell(bounds.Right() - 1, bounds.x) + 1;
    const int rows = cell(bounds.Bottom() - 1, bounds.y) + 1;
    // Held between calls, so as not to allocate them again.
    thread_local std::vector<std::vector<PixelRect>> cells;
    thread_local std::vector<std::uint64_t> largestFirst;
    thread_local std::vector<char> within;
    const std::size_t used = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    cells.resize(std::max(cells.size(), used));
    for (std::size_t at = 0; at < used; ++at) {
        cells[at].clear();
    }
    largestFirst.clear();
    for (std::size_t index = 0; index < rects.size(); ++index) {
        largestFirst.push_back(LargestFirst(rects[index], index));
    }
    std::ranges::sort(largestFirst);
    within.assign(rects.size(), 0);
    const auto at = [&](int column, int row) -> std::vector<PixelRect>& {
        return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                     static_cast<std::size_t>(column)];
    };
    for (const std::uint64_t key : largestFirst) {
        const auto index = static_cast<std::uint32_t>(key);
        const PixelRect rect = rects[index];
        const int left = cell(rect.x, bounds.x);
        const int top = cell(rect.y, bounds.y);
        if (std::ranges::any_of(at(left, top), [&](const PixelRect& kept) { return kept.Contains(rect); })) {
            within[index] = 1;
            continue;
        }
        for (int row = top; row <= cell(rect.Bottom() - 1, bounds.y); ++row) {
            for (int column = left; column <= cell(rect.Right() - 1, bounds.x); ++column) {
                at(column, row).push_back(rect);
            }
        }
    }
    std::size_t kept = 0;
    for (std::size_t index = 0; index < rects.size(); ++index) {
        if (within[index] == 0) {
            rects[kept++] = rects[index];
        }
    }
    rects.resize(kept);
}

/// Merges each two whose union is all theirs, until no two are left that would: those that lie within another, and
/// those as wide and in the same columns that meet or overlap one above the other, or as high and in the same rows
/// side by side. Sorted so, these are found among neighbours.
void MergeWithoutWaste(std::vector<PixelRect>& rects, const PixelRect& bounds) {
    DropWithin(rects, bounds);
    // Along one way, then the other: x and width say where a rectangle lies across, y and height down. The members
    // are given as constants, so that the sort compares the fields themselves.
    const auto along = [&rects]<auto Across, auto Size, auto Down, auto Length>() {
        std::ranges::sort(rects, [](const PixelRect& a, const PixelRect& b) {
            return std::tuple(a.*Across, a.*Size, a.*Down) < std::tuple(b.*Across, b.*Size, b.*Down);
        });
        std::size_t kept = 0;
        for (const PixelRect& rect : rects) {
            PixelRect* last = kept > 0 ? &rects[kept - 1] : nullptr;
            if (last != nullptr && last->*Across == rect.*Across && last->*Size == rect.*Size &&
                rect.*Down <= last->*Down + last->*Length) {
                last->*Length = std::max(last->*Down + last->*Length, rect.*Down + rect.*Length) - last->*Down;
            } else {
                rects[kept++] = rect;
            }
        }
        const bool merged = kept < rects.size();
        rects.resize(kept);
        return merged;
    };
    for (bool merged = true; merged;) {
        const std::size_t before = rects.size();
        const bool columns =
            along.template operator()<&PixelRect::x, &PixelRect::width, &PixelRect::y, &PixelRect::height>();
        const bool rows =
            along.template operator()<&PixelRect::y, &PixelRect::height, &PixelRect::x, &PixelRect::width>();
        // What grew may hold others now.
        merged = columns || rows;
        if (merged) {
            DropWithin(rects, bounds);
        }
        merged = merged && rects.size() < before;
    }
}

/// Cuts away from each what an earlier one covers.
void Separate(std::vector<PixelRect>& rects) {
    std::vector<PixelRect> pieces;
    for (std::size_t a = 0; a < rects.size(); ++a) {
        for (std::size_t b = a + 1; b < rects.size();) {
            if (rects[a].Overlaps(rects[b])) {
                pieces.clear();
                AddOutside(pieces, rects[b], rects[a]);
                rects[b] = rects.back();
                rects.pop_back();
                rects.insert(rects.end(), pieces.begin(), pieces.end());
            } else {
                ++b;
            }
        }
    }
}

} // namespace

std::vector<PixelRect> MergeAreas(std::vector<PixelRect> areas, const PixelRect& bounds, std::size_t limit) {
    for (PixelRect& area : areas) {
        area = area.Intersection(bounds);
    }
    std::erase_if(areas, [](const PixelRect& area) { return area.IsEmpty(); });
    // What lies within another goes first, which leaves the merging far fewer: most of what is drawn on the screen
    // lies within the panel behind it.
    MergeWithoutWaste(areas, bounds);
    MergeOverlapping(areas);
    const long long most = bounds.Area();
    for (long long slack = FirstSlack; areas.size() > std::max<std::size_t>(limit, 1);
         slack = std::min(2 * slack, most)) {
        MergePass(areas, slack, limit);
    }
    Separate(areas);
    return areas;
}

FrameDamage DamageTracker::Compare(const DrawList& list, Color background, const Affine& worldView, Vec2i worldOffset,
                                   const PageState& pageState) {
    const Vec2 size = list.ScreenSize();
    const PixelRect screen{0, 0, static_cast<int>(size.x), static_cast<int>(size.y)};
    const auto& items = list.Items();
    const auto& batches = list.Batches();

    _pageStates.assign(batches.size(), 0);
    if (pageState) {
        for (std::size_t batch = 0; batch < batches.size(); ++batch) {
            if (batches[batch].paint.texture != nullptr) {
                _pageStates[batch] = pageState(batches[batch].paint);
            }
        }
    }
    // Where the list holds as many items as the last frame's, those that differ from the one in their place are
    // noted as they are taken in, while they are a few quads (see CompareInPlace).
    _next.resize(items.size());
    _changed.clear();
    bool fewChanged = items.size() == _lastItems.size();
    SeenItem* const next = _next.data();
    const SeenItem* const last = _lastItems.data();
    const int* const states = _pageStates.data();
    for (std::size_t index = 0; index < items.size(); ++index) {
        const DrawList::Item& item = items[index];
        const int state = states[item.batch];
        SeenItem& seen = next[index];
        seen = {WithPageState(item.hash, state), item.offset, item.bounds, item.mesh, state};
        if (fewChanged) {
            const SeenItem& was = last[index];
            if (seen.hash != was.hash || seen.offset != was.offset || (seen.mesh < 0) != (was.mesh < 0)) {
                // Triangles that changed are matched one by one, so that only those that did are drawn again.
                fewChanged = seen.mesh < 0 && was.mesh < 0 && _changed.size() < MostInPlace;
                _changed.push_back(index);
            }
        }
    }
    _fewChanged = fewChanged;
    _nextMeshes = list.Meshes();
    NoteTextureWrites(list);

    bool full = !_valid || size != _size || !(background == _background);
    // A zoom changes all of the world.
    const bool zooming = !full && !(worldView == _worldView);
    full = full || zooming;
    const Vec2i scroll = full ? Vec2i{} : worldOffset - _worldOffset;
    full = full || std::abs(scroll.x) >= screen.width || std::abs(scroll.y) >= screen.height;

    FrameDamage damage;
    damage.zooming = zooming;
    // What MatchMeshesWhole keeps stands for the old frame only if it saw that frame.
    if (full) {
        _meshKeysValid = false;
        _cutKept = false;
    } else if (!(scroll == Vec2i{} && CompareInPlace(list, screen, damage))) {
        MatchMeshesWhole(scroll);
        for (bool again = true, first = true; again; first = false) {
            Cut(_next, _nextMeshes, _newWhole, {}, _newPieces, _newKeys);
            // The last frame's items, cut as they were then and not moved, are cut as the last frame cut its own.
            if (first && scroll == Vec2i{} && _cutKept && _oldWhole == _keptWhole) {
                std::swap(_oldPieces, _keptPieces);
                std::swap(_oldKeys, _keptKeys);
            } else {
                Cut(_lastItems, _lastMeshes, _oldWhole, scroll, _oldPieces, _oldKeys);
            }
            Match(_newKeys, _oldKeys);
            CheckMatches(list, screen, scroll);
            // Triangles taken as one that did not stay are matched one by one: most of them may have.
            again = false;
            for (std::size_t piece = 0; piece < _newPieces.size(); ++piece) {
                const int item = _newPieces[piece].item;
                if (_newWhole[item] != 0 && _newMatch[piece] < 0) {
                    _newWhole[item] = 0;
                    _oldWhole[_newPartner[item]] = 0;
                    again = true;
                }
            }
            for (std::size_t piece = 0; piece < _oldPieces.size(); ++piece) {
                const int item = _oldPieces[piece].item;
                if (_oldWhole[item] != 0 && _oldMatch[piece] < 0) {
                    _oldWhole[item] = 0;
                    _newWhole[_oldPartner[item]] = 0;
                    again = true;
                }
            }
        }

        // The world's damage first, then what is drawn over it.
        const std::size_t worldItems = list.WorldItems();
        std::vector<PixelRect> areas;
        std::size_t newPiece = 0;
        for (; newPiece < _newPieces.size() && static_cast<std::size_t>(_newPieces[newPiece].item) < worldItems;
             ++newPiece) {
            if (_newMatch[newPiece] < 0) {
                areas.push_back(NewBounds(_newPieces[newPiece]));
            }
        }
        std::size_t oldPiece = 0;
        const auto addOld = [&](std::size_t beforeItem) {
            for (; oldPiece < _oldPieces.size() && static_cast<std::size_t>(_oldPieces[oldPiece].item) < beforeItem;
                 ++oldPiece) {
                if (_oldMatch[oldPiece] < 0) {
                    areas.push_back(OldBounds(_oldPieces[oldPiece]).Moved(scroll.x, scroll.y));
                }
            }
        };
        addOld(_lastWorldItems);
        // What the moved picture uncovers.
        if (scroll.x != 0) {
            areas.push_back({scroll.x > 0 ? 0 : screen.width + scroll.x, 0, std::abs(scroll.x), screen.height});
        }
        if (scroll.y != 0) {
            areas.push_back({0, scroll.y > 0 ? 0 : screen.height + scroll.y, screen.width, std::abs(scroll.y)});
        }
        _staying.clear();
        for (; newPiece < _newPieces.size(); ++newPiece) {
            if (_newMatch[newPiece] < 0) {
                _staying.push_back(NewBounds(_newPieces[newPiece]));
            }
        }
        _stayed.clear();
        for (; oldPiece < _oldPieces.size(); ++oldPiece) {
            if (_oldMatch[oldPiece] < 0) {
                _stayed.push_back(OldBounds(_oldPieces[oldPiece]));
            }
        }
        Finish(list, std::move(areas), screen, scroll, damage);

        // This frame's cut, for the next.
        std::swap(_keptPieces, _newPieces);
        std::swap(_keptKeys, _newKeys);
        std::swap(_keptWhole, _newWhole);
        _cutKept = true;
    }

    std::swap(_lastItems, _next);
    std::swap(_lastMeshes, _nextMeshes);
    _lastWorldItems = list.WorldItems();
    _valid = true;
    _size = size;
    _background = background;
    _worldView = worldView;
    _worldOffset = worldOffset;
    return damage;
}

void DamageTracker::Finish(const DrawList& list, std::vector<PixelRect> areas, const PixelRect& screen, Vec2i scroll,
                           FrameDamage& damage) {
    const std::size_t worldItems = list.WorldItems();
    if (worldItems > 0 && worldItems < _next.size()) {
        damage.worldAreas = MergeAreas(areas, screen, MaxAreas);
    }
    // What stays on the screen while the picture moves is drawn again where it was and where it is. Taken as one,
    // the two of each piece lie within those of the panel behind it, and the same of the last frame within them.
    AddStaying(areas, screen, scroll);
    areas = MergeAreas(std::move(areas), screen, MaxAreas);
    long long covered = 0;
    for (const PixelRect& area : areas) {
        covered += area.Area();
    }
    if (static_cast<double>(covered) <= WholeShare * static_cast<double>(screen.Area())) {
        damage.full = false;
        damage.scroll = scroll;
        damage.areas = std::move(areas);
    } else {
        damage.worldAreas.reset();
    }
}

bool DamageTracker::CompareInPlace(const DrawList& list, const PixelRect& screen, FrameDamage& damage) {
    // Where items come or go, cross to or from the world, or take their pixels from where a picture in memory was
    // written, the pieces are matched one by one.
    if (!_fewChanged || _anyWrites || list.WorldItems() != _lastWorldItems) {
        return false;
    }
    // One that took the place of another, as two swapped in the order, may be matched with it elsewhere.
    for (const std::size_t now : _changed) {
        for (const std::size_t was : _changed) {
            if (_next[now].hash == _lastItems[was].hash && _next[now].offset == _lastItems[was].offset) {
                return false;
            }
        }
    }
    // Each item that stayed is matched with itself, whole or in triangles alike in both frames, and each that changed
    // with none: the world's first, then what is drawn over it.
    const std::size_t worldItems = list.WorldItems();
    std::vector<PixelRect> areas;
    _staying.clear();
    _stayed.clear();
    for (const std::size_t index : _changed) {
        (index < worldItems ? areas : _staying).push_back(_next[index].bounds);
    }
    for (const std::size_t index : _changed) {
        (index < worldItems ? areas : _stayed).push_back(_lastItems[index].bounds);
    }
    Finish(list, std::move(areas), screen, {}, damage);
    // Neither the cut nor the sorted keys of the meshes were made for this frame.
    _cutKept = false;
    _meshKeysValid = false;
    return true;
}

void DamageTracker::AddStaying(std::vector<PixelRect>& areas, const PixelRect& screen, Vec2i scroll) {
    // The merge keeps only what lies within no other area, and what lies within another here lies within it moved
    // too, so only the outermost are handed to it. In a pan, two that make one rectangle, in the same columns one
    // above the other or in the same rows side by side, make one moved as well, with no pixel more: the pieces of a
    // panel come as one, and the merge starts from far fewer. In a still frame the merge itself joins them. While
    // only the world moves they are those of the last frame, and the last frame's lie within them.
    const bool join = scroll != Vec2i{};
    if (_staying != _outermostOf || join != _outermostJoined) {
        _outermost.clear();
        std::vector<PixelRect> drawn;
        PixelRect around;
        for (const PixelRect& bounds : _staying) {
            if (bounds.IsEmpty()) {
                _outermost.push_back(bounds);
            } else {
                around = drawn.empty() ? bounds : around.Union(bounds);
                drawn.push_back(bounds);
            }
        }
        // Each is looked for in a grid over all of them, which is not let grow far beyond the window's.
        if (static_cast<double>(around.Area()) <= 2.0 * static_cast<double>(std::max(screen.Area(), 1LL))) {
            if (join) {
                MergeWithoutWaste(drawn, around);
            } else {
                DropWithin(drawn, around);
            }
        }
        _outermost.insert(_outermost.end(), drawn.begin(), drawn.end());
        _outermostOf = _staying;
        _outermostJoined = join;
    }
    for (const PixelRect& bounds : _outermost) {
        areas.push_back(bounds.Union(bounds.Moved(scroll.x, scroll.y)));
    }
    if (_stayed != _staying) {
        for (const PixelRect& bounds : _stayed) {
            areas.push_back(bounds.Moved(scroll.x, scroll.y));
        }
    }
}

void DamageTracker::MatchMeshesWhole(Vec2i scroll) {
    _newWhole.assign(_next.size(), 0);
    _oldWhole.assign(_lastItems.size(), 0);
    _newPartner.assign(_next.size(), -1);
    _oldPartner.assign(_lastItems.size(), -1);
    // A frame mostly draws the meshes of the last in the same order: then their keys, sorted, are the last frame's,
    // and so are the old ones' while the world stays where it was.
    const bool oldSorted = _meshKeysValid && scroll == Vec2i{};
    if (oldSorted) {
        std::swap(_oldMeshKeys, _newMeshKeys);
    }
    _meshKeys.clear();
    for (std::size_t item = 0; item < _next.size(); ++item) {
        if (_next[item].mesh >= 0) {
            _meshKeys.emplace_back(Key(_next[item].hash, _next[item].offset), static_cast<int>(item));
        }
    }
    if (!(oldSorted && _meshKeys == _lastMeshKeys)) {
        _newMeshKeys = _meshKeys;
        std::ranges::sort(_newMeshKeys);
    } else {
        _newMeshKeys = _oldMeshKeys;
    }
    std::swap(_lastMeshKeys, _meshKeys);
    if (!oldSorted) {
        _oldMeshKeys.clear();
        for (std::size_t item = 0; item < _lastItems.size(); ++item) {
            if (_lastItems[item].mesh >= 0) {
                _oldMeshKeys.emplace_back(Key(_lastItems[item].hash, _lastItems[item].offset + scroll),
                                          static_cast<int>(item));
            }
        }
        std::ranges::sort(_oldMeshKeys);
    }
    _meshKeysValid = true;

    // A key that stands once in each frame matches its two items.
    const auto& news = _newMeshKeys;
    const auto& olds = _oldMeshKeys;
    std::size_t n = 0;
    std::size_t o = 0;
    while (n < news.size() && o < olds.size()) {
        const std::uint64_t key = std::min(news[n].first, olds[o].first);
        const std::size_t newFrom = n;
        const std::size_t oldFrom = o;
        while (n < news.size() && news[n].first == key) {
            ++n;
        }
        while (o < olds.size() && olds[o].first == key) {
            ++o;
        }
        if (n - newFrom == 1 && o - oldFrom == 1) {
            const int item = news[newFrom].second;
            const int old = olds[oldFrom].second;
            _newWhole[item] = 1;
            _oldWhole[old] = 1;
            _newPartner[item] = old;
            _oldPartner[old] = item;
        }
    }
}

void DamageTracker::Cut(const std::vector<SeenItem>& items, const Meshes& meshes, const std::vector<char>& whole,
                        Vec2i scroll, std::vector<Piece>& pieces, std::vector<std::uint64_t>& keys) {
    pieces.clear();
    keys.clear();
    for (std::size_t index = 0; index < items.size(); ++index) {
        const SeenItem& item = items[index];
        if (item.mesh < 0 || whole[index] != 0) {
            pieces.push_back({static_cast<int>(index), -1});
            keys.push_back(Key(item.hash, item.offset + scroll));
            continue;
        }
        const DrawList::MeshItems& triangles = *meshes[static_cast<std::size_t>(item.mesh)];
        for (std::size_t triangle = 0; triangle < triangles.hashes.size(); ++triangle) {
            pieces.push_back({static_cast<int>(index), static_cast<int>(triangle)});
            keys.push_back(Key(WithPageState(triangles.hashes[triangle], item.pageState), item.offset + scroll));
        }
    }
}

PixelRect DamageTracker::Bounds(const std::vector<SeenItem>& items, const Meshes& meshes, const Piece& piece) {
    const SeenItem& item = items[static_cast<std::size_t>(piece.item)];
    if (piece.triangle < 0) {
        return item.bounds;
    }
    return meshes[static_cast<std::size_t>(item.mesh)]->bounds[static_cast<std::size_t>(piece.triangle)].Moved(
        item.offset.x, item.offset.y);
}

void DamageTracker::Unmatch(int newPiece) {
    _oldMatch[_newMatch[newPiece]] = -1;
    _newMatch[newPiece] = -1;
}

void DamageTracker::CheckMatches(const DrawList& list, const PixelRect& screen, Vec2i scroll) {
    const auto& items = list.Items();
    const auto& batches = list.Batches();
    if (scroll != Vec2i{} && _redrawsEdgeCuts) {
        // The edge of the window may cut what is drawn with other pixels than a clip elsewhere would: what it cuts
        // in either frame is drawn again.
        const auto inside = [&screen](const PixelRect& bounds) { return screen.Contains(bounds); };
        for (std::size_t piece = 0; piece < _newPieces.size(); ++piece) {
            const int old = _newMatch[piece];
            if (old >= 0 && (!inside(NewBounds(_newPieces[piece])) || !inside(OldBounds(_oldPieces[old])))) {
                Unmatch(static_cast<int>(piece));
            }
        }
    }

    // The world is kept apart from what is drawn over it, so what stands in one never stands for the other.
    for (std::size_t piece = 0; piece < _newPieces.size(); ++piece) {
        const int old = _newMatch[piece];
        if (old >= 0 && (static_cast<std::size_t>(_newPieces[piece].item) < list.WorldItems()) !=
                            (static_cast<std::size_t>(_oldPieces[old].item) < _lastWorldItems)) {
            Unmatch(static_cast<int>(piece));
        }
    }

    // A texture in memory written where a piece takes its pixels from changes that piece.
    if (!_anyWrites) {
        return;
    }
    for (std::size_t piece = 0; piece < _newPieces.size(); ++piece) {
        const DrawList::Item& item = items[static_cast<std::size_t>(_newPieces[piece].item)];
        const auto& writes = _batchWrites[item.batch];
        if (_newMatch[piece] < 0 || writes.empty()) {
            continue;
        }
        const Bitmap& pixels = batches[item.batch].paint.texture->Pixels();
        Vec2 low(std::numeric_limits<float>::max());
        Vec2 high(std::numeric_limits<float>::lowest());
        const int firstVertex = batches[item.batch].firstVertex;
        const int triangle = _newPieces[piece].triangle;
        const int firstIndex = triangle < 0 ? item.firstIndex : item.firstIndex + 3 * triangle;
        const int indexCount = triangle < 0 ? item.indexCount : 3;
        for (int corner = firstIndex; corner < firstIndex + indexCount; ++corner) {
            const Vec2 uv = list.Vertices()[firstVertex + list.Indices()[corner]].uv;
            low = glm::min(low, uv);
            high = glm::max(high, uv);
        }
        const Vec2 scale(pixels.Width(), pixels.Height());
        // One pixel more on each side, which filtering reaches.
        const Vec2i from = Vec2i(glm::floor(low * scale)) - 1;
        const Vec2i to = Vec2i(glm::ceil(high * scale)) + 1;
        const PixelRect read{from.x, from.y, to.x - from.x, to.y - from.y};
        if (std::ranges::any_of(writes, [&](const PixelRect& write) { return read.Overlaps(write); })) {
            Unmatch(static_cast<int>(piece));
        }
    }
}

void DamageTracker::Match(const std::vector<std::uint64_t>& newKeys, const std::vector<std::uint64_t>& oldKeys) {
    const int newCount = static_cast<int>(newKeys.size());
    const int oldCount = static_cast<int>(oldKeys.size());
    _newMatch.assign(newKeys.size(), -1);
    _oldMatch.assign(oldKeys.size(), -1);
    const auto match = [this](int newIndex, int oldIndex) {
        _newMatch[newIndex] = oldIndex;
        _oldMatch[oldIndex] = newIndex;
    };

    int head = 0;
    while (head < newCount && head < oldCount && newKeys[head] == oldKeys[head]) {
        match(head, head);
        ++head;
    }
    int tail = 0;
    while (tail < newCount - head && tail < oldCount - head &&
           newKeys[newCount - 1 - tail] == oldKeys[oldCount - 1 - tail]) {
        match(newCount - 1 - tail, oldCount - 1 - tail);
        ++tail;
    }
    if (head + tail == newCount || head + tail == oldCount) {
        return;
    }
    if (newCount != oldCount) {
        MatchBetween(newKeys, oldKeys, head, newCount - tail, head, oldCount - tail);
        return;
    }
    // A frame that changes a few things here and there leaves the rest where it was in the list: what stands where it
    // stood is matched as it stands, and only the stretches between are matched by their keys. What moved from one
    // stretch into another is drawn again, as little more than what moved.
    for (int from = head; from < newCount - tail;) {
        if (newKeys[from] == oldKeys[from]) {
            match(from, from);
            ++from;
            continue;
        }
        int to = from + 1;
        while (to < newCount - tail && newKeys[to] != oldKeys[to]) {
            ++to;
        }
        MatchBetween(newKeys, oldKeys, from, to, from, to);
        from = to;
    }
}

void DamageTracker::MatchBetween(const std::vector<std::uint64_t>& newKeys, const std::vector<std::uint64_t>& oldKeys,
                                 int newFrom, int newTo, int oldFrom, int oldTo) {
    // In the middle, each item takes the first unclaimed old one with its key. Of those pairs, the longest run in
    // which the old ones keep their order stays; whatever changed place among the rest is damage.
    std::size_t slots = 16;
    while (slots < 2 * static_cast<std::size_t>(oldTo - oldFrom)) {
        slots *= 2;
    }
    _firstOld.assign(slots, {});
    _nextOld.resize(oldKeys.size());
    for (int old = oldTo - 1; old >= oldFrom; --old) {
        _nextOld[old] = -1;
        FirstOld& entry = Find(oldKeys[old]);
        if (entry.old == NoEntry) {
            entry = {oldKeys[old], old};
        } else {
            _nextOld[old] = std::exchange(entry.old, old);
        }
    }
    _sequence.clear();
    for (int index = newFrom; index < newTo; ++index) {
        FirstOld& entry = Find(newKeys[index]);
        if (entry.old >= 0) {
            _sequence.push_back(index);
            _newMatch[index] = entry.old;
            entry.old = _nextOld[entry.old];
        }
    }

    // The longest increasing run of old indices, by patience sorting: _tails holds, for each length, the position
    // in _sequence of the run's smallest possible last item.
    _tails.clear();
    _previous.assign(_sequence.size(), -1);
    for (int position = 0; position < static_cast<int>(_sequence.size()); ++position) {
        const int old = _newMatch[_sequence[position]];
        const auto place =
            std::ranges::lower_bound(_tails, old, {}, [this](int at) { return _newMatch[_sequence[at]]; });
        if (place != _tails.begin()) {
            _previous[position] = *(place - 1);
        }
        if (place == _tails.end()) {
            _tails.push_back(position);
        } else {
            *place = position;
        }
    }
    _inRun.assign(_sequence.size(), 0);
    for (int position = _tails.empty() ? -1 : _tails.back(); position >= 0; position = _previous[position]) {
        _inRun[position] = 1;
    }
    for (std::size_t position = 0; position < _sequence.size(); ++position) {
        const int index = _sequence[position];
        if (_inRun[position] != 0) {
            _oldMatch[_newMatch[index]] = index;
        } else {
            _newMatch[index] = -1;
        }
    }
}

DamageTracker::FirstOld& DamageTracker::Find(std::uint64_t key) {
    // The keys are well mixed: their low bits serve as they are.
    const std::size_t mask = _firstOld.size() - 1;
    for (std::size_t at = key & mask;; at = (at + 1) & mask) {
        FirstOld& entry = _firstOld[at];
        if (entry.old == NoEntry || entry.key == key) {
            return entry;
        }
    }
}

void DamageTracker::NoteTextureWrites(const DrawList& list) {
    const auto& batches = list.Batches();
    // While no texture was made or written to, a frame that draws from the same textures in its batches as the last
    // finds no writes, and sees of each texture what the last saw, without looking at the textures themselves.
    const std::uint64_t changes = Texture::Changes();
    const bool texturesAsBefore = std::exchange(_textureChanges, changes) == changes;
    if (texturesAsBefore && std::ranges::equal(batches, _batchTextures, {},
                                               [](const DrawList::Batch& batch) { return batch.paint.texture; })) {
        if (std::exchange(_anyWrites, false)) {
            for (std::vector<PixelRect>& writes : _batchWrites) {
                writes.clear();
            }
        }
        return;
    }
    _batchTextures.clear();
    for (const DrawList::Batch& batch : batches) {
        _batchTextures.push_back(batch.paint.texture);
    }
    _batchWrites.resize(batches.size());
    const auto find = [](auto& seen, std::uint64_t id) {
        return std::ranges::find(seen, id, &std::pair<std::uint64_t, std::size_t>::first);
    };
    _writesSeenNow.clear();
    _anyWrites = false;
    for (std::size_t index = 0; index < batches.size(); ++index) {
        _batchWrites[index].clear();
        const Texture* texture = batches[index].paint.texture;
        if (texture == nullptr || !texture->Path(false).empty()) {
            continue;
        }
        const auto& writes = texture->Writes();
        const auto before = find(_writesSeen, texture->Id());
        if (before != _writesSeen.end() && before->second < writes.size()) {
            _batchWrites[index].assign(writes.begin() + static_cast<std::ptrdiff_t>(before->second), writes.end());
            _anyWrites = true;
        }
        if (const auto now = find(_writesSeenNow, texture->Id()); now != _writesSeenNow.end()) {
            now->second = writes.size();
        } else {
            _writesSeenNow.emplace_back(texture->Id(), writes.size());
        }
    }
    std::swap(_writesSeen, _writesSeenNow);
}

} // namespace Mevo
