/*
 * Checks the JSON form of the request bodies in both directions. The tables of bodies pass through
 * `reread`, which reads a text as one body type and writes the result again, so the comparison is
 * between strings and the types need no equality of their own. A refusal becomes the bare word
 * "refused", which no written JSON object can equal. One test sends the program's own output back
 * in, one pins literal output, and one feeds hand-written texts to the reader.
 */
#include "protocol/web_bodies.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "protocol/json/body_json.hpp"

namespace kestrova::protocol::body {
namespace {

using json::JsonRead;
using json::read_body;
using json::write_body;

// Reads `text` as R and writes what it read, or "refused".
template <class R>
std::string reread(std::string_view text) {
    // No separate check for the end of the text is needed here: `read_body` itself refuses
    // `{"code":"1"} {}`.
    JsonRead in(text);
    R out{};
    if (!read_body(in, out)) return "refused";
    return write_body(out);
}

struct RoundTrip {
    std::string written;
    // Erases the body type so that rows of different types fit one array. The compiler can't tell
    // whether the `reread<R>` given here matches the type that `written` came from, so keep the
    // two in step when adding a row.
    std::function<std::string(std::string_view)> read_back;
};

// Every described body, written as the program sends it and read back as
// the service takes it: the same bytes again.
TEST(WebBodies, EveryBodyReadsBackAsItWasWritten) {
    // Several rows sit at the top of a number's range. The largest 64-bit value,
    // 9223372036854775807, would come back changed if it passed through a double on the way, and
    // 65535, 2147483647 and 1000000 are the last values accepted before the refusals tested
    // further down.
    const RoundTrip cases[] = {
        {write_body(CodeAsked{"ana@example.com", "pt"}), reread<CodeAsked>},
        {write_body(CodeTyped{"ana@example.com", "123 456"}), reread<CodeTyped>},
        {write_body(CodeGiven{"123456"}), reread<CodeGiven>},
        {write_body(SignUpForm{"t", "Ana", 1990}), reread<SignUpForm>},
        {write_body(SignUpForm{"t", "Ana", std::nullopt}), reread<SignUpForm>},
        {write_body(NickGiven{"Zé \"Bomba\""}), reread<NickGiven>},
        {write_body(YearGiven{65535}), reread<YearGiven>},
        {write_body(EmailGiven{"b@c.d"}), reread<EmailGiven>},
        {write_body(LogOutAsked{true}), reread<LogOutAsked>},
        {write_body(ItemBought{"skin_x", Currency::Diamonds, 4294967295u}), reread<ItemBought>},
        {write_body(ItemGiven{"skin_x", std::numeric_limits<std::int64_t>::max(), 0}), reread<ItemGiven>},
        {write_body(ItemWorn{std::nullopt, CosmeticSlot::Emote, std::nullopt}), reread<ItemWorn>},
        {write_body(ItemWorn{"x", CosmeticSlot::Tombstone, Race::Esqueleto}), reread<ItemWorn>},
        {write_body(DiamondsExchanged{2147483647u}), reread<DiamondsExchanged>},
        {write_body(AdWatched{"v1"}), reread<AdWatched>},
        {write_body(ClanFounded{"Os Mineiros", 7, 0}), reread<ClanFounded>},
        {write_body(ClanOpened{true, std::nullopt}), reread<ClanOpened>},
        {write_body(MilestoneClaimed{1'000'000, MilestoneScope::Seasonal}), reread<MilestoneClaimed>},
        {write_body(LevelReported{"ofensivo"}), reread<LevelReported>},
        {write_body(CampaignClaim{{{"1-1", true}, {"2-3", false}}, {"ouro"}}), reread<CampaignClaim>},
        {write_body(CampaignClaim{}), reread<CampaignClaim>},
    };
    // Equal bytes prove that writer and reader agree with each other, not that a key is spelled as
    // intended; the literal texts in the next test pin that.
    for (const RoundTrip& c : cases) EXPECT_EQ(c.read_back(c.written), c.written);
}

// How a member's description writes it: an empty optional as null, an
// empty left-out member not at all, an enumeration by its JSON name.
TEST(WebBodies, MembersAreWrittenByTheirKind) {
    // `birth_year` and the `race` of the next line are both empty optionals, yet the first is
    // written as null and the second vanishes. The difference lies in the member's description,
    // not in its C++ type.
    EXPECT_EQ(write_body(SignUpForm{"t", "n", std::nullopt}), R"({"ticket":"t","nick":"n","birth_year":null})");
    EXPECT_EQ(write_body(ItemWorn{std::nullopt, CosmeticSlot::Frame, std::nullopt}), R"({"skin":null,"kind":"frame"})");
    EXPECT_EQ(write_body(ItemWorn{"a", CosmeticSlot::Skin, Race::Anao}), R"({"skin":"a","kind":"skin","race":"anao"})");
    EXPECT_EQ(write_body(ClanFounded{"c", 1, 2}), R"({"name":"c","icon":1,"color":2})");
}

struct ReadCase {
    std::string_view what;
    std::string_view body;
    std::string expected;  // the body as read and written again, or "refused"
    std::function<std::string(std::string_view)> read;
};

// Reading is strict about kinds and lenient about layout: order, white space and unknown members
// don't matter, but nothing is converted, so 1990.0 is no integer and "true" no flag. Bounds are
// tried one step outside: icon 8 is refused where 7 passes, and 1000001 trophies where 1000000
// passes.
TEST(WebBodies, TheServiceTakesOnlyWhatTheDescriptionAllows) {
    // An accepted row expects the normal form, not its input: members return in the description's
    // order, an absent `birth_year` returns as null, a null `race` disappears, and an absent
    // `sample` is filled in as false.
    const ReadCase cases[] = {
        {"members in another order, an unknown one skipped", R"({"lang":"en","x":[1,{}],"email":"a"})",
         R"({"email":"a","lang":"en"})", reread<CodeAsked>},
        {"white space around", " {\"code\" : \"1\"}\n", R"({"code":"1"})", reread<CodeGiven>},
        {"an optional absent", R"({"ticket":"t","nick":"n"})", R"({"ticket":"t","nick":"n","birth_year":null})",
         reread<SignUpForm>},
        {"a left-out member null", R"({"skin":null,"kind":"emote","race":null})", R"({"skin":null,"kind":"emote"})",
         reread<ItemWorn>},
        {"not an object", R"(["a","pt"])", "refused", reread<CodeAsked>},
        {"empty", "", "refused", reread<CodeAsked>},
        {"a required member missing", R"({"email":"a"})", "refused", reread<CodeAsked>},
        {"a required member null", R"({"email":"a","lang":null})", "refused", reread<CodeAsked>},
        {"a member twice", R"({"code":"1","code":"2"})", "refused", reread<CodeGiven>},
        {"text after the body", R"({"code":"1"} {})", "refused", reread<CodeGiven>},
        {"a number for a text", R"({"code":1})", "refused", reread<CodeGiven>},
        {"a text for a flag", R"({"all_devices":"true"})", "refused", reread<LogOutAsked>},
        {"a fraction", R"({"year":1990.0})", "refused", reread<YearGiven>},
        {"past the width", R"({"year":65536})", "refused", reread<YearGiven>},
        {"negative for unsigned", R"({"skin":"a","currency":"coins","price":-1})", "refused", reread<ItemBought>},
        {"past 64 bits", R"({"skin":"a","to":9223372036854775808,"price":1})", "refused", reread<ItemGiven>},
        {"under a range", R"({"skin":"a","to":0,"price":1})", "refused", reread<ItemGiven>},
        {"over a range", R"({"name":"c","icon":8,"color":0})", "refused", reread<ClanFounded>},
        {"at a range's ends", R"({"name":"c","icon":0,"color":7})", R"({"name":"c","icon":0,"color":7})",
         reread<ClanFounded>},
        {"over a signed 32-bit balance", R"({"diamonds":2147483648})", "refused", reread<DiamondsExchanged>},
        {"over the road's end", R"({"trophies":1000001,"scope":"permanent"})", "refused", reread<MilestoneClaimed>},
        {"a name not listed", R"({"skin":"a","currency":"gold","price":1})", "refused", reread<ItemBought>},
        {"a name in another case", R"({"skin":null,"kind":"Skin"})", "refused", reread<ItemWorn>},
        {"a name as a one-member object", R"({"skin":"a","currency":{"coins":null},"price":1})", "refused",
         reread<ItemBought>},
        {"a left-out member of another kind", R"({"skin":null,"kind":"skin","race":3})", "refused", reread<ItemWorn>},
        {"defaulted members absent, nested too", R"({"nodes":[{"node":"1-1"}]})",
         R"({"nodes":[{"node":"1-1","sample":false}],"endings":[]})", reread<CampaignClaim>},
        {"a defaulted member null", R"({"nodes":[],"endings":null})", "refused", reread<CampaignClaim>},
        {"a nested record not an object", R"({"nodes":["1-1"]})", "refused", reread<CampaignClaim>},
        {"a nested record's member of another kind", R"({"nodes":[{"node":"1-1","sample":1}]})", "refused",
         reread<CampaignClaim>},
    };
    // Prints `what` because many rows share the expected text "refused", which alone wouldn't tell
    // them apart.
    for (const ReadCase& c : cases) EXPECT_EQ(c.read(c.body), c.expected) << c.what;
}

}  // namespace
}  // namespace kestrova::protocol::body
