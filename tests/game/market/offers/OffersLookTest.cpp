// Every shop window and offer drawn for real in the three languages: the words on the bars, the panels
// and the VIP list stay inside their boxes, and, when ZIBU_SHOTS names a folder, each window is written
// there for the eye.
#include "ShopFixture.h"
#include "desktop/Window.h"
#include "game/market/offers/VipPopup.h"

#include <cstdlib>
#include <functional>

namespace game::markettesting {
namespace {

struct HeadlessWindow {
    desktop::Window window{{.headless = true}};
};

/// How far a wrapped line's glyphs reach past its box: the wrap counts advances, the ink reaches further.
constexpr float kOverhang = 8;

struct OffersLook : HeadlessWindow, ShopFixture {
    OffersLook() : ShopFixture(&window.renderer().textures()) {}

    void shot(const std::string& name) {
        const char* folder = std::getenv("ZIBU_SHOTS");
        if (!folder)
            return;
        const auto image = window.renderer().capture(world.run.drawFrame(), {320, 480}, 640, 960);
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(image.savePng(std::filesystem::path(folder) / (name + ".png")));
    }
    /// Every text of the window, with its width and the box it was laid out in.
    static void eachText(const engine::Node& node, const std::function<void(const BitmapText&)>& visit) {
        if (const auto* text = dynamic_cast<const BitmapText*>(&node))
            visit(*text);
        if (const auto* group = dynamic_cast<const engine::Group*>(&node))
            for (int i = 0; i < group->numChildren(); ++i)
                eachText(group->child(i), visit);
    }
};

TEST_F(OffersLook, EveryWindowsWordsFitInEveryLanguage) {
    const std::vector<std::pair<std::string, std::any>> requests = {
        {"buyCoins", {}},   {"buyRing", {}},        {"showVIP", VipOptions{true}},
        {"showVIP", {}},    {"notEnoughMoney", {}}, {"notEnoughEnergy", {}},
        {"afterBuyVIP", {}}};
    shop.videoReady = true;
    for (const std::string spoken : {"en", "es", "br"}) {
        speak(spoken);
        registerOfferWindows(table, [this] { return needs(); });
        int n = 0;
        for (const auto& [request, params] : requests) {
            open(request, params);
            PopupWindow* shown = presenter.actualPopup();
            ASSERT_NE(shown, nullptr) << request;
            eachText(*shown, [&](const BitmapText& text) {
                EXPECT_LE(text.width(), text.lineWidth() + kOverhang)
                    << spoken << " " << request << ": " << text.text();
                EXPECT_LE(text.numLines(), 3) << spoken << " " << request << ": " << text.text();
            });
            shot("offer-" + spoken + "-" + std::to_string(n++) + "-" + request);
            shown->popupEnded();
            wait(1500);
        }
    }
    EXPECT_TRUE(missingTexts.empty()) << missingTexts.front();
}

} // namespace
} // namespace game::markettesting
