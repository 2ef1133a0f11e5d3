// What the column puzzle's effects look like in the middle of a move: a line popping beside a mine, a big
// match with its badge, the chest opening, the laser going up a column. Set ZIBU_LOOK_DIR to keep the
// pictures.
#include "game/minigames/game4/Game4Scene.h"
#include "game/minigames/game4/rules/BoardFixture.h"
#include "game/minigames/runner/MiniGameFixture.h"

#include <cstdlib>
#include <filesystem>

namespace game::testing {
namespace {

using game4::Game4Scene;
using game4::PieceKind;

class Game4Look : public MiniGameTest {
protected:
    void SetUp() override {
        const char* keep = std::getenv("ZIBU_LOOK_DIR");
        folder = keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path() / "game4-look";
        std::filesystem::create_directories(folder);
        game = &enter<Game4Scene>([](engine::Runtime& runtime, ClassManager& registry) {
            return std::make_unique<Game4Scene>(runtime, registry);
        });
        game->restartGame();
        waitMs(500);
    }

    /// Lays out a board from rows of text, top row first: b g r p u balls, c coin, k key, C chest,
    /// P power-up, m mine, d diamond.
    void board(const std::vector<std::string>& rows) {
        auto& rules = game->rules();
        rules.clear();
        for (int row = 1; row <= int(rows.size()); ++row)
            for (int column = 1; column <= int(rows[std::size_t(row - 1)].size()); ++column) {
                const char c = rows[std::size_t(row - 1)][std::size_t(column - 1)];
                if (c == '.')
                    continue;
                const auto [kind, color] = game4::BoardFixture::kindOf(c);
                rules.board().place(rules.board().firstFree(kind, color), column, row);
            }
        game->showBoardAsItIs();
    }

    void touch(engine::TouchPhase phase, float x) {
        game->touchArea().dispatchTouch({.phase = phase, .at = {x, 400}, .start = {x, 400}});
    }
    void walkTo(int column) {
        float x = 160;
        touch(engine::TouchPhase::Began, x);
        while (game->rules().actualColumn() != column) {
            x += game->rules().actualColumn() < column ? 46.f : -46.f;
            touch(engine::TouchPhase::Moved, x);
        }
        touch(engine::TouchPhase::Ended, x);
    }
    void tap() {
        touch(engine::TouchPhase::Began, 100);
        touch(engine::TouchPhase::Ended, 100);
    }
    void settle() {
        for (int i = 0; i < 200 && game->isProcessing(); ++i)
            waitMs(20);
    }
    void shot(const std::string& name) {
        journey->play(fmt::format("shot {}/game4-{}.png", folder.string(), name));
        EXPECT_TRUE(std::filesystem::exists(folder / fmt::format("game4-{}.png", name)));
    }

    std::filesystem::path folder;
    Game4Scene* game = nullptr;
};

TEST_F(Game4Look, ALineGoesOffBesideItsMines) {
    board({"grpbgrp", "ugmbpug", "rmm...b"});
    walkTo(7);
    tap();
    settle();
    walkTo(4);
    tap();
    waitMs(450);
    shot("mines");
    settle();
    // Three blues, the two mines beside them and the mine beside those.
    EXPECT_EQ(hud->points(), 3 * 5 + 3 * 10);
    EXPECT_EQ(game->rules().board().depth(3), 1);
    EXPECT_EQ(game->rules().board().depth(2), 2);
}

TEST_F(Game4Look, ABigMatchShowsItsBadge) {
    board({"pgrbgpg", "pgrbgpg", "uu.uuu."});
    walkTo(6);
    tap();
    settle();
    walkTo(3);
    tap();
    waitMs(450);
    shot("combo");
    settle();
    EXPECT_EQ(hud->points(), 25 + 5 * 5);
}

TEST_F(Game4Look, TheKeyOpensTheChestAndTheLaserClearsAColumn) {
    board({"bgrbupg", "pgruupg", "bkrCgpm", "....gP.", "....c.."});
    walkTo(2);
    tap();
    settle();
    walkTo(4);
    tap();
    waitMs(380);
    shot("chest");
    settle();
    EXPECT_EQ(hud->points(), 10);
    walkTo(6);
    tap();
    settle();
    shot("laser-held");
    EXPECT_TRUE(game->decor().arrowLaser().isVisible);
    walkTo(5);
    tap();
    waitMs(120);
    shot("laser");
    EXPECT_GT(float(game->decor().beam().alpha), 0.f);
    settle();
    EXPECT_EQ(game->rules().board().depth(5), 0);
    EXPECT_EQ(hud->coins(), 1);
}

} // namespace
} // namespace game::testing
