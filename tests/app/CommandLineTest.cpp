// The command line: values given apart or with '=', and the arguments refused before the game
// starts, alone or in combination.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Turns an argument line written as one string into the list the parser takes, so each test reads
// like a typed command. It cuts at whitespace: repeated spaces give no empty arguments, and no
// argument can contain a space. The tests then check the parsed options or, for refused lines, the
// error text. There is no program name in front; the first word is already an option.
std::vector<std::string> Split(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> args;
    for (std::string word; in >> word;)
        args.push_back(word);
    return args;
}

TEST(CommandLine, ValuesComeApartOrAfterAnEqualsSign) {
    // Mixes both forms and takes some edges: 4294967295 is the largest 32-bit seed, the size
    // accepts a capital X, and a lone "-" is a value and not an unknown option.
    ParseResult r =
        ParseCommandLine(Split("--frames=12 --seed 4294967295 --window 1920X1080 --ads-fill=0,0.5 "
                               "--screenshot=shot.png --data-dir d --scene=Level1 --script - "
                               "--autoplay --stats --quality=High --render-scale 0.75"));
    ASSERT_EQ(r.error, "");
    const CommandLine& o = r.options;
    EXPECT_EQ(o.frames, 12);
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.window, std::make_pair(1920, 1080));
    EXPECT_EQ(o.adsFill, std::make_pair(0.0, 0.5));
    EXPECT_EQ(o.screenshot, "shot.png");
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.scene, "Level1");
    EXPECT_EQ(o.script, "-");
    EXPECT_TRUE(o.autoplay && o.stats);
    EXPECT_EQ(o.quality, "High");
    EXPECT_EQ(o.renderScale, 0.75f);
    EXPECT_TRUE(StatsInWindow(o)) << "--stats with a game to run shows the overlay";
    EXPECT_FALSE(StatsInWindow(ParseCommandLine(Split("--stats --data-dir d")).options)) << "the counts";
    EXPECT_FALSE(StatsInWindow(ParseCommandLine(Split("--stats --headless --frames 5")).options));
    // Auto is kept as 0, which cannot be confused with a given scale because those start at 0.5.
    EXPECT_EQ(ParseCommandLine(Split("--render-scale auto")).options.renderScale, 0.0f);
    EXPECT_FALSE(o.headless || o.fullscreen || o.help);
}

TEST(CommandLine, RefusedArgumentsSayWhy) {
    struct Case {
        const char* args;
        const char* says;
    } cases[] = {
        {"--headless=yes", "--headless takes no value"},
        {"--seed 4294967296", "--seed needs a whole number"},
        {"--frames 3x", "--frames needs a whole number"},
        {"--data-dir=", "--data-dir needs a folder"},
        {"--window 639x360", "--window needs a size WxH"},
        {"--window 1920", "--window needs a size WxH"},
        {"--ads-fill 1.5,0", "--ads-fill needs two fill rates"},
        {"--ads-fill 0.5", "--ads-fill needs two fill rates"},
        {"--screenshot a.png", "--screenshot needs --frames N"},
        {"--headless --frames 1 --screenshot a.png", "--screenshot needs the window"},
        {"--headless --window 1280x720", "--window needs the window"},
        {"--fullscreen --headless", "--fullscreen needs the window"},
        {"--script", "--script needs a file"},
        {"--quality Ultra", "--quality needs one of Low, Medium, High, not 'Ultra'"},
        {"--render-scale 0.4", "--render-scale needs auto or a scale from 0.5 to 1"},
        {"--headless --quality Low", "--quality needs the window"},
        {"-x", "unknown option '-x'"},
    };
    // Several rows sit just past a limit, such as seed 4294967296, one more than 32 bits hold. The
    // headless screenshot row includes --frames so that the window rule is the one that answers.
    for (const Case& c : cases) {
        ParseResult r = ParseCommandLine(Split(c.args));
        // A substring is enough, so the rest of the message may change. An argument accepted by
        // mistake leaves the error empty and fails here as well.
        EXPECT_NE(r.error.find(c.says), std::string::npos) << c.args << ": " << r.error;
    }
}

} // namespace
