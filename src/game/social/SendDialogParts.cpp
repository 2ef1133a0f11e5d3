/*
 * Finds the friends screen and the friend's shared record, and builds parts common to the send
 * windows. A window asks for the scene first and passes it to the record lookup; either may be
 * null, so callers check. The other helpers add to a window being built or switch its close
 * button.
 */
#include "game/social/SendDialogParts.h"

#include "game/gui/GUIKit.h"
#include "game/gui/builders/GUIBuilder.h"
#include "game/social/FriendRow.h"
#include "game/social/SocialScene.h"

namespace game::send_dialogs {

SocialScene* socialScene(ClassManager& classes) {
    return dynamic_cast<SocialScene*>(classes.currentScene());
}

// Gives null without a scene, without a selected row, or when another friend is selected; callers
// then have just their own copy.
FriendRef selectedRecord(SocialScene* scene, const FriendInfo& shown) {
    FriendRow* row = scene ? scene->selectedUser.get() : nullptr;
    if (row && row->properties->zibuUserID == shown.zibuUserID)
        return row->properties;
    return nullptr;
}

engine::Image& addStars(GenericWindow& window, ClassManager& classes, float y) {
    auto& stars = window.add<engine::Image>(
        classes.get<GUIKit>().sheets().picture("assets/graphics/interface/stars.png"), 256.f, 111.f);
    stars.y = y;
    return stars;
}

void addPets(GenericWindow& window, ClassManager& classes, const FriendInfo& friendInfo, float x, float y,
             AvatarMood mood, bool mirrorOwn) {
    auto& pet = classes.get<PlayerController>();
    const auto& data = classes.get<GlobalData>();
    // An egg is drawn as a baby.
    const Stage own = pet.getAge() == Stage::Egg ? Stage::Baby : pet.getAge();
    auto mine = pet.createAvatar(own, data.productsEquiped, mood);
    mine->setPosition(-x, y);
    // Exactly one pet is flipped, and before the move, which empties the pointer.
    if (mirrorOwn)
        mine->xScale = -mine->xScale;
    window.adopt(std::move(mine), std::nullopt);
    auto theirs = pet.createAvatar(stageOfLevel(data, friendInfo.expLevel), friendInfo.equiped, mood);
    theirs->setPosition(x, y);
    if (!mirrorOwn)
        theirs->xScale = -theirs->xScale;
    window.adopt(std::move(theirs), std::nullopt);
}

LoadingLabel& addLoading(GenericWindow& window, ClassManager& classes, float y) {
    auto& loading = classes.get<GUIBuilder>().newLoadingLabel(window);
    loading.y = y;
    loading.textLabel.x = 0;
    // A text 80 wide puts the spinner at -40 - 14 = -54.
    loading.image.x = -loading.textLabel.width() / 2 - 14;
    return loading;
}

void showCloseButton(PopupWindow& window, bool shown) {
    if (KitButton* close = window.closeButton.get()) {
        if (shown)
            close->showButton();
        else
            close->hideButton();
    }
}

} // namespace game::send_dialogs
