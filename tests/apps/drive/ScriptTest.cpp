/*
 * Checks `parseLine`, which turns one line of a driver script into a command: a variant holding
 * the command's type when the line is good, nothing when there is nothing to run, and a
 * `ScriptError` carrying the line number when it is bad. The tests hand it single lines, so no
 * script is run.
 */
#include "apps/drive/Script.h"

#include <gtest/gtest.h>

namespace drive {
namespace {

TEST(DriveScript, ReadsEveryCommand) {
    EXPECT_EQ(std::get<Wait>(*parseLine("wait 250", 1)).ms, 250);
    EXPECT_EQ(std::get<TapAt>(*parseLine("tap 10 20.5", 1)).at, (engine::Point{10, 20.5f}));
    EXPECT_EQ(std::get<Press>(*parseLine("press 1 2", 1)).at, (engine::Point{1, 2}));
    EXPECT_EQ(std::get<Move>(*parseLine("move 3 4", 1)).at, (engine::Point{3, 4}));
    EXPECT_TRUE(std::holds_alternative<Release>(*parseLine("release", 1)));
    const auto drag = std::get<Drag>(*parseLine("drag 0 0 100 50 300", 1));
    EXPECT_EQ(drag.to, (engine::Point{100, 50}));
    EXPECT_EQ(drag.ms, 300);
    // Blanks around the text are dropped, but the one inside it stays.
    EXPECT_EQ(std::get<TapText>(*parseLine("tap-text  Play now ", 1)).text, "Play now");
    EXPECT_EQ(std::get<Away>(*parseLine("away 7200", 1)).seconds, 7200);
    EXPECT_EQ(std::get<Send>(*parseLine("send showVIP", 1)).event, "showVIP");
    EXPECT_EQ(std::get<Monkey>(*parseLine("monkey 60", 1)).seconds, 60);
    EXPECT_EQ(std::get<Shot>(*parseLine("shot out/home.png", 1)).file, "out/home.png");
    EXPECT_TRUE(std::holds_alternative<State>(*parseLine("state", 1)));
}

TEST(DriveScript, SkipsBlanksAndComments) {
    EXPECT_FALSE(parseLine("", 1));
    EXPECT_FALSE(parseLine("   ", 1));
    EXPECT_FALSE(parseLine("# the home after a day away", 1));
}

TEST(DriveScript, RejectsBadLinesNamingTheLine) {
    // Unknown words, missing, surplus, negative and non-numeric arguments, and a shot not named
    // .png. `nan` has its own entry since number parsers commonly accept it.
    const char* bad[] = {"jump 1 2",  "wait",     "wait -5",   "wait soon",  "tap 1",
                         "tap 1 2 3", "tap-text", "shot",      "shot a.jpg", "drag 1 2 3 4",
                         "away",      "send",     "state now", "wait nan",   "release 1"};
    for (const auto* line : bad) {
        try {
            parseLine(line, 7);
            // Records a failure without leaving the loop, so the remaining lines are still tried.
            ADD_FAILURE() << "accepted: " << line;
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.line(), 7) << line;
            EXPECT_TRUE(std::string(error.what()).starts_with("line 7: ")) << error.what();
        }
    }
}

} // namespace
} // namespace drive
