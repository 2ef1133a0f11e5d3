/*
 * Turns coin amounts and ring balances into the short texts the windows show, and puts together
 * the buy bar that several offers share.
 */
#include "game/market/offers/OfferNeeds.h"

#include "game/gui/ColorList.h"

namespace game {

std::string coinAmountText(std::int64_t amount) {
    std::string digits = std::to_string(amount);
    // A minus sign is not counted as a digit: -500 has four characters but three digits and stays
    // as it is, while -2000 becomes -2.000.
    const std::size_t firstDigit = amount < 0 ? 1 : 0;
    if (digits.size() - firstDigit > 3)
        digits.insert(digits.size() - 3, ".");
    return digits;
}

std::string ringCountText(std::optional<int> rings) {
    constexpr int kMostShown = 9;
    const int count = rings.value_or(0);
    return count > kMostShown ? "+9" : std::to_string(count);
}

// The caller places the returned group and gives it its tap action. The bar holds references to
// children of the parent, so it must not be used after they are gone.
BuyBar newBuyBar(const OfferNeeds& needs, engine::Group& parent, const std::string& text,
                 const std::string& price, PriceKind kind) {
    constexpr float kBarWidth = 186;
    constexpr float kTextX = -42;
    constexpr float kTagX = 62;
    auto& group = parent.add<engine::Group>();
    needs.buttons.newBigButtonOfColorWithTextOfSize(group, kBarWidth);
    // White on a dark green edge, as the other buttons' words: green words sink into the green plate.
    auto& label = needs.kit.newTwoLayerLabel(
        group, {.text = text, .fontSize = 18, .color = ColorList::boldGreenText, .width = 120});
    label.setPosition(kTextX, -1);
    // A coin price must be a number in text form, because std::stod throws on an empty or wordy
    // string. A real-money price is passed through as it is and may be empty.
    auto& tag = kind == PriceKind::RealMoney
                    ? needs.buttons.newRealMoneyLabelWithAmount(group, price)
                    : needs.buttons.newVirtualCoinsLabelWithAmount(group, std::stod(price));
    tag.x = kTagX;
    return {group, label, tag};
}

} // namespace game
