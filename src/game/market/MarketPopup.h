// The market: the window in which the player spends coins. It shows one of the stores at a time and walks
// down that store's category tree page by page to the products of one category; the footer names the page
// shown and carries the store arrows at the root and the back button below it. Closing it closes the
// windows beneath it too, and the home's selector is refreshed.
#pragma once

#include "game/gui/BitmapText.h"
#include "game/market/PagedWindow.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace game {

class MarketPopup : public PagedWindow {
public:
    MarketPopup(ClassManager& classes, std::string_view store);
    static std::unique_ptr<MarketPopup> newWindow(ClassManager& classes, std::string_view store);

    /// The stores the arrows step through: clothes only from level 10.
    static std::vector<std::string_view> storeCycle(int expLevel);
    /// The icons on every category page that a player at `expLevel` can open, each once.
    static std::vector<std::filesystem::path> pageIcons(int expLevel);
    /// Starts reading those icons beside the run, so that the market opens and goes down its pages without
    /// waiting for them.
    static void prefetchIcons(ClassManager& classes);

    void loadButtons() override;
    void backStep() override;
    /// Switches to the next store (1) or the one before (-1).
    void changeStore(int direction);
    void updateLowerBar() override;

    // The footer.
    engine::Group* lowerNavigationGroup = nullptr;
    engine::Image* leftArrow = nullptr;
    engine::Image* rightArrow = nullptr;
    BitmapText* marketLabel = nullptr;
    engine::Image* backCategoryButton = nullptr;

private:
    void setLabel(std::string_view pageId);
    void afterClose();
};

} // namespace game
