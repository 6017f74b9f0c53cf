/*
 * Pins down the JSON form of the settings: what decoding accepts, fills in, drops or rejects, and
 * the exact text encoding produces. Most tests pass a literal through decode and compare whole
 * Settings values, so an unexpected change in a field the test does not mention also fails. The
 * account token stands apart, since decoding may take it from protected storage while encoding
 * leaves it out. Tests that decode therefore use a fixture with its own data folder.
 */
#include <gtest/gtest.h>

#include "client/settings/store.hpp"
#include "client/settings_test_support.hpp"

namespace {

using namespace kestrova::client::settings;
using kestrova::core::Mode;
using kestrova::protocol::Race;

// Decoding consults protected storage for the token: keep it in a scratch folder.
class SettingsJson : public kestrova::testing::DataFolderTest {};

// EXPECT_TRUE records a failure without leaving the function, which a fatal assertion could not do
// here because the function returns a value. After a failed decode the caller goes on with a plain
// Settings{}, so further mismatches may follow from the first one; the printed text and message
// show the real cause.
Settings decode(std::string_view text) {
    auto r = settings_from_json(text);
    EXPECT_TRUE(r) << text << "\n" << (r ? "" : r.error().message);
    return r ? *r : Settings{};
}

TEST_F(SettingsJson, EmptyObjectGivesDefaults) {
    EXPECT_EQ(decode("{}"), default_settings());
    EXPECT_EQ(decode(" \n{ }\t\n"), default_settings());
}

TEST_F(SettingsJson, MissingKeysTakeDefaults) {
    // The default language comes from the system, so it is set to Portuguese first. Es in the text
    // then differs from both the default here and the English fallback, which shows that the key
    // itself was read.
    env_.set("LANGUAGE", "pt_BR");
    Settings es = default_settings();
    EXPECT_EQ(es.lang, Lang::Pt);
    es.lang = Lang::Es;
    EXPECT_EQ(decode(R"({"lang": "Es"})"), es);

    // Unknown keys are skipped at the top level, inside a rules entry and inside maps_view,
    // whatever they nest. 255 is the top of the u8 range and is kept as it is, not clamped. A null
    // resolution means none is set.
    Settings r = decode(R"({"rules": {"Paint": {"time_secs": 120, "extra": [1, {"x": null}]}},
                            "unknown": {"deep": [true]}, "maps_view": {"stars": 4, "whatever": 1},
                            "music_volume": 255, "resolution": null})");
    // Starting from default rules and changing only time_secs shows that a partial entry takes its
    // other values from the defaults.
    kestrova::core::Rules paint;
    paint.time_secs = 120;
    ASSERT_EQ(r.rules.size(), 1u);
    EXPECT_EQ(r.rules.at(Mode::Paint), paint);
    EXPECT_EQ(r.maps_view.stars, 4);
    // maps_view was given without an order, so defaults fill in nested objects field by field and
    // do not stop at the top level.
    EXPECT_EQ(r.maps_view.order, "em_alta");
    EXPECT_EQ(r.music_volume, 255);
    EXPECT_FALSE(r.resolution);
}

TEST(SettingsLang, FromSystemTag) {
    struct Case {
        std::string_view tag;
        Lang lang;
    };
    // Only the language part counts, in either letter case: "es-419" gives Es and "PT" gives Pt.
    // An unsupported language, a lone "p" and an empty tag all fall back to English.
    const Case cases[] = {{"pt-BR", Lang::Pt}, {"PT", Lang::Pt}, {"es-419", Lang::Es}, {"en-US", Lang::En},
                          {"fr", Lang::En},    {"p", Lang::En},  {"", Lang::En}};
    for (const auto& c : cases) EXPECT_EQ(lang_from_tag(c.tag), c.lang) << c.tag;
}

TEST_F(SettingsJson, RejectsWhatDoesNotFit) {
    struct Case {
        std::string_view text;
        std::string_view error;  // the description's start
    };
    // Positions count from 1 and name the start of the offending token: in the first case column
    // 14 is the opening quote of the second "shake", and for 256 column 18 is its first digit.
    // Numeric cases use the first value outside a type, such as 65536 for u16. The players array
    // must hold exactly four entries, each with keys and pad, while gamepad may be left out.
    const Case cases[] = {
        {R"({"shake": 1, "shake": 2})", "duplicate field `shake` at line 1 column 14"},
        {R"({"rules": {"Classic": {"slots": 1, "slots": 2}}})", "duplicate field `slots`"},
        {R"({"maps_view": {"order": "a", "order": "b"}})", "duplicate field `order`"},
        {R"({"lang": "pt"})", "unknown variant `pt`, expected one of `Pt`, `En`, `Es` at line 1 column 10"},
        {R"({"lang": "Fr"})", "unknown variant `Fr`"},
        {R"({"effects": "Medium"})", "unknown variant `Medium`, expected one of `Minimal`, `Low`, `High`"},
        {R"({"race": "elfo"})", "unknown variant `elfo`"},
        {R"({"unlocked_races": ["Goblin"]})", "unknown variant `Goblin`"},
        {R"({"music_volume": 256})", "invalid value: integer `256`, expected u8 at line 1 column 18"},
        {R"({"music_volume": -1})", "invalid value: integer `-1`, expected u8"},
        {R"({"music_volume": 1.5})", "invalid type: floating point `1.5`, expected u8"},
        {R"({"music_volume": null})", "invalid type: null, expected u8"},
        {R"({"rules": {"Classic": {"time_secs": 65536}}})", "invalid value: integer `65536`, expected u16"},
        {R"({"rules": {"Classic": {"items_off": 4294967296}}})", "invalid value: integer `4294967296`, expected u32"},
        {R"({"rules": {"Classicc": {}}})", "unknown variant `Classicc`"},
        {R"({"maps": {"Nowhere": "Random"}})", "unknown variant `Nowhere`"},
        {R"({"flashes": 1})", "invalid type: integer `1`, expected a boolean"},
        {R"({"player_name": null})", "invalid type: null, expected a string"},
        {R"({"maps_view": {"slots": 2147483648}})", "invalid value: integer `2147483648`, expected i32"},
        {R"({"players": [{"keys": [], "pad": []}, {"keys": [], "pad": []}, {"keys": [], "pad": []}]})",
         "invalid length 3, expected an array of length 4"},
        {R"({"players": [{"keys": [], "pad": []}, {"keys": [], "pad": []}, {"keys": [], "pad": []},
                         {"keys": [], "pad": []}, {"keys": [], "pad": []}]})",
         "invalid length 5, expected an array of length 4"},
        {R"({"players": [{"keys": []}, {"keys": [], "pad": []}, {"keys": [], "pad": []}, {"keys": [], "pad": []}]})",
         "missing field `pad`"},
        {R"({"players": [{"pad": []}, {"keys": [], "pad": []}, {"keys": [], "pad": []}, {"keys": [], "pad": []}]})",
         "missing field `keys`"},
        {R"({"players": [{"keys": [], "pad": [], "gamepad": 300}, {"keys": [], "pad": []}, {"keys": [], "pad": []},
                         {"keys": [], "pad": []}]})",
         "invalid value: integer `300`, expected u8"},
        {R"({"players": [{"keys": [], "pad": [], "pad": []}, {"keys": [], "pad": []}, {"keys": [], "pad": []},
                         {"keys": [], "pad": []}]})",
         "duplicate field `pad`"},
        {R"({} x)", "trailing characters at line 1 column 4"},
        {R"({}{})", "trailing characters"},
        {R"([])", "invalid type: sequence, expected struct Settings"},
        {"", "EOF while parsing a value at line 1 column 1"},
        {"{\n  \"shake\": 3,\n}", "trailing comma at line 3 column 1"},
        {R"({"shake": 03})", "invalid number"},
        {"{\"player_name\": \"a\x01\"}", "control character"},
        {"{\"player_name\": \"\xff\"}", "invalid UTF-8"},
    };
    for (const auto& c : cases) {
        auto r = settings_from_json(c.text);
        // A fatal assertion is needed because r holds an error to read only when decoding failed.
        // It also ends the loop, so cases after a text that was wrongly accepted are not run.
        ASSERT_FALSE(r) << c.text;
        // Only the start is compared, so a case can leave out the position or the tail of a long
        // list of variants.
        EXPECT_TRUE(r.error().message.starts_with(c.error)) << c.text << "\n  got: " << r.error().message;
    }
}

TEST_F(SettingsJson, NestingIsBounded) {
    // The arrays sit under a key the settings do not know, so depth is counted even in values that
    // are skipped. Inside the outer object 100 nested arrays pass and 200 fail; the brackets are
    // balanced, so depth is the only reason to refuse.
    const std::string deep = R"({"x": )" + std::string(200, '[') + std::string(200, ']') + "}";
    auto r = settings_from_json(deep);
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().message.starts_with("recursion limit exceeded")) << r.error().message;
    const std::string fine = R"({"x": )" + std::string(100, '[') + std::string(100, ']') + "}";
    EXPECT_TRUE(settings_from_json(fine));
}

TEST_F(SettingsJson, MapChoicesThatNoLongerFitAreDropped) {
    // Three of the six entries survive. The Vulcao choice is dropped, as is a Custom id of 3
    // numbers where 16 are needed, and one whose last number, 256, does not fit a byte. Each loses
    // only its own entry and the decode still succeeds, whereas an unknown mode name as the key
    // rejects the whole text.
    const Settings s = decode(R"({"maps": {
        "Classic": {"Fixed": "Galeria"},
        "Deathmatch": "Random",
        "Paint": {"Fixed": "Vulcao"},
        "GoldRush": {"Custom": [0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,255]},
        "BattleRoyale": {"Custom": [0,1,2]},
        "Campaign": {"Custom": [0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,256]}
    }})");
    kestrova::core::MapId id;
    for (int i = 0; i < 15; ++i) id.bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    // 255 is the largest value a byte holds, so the GoldRush id is kept where the Campaign id, one
    // higher in the last place, is dropped.
    id.bytes[15] = 255;
    const std::map<Mode, kestrova::core::MapChoice> expected{
        {Mode::Classic, kestrova::core::map_choice::Fixed{kestrova::core::Trick::Galeria}},
        {Mode::Deathmatch, kestrova::core::map_choice::Random{}},
        {Mode::GoldRush, kestrova::core::map_choice::Custom{id}},
    };
    EXPECT_EQ(s.maps, expected);
    // A later entry for a mode wins, in rules and in maps.
    const Settings later = decode(R"({"maps": {"Paint": "Random", "Paint": {"Fixed": "Termal"}},
                                      "rules": {"Paint": {"slots": 4}, "Paint": {"slots": 8}}})");
    // Modes are map keys, so repeating one is allowed, unlike a repeated field such as slots
    // inside one rules entry, which is an error.
    EXPECT_EQ(later.maps.at(Mode::Paint), kestrova::core::MapChoice(kestrova::core::map_choice::Fixed{kestrova::core::Trick::Termal}));
    EXPECT_EQ(later.rules.at(Mode::Paint).slots, 8);
}

TEST_F(SettingsJson, EncodesInItsStatedForm) {
    Settings s = default_settings();
    // The default language follows the system, so it is fixed here to keep the expected text the
    // same on every machine.
    s.lang = Lang::Pt;
    const std::string text = settings_to_json(s);
    // The text is matched byte for byte: two spaces per level, one array element per line and
    // fields in a set order.
    EXPECT_TRUE(text.starts_with("{\n  \"lang\": \"Pt\",\n  \"music_volume\": 6,\n  \"sfx_volume\": 8,\n"
                                 "  \"players\": [\n    {\n      \"keys\": [\n        \"KeyW\",\n"))
        << text;
    EXPECT_NE(text.find("      \"gamepad\": 0,\n      \"pad\": [\n        \"South\",\n        \"East\",\n"),
              std::string::npos);
    // Empty objects and arrays stay on one line, without a break between their brackets.
    EXPECT_NE(text.find("\n  \"mode\": \"Classic\",\n  \"rules\": {},\n  \"maps\": {},\n  \"shake\": 3,\n"),
              std::string::npos);
    // An unset value is written as null, not left out, so its key is still present in the file.
    EXPECT_NE(text.find("\n  \"resolution\": null,\n"), std::string::npos);
    EXPECT_NE(text.find("\n  \"account_token\": null,\n  \"tutorials_seen\": [],\n  \"skin\": null,\n"),
              std::string::npos);
    EXPECT_NE(text.find("\n  \"emotes\": [],\n  \"race\": \"humano\",\n  \"maps_view\": {\n    \"order\": \"em_alta\","),
              std::string::npos);
    // The text ends at the closing brace, with no line end after it.
    EXPECT_TRUE(text.ends_with("\n  \"unlocked_races\": []\n}")) << text;
    EXPECT_EQ(decode(text), s);
}

TEST_F(SettingsJson, RoundTripsAFullRecordAndNeverWritesTheToken) {
    // Fills the record with values likely to be lost on the way: cleared optionals, the ends of
    // the integer ranges, and text that needs escaping.
    Settings s = default_settings();
    s.lang = Lang::Es;
    s.music_volume = 200;
    s.players[2].keys[1].reset();
    s.players[0].gamepad.reset();
    s.mode = Mode::BattleRoyale;
    kestrova::core::Rules rules;
    rules.items = kestrova::core::ItemAmount::Many;
    rules.items_off.bits = 0xFFFFFFFFu;
    rules.bot_level = kestrova::core::BotLevel::Hard;
    rules.time_secs = 65535;
    // Campaign is put in before Classic so that the order check on the text has something to
    // prove.
    s.rules[Mode::Campaign] = rules;
    s.rules[Mode::Classic] = kestrova::core::Rules{};
    kestrova::core::MapId id;
    id.bytes.fill(7);
    s.maps[Mode::Paint] = kestrova::core::map_choice::Custom{id};
    s.maps[Mode::Classic] = kestrova::core::map_choice::Fixed{kestrova::core::Trick::Alagada};
    s.effects = EffectsLevel::Minimal;
    s.resolution = Resolution::Medium;
    s.emotes_from = EmotesFrom::Friends;
    s.player_name = "Zé \"Pavio\" \\ Curto";
    s.server_url = "ws://127.0.0.1:7000/ws";
    s.account_token = "secret-token.123";
    s.tutorials_seen = {"movimento", "bomba"};
    s.looks.skin = "mineiro_ouro";
    s.looks.emotes = {"aceno", "risada"};
    s.looks.race = Race::Esqueleto;
    s.maps_view.kind = "arena";
    s.maps_view.difficulty = {-3, 2147483647};
    // Written as a subtraction because 2147483648 does not fit a 32-bit int, so the smallest value
    // has no direct int literal.
    s.maps_view.slots = -2147483647 - 1;
    s.maps_view.symmetric = true;
    s.unlocked_races = {Race::Anao, Race::Goblin};

    const std::string text = settings_to_json(s);
    EXPECT_EQ(text.find("secret-token"), std::string::npos);
    EXPECT_NE(text.find("\"Zé \\\"Pavio\\\" \\\\ Curto\""), std::string::npos);  // UTF-8 kept, quotes escaped
    // Modes are listed in mode order, whatever order they were set in.
    EXPECT_LT(text.find("\"Classic\": {\n"), text.find("\"Campaign\": {\n"));
    // Encoding does not store the token anywhere, and nothing else in this test does, so decoding
    // finds none and the expected record must have it cleared.
    Settings expected = s;
    expected.account_token.reset();  // it lives in protected storage, not in the text
    EXPECT_EQ(decode(text), expected);
}

TEST_F(SettingsJson, OutputOrderDoesNotFollowTheInput) {
    // Both inputs hold the same four values with the keys in a different order, so equal output
    // shows that the order comes from the encoder.
    const Settings a = decode(R"({"bots": 2, "humans": 2, "lang": "En", "shake": 0})");
    const Settings b = decode(R"({"shake": 0, "lang": "En", "humans": 2, "bots": 2})");
    EXPECT_EQ(settings_to_json(a), settings_to_json(b));
}

TEST_F(SettingsJson, ATokenInTheClearIsReported) {
    bool in_clear = false;
    auto r = settings_from_json(R"({"account_token": "abc"})", &in_clear);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->account_token, "abc");
    EXPECT_TRUE(in_clear);
    // in_clear is still true from the first call, so reading false afterwards shows that the
    // decoder writes the flag on this call too and does not merely raise it. A null token is not
    // one in the clear.
    r = settings_from_json(R"({"account_token": null})", &in_clear);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->account_token);
    EXPECT_FALSE(in_clear);
    // Without one in the file, the token is the one in protected storage.
    ASSERT_TRUE(store_account_token(std::string("stored-1")));
    EXPECT_EQ(decode("{}").account_token, "stored-1");
    // A token in the text wins over the stored one, which is what lets an old plain token be
    // picked up.
    EXPECT_EQ(decode(R"({"account_token": "file-2"})").account_token, "file-2");
    // Storing nullopt erases the entry, so the last decode finds a token in neither place.
    ASSERT_TRUE(store_account_token(std::nullopt));
    EXPECT_FALSE(decode("{}").account_token);
}

}  // namespace
