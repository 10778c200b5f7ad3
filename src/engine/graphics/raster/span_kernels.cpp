#include "engine/graphics/raster/span_kernels.h"

#include "engine/graphics/raster/span_lanes.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <utility>

namespace Mevo::Blitting {
namespace {

namespace Narrow {
constexpr bool EightAtATime = false;
/// Only the wide kernels draw eight pixels at a time.
template <unsigned Flags>
void DrawEight(std::uint32_t* out, int count, const std::uint32_t* pixels, int width, const SpanStart& from,
               Ints4 colour, Ints4 colourStep, Lanes4 factor);
/// Only the wide kernels stretch eight pixels at a time.
[[maybe_unused]] int DrawDoubledEight(std::uint32_t* out, int count, const std::uint32_t* top,
                                      const std::uint32_t* bottom, std::uint16_t down, int u);
#include "engine/graphics/raster/span_kernel_code.inc"
} // namespace Narrow

// Where the processor has them, sixteen lanes of sixteen bits are one instruction rather than two.
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
namespace Wide {
constexpr bool EightAtATime = true;
#include "engine/graphics/raster/span_eight.inc"
#include "engine/graphics/raster/span_kernel_code.inc" // NOLINT(readability-duplicate-include): once for each width
} // namespace Wide
#pragma clang attribute pop

} // namespace

bool HasWideLanes() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}

const SpanTables NarrowSpans{Narrow::SpanTable, Narrow::UprightRowsTable};
const SpanTables WideSpans{Wide::SpanTable, Wide::UprightRowsTable};

const std::array<SpanFunction, SpanKinds> Spans = HasWideLanes() ? Wide::SpanTable : Narrow::SpanTable;

const std::array<UprightRowsFunction, 4> UprightRows =
    HasWideLanes() ? Wide::UprightRowsTable : Narrow::UprightRowsTable;

} // namespace Mevo::Blitting
