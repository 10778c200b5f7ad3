// Tells what of the window a frame must draw anew, by comparing what it draws with what the last frame drew.
#pragma once

#include "engine/graphics/list/draw_list.h"
#include "engine/graphics/list/frame_damage.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace Mevo {

/// Every quad and mesh of a frame is matched with one of the last frame that puts the same pixels in the same place,
/// or, when the world has only moved by whole pixels, in the place the moved picture puts them. What is left over, new
/// or gone or drawn in another order among the rest, is to be drawn again where it was and where it is.
class DamageTracker {
public:
    /// What the painter has to show a paint's texture with: when it changes, so does everything drawn with it.
    using PageState = std::function<int(const Paint&)>;

    /// `worldView` and `worldOffset` say how the world was placed (see RenderQueue::WorldView).
    FrameDamage Compare(const DrawList& list, Color background, const Affine& worldView, Vec2i worldOffset,
                        const PageState& pageState = {});
    /// The next frame is drawn whole, as when the picture kept from the last one is lost.
    void Forget() { _valid = false; }
    /// Whether a pan draws again whatever the window's edge cuts, for drawing that puts other pixels where a cut
    /// passes than it would without one, as SDL's own software renderer does. The engine's own drawing puts the same
    /// pixels wherever an area or the window's edge cuts, so that it need not.
    void SetRedrawsEdgeCuts(bool redraws) { _redrawsEdgeCuts = redraws; }

    /// Beyond this many rectangles, the closest are merged. A pan leaves many small ones: what is drawn on the
    /// screen over the moving world.
    static constexpr std::size_t MaxAreas = 32;
    /// Beyond this many items changed in their places, every piece is matched.
    static constexpr std::size_t MostInPlace = 32;

private:
    /// An item of the last frame, as it is matched with the next.
    struct SeenItem {
        /// With the page's state in it.
        std::uint64_t hash;
        Vec2i offset;
        PixelRect bounds;
        /// Of the meshes kept beside, for triangles; -1 for a quad.
        int mesh;
        int pageState;
    };
    /// What is matched: an item, or one triangle of an item of triangles.
    struct Piece {
        int item;
        /// -1 for the whole item.
        int triangle;
    };
    using Meshes = std::vector<std::shared_ptr<const DrawList::MeshItems>>;

    /// While the world has not moved: where the list holds as many items as the last, and no more than a few quads
    /// differ from those in their places (`_changed`), only those are damaged, where they were and where they are, as
    /// matching every piece would find. False where that is not so, or cannot be told without matching every piece.
    bool CompareInPlace(const DrawList& list, const PixelRect& screen, FrameDamage& damage);
    /// The frame's damage from `areas` (the world's) and `_staying` and `_stayed` (what is drawn over it).
    void Finish(const DrawList& list, std::vector<PixelRect> areas, const PixelRect& screen, Vec2i scroll,
                FrameDamage& damage);
    /// Items of triangles whose hash and place stand once in each frame are matched as one, unless that fails.
    void MatchMeshesWhole(Vec2i scroll);
    /// The pieces of one frame's items, and the keys they are matched by when moved by `scroll`.
    static void Cut(const std::vector<SeenItem>& items, const Meshes& meshes, const std::vector<char>& whole,
                    Vec2i scroll, std::vector<Piece>& pieces, std::vector<std::uint64_t>& keys);
    /// Which pieces of both frames are matched, by index; the others are damaged.
    void Match(const std::vector<std::uint64_t>& newKeys, const std::vector<std::uint64_t>& oldKeys);
    /// Matches the new pieces from `newFrom` up to `newTo` with the old ones from `oldFrom` up to `oldTo`, none of
    /// which is matched yet: the longest run of them that keeps its order.
    void MatchBetween(const std::vector<std::uint64_t>& newKeys, const std::vector<std::uint64_t>& oldKeys, int newFrom,
                      int newTo, int oldFrom, int oldTo);
    static PixelRect Bounds(const std::vector<SeenItem>& items, const Meshes& meshes, const Piece& piece);
    PixelRect NewBounds(const Piece& piece) const { return Bounds(_next, _nextMeshes, piece); }
    PixelRect OldBounds(const Piece& piece) const { return Bounds(_lastItems, _lastMeshes, piece); }
    void Unmatch(int newPiece);
    /// Unmatches what would not come out the same where it was matched.
    void CheckMatches(const DrawList& list, const PixelRect& screen, Vec2i scroll);
    void NoteTextureWrites(const DrawList& list);
    /// Adds the areas of what is drawn over the world, `_staying` and the last frame's `_stayed`, as the world moves
    /// by `scroll` under them: all that the merge would keep of them.
    void AddStaying(std::vector<PixelRect>& areas, const PixelRect& screen, Vec2i scroll);

    bool _valid = false;
    bool _redrawsEdgeCuts = true;
    std::size_t _lastWorldItems = 0;
    Vec2 _size{};
    Color _background{};
    Affine _worldView;
    Vec2i _worldOffset{};
    std::vector<SeenItem> _lastItems;
    Meshes _lastMeshes;
    /// Of textures in memory, how many writes the last frame had seen.
    /// By texture id; there are few.
    std::vector<std::pair<std::uint64_t, std::size_t>> _writesSeen;
    std::vector<std::pair<std::uint64_t, std::size_t>> _writesSeenNow;
    /// Texture::Changes() when the last frame's writes were seen, and the texture of each of its batches.
    std::uint64_t _textureChanges = 0;
    std::vector<const Texture*> _batchTextures;

    // Held between frames so as not to allocate them again.
    std::vector<int> _newMatch;
    std::vector<int> _oldMatch;
    std::vector<SeenItem> _next;
    Meshes _nextMeshes;
    /// Per item of each frame: whether its triangles are matched as one, and with which item of the other frame.
    std::vector<char> _newWhole;
    std::vector<char> _oldWhole;
    std::vector<int> _newPartner;
    std::vector<int> _oldPartner;
    /// The keys of the items of triangles, with their items: this frame's in its order, and sorted for each frame.
    std::vector<std::pair<std::uint64_t, int>> _meshKeys;
    std::vector<std::pair<std::uint64_t, int>> _lastMeshKeys;
    std::vector<std::pair<std::uint64_t, int>> _newMeshKeys;
    std::vector<std::pair<std::uint64_t, int>> _oldMeshKeys;
    /// Whether _newMeshKeys holds the last frame's, sorted, to stand for the old ones.
    bool _meshKeysValid = false;
    std::vector<Piece> _newPieces;
    std::vector<Piece> _oldPieces;
    /// The last frame's own pieces and keys, and which of its items it took whole: while the world does not move,
    /// they are this frame's old ones, if it takes the same whole.
    std::vector<Piece> _keptPieces;
    std::vector<std::uint64_t> _keptKeys;
    std::vector<char> _keptWhole;
    bool _cutKept = false;
    std::vector<int> _pageStates;
    std::vector<std::uint64_t> _newKeys;
    std::vector<std::uint64_t> _oldKeys;
    static constexpr int NoEntry = std::numeric_limits<int>::min();
    /// An open table, by key, of the first unclaimed old item with that key: -1 when all are claimed, and NoEntry
    /// where the table is free.
    struct FirstOld {
        std::uint64_t key = 0;
        int old = NoEntry;
    };
    FirstOld& Find(std::uint64_t key);
    std::vector<FirstOld> _firstOld;
    std::vector<int> _nextOld;
    /// Of this frame's items, those that differ from the last frame's in their places, while `_fewChanged` says that
    /// the list holds as many and they are no more than a few quads.
    std::vector<std::size_t> _changed;
    bool _fewChanged = false;
    std::vector<int> _sequence;
    std::vector<int> _tails;
    std::vector<int> _previous;
    std::vector<char> _inRun;
    /// The bounds of what is drawn over the world and not matched, in this frame and of the last: as they stand on the
    /// screen, not moved.
    std::vector<PixelRect> _staying;
    std::vector<PixelRect> _stayed;
    /// Of the last `_staying` worked on, those that lie within no other, in a pan joined where two make one rectangle.
    std::vector<PixelRect> _outermostOf;
    std::vector<PixelRect> _outermost;
    bool _outermostJoined = false;
    /// Per batch: the rectangles of its texture written since the last frame, in texture pixels.
    std::vector<std::vector<PixelRect>> _batchWrites;
    /// Whether any of them holds one.
    bool _anyWrites = false;
};

/// Merges rectangles into about `limit` that do not overlap and cover all of them, within `bounds`: a few more where
/// cutting apart two that overlap leaves more pieces.
std::vector<PixelRect> MergeAreas(std::vector<PixelRect> areas, const PixelRect& bounds, std::size_t limit);

} // namespace Mevo
