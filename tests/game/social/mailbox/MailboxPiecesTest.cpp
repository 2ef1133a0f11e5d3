// The small rules of the mailbox: names cut to fit a row, and how many of each product a gift gives.
#include "game/social/mailbox/OpenGiftPopup.h"
#include "game/social/mailbox/SocialPieces.h"

#include <gtest/gtest.h>

#include <map>

namespace game {
namespace {

TEST(MailboxNames, AreCutToNineteenBytesBetweenCharacters) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Ana", "Ana"},
        {"Bartholomew Featherstone", "Bartholomew Feather"},
        {"Joãozinho Gonçalves Pereira", "Joãozinho Gonçalv"},
        // "ã" takes two bytes, the 19th and 20th: the cut falls before it rather than through it.
        {"Maximiliano Sebastão", "Maximiliano Sebast"},
        {"😀😀😀😀😀", "😀😀😀😀"},
    };
    for (const auto& [name, shown] : cases) {
        const std::string cut = social::cutAtCharacter(name, 19);
        EXPECT_EQ(cut, shown) << name;
        EXPECT_LE(cut.size(), 19u);
    }
}

TEST(GiftAmounts, AreOneHalfTheTimeTwoThreeInTenAndThreeOneInFive) {
    std::map<int, int> counts;
    for (int draw = 1; draw <= 20; ++draw)
        ++counts[OpenGiftPopup::giftAmountOf(draw)];
    EXPECT_EQ(counts, (std::map<int, int>{{1, 10}, {2, 6}, {3, 4}}));
}

} // namespace
} // namespace game
