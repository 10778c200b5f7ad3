/*
 * Checks how command-line arguments and environment variables become Options, and how a JSON file
 * is laid over a Configuration. Parse puts a program name in front, so a test lists just the
 * arguments it is about. FailsInOneLineNaming holds the demand shared by the refusals: a
 * std::runtime_error whose message contains the culprit and no line break. Environment variables
 * belong to the whole process, so a test that sets one unsets it again, or later tests would see
 * it.
 */
#include "app/options.h"

#include "app/configuration.h"
#include "engine/support/engine_test.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

namespace Mevo {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

Options Parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "tarnholm");
    return Options::Parse(int(arguments.size()), arguments.data());
}

auto FailsInOneLineNaming(const std::string& culprit) {
    return ThrowsMessage<std::runtime_error>(AllOf(HasSubstr(culprit), Not(HasSubstr("\n"))));
}

TEST(Options, TheDataFolderFollowsTheDesktopUnlessItIsNamed) {
    setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(Parse({}).dataFolder, "/data/tarnholm");
    const Options named = Parse({"--data-dir", "town", "--window", "800x600"});
    // A relative folder is resolved against the current directory, even though XDG_DATA_HOME is
    // still set at this point.
    EXPECT_EQ(named.dataFolder, std::filesystem::current_path() / "town");
    EXPECT_EQ(named.windowSize, Vec2i(800, 600));
    EXPECT_EQ(named.drawing, Drawing::Automatic);
    EXPECT_FALSE(named.answer);
    EXPECT_EQ(Parse({"--drawing", "processor"}).drawing, Drawing::Processor);
    EXPECT_EQ(Parse({"--drawing", "graphics-card"}).drawing, Drawing::GraphicsCard);
    unsetenv("XDG_DATA_HOME");
}

TEST(Options, TheHelpNamesTheVariablesThatChooseTheDrawing) {
    const Options help = Parse({"--help"});
    ASSERT_TRUE(help.answer);
    EXPECT_THAT(*help.answer, AllOf(HasSubstr("--drawing WAY"), HasSubstr("automatic, processor or graphics-card"),
                                    HasSubstr("TARNHOLM_DRAWING"), HasSubstr("--full-redraw"),
                                    HasSubstr("TARNHOLM_FULL_REDRAW=1"), Not(HasSubstr("ENUM"))));
    setenv("TARNHOLM_FULL_REDRAW", "1", 1);
    EXPECT_TRUE(Parse({}).fullRedraw);
    // The variable has to go before the next two checks: while it is set, the last one would pass
    // even if --full-redraw did nothing.
    unsetenv("TARNHOLM_FULL_REDRAW");
    EXPECT_FALSE(Parse({}).fullRedraw);
    EXPECT_TRUE(Parse({"--full-redraw"}).fullRedraw);
}

TEST(Options, ABadOneIsRefusedInOneLine) {
    // Each size breaks the format in its own way: no height, an empty height, a third number, a
    // zero side, and a width beyond the 2147483647 that a 32-bit int can hold.
    for (const char* size : {"800", "800x", "800x600x2", "0x600", "99999999999x600"})
        EXPECT_THAT([&] { Parse({"--window", size}); }, FailsInOneLineNaming("--window")) << size;
    EXPECT_THAT([] { Parse({"--colour"}); }, FailsInOneLineNaming("--colour"));
    EXPECT_THAT([] { Parse({"--config"}); }, FailsInOneLineNaming("--config"));
    EXPECT_THAT([] { Parse({"--drawing", "gpu"}); }, FailsInOneLineNaming("--drawing"));
}

using ConfigurationFile = EngineTest;

TEST_F(ConfigurationFile, IsLaidOverWhatIsThereOrRefusedInOneLine) {
    Configuration configuration;
    const auto overlay = [&, file = setup.dataFolder / "mine.json"](const char* json) {
        // A null pointer writes nothing, so it must come first in the loop below, while mine.json
        // does not exist yet. The temporary stream closes at the end of this statement, so Overlay
        // reads the complete text.
        if (json) std::ofstream(file) << json;
        configuration.Overlay(file);
    };
    for (const char* json : {static_cast<const char*>(nullptr), "{", "[]", R"({"helpUrl": 1})"})
        EXPECT_THAT([&] { overlay(json); }, FailsInOneLineNaming("mine.json"));

    // Not one of these may wait or take memory past the limit.
    const std::filesystem::path pipe = setup.dataFolder / "pipe.json", big = setup.dataFolder / "big.json";
    // Opening a pipe for reading normally blocks until someone writes to it, so an Overlay that
    // opened it plainly would hang the test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The key, quotes and braces add 15 bytes to the MaximumBytes of filler, which puts the file
    // just over the limit.
    std::ofstream(big) << R"({"helpUrl": ")" << std::string(Configuration::MaximumBytes, 'x') << R"("})";
    for (const auto& [file, why] : {std::pair{pipe, "not a regular file"},
                                    {setup.dataFolder, "not a regular file"},
                                    {big, "larger than 1048576 bytes"},
                                    {setup.dataFolder / "absent.json", "cannot be opened"}}) {
        EXPECT_THAT([&] { configuration.Overlay(file); },
                    ThrowsMessage<std::runtime_error>(AllOf(HasSubstr(file.string()), HasSubstr(why))))
            << file;
    }
    // Cut to exactly the limit, the file passes the size check but has lost its closing quote and
    // brace, so the refusal is now about its content.
    std::filesystem::resize_file(big, Configuration::MaximumBytes);
    EXPECT_THAT([&] { configuration.Overlay(big); }, FailsInOneLineNaming("not a JSON object"));

    overlay(R"({"helpUrl": "first", "storeUrl": "kept"})");
    overlay(R"({"helpUrl": "second"})");
    EXPECT_EQ(configuration.Get("helpUrl"), "second");
    EXPECT_EQ(configuration.Get("storeUrl"), "kept");
}

} // namespace
} // namespace Mevo
