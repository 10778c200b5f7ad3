// The pages that a frame draws: which to read on other threads, and when a frame must wait for them.
#pragma once

#include "engine/graphics/draw_list.h"
#include "engine/graphics/texture.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace Mevo {

/// A page is a texture in one of its sizes: its id, grey, half size.
using PageKey = std::tuple<std::uint64_t, bool, bool>;

inline PageKey PageKeyOf(const Paint& paint) {
    return {paint.texture->Id(), paint.grey, paint.halfSize};
}

template <class Pixels>
struct PageReading {
    PageKey key;
    std::future<Pixels> pixels;
};

template <class Page>
using Pages = std::map<PageKey, std::unique_ptr<Page>>;

/// The paint's page or, while that is being read, its other size. Null when neither has come yet.
template <class Page>
Page* FindPage(const Pages<Page>& pages, const Paint& paint) {
    for (const bool halfSize : {paint.halfSize, !paint.halfSize})
        if (const auto found = pages.find({paint.texture->Id(), paint.grey, halfSize}); found != pages.end())
            return found->second.get();
    return nullptr;
}

/// A page's picture from its file, on a thread of the caller's; throws std::runtime_error when it cannot be read.
Bitmap ReadPageFile(const std::string& path);

/// Starts reading the paint's page on another thread, made ready for drawing by `prepare(picture, grey)`.
template <class Pixels, class Prepare>
void StartReadingPage(std::deque<PageReading<Pixels>>& readings, const Paint& paint, Prepare prepare) {
    const auto read = [path = paint.texture->Path(paint.halfSize), grey = paint.grey, prepare] {
        return prepare(ReadPageFile(path), grey);
    };
    readings.push_back({PageKeyOf(paint), std::async(std::launch::async, read)});
}

/// What `LoadPages` is told to do with the pages of a frame.
template <class Start, class Finish, class FromMemory, class StandsIn>
struct PageLoading {
    /// Begins reading the paint's page from its file.
    Start start;
    /// Takes in the oldest reading.
    Finish finish;
    /// Brings up to date the paint's page, which has no file.
    FromMemory fromMemory;
    /// Whether something can be drawn in the place of the paint's page while neither of its sizes is there.
    StandsIn standsIn;
};
template <class... Steps>
PageLoading(Steps...) -> PageLoading<Steps...>;

/// Takes in at most one page a frame that has been read, and starts reading those that `list` lacks, a few at a time.
/// A frame that lacks an opaque page with nothing to stand in for it, and so would have a hole, waits for all of its
/// pages, and so does every frame when `waitsForAll`.
template <class Page, class Pixels, class... Steps>
void LoadPages(const DrawList& list, const Pages<Page>& pages, const std::deque<PageReading<Pixels>>& readings,
               bool waitsForAll, const PageLoading<Steps...>& loading) {
    // Each takes a core, and twice its page's size in memory.
    constexpr std::size_t MaxReadings = 3;
    const auto& [start, finish, fromMemory, standsIn] = loading;
    if (!readings.empty() && readings.front().pixels.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        finish();
    const bool waits =
        waitsForAll || std::ranges::any_of(list.Batches(), [&](const DrawList::Batch& batch) {
            const Paint& paint = batch.paint;
            return paint.texture != nullptr && paint.opaque && FindPage(pages, paint) == nullptr && !standsIn(paint);
        });
    for (const DrawList::Batch& batch : list.Batches()) {
        const Paint& paint = batch.paint;
        if (paint.texture == nullptr) continue;
        if (paint.texture->Path(paint.halfSize).empty()) {
            fromMemory(paint);
        } else if (!pages.contains(PageKeyOf(paint)) &&
                   std::ranges::count(readings, PageKeyOf(paint), &PageReading<Pixels>::key) == 0) {
            if (waits && readings.size() == MaxReadings) finish();
            if (readings.size() < MaxReadings) start(paint);
        }
    }
    while (waits && !readings.empty()) finish();
}

} // namespace Mevo
