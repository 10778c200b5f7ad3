// Hands draw lists to the graphics library, and keeps the textures they use in video memory.
#pragma once

#include "engine/graphics/bitmap.h"
#include "engine/graphics/draw_list.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;

namespace Mevo {

/// Pages are read on other threads, and what is on them appears a frame or two late rather than holding a frame up.
/// Only a frame that lacks an opaque page, and so would have a hole, waits for all of its pages.
class Painter {
public:
    /// The renderer must outlive the painter.
    explicit Painter(SDL_Renderer& renderer);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    /// Has the driver compile now what dimming the screen needs, which would else hold up the first popup.
    void WarmUp();
    void Submit(const DrawList& list, Color background);
    /// Drops every texture; they are loaded again when they are next drawn.
    void Forget();

    /// Rasterises a list in memory. Needs no window.
    static Bitmap Photograph(const DrawList& list, Color background, int width, int height);

private:
    struct Resident;
    /// Texture, grey, half size.
    using Key = std::tuple<std::uint64_t, bool, bool>;
    struct Reading {
        Key key;
        std::future<Bitmap> pixels;
    };

    /// The software renderer rounds a rectangle's place and size down, each on its own, which would open seams.
    const std::vector<DrawList::ScreenVertex>& Snapped(const DrawList& list);
    static Key KeyOf(const Paint& paint);
    /// The paint's texture or, while that is being read, its other size. Null when neither has come yet.
    Resident* Find(const Paint& paint);
    void LoadPages(const DrawList& list);
    void StartReading(const Paint& paint);
    void FinishReading();
    void UpdateFromMemory(const Paint& paint);
    void Upload(Resident& resident, const Bitmap& pixels);
    void EvictUnused();

    SDL_Renderer& _renderer;
    std::map<Key, std::unique_ptr<Resident>> _residents;
    /// Oldest first.
    std::deque<Reading> _readings;
    std::size_t _residentBytes = 0;
    std::uint64_t _frame = 0;
    std::vector<DrawList::ScreenVertex> _snapped;
    bool _isSoftware = false;
    bool _isPhotograph = false;
};

} // namespace Mevo
