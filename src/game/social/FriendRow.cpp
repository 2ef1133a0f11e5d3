#include "game/social/FriendRow.h"

#include "engine/display/Shapes.h"
#include "game/cloud/FriendsDelegate.h"
#include "game/cloud/ServerManager.h"
#include "game/data/UserText.h"
#include "game/gui/ColorList.h"
#include "game/gui/GUIKit.h"
#include "game/home/topbar/TopBarTexts.h"
#include "game/pet/PlayerController.h"
#include "game/social/FriendRowsGroup.h"

#include <fmt/format.h>

#include <filesystem>

namespace game {
namespace {

constexpr const char* kFolder = "assets/graphics/social/";
constexpr float kPictureSize = 46;
// The board's frame for the picture on the left, its round plate for the pet on the right.
constexpr engine::Point kPicture{-123, -2};
constexpr engine::Point kAvatar{118, 2};
constexpr float kKidInRow = 0.72f;
constexpr float kKidY = -2;
constexpr float kTextLeft = -90;
/// The plate of the friend count, beside the picture.
constexpr engine::Point kCountPlate{-65.5f, 21};
constexpr float kTextWidth = 170;
/// The pet's name keeps to one line, clear of the pet's plate on the right.
constexpr float kNameWidth = 165;
constexpr const char* kEllipsis = "...";
constexpr float kIconsX = 140;
constexpr float kIconsY = -22;
constexpr float kRecentContactX = 98;
constexpr float kIconSize = 19;
/// How far the row's pictures may stand out of its board: the kid's head and hat reach above it.
constexpr float kBeyondBoard = 40;
/// Where the two pictures stand among the row's children when it is dressed: over the board, under the
/// marks and the labels.
constexpr int kPictureIndex = 1;
constexpr int kAvatarIndex = 2;

struct RowColors {
    std::size_t board;
    engine::Color name;
    engine::Color levelAndAge;
    engine::Color numFriends;
};

RowColors colorsOf(FriendRow::Kind kind) {
    switch (kind) {
    case FriendRow::Kind::Own:
        return {0, ColorList::boldBlueText, engine::Color::white(), ColorList::normalBlueText};
    case FriendRow::Kind::Linked:
        return {1, ColorList::orangeBoldColor, ColorList::vinculatedColor, ColorList::orangeBoldColor};
    case FriendRow::Kind::Other: break;
    }
    return {2, ColorList::boldGreenText, ColorList::normalGreenText, ColorList::normalGreenText};
}

/// The rows' own pictures in the social folder: the boards in the order of `boards`, then the marks.
constexpr std::array kBoards{"board1.png", "board2.png", "board3.png"};
constexpr std::array kMarks{"engaged.png", "favorited.png", "clock.png", "hi_sent.png"};

std::filesystem::path social(const char* file) {
    return std::filesystem::path(kFolder) / file;
}

void tint(BitmapText& text, engine::Color color) {
    text.setFillColor(color.r, color.g, color.b);
}

/// The own record carries the pet's server id as it stands, none at all before the server has given one;
/// every friend has one.
bool sameId(const FriendInfo& info, const GlobalData& data) {
    return info.zibuUserID == data.userData.zibuUserID.value_or("");
}

} // namespace

FriendRowPictures::FriendRowPictures(Sheets& sheets) {
    // Read side by side: the first visit of the friends screen waits for the slowest alone.
    std::vector<std::filesystem::path> files;
    files.reserve(kBoards.size() + kMarks.size());
    for (const char* file : kBoards)
        files.push_back(social(file));
    for (const char* file : kMarks)
        files.push_back(social(file));
    sheets.prefetch({}, files);
    for (std::size_t i = 0; i < boards.size(); ++i)
        boards[i] = sheets.picture(files[i]);
    const auto mark = [&](std::size_t index) { return sheets.picture(files[kBoards.size() + index]); };
    engaged = mark(0);
    favorite = mark(1);
    waiting = mark(2);
    recentContact = mark(3);
}

Stage stageOfLevel(const GlobalData& data, int expLevel) {
    if (expLevel < data.maxExpLevelBaby)
        return Stage::Baby;
    if (expLevel < data.maxExpLevelToddler)
        return Stage::Toddler;
    return Stage::Kid;
}

FriendRow::FriendRow(engine::Runtime& runtime, ClassManager& classes, FriendRef record,
                     std::shared_ptr<const FriendRowPictures> pictures)
    : KitButton(runtime, classes.get<GUIKit>().buttons()), properties(std::move(record)),
      isMe(sameId(*properties, classes.get<GlobalData>())), classes_(classes),
      pictures_(std::move(pictures)) {
    backgroundGroup_ = add<engine::Group>();
    const auto icon = [&](const engine::Picture& picture, float size) -> engine::Image& {
        auto& image = add<engine::Image>(picture, size, size);
        image.setPosition(kIconsX, kIconsY);
        image.isVisible = false;
        return image;
    };
    engagedIcon_ = icon(pictures_->engaged, kIconSize);
    favoriteIcon_ = icon(pictures_->favorite, kIconSize);
    waitingIcon_ = icon(pictures_->waiting, 18);
    recentContactIcon_ = icon(pictures_->recentContact, kIconSize);
    recentContactIcon_->x = kRecentContactX;
    addLabels();
    setKind(isMe ? Kind::Own : properties->isLinked ? Kind::Linked : Kind::Other);
    update();
    if (isMe)
        writeTexts();
    // Only the rows in view are drawn, however long the list.
    drawnWithin = engine::Box{-kWidth / 2 - kBeyondBoard, -kHeight / 2 - kBeyondBoard,
                              kWidth + 2 * kBeyondBoard, kHeight + 2 * kBeyondBoard};
}

void FriendRow::dress() {
    if (dressed_)
        return;
    dressed_ = true;
    writeTexts();
    addPicture();
    addAvatar();
}

void FriendRow::readAhead() {
    if (readAhead_ || dressed_)
        return;
    readAhead_ = true;
    if (const auto file = ownPicture())
        classes_.get<GUIKit>().sheets().prefetch({}, {*file});
}

std::optional<std::filesystem::path> FriendRow::ownPicture() const {
    const auto* friends = classes_.get<ServerManager>().FriendsDelegate;
    if (!friends || !friends->checkIfImageDownloaded(properties->facebookID))
        return std::nullopt;
    return friends->pictureFile(properties->facebookID);
}

void FriendRow::addPicture() {
    auto& sheets = classes_.get<GUIKit>().sheets();
    engine::Picture picture = sheets.picture(FriendsDelegate::kDefaultAvatar);
    if (const auto file = ownPicture()) {
        try {
            picture = sheets.picture(*file);
        } catch (const std::exception&) {
            // A picture that cannot be read keeps the default face.
        }
    }
    auto& image = addAt<engine::Image>(kPictureIndex, picture, kPictureSize, kPictureSize);
    image.setPosition(kPicture.x, kPicture.y);
}

void FriendRow::addAvatar() {
    auto& pet = classes_.get<PlayerController>();
    const auto& data = classes_.get<GlobalData>();
    // The player's own pet as the home shows it, so that a growth the home has yet to stage is not given
    // away here; another player's pet by its level.
    const Stage stage = isMe ? pet.getAge() : stageOfLevel(data, properties->expLevel);
    auto avatar =
        pet.createAvatar(stage == Stage::Egg ? Stage::Baby : stage, properties->equiped, AvatarMood::none);
    avatar->setPosition(kAvatar.x, kAvatar.y);
    // The kid stands taller than the plate: it is drawn smaller, standing on the plate's shadow.
    if (stage == Stage::Kid) {
        avatar->setScale(kKidInRow);
        avatar->y = kKidY;
    }
    adopt(std::move(avatar), kAvatarIndex);
}

void FriendRow::addLabels() {
    auto& kit = classes_.get<GUIKit>();
    const float centre = kTextLeft + kTextWidth / 2;
    const auto text = [&](const char* font, float size, float top) -> BitmapText& {
        return kit.newBitmapText(*this, {.font = font,
                                         .fontSize = size,
                                         .width = kTextWidth,
                                         .align = TextAlign::Left,
                                         .text = "",
                                         .x = centre,
                                         .y = top});
    };
    zibuNameLabelBold_ = text("ZibuBold", 18, -17);
    zibuNameLabelBold_->setReadsAsText(false);
    zibuNameLabel_ = text("ZibuRegular", 18, -17);
    levelAndAgeLabel_ = text("ZibuRegular", 16, 3);
    numFriendsLabel_ = kit.newBitmapText(*this, {.font = "ZibuRegular",
                                                 .fontSize = 8,
                                                 .width = 60,
                                                 .text = "",
                                                 .x = kCountPlate.x,
                                                 .y = kCountPlate.y});
}

void FriendRow::writeTexts() {
    if (textsWritten_)
        return;
    textsWritten_ = true;
    const std::string shown = fittedName(properties->zibuName);
    zibuNameLabelBold_->setText(shown);
    zibuNameLabel_->setText(shown);
    levelAndAgeLabel_->setText(levelAndAgeText());
    numFriendsLabel_->setText(numFriendsText(properties->facebookNumFriends));
}

void FriendRow::draw(engine::DrawList& list, const engine::Transform& toStage, float parentAlpha) const {
    if (!textsWritten_ && isVisible && parentAlpha * alpha > 0) {
        const auto box = drawnBox(*this, toStage);
        // Drawing only reads the row, but a row it reaches unwritten writes its words first, for this frame.
        if (box && list.mayShow(*box))
            const_cast<FriendRow&>(*this).writeTexts();
    }
    KitButton::draw(list, toStage, parentAlpha);
}

std::string FriendRow::fittedName(const std::string& whole) const {
    // Measured in the bold copy, the wider of the two, by its layout alone: a try makes no glyph.
    const BitmapText& bold = *zibuNameLabelBold_;
    const BitmapFont& font = classes_.get<GUIKit>().fonts().get(bold.font()).font;
    const TextStyle style{.fontSize = bold.fontSize(),
                          .lineHeight = bold.lineHeight(),
                          .lineWidth = bold.lineWidth(),
                          .align = bold.align()};
    const auto fits = [&font, &style](const std::string& text) {
        const TextLayout layout = layOutText(font, text, style);
        return layout.lines.size() == 1 && layout.glyphBox().width <= kNameWidth;
    };
    if (fits(whole))
        return whole;
    // Cut between characters, never inside one, until the shortened name and its dots fit.
    const auto isContinuation = [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; };
    std::string kept = whole;
    while (!kept.empty()) {
        while (!kept.empty() && isContinuation(kept.back()))
            kept.pop_back();
        if (!kept.empty())
            kept.pop_back();
        while (!kept.empty() && kept.back() == ' ')
            kept.pop_back();
        if (fits(kept + kEllipsis))
            return kept + kEllipsis;
    }
    return kEllipsis;
}

std::string FriendRow::levelAndAgeText() const {
    const auto& texts = classes_.get<UserText>();
    const auto now = classes_.get<ServerManager>().getActualTime();
    const std::int64_t age = ageInDays(properties->creationDate, now);
    return fmt::format("{} {} · {} {}", age, texts.translate(std::string(daysKey(age))),
                       texts.translate("level"), properties->expLevel);
}

std::string FriendRow::numFriendsText(std::int64_t count) const {
    return fmt::format("{} {}", count, classes_.get<UserText>().translate(count == 1 ? "friend" : "friends"));
}

void FriendRow::setKind(Kind kind) {
    kind_ = kind;
    const RowColors colors = colorsOf(kind);
    auto& board = *backgroundGroup_;
    board.removeChildren();
    board.add<engine::Image>(pictures_->boards.at(colors.board), kWidth, kHeight);
    tint(*zibuNameLabelBold_, colors.name);
    tint(*levelAndAgeLabel_, colors.levelAndAge);
    tint(*numFriendsLabel_, colors.numFriends);
}

void FriendRow::update() {
    const FriendInfo& info = *properties;
    engagedIcon_->isVisible = false;
    favoriteIcon_->isVisible = false;
    waitingIcon_->isVisible = false;
    if (!isMe) {
        switch (info.linkState()) {
        case FriendLinkState::Linked: engagedIcon_->isVisible = true; break;
        case FriendLinkState::Waiting: waitingIcon_->isVisible = true; break;
        case FriendLinkState::Favorite: favoriteIcon_->isVisible = true; break;
        case FriendLinkState::Plain: break;
        }
    }
    recentContactIcon_->isVisible = info.isRecentlyContacted;
    if (isMe) {
        const auto* friends = classes_.get<ServerManager>().FriendsDelegate;
        properties->facebookNumFriends = friends ? std::int64_t(friends->friendsList.size()) : 0;
        if (textsWritten_)
            numFriendsLabel_->setText(numFriendsText(properties->facebookNumFriends));
    }
}

} // namespace game
