#include "engine/graphics/raster/span_kernels.h"

#include "engine/graphics/raster/span_lanes.h"

#include <array>
#include <cstring>
#include <utility>

namespace Mevo::Blitting {
namespace {

namespace Narrow {
#include "engine/graphics/raster/span_kernel_code.inc"
} // namespace Narrow

// Where the processor has them, sixteen lanes of sixteen bits are one instruction rather than two.
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
namespace Wide {
#include "engine/graphics/raster/span_kernel_code.inc" // NOLINT(readability-duplicate-include): once for each width
} // namespace Wide
#pragma clang attribute pop

} // namespace

bool HasWideLanes() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}

const SpanTables NarrowSpans{Narrow::SpanTable, Narrow::UprightSpanTable};
const SpanTables WideSpans{Wide::SpanTable, Wide::UprightSpanTable};

const std::array<SpanFunction, SpanKinds> Spans = HasWideLanes() ? Wide::SpanTable : Narrow::SpanTable;

const std::array<UprightSpanFunction, 4> UprightSpans =
    HasWideLanes() ? Wide::UprightSpanTable : Narrow::UprightSpanTable;

} // namespace Mevo::Blitting
