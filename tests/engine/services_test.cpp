/*
 * Checks the engine's services for curves, preferences, resources, cached content, logging and web
 * requests. Most tests run on a started engine and use Relaunch to see what lasts from one start
 * to the next, or Step to let queued work arrive. The expected values also fix the edge cases:
 * wrong kinds, unreadable files, failed builds and refused addresses.
 */
#include "engine/files/content_cache.h"
#include "engine/files/file_system.h"
#include "engine/files/preferences.h"
#include "engine/files/resources.h"
#include "engine/math/curve.h"
#include "engine/net/web_request.h"
#include "engine/support/engine_test.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>
#include <thread>

namespace Mevo {
namespace {

using EngineServices = EngineTest;
using namespace std::string_literals;

TEST(Curve, InterpolatesByTangentsAndWraps) {
    EXPECT_FLOAT_EQ(Curve::Linear(0, 2, 2, 4).Evaluate(0.5f), 2.5f);
    // The smooth step 3t² - 2t³ at 0.25 is 0.1875 - 0.03125. Easing in alone gives t², so 0.25 at
    // 0.5.
    EXPECT_FLOAT_EQ(Curve::EaseInOut().Evaluate(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(Curve::EaseIn().Evaluate(0.5f), 0.25f);
    // Past its last key a curve that isn't wrapped keeps its final value.
    EXPECT_EQ(Curve::Overshoot().Evaluate(7), 1);
    EXPECT_FLOAT_EQ(Curve::Linear().Wrapped(WrapMode::Loop).Evaluate(1.25f), 0.25f);
    // A quarter past the end runs back from 1 to 0.75, where looping starts again from 0 and gives
    // 0.25.
    EXPECT_FLOAT_EQ(Curve::Linear().Wrapped(WrapMode::PingPong).Evaluate(1.25f), 0.75f);
}

TEST_F(EngineServices, PreferencesKeepTheirKindsAcrossAKill) {
    Preferences::SetInt("count", 3);
    Preferences::SetFloat("volume", 1);
    Preferences::SetString("name", "Åsa");
    Preferences::SetInt("gone", 1);
    Preferences::DeleteKey("gone");
    Relaunch();

    EXPECT_EQ(Preferences::GetInt("count"), 3);
    EXPECT_EQ(Preferences::GetFloat("volume"), 1);
    // A whole number stored as a float stays a float, so reading it as an integer gives the
    // default.
    EXPECT_EQ(Preferences::GetInt("volume", -1), -1);
    EXPECT_EQ(Preferences::GetString("name"), "Åsa");
    EXPECT_FALSE(Preferences::HasKey("gone"));
}

TEST_F(EngineServices, APipeOrAFolderInAFilesPlaceIsNotReadAndThePreferencesStartAfresh) {
    const std::filesystem::path pipe = setup.dataFolder / "preferences.json";
    // Fails if the file already exists, so nothing may have been saved before. Opening a pipe that
    // nobody writes to would normally block, so reading it has to be refused rather than tried.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_directory(setup.dataFolder / "folder");
    for (const char* name : {"preferences.json", "folder"})
        EXPECT_THROW(engine->Files().Read(setup.dataFolder / name), std::system_error) << name;

    Relaunch();
    EXPECT_EQ(Preferences::GetInt("count", 7), 7);
    Preferences::SetInt("count", 3);
    Relaunch();
    // The value lasts only if saving put a regular file in the pipe's place.
    EXPECT_EQ(Preferences::GetInt("count"), 3);
}

TEST_F(EngineServices, ResourcesLoseTheirByteOrderMark) {
    // The three bytes are the UTF-8 byte order mark, which must not reach whoever reads the text.
    Resources::Override("marked", "\xEF\xBB\xBFtext");
    EXPECT_EQ(Resources::Text("marked"), "text");
    EXPECT_TRUE(Resources::Text("island"));
    EXPECT_FALSE(Resources::Text("no such thing"));
}

TEST_F(EngineServices, TheContentCacheBuildsAgainOnlyForOtherSourcesAndSurvivesARelaunch) {
    int builds = 0;
    const auto length = [&](const std::string& text) {
        ++builds;
        return text.size();
    };
    const std::shared_ptr<const std::size_t> island = Engine::State<ContentCache>().Get<std::size_t>("island"s, length);
    Relaunch();
    // Fetched again after the relaunch, since the earlier state belonged to the engine before it.
    ContentCache& cache = Engine::State<ContentCache>();
    EXPECT_EQ(cache.Get<std::size_t>("island"s, length), island) << "a relaunch finds what the last start built";
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(*cache.Get<std::size_t>("isle"s, length), 4U);
    EXPECT_EQ(*cache.Get<std::size_t>("island"s, length), 6U) << "only the last one is kept";
    // Built for "island", for "isle", and for "island" again because "isle" had displaced it. The
    // lookup after the relaunch built nothing.
    EXPECT_EQ(builds, 3);

    EXPECT_EQ(*cache.Get<int>("island"s, [](const std::string&) { return -1; }), -1) << "each kind keeps its own";
    EXPECT_THROW(
        cache.Get<std::size_t>("reef"s, [](const std::string&) -> std::size_t { throw std::runtime_error(""); }),
        std::runtime_error);
    // Both lookups return the same object and the count stays at 3, so the throwing build neither
    // displaced nor damaged the entry.
    EXPECT_EQ(cache.Get<std::size_t>("island"s, length).get(), cache.Get<std::size_t>("island"s, length).get())
        << "a build that failed leaves the last one";
    EXPECT_EQ(builds, 3);
}

TEST_F(EngineServices, OtherThreadsEntriesReachListenersOnTheMainThread) {
    std::thread([] { Log::Error("from {}", "afar"); }).join();
    // Entries from another thread are held back until the next step, so listeners don't have to
    // guard against being called elsewhere.
    EXPECT_TRUE(log.empty());
    Step();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_FALSE(log[0].stackTrace.empty());
    EXPECT_EQ(TakeProblems()[0], "from afar");
}

TEST_F(EngineServices, WebRequestsEncodeFormsAndSpeakOnlyHttp) {
    // The space, the two UTF-8 bytes of é and the signs & and = are escaped, so they can't be
    // taken for separators. An empty value keeps its equals sign.
    EXPECT_EQ(HttpRequest::PostForm("", {{"a b", "é&="}, {"c", ""}}).body, "a%20b=%C3%A9%26%3D&c=");

    const auto request = WebRequest::Send(HttpRequest::Get("file:///etc/passwd"));
    // Even an address that is refused gives a request that is pending at first and fails in a
    // later step, so callers handle one course of events.
    EXPECT_FALSE(request->IsDone());
    Step(3);
    EXPECT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->Body(), "");
}

} // namespace
} // namespace Mevo
