/*
 * Builds a card as one group centred on the stage and keeps an entry for it in `open_` until it is
 * taken down. A tap on a button and a call of `choose` both end in `chosen`, which removes the
 * card before it reports the index, while `close` removes it without reporting. Entries stand in
 * the order they were shown, so the last is the topmost card. The drawing kit is made by the first
 * `show` and shared by later cards.
 */
#include "standins/store/ModalCard.h"

#include "engine/display/Shapes.h"

#include <algorithm>

namespace standins {

namespace {

constexpr float kLine = 22;
constexpr float kButtonHeight = 36;
// The buttons' plates, the last one (the choice that goes ahead) green and the others slate, both dark
// enough for white words; their words' edges are darker shades of the same.
constexpr engine::Color kGoPlate = engine::Color::rgb(0.22f, 0.5f, 0.28f);
constexpr engine::Color kGoEdge = engine::Color::rgb(0.1f, 0.3f, 0.14f);
constexpr engine::Color kOtherPlate = engine::Color::rgb(0.36f, 0.42f, 0.52f);
constexpr engine::Color kOtherEdge = engine::Color::rgb(0.18f, 0.22f, 0.3f);

bool swallow(const auto&) {
    return true;
}

} // namespace

ModalCards::ModalCards(engine::Runtime& runtime, engine::Textures* textures)
    : runtime_(runtime), textures_(textures) {}

ModalCards::~ModalCards() {
    // The buttons' handlers hold `this`, so no card may outlive this object. Their `onChoice` is
    // not called. A handle may already be empty if its card was removed elsewhere.
    for (auto& entry : open_)
        if (entry.card)
            entry.card->removeSelf();
}

engine::Handle<engine::Group> ModalCards::show(const CardContent& content) {
    // Built here rather than in the constructor, so `textures_` must still be valid at the first
    // card, not just at construction.
    if (!kit_)
        kit_ = textures_ ? std::make_unique<game::GUIKit>(runtime_.platform().files, *textures_)
                         : std::make_unique<game::GUIKit>(runtime_.platform());
    const auto stage = runtime_.stageSize();
    auto& card = runtime_.root().add<engine::Group>();
    card.setPosition(stage.width / 2, stage.height / 2);

    // Twice the stage in both directions, and added before the panel and buttons so that it lies
    // beneath them.
    auto& dim = card.add<engine::Rectangle>(stage.width * 2, stage.height * 2);
    dim.setFillColor(0, 0, 0, 0.6f);
    dim.onTap(swallow<engine::Tap>);
    dim.onTouch(swallow<engine::Touch>);

    const float pictureHeight = content.picture.empty() ? 0 : content.pictureSize.height + 8;
    const float textHeight = kLine * 1.4f + pictureHeight + kLine * static_cast<float>(content.lines.size());
    // With two lines, two buttons and no picture, 22 * 1.4 + 44 = 74.8 for the text plus 36 + 40
    // for the button row makes 150.8. Without buttons only 24 is added, making 98.8.
    const float height = textHeight + (content.buttons.empty() ? 24 : kButtonHeight + 40);
    if (content.framed) {
        // A wooden frame, lit from the top, around a sheet of the letters' cream paper.
        auto& shadow = card.add<engine::Rectangle>(kWidth + 16, height + 16, 18);
        shadow.y = 4;
        shadow.setFillColor(0.06f, 0.16f, 0.3f, 0.3f);
        auto& frame = card.add<engine::Rectangle>(kWidth + 16, height + 16, 18);
        frame.setFillColor(0.85f, 0.57f, 0.29f);
        frame.stroke = engine::Color{0.55f, 0.32f, 0.14f, 1};
        frame.strokeWidth = 2;
        auto& shine = card.add<engine::Rectangle>(kWidth + 4, (height + 4) / 2, 12);
        shine.y = -(height + 4) / 4;
        shine.setFillColor(1, 0.85f, 0.6f, 0.45f);
    }
    auto& panel = card.add<engine::Rectangle>(kWidth, height, 12);
    panel.setFillColor(0.97f, 0.96f, 0.92f);
    panel.stroke = engine::Color{0.3f, 0.3f, 0.35f, 1};
    panel.strokeWidth = 2;
    if (content.framed) {
        panel.setFillColor(1, 0.97f, 0.88f);
        panel.stroke = engine::Color{0.66f, 0.42f, 0.2f, 1};
        panel.strokeWidth = 1.5f;
    }

    float y = -height / 2 + 22;
    if (content.framed) {
        // The game's own titles: white letters over a darker edge of the frame's wood.
        kit_->newTwoLayerLabel(card, {.text = content.title,
                                      .fontSize = 18,
                                      .color = engine::Color::rgb(0.55f, 0.32f, 0.14f),
                                      .width = kWidth - 24})
            .y = y;
    } else {
        // The device's own cards: plain dark letters on the light card.
        kit_->newBitmapText(
                card,
                {.font = "ZibuRegular", .fontSize = 18, .width = kWidth - 24, .text = content.title, .y = y})
            .setFillColor(0.2f, 0.2f, 0.3f);
    }
    y += kLine * 1.4f;
    if (!content.picture.empty()) {
        auto& picture = card.add<engine::Image>(kit_->sheets().picture(content.picture),
                                                content.pictureSize.width, content.pictureSize.height);
        // `y` is the middle of a text row, so the picture's slot starts half a row above it. The 8
        // spare points fall 4 above and 4 below the picture.
        picture.y = y - kLine / 2 + pictureHeight / 2;
        y += pictureHeight;
    }
    for (const auto& line : content.lines) {
        auto& text = kit_->newBitmapText(
            card, {.font = "ZibuRegular", .fontSize = 14, .width = kWidth - 24, .text = line, .y = y});
        text.setFillColor(0.25f, 0.25f, 0.3f);
        y += kLine;
    }

    const int count = static_cast<int>(content.buttons.size());
    // Two buttons are (260 - 24 - 12) / 2 = 112 wide, centred at -62 and 62; a single one is 236
    // wide. With none the division must be skipped.
    const float width = count ? (kWidth - 24 - 12 * float(count - 1)) / float(count) : 0;
    for (int index = 0; index < count; ++index) {
        auto& button = card.add<engine::Group>();
        button.setPosition(-kWidth / 2 + 12 + width / 2 + float(index) * (width + 12),
                           height / 2 - 12 - kButtonHeight / 2);
        const bool goesAhead = index == count - 1;
        auto& plate = button.add<engine::Rectangle>(width, kButtonHeight, 8);
        const engine::Color fill = goesAhead ? kGoPlate : kOtherPlate;
        plate.setFillColor(fill.r, fill.g, fill.b);
        kit_->newTwoLayerLabel(button, {.text = content.buttons[static_cast<std::size_t>(index)],
                                        .fontSize = 16,
                                        .color = goesAhead ? kGoEdge : kOtherEdge,
                                        .width = width});
        engine::Group* owner = &card;
        button.onTap([this, owner, index](const engine::Tap&) {
            chosen(owner, index);
            return true;
        });
    }
    // The callback is copied, so `content` need not outlive this call, but whatever the callback
    // refers to must.
    open_.push_back({card, content.onChoice, count});
    return card;
}

void ModalCards::close(const engine::Handle<engine::Group>& card) {
    auto found =
        std::ranges::find_if(open_, [&](const Open& entry) { return entry.card.get() == card.get(); });
    if (found == open_.end())
        return;
    if (found->card)
        found->card->removeSelf();
    open_.erase(found);
}

bool ModalCards::choose(int index) {
    // Newest first; cards with too few buttons, such as a busy card with none, are passed over.
    // The loop must end after `chosen`, which erases from `open_` and so invalidates `entry`.
    for (auto entry = open_.rbegin(); entry != open_.rend(); ++entry)
        if (entry->buttons > index && entry->card) {
            chosen(entry->card.get(), index);
            return true;
        }
    return false;
}

int ModalCards::open() const {
    return static_cast<int>(open_.size());
}

void ModalCards::chosen(engine::Group* card, int index) {
    auto found = std::ranges::find_if(open_, [&](const Open& entry) { return entry.card.get() == card; });
    if (found == open_.end())
        return;
    // The callback is moved out and the entry erased before the call, because the callback may
    // show or close cards and so change `open_`, which would invalidate `found`. A second choice
    // on the same card finds no entry and reports nothing.
    auto onChoice = std::move(found->onChoice);
    if (found->card)
        found->card->removeSelf();
    open_.erase(found);
    if (onChoice)
        onChoice(index);
}

} // namespace standins
