// When the account being linked already owns an older pet on the server, only one pet can stay: the
// conflict window shows the older pet and offers both; the confirmation says what the choice does and
// carries it out; and a restore of a pet still held by another device asks whether to take it anyway.
#pragma once

#include "game/cloud/CloudEvents.h"
#include "game/core/ClassManager.h"
#include "game/gui/builders/GenericWindow.h"
#include "game/gui/builders/LoadingLabel.h"
#include "game/gui/kit/KitButtons.h"
#include "game/social/accounts/AccountRecords.h"

#include <cstdint>
#include <memory>
#include <string>

namespace game {

class AccountConflictPopup : public GenericWindow {
public:
    static constexpr float kSize = 200;

    AccountConflictPopup(ClassManager& classes, const AccountConflictRecord& record);
    static std::unique_ptr<GenericWindow> newWindow(ClassManager& classes,
                                                    const AccountConflictRecord& record);

    /// Whole days from `created` to `now`.
    static std::int64_t ageInDays(std::int64_t now, std::int64_t created);

    bool isBaby = false;
    bool isToddler = false;
    bool isKid = false;
    BitmapText* ageAndLevel = nullptr;
};

class AfterChoosingZibuPopup : public GenericWindow {
public:
    static constexpr float kSize = 186;

    AfterChoosingZibuPopup(ClassManager& classes, ZibuChoiceRecord choice);
    static std::unique_ptr<GenericWindow> newWindow(ClassManager& classes, const ZibuChoiceRecord& choice);

    SmallButton& noButton;
    SmallButton& yesButton;
    LoadingLabel& loading;

private:
    void takePreviousPet();
    void keepActualPet();
    void showButtons();
    void closeEverything();

    ClassManager& classes_;
    ZibuChoiceRecord choice_;
};

class DidNotTransferPopup : public GenericWindow {
public:
    static constexpr float kSize = 200;
    static constexpr engine::Duration kCloseAfterContinue = std::chrono::milliseconds(2000);

    DidNotTransferPopup(ClassManager& classes, DidNotTransferParams answers);
    static std::unique_ptr<GenericWindow> newWindow(ClassManager& classes,
                                                    const DidNotTransferParams& answers);

    SmallButton& continueButton;
    SmallButton& cancelButton;
    LoadingLabel& loading;

private:
    void answered();

    DidNotTransferParams answers_;
};

} // namespace game
