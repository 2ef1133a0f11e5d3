/*
 * Feeds command lines to the real parser and checks the settings, the exit code and the two output
 * streams that result. One helper, parse, does this for all the tests and returns everything in an
 * Outcome. A command line can end in three ways: the game goes on, it stops with success after
 * printing help or the version, or it stops with a failure and one line on the error stream.
 */
#include "desktop/Settings.h"

#include <CLI/CLI.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace desktop {
namespace {

struct Outcome {
    DesktopSettings settings;
    // Empty means the game should start; a value means stop with that code, which is zero for help
    // and version.
    std::optional<int> exitCode;
    std::string out;
    std::string err;
};

Outcome parse(std::vector<const char*> words) {
    // The first word of a command line is the program's name, so the flags under test have to
    // follow one.
    words.insert(words.begin(), "zibu");
    CLI::App app("test", "zibu");
    Outcome outcome;
    // This ties the flags to the fields of outcome.settings; the values arrive only with the parse
    // below, so the outcome has to exist before both calls.
    addSettings(app, outcome.settings);
    std::ostringstream out, err;
    // String streams stand in for the terminal, so the tests can tell which stream a text went to.
    outcome.exitCode = parseCommandLine(app, static_cast<int>(words.size()), words.data(), out, err);
    outcome.out = out.str();
    outcome.err = err.str();
    return outcome;
}

TEST(Settings, NoFlagsGiveThePhoneOfTheAppleStore) {
    const Outcome outcome = parse({});
    EXPECT_FALSE(outcome.exitCode);
    EXPECT_FALSE(outcome.settings.dataDir);
    EXPECT_EQ(outcome.settings.screen, engine::ScreenShape::Phone);
    EXPECT_EQ(outcome.settings.store, engine::Store::Apple);
    EXPECT_FALSE(outcome.settings.simulator);
    EXPECT_FALSE(outcome.settings.offline);
    EXPECT_FALSE(outcome.settings.language);
}

TEST(Settings, EveryFlagLandsInItsField) {
    // The screen is chosen by its size in pixels: 768x1024 is the tablet. The language is kept as
    // typed, region included, and shortened only when the device facts are made.
    const Outcome outcome =
        parse({"--data-dir", "/tmp/pet", "--screen", "768x1024", "--language", "pt-BR", "--store", "google",
               "--simulator", "--offline", "--server", "http://127.0.0.1:8080/zibu", "--account", "Ana"});
    ASSERT_FALSE(outcome.exitCode) << outcome.err;
    EXPECT_EQ(outcome.settings.dataDir, "/tmp/pet");
    EXPECT_EQ(outcome.settings.screen, engine::ScreenShape::Tablet);
    EXPECT_EQ(outcome.settings.language, "pt-BR");
    EXPECT_EQ(outcome.settings.store, engine::Store::Google);
    EXPECT_TRUE(outcome.settings.simulator);
    EXPECT_TRUE(outcome.settings.offline);
    // Plain http is accepted here because the address is this machine; the same scheme with
    // example.com is among the bad settings below.
    EXPECT_EQ(outcome.settings.server, "http://127.0.0.1:8080/zibu");
    EXPECT_EQ(outcome.settings.account, "Ana");
}

TEST(Settings, TheTallPhoneAndNoStore) {
    const Outcome outcome = parse({"--screen", "640x1136", "--store", "none"});
    ASSERT_FALSE(outcome.exitCode) << outcome.err;
    EXPECT_EQ(outcome.settings.screen, engine::ScreenShape::TallPhone);
    EXPECT_EQ(outcome.settings.store, engine::Store::None);
}

TEST(Settings, HelpAndVersionStopWithSuccess) {
    const Outcome help = parse({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--data-dir"), std::string::npos);
    EXPECT_NE(help.out.find("640x1136"), std::string::npos);
    const Outcome version = parse({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // The pattern has to match the whole output, so nothing may come before the name or after the
    // line break.
    EXPECT_THAT(version.out, ::testing::MatchesRegex("zibu [0-9]+\\.[0-9]+\\.[0-9]+\n"));
}

class BadSettings : public ::testing::TestWithParam<std::vector<const char*>> {};

TEST_P(BadSettings, StopWithOneLineAndFailure) {
    const Outcome outcome = parse(GetParam());
    ASSERT_TRUE(outcome.exitCode);
    EXPECT_NE(*outcome.exitCode, 0);
    EXPECT_TRUE(outcome.out.empty());
    ASSERT_FALSE(outcome.err.empty());
    // The first line break is also the last character, which proves that there is exactly one
    // line.
    EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
    EXPECT_TRUE(outcome.err.starts_with("zibu: ")) << outcome.err;
}

// Covers an unknown flag, a stray word, a missing value, values outside the fixed choices,
// malformed languages, refused server addresses, an empty account and a switch given a value that
// is neither yes nor no.
INSTANTIATE_TEST_SUITE_P(Flags, BadSettings,
                         ::testing::Values(std::vector<const char*>{"--fly"},
                                           std::vector<const char*>{"stray"},
                                           std::vector<const char*>{"--screen", "800x600"},
                                           std::vector<const char*>{"--screen"},
                                           std::vector<const char*>{"--store", "amazon"},
                                           std::vector<const char*>{"--language", "-x"},
                                           std::vector<const char*>{"--language", "english please"},
                                           std::vector<const char*>{"--server", "http://example.com/zibu"},
                                           std::vector<const char*>{"--server", "ftp://127.0.0.1/"},
                                           std::vector<const char*>{"--account", ""},
                                           std::vector<const char*>{"--simulator=maybe"}));

} // namespace
} // namespace desktop
