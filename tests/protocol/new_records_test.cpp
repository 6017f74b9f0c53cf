// A request body, its answer and a pad message added as a new one is: each
// declared here beside its description and nothing else, and carried by
// the one writer and strict reader that carry the program's own. Adding one
// to the wire is its description; what else the program needs (a route, a
// handler, a sender) is no part of how it is written or read.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

#include "protocol/json/body_json.hpp"
#include "protocol/pad_messages.hpp"
#include "protocol/web_json.hpp"

namespace kestrova::protocol {
namespace {

using json::Key;

// The request: a lantern hung in a mine, paid in a currency, with one to
// four wicks; the note is left out when there is none, and an old program
// that never sends `lit` is read as unlit.
struct LanternHung {
    std::string mine;
    std::uint8_t wicks = 1;
    Currency currency = Currency::Coins;
    std::optional<std::string> note;
    bool lit = false;
    static constexpr std::string_view name = "LanternHung";
    static constexpr std::array<Key, 5> names{"mine", Key("wicks").within(1, 4), "currency",
                                              Key("note").unsent_when_empty(), Key("lit").or_default()};
    static constexpr auto fields(auto& v) { return std::tie(v.mine, v.wicks, v.currency, v.note, v.lit); }
    friend bool operator==(const LanternHung&, const LanternHung&) = default;
};

// Its answer, described as the service's answers are.
struct LanternView {
    std::int64_t id = 0;
    std::uint32_t coins = 0;
    std::optional<std::string> note;
    std::vector<Race> seen_by;
    friend bool operator==(const LanternView&, const LanternView&) = default;
};

}  // namespace

template <>
struct Wire<LanternView> : RecordWire<Wire<LanternView>> {
    static constexpr std::string_view name = "LanternView";
    static constexpr std::array<json::Key, 4> names{"id", "coins", "note", json::Key("seen_by").or_default()};
    static auto fields(auto& v) { return std::tie(v.id, v.coins, v.note, v.seen_by); }
};

namespace {

// The pad message: the host shows a lantern on a seat's pad (seats 0 to 3)
// for a while, or until told otherwise.
struct LanternShown {
    std::uint8_t slot = 0;
    std::string color;
    std::optional<std::uint32_t> ms;
    static constexpr std::string_view name = "lantern";
    static constexpr std::array<Key, 3> names{Key("slot").at_most(3), "color", Key("ms").unsent_when_empty()};
    static constexpr auto fields(auto& v) { return std::tie(v.slot, v.color, v.ms); }
    friend bool operator==(const LanternShown&, const LanternShown&) = default;
};
// A family that holds it beside a message of the relay's own.
using HostWithLantern = std::variant<pad::host_client::Ping, LanternShown>;

std::string reread_body(std::string_view text) {
    json::JsonRead in(text);
    LanternHung out;
    return json::read_body(in, out) ? json::write_body(out) : "refused";
}

std::string reread_answer(std::string_view text) {
    json::JsonRead in(text);
    LanternView out;
    return json::read_value(in, out) && in.finish() ? json::write_answer(out) : "refused";
}

std::string reread_message(std::string_view text) {
    const auto read = json::read_message<HostWithLantern>(text);
    if (!read) return "refused";
    return std::visit([](const auto& m) { return json::write_message(m); }, *read);
}

TEST(NewRecords, ARequestBodyIsWrittenAndReadByItsDescriptionAlone) {
    const LanternHung full{"mina-3", 4, Currency::Diamonds, "perto do trilho", true};
    const std::string written = json::write_body(full);
    EXPECT_EQ(written, R"({"mine":"mina-3","wicks":4,"currency":"diamonds","note":"perto do trilho","lit":true})");
    json::JsonRead in(written);
    LanternHung back;
    ASSERT_TRUE(json::read_body(in, back));
    EXPECT_EQ(back, full);
    EXPECT_EQ(json::write_body(LanternHung{"m", 1, Currency::Coins, std::nullopt, false}),
              R"({"mine":"m","wicks":1,"currency":"coins","lit":false})");

    const struct {
        std::string_view what, body, expected;
    } cases[] = {
        {"any order, unknown skipped, defaulted absent", R"({"currency":"coins","x":{},"wicks":2,"mine":"m"})",
         R"({"mine":"m","wicks":2,"currency":"coins","lit":false})"},
        {"a left-out member null", R"({"mine":"m","wicks":1,"currency":"coins","note":null})",
         R"({"mine":"m","wicks":1,"currency":"coins","lit":false})"},
        {"under the range", R"({"mine":"m","wicks":0,"currency":"coins"})", "refused"},
        {"over the range", R"({"mine":"m","wicks":5,"currency":"coins"})", "refused"},
        {"past the width", R"({"mine":"m","wicks":256,"currency":"coins"})", "refused"},
        {"an enumeration as a one-member object", R"({"mine":"m","wicks":1,"currency":{"coins":null}})", "refused"},
        {"a defaulted member null", R"({"mine":"m","wicks":1,"currency":"coins","lit":null})", "refused"},
        {"a member twice", R"({"mine":"m","mine":"n","wicks":1,"currency":"coins"})", "refused"},
        {"a required member missing", R"({"wicks":1,"currency":"coins"})", "refused"},
        {"text after it", R"({"mine":"m","wicks":1,"currency":"coins"}])", "refused"},
    };
    for (const auto& c : cases) EXPECT_EQ(reread_body(c.body), c.expected) << c.what;
}

TEST(NewRecords, AnAnswerIsWrittenByTheServiceAndReadByTheProgramThroughOneDescription) {
    const LanternView view{9'007'199'254'740'993, 4'294'967'295u, std::nullopt, {Race::Anao, Race::Humano}};
    const std::string written = json::write_answer(view);
    EXPECT_EQ(written, R"({"id":9007199254740993,"coins":4294967295,"note":null,"seen_by":["anao","humano"]})");
    EXPECT_EQ(reread_answer(written), written);
    EXPECT_EQ(reread_answer(R"({"coins":1,"id":2,"note":"n"})"), R"({"id":2,"coins":1,"note":"n","seen_by":[]})");
    EXPECT_EQ(reread_answer(R"({"id":2,"note":null,"seen_by":[]})"), "refused");
    EXPECT_EQ(reread_answer(R"({"id":2,"coins":-1,"note":null})"), "refused");
}

TEST(NewRecords, APadMessageIsWrittenAndReadByItsDescriptionAlone) {
    EXPECT_EQ(json::write_message(LanternShown{3, "#ffcc00", 1500}), R"({"color":"#ffcc00","ms":1500,"slot":3,"t":"lantern"})");
    EXPECT_EQ(json::write_message(LanternShown{0, "#000000", std::nullopt}), R"({"color":"#000000","slot":0,"t":"lantern"})");

    const struct {
        std::string_view what, text, expected;
    } cases[] = {
        {"written back with its members by key", R"({"t":"lantern","slot":2,"ms":5,"color":"#1"})",
         R"({"color":"#1","ms":5,"slot":2,"t":"lantern"})"},
        {"the family's other message beside it", R"({"n":7,"t":"ping"})", R"({"n":7,"t":"ping"})"},
        {"a seat past its bound", R"({"t":"lantern","slot":4,"color":"#1"})", "refused"},
        {"a tag no message has", R"({"t":"lanterns","slot":0,"color":"#1"})", "refused"},
        {"the tag twice", R"({"t":"lantern","t":"lantern","slot":0,"color":"#1"})", "refused"},
        {"no tag", R"({"slot":0,"color":"#1"})", "refused"},
        {"a member of another kind", R"({"t":"lantern","slot":0,"color":1})", "refused"},
        {"text after it", R"({"t":"ping","n":1} {})", "refused"},
    };
    for (const auto& c : cases) EXPECT_EQ(reread_message(c.text), c.expected) << c.what;
}

}  // namespace
}  // namespace kestrova::protocol
