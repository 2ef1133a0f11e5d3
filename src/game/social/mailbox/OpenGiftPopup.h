// A gift from a friend: four products drawn at random, each with an amount of its own, are given when the
// player opens it; once the server has let the message go, the box opens and the products fly out, and
// Collect returns to the mailbox without the gift's row.
#pragma once

#include "game/cloud/SocialTypes.h"
#include "game/core/ClassManager.h"
#include "game/data/Catalog.h"
#include "game/gui/builders/GenericWindow.h"
#include "game/gui/builders/LoadingLabel.h"
#include "game/gui/kit/KitButtons.h"

#include <memory>
#include <vector>

namespace game {

class OpenGiftPopup : public GenericWindow {
public:
    // Tall enough that the buttons on its lower rim stand below the message's panel.
    static constexpr float kSize = 170;
    static constexpr int kItems = 4;

    OpenGiftPopup(ClassManager& classes, UserMessage message);
    static std::unique_ptr<GenericWindow> newWindow(ClassManager& classes, const UserMessage& message);

    /// How many of a product a gift gives, from a draw of 1 to 20: half the time 1, three times in ten 2,
    /// else 3.
    static int giftAmountOf(int draw);

    /// The four products, with the amounts this gift gives.
    std::vector<CatalogRow> giftsArray;
    engine::Group& giftGroup;
    engine::Image& closedGift;
    engine::Image& openedGift;
    engine::Group& itemsGroup;
    BitmapText& text;
    /// The embossed panel behind the message.
    engine::Group* panel = nullptr;
    SmallButton& openButton;
    SmallButton& collectButton;
    LoadingLabel& loading;

private:
    void open();
    void opened();
    void addItems();
    void burstOpen();
    void centreText();

    ClassManager& classes_;
    UserMessage message_;
    bool granted_ = false;
};

} // namespace game
