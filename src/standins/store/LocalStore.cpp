#include "standins/store/LocalStore.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace standins {

namespace {

using json = nlohmann::json;

/// The products this store has on sale, with its prices.
struct Listed {
    const char* id;
    const char* price;
};
constexpr Listed kCatalog[] = {
    {"zibu.inapps.coins.basic", "$1.99"},   {"zibu.inapps.coins.basic2", "$4.99"},
    {"zibu.inapps.coins.basic3", "$9.99"},  {"zibu.inapps.coins.basic4", "$19.99"},
    {"zibu.inapps.coins.basic5", "$39.99"}, {"zibu.inapps.rings.pack1", "$0.99"},
    {"zibu.inapps.vip.pack1", "$3.99"},
};

const char* priceOf(std::string_view productId) {
    for (const auto& listed : kCatalog)
        if (productId == listed.id)
            return listed.price;
    return nullptr;
}

} // namespace

LocalStore::LocalStore(engine::Store flow, std::filesystem::path file) : flow_(flow), file_(std::move(file)) {
    load();
}

LocalStore::~LocalStore() {
    LocalStore::stop();
}

void LocalStore::start(const game::StoreScreen& screen, OnTransaction onTransaction) {
    stop();
    load();
    translate_ = screen.translate;
    onTransaction_ = std::move(onTransaction);
    owner_ = std::make_unique<engine::Owner>(screen.runtime);
    cards_ = std::make_unique<ModalCards>(screen.runtime, cardTextures);
    // What an earlier run left open comes again, as the real stores do once they are started.
    restorePending();
}

void LocalStore::stop() {
    cards_.reset();
    owner_.reset();
    onTransaction_ = {};
    confirmation_ = {};
}

std::optional<StoreFault> LocalStore::takeFault(const std::string& call) {
    auto found = faults_.find(call);
    if (found == faults_.end())
        return std::nullopt;
    StoreFault fault = found->second;
    if (found->second.times && --*found->second.times <= 0)
        faults_.erase(found);
    return fault;
}

void LocalStore::loadProducts(const std::vector<std::string>& productIds, OnProducts onProducts) {
    if (!owner_)
        return;
    const auto fault = takeFault(kProducts);
    if (fault && fault->silent)
        return;
    std::vector<game::StoreProductInfo> listed;
    if (!fault || !fault->fail)
        for (const auto& id : productIds)
            if (const char* price = priceOf(id))
                listed.push_back({id, price});
    const int copies = fault ? std::max(fault->copies, 1) : 1;
    const auto delay = kLatency + (fault ? fault->delay : engine::Duration{});
    for (int copy = 0; copy < copies; ++copy)
        owner_->after(delay, [onProducts, listed] { onProducts(listed); });
}

void LocalStore::purchase(const std::string& productId) {
    if (!owner_)
        return;
    if (flow_ == engine::Store::Google &&
        std::ranges::any_of(open_, [&](const OpenPurchase& open) { return open.productId == productId; })) {
        deliver(kPurchase, {.productIdentifier = productId,
                            .state = "failed",
                            .errorType = "7",
                            .errorString = "Item already owned"});
        return;
    }
    if (!priceOf(productId)) {
        deliver(kPurchase, {.productIdentifier = productId,
                            .state = "failed",
                            .errorType = "4",
                            .errorString = "Item unavailable"});
        return;
    }
    if (autoConfirm) {
        answerConfirmation(productId, *autoConfirm);
        return;
    }
    if (confirmation_)
        cards_->close(confirmation_);
    confirming_ = productId;
    confirmation_ = cards_->show({
        .title = text("store_test_title", "Test purchase"),
        .lines = {fmt::format("{}  {}", productId, priceOf(productId)),
                  text("store_no_money", "No money is charged.")},
        .buttons = {text("store_test_cancel", "Cancel"), text("store_test_buy", "Buy")},
        .onChoice =
            [this, productId](int index) {
                confirmation_ = {};
                answerConfirmation(productId, index == 1);
            },
    });
}

bool LocalStore::confirm(bool buy) {
    if (!confirmation_)
        return false;
    cards_->close(confirmation_);
    confirmation_ = {};
    answerConfirmation(confirming_, buy);
    return true;
}

void LocalStore::answerConfirmation(const std::string& productId, bool buy) {
    if (!buy) {
        deliver(kPurchase, {.productIdentifier = productId, .state = "cancelled"});
        return;
    }
    // A fault spoils the purchase before anything is paid.
    const auto fault = faults_.contains(kPurchase) ? faults_.at(kPurchase) : StoreFault{};
    if (fault.fail) {
        deliver(kPurchase, {.productIdentifier = productId,
                            .state = "failed",
                            .errorType = fault.errorType,
                            .errorString = fault.errorString});
        return;
    }
    OpenPurchase bought{newIdentifier(), productId};
    open_.push_back(bought);
    save();
    deliver(kPurchase,
            {.productIdentifier = productId, .state = "purchased", .identifier = bought.identifier});
}

void LocalStore::finishTransaction(const game::StoreTransaction& transaction) {
    if (flow_ != engine::Store::Apple)
        return;
    std::erase_if(open_, [&](const OpenPurchase& open) { return open.identifier == transaction.identifier; });
    save();
}

void LocalStore::consumePurchase(const game::StoreTransaction& transaction) {
    if (flow_ != engine::Store::Google)
        return;
    const auto found = std::ranges::find_if(
        open_, [&](const OpenPurchase& open) { return open.identifier == transaction.identifier; });
    if (found == open_.end())
        return;
    const OpenPurchase consumed = *found;
    open_.erase(found);
    save();
    deliver(kConsume, {.productIdentifier = consumed.productId,
                       .state = "consumed",
                       .identifier = newIdentifier(),
                       .originalIdentifier = consumed.identifier});
}

void LocalStore::restorePending() {
    if (!owner_)
        return;
    for (const auto& open : open_)
        deliver(kRedelivery,
                {.productIdentifier = open.productId, .state = "purchased", .identifier = open.identifier},
                kLatency);
}

void LocalStore::deliver(const std::string& call, game::StoreTransaction transaction,
                         engine::Duration delay) {
    if (!owner_)
        return;
    auto fault = takeFault(call);
    if (fault && fault->silent)
        return;
    if (fault && fault->state)
        transaction.state = *fault->state;
    const int copies = fault ? std::max(fault->copies, 1) : 1;
    const auto wait = kLatency + delay + (fault ? fault->delay : engine::Duration{});
    for (int copy = 0; copy < copies; ++copy)
        owner_->after(wait, [this, transaction] {
            if (onTransaction_)
                onTransaction_(transaction);
        });
}

std::string LocalStore::newIdentifier() {
    auto identifier = fmt::format("{}.{:06}", flow_ == engine::Store::Google ? "GPA" : "1000", nextId_++);
    save();
    return identifier;
}

std::string LocalStore::text(std::string_view key, std::string_view fallback) const {
    return translate_ ? translate_(key) : std::string(fallback);
}

void LocalStore::load() {
    std::ifstream in(file_);
    if (!in)
        return;
    const json stored = json::parse(in, nullptr, false);
    if (!stored.is_object())
        return;
    open_.clear();
    if (const auto next = stored.find("next"); next != stored.end() && next->is_number_integer())
        nextId_ = std::max<std::int64_t>(next->get<std::int64_t>(), 1);
    if (const auto list = stored.find("open"); list != stored.end() && list->is_array())
        for (const auto& entry : *list)
            if (entry.is_object() && entry.value("id", json()).is_string() &&
                entry.value("product", json()).is_string())
                open_.push_back({entry["id"].get<std::string>(), entry["product"].get<std::string>()});
}

// Written whole beside the file and moved over it, so a kill leaves the old list or the new one.
void LocalStore::save() const {
    json stored{{"next", nextId_}, {"open", json::array()}};
    for (const auto& open : open_)
        stored["open"].push_back({{"id", open.identifier}, {"product", open.productId}});
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    const auto temporary = std::filesystem::path(file_.string() + ".new");
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << stored.dump();
        if (!out)
            return;
    }
    std::filesystem::rename(temporary, file_, error);
}

} // namespace standins
