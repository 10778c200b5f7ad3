// A windowless engine on a stepped clock, with a data folder of its own.
#pragma once

#include "engine/engine.h"
#include "engine/log/log.h"
#include "engine/time/clock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Mevo {

class ContentCache;

/// Also serves benchmarks and fuzz targets. Set TARNHOLM_TEST_LOG to see the log on stderr.
class TestEngine : public Receiver {
public:
    TestEngine();
    TestEngine(const TestEngine&) = delete;
    TestEngine& operator=(const TestEngine&) = delete;
    ~TestEngine();

    /// Ends the engine without its quit hooks, as a kill would, and starts a new one from `setup`.
    void Relaunch();

    void Step(int frames = 1);
    /// Steps whole frames until that much time has passed.
    void RunFor(double seconds);

    /// The texts logged at one level since they were last taken.
    std::vector<std::string> TakeLog(LogLevel level);
    /// Errors, assertions and exceptions, likewise.
    std::vector<std::string> TakeProblems();

    double frameSeconds = 1.0 / 50;
    /// Called after every frame that Step runs, when set.
    std::function<void()> afterFrame;
    const std::shared_ptr<SteppedClock> clock = std::make_shared<SteppedClock>();
    EngineSetup setup;
    std::vector<LogEntry> log;
    /// Handed to every engine that Relaunch starts, so that what a start builds from the content alone is built again
    /// only when the content changed.
    std::shared_ptr<ContentCache> contentCache;
    std::optional<Engine> engine;

private:
    std::filesystem::path _temporaryFolder;
};

/// Fails the test when an error, assertion or exception was logged and not taken.
class EngineTest : public testing::Test, public TestEngine {
protected:
    ~EngineTest() override;
};

} // namespace Mevo
