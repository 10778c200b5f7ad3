#include "engine/graphics/raster/span_recording.h"

#include "engine/graphics/raster/span_kernels.h"
#include "engine/graphics/raster/span_lanes.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <mutex>
#include <numeric>
#include <span>
#include <utility>

namespace Mevo {
namespace {

using namespace Blitting;

constexpr std::uint32_t Black = 0xFF000000;
constexpr std::uint32_t White = 0xFFFFFFFF;
constexpr std::uint32_t Colour = 0x00FFFFFF;

/// What is being listed, while ListMixedIn draws: each thread lists into its own, in the order it draws its bands.
struct Listing {
    const std::uint32_t* frame = nullptr;
    unsigned number = 0;
    std::mutex lock;
    std::vector<std::unique_ptr<std::vector<MixedIn>>> lists;
};
Listing* listing = nullptr;
/// One listing at a time.
std::mutex listingOne;
unsigned listings = 0;

thread_local std::vector<MixedIn>* ownList = nullptr;
thread_local unsigned ownListing = 0;

std::vector<MixedIn>& OwnList() {
    if (ownList == nullptr || ownListing != listing->number) {
        const std::scoped_lock held(listing->lock);
        ownList = listing->lists.emplace_back(std::make_unique<std::vector<MixedIn>>()).get();
        ownListing = listing->number;
    }
    return *ownList;
}

/// Of a row drawn over black, over white and without mixing, what it mixes into each pixel. Over white each colour
/// comes out 255 less its alpha above what it comes out over black, since mixing by it adds 255 - alpha of 255 to
/// the same sum before the same rounding.
void List(const std::uint32_t* out, int count, const std::uint32_t* overBlack, const std::uint32_t* overWhite,
          const std::uint32_t* plain) {
    std::vector<MixedIn>& list = OwnList();
    const auto at = static_cast<std::size_t>(out - listing->frame);
    for (int i = 0; i < count; ++i) {
        const std::uint32_t black = overBlack[i] | Black;
        const std::uint32_t white = overWhite[i] | Black;
        if (black == Black && white == White) {
            continue;
        }
        const int clear = static_cast<int>(white & 0xFF) - static_cast<int>(black & 0xFF);
        const std::uint32_t alpha = clear < 0 || clear > 255 ? 0 : static_cast<std::uint32_t>(255 - clear);
        const std::uint32_t source = (plain[i] & Colour) | alpha << 24;
        const bool known = clear >= 0 && clear <= 255 && MixOver(Black, std::span(&source, 1)) == black &&
                           MixOver(White, std::span(&source, 1)) == white;
        list.push_back({at + static_cast<std::size_t>(i), source, known});
    }
}

/// The pixels a row is drawn into to be looked at: three rows of them, as wide as any row of a frame.
struct Rows {
    std::vector<std::uint32_t> black, white, plain;
    void Fill(int count) {
        const auto size = static_cast<std::size_t>(count);
        black.assign(size, Black);
        white.assign(size, White);
        plain.assign(size, Black);
    }
};
thread_local Rows rows;

template <unsigned Kind>
void ListSpan(std::uint32_t* out, int count, const PackedPicture* page, const SpanStart& start, std::uint32_t tint) {
    if constexpr ((Kind & Blended) != 0) {
        rows.Fill(count);
        Spans[Kind](rows.black.data(), count, page, start, tint);
        Spans[Kind](rows.white.data(), count, page, start, tint);
        Spans[Kind & ~Blended](rows.plain.data(), count, page, start, tint);
        List(out, count, rows.black.data(), rows.white.data(), rows.plain.data());
    }
}

template <unsigned Tinted>
void ListUprightRows(std::uint32_t* out, std::ptrdiff_t stride, int count, const PackedPicture& page,
                     const SpanStart& from, std::span<const int> rowsRead, std::uint32_t tint) {
    SpanStart start = from;
    for (std::size_t r = 0; r < rowsRead.size(); ++r) {
        if (rowsRead[r] < 0) {
            continue;
        }
        start.v = rowsRead[r];
        rows.Fill(count);
        DrawUpright(UprightRows[2 | Tinted], rows.black.data(), count, page, start, tint);
        DrawUpright(UprightRows[2 | Tinted], rows.white.data(), count, page, start, tint);
        DrawUpright(UprightRows[Tinted], rows.plain.data(), count, page, start, tint);
        List(out + static_cast<std::ptrdiff_t>(r) * stride, count, rows.black.data(), rows.white.data(),
             rows.plain.data());
    }
}

/// What covers a pixel whatever was under it is left out.
void ListNothing(std::uint32_t*, std::ptrdiff_t, int, const PackedPicture&, const SpanStart&, std::span<const int>,
                 std::uint32_t) {}

template <std::size_t... Kinds>
constexpr std::array<SpanFunction, SpanKinds> MakeListing(std::index_sequence<Kinds...>) {
    return {&ListSpan<static_cast<unsigned>(Kinds)>...};
}
constexpr std::array<SpanFunction, SpanKinds> ListingSpans = MakeListing(std::make_index_sequence<SpanKinds>());
constexpr std::array<UprightRowsFunction, 4> ListingUprightRows{&ListNothing, &ListNothing, &ListUprightRows<0>,
                                                                &ListUprightRows<1>};
const SpanTables ListingKernels{ListingSpans, ListingUprightRows};

} // namespace

std::vector<MixedIn> ListMixedIn(Blitter& blitter, std::span<const Blitter::Part> parts, const FrameView& frame,
                                 std::span<const PixelRect> areas) {
    const std::scoped_lock one(listingOne);
    Listing own;
    own.frame = frame.pixels;
    own.number = ++listings;
    listing = &own;
    try {
        blitter.Draw(parts, {0, 0, 0, 255}, frame, areas, ListingKernels);
    } catch (...) {
        listing = nullptr;
        throw;
    }
    listing = nullptr;
    if (frame.height <= 0) {
        return {};
    }
    // A pixel lies in one band, drawn by one thread, which lists what it mixes in in the order it is drawn: put in
    // order of pixels, keeping that order, by rows first, then within each row.
    const auto rowOf = [&frame](const MixedIn& each) {
        return each.pixel / static_cast<std::size_t>(std::max(frame.stride, 1));
    };
    std::vector<std::size_t> starts(static_cast<std::size_t>(std::max(frame.height, 0)) + 1, 0);
    for (const auto& list : own.lists) {
        for (const MixedIn& each : *list) {
            ++starts[std::min(rowOf(each), starts.size() - 2) + 1];
        }
    }
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    std::vector<MixedIn> all(starts.back());
    std::vector<std::size_t> next(starts.begin(), starts.end() - 1);
    for (const auto& list : own.lists) {
        for (const MixedIn& each : *list) {
            all[next[std::min(rowOf(each), starts.size() - 2)]++] = each;
        }
    }
    for (std::size_t row = 0; row + 1 < starts.size(); ++row) {
        std::stable_sort(all.begin() + static_cast<std::ptrdiff_t>(starts[row]),
                         all.begin() + static_cast<std::ptrdiff_t>(starts[row + 1]),
                         [](const MixedIn& a, const MixedIn& b) { return a.pixel < b.pixel; });
    }
    return all;
}

std::uint32_t MixOver(std::uint32_t under, std::span<const std::uint32_t> sources) {
    for (const std::uint32_t source : sources) {
        under = BlendLanes(Unpack(source), under);
    }
    return under;
}

void MixRowOver(std::uint32_t* out, const std::uint32_t* under, const std::uint32_t* sources, std::size_t step,
                int depth, int count) {
    int i = 0;
    // Four pixels at a time, in the lanes and with the rounding of a blended row's.
    for (; i + 3 < count; i += 4) {
        Bytes16 read;
        std::memcpy(&read, under + i, sizeof read);
        Lanes16 pixels = __builtin_convertvector(read, Lanes16);
        const std::uint32_t* level = sources + i;
        for (int d = 0; d < depth; ++d, level += step) {
            Bytes16 mixedIn;
            std::memcpy(&mixedIn, level, sizeof mixedIn);
            const Lanes16 source = __builtin_convertvector(mixedIn, Lanes16);
            constexpr int A = AlphaLane;
            const Lanes16 alpha = __builtin_shufflevector(source, source, A, A, A, A, A + 4, A + 4, A + 4, A + 4, A + 8,
                                                          A + 8, A + 8, A + 8, A + 12, A + 12, A + 12, A + 12);
            const Lanes16 mixed = source * alpha + pixels * (Lanes16(255) - alpha) + 128;
            pixels = (mixed + (mixed >> 8)) >> 8;
        }
        Bytes16 bytes = __builtin_convertvector(pixels, Bytes16);
        if (depth > 0) {
            bytes[AlphaLane] = bytes[AlphaLane + 4] = bytes[AlphaLane + 8] = bytes[AlphaLane + 12] = 255;
        }
        std::memcpy(out + i, &bytes, sizeof bytes);
    }
    for (; i < count; ++i) {
        std::uint32_t pixel = under[i];
        const std::uint32_t* level = sources + i;
        for (int d = 0; d < depth; ++d, level += step) {
            pixel = BlendLanes(Unpack(*level), pixel);
        }
        out[i] = pixel;
    }
}

} // namespace Mevo
