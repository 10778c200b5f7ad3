#include "engine/support/engine_test.h"

#include "engine/files/content_cache.h"
#include "engine/math/random.h"

#include <cmath>
#include <cstdlib>

namespace Mevo {

namespace {

std::filesystem::path MakeTemporaryFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "tarnholm-test-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), pattern);
    return pattern;
}

std::vector<std::string> Take(std::vector<LogEntry>& log, LogLevel lowest, LogLevel highest) {
    std::vector<std::string> texts;
    std::erase_if(log, [&](const LogEntry& entry) {
        const bool matches = entry.level >= lowest && entry.level <= highest;
        if (matches) texts.push_back(entry.text);
        return matches;
    });
    return texts;
}

} // namespace

TestEngine::TestEngine() : contentCache(std::make_shared<ContentCache>()), _temporaryFolder(MakeTemporaryFolder()) {
    setup.dataFolder = _temporaryFolder;
    setup.clock = clock;
    setup.random = MakeSeededRandom(1);
    setup.logsToStderr = std::getenv("TARNHOLM_TEST_LOG") != nullptr;
    Relaunch();
}

TestEngine::~TestEngine() {
    engine.reset();
    std::error_code ignored;
    std::filesystem::remove_all(_temporaryFolder, ignored);
}

void TestEngine::Relaunch() {
    engine.emplace(setup);
    Engine::Provide<ContentCache>(contentCache);
    Log::MessageEvent().Subscribe(this, [this](const LogEntry& entry) { log.push_back(entry); });
}

void TestEngine::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        clock->Advance(frameSeconds);
        engine->Step();
        if (afterFrame) afterFrame();
    }
}

void TestEngine::RunFor(double seconds) {
    Step(int(std::ceil(seconds / frameSeconds - 1e-6)));
}

std::vector<std::string> TestEngine::TakeLog(LogLevel level) {
    return Take(log, level, level);
}

std::vector<std::string> TestEngine::TakeProblems() {
    return Take(log, LogLevel::Error, LogLevel::Exception);
}

#if __has_feature(thread_sanitizer)
// SDL shares one pixel format among the surfaces of every thread, behind a lock of its own that ThreadSanitizer, which
// does not see into the library, takes for none.
extern "C" const char* __tsan_default_suppressions() { // NOLINT(readability-identifier-naming)
    return "race:libSDL2\n";
}
#endif

EngineTest::~EngineTest() {
    engine.reset();
    for (const std::string& problem : TakeProblems()) ADD_FAILURE() << "Logged: " << problem;
}

} // namespace Mevo

/// The session bus library, which the display's driver opens, keeps what it last read to the end of the process. The
/// leak checker asks for this function by its name.
// NOLINTNEXTLINE(bugprone-reserved-identifier,readability-identifier-naming)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so";
}
