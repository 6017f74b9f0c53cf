// The friends answers.
#include "client/api/records_friends.hpp"

#include <gtest/gtest.h>

#include <string>

#include "client/api/read_support.hpp"

namespace kestrova::client::api {
namespace {

using protocol::Friend;
using protocol::FriendRequest;
using test::expect_refused;
using test::Members;
using test::object;
using test::Refusal;

// One friend as finished JSON text. The tests use it as a list element, and once bare where a list
// is expected. It must stay above `kView`, which builds its text from it: within one source file
// such constants are initialised in the order they are written.
const std::string kPal = R"({"id": 5, "nick": "Bo", "presence": {"state": "online"}, "gift_ok": true})";
const Members kView = {
    {"friends", "[" + kPal + "]"},
    {"incoming", R"([{"id": 6, "nick": "Cy"}])"},
    {"outgoing", "[]"},
};

TEST(FriendsJson, TheFriendsList) {
    auto view = friends_view_from_json(object(kView));
    ASSERT_TRUE(view) << describe(view.error());
    ASSERT_EQ(view->friends.size(), 1u);
    EXPECT_EQ(view->friends[0], (Friend{5, "Bo", protocol::presence::Online{}, true}));
    // The element type is deduced from the braces, so this is a vector holding one request.
    EXPECT_EQ(view->incoming, (std::vector{FriendRequest{6, "Cy"}}));
    EXPECT_TRUE(view->outgoing.empty());

    struct Case {
        const char* row;
        std::string body;
        std::optional<Refusal> refused;  // none: reads
    };
    // Swaps the whole friends list for a single friend given as object or array text. The incoming
    // and outgoing lists stay valid, so a refusal can come only from that friend.
    const auto with_friend = [](std::string pal) { return object(kView, {{"friends", "[" + pal + "]"}}); };
    // `gift_ok` may be absent but not null. A friend by position therefore needs three values,
    // while the error for two reports the full four. The id limit is 9223372036854775807, or 2^63
    // - 1, and one more is out of range. An error inside a nested value names the inner member:
    // the unknown presence is reported under `state`. In the last row the first request is good,
    // so one bad element fails the whole answer.
    const Case cases[] = {
        {"three empty lists", R"({"friends": [], "incoming": [], "outgoing": []})", {}},
        {"no outgoing", object(kView, {}, {"outgoing"}), Refusal{ReadErrorKind::MissingMember, "outgoing"}},
        {"outgoing null", object(kView, {{"outgoing", "null"}}), Refusal{ReadErrorKind::WrongType, "outgoing"}},
        {"friends an object", object(kView, {{"friends", kPal}}), Refusal{ReadErrorKind::WrongType, "friends"}},
        {"no gift_ok", with_friend(R"({"id": 5, "nick": "Bo", "presence": {"state": "online"}})"), {}},
        {"gift_ok null", with_friend(R"({"id": 5, "nick": "Bo", "presence": {"state": "online"}, "gift_ok": null})"),
         Refusal{ReadErrorKind::WrongType, "gift_ok"}},
        {"a friend of three values", with_friend(R"([5, "Bo", ["offline"]])"), {}},
        {"a friend of two values", with_friend(R"([5, "Bo"])"), Refusal{ReadErrorKind::ArrayLength, "Friend", 4}},
        {"id of 63 bits", with_friend(R"({"id": 9223372036854775807, "nick": "Bo", "presence": {"state": "online"}})"), {}},
        {"id past 63 bits", with_friend(R"({"id": 9223372036854775808, "nick": "Bo", "presence": {"state": "online"}})"),
         Refusal{ReadErrorKind::OutOfRange, "id"}},
        {"id with a fraction", with_friend(R"({"id": 5.5, "nick": "Bo", "presence": {"state": "online"}})"),
         Refusal{ReadErrorKind::WrongType, "id"}},
        {"a presence that does not read", with_friend(R"({"id": 5, "nick": "Bo", "presence": {"state": "away"}})"),
         Refusal{ReadErrorKind::UnlistedValue, "state"}},
        {"no presence", with_friend(R"({"id": 5, "nick": "Bo"})"), Refusal{ReadErrorKind::MissingMember, "presence"}},
        {"a request with an extra member", object(kView, {{"incoming", R"([{"id": 6, "nick": "Cy", "since": [1]}])"}}), {}},
        {"a request without nick", object(kView, {{"outgoing", R"([{"id": 6, "nick": "Cy"}, {"id": 7}])"}}),
         Refusal{ReadErrorKind::MissingMember, "nick"}},
    };
    // The row name goes into every message, because the loop runs on after a failure and the texts
    // look alike.
    for (const auto& c : cases) {
        auto r = friends_view_from_json(c.body);
        if (c.refused) {
            expect_refused(r, *c.refused, c.row);
        } else {
            EXPECT_TRUE(r) << c.row << "\n  " << describe(r.error());
        }
    }
    // The table shows only that three values read. This line pins the value the missing fourth one
    // gets: false.
    EXPECT_FALSE(friends_view_from_json(with_friend(R"([5, "Bo", ["offline"]])"))->friends[0].gift_ok);
}

TEST(FriendsJson, TheAnswerToARequestAndThePositionedReaders) {
    EXPECT_TRUE(friend_added_from_json(R"({"accepted": true})")->accepted);
    EXPECT_FALSE(friend_added_from_json(R"([false])")->accepted);
    // The word true in quotes is text, and text is not converted to a boolean.
    expect_refused(friend_added_from_json(R"({"accepted": "true"})"), {ReadErrorKind::WrongType, "accepted"}, "text");

    // The second friend is an array whose presence is an object, so the two spellings can be mixed
    // from one level to the next. A presence that carries data needs the `mode` member beside its
    // `state`.
    const std::string pals_body = "[" + kPal + R"(, [6, "Di", {"state": "playing", "mode": "Paint"}, false]])";
    JsonRead list(pals_body);
    auto pals = friend_list_from_json(list);
    ASSERT_TRUE(pals) << describe(pals.error());
    ASSERT_EQ(pals->size(), 2u);
    EXPECT_EQ((*pals)[1].presence, protocol::Presence{protocol::presence::Playing{core::Mode::Paint}});
    // This reader starts at a position inside a text instead of taking a whole body, so the test
    // makes the `JsonRead` itself.
    JsonRead request(R"([8, "Ed"])");
    EXPECT_EQ(*friend_request_from_json(request), (FriendRequest{8, "Ed"}));
}

}  // namespace
}  // namespace kestrova::client::api
