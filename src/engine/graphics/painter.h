// Hands draw lists to the graphics library, and keeps the textures they use in video memory.
#pragma once

#include "engine/graphics/bitmap.h"
#include "engine/graphics/draw_list.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;

namespace Mevo {

class Painter {
public:
    /// The renderer must outlive the painter.
    explicit Painter(SDL_Renderer& renderer);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    void Submit(const DrawList& list, Color background);
    /// Drops every texture; they are loaded again when they are next drawn.
    void Forget();

    /// Rasterises a list in memory. Needs no window.
    static Bitmap Photograph(const DrawList& list, Color background, int width, int height);

private:
    struct Resident;
    /// Texture, grey, half size.
    using Key = std::tuple<std::uint64_t, bool, bool>;

    /// The software renderer rounds a rectangle's place and size down, each on its own, which would open seams.
    const std::vector<DrawList::ScreenVertex>& Snapped(const DrawList& list);
    SDL_Texture* Prepare(const Paint& paint);
    void Upload(Resident& resident, const Paint& paint);
    void EvictUnused();

    SDL_Renderer& _renderer;
    std::map<Key, std::unique_ptr<Resident>> _residents;
    std::size_t _residentBytes = 0;
    std::uint64_t _frame = 0;
    std::vector<DrawList::ScreenVertex> _snapped;
    bool _isSoftware = false;
    bool _smooth = true;
};

} // namespace Mevo
