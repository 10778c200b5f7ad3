// The pages that frames draw, for either back-end: which to read on the shared workers, when a frame must wait for
// them, which live in memory and change there, which could not be read, and which make way for others. A back-end
// supplies only what it makes of a picture: its `Upload`.
#pragma once

#include "engine/graphics/list/draw_list.h"
#include "engine/graphics/pictures/texture.h"
#include "engine/log/log.h"
#include "engine/threads/worker_pool.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace Mevo {

/// A page is a texture in one of its sizes: its id, grey, half size.
using PageKey = std::tuple<std::uint64_t, bool, bool>;

inline PageKey PageKeyOf(const Paint& paint) {
    return {paint.texture->Id(), paint.grey, paint.halfSize};
}

/// A page's picture from its file, on a thread of the caller's; throws std::runtime_error when it cannot be read.
Bitmap ReadPageFile(const std::string& path);

/// `Picture` is a page as the back-end draws it; `Read` what a worker makes of a page's file for it.
template <class Picture, class Read>
class PageCache {
public:
    struct Upload {
        /// On a worker: the page's file read, grey or not, and made ready for `take`; throws std::runtime_error when
        /// it cannot be read.
        std::function<Read(const std::string& path, bool grey)> prepare;
        /// Takes in what was read for the page; nothing when it cannot.
        std::function<std::optional<Picture>(const PageKey& key, Read read)> take;
        /// A page without a file, from its texture's pixels; nothing when it cannot.
        std::function<std::optional<Picture>(const Bitmap& pixels, bool grey)> make;
        /// Brings a page without a file up to date where `writes` changed its texture's pixels.
        std::function<void(Picture& page, const Bitmap& pixels, std::span<const PixelRect> writes, bool grey)> update;
        std::function<std::size_t(const Picture& page)> bytes;
        /// Whether something can be drawn in the place of the paint's page while neither of its sizes is there.
        std::function<bool(const Paint& paint)> standsIn = [](const Paint&) { return false; };
    };

    struct Page {
        /// Empty when the picture could not be read or made, so that it is reported once.
        std::optional<Picture> picture;
        std::size_t bytes = 0;
        std::size_t writesSeen = 0;
        std::uint64_t lastFrame = 0;
    };

    /// Beyond `budget` bytes, pages that have not been drawn in the last `recentFrames` make way.
    explicit PageCache(Upload upload, std::size_t budget = DefaultBudget, std::uint64_t recentFrames = 30)
        : _upload(std::move(upload)), _budget(budget), _recentFrames(recentFrames) {}

    /// Each takes a core, and twice its page's size in memory; past the budget, one at a time.
    static constexpr std::size_t MaxReadings = 3;
    static constexpr std::size_t DefaultBudget = std::size_t{32} << 20;

    /// Counts a frame, takes in at most one page that has been read, and starts reading those that `list` lacks, a
    /// few at a time. A frame that lacks an opaque page with nothing to stand in for it, and so would have a hole,
    /// waits for all of its pages, and so does every frame when `waitsForAll`. The first `halvedBatches` of the list
    /// are drawn at half their size, from the pages that serve then. Beyond the budget, each page that comes makes
    /// way for itself at once, rather than after the frame beside all that it replaces. Returns whether a page came.
    bool Load(const DrawList& list, bool waitsForAll, std::size_t halvedBatches = 0) {
        ++_frame;
        const auto& batches = list.Batches();
        // The first `halvedBatches` are drawn at half their size.
        const auto paintOf = [&](std::size_t batch) {
            return batch < halvedBatches ? batches[batch].paint.Halved() : batches[batch].paint;
        };
        _soft = halvedBatches > 0;
        _came.clear();
        // Where the last frame found every page that its batches draw and nothing came or went since, a frame of the
        // same batches finds the same: only the pages in memory may have been written to since.
        _asBefore = _readings.empty() && _changes == _settledAt && SameBatches(list, halvedBatches);
        if (_asBefore) {
            for (const std::size_t batch : _inMemory) {
                FromMemory(paintOf(batch));
            }
            return false;
        }
        _wanted.clear();
        for (std::size_t batch = 0; batch < batches.size(); ++batch) {
            if (const Paint paint = paintOf(batch); paint.texture != nullptr) {
                // Its other size may stand in for it.
                _wanted.push_back(PageKeyOf(paint));
                _wanted.emplace_back(paint.texture->Id(), paint.grey, !paint.halfSize);
            }
        }
        bool came = false;
        if (!_readings.empty() &&
            _readings.front().read.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            came = TakeOldest();
        }
        bool waits = waitsForAll;
        for (std::size_t batch = 0; batch < batches.size() && !waits; ++batch) {
            const Paint paint = paintOf(batch);
            waits = paint.texture != nullptr && paint.opaque && Find(paint) == nullptr && !_upload.standsIn(paint);
        }
        // Past the budget, what is read in the meantime is held beside all that is kept, so pages come one at a time.
        const std::size_t mostReadings = _bytes > _budget ? 1 : MaxReadings;
        for (std::size_t batch = 0; batch < batches.size(); ++batch) {
            const Paint paint = paintOf(batch);
            if (paint.texture == nullptr) {
                continue;
            }
            if (paint.texture->Path(paint.halfSize).empty()) {
                came = FromMemory(paint) || came;
            } else if (!_pages.contains(PageKeyOf(paint)) && !IsReadingPage(PageKeyOf(paint))) {
                if (waits && _readings.size() >= mostReadings) {
                    came = TakeOldest() || came;
                }
                if (_readings.size() < mostReadings) {
                    StartReading(paint);
                }
            }
        }
        while (waits && !_readings.empty()) {
            came = TakeOldest() || came;
        }
        Settle(list, halvedBatches);
        return came;
    }

    /// Whether the last Load found the same pages for the same batches as the one before it, with none read, made or
    /// let go between them: what was found for each batch then is found again.
    bool AsBefore() const { return _asBefore; }

    /// The paint's page or, while that is being read, its other size. Null when neither has come yet.
    Page* Find(const Paint& paint) {
        for (const bool halfSize : {paint.halfSize, !paint.halfSize}) {
            if (const auto found = _pages.find({paint.texture->Id(), paint.grey, halfSize}); found != _pages.end()) {
                return &found->second;
            }
        }
        return nullptr;
    }
    /// The page itself, without standing in its other size.
    const Page* Exact(const Paint& paint) const {
        const auto found = _pages.find(PageKeyOf(paint));
        return found != _pages.end() ? &found->second : nullptr;
    }
    /// The paint's page, or what stands in for it, drawn in this frame: it is kept over others.
    void Use(Page& page) { page.lastFrame = _frame; }

    /// While there are more bytes than the budget, the page drawn longest ago makes way, unless it was drawn lately
    /// (and since the screen last changed wholesale): so that a view moved to and fro does not read the same pages
    /// again and again. Beyond a quarter more than the budget, as when a zoom has ended on the other size of every
    /// page, only those of this frame stay.
    void Evict() {
        // A half-size page that stood in while the world was drawn at half its size goes first once the page it
        // stood in for is drawn, so that a zoom that ends does not hold both sizes of what it shows; and so does a
        // whole page once a frame drawn sharp shows its picture small, from the half-size page. While the world is
        // drawn soft, a zoom goes on, and the whole pages wait for its end.
        for (auto page = _pages.begin(); _bytes > _budget && page != _pages.end();) {
            const auto& [id, grey, halfSize] = page->first;
            const auto other = halfSize || !_soft ? _pages.find({id, grey, !halfSize}) : _pages.end();
            if (other != _pages.end() && other->second.picture && other->second.lastFrame == _frame &&
                page->second.lastFrame != _frame) {
                _bytes -= page->second.bytes;
                ++_changes;
                page = _pages.erase(page);
            } else {
                ++page;
            }
        }
        while (_bytes > _budget) {
            const auto oldest =
                std::ranges::min_element(_pages, {}, [](const auto& entry) { return entry.second.lastFrame; });
            const bool crowded = _bytes > _budget + _budget / 4;
            if (crowded ? oldest->second.lastFrame == _frame : IsDrawnLately(oldest->second)) {
                return;
            }
            _bytes -= oldest->second.bytes;
            ++_changes;
            _pages.erase(oldest);
        }
    }

    /// Once the screen rests on a view and its pages have come: the whole page of each picture that `list`'s world
    /// draws small, from its half-size page, and that nothing in it draws whole goes, within the budget too. It
    /// served a view of the world that is no longer shown, as a zoom's rest, or stood in while its half came; kept,
    /// it would be held beside the pages that the view now shown reads. A view zoomed in again reads it again, as the
    /// first did. The half-size pages stay, since a zoom draws from them, and so do the pages of what is drawn over
    /// the world, which does not zoom.
    void LetGoWholePagesShownSmall(const DrawList& list) {
        const auto& batches = list.Batches();
        for (std::size_t batch = 0; batch < list.WorldBatches(); ++batch) {
            const Paint& paint = batches[batch].paint;
            if (paint.texture == nullptr || !paint.halfSize) {
                continue;
            }
            const auto half = _pages.find(PageKeyOf(paint));
            const auto whole = _pages.find({paint.texture->Id(), paint.grey, false});
            if (half != _pages.end() && half->second.picture && half->second.lastFrame == _frame &&
                whole != _pages.end() && whole->second.lastFrame != _frame) {
                _bytes -= whole->second.bytes;
                ++_changes;
                _pages.erase(whole);
            }
        }
    }

    /// What the screen showed has gone, as when a scene came or went: the pages drawn before the next frame and not
    /// since no longer count as drawn lately, and make way as soon as a page is read for what is shown now.
    void Outdate() { _shownFrom = _frame + 1; }

    /// Drops every page; they are read again when they are next drawn.
    void Clear() {
        _pages.clear();
        _bytes = 0;
        ++_changes;
    }
    std::size_t Bytes() const { return _bytes; }
    /// Pages are being read, which the frames to come take in.
    bool IsReading() const { return !_readings.empty(); }
    /// The pages that came in the last Load, read or not.
    std::span<const PageKey> Came() const { return _came; }
    std::size_t Readings() const { return _readings.size(); }
    void SetBudget(std::size_t budget) { _budget = budget; }

private:
    /// A page that could not be read comes back as what went wrong, not as the exception itself, which both threads
    /// would then share.
    struct Outcome {
        std::optional<Read> read;
        std::string failure;
    };
    struct Reading {
        PageKey key;
        std::future<Outcome> read;
    };

    bool IsDrawnLately(const Page& page) const {
        return page.lastFrame + _recentFrames > _frame && page.lastFrame >= _shownFrom;
    }

    /// While there are more bytes than the budget, the page drawn longest ago that is neither drawn lately nor wanted
    /// by the frame being loaded makes way: what the frame's end would let go anyway.
    void MakeWay() {
        while (_bytes > _budget) {
            auto oldest = _pages.end();
            for (auto page = _pages.begin(); page != _pages.end(); ++page) {
                if (!IsDrawnLately(page->second) && std::ranges::find(_wanted, page->first) == _wanted.end() &&
                    (oldest == _pages.end() || page->second.lastFrame < oldest->second.lastFrame)) {
                    oldest = page;
                }
            }
            if (oldest == _pages.end()) {
                return;
            }
            _bytes -= oldest->second.bytes;
            ++_changes;
            _pages.erase(oldest);
        }
    }

    /// The pages of what the screen no longer shows, but for those that the frame being loaded wants, make way for the
    /// first page that is read for what it shows now.
    void LetOutdatedGo() {
        for (auto page = _pages.begin(); page != _pages.end();) {
            if (page->second.lastFrame < _shownFrom && std::ranges::find(_wanted, page->first) == _wanted.end()) {
                _bytes -= page->second.bytes;
                ++_changes;
                page = _pages.erase(page);
            } else {
                ++page;
            }
        }
    }

    bool IsReadingPage(const PageKey& key) const {
        return std::ranges::any_of(_readings, [&](const Reading& reading) { return reading.key == key; });
    }

    void StartReading(const Paint& paint) {
        LetOutdatedGo();
        auto read = [path = paint.texture->Path(paint.halfSize), grey = paint.grey,
                     prepare = _upload.prepare]() -> Outcome {
            try {
                return {prepare(path, grey), {}};
            } catch (const std::runtime_error& error) {
                return {std::nullopt, error.what()};
            }
        };
        _readings.push_back({PageKeyOf(paint), WorkerPool::Shared().Post(std::move(read))});
    }

    bool TakeOldest() {
        Reading reading = std::move(_readings.front());
        _readings.pop_front();
        _came.push_back(reading.key);
        ++_changes;
        Page& page = _pages[reading.key] = Page{};
        page.lastFrame = _frame;
        Outcome outcome = reading.read.get();
        if (!outcome.read) {
            Log::Error(outcome.failure);
            return true;
        }
        try {
            Hold(page, _upload.take(reading.key, std::move(*outcome.read)));
        } catch (const std::runtime_error& error) {
            Log::Error(error.what());
        }
        MakeWay();
        return true;
    }

    bool FromMemory(const Paint& paint) {
        const Bitmap& pixels = paint.texture->Pixels();
        const auto& writes = paint.texture->Writes();
        const auto [found, added] = _pages.try_emplace(PageKeyOf(paint));
        Page& page = found->second;
        if (added) {
            ++_changes;
            page.lastFrame = _frame;
            Hold(page, _upload.make(pixels, paint.grey));
        } else if (page.picture && page.writesSeen < writes.size()) {
            _upload.update(*page.picture, pixels, std::span(writes).subspan(page.writesSeen), paint.grey);
        }
        page.writesSeen = writes.size();
        return false;
    }

    bool SameBatches(const DrawList& list, std::size_t halvedBatches) const {
        const auto& batches = list.Batches();
        if (batches.size() != _settled.size() || halvedBatches != _settledHalved) {
            return false;
        }
        for (std::size_t batch = 0; batch < batches.size(); ++batch) {
            const Paint& paint = batches[batch].paint;
            const SettledBatch& settled = _settled[batch];
            if (paint != settled.paint || (paint.texture != nullptr && paint.texture->Id() != settled.texture)) {
                return false;
            }
        }
        return true;
    }

    /// After a Load: where every page of the list's batches is there, with none still to come, the next Load of the
    /// same batches need look none of them up again.
    void Settle(const DrawList& list, std::size_t halvedBatches) {
        _settled.clear();
        _inMemory.clear();
        _settledAt.reset();
        if (!_readings.empty()) {
            return;
        }
        const auto& batches = list.Batches();
        for (std::size_t batch = 0; batch < batches.size(); ++batch) {
            const Paint& paint = batches[batch].paint;
            _settled.push_back({paint, paint.texture != nullptr ? paint.texture->Id() : 0});
            if (paint.texture != nullptr &&
                paint.texture->Path(batch < halvedBatches ? paint.Halved().halfSize : paint.halfSize).empty()) {
                _inMemory.push_back(batch);
            }
        }
        _settledHalved = halvedBatches;
        _settledAt = _changes;
    }

    void Hold(Page& page, std::optional<Picture> picture) {
        page.picture = std::move(picture);
        page.bytes = page.picture ? _upload.bytes(*page.picture) : 0;
        _bytes += page.bytes;
    }

    Upload _upload;
    std::size_t _budget;
    std::uint64_t _recentFrames;
    std::map<PageKey, Page> _pages;
    /// Oldest first.
    std::deque<Reading> _readings;
    /// The pages that the frame being loaded draws, or may draw in their place.
    std::vector<PageKey> _wanted;
    std::vector<PageKey> _came;
    std::size_t _bytes = 0;
    std::uint64_t _frame = 0;
    /// The first frame since the screen last changed wholesale.
    std::uint64_t _shownFrom = 0;
    /// The frame being loaded draws the world at half its size.
    bool _soft = false;
    /// Counts every page that came, was made or went.
    std::uint64_t _changes = 0;
    /// The batches of the last Load, if it found all of their pages, as the list gave them, with their textures' ids,
    /// and `_changes` then.
    struct SettledBatch {
        Paint paint;
        std::uint64_t texture = 0;
    };
    std::vector<SettledBatch> _settled;
    std::size_t _settledHalved = 0;
    std::optional<std::uint64_t> _settledAt;
    /// Of those, the batches whose pages live in memory.
    std::vector<std::size_t> _inMemory;
    bool _asBefore = false;
};

} // namespace Mevo
