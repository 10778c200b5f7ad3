// Reading the longest answer of each kind that the transport lets through, as one frame does when it arrives. The
// argument is the length in kilobytes: the most that an answer may be, and 16 MB, to show how the cost grows.
#include "core/json/json_tool.h"
#include "engine/net/web_request.h"
#include "engine/support/engine_test.h"
#include "monetisation/catalogue/price_points.h"
#include "monetisation/crosspromo/promo_rules.h"
#include "services/server/oskel_server.h"
#include "services/server/server_gifts.h"

#include <benchmark/benchmark.h>

#include <fmt/format.h>

namespace Mevo {
namespace {

/// Lines made from `line` with a growing number, up to the length asked for in kilobytes.
std::string Answer(const benchmark::State& state, std::string_view line) {
    const auto length = std::size_t(state.range(0)) << 10;
    std::string text;
    text.reserve(length + 64);
    for (int number = 0; text.size() < length; ++number) text += fmt::format(fmt::runtime(line), number);
    return text;
}

template <class Read>
void ReadAnswer(benchmark::State& state, std::string_view line, Read read) {
    TestEngine engine;
    const std::string text = Answer(state, line);
    for (auto _ : state) {
        read(text);
        engine.log.clear();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

void SyncReply(benchmark::State& state) {
    ReadAnswer(state, "gift.{}=C1,D2\n",
               [](const std::string& text) { benchmark::DoNotOptimize(OskelServer::StringToDictionary(text)); });
}

void PricePointList(benchmark::State& state) {
    ReadAnswer(state, "coins_{}=1.99\n",
               [](const std::string& text) { benchmark::DoNotOptimize(PricePoints::Parse(text)); });
}

void GiftCodeAnswer(benchmark::State& state) {
    ReadAnswer(state, "C{},", [](const std::string& text) { benchmark::DoNotOptimize(GiftString::Parse(text)); });
}

void ConfigurationJson(benchmark::State& state) {
    ReadAnswer(state, R"({{"property_game_{}": "cash,1"}},)",
               [](const std::string& text) { benchmark::DoNotOptimize(Json::Decode("[" + text + "0]")); });
}

void PromotionRules(benchmark::State& state) {
    const CrossPromo::CrossPromoConfig config{.AppId = "tarnholm"};
    ReadAnswer(state, R"({{"id": {}, "game": 1, "weight": 1, "asset": "https://example.org/a.png"}},)",
               [&config](const std::string& text) {
                   benchmark::DoNotOptimize(CrossPromo::PromoRules::Parse(
                       R"({"status": "OK", "rules": {"ads": {"interstitial": [)" + text + "{}]}}}", config));
               });
}

constexpr int Longest = int(HttpRequest::DefaultMaximumReplyBytes >> 10);
constexpr int Huge = 16 << 10;

BENCHMARK(SyncReply)->Arg(Longest)->Arg(Huge)->Unit(benchmark::kMillisecond);
BENCHMARK(PricePointList)->Arg(Longest)->Arg(Huge)->Unit(benchmark::kMillisecond);
BENCHMARK(GiftCodeAnswer)->Arg(Longest)->Arg(Huge)->Unit(benchmark::kMillisecond);
BENCHMARK(ConfigurationJson)->Arg(Longest)->Arg(Huge)->Unit(benchmark::kMillisecond);
BENCHMARK(PromotionRules)->Arg(Longest)->Arg(Huge)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Mevo
