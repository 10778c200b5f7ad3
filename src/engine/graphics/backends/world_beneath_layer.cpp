#include "engine/graphics/backends/world_beneath_layer.h"

#include "engine/graphics/pictures/texture.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace Mevo {
namespace {

/// Kept over no more of the window than this share of it or this many tiles, and made in one frame over no more than
/// the second share or tiles: what changes more than that is no small thing moving in a still world.
constexpr long long MostShare = 4;
constexpr long long MostTiles = 16;
constexpr long long MostMadeShare = 16;
constexpr long long MostMadeTiles = 4;
/// A tile that served in none of this many frames that drew the world gives way to one that is wanted.
constexpr std::uint64_t Unused = 120;

/// Both, where either may be empty.
PixelRect Join(const PixelRect& one, const PixelRect& other) {
    return one.IsEmpty() ? other : other.IsEmpty() ? one : one.Union(other);
}

/// Where the tile at this column and row is held in a grid of this many columns.
std::size_t TileIndex(int column, int row, int columns) {
    return (static_cast<std::size_t>(row) * static_cast<std::size_t>(columns)) + static_cast<std::size_t>(column);
}

} // namespace

WorldBeneathLayer::Change WorldBeneathLayer::TakeLook(const Blitter::Part& world) {
    const auto& batches = world.list->Batches();
    const std::size_t end = world.firstBatch + world.batchCount;
    _seen.clear();
    for (const DrawList::Item& item : world.list->ItemsOfBatches(world.firstBatch, world.batchCount)) {
        _seen.push_back({item.hash, item.offset, item.bounds, static_cast<std::size_t>(item.batch) - world.firstBatch});
    }
    _batches.clear();
    // While no texture was made or written to, a batch that draws from the same one as in the last look counts the
    // same writes.
    const std::uint64_t textures = Texture::Changes();
    const bool texturesAsBefore = std::exchange(_textureChanges, textures) == textures;
    for (std::size_t batch = world.firstBatch; batch < end; ++batch) {
        const std::size_t index = batch - world.firstBatch;
        const Texture* texture = batches[batch].paint.texture;
        const bool asBefore =
            texturesAsBefore && index < _lastBatches.size() && _lastBatches[index].paint.texture == texture;
        _batches.push_back({batches[batch].clip, batches[batch].paint, world.pages[index],
                            asBefore                                             ? _lastBatches[index].writes
                            : texture != nullptr && texture->Path(false).empty() ? texture->Writes().size()
                                                                                 : 0});
    }

    Change change;
    if (!_looked) {
        _looked = true;
        change.lost = true;
    } else {
        const auto note = [&](std::size_t batch, const PixelRect& bounds) {
            change.first = std::min(change.first.value_or(batch), batch);
            if (batch < _below) change.beneath = Join(change.beneath, bounds);
        };
        const std::size_t batchesBoth = std::min(_batches.size(), _lastBatches.size());
        std::optional<std::size_t> firstBatch;
        for (std::size_t batch = 0; batch < batchesBoth && !firstBatch; ++batch) {
            if (_batches[batch] != _lastBatches[batch]) firstBatch = batch;
        }
        if (!firstBatch && _batches.size() != _lastBatches.size()) firstBatch = batchesBoth;
        // Items of a batch that gives them another paint, clip or page, or whose picture was written to, changed,
        // wherever they lie.
        const auto asBefore = [&](std::size_t batch) {
            return !firstBatch || batch < *firstBatch ||
                   (batch < batchesBoth && _batches[batch] == _lastBatches[batch]);
        };
        if (firstBatch) change.first = *firstBatch;
        // The items kept beneath are the first of both looks: if there are not as many, which is which is not known.
        const auto beneath = [&](const std::vector<Seen>& seen) {
            return std::ranges::partition_point(seen, [&](const Seen& item) { return item.batch < _below; }) -
                   seen.begin();
        };
        if (_below > 0 && (beneath(_seen) != beneath(_last) || _batches.size() <= _below)) change.lost = true;
        const std::size_t itemsBoth = std::min(_seen.size(), _last.size());
        for (std::size_t index = 0; index < itemsBoth; ++index) {
            const Seen& was = _last[index];
            const Seen& now = _seen[index];
            if (was != now || !asBefore(was.batch)) {
                note(was.batch, was.bounds);
                note(now.batch, now.bounds);
            }
        }
        for (std::size_t index = itemsBoth; index < _last.size(); ++index)
            note(_last[index].batch, _last[index].bounds);
        for (std::size_t index = itemsBoth; index < _seen.size(); ++index)
            note(_seen[index].batch, _seen[index].bounds);
    }
    std::swap(_last, _seen);
    std::swap(_lastBatches, _batches);
    return change;
}

void WorldBeneathLayer::Draw(Blitter& blitter, const Blitter::Part& world, Pixel background, const FrameView& picture,
                             std::span<const PixelRect> areas, bool still) {
    const auto drawn = [&](std::span<const PixelRect> those) {
        if (!those.empty()) blitter.Draw(std::span(&world, 1), background, picture, those);
    };
    const Vec2i size(picture.width, picture.height);
    if (size != _size) {
        Forget();
        _size = size;
        _columns = (size.x + TileSize - 1) / TileSize;
        _rows = (size.y + TileSize - 1) / TileSize;
        _grid.clear();
        _grid.resize(static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows));
    } else if (!still && _looked) {
        Forget();
    }
    // A frame in which the world did not change leaves the last look as it stands: whatever changes in the world
    // changes it somewhere.
    if (!still || areas.empty()) {
        drawn(areas);
        return;
    }
    ++_looks;
    const Change change = TakeLook(world);
    if (change.lost) {
        DropTiles();
    } else if (!change.beneath.IsEmpty()) {
        if (_lastBeneath && *change.first > 0) {
            // What changes beneath changes in frame after frame, as a walker whose batch comes before the one they
            // were made for does: they are made again beneath it.
            DropTiles();
        } else {
            _drawn.clear();
            for (const std::unique_ptr<Tile>& tile : _grid) {
                if (tile != nullptr && tile->rect.Overlaps(change.beneath)) _drawn.push_back(tile.get());
            }
            DrawBeneath(blitter, world, background, _drawn, change.beneath);
        }
    }
    _lastBeneath = !change.lost && !change.beneath.IsEmpty();
    if (_keptPixels == 0) _below = change.first.value_or(0);
    if (_below == 0 || _below >= world.batchCount) {
        drawn(areas);
        return;
    }

    const long long window = static_cast<long long>(size.x) * size.y;
    const long long tile = static_cast<long long>(TileSize) * TileSize;
    const long long most = std::max(window / MostShare, MostTiles * tile);
    const long long mostMade = std::max(window / MostMadeShare, MostMadeTiles * tile);
    _kept.clear();
    _plain.clear();
    _parts.clear();
    const PixelRect whole{0, 0, size.x, size.y};
    for (const PixelRect& given : areas) {
        const PixelRect area = given.Intersection(whole);
        if (area.IsEmpty()) continue;
        long long missing = Missing(area);
        if (missing > 0 && _keptPixels + missing > most) {
            // Tiles that have not served for a while, where what moved went on, give way.
            for (std::unique_ptr<Tile>& tile : _grid) {
                if (tile != nullptr && tile->used + Unused < _looks) {
                    _keptPixels -= tile->rect.Area();
                    tile = nullptr;
                }
            }
            missing = Missing(area);
        }
        if (missing > 0 && (_keptPixels + missing > most || missing > mostMade)) {
            _plain.push_back(area);
            continue;
        }
        // The tiles it lacks are drawn together: a draw of the world costs much more than its pixels do. Each serves
        // in this frame, and so does not give way to what the next area lacks.
        _drawn.clear();
        PixelRect made;
        for (int row = area.y / TileSize; row <= (area.Bottom() - 1) / TileSize; ++row) {
            for (int column = area.x / TileSize; column <= (area.Right() - 1) / TileSize; ++column) {
                if (Tile* const fresh = Make(column, row)) _drawn.push_back(fresh);
                Tile& tile = *_grid[TileIndex(column, row, _columns)];
                if (std::exchange(tile.used, _looks) != _looks)
                    _parts.push_back({&tile.copy, 0, 1, std::span(&tile.page, 1)});
            }
        }
        for (const Tile* tile : _drawn) made = Join(made, tile->rect);
        DrawBeneath(blitter, world, background, _drawn, made);
        _kept.push_back(area);
    }
    drawn(_plain);
    if (_kept.empty()) return;
    // The tiles copied, texel for pixel, and the world from the first batch that changed drawn over them.
    _parts.push_back({world.list, world.firstBatch + _below, world.batchCount - _below, world.pages.subspan(_below)});
    blitter.Draw(_parts, background, picture, _kept);
}

long long WorldBeneathLayer::Missing(const PixelRect& area) const {
    const PixelRect window{0, 0, _size.x, _size.y};
    long long missing = 0;
    for (int row = area.y / TileSize; row <= (area.Bottom() - 1) / TileSize; ++row) {
        for (int column = area.x / TileSize; column <= (area.Right() - 1) / TileSize; ++column) {
            if (_grid[TileIndex(column, row, _columns)] == nullptr)
                missing += PixelRect{column * TileSize, row * TileSize, TileSize, TileSize}.Intersection(window).Area();
        }
    }
    return missing;
}

WorldBeneathLayer::Tile* WorldBeneathLayer::Make(int column, int row) {
    std::unique_ptr<Tile>& kept = _grid[TileIndex(column, row, _columns)];
    if (kept != nullptr) return nullptr;
    kept = std::make_unique<Tile>();
    Tile& tile = *kept;
    tile.rect = PixelRect{column * TileSize, row * TileSize, TileSize, TileSize}.Intersection({0, 0, _size.x, _size.y});
    tile.picture.width = tile.rect.width;
    tile.picture.height = tile.rect.height;
    tile.picture.pixels.resize(static_cast<std::size_t>(tile.rect.Area()));
    tile.page = &tile.picture;
    _keptPixels += tile.rect.Area();
    // Texel for pixel over its rectangle, upward from the window's bottom edge, as the list reckons.
    const Vec2 window(_size);
    tile.copy.Reset(window);
    const Rect target{Vec2(tile.rect.x, window.y - static_cast<float>(tile.rect.Bottom())),
                      Vec2(tile.rect.Right(), window.y - static_cast<float>(tile.rect.y))};
    tile.copy.AddQuad({.opaque = true}, target, {0, 1}, {1, 0}, Affine(), {1, 1, 1, 1});
    return &tile;
}

void WorldBeneathLayer::DrawBeneath(Blitter& blitter, const Blitter::Part& world, Pixel background,
                                    std::span<Tile* const> tiles, const PixelRect& within) {
    // Into one picture round them all, in one draw, then copied into each.
    PixelRect round;
    _inside.clear();
    for (const Tile* tile : tiles) {
        if (const PixelRect inside = tile->rect.Intersection(within); !inside.IsEmpty()) {
            round = Join(round, inside);
            _inside.push_back(inside);
        }
    }
    if (_inside.empty()) return;
    for (PixelRect& inside : _inside) inside = inside.Moved(-round.x, -round.y);
    _scratch.resize(static_cast<std::size_t>(round.Area()));
    const Blitter::Part beneath{world.list, world.firstBatch,    _below, world.pages.first(_below),
                                1,          {-round.x, -round.y}};
    blitter.Draw(std::span(&beneath, 1), background, {_scratch.data(), round.width, round.height, round.width},
                 _inside);
    for (Tile* tile : tiles) {
        const PixelRect inside = tile->rect.Intersection(within);
        for (int y = inside.y; y < inside.Bottom(); ++y) {
            std::memcpy(tile->picture.pixels.data() + static_cast<std::ptrdiff_t>(y - tile->rect.y) * tile->rect.width +
                            (inside.x - tile->rect.x),
                        _scratch.data() + static_cast<std::ptrdiff_t>(y - round.y) * round.width + (inside.x - round.x),
                        static_cast<std::size_t>(inside.width) * sizeof(std::uint32_t));
        }
    }
}

void WorldBeneathLayer::DropTiles() {
    for (std::unique_ptr<Tile>& tile : _grid) tile = nullptr;
    _keptPixels = 0;
    _below = 0;
    _lastBeneath = false;
}

void WorldBeneathLayer::Forget() {
    DropTiles();
    _last.clear();
    _lastBatches.clear();
    _looked = false;
}

std::size_t WorldBeneathLayer::Tiles() const {
    return static_cast<std::size_t>(std::ranges::count_if(_grid, [](const auto& tile) { return tile != nullptr; }));
}

} // namespace Mevo
