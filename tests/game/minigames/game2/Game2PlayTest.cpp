// Minigame 2 played on virtual time: a bot that steers the submarine between the hazards outlives and
// outscores a player who never touches the screen, and the end of its run pays what it collected.
#include "engine/physics/Body.h"
#include "game/core/GlobalData.h"
#include "game/data/DatabaseManager.h"
#include "game/gui/kit/KitButton.h"
#include "game/minigames/end/RankingWindow.h"
#include "game/minigames/game2/Game2Fixture.h"
#include "game/minigames/game2/SeaHazards.h"

#include <cmath>
#include <functional>
#include <limits>
#include <map>

namespace game::testing {
namespace {

using namespace game2;

constexpr int kFramesAMinute = 60 * 60;

/// Keeps the submarine out of the way of whatever dangerous thing comes within the next seconds, moving
/// to the nearest clear line (sinking is quicker than rising), and otherwise drifts towards bubbles and
/// coins. It holds the finger down while the submarine is below the line it wants.
class Bot {
public:
    Bot(std::function<void()> hold, std::function<void()> letGo)
        : hold_(std::move(hold)), letGo_(std::move(letGo)) {}

    void play(Game2Scene& field) {
        const auto& submarine = field.submarine();
        ++frame_;
        if (submarine.shieldActive && !shielded_)
            shieldFrom_ = frame_;
        shielded_ = submarine.shieldActive;
        const float target = chooseLine(field);
        const float climb = submarine.body.getLinearVelocity().x;
        const bool wantsUp = target - submarine.x - 0.35f * climb > 0;
        if (wantsUp && !held_)
            hold_();
        if (!wantsUp && held_)
            letGo_();
        held_ = wantsUp;
    }
    void stop() {
        if (held_)
            letGo_();
        held_ = false;
    }

private:
    static constexpr float kLookAhead = 2.5f;
    static constexpr float kRocketLookAhead = 5;

    struct Seen {
        float low, high, seconds;
        bool hazard;
    };

    std::vector<Seen> look(Game2Scene& field) {
        const auto& submarine = field.submarine();
        // A shield is trusted only while it lasts, with a second to spare.
        const float shieldLeft = shielded_ ? 7.5f - float(frame_ - shieldFrom_) / 60 : 0;
        std::vector<Seen> seen;
        auto& objects = field.runner().objectGroup();
        for (int i = 0; i < objects.numChildren(); ++i) {
            auto* object = dynamic_cast<SeaObject*>(&objects.child(i));
            if (!object || object->isHitten || !object->body.isActive())
                continue;
            const auto& kind = object->kind();
            // A fish swims between its row and 64 below it once it is on screen: its row is where it was
            // first seen, beyond the right edge.
            float top = object->x;
            if (kind == "fish")
                top = rows_.try_emplace({object, object->placement()}, object->x).first->second;
            const bool hazard = kind == "fish" || kind == "bomb" || kind == "rocket";
            const float reach = (kind == "bomb"     ? 36
                                 : kind == "rocket" ? 24
                                 : kind == "fish"   ? 26
                                                    : 12) +
                                32 + 8;
            // What is passing alongside still counts until it is a touch behind.
            const float speed = std::max(10.f, -object->body.getLinearVelocity().y);
            const float ahead = object->y - submarine.y;
            const float seconds = std::max(0.f, ahead) / speed;
            // Slow levels are looked at far enough ahead to get round what comes.
            // Rockets are fast but come announced: they are watched for their whole flight.
            const float lookAhead = kind == "rocket" ? kRocketLookAhead : kLookAhead;
            if (ahead < -reach || ahead > std::max(lookAhead * speed, 320.f))
                continue;
            const float low = kind == "fish" ? top - SeaFish::kSwimDepth : top;
            seen.push_back({low - reach, top + reach, seconds, hazard && seconds >= shieldLeft});
        }
        return seen;
    }

    float chooseLine(Game2Scene& field) {
        const float here = field.submarine().x;
        const auto seen = look(field);
        const auto clear = [&seen](float line) {
            return std::none_of(seen.begin(), seen.end(),
                                [line](const Seen& s) { return s.hazard && line > s.low && line < s.high; });
        };
        const auto wanted = [&seen](float line) {
            int count = 0;
            for (const auto& s : seen)
                count += !s.hazard && line > s.low + 20 && line < s.high - 20;
            return count;
        };
        // With no clear line, the one whose first danger comes latest.
        const auto firstDanger = [&seen](float line) {
            float first = 100;
            for (const auto& s : seen)
                if (s.hazard && line > s.low && line < s.high)
                    first = std::min(first, s.seconds);
            return first;
        };
        float best = here;
        float latest = -1;
        for (float line = -124; line <= 124; line += 4)
            if (const float first = firstDanger(line); first > latest) {
                latest = first;
                best = line;
            }
        float bestCost = std::numeric_limits<float>::max();
        for (float line = -124; line <= 124; line += 4) {
            if (!clear(line))
                continue;
            // Rising is slow, so a line above costs twice its distance.
            const float travel = line > here ? 2 * (line - here) : here - line;
            const float cost = travel - 15 * float(wanted(line));
            if (cost < bestCost) {
                bestCost = cost;
                best = line;
            }
        }
        return best;
    }

    std::function<void()> hold_, letGo_;
    std::map<std::pair<const SeaObject*, int>, float> rows_;
    bool held_ = false;
    bool shielded_ = false;
    int frame_ = 0;
    int shieldFrom_ = 0;
};

struct RunResult {
    int frames = 0;
    int points = 0;
};

class Game2PlayTest : public Game2Test {
protected:
    void tapOn(const engine::Node& node) {
        const auto at = node.parent()->toStage({node.x, node.y});
        journey->play(fmt::format("tap {} {}\nwait 50", at.x, at.y));
    }
    /// The crash has just happened: the end comes 2 s later over the paused game, with the run's coins and
    /// its challenge paid on top of the wallet.
    void expectTheEndPaysTheRun() {
        auto& field = game();
        auto& data = all().get<GlobalData>();
        const int coins = bar().coins();
        const int reward = bar().getChallengeReward();
        const int points = bar().points();
        const auto money = data.userData.money;
        waitMs(1900);
        EXPECT_FALSE(endShown()) << "the end waits 2 s after the crash";
        waitMs(200);
        ASSERT_TRUE(endShown());
        EXPECT_TRUE(field.isGamePaused);
        const auto& params = dynamic_cast<EndMiniGameOverlay&>(*scenes().overlay()).params();
        EXPECT_EQ(params.minigameNum, 2);
        EXPECT_EQ(params.money, coins);
        EXPECT_EQ(params.points, points);
        EXPECT_EQ(params.challengeReward, reward);
        EXPECT_EQ(data.userData.money, money + coins + reward);
    }
    /// Next, then play again from the end, and the tap: a new run of the same visit.
    void playAgain() {
        // A long afternoon of play tires the pet; play again needs energy.
        all().get<GlobalData>().userStats[Need::Energy] = 100;
        auto& end = dynamic_cast<EndMiniGameOverlay&>(*scenes().overlay());
        tapOn(end.ranking().nextButton());
        // The pay is counted up, and a record takes its bow, before the buttons answer.
        waitMs(2800);
        for (int tries = 0; tries < 10 && endShown(); ++tries) {
            // The experience of a few runs brings a new level, whose reward is collected first.
            try {
                journey->play("tap-text Collect\nwait 1000");
            } catch (const std::exception&) {
            }
            auto& shown = dynamic_cast<EndMiniGameOverlay&>(*scenes().overlay());
            if (shown.playAgainButton().active())
                tapOn(shown.playAgainButton());
            waitMs(1000);
        }
        waitMs(3000);
        tapToPlay();
        ASSERT_FALSE(game().gameOver);
    }
    /// Plays a run until the crash or `limit` frames, with the bot or without touching the screen.
    RunResult playRun(bool withBot, int limit) {
        auto& field = game();
        Bot bot([this] { hold(); }, [this] { letGo(); });
        RunResult result;
        for (; result.frames < limit && !field.gameOver; ++result.frames) {
            if (withBot)
                bot.play(field);
            waitMs(17);
        }
        bot.stop();
        result.points = bar().points();

        return result;
    }
};

TEST_F(Game2PlayTest, ABotOutlivesAndOutscoresAnIdlePlayerAndEveryRunEndsWithItsPay) {
    auto& field = enterGame();
    tapToPlay();
    // Two runs without a touch: the submarine lies on the sea bed until something hits it.
    RunResult idle;
    for (int run = 0; run < 2; ++run) {
        if (run > 0)
            playAgain();
        const RunResult lying = playRun(false, 3 * kFramesAMinute);
        ASSERT_TRUE(field.gameOver);
        expectTheEndPaysTheRun();
        idle.frames += lying.frames / 2;
        idle.points += lying.points / 2;
    }

    // Three runs of the same visit with the bot, each ended by a crash.
    RunResult bot;
    int levels = 0;
    for (int run = 0; run < 3; ++run) {
        playAgain();
        const RunResult played = playRun(true, 4 * kFramesAMinute);
        levels += field.runner().levelCount;
        if (!field.gameOver)
            playRun(false, 4 * kFramesAMinute);
        ASSERT_TRUE(field.gameOver);
        expectTheEndPaysTheRun();
        bot.frames += played.frames;
        bot.points += played.points;
    }
    RecordProperty("idleFrames", idle.frames);
    RecordProperty("idlePoints", idle.points);
    RecordProperty("botFrames", bot.frames / 3);
    RecordProperty("botPoints", bot.points / 3);
    EXPECT_GT(bot.frames / 3, idle.frames) << "the bot lasted " << bot.frames << " frames in three runs";
    EXPECT_GT(bot.points / 3, idle.points);
    EXPECT_GE(levels, 6);
}

} // namespace
} // namespace game::testing
