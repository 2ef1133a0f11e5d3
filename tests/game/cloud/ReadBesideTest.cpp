/*
 * Runs two plain functions through ReadBeside and checks when a result falls due, what take hands
 * over, and what happens when the owner drops a reading or goes away. The second test steers its
 * function through two shared flags: one keeps it blocked until after the drop, the other tells
 * that it ran to its end.
 */
#include "game/cloud/ReadBeside.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <thread>

namespace game::testing {
namespace {

std::optional<int> lengthOf(const std::string& body) {
    if (body == "no list")
        return std::nullopt;
    if (body == "too big")
        throw std::bad_alloc();
    return int(body.size());
}

std::atomic<bool> held{true};
std::atomic<bool> finished{false};

int heldUp(const std::string& body) {
    while (held)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The pause lets the test reach the end of its scope first, so finished can be relied on there
    // only if the owner waited for this function.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    finished = true;
    return int(body.size());
}

using Reading = ReadBeside<std::optional<int>>;
using Found = std::optional<std::optional<int>>;

TEST(ReadBeside, WhatWasReadIsDueAFixedNumberOfStepsAfterTheReplyAndNoneWhenTheReadingFailed) {
    Reading reading;
    EXPECT_FALSE(reading.reading());
    ASSERT_TRUE(reading.start(&lengthOf, "four", 10));
    EXPECT_TRUE(reading.reading());
    EXPECT_FALSE(reading.due(10 + Reading::kSteps - 1));
    EXPECT_TRUE(reading.due(10 + Reading::kSteps));
    EXPECT_EQ(reading.take(), Found(4));
    EXPECT_FALSE(reading.reading());

    ASSERT_TRUE(reading.start(&lengthOf, "no list", 0));
    // The outer optional says whether the reading gave a result, the inner one is lengthOf's own
    // answer: a null answer comes back as a filled outer with an empty inner, a thrown bad_alloc
    // as an empty outer.
    EXPECT_EQ(reading.take(), Found(std::optional<int>())) << "no list";
    ASSERT_TRUE(reading.start(&lengthOf, "too big", 0));
    EXPECT_EQ(reading.take(), Found()) << "out of memory is no result";
}

TEST(ReadBeside, ADroppedReadingIsNotWaitedForButDoesNotOutliveItsOwner) {
    {
        ReadBeside<int> reading;
        ASSERT_TRUE(reading.start(&heldUp, "body", 0));
        reading.drop();
        EXPECT_FALSE(reading.reading());
        EXPECT_FALSE(reading.due(100));
        // Must come before the scope ends: the owner waits there for heldUp, which loops for as
        // long as held is true.
        held = false;
    }
    EXPECT_TRUE(finished);
}

} // namespace
} // namespace game::testing
