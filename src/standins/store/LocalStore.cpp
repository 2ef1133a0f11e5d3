/*
 * Sells from a fixed price list and reports each outcome later, as a transaction handed to the
 * game's callback. A purchase goes through a confirmation card, or autoConfirm, to
 * answerConfirmation, which writes it to the file before deliver schedules the report. It stays in
 * open_, to be sent again by restorePending, until finishTransaction or consumePurchase removes
 * it, each acting only in its own store's flow. start must come first: without owner_, purchases
 * and deliveries do nothing. Test faults are used up in loadProducts and deliver.
 */
#include "standins/store/LocalStore.h"

#include "engine/device/PlainFile.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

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

/// A series no other file of this store has had: 48 random bits.
std::string freshSeries() {
    std::random_device device;
    // Two 32-bit draws are joined and cut to 48 bits, which is 12 hex digits. The padding keeps
    // the width, so 255 would give 0000000000ff.
    const std::uint64_t bits = (std::uint64_t{device()} << 32 | device()) & 0xffff'ffff'ffffULL;
    return fmt::format("{:012x}", bits);
}

/// Writes `bytes` to `temporary`, onto the disk, and only then moves it over `file`. Gives what went wrong,
/// or nothing.
std::optional<std::string> replaceWhole(const std::filesystem::path& file,
                                        const std::filesystem::path& temporary, std::string_view bytes) {
    // Without waiting: a FIFO left in its place then fails at once instead of holding the game.
    const int descriptor =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (descriptor < 0)
        return std::strerror(errno);
    std::optional<std::string> failure;
    while (!bytes.empty() && !failure) {
        // A write may take only part: of 1000 bytes with 600 written, the loop goes on with the
        // last 400. An interrupted call is tried again.
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        // Zero bytes written counts as a full disk, so the loop cannot spin without progress.
        if (written <= 0)
            failure = std::strerror(written < 0 ? errno : ENOSPC);
        else
            bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    // Without this flush, a power cut after the rename could leave the file's name on contents
    // that never reached the disk.
    if (!failure && ::fsync(descriptor) != 0)
        failure = std::strerror(errno);
    if (::close(descriptor) != 0 && !failure)
        failure = std::strerror(errno);
    std::error_code error;
    if (!failure) {
        std::filesystem::rename(temporary, file, error);
        if (error)
            failure = error.message();
    }
    if (failure)
        std::filesystem::remove(temporary, error);
    return failure;
}

} // namespace

LocalStore::LocalStore(engine::Store flow, std::filesystem::path file, LogLine log)
    : flow_(flow), file_(std::move(file)),
      log_(log ? std::move(log) : [](const std::string& line) { fmt::print(stderr, "{}\n", line); }) {
    // Comes last, since a damaged file makes it use both file_ and log_.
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
    // Copied before the count goes down, because erasing destroys the stored one. With times at 2,
    // the first call leaves 1, the second reaches 0 and removes the fault, and the third is
    // unspoiled.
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
    // Unknown ids are left out and the rest keep the order asked for. A failing fault leaves the
    // list empty, but the empty list is still sent.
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
    // In the Google flow a product cannot be bought again until it is consumed; in the Apple flow
    // the same product may be open several times.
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
                // Cleared before answering, so that confirm finds no card up and cannot answer the
                // same purchase again. Button 0 is Cancel and 1 is Buy; any other index cancels.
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
    // The fault was only looked at above. deliver takes it, so one purchase uses up one of its
    // times, not two, and a cancelled purchase uses one as well. A silent fault, or one that
    // changes the state, does not stop the purchase: it is recorded, only its report is lost or
    // altered, and restorePending can send it again.
    if (fault.fail) {
        deliver(kPurchase, {.productIdentifier = productId,
                            .state = "failed",
                            .errorType = fault.errorType,
                            .errorString = fault.errorString});
        return;
    }
    // Nothing is bought that the store could not keep until the game has paid for it.
    const auto identifier = newIdentifier();
    if (identifier)
        open_.push_back({*identifier, productId});
    // newIdentifier has already saved the count; this second save adds the purchase itself. If it
    // fails, the entry is taken back but its number stays used, so no later purchase gets it.
    if (!identifier || !save()) {
        if (identifier)
            open_.pop_back();
        deliver(kPurchase, {.productIdentifier = productId,
                            .state = "failed",
                            .errorType = "2",
                            .errorString = "The purchase could not be recorded"});
        return;
    }
    deliver(kPurchase, {.productIdentifier = productId, .state = "purchased", .identifier = *identifier});
}

void LocalStore::finishTransaction(const game::StoreTransaction& transaction) {
    if (flow_ != engine::Store::Apple)
        return;
    // An identifier that is not open removes nothing, so finishing a transaction twice leaves the
    // list as it was.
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
    // Kept or not, the purchase is used up in this run; one still in the file comes again at the next
    // start, and the game only ends it then.
    save();
    // The report gets a number of its own and names the purchase in originalIdentifier. If the
    // count cannot be written, the purchase's own identifier with .consumed added is used.
    const auto identifier = newIdentifier();
    deliver(kConsume, {.productIdentifier = consumed.productId,
                       .state = "consumed",
                       .identifier = identifier.value_or(consumed.identifier + ".consumed"),
                       .originalIdentifier = consumed.identifier});
}

void LocalStore::restorePending() {
    if (!owner_)
        return;
    // For faults each open purchase is a call of its own, so a fault with times at 1 spoils only
    // the first. The extra latency makes it 200 + 200 = 400 ms before they arrive.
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
    // The waits add up: an ordinary report takes 200 ms, and one with a fault delay of 300 ms
    // takes 500 ms. All copies share the same wait.
    const auto wait = kLatency + delay + (fault ? fault->delay : engine::Duration{});
    for (int copy = 0; copy < copies; ++copy)
        owner_->after(wait, [this, transaction] {
            // The callback is looked up when the report is due, not when it is scheduled, and an
            // empty one is passed over.
            if (onTransaction_)
                onTransaction_(transaction);
        });
}

std::optional<std::string> LocalStore::newIdentifier() {
    // The count past this number must be on disk before the number is used, or a restart could
    // give it out again. Number 7 becomes 000007 with 8 stored as next. When saving fails, the
    // count steps back, as nothing was given out.
    const std::int64_t number = nextId_++;
    if (!save()) {
        --nextId_;
        return std::nullopt;
    }
    return fmt::format("{}.{}.{:06}", flow_ == engine::Store::Google ? "GPA" : "1000", series_, number);
}

std::string LocalStore::text(std::string_view key, std::string_view fallback) const {
    return translate_ ? translate_(key) : std::string(fallback);
}

void LocalStore::load() {
    // Cleared first, so that each early return below leaves an empty list.
    open_.clear();
    std::error_code error;
    // Looks at the link itself, so a link to a missing file counts as present and not as a first
    // run.
    const auto status = std::filesystem::symlink_status(file_, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        series_ = freshSeries();
        nextId_ = 1;
        return;
    }
    const auto bytes = engine::readPlainFile(file_);
    if (!bytes) {
        startAfresh("it cannot be read or is not a file");
        return;
    }
    const json stored = json::parse(*bytes, nullptr, false);
    const auto next = stored.is_object() ? stored.find("next") : stored.end();
    const auto list = stored.is_object() ? stored.find("open") : stored.end();
    // Text that does not parse gives a value that is no object. That test comes first, so the
    // iterators are used only when they belong to a real object.
    if (!stored.is_object() || next == stored.end() || !next->is_number_integer() ||
        next->get<std::int64_t>() < 1 || list == stored.end() || !list->is_array()) {
        startAfresh(bytes->empty() ? "it is empty" : "it is damaged");
        return;
    }
    nextId_ = next->get<std::int64_t>();
    // A file from before the series began numbers on in a series of its own.
    const auto series = stored.find("series");
    series_ = series != stored.end() && series->is_string() && !series->get<std::string>().empty()
                  ? series->get<std::string>()
                  : freshSeries();
    // An entry without both texts is skipped while the others are kept, and the next save leaves
    // it out of the file.
    for (const auto& entry : *list)
        if (entry.is_object() && entry.value("id", json()).is_string() &&
            entry.value("product", json()).is_string())
            open_.push_back({entry["id"].get<std::string>(), entry["product"].get<std::string>()});
}

void LocalStore::startAfresh(const std::string& why) {
    const auto base = file_.string() + ".damaged";
    std::filesystem::path aside = base;
    std::error_code error;
    // Tries .damaged, then .damaged-2, .damaged-3 and so on until a name is free, since the rename
    // would otherwise replace a file set aside earlier. A dangling link counts as taken.
    for (int attempt = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, error)); ++attempt)
        aside = base + "-" + std::to_string(attempt);
    std::filesystem::rename(file_, aside, error);
    if (error)
        log_(fmt::format("The store's file {} is not used, {}, and could not be set aside: {}",
                         file_.string(), why, error.message()));
    else
        log_(fmt::format("The store's file {} was not used, {}; it was kept as {}", file_.string(), why,
                         aside.string()));
    series_ = freshSeries();
    nextId_ = 1;
}

// Written whole beside the file, onto the disk, and only then moved over it: a kill or a full disk leaves
// the old list or the new one.
bool LocalStore::save() const {
    // Series, count and list are written together, so the file never pairs a list with the count
    // of another save.
    json stored{{"series", series_}, {"next", nextId_}, {"open", json::array()}};
    for (const auto& open : open_)
        stored["open"].push_back({{"id", open.identifier}, {"product", open.productId}});
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    const auto failure = replaceWhole(file_, std::filesystem::path(file_.string() + ".new"), stored.dump());
    if (failure)
        log_(fmt::format("The store's file {} could not be written: {}", file_.string(), *failure));
    return !failure;
}

} // namespace standins
