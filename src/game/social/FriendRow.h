// One row of the friends list: a friend's board with the social-network picture, a small picture of the
// pet, its name, age and level, the friend count and the marks of the link state and of a recent
// greeting. The player's own row looks the same on a board of its own and takes no tap.
//
// The social-network picture and the pet's picture cost the most to make, so a row is built without them
// and dressed with them as it comes near the screen. Its words are glyph pictures too, one for each letter:
// the row is built with its labels empty and writes them as it comes within reach of the screen, or at the
// latest in the first frame that draws it. A list of a thousand friends opens at once and pays only for
// the rows the player scrolls to.
#pragma once

#include "engine/display/Shapes.h"
#include "game/cloud/SocialTypes.h"
#include "game/core/ClassManager.h"
#include "game/gui/BitmapText.h"
#include "game/gui/kit/KitButton.h"
#include "game/pet/Stage.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

namespace game {

class Sheets;

/// The record behind the player's own row: the pet's own ids, name, age, level and clothes, and the
/// number of game friends as its friend count.
using OwnFriendInfo = FriendInfo;

/// The stage another player's pet shows at that level.
Stage stageOfLevel(const GlobalData& data, int expLevel);

/// The pictures that every row of a list shows: its boards and its marks, looked up once for the list.
struct FriendRowPictures {
    /// The boards of the own row, of a linked friend and of the others.
    std::array<engine::Picture, 3> boards;
    engine::Picture engaged;
    engine::Picture favorite;
    engine::Picture waiting;
    engine::Picture recentContact;

    explicit FriendRowPictures(Sheets& sheets);
};

class FriendRow : public KitButton {
public:
    enum class Kind { Own, Linked, Other };
    static constexpr float kWidth = 310;
    static constexpr float kHeight = 71;

    FriendRow(engine::Runtime& runtime, ClassManager& classes, FriendRef properties,
              std::shared_ptr<const FriendRowPictures> pictures);

    /// The friend's record, shared with the friends list of the server service; or the own record.
    const FriendRef properties;
    const bool isMe;

    /// Writes the name, the age and level and the friend count into their labels; once.
    void writeTexts();
    /// Starts reading the friend's picture beside the run, for a dressing soon.
    void readAhead();
    /// Adds the social-network picture and the pet's picture; once, and before the row is first seen.
    void dress();
    bool dressed() const { return dressed_; }
    /// Shows the marks that the record's flags call for; the own row also recounts the friends.
    void update();
    /// Redraws the board and colours of a linked or an other friend.
    void setKind(Kind kind);
    Kind kind() const { return kind_; }

    engine::Group& backgroundGroup() const { return *backgroundGroup_; }
    engine::Image& engagedIcon() const { return *engagedIcon_; }
    engine::Image& favoriteIcon() const { return *favoriteIcon_; }
    engine::Image& waitingIcon() const { return *waitingIcon_; }
    engine::Image& recentContactIcon() const { return *recentContactIcon_; }
    BitmapText& zibuNameLabel() const { return *zibuNameLabel_; }
    BitmapText& levelAndAgeLabel() const { return *levelAndAgeLabel_; }
    BitmapText& numFriendsLabel() const { return *numFriendsLabel_; }

    /// A row that comes into view before the list has written it, flown there by a move or a scroll, is
    /// written first.
    void draw(engine::DrawList& list, const engine::Transform& toStage, float parentAlpha) const override;

private:
    /// The friend's own picture, once it has been downloaded.
    std::optional<std::filesystem::path> ownPicture() const;
    void addPicture();
    void addAvatar();
    void addLabels();
    /// The name as it fits on its one line: cut short with dots when it is too long.
    std::string fittedName(const std::string& whole) const;
    std::string levelAndAgeText() const;
    std::string numFriendsText(std::int64_t count) const;

    ClassManager& classes_;
    std::shared_ptr<const FriendRowPictures> pictures_;
    Kind kind_ = Kind::Other;
    bool textsWritten_ = false;
    bool readAhead_ = false;
    bool dressed_ = false;
    engine::Handle<engine::Group> backgroundGroup_;
    engine::Handle<engine::Image> engagedIcon_;
    engine::Handle<engine::Image> favoriteIcon_;
    engine::Handle<engine::Image> waitingIcon_;
    engine::Handle<engine::Image> recentContactIcon_;
    engine::Handle<BitmapText> zibuNameLabelBold_;
    engine::Handle<BitmapText> zibuNameLabel_;
    engine::Handle<BitmapText> levelAndAgeLabel_;
    engine::Handle<BitmapText> numFriendsLabel_;
};

} // namespace game
