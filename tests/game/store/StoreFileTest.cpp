// The store's own file, damaged, emptied or on a full disk: no purchase is lost, none is paid twice, and
// none that the player confirmed goes unpaid.
#include "StoreFixture.h"
#include "engine/device/PlainFile.h"

#include <fstream>

namespace game::testing {
namespace {

using engine::Store;
using namespace std::chrono_literals;

// This pack pays 2000 coins and VIP pays 500 and a ring; a new player starts with 500. The sums in
// these tests follow from that.
constexpr const char* kCoins = "zibu.inapps.coins.basic";
constexpr const char* kVip = "zibu.inapps.vip.pack1";

class StoreFile : public StoreTest, public ::testing::WithParamInterface<Store> {
protected:
    // Must stay the path that Shop gives to its store, or the damage would be done to a file that
    // nobody reads.
    fs::path file(CloudGame& game) const { return game.root / "documents" / "store.json"; }
    void overwrite(CloudGame& game, const std::string& bytes) const {
        std::ofstream(file(game), std::ios::trunc) << bytes;
    }
    /// The store's next write lands on a disk with no room left.
    void fillDisk(CloudGame& game) const {
        // The store writes to a ".new" file beside its own, and on Linux a write to /dev/full
        // fails for lack of space. Creating the link throws if the name is taken, so a second call
        // needs the first link to be gone.
        fs::create_symlink("/dev/full", fs::path(file(game).string() + ".new"));
    }
    std::vector<fs::path> setAside(CloudGame& game) const {
        std::vector<fs::path> found;
        // Matches by prefix, so whatever the store appends to the name is found too.
        for (const auto& entry : fs::directory_iterator(game.root / "documents"))
            if (entry.path().filename().string().starts_with("store.json.damaged"))
                found.push_back(entry.path());
        return found;
    }
    void buyAndConfirm(Shop& shop, const char* product) {
        shop.buy(product);
        // A failed assertion leaves this helper but not the test that called it. Confirming does
        // not pay yet: the coins come during a later wait.
        ASSERT_TRUE(shop.store.confirm(true));
    }
};

INSTANTIATE_TEST_SUITE_P(Flows, StoreFile, ::testing::Values(Store::Apple, Store::Google),
                         [](const auto& flow) { return flow.param == Store::Apple ? "Apple" : "Google"; });

TEST_P(StoreFile, AFileLostOrDamagedIsSetAsideAndTheNextPurchaseStillPays) {
    struct Damage {
        const char* name;
        std::optional<std::string> bytes;
    };
    // An absent value stands for a removed file, which is not the same as the empty file of the
    // first case.
    const Damage damages[] = {{"empty", ""},
                              {"cut short", R"({"next": 2, "open": [)"},
                              {"not a list", "[]"},
                              {"gone", std::nullopt}};
    int device = 0;
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        // A device of its own gives each case a new player with 500 coins and an untouched store
        // file.
        CloudGame& game = newPlayer(GetParam(), "device-" + std::to_string(++device));
        Shop& first = open(game, GetParam());
        buyAndConfirm(first, kCoins);
        wait(1s);
        ASSERT_EQ(game.data.userData.money, 2500);

        // The shop is closed before its file is changed, so the next one meets the damage when it
        // starts. It also keeps two shops from living at once, since open() builds the new one
        // before it drops the old.
        current.reset();
        if (damage.bytes)
            overwrite(game, *damage.bytes);
        else
            fs::remove(file(game));
        Shop& second = open(game, GetParam());
        wait(1s);
        buyAndConfirm(second, kCoins);
        wait(1s);
        // 500 + 2000 + 2000 = 4500; 6500 would mean that the first pack was paid again.
        EXPECT_EQ(game.data.userData.money, 4500) << "a purchase the player confirmed pays";
        EXPECT_EQ(second.completed, 1);
        if (damage.bytes) {
            // The damaged bytes are kept unchanged in a single copy, and the first line of the
            // store's log names its path. A missing file leaves nothing to keep, so that case
            // skips this.
            ASSERT_EQ(setAside(game).size(), 1u);
            std::ifstream kept(setAside(game).front());
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), *damage.bytes);
            ASSERT_FALSE(second.storeLog.empty());
            EXPECT_NE(second.storeLog.front().find(setAside(game).front().string()), std::string::npos)
                << second.storeLog.front();
        }
        current.reset();
    }
}

TEST_P(StoreFile, AFullDiskLeavesTheFileAsItWasAndBuysNothingItCannotKeep) {
    CloudGame& game = newPlayer(GetParam());
    Shop& first = open(game, GetParam());
    // A VIP purchase held open by its ring, which does not come.
    game.http.setFault(CloudGame::path("add_rings"), {.fail = true});
    buyAndConfirm(first, kVip);
    wait(2s);
    ASSERT_EQ(first.store.openPurchases().size(), 1u);

    // The disk fills while a coin pack is on its way: it is paid, and the file keeps what it held.
    buyAndConfirm(first, kCoins);
    // Filled after the confirmation, so the purchase is already recorded and it is a later write
    // that fails.
    fillDisk(game);
    wait(1s);
    // 500 + 2000: the VIP purchase has paid no coins yet, because its ring is still missing.
    EXPECT_EQ(game.data.userData.money, 2500);
    const auto kept = engine::readPlainFile(file(game));
    ASSERT_TRUE(kept) << "still a file";
    EXPECT_NE(kept->find(kVip), std::string::npos) << *kept;

    // A purchase that the store cannot keep is refused before anything is paid.
    fillDisk(game);
    first.buy(kCoins);
    // The confirmation itself is accepted; the refusal comes afterwards as an alert, with the
    // balance still at 2500.
    ASSERT_TRUE(first.store.confirm(true));
    wait(1s);
    EXPECT_EQ(game.data.userData.money, 2500);
    EXPECT_EQ(first.dialogs.alerts.back(), "2: The purchase could not be recorded");
    EXPECT_FALSE(first.dialogs.busy);

    game.http.clearFaults();
    Shop& second = restart(game, GetParam());
    // At least one and not exactly one, since the file kept its older content and may list the
    // coin pack as well.
    EXPECT_GE(second.store.openPurchases().size(), 1u) << "the file still holds the VIP purchase";
    wait(1s);
    // 2500 + 500 = 3000; paying the coin pack again would give 5000.
    EXPECT_EQ(game.data.userData.money, 3000) << "VIP's coins, once; the coin pack is not paid again";
    EXPECT_TRUE(second.store.openPurchases().empty());
}

TEST_P(StoreFile, AVipPurchaseLeftOpenOutlivesADamagedFile) {
    CloudGame& game = newPlayer(GetParam());
    const int before = serverRings(game);
    Shop& first = open(game, GetParam());
    game.http.setFault(CloudGame::path("add_rings"), {.fail = true});
    buyAndConfirm(first, kVip);
    wait(2s);
    // The coins of VIP wait for its ring, so the balance is still the starting 500.
    ASSERT_EQ(game.data.userData.money, 500);

    game.http.clearFaults();
    current.reset();
    // These bytes name no product, so the grant below cannot come from what this file now says.
    overwrite(game, "{\"open\": 3");
    open(game, GetParam());
    wait(1s);
    EXPECT_EQ(game.data.userData.money, 1000);
    EXPECT_EQ(serverRings(game), before + 1);
    EXPECT_TRUE(game.data.userData.isVIP);
    // One more start shows that the recovered purchase was also closed: neither the coins nor the
    // ring come again.
    restart(game, GetParam());
    wait(1s);
    EXPECT_EQ(game.data.userData.money, 1000) << "paid once";
    EXPECT_EQ(serverRings(game), before + 1);
}

} // namespace
} // namespace game::testing
