// Requests that are malformed or wrongly signed get an error reply and leave every row as it was.
#include "ServerFixture.h"

namespace standins {
namespace {

// Gives the database something to lose: the constructor leaves a profile, a product, a ring and a
// message behind, so a refused request that wrote anyway would show up against existing rows.
struct ServerRefusals : ServerTest {
    ServerRefusals() {
        call("syncProfile", syncProfile(pet, "fb-1"));
        call("syncDB", syncDB(pet, "productsOwned", "[1]"));
        call("add_rings", addRings(pet));
        call("send_msg", sendMsg(pet, other, "greeting"));
    }
    // Takes a copy of the whole contents, sends the request and compares again. A `request` that
    // starts with '/' is used as the full path; any other is a bare name that path() completes.
    void expectRefusedUnchanged(std::string_view request, const engine::FormFields& fields, int status) {
        const auto before = contents();
        const ServerReply reply =
            server->handle(request.starts_with('/') ? std::string(request) : path(request), fields);
        EXPECT_EQ(reply.status, status) << request << ": " << reply.body;
        // A reply without the isError key counts as false here and fails.
        EXPECT_EQ(json::parse(reply.body, nullptr, false).value("isError", false), true) << reply.body;
        EXPECT_TRUE(contents() == before) << request << " changed the database";
    }
    // Replaces the value in a copy and leaves the digest as it was. A name that is not among the
    // fields changes nothing, without any error.
    static engine::FormFields with(engine::FormFields fields, const std::string& name,
                                   const std::string& value) {
        for (auto& [key, old] : fields)
            if (key == name)
                old = value;
        return fields;
    }
    // Removes each field of that name from a copy.
    static engine::FormFields without(engine::FormFields fields, const std::string& name) {
        std::erase_if(fields, [&](const auto& field) { return field.first == name; });
        return fields;
    }

    // Both pets are created before the constructor's body runs, which already needs them.
    std::string pet = createPet(), other = createPet();
};

TEST_F(ServerRefusals, SignedRequestsNeedTheirDigest) {
    const std::pair<std::string, engine::FormFields> signedRequests[] = {
        {"add_rings", addRings(pet)},
        {"retrieveDB", retrieveDB("fb-1", "phone-1")},
        {"syncDB", syncDB(pet, "productsOwned", "[1,2]")},
        {"syncProfile", syncProfile(pet, "fb-1", 9)},
        {"keep_actual_zibu", keepActual(pet, other, "fb-1")},
        {"send_msg", sendMsg(pet, other, "gift")},
    };
    for (const auto& [request, fields] : signedRequests) {
        SCOPED_TRACE(request);
        // A wrong digest is forbidden, 403, while a missing one makes the request incomplete, 400.
        expectRefusedUnchanged(request, with(fields, "sec", md5("something else")), 403);
        expectRefusedUnchanged(request, without(fields, "sec"), 400);
        // The digest covers the time: the same digest with another time is refused.
        const std::string timeField = request == "add_rings" ? "timeStamp" : "timestamp";
        // add_rings spells its time field differently. With the wrong spelling `with` would change
        // nothing, and the request would be accepted instead of refused.
        expectRefusedUnchanged(request, with(fields, timeField, std::to_string(clock + 1)), 403);
        // The untouched fields go last and are accepted, which shows that the refusals above came
        // from the one changed field.
        EXPECT_EQ(raw(request, fields).status, 200);
    }
}

TEST_F(ServerRefusals, ADigestIsReadInEitherCase) {
    engine::FormFields fields = addRings(pet);
    // The digest's letters are turned to capitals. The cast to unsigned char in the lambda's
    // parameter matters, as toupper is undefined for negative values.
    for (auto& [key, value] : fields)
        if (key == "sec")
            std::ranges::transform(value, value.begin(), [](unsigned char c) { return std::toupper(c); });
    EXPECT_EQ(raw("add_rings", fields).status, 200);
}

TEST_F(ServerRefusals, TheSigningStringIsASetting) {
    GameServerSettings changed = settings;
    changed.signing.signingString = "otherword";
    // The new server opens the same file before the old one is destroyed, so the pet is known to
    // it and only the signing string differs.
    server = std::make_unique<GameServer>(file, changed);
    expectRefusedUnchanged("add_rings", addRings(pet), 403);
}

TEST_F(ServerRefusals, MalformedRequestsChangeNothing) {
    const std::string tooLong(5000, 'x');
    // The cases built by `with` keep their old digest, yet 400 is expected and not 403. The time
    // "soon" would also break the digest, so a field's form has to be checked before the digest
    // is. The stats of 300 KB of spaces and "[]" are valid JSON and can only be refused for their
    // length.
    const std::pair<std::string, engine::FormFields> malformed[] = {
        {"/zibu/php_files/dev/dropTables.php", {{"zibuUserID", pet}}},
        {"/zibu/php_files/dev/../dev/get_user_rings.php", {{"zibuUserID", pet}}},
        {"get_user_rings", {}},
        {"get_user_rings", {{"zibuUserID", ""}}},
        {"get_user_rings", {{"zibuUserID", "x'; DROP TABLE pets; --"}}},
        {"get_user_rings", {{"zibuUserID", std::string(65, 'a')}}},
        {"get_user_rings", {{"zibuUserID", pet}, {"zibuUserID", other}}},
        {"zibu_create_user", {{"last_version", "12200"}, {"zibuName", tooLong}, {"zibuCreationDate", "1"}}},
        {"zibu_create_user",
         {{"last_version", "12200"}, {"zibuName", "\xff\xfe"}, {"zibuCreationDate", "1"}}},
        {"zibu_create_user", {{"last_version", "1.5"}, {"zibuName", "Kiki"}, {"zibuCreationDate", "1"}}},
        {"zibu_create_user",
         {{"last_version", "12200"}, {"zibuName", "Kiki"}, {"zibuCreationDate", "99999999999999999999"}}},
        {"zibu_create_user", {{"last_version", "12200"}, {"zibuName", "Kiki"}}},
        {"add_rings", with(addRings(pet), "amount", "1000000")},
        {"add_rings", with(addRings(pet), "amount", "-1")},
        {"add_rings", with(addRings(pet), "timeStamp", "soon")},
        {"syncDB", syncDB(pet, "prefs", "[]")},
        {"syncDB", syncDB(pet, "user", "{not json")},
        {"syncDB", syncDB(pet, "user", R"({"money":5})")},
        {"syncDB", syncDB(pet, "user", R"([{"money":{"nested":1}}])")},
        {"syncDB", syncDB(pet, "productsOwned", R"([{"product_id":1}])")},
        {"syncDB", syncDB(pet, "missions", R"(["3; DELETE"])")},
        {"syncDB", syncDB(pet, "stats", std::string(300 * 1024, ' ') + "[]")},
        {"syncProfile", with(syncProfile(pet, "fb-1"), "minigames", "120")},
        {"syncProfile", with(syncProfile(pet, "fb-1"), "exp_level", "99999999")},
        {"retrieveDB", with(retrieveDB("fb-1", "phone-1"), "bp", "yes")},
        {"send_msg", sendMsg(pet, other, "timeOutLink")},
        {"send_msg", sendMsg(pet, other, "waitingLinkAnswer")},
        {"send_msg", sendMsg(pet, pet, "greeting")},
        {"get_social_profile", {{"friendsTableEncoded", R"({"fb-1":1})"}, {"zibuUserID", pet}}},
        {"get_social_profile", {{"friendsTableEncoded", R"(["fb/../../etc"])"}, {"zibuUserID", pet}}},
        {"delete_msgs", {{"msgID", "1 OR 1=1"}}},
        {"check_device", {{"facebookID", "fb-1"}, {"deviceID", "phone-9"}}},
        {"save_transaction", {{"zibuUserID", pet}, {"productIdentifier", "p"}, {"platform", "apple"}}},
    };
    for (const auto& [request, fields] : malformed) {
        SCOPED_TRACE(request);
        // The entries with a full path name no known request and get 404. That includes the one
        // with "..", which would lead to a real request if the server tidied up paths.
        expectRefusedUnchanged(request, fields, request.starts_with('/') ? 404 : 400);
    }
    // The social network's directory, beside the game's requests.
    const std::pair<std::string, engine::FormFields> directory[] = {
        {"/social/join", {}},
        {"/social/join", {{"name", "   "}}},
        {"/social/join", {{"name", "tab\there"}}},
        {"/social/join", {{"name", std::string(65, 'a')}}},
        {"/social/join", {{"name", "\xff\xfe"}}},
        {"/social/join", {{"name", "Ana"}, {"name", "Bea"}}},
        {"/social/accounts", {{"id", "x' OR 1=1 --"}}},
        {"/social/accounts", {}},
    };
    // These paths also start with '/', but the requests exist and only their fields are wrong, so
    // 400 is expected throughout.
    for (const auto& [request, fields] : directory) {
        SCOPED_TRACE(request);
        expectRefusedUnchanged(request, fields, 400);
    }
}

} // namespace
} // namespace standins
