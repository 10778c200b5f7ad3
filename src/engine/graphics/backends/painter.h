// Hands draw lists to the graphics library, and keeps the textures they use in video memory.
#pragma once

#include "engine/graphics/backends/backend.h"
#include "engine/graphics/backends/page_cache.h"
#include "engine/graphics/list/draw_list.h"
#include "engine/graphics/list/frame_damage.h"
#include "engine/graphics/pictures/bitmap.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

struct SDL_Renderer;
struct SDL_Texture;

namespace Mevo {

/// Pages are read on other threads, and what is on them appears a frame or two late rather than holding a frame up.
/// Only a frame that lacks an opaque page, and so would have a hole, waits for all of its pages.
class Painter final : public Backend {
public:
    /// The renderer must outlive the painter.
    explicit Painter(SDL_Renderer& renderer);
    /// Draws with a renderer of its own, which ends with it.
    explicit Painter(std::shared_ptr<SDL_Renderer> renderer);
    ~Painter() override;

    bool OnGraphicsCard() const override { return true; }
    /// Has the driver compile now what dimming the screen needs, which would else hold up the first popup.
    void WarmUp() override;
    Vec2i OutputSize() const override;
    /// Draws the whole list where the renderer draws now.
    void Submit(const DrawList& list, Color background);

    /// Starts a frame: takes the pages that have been read, starts reading those that the list lacks, and keeps those
    /// that it shows.
    void Load(const DrawList& list) override;
    /// What a paint's texture is drawn with now: nothing yet (0), itself (1), its other size (2), or it failed (3).
    int PageStateOf(const Paint& paint);
    PageState PageStates() override {
        return [this](const Paint& paint) { return PageStateOf(paint); };
    }
    bool RedrawsEdgeCuts() const override { return true; }
    /// Draws the damaged part of the picture kept from the last frame, after moving it, and copies the picture to
    /// where the renderer draws. Draws the whole list where it cannot keep a picture. Call Load first.
    void Show(const DrawList& list, Color background, const FrameDamage& damage);
    /// Shows it in the window, unless nothing changed.
    bool ShowFrame(const DrawList& list, Color background, const FrameDamage& damage) override;
    bool WantsNextFrame() const override { return IsReading(); }

    /// Drops every texture and the kept picture; they are made again when they are next needed.
    void Forget() override;
    void Outdate() override { _residents.Outdate(); }
    /// Pages are being read, which the frames to come take in.
    bool IsReading() const { return _residents.IsReading(); }

    /// Draws into a picture of the renderer's own and reads it back; the window's kept picture stays as it was.
    Bitmap Capture(const DrawList& list, Color background) override;

    friend class MemoryScreen;

private:
    /// A page as a texture.
    struct Resident {
        std::shared_ptr<SDL_Texture> texture;
        std::size_t bytes = 0;
    };
    using Pages = PageCache<Resident, Bitmap>;

    /// The software renderer rounds a rectangle's place and size down, each on its own, which would open seams.
    std::span<const DrawList::ScreenVertex> Snapped(const DrawList& list);
    /// How pages are made into textures.
    Pages::Upload Upload();
    /// Without the triangles that lie outside `area`, when it is given, and only inside it unless told otherwise;
    /// then _batchItems must tell where the list's batches have their items.
    void Draw(const DrawList& list, std::span<const DrawList::ScreenVertex> vertices, Color background,
              const PixelRect* area, bool clipToArea = true);
    /// False when the renderer cannot draw into a texture.
    bool MakeKeptPicture(Vec2i size);
    /// A texture of the pixels, in the texture's order; nothing when it cannot be made.
    std::optional<Resident> MakeTexture(const Bitmap& pixels);

    /// Ends after every texture made with it.
    std::shared_ptr<SDL_Renderer> _ownRenderer;
    SDL_Renderer& _renderer;
    Pages _residents;
    std::vector<DrawList::ScreenVertex> _snapped;
    /// The last frame, and a second picture to move it into.
    struct KeptPicture;
    std::unique_ptr<KeptPicture> _kept;
    /// Where each batch's items start in the list's, and where the last one's end.
    std::vector<int> _batchItems;
    std::vector<int> _culled;
    bool _isSoftware = false;
    bool _isPhotograph = false;
};

/// Frames drawn one after another in memory as the window draws them with a graphics card, keeping the picture
/// between them, by the library's software renderer: the graphics card's way of drawing, where there is no card.
class MemoryScreen {
public:
    MemoryScreen();
    ~MemoryScreen();
    MemoryScreen(const MemoryScreen&) = delete;
    MemoryScreen& operator=(const MemoryScreen&) = delete;

    /// Loads every page the list needs, and shows it.
    Bitmap Show(const DrawList& list, Color background, const FrameDamage& damage);

private:
    friend class Painter;
    struct Surfaces;
    std::unique_ptr<Surfaces> _surfaces;
};

} // namespace Mevo
