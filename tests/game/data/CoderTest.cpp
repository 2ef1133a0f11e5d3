/*
 * Pins the Base64 coder to exact strings in both directions, then its tolerance for stray input,
 * then the JSON wrapper built on it.
 */
#include "game/data/Coder.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

TEST(Coder, WritesAndReadsStandardBase64) {
    struct Case {
        const char* text;
        const char* coded;
    };
    // The last pair reaches both symbols of the alphabet: bits 111110 and 111111 give + and /.
    for (const auto& [text, coded] :
         {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"}, Case{"foob", "Zm9vYg=="},
          Case{"fooba", "Zm9vYmE="}, Case{"foobar", "Zm9vYmFy"}, Case{"\xfb\xff", "+/8="}}) {
        EXPECT_EQ(Coder::encode(text), coded) << text;
        EXPECT_EQ(Coder::decode(coded), text) << coded;
    }
}

TEST(Coder, ReadsPastWhatIsNotBase64AndDropsALoneTail) {
    EXPECT_EQ(Coder::decode("Zm9v\nYm Fy!"), "foobar");
    EXPECT_EQ(Coder::decode("Zm9vYg"), "foob");
    // Four digits give "foo"; the fifth holds six bits, too few for a byte, and is dropped.
    EXPECT_EQ(Coder::decode("Zm9vY"), "foo");
    // Padding in the middle is skipped and does not end the text.
    EXPECT_EQ(Coder::decode("Zm9v=YmFy"), "foobar");
}

TEST(Coder, WrapsJsonBothWays) {
    const nlohmann::json value = {{"zibuName", "Mochi's \"best\""}, {"scores", {1, 20, 300}}};
    const auto coded = Coder::jsonEncode(value);
    EXPECT_EQ(coded, Coder::encode(value.dump()));
    EXPECT_EQ(Coder::jsonDecode(coded), value);
    EXPECT_TRUE(Coder::jsonDecode(Coder::encode("{not json")).is_null());
}

} // namespace
} // namespace game::testing
