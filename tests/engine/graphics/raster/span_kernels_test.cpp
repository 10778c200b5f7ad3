// The plain kernels are what a processor without AVX2 runs; here they draw every kind of span as the wide ones do, to
// the bit, so that the frames of such a machine are those that every other test sees.
#include "engine/graphics/raster/span_kernels.h"

#include "engine/graphics/raster/span_lanes.h"

#include <gmock/gmock.h>

#include <random>
#include <utility>
#include <vector>

namespace Mevo::Blitting {
namespace {

constexpr int One = 1 << FractionBits;

/// Texels of random colours, each of the alpha `alphaAt(x, y, byte)` says, given a random byte.
template <typename Alpha>
Bitmap Texels(std::mt19937& random, int width, int height, Alpha alphaAt) {
    Bitmap bitmap(width, height);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int alpha = alphaAt(x, y, byte(random));
            bitmap.At(x, y) = {static_cast<std::uint8_t>(byte(random)), static_cast<std::uint8_t>(byte(random)),
                               static_cast<std::uint8_t>(byte(random)), static_cast<std::uint8_t>(alpha)};
        }
    return bitmap;
}

/// Clear, opaque and translucent texels at random, with clear and opaque runs, so that spans meet each case.
PackedPicture RandomPage(std::mt19937& random, int width, int height) {
    return PackedPicture::From(Texels(random, width, height, [](int x, int y, int any) {
        const int run = (x / 5 + y / 3) % 4;
        return run == 0 ? 0 : run == 1 ? 255 : any;
    }));
}

class SpanKernels : public testing::Test {
protected:
    void SetUp() override {
        if (!HasWideLanes()) GTEST_SKIP() << "This processor has only the plain kernels.";
    }

    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    /// From one end of a span to the other in fixed point: anywhere about the page, or where `inside`, so that the
    /// texels read, and their neighbours when `filtered`, lie within it.
    std::pair<int, int> Reach(int texels, int count, bool inside, bool filtered) {
        const int last = inside ? (texels - (filtered ? 2 : 1)) * One + One - 1 : (texels + 3) * One;
        const int first = inside ? 0 : -3 * One;
        const int from = Between(first, last);
        const int to = count == 1
                           ? from
                           : Between(std::max(first, from - 3 * One * count), std::min(last, from + 3 * One * count));
        return {from, count == 1 ? 0 : (to - from) / (count - 1)};
    }

    SpanStart Start(int count, bool inside, bool filtered) {
        SpanStart start;
        std::tie(start.u, start.du) = Reach(page.width, count, inside, filtered);
        std::tie(start.v, start.dv) = Reach(page.height, count, inside, filtered);
        for (std::size_t channel = 0; channel < 4; ++channel) {
            start.colour[channel] = Between(0, 255 * One);
            const int end = Between(0, 255 * One);
            start.colourStep[channel] = count == 1 ? 0 : (end - start.colour[channel]) / (count - 1);
        }
        return start;
    }

    std::vector<std::uint32_t> Under(int count) {
        std::vector<std::uint32_t> under(static_cast<std::size_t>(count));
        for (std::uint32_t& pixel : under) pixel = static_cast<std::uint32_t>(random());
        return under;
    }

    static std::vector<std::uint32_t> Opaque(std::vector<std::uint32_t> pixels) {
        for (std::uint32_t& pixel : pixels) pixel |= 0xFF000000;
        return pixels;
    }

    /// 300 × 6 texels in long runs of `runs` kinds, slanting down the rows: clear, translucent, then opaque for the
    /// rest; and, where `nearlyOpaque`, one column at 254 across them all.
    Bitmap RunsOfTexels(int runs, bool nearlyOpaque) {
        return Texels(random, 300, 6, [runs, nearlyOpaque](int x, int y, int any) {
            const int run = (x + 7 * y) / 23 % runs;
            return nearlyOpaque && x == 150 ? 254 : run == 0 ? 0 : run == 1 ? any : 255;
        });
    }

    /// Upright spans of both widths and both blended kinds (2 plain, 3 tinted) along `page`'s rows, up to 400 pixels,
    /// every fourth at half a texel a pixel, each drawn as `draw` says over opaque pixels and checked as it says.
    template <typename Draw>
    void ForUprightSpans(const PackedPicture& page, Draw draw) {
        for (const SpanTables* tables : {&NarrowSpans, &WideSpans})
            for (const unsigned kind : {2u, 3u})
                for (int trial = 0; trial < 2000; ++trial) {
                    const int count = Between(1, 400);
                    SpanStart start;
                    start.v = Between(0, (page.height - 1) * One - 1);
                    start.du = trial % 4 == 0 ? One / 2 : Between(-MostUprightStep, MostUprightStep);
                    start.u = Between(0, (page.width - 1) * One - 1);
                    if (!IsInside(page, start, count, true)) continue;
                    // Opaque or not, so that a tint that lets the texels be seen through is met too.
                    const auto tint = kind == 2 ? 0xFFFFFFFF : static_cast<std::uint32_t>(random()) | 0xF0000000;
                    const auto [drawn, expected] = draw(*tables, kind, Opaque(Under(count)), start, tint);
                    ASSERT_EQ(drawn, expected) << "kind " << kind << ", " << count << " pixels from (" << start.u
                                               << ", " << start.v << ") by " << start.du;
                }
    }

    std::mt19937 random{2027};
    const PackedPicture page = RandomPage(random, 45, 21);
};

TEST_F(SpanKernels, BothWidthsDrawEveryKindOfSpanAlike) {
    for (unsigned kind = 0; kind < SpanKinds; ++kind) {
        const bool inside = (kind & Inside) != 0, filtered = (kind & Filtered) != 0;
        for (int trial = 0; trial < 300; ++trial) {
            // Up to several times the lanes, so that every tail of a row is met.
            const int count = Between(1, 70);
            const SpanStart start = Start(count, inside, filtered);
            if (inside && !IsInside(page, start, count, filtered)) continue;
            const std::uint32_t tint = static_cast<std::uint32_t>(random());
            std::vector<std::uint32_t> narrow = Under(count), wide = narrow;
            const PackedPicture* const texels = (kind & Textured) != 0 ? &page : nullptr;
            NarrowSpans.spans[kind](narrow.data(), count, texels, start, tint);
            WideSpans.spans[kind](wide.data(), count, texels, start, tint);
            ASSERT_EQ(narrow, wide) << "kind " << kind << ", " << count << " pixels from (" << start.u << ", "
                                    << start.v << ") by (" << start.du << ", " << start.dv << ")";
        }
    }
}

TEST_F(SpanKernels, FilteredSpansInsideTheirPageDrawAsThoseThatClampDo) {
    // Inside the page a span draws several pixels at a time in lanes; one that may reach beyond it, a pixel at a time.
    for (const SpanTables* tables : {&NarrowSpans, &WideSpans})
        for (unsigned kind = Textured | Filtered; kind < Inside; ++kind) {
            if ((kind & (Textured | Filtered)) != (Textured | Filtered)) continue;
            for (int trial = 0; trial < 300; ++trial) {
                const int count = Between(1, 70);
                const SpanStart start = Start(count, true, true);
                if (!IsInside(page, start, count, true)) continue;
                const std::uint32_t tint = static_cast<std::uint32_t>(random());
                // Under an opaque frame, whose top byte a pixel left as it is keeps.
                std::vector<std::uint32_t> inside = Opaque(Under(count)), clamped = inside;
                tables->spans[kind | Inside](inside.data(), count, &page, start, tint);
                tables->spans[kind](clamped.data(), count, &page, start, tint);
                ASSERT_EQ(inside, clamped) << "kind " << kind << ", " << count << " pixels from (" << start.u << ", "
                                           << start.v << ") by (" << start.du << ", " << start.dv << ")";
            }
        }
}

TEST_F(SpanKernels, BothWidthsDrawUprightSpansAlike) {
    for (unsigned kind = 0; kind < 4; ++kind)
        for (int trial = 0; trial < 500; ++trial) {
            const int count = Between(1, 90);
            SpanStart start = Start(count, true, true);
            // Along one pair of rows, either way, up to the step beyond which each texel is mixed down alone.
            start.dv = 0;
            start.du = Between(-MostUprightStep, MostUprightStep);
            if (!IsInside(page, start, count, true)) continue;
            const std::uint32_t tint = static_cast<std::uint32_t>(random());
            std::vector<std::uint32_t> narrow = Under(count), wide = narrow;
            DrawUpright(NarrowSpans.uprightRows[kind], narrow.data(), count, page, start, tint);
            DrawUpright(WideSpans.uprightRows[kind], wide.data(), count, page, start, tint);
            ASSERT_EQ(narrow, wide) << "kind " << kind << ", " << count << " pixels from (" << start.u << ", "
                                    << start.v << ") by " << start.du;
        }
}

TEST_F(SpanKernels, UprightSpansThatStretchAPictureToTwiceItsSizeDrawAsTheSpansThatMixAPixelAtATime) {
    // Opaque and untinted at half a texel a pixel, as the soft world is stretched over the window: from every place
    // within a texel, down and across, short and longer than the columns mixed at a time, against a pixel at a time.
    const PackedPicture wide = RandomPage(random, 700, 5);
    for (const SpanTables* tables : {&NarrowSpans, &WideSpans})
        for (int trial = 0; trial < 3000; ++trial) {
            const int count = trial % 3 == 0 ? Between(1, 40) : Between(41, 1200);
            SpanStart start;
            start.du = One / 2;
            start.u = Between(0, (wide.width - 2 - (count - 1) / 2) * One - 1);
            start.v = Between(0, (wide.height - 1) * One - 1);
            if (!IsInside(wide, start, count, true)) continue;
            std::vector<std::uint32_t> stretched = Under(count), single = stretched;
            DrawUpright(tables->uprightRows[0], stretched.data(), count, wide, start, 0xFFFFFFFF);
            tables->spans[Textured | Filtered](single.data(), count, &wide, start, 0xFFFFFFFF);
            ASSERT_EQ(stretched, single) << count << " pixels from (" << start.u << ", " << start.v << ")";
        }
}

TEST_F(SpanKernels, UprightSpansWhoseLastPixelReadsJustPastTheColumnsMixedAtATimeDrawAsAPixelAtATime) {
    // The last pixel reads the column just before, at or just after the last of those mixed at a time, from every
    // place within a texel, at a texel and at half a texel a pixel.
    const PackedPicture wide = RandomPage(random, 700, 5);
    constexpr int Columns = 512;
    for (const SpanTables* tables : {&NarrowSpans, &WideSpans})
        for (const int du : {One, One / 2})
            for (int reach = Columns - 2; reach <= Columns + 2; ++reach)
                for (int within = 0; within < One; within += One / 8) {
                    SpanStart start;
                    start.du = du;
                    start.u = 20 * One + within;
                    start.v = One / 3;
                    // The most pixels whose last reads `reach` columns on from the first's.
                    const int count = ((reach + 1) * One - within - 1) / du + 1;
                    ASSERT_TRUE(IsInside(wide, start, count, true));
                    std::vector<std::uint32_t> upright = Under(count), single = upright;
                    DrawUpright(tables->uprightRows[0], upright.data(), count, wide, start, 0xFFFFFFFF);
                    tables->spans[Textured | Filtered](single.data(), count, &wide, start, 0xFFFFFFFF);
                    ASSERT_EQ(upright, single) << count << " pixels from " << start.u << " by " << du;
                }
}

TEST_F(SpanKernels, UprightSpansPutPixelsOfOpaqueTexelsDownAsMixingWould) {
    // Long opaque runs, between clear and translucent texels and one nearly opaque column, so that spans start, end and
    // pass through them at every step; the same page, not telling which texels are opaque, mixes every pixel.
    const PackedPicture opaque = PackedPicture::From(RunsOfTexels(5, true));
    PackedPicture unknown = opaque;
    unknown.opaque.clear();
    ForUprightSpans(opaque, [&](const SpanTables& tables, unsigned kind, std::vector<std::uint32_t> known,
                                const SpanStart& start, std::uint32_t tint) {
        std::vector<std::uint32_t> mixed = known;
        const int count = static_cast<int>(known.size());
        DrawUpright(tables.uprightRows[kind], known.data(), count, opaque, start, tint);
        DrawUpright(tables.uprightRows[kind], mixed.data(), count, unknown, start, tint);
        return std::pair(known, mixed);
    });
}

TEST_F(SpanKernels, UprightSpansDrawAsTheSpansThatMixAPixelAtATime) {
    // Long clear, opaque and translucent runs, so that groups of pixels lie wholly within each of them and across their
    // edges; under an opaque frame, a pixel at a time that reads all four texels, clamped to the page, and mixes each
    // over what is under it as its alpha says.
    const PackedPicture runs = PackedPicture::From(RunsOfTexels(4, false));
    ForUprightSpans(runs, [&](const SpanTables& tables, unsigned kind, std::vector<std::uint32_t> upright,
                              const SpanStart& start, std::uint32_t tint) {
        std::vector<std::uint32_t> single = upright;
        const int count = static_cast<int>(upright.size());
        DrawUpright(tables.uprightRows[kind], upright.data(), count, runs, start, tint);
        tables.spans[Textured | Blended | Filtered | (kind == 3 ? Tinted : 0)](single.data(), count, &runs, start,
                                                                               tint);
        return std::pair(upright, single);
    });
}

TEST_F(SpanKernels, UprightRowsDrawnTogetherDrawEachRowAsAPixelAtATime) {
    // Rows of one rectangle, each along a pair of the page's rows of its own, across which clear, translucent and
    // opaque runs slant, so that each row's pixels split into runs of their own; rows that other kernels draw come
    // between. Long ones read more columns than are mixed at a time; most read half a texel or a texel a pixel, either
    // way. Each row against a pixel at a time, and what lies between the rows and beside them, and the rows left out,
    // as they were.
    const PackedPicture slanting = PackedPicture::From(Texels(random, 700, 24, [](int x, int y, int any) {
        const int run = (x + 7 * y) / 23 % 4;
        return run == 0 ? 0 : run == 1 ? any : 255;
    }));
    constexpr int Stride = 1300;
    for (const SpanTables* tables : {&NarrowSpans, &WideSpans})
        for (unsigned kind = 0; kind < 4; ++kind)
            for (int trial = 0; trial < 200; ++trial) {
                const int count = trial % 8 == 0 ? Between(500, 1200) : Between(1, 90);
                const int rows = Between(1, 20);
                SpanStart start;
                // Half a texel a pixel, a texel a pixel either way, and any step.
                const std::array<int, 4> steps{One / 2, One, -One, Between(-MostUprightStep, MostUprightStep)};
                start.du = steps[static_cast<std::size_t>(trial) % steps.size()];
                start.u = Between(0, (slanting.width - 1) * One - 1);
                if (!IsInside(slanting, start, count, true)) continue;
                std::vector<int> read(static_cast<std::size_t>(rows));
                for (int& v : read) v = Between(0, 4) == 0 ? -One : Between(0, (slanting.height - 1) * One - 1);
                const auto tint = (kind & 1) == 0 ? 0xFFFFFFFF : static_cast<std::uint32_t>(random()) | 0xF0000000;
                const unsigned single =
                    Textured | Filtered | ((kind & 2) != 0 ? Blended : 0) | ((kind & 1) != 0 ? Tinted : 0);
                std::vector<std::uint32_t> together = Opaque(Under(Stride * rows)), alone = together;
                for (std::size_t r = 0; r < read.size(); ++r) {
                    if (read[r] < 0) continue;
                    SpanStart row = start;
                    row.v = read[r];
                    tables->spans[single](alone.data() + r * Stride, count, &slanting, row, tint);
                }
                tables->uprightRows[kind](together.data(), Stride, count, slanting, start, read, tint);
                ASSERT_EQ(together, alone) << "kind " << kind << ", " << rows << " rows of " << count << " pixels from "
                                           << start.u << " by " << start.du;
            }
}

TEST_F(SpanKernels, SpansOfOneColourMixEachPixelAsAlone) {
    // Clear, opaque, nearly either and any alpha between, tinted or not, over every length up to several times the
    // lanes: each pixel as the one-pixel blend mixes it, and left as it was, top byte and all, by a clear colour.
    for (const SpanTables* tables : {&NarrowSpans, &WideSpans})
        for (const unsigned kind : {0u + Blended, 0u + (Blended | Tinted)})
            for (int trial = 0; trial < 600; ++trial) {
                const int count = Between(1, 70);
                const std::array<int, 6> alphas{0, 1, 128, 254, 255, Between(2, 253)};
                const int alpha = alphas[static_cast<std::size_t>(trial) % alphas.size()];
                const std::uint32_t colour =
                    (static_cast<std::uint32_t>(random()) & 0xFFFFFF) | static_cast<std::uint32_t>(alpha) << 24;
                const std::vector<std::uint32_t> under = Under(count);
                std::vector<std::uint32_t> drawn = under, expected = under;
                if (alpha != 0)
                    for (std::uint32_t& pixel : expected) pixel = BlendLanes(Unpack(colour), pixel);
                tables->spans[kind](drawn.data(), count, nullptr, SpanStart{}, colour);
                ASSERT_EQ(drawn, expected) << "kind " << kind << ", " << count << " pixels of " << std::hex << colour;
            }
}

TEST_F(SpanKernels, SpansOfAColourThatChangesAlongThemDrawEachPixelInItsOwnColour) {
    // A mesh's corners of other colours: each pixel takes the colour stepped to it, covers what is under it or mixes
    // over it by that colour's own alpha (clear, opaque and between, the alpha changing along the span too), and
    // nothing of the tint.
    for (const SpanTables* tables : {&NarrowSpans, &WideSpans})
        for (const unsigned kind : {0u + Varying, 0u + (Varying | Blended), 0u + (Varying | Blended | Tinted)})
            for (int trial = 0; trial < 600; ++trial) {
                const int count = Between(1, 70);
                SpanStart start = Start(count, false, false);
                if (trial % 3 != 2) {
                    start.colour[3] = trial % 3 == 0 ? 0 : 255 * One;
                    start.colourStep[3] = 0;
                }
                const std::uint32_t tint = static_cast<std::uint32_t>(random());
                const std::vector<std::uint32_t> under = Under(count);
                std::vector<std::uint32_t> drawn = under, expected = under;
                for (int i = 0; i < count; ++i) {
                    Lanes4 source;
                    for (std::size_t c = 0; c < 4; ++c)
                        source[LaneOf[c]] = static_cast<std::uint16_t>(
                            (start.colour[c] + i * start.colourStep[c]) >> FractionBits & 255);
                    std::uint32_t& pixel = expected[static_cast<std::size_t>(i)];
                    if ((kind & Blended) == 0 || source[AlphaLane] == 255)
                        pixel = PackLanes(source) | 0xFF000000;
                    else if (source[AlphaLane] != 0)
                        pixel = BlendLanes(source, pixel);
                }
                tables->spans[kind](drawn.data(), count, nullptr, start, tint);
                ASSERT_EQ(drawn, expected) << "kind " << kind << ", " << count << " pixels";
            }
}

TEST_F(SpanKernels, BlendedSpansReadTexelForPixelMixEachPixelAsAlone) {
    // Runs of clear, translucent and opaque texels, so that eights of each and of any mixture are met.
    const PackedPicture runs = PackedPicture::From(RunsOfTexels(3, true));
    constexpr unsigned Kind = Textured | Blended | Inside;
    for (const SpanTables* tables : {&NarrowSpans, &WideSpans})
        for (int trial = 0; trial < 2000; ++trial) {
            const int count = Between(1, 120);
            SpanStart start;
            start.u = Between(0, runs.width - count) * One;
            start.v = Between(0, runs.height - 1) * One;
            start.du = One;
            std::vector<std::uint32_t> under = Under(count), alone = under;
            tables->spans[Kind](under.data(), count, &runs, start, 0xFFFFFFFF);
            for (int i = 0; i < count; ++i) {
                SpanStart at = start;
                at.u += i * One;
                tables->spans[Kind](&alone[static_cast<std::size_t>(i)], 1, &runs, at, 0xFFFFFFFF);
            }
            ASSERT_EQ(under, alone) << count << " pixels from (" << start.u << ", " << start.v << ")";
        }
}

} // namespace
} // namespace Mevo::Blitting
