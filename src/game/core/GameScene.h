// The calls that services and widgets make on whichever scene is current. Every scene of the game derives
// from this; a scene that has nothing to show for a call keeps the default, which does nothing.
#pragma once

#include "engine/scenes/Scene.h"
#include "game/core/GlobalData.h"

#include <optional>
#include <string>
#include <string_view>

namespace game {

struct CatalogRow;

class GameScene : public engine::Scene {
public:
    using Scene::Scene;

    /// The needs, money or level changed.
    virtual void refreshStats() {}
    /// The coins changed, up when `gained`; scenes without a money label ignore it.
    virtual void updateMoney(bool /*gained*/) {}
    /// What the pet wears or the room holds in that equipment slot changed.
    virtual void updateEquip(EquipSlot /*slot*/) {}
    /// The light was switched on (1) or off (0); `instant` skips the animation.
    virtual void changedLightPos(int /*pos*/, bool /*instant*/) {}
    /// The pet made a poo while this scene was shown.
    virtual void spawnPoo() {}
    /// A market or stock window closed: the home's selector reloads its stock, or shows `product` when the
    /// player picked one in the owned-stock grid.
    virtual void updateLowerBar(std::optional<ProductId> /*product*/ = std::nullopt) {}
    virtual void updateRingsInLowerBar() {}
    /// The naming keyboard accepted a name.
    virtual void keyboardFinished(const std::string& /*name*/) {}
    /// Looked up before it is called: the scene may open what it waits to open.
    virtual void checkInitEvents(bool /*fromLevelPopup*/ = false) {}
    virtual bool isMiniGame() const { return false; }
    /// The egg hatched in this scene.
    virtual void afterEggBroken() {}
    /// Pays `amount` coins with a coin flying from the stage point (x, y) to the money display.
    virtual void addMoneyWithFloatingCoinsFromPosition(int /*amount*/, float /*x*/, float /*y*/) {}

    // The home: its rooms, the photo, the sponge and the closet.
    /// The rooms moved to another room.
    virtual void updateRoom() {}
    virtual void takePhoto() {}
    /// The camera and the missions icon leave the picture for a photo, and come back.
    virtual void hideCamera() {}
    virtual void showCamera() {}
    /// The sponge moved to (x, y) of the bar on its `moveCount`-th move, or was let go.
    virtual void startUsingSponge(float /*x*/, float /*y*/, int /*moveCount*/) {}
    virtual void endUsingSponge() {}
    /// A garment of the market opens the closet, a layer of the home, on its category; the closet closed
    /// and the home shows its own widgets again.
    virtual void showCloset(ProductId /*product*/) {}
    virtual void hideCloset() {}
    /// A garment was bought in the closet; its show starts, and ends with the second call.
    virtual void buySomethingInCloset() {}
    virtual void endBuySomethingInCloset() {}
    /// The kid tries a product on without storing it (with `isDesired` it longs for it), or wears its
    /// equipment again without one.
    virtual void applyZibuPersonalization(std::optional<ProductId> /*product*/ = std::nullopt,
                                          bool /*isDesired*/ = false) {}

    /// A window of the scene's own opened or closed; the scene keeps its own overlays up meanwhile.
    virtual void setShowingPopup(bool /*showing*/) {}

    // The friends scene: its friend bubble, its own black screen, and the links between pets.
    virtual bool hasSocialPopUpView() const { return false; }
    /// The friend bubble redraws its buttons from the selected friend.
    virtual void updateSocialPopUpView() {}
    /// Puts the selected friend back and hides the scene's own black screen and bubble.
    virtual void onTapBlackScreen() {}
    /// The scene's own black screen goes at once, as a window of the scene closes.
    virtual void hideBlackScreen() {}
    /// The player turned down the link request of that pet.
    virtual void rejectLinkToUser(const std::string& /*senderZibuId*/) {}
    /// The mailbox opened over the scene, or has gone.
    virtual void setShowingNotifications(bool /*showing*/) {}
    /// The mailbox button counts the messages again.
    virtual void updateMessagesBadge() {}
    /// That pet is now linked with the player's: its row joins the linked friends.
    virtual void newLinkedUser(const std::string& /*zibuUserID*/) {}
};

} // namespace game
