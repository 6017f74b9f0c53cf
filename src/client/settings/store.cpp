/*
 * Turns the settings record into the JSON text of settings.json and back, and moves it between
 * memory, the data folder and protected storage. Loading parses the text into a tree of values,
 * decodes that over the defaults, repairs old content and lays the environment's values on top
 * last. Saving gathers a record and its destinations into a PendingSave, then stores the token
 * before the file. The decoding steps share one convention: an empty result is success, and a
 * failure ends the whole read. The token travels apart from the text, which is written with null
 * in its place.
 */
#include "client/settings/store.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <set>

#include "base/log.hpp"
#include "client/data_files.hpp"
#include "client/env.hpp"
#include "engine/os/files.hpp"
#include "engine/os/paths.hpp"
#include "engine/os/secrets.hpp"
#include "protocol/json/json_value.hpp"
#include "protocol/validation.hpp"
#include "protocol/wire_keys.hpp"

namespace kestrova::client::settings {

namespace json = protocol::json;

using controls::SlotControls;
using controls::StoredControls;
using core::Mode;
using core::Rules;
using protocol::Race;

namespace {

// ---- names of enumerations in the file ---------------------------------------

constexpr std::array<std::string_view, 3> kLangNames{"Pt", "En", "Es"};
// These tables are indexed by the enumerator's number when writing and searched for that number
// when reading, so their order must follow the enumeration: EffectsLevel::Low is 1 and
// kEffectsNames[1] is "Low". For the tables used with read_enum, renaming an entry makes a file
// holding the old name fail to decode.
constexpr std::array<std::string_view, 3> kEffectsNames{"Minimal", "Low", "High"};
constexpr std::array<std::string_view, 3> kResolutionNames{"High", "Medium", "Low"};
constexpr std::array<std::string_view, 3> kEmotesFromNames{"All", "Friends", "None"};
constexpr std::array<std::string_view, 6> kModeNames{"Classic", "Deathmatch",   "GoldRush",
                                                     "Paint",   "BattleRoyale", "Campaign"};
// A reference to the protocol's own table, so that a race has one spelling in both places.
constexpr const auto& kRaceNames = protocol::wire::kRaces;
constexpr std::array<std::string_view, 4> kItemAmountNames{"None", "Few", "Normal", "Many"};
constexpr std::array<std::string_view, 4> kBotLevelNames{"Rookie", "Easy", "Normal", "Hard"};
// Searched by map_choice_from, where a name not listed drops the map choice instead of failing the
// read.
constexpr std::array<std::string_view, 9> kTrickNames{"Galeria", "Paiol",   "Cristal", "Britagem", "Escorada",
                                                      "Ramal",   "Gaiolas", "Termal",  "Alagada"};

// The value indexes the table without a bounds check, so it must be an enumerator below N. The
// decoders give no other, since they take the number from the same table.
template <typename E, std::size_t N>
std::string_view name_of(const std::array<std::string_view, N>& names, E value) {
    return names[static_cast<std::size_t>(value)];
}

// ---- encoding ------------------------------------------------------------------

using Json = nlohmann::ordered_json;

// An unset option is written as an explicit null, which read_optional_text turns back into an
// unset one.
Json optional_text(const std::optional<std::string>& v) { return v ? Json(*v) : Json(nullptr); }
template <typename T>
Json optional_int(const std::optional<T>& v) {
    return v ? Json(*v) : Json(nullptr);
}
Json text_list(const std::vector<std::string>& v) {
    Json a = Json::array();
    for (const auto& s : v) a.push_back(s);
    return a;
}

Json rules_json(const Rules& r) {
    Json o = Json::object();
    o["wins_to_match"] = r.wins_to_match;
    o["time_secs"] = r.time_secs;
    o["sudden_death"] = r.sudden_death;
    o["respawn_secs"] = r.respawn_secs;
    o["items"] = name_of(kItemAmountNames, r.items);
    o["curses"] = r.curses;
    o["items_off"] = r.items_off.bits;
    o["arsenal"] = r.arsenal;
    o["hide_score_at_end"] = r.hide_score_at_end;
    o["slots"] = r.slots;
    o["team_size"] = r.team_size;
    o["bot_level"] = name_of(kBotLevelNames, r.bot_level);
    return o;
}

// Gives one of the three forms map_choice_from reads back: the string "Random", an object with the
// single key "Fixed" and a trick's name, or one with the single key "Custom" and the identifier's
// bytes as a list of numbers.
Json map_choice_json(const core::MapChoice& choice) {
    if (const auto* fixed = std::get_if<core::map_choice::Fixed>(&choice))
        return Json{{"Fixed", name_of(kTrickNames, fixed->trick)}};
    if (const auto* custom = std::get_if<core::map_choice::Custom>(&choice)) {
        Json bytes = Json::array();
        for (auto b : custom->id.bytes) bytes.push_back(b);
        return Json{{"Custom", std::move(bytes)}};
    }
    return Json("Random");
}

// The file holds the stored form of the bindings, in which keys and pad buttons are text. An
// unbound key is written as null rather than skipped, so the keys after it keep their place in the
// list.
Json controls_json(const SlotControls& slot) {
    const StoredControls stored = controls::controls_to_stored(slot);
    Json o = Json::object();
    Json keys = Json::array();
    for (const auto& k : stored.keys) keys.push_back(optional_text(k));
    o["keys"] = std::move(keys);
    o["gamepad"] = optional_int(stored.gamepad);
    o["pad"] = text_list(stored.pad);
    return o;
}

// ---- decoding -------------------------------------------------------------------

using json::Kind;
using json::Value;

// A failure whose message is already complete; settings_from_json copies it into a DecodeError.
struct Fail {
    std::string message;
};

// Every decoding step either fills its output or gives the error; the first
// error ends the read.
using Step = std::optional<Fail>;

// Takes the position of the offending value, so that the message logged for a bad file can point
// to the place in it.
Fail fail_at(std::string_view what, json::Position at) { return Fail{json::error_at(what, at).message}; }
Fail invalid_type(const Value& v, std::string_view expected) {
    return fail_at(fmt::format("invalid type: {}, expected {}", json::describe(v), expected), v.at);
}

// Reads an integer into T after checking that it fits. The parser gives the sign and the magnitude
// apart, so the range is tested before any conversion could wrap. For a u8, 256 is an "invalid
// value" error, while a string or a number not marked as an integer is an "invalid type" one.
template <typename T>
Step read_int(const Value& v, T& out, std::string_view expected) {
    if (v.kind != Kind::Number || !v.integer) return invalid_type(v, expected);
    using Limits = std::numeric_limits<T>;
    bool fits;
    if (v.overflow) {
        fits = false;
    } else if (v.negative) {
        // The negative side reaches one further than the positive: for an i32 the magnitude may be
        // 2147483648 here, but only 2147483647 below. An unsigned T takes no number marked
        // negative.
        fits = Limits::is_signed && v.magnitude <= static_cast<std::uint64_t>(Limits::max()) + 1;
    } else {
        fits = v.magnitude <= static_cast<std::uint64_t>(Limits::max());
    }
    if (!fits)
        return fail_at(fmt::format("invalid value: integer `{}`, expected {}", v.text, expected), v.at);
    // Subtracting 1 before the negation and again after it keeps the lowest 64-bit value within
    // range on the way: a magnitude of 5 gives -4 - 1 = -5. A negative zero wraps to -1 inside the
    // cast and comes out as 1 - 1 = 0.
    if (v.negative)
        out = static_cast<T>(-static_cast<std::int64_t>(v.magnitude - 1) - 1);
    else
        out = static_cast<T>(v.magnitude);
    return std::nullopt;
}
Step read_u8(const Value& v, std::uint8_t& out) { return read_int(v, out, "u8"); }

Step read_bool(const Value& v, bool& out) {
    if (v.kind != Kind::Bool) return invalid_type(v, "a boolean");
    out = v.boolean;
    return std::nullopt;
}

Step read_text(const Value& v, std::string& out) {
    if (v.kind != Kind::String) return invalid_type(v, "a string");
    out = v.text;
    return std::nullopt;
}

// Null is a value here, not an error: it clears whatever the output held before.
Step read_optional_text(const Value& v, std::optional<std::string>& out) {
    if (v.kind == Kind::Null) {
        out.reset();
        return std::nullopt;
    }
    if (v.kind != Kind::String) return invalid_type(v, "a string or null");
    out = v.text;
    return std::nullopt;
}

Step read_text_list(const Value& v, std::vector<std::string>& out) {
    if (v.kind != Kind::Array) return invalid_type(v, "a sequence");
    out.clear();
    // The item is added before it is decoded, so a bad one leaves an empty string at the end of
    // the list. That does no harm, because a failure makes settings_from_json discard the whole
    // record.
    for (const auto& item : v.items) {
        if (auto e = read_text(item, out.emplace_back())) return e;
    }
    return std::nullopt;
}

// Gives the end of an error message, such as "one of `High`, `Medium`, `Low`". E appears in no
// parameter, so the caller has to name it.
template <typename E, std::size_t N>
std::string expected_variants(const std::array<std::string_view, N>& names) {
    std::string s = "one of ";
    for (std::size_t i = 0; i < N; ++i) s += fmt::format("{}`{}`", i ? ", " : "", names[i]);
    return s;
}

// Finds the text in the table and turns its index into the enumerator. The match is exact, so
// "High" reads as a Resolution but "high" is an unknown variant. The output is untouched on
// failure.
template <typename E, std::size_t N>
Step read_enum(const Value& v, const std::array<std::string_view, N>& names, E& out) {
    if (v.kind != Kind::String) return invalid_type(v, "a string");
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == v.text) {
            out = static_cast<E>(i);
            return std::nullopt;
        }
    }
    return fail_at(fmt::format("unknown variant `{}`, expected {}", v.text, expected_variants<E>(names)),
                   v.at);
}

Step expect_object(const Value& v, std::string_view what) {
    if (v.kind != Kind::Object) return invalid_type(v, what);
    return std::nullopt;
}

// Walks an object's members: a key listed in `known` may appear once; other
// keys are skipped. `field` decodes one known member.
template <typename F>
Step read_struct(const Value& v, std::string_view what, std::initializer_list<std::string_view> known,
                 F field) {
    // A known key that is absent is no error: its field keeps what the caller put there
    // beforehand, which is why the callers start from defaults.
    if (auto e = expect_object(v, what)) return e;
    std::set<std::string_view> seen;
    for (const auto& m : v.members) {
        // Unknown keys are passed over before the duplicate check, so even a repeated one does not
        // fail the read.
        if (std::find(known.begin(), known.end(), m.key) == known.end()) continue;
        if (!seen.insert(m.key).second) return fail_at(fmt::format("duplicate field `{}`", m.key), m.at);
        if (auto e = field(m.key, m.value)) return e;
    }
    return std::nullopt;
}

Step read_rules(const Value& v, Rules& r) {
    // Each entry starts from the built-in rules, so one that gives only "slots" has the built-in
    // value in every field it leaves out, and nothing carries over from what the output held.
    r = Rules{};
    return read_struct(v, "struct Rules",
                       {"wins_to_match", "time_secs", "sudden_death", "respawn_secs", "items", "curses",
                        "items_off", "arsenal", "hide_score_at_end", "slots", "team_size", "bot_level"},
                       [&](std::string_view k, const Value& x) -> Step {
                           if (k == "wins_to_match") return read_u8(x, r.wins_to_match);
                           if (k == "time_secs") return read_int(x, r.time_secs, "u16");
                           if (k == "sudden_death") return read_bool(x, r.sudden_death);
                           if (k == "respawn_secs") return read_u8(x, r.respawn_secs);
                           if (k == "items") return read_enum(x, kItemAmountNames, r.items);
                           if (k == "curses") return read_bool(x, r.curses);
                           if (k == "items_off") return read_int(x, r.items_off.bits, "u32");
                           if (k == "arsenal") return read_bool(x, r.arsenal);
                           if (k == "hide_score_at_end") return read_bool(x, r.hide_score_at_end);
                           if (k == "slots") return read_u8(x, r.slots);
                           if (k == "team_size") return read_u8(x, r.team_size);
                           // The last key needs no test, because read_struct passes on only the
                           // keys listed above. A key added to that list needs its own line before
                           // this one, or its value would be decoded as the bot level.
                           return read_enum(x, kBotLevelNames, r.bot_level);
                       });
}

// A stored map choice that no longer makes sense gives none.
std::optional<core::MapChoice> map_choice_from(const Value& v) {
    // This reader returns no error at all: an unknown trick or a broken identifier costs one mode
    // its map choice, not the player the whole record.
    if (v.kind == Kind::String) {
        if (v.text == "Random") return core::map_choice::Random{};
        return std::nullopt;
    }
    // A choice with data is an object of exactly one member, whose key tells the kind; an empty
    // object or one with two members is dropped.
    if (v.kind != Kind::Object || v.members.size() != 1) return std::nullopt;
    const json::Member& m = v.members.front();
    if (m.key == "Fixed") {
        if (m.value.kind != Kind::String) return std::nullopt;
        for (std::size_t i = 0; i < kTrickNames.size(); ++i)
            if (kTrickNames[i] == m.value.text) return core::map_choice::Fixed{static_cast<core::Trick>(i)};
        return std::nullopt;
    }
    if (m.key == "Custom") {
        // The identifier is exactly 16 numbers from 0 to 255. A single one outside that range
        // drops the choice, since cutting it down to a byte (256 would become 0) would name a
        // different map.
        if (m.value.kind != Kind::Array || m.value.items.size() != 16) return std::nullopt;
        core::map_choice::Custom custom;
        for (std::size_t i = 0; i < 16; ++i) {
            const Value& b = m.value.items[i];
            if (b.kind != Kind::Number || !b.integer || b.negative || b.overflow || b.magnitude > 255)
                return std::nullopt;
            custom.id.bytes[i] = static_cast<std::uint8_t>(b.magnitude);
        }
        return custom;
    }
    return std::nullopt;
}

// The mode is an object key and not a value, so it is wrapped as a string value at the member's
// position; read_enum then gives the same matching and error text as elsewhere.
Step read_mode_key(const json::Member& m, Mode& mode) {
    Value key;
    key.kind = Kind::String;
    key.text = m.key;
    key.at = m.at;
    return read_enum(key, kModeNames, mode);
}

// Decodes one slot into the stored form and converts it at the end, so the output changes only
// when the whole slot has been read. An absent or null "gamepad" leaves the slot without a pad.
Step read_stored_controls(const Value& v, SlotControls& out) {
    StoredControls stored;
    // read_struct does not report absent keys, so these flags record that the two required lists
    // were seen. They are checked after the walk, which lets an error inside a member be reported
    // first.
    bool has_keys = false;
    bool has_pad = false;
    auto e = read_struct(v, "struct StoredControls", {"keys", "gamepad", "pad"},
                         [&](std::string_view k, const Value& x) -> Step {
                             if (k == "keys") {
                                 has_keys = true;
                                 if (x.kind != Kind::Array) return invalid_type(x, "a sequence");
                                 for (const auto& item : x.items)
                                     if (auto e2 = read_optional_text(item, stored.keys.emplace_back()))
                                         return e2;
                                 return std::nullopt;
                             }
                             if (k == "pad") {
                                 has_pad = true;
                                 return read_text_list(x, stored.pad);
                             }
                             if (x.kind == Kind::Null) return std::nullopt;
                             std::uint8_t pad = 0;
                             if (auto e2 = read_u8(x, pad)) return e2;
                             stored.gamepad = pad;
                             return std::nullopt;
                         });
    if (e) return e;
    if (!has_keys) return fail_at("missing field `keys`", v.at);
    if (!has_pad) return fail_at("missing field `pad`", v.at);
    out = controls::controls_from_stored(stored);
    return std::nullopt;
}

// The number is read into a local first, so a failed read leaves the output as it was; null clears
// it.
template <typename T>
Step read_optional_i32(const Value& v, std::optional<T>& out) {
    if (v.kind == Kind::Null) {
        out.reset();
        return std::nullopt;
    }
    T x{};
    if (auto e = read_int(v, x, "i32")) return e;
    out = x;
    return std::nullopt;
}

Step read_maps_view(const Value& v, MapsView& out) {
    // Filters the file does not mention take their defaults, whatever the output held before.
    out = maps_view_default();
    return read_struct(v, "struct MapsView",
                       {"order", "period", "kind", "mode", "difficulty", "tags", "tricks", "symmetric",
                        "slots", "stars", "unplayed"},
                       [&](std::string_view k, const Value& x) -> Step {
                           if (k == "order") return read_text(x, out.order);
                           if (k == "period") return read_text(x, out.period);
                           if (k == "kind") return read_optional_text(x, out.kind);
                           if (k == "mode") return read_optional_text(x, out.mode);
                           if (k == "difficulty") {
                               if (x.kind != Kind::Array) return invalid_type(x, "a sequence");
                               // The list is emptied first, so the file's values replace the
                               // earlier ones instead of following them.
                               out.difficulty.clear();
                               for (const auto& item : x.items)
                                   if (auto e = read_int(item, out.difficulty.emplace_back(), "i32"))
                                       return e;
                               return std::nullopt;
                           }
                           if (k == "tags") return read_text_list(x, out.tags);
                           if (k == "tricks") return read_text_list(x, out.tricks);
                           if (k == "symmetric") return read_bool(x, out.symmetric);
                           if (k == "slots") return read_optional_i32(x, out.slots);
                           if (k == "stars") return read_optional_i32(x, out.stars);
                           return read_bool(x, out.unplayed);
                       });
}

// Decodes the whole file over the defaults already in `s`. A token found in the text goes to
// `file_token` and not into the record, so that the caller can tell it from the one in protected
// storage. After an error `s` is partly filled and must not be used.
Step read_root(const Value& root, Settings& s, std::optional<std::string>& file_token) {
    return read_struct(
        root, "struct Settings",
        {"lang",        "music_volume", "sfx_volume",  "players",        "humans",
         "bots",        "mode",         "rules",       "maps",           "shake",
         "flashes",     "effects",      "resolution",  "video_defaults", "controls_version",
         "emotes_from", "player_name",  "server_url",  "account_token",  "tutorials_seen",
         "skin",        "dynamite",     "celebration", "frame",          "tombstone",
         "emotes",      "race",         "maps_view",   "unlocked_races"},
        [&](std::string_view k, const Value& x) -> Step {
            if (k == "lang") return read_enum(x, kLangNames, s.lang);
            if (k == "music_volume") return read_u8(x, s.music_volume);
            if (k == "sfx_volume") return read_u8(x, s.sfx_volume);
            if (k == "players") {
                if (x.kind != Kind::Array) return invalid_type(x, "an array of length 4");
                // The length must be exactly four, one entry for each slot; a list of three or
                // five fails the whole read.
                if (x.items.size() != 4)
                    return fail_at(
                        fmt::format("invalid length {}, expected an array of length 4", x.items.size()),
                        x.at);
                for (std::size_t i = 0; i < 4; ++i)
                    if (auto e = read_stored_controls(x.items[i], s.players[i])) return e;
                return std::nullopt;
            }
            if (k == "humans") return read_u8(x, s.humans);
            if (k == "bots") return read_u8(x, s.bots);
            if (k == "mode") return read_enum(x, kModeNames, s.mode);
            if (k == "rules") {
                if (auto e = expect_object(x, "a map")) return e;
                s.rules.clear();
                // This walk has no duplicate check, unlike read_struct: a mode named twice keeps
                // the rules of its later entry. An unknown mode name ends the read.
                for (const auto& m : x.members) {
                    Mode mode{};
                    if (auto e = read_mode_key(m, mode)) return e;
                    Rules r;
                    if (auto e = read_rules(m.value, r)) return e;
                    s.rules[mode] = r;
                }
                return std::nullopt;
            }
            if (k == "maps") {
                if (auto e = expect_object(x, "a map")) return e;
                s.maps.clear();
                for (const auto& m : x.members) {
                    // Only the choice is forgiven when it makes no sense; an unknown mode name is
                    // still an error, as it is under "rules".
                    Mode mode{};
                    if (auto e = read_mode_key(m, mode)) return e;
                    if (auto choice = map_choice_from(m.value))
                        s.maps[mode] = *choice;
                    else
                        s.maps.erase(
                            mode);  // a later entry for a mode replaces an earlier one, even a bad one
                }
                return std::nullopt;
            }
            if (k == "shake") return read_u8(x, s.shake);
            if (k == "flashes") return read_bool(x, s.flashes);
            if (k == "effects") return read_enum(x, kEffectsNames, s.effects);
            if (k == "resolution") {
                if (x.kind == Kind::Null) {
                    s.resolution.reset();
                    return std::nullopt;
                }
                Resolution r{};
                if (auto e = read_enum(x, kResolutionNames, r)) return e;
                s.resolution = r;
                return std::nullopt;
            }
            if (k == "video_defaults") return read_u8(x, s.video_defaults);
            if (k == "controls_version") return read_u8(x, s.controls_version);
            if (k == "emotes_from") return read_enum(x, kEmotesFromNames, s.emotes_from);
            if (k == "player_name") return read_text(x, s.player_name);
            if (k == "server_url") return read_text(x, s.server_url);
            if (k == "account_token") return read_optional_text(x, file_token);
            if (k == "tutorials_seen") return read_text_list(x, s.tutorials_seen);
            // The keys from "skin" to "race" lie at the top level of the file although the record
            // groups them in `looks`; settings_to_json writes them the same way.
            if (k == "skin") return read_optional_text(x, s.looks.skin);
            if (k == "dynamite") return read_optional_text(x, s.looks.dynamite);
            if (k == "celebration") return read_optional_text(x, s.looks.celebration);
            if (k == "frame") return read_optional_text(x, s.looks.frame);
            if (k == "tombstone") return read_optional_text(x, s.looks.tombstone);
            if (k == "emotes") return read_text_list(x, s.looks.emotes);
            if (k == "race") return read_enum(x, kRaceNames, s.looks.race);
            if (k == "maps_view") return read_maps_view(x, s.maps_view);
            // unlocked_races
            if (x.kind != Kind::Array) return invalid_type(x, "a sequence");
            // Reaching this point means the key is "unlocked_races", the one listed key not tested
            // above.
            s.unlocked_races.clear();
            for (const auto& item : x.items)
                if (auto e = read_enum(item, kRaceNames, s.unlocked_races.emplace_back())) return e;
            return std::nullopt;
        });
}

// ---- protected storage ------------------------------------------------------------

bool& secret_service_enabled() {
    // A local static exists from the first call on, whatever the order in which globals are set
    // up. token_store reads it anew each time, so a switch takes effect with the next store made.
    static bool enabled = true;
    return enabled;
}

// Describes where the token is kept, or gives none without a data folder. The switch is tested
// before the service, so a program that turned it off does not even ask whether the service is
// there.
std::optional<engine::os::SecretStore> token_store() {
    auto folder = engine::os::data_folder();
    if (!folder) return std::nullopt;
    return engine::os::SecretStore{*folder,
                                   secret_service_enabled() && engine::os::secret_service_available()};
}

// ---- load and save -------------------------------------------------------------------

constexpr std::string_view kSettingsFile = "settings.json";

// Only the variable's presence counts, not its text: a value of "0" asks for the same as "1".
bool present(std::string_view legacy_name) { return env::env_lookup(legacy_name).has_value(); }

// Old files bound nothing to Taunt and could give it a button another action
// already uses; bring them to the current bindings.
void migrate_controls(controls::ControlBindings& players) {
    using engine::GamepadButton;
    using engine::KeyCode;
    constexpr std::array<KeyCode, 4> kDefaultTaunt{KeyCode::KeyQ, KeyCode::ControlRight, KeyCode::KeyY,
                                                   KeyCode::NumpadSubtract};
    // Keys are looked up in a copy taken before any change, so what one slot receives does not
    // depend on what this loop gave the slots before it.
    const controls::ControlBindings before = players;
    const auto bound_anywhere = [&](KeyCode key) {
        for (const auto& slot : before)
            for (const auto& k : slot.keys)
                if (k == key) return true;
        return false;
    };
    constexpr auto taunt = static_cast<std::size_t>(controls::ControlAction::Taunt);
    for (std::size_t s = 0; s < 4; ++s) {
        SlotControls& slot = players[s];
        // The default is given only when the slot has no taunt key of its own and no slot uses
        // that key for anything. If slot 3 already has KeyQ on some action, slot 0 stays without a
        // taunt key.
        if (!bound_anywhere(kDefaultTaunt[s]) && !slot.keys[taunt]) slot.keys[taunt] = kDefaultTaunt[s];
        const auto& pad = slot.pad;
        // Looks at the first three buttons only. When the fourth repeats one of them, it alone
        // moves, to the first button in the table that none of the three uses; if there is no such
        // button it stays as it was.
        const auto used = [&](GamepadButton b) { return pad[0] == b || pad[1] == b || pad[2] == b; };
        if (used(pad[3])) {
            for (const auto& row : controls::pad_button_table()) {
                if (!used(row.button)) {
                    slot.pad[3] = row.button;
                    break;
                }
            }
        }
    }
}

// Repairs a decoded record before anything else sees it. Each version field becomes 1 once its
// repair is done, so after the next save the repair does not run again over the player's later
// choices.
void fix_up(Settings& s) {
    const Settings d = default_settings();
    if (s.video_defaults == 0) {
        s.flashes = d.flashes;
        s.effects = d.effects;
        s.shake = d.shake;
        s.video_defaults = 1;
    }
    if (s.controls_version == 0) {
        migrate_controls(s.players);
        s.controls_version = 1;
    }
    // A name that normalize_nick refuses becomes empty instead of failing the load.
    s.player_name = protocol::normalize_nick(s.player_name).value_or(std::string());
    // A blank address becomes the default one. The old development address is replaced too, and
    // the token is dropped with it, so that it does not follow the player to a different server.
    if (env::trim_white_space(s.server_url).empty()) {
        s.server_url = std::string(kDefaultServerUrl);
    } else if (s.server_url == kLegacyDevServerUrl) {
        s.server_url = std::string(kDefaultServerUrl);
        s.account_token.reset();
    }
    // load_account_token has already checked the form of a stored token, but one taken from the
    // file's text arrives here unchecked.
    if (s.account_token && !well_formed_token(*s.account_token)) s.account_token.reset();
}

// The copy of the record that may reach the disk: values the environment set

}  // namespace

// Writes the keys in the order they are set here, as ordered_json keeps insertion order, indented
// by two spaces. A field added to the record needs a line here as well as its key and its reader
// in read_root; with only one side it would not survive a save and a load.
std::string settings_to_json(const Settings& s) {
    Json o = Json::object();
    o["lang"] = name_of(kLangNames, s.lang);
    o["music_volume"] = s.music_volume;
    o["sfx_volume"] = s.sfx_volume;
    Json players = Json::array();
    for (const auto& slot : s.players) players.push_back(controls_json(slot));
    o["players"] = std::move(players);
    o["humans"] = s.humans;
    o["bots"] = s.bots;
    o["mode"] = name_of(kModeNames, s.mode);
    Json rules = Json::object();
    // Only the modes present in the record get an entry, in the map's own order, so equal records
    // give equal text.
    for (const auto& [mode, r] : s.rules) rules[std::string(name_of(kModeNames, mode))] = rules_json(r);
    o["rules"] = std::move(rules);
    Json maps = Json::object();
    for (const auto& [mode, m] : s.maps) maps[std::string(name_of(kModeNames, mode))] = map_choice_json(m);
    o["maps"] = std::move(maps);
    o["shake"] = s.shake;
    o["flashes"] = s.flashes;
    o["effects"] = name_of(kEffectsNames, s.effects);
    o["resolution"] = s.resolution ? Json(name_of(kResolutionNames, *s.resolution)) : Json(nullptr);
    o["video_defaults"] = s.video_defaults;
    o["controls_version"] = s.controls_version;
    o["emotes_from"] = name_of(kEmotesFromNames, s.emotes_from);
    o["player_name"] = s.player_name;
    o["server_url"] = s.server_url;
    o["account_token"] = nullptr;  // the token lives in protected storage
    o["tutorials_seen"] = text_list(s.tutorials_seen);
    o["skin"] = optional_text(s.looks.skin);
    o["dynamite"] = optional_text(s.looks.dynamite);
    o["celebration"] = optional_text(s.looks.celebration);
    o["frame"] = optional_text(s.looks.frame);
    o["tombstone"] = optional_text(s.looks.tombstone);
    o["emotes"] = text_list(s.looks.emotes);
    o["race"] = name_of(kRaceNames, s.looks.race);
    const MapsView& v = s.maps_view;
    Json view = Json::object();
    view["order"] = v.order;
    view["period"] = v.period;
    view["kind"] = optional_text(v.kind);
    view["mode"] = optional_text(v.mode);
    view["difficulty"] = v.difficulty;
    view["tags"] = text_list(v.tags);
    view["tricks"] = text_list(v.tricks);
    view["symmetric"] = v.symmetric;
    view["slots"] = optional_int(v.slots);
    view["stars"] = optional_int(v.stars);
    view["unplayed"] = v.unplayed;
    o["maps_view"] = std::move(view);
    Json races = Json::array();
    for (auto r : s.unlocked_races) races.push_back(name_of(kRaceNames, r));
    o["unlocked_races"] = std::move(races);
    // Text the player typed may hold any UTF-8; nothing here can be invalid,
    // but a replacement beats an exception should that ever change.
    return o.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

Result<Settings, DecodeError> settings_from_json(std::string_view text, bool* token_in_clear) {
    if (token_in_clear) *token_in_clear = false;
    auto root = json::parse(text);
    if (!root) return Err(DecodeError{root.error().message});
    // Starting from the defaults is what lets a file leave keys out.
    Settings s = default_settings();
    std::optional<std::string> file_token;
    if (auto e = read_root(*root, s, file_token)) return Err(DecodeError{e->message});
    // A token in the text wins over the stored one. When the key is absent or null, as in files
    // written by settings_to_json, protected storage is asked, so this function depends on more
    // than the text it is given.
    if (file_token) {
        s.account_token = file_token;
        if (token_in_clear) *token_in_clear = true;
    } else {
        s.account_token = load_account_token();
    }
    return s;
}

void set_secret_service_enabled(bool enabled) { secret_service_enabled() = enabled; }

namespace {

// Stores the token or, when there is none, erases the entry. Saving a record without a token
// therefore removes the stored one, which is why each path through load_settings that falls back
// to defaults loads it first. Gives false without a store and on failure.
bool store_token_in(const std::optional<engine::os::SecretStore>& store, const std::optional<std::string>& token) {
    if (!store) return false;
    auto r = token ? engine::os::store_secret(*store, kTokenEntry, *token)
                   : engine::os::erase_secret(*store, kTokenEntry);
    if (!r) log::warn("não foi possível guardar o token da conta: {}", r.error().message);
    return r.has_value();
}

}  // namespace

bool store_account_token(const std::optional<std::string>& token) { return store_token_in(token_store(), token); }

std::optional<std::string> load_account_token() {
    auto store = token_store();
    if (!store) return std::nullopt;
    auto r = engine::os::load_secret(*store, kTokenEntry);
    // A read that succeeds without finding a token is returned as none, with no warning. Only a
    // failed read or a malformed value goes on to be set aside.
    if (r && (!*r || well_formed_token(**r))) return *r;
    // A token file that does not read as a token is kept aside rather than
    // erased by the next save: the player may still recover the sign-in.
    log::warn("o token da conta guardado não pôde ser lido{}; mantido à parte como {}.bad",
              r ? "" : " (" + r.error().message + ")", kTokenEntry);
    if (auto kept = engine::os::keep_secret_aside(*store, kTokenEntry); !kept)
        log::warn("não foi possível pôr o token da conta à parte: {}", kept.error().message);
    return std::nullopt;
}

// ---- load and save ----------------------------------------------------------------------------

bool well_formed_token(std::string_view token) {
    if (token.empty() || token.size() > 128) return false;
    // The ranges are spelled out instead of using isalnum, whose answer can change with the
    // locale.
    return std::all_of(token.begin(), token.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '.' || c == '_';
    });
}

// Builds the record from the defaults or from the first file found. A reset, a missing file and an
// unreadable one all end in defaults that still carry the stored token. The overrides come last
// and are returned beside the record, so that a later save can undo them.
Loaded load_settings() {
    Loaded loaded;
    Settings& s = loaded.settings;
    // A save killed midway leaves its temporary file, which may hold the
    // token; none can be under way before the program's first save.
    if (const auto store = token_store()) {
        engine::os::remove_stray_secret_copies(*store, kTokenEntry);
        // The copy kept of a corrupt settings file is itself rewritten at sign-out, so its
        // temporary files are cleared here as well.
        if (const auto file = data_files::data_path(kSettingsFile))
            engine::os::remove_temporary_copies(engine::os::bad_path(*file));
    }
    // Whatever happens to settings.json, a stored token stays the player's
    // until they sign out: defaults keep it too, or the next save would
    // erase it.
    if (present("KELMIT_SETTINGS_RESET")) {
        s = default_settings();
        s.account_token = load_account_token();
    } else {
        // The places are given in order of preference. A record found in a legacy folder is still
        // saved to the current one, because prepare_save names no other, and from then on the
        // current file comes first.
        const auto found = data_files::read_first(
            {data_files::data_path(kSettingsFile),
             data_files::legacy_data_path(engine::os::kLegacyDataFolderNames[0], kSettingsFile),
             data_files::legacy_data_path(engine::os::kLegacyDataFolderNames[1], kSettingsFile)});
        if (!found) {
            s = default_settings();
            s.account_token = load_account_token();
        } else {
            bool token_in_clear = false;
            auto parsed = settings_from_json(found->content, &token_in_clear);
            if (!parsed) {
                log::warn("configurações inválidas em {}: {}; usando padrões", found->path.string(),
                          parsed.error().message);
                // The next save replaces the file; keep the player's copy
                // beside it so nothing is lost.
                data_files::keep_bad_copy(found->path);
                s = default_settings();
                s.account_token = load_account_token();
            } else {
                s = std::move(*parsed);
                // The repairs come before the rewrite below, so that save already holds the
                // current form, and a malformed token is gone before it could reach protected
                // storage.
                fix_up(s);
                // A token in the clear moves to protected storage at once,
                // and the file is rewritten without it.
                if (token_in_clear) save_settings(s);
            }
        }
    }
    // This must follow the save above, which writes the record as it stands and would otherwise
    // put the environment's values into the file.
    loaded.overrides = apply_env_overrides(s);
    return loaded;
}

// Does both halves at once. They are separate so that a caller can prepare a save and leave the
// writing to something else, as the settings plugin does when it has a real window.
void save_settings(const Settings& settings) { write_save(prepare_save(settings)); }

// Takes the record by value, so the save owns its copy and later changes to the live record do not
// reach it. The destinations are also settled here and not at the time of writing.
PendingSave prepare_save(Settings settings) {
    PendingSave save{data_files::data_path(kSettingsFile), std::nullopt, std::move(settings)};
    // Without a data folder both destinations stay empty, and write_save does nothing.
    if (save.file) save.token_store = token_store();
    return save;
}

namespace {

// Takes every `"account_token": "..."` of a text out, as null. None when the
// text names the field in a form this cannot take apart (a broken or escaped
// string): a corrupt file may be anything.
std::optional<std::string> without_clear_tokens(std::string text) {
    constexpr std::string_view kKey = "\"account_token\"";
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    // The search goes on from `at`, which each pass moves beyond the key it has just handled;
    // otherwise the same key would be found forever.
    for (std::size_t at = text.find(kKey); at != std::string::npos; at = text.find(kKey, at)) {
        std::size_t i = at + kKey.size();
        while (i < text.size() && blank(text[i])) ++i;
        if (i == text.size() || text[i] != ':') return std::nullopt;
        ++i;
        while (i < text.size() && blank(text[i])) ++i;
        // At the end of the text there is nothing left to compare, so this is false and the check
        // below gives up.
        if (text.compare(i, 4, "null") == 0) {
            at = i;
            continue;
        }
        if (i == text.size() || text[i] != '"') return std::nullopt;
        // Finds the first quote or backslash after the opening quote. A backslash means an escape,
        // after which the next quote may not be the end of the string, so the text is given up
        // rather than cut in the wrong place.
        const std::size_t end = text.find_first_of("\"\\", i + 1);
        if (end == std::string::npos || text[end] != '"') return std::nullopt;
        // The quotes go with the value: for "abc" with its quotes, end is i + 4, so end + 1 - i =
        // 5 characters are replaced by the four of null.
        text.replace(i, end + 1 - i, "null");
        at = i;
    }
    return text;
}

// Signing out leaves no copy of the token behind: protected storage's own
// (its stray temporary files, a token file kept aside), and the one a
// settings file from an old release may hold in the clear after it was kept
// aside as corrupt.
void forget_token_copies(const PendingSave& save) {
    // A failure here is only logged, so the copy of the settings file below is dealt with all the
    // same.
    if (save.token_store)
        if (auto r = engine::os::forget_secret(*save.token_store, kTokenEntry); !r)
            log::warn("não foi possível apagar o token da conta: {}", r.error().message);
    // The path is used without a check, so a caller must have made sure there is one, as
    // write_save does.
    const auto bad = engine::os::bad_path(*save.file);
    engine::os::remove_temporary_copies(bad);
    auto text = engine::os::read_file(bad);
    // One that cannot be read cannot be looked into either; it is left as the
    // player's own.
    if (!text) return;
    const auto scrubbed = without_clear_tokens(*text);
    // Unchanged text held nothing to take out, so the player's copy is not rewritten.
    if (scrubbed && *scrubbed == *text) return;
    // The mode leaves the rewritten copy to its owner alone. When the text could not be taken
    // apart, or this write fails, the copy is removed below instead.
    if (scrubbed && engine::os::write_file_atomic(bad, *scrubbed, engine::os::WriteOptions{.mode = 0600})) {
        log::info("o token da conta foi tirado de {}", bad.string());
        return;
    }
    // The last resort gives up the player's corrupt copy rather than leave a token in it after
    // signing out.
    std::error_code ec;
    if (std::filesystem::remove(bad, ec))
        log::info("{} foi apagado ao sair da conta: guardava o token da conta de uma forma que não se pôde tirar",
                  bad.string());
    else
        log::warn("não foi possível apagar {}, que guarda o token da conta: {}", bad.string(), ec.message());
}

}  // namespace

void write_save(const PendingSave& save) {
    // With no data folder nothing is saved, the token included.
    if (!save.file) return;
    // Old copies are cleared before the store step below; in the other order, the clearing would
    // also take away a token this save had just stored.
    if (save.signed_out) forget_token_copies(save);
    // The token goes first: when the file drops a token an old release kept
    // in the clear, protected storage already holds it.
    store_token_in(save.token_store, save.settings.account_token);
    data_files::write_data_file(*save.file, settings_to_json(save.settings), "as configurações");
}

// Lays the environment's values over the record for this run. A blank address, a refused name or a
// malformed token is ignored: the loaded value stays and no override is noted.
SettingsOverrides apply_env_overrides(Settings& s) {
    const auto server = env::env_lookup("KELMIT_SERVER");
    const auto name = env::env_lookup("KELMIT_NAME");
    const auto token = env::env_lookup("KELMIT_ACCOUNT_TOKEN");
    SettingsOverrides o;
    if (server) {
        const std::string trimmed(env::trim_white_space(*server));
        if (!trimmed.empty()) {
            // The loaded value is kept before the field is overwritten, since without_overrides
            // needs it to put the field back.
            o.server_url = Overridden<std::string>{trimmed, s.server_url};
            s.server_url = trimmed;
        }
    }
    if (name) {
        if (auto nick = protocol::normalize_nick(*name)) {
            o.player_name = Overridden<std::string>{*nick, s.player_name};
            s.player_name = *nick;
        }
    }
    if (token) {
        const std::string trimmed(env::trim_white_space(*token));
        if (well_formed_token(trimmed)) {
            o.account_token = Overridden<std::optional<std::string>>{trimmed, s.account_token};
            s.account_token = trimmed;
        }
    }
    return o;
}

// Puts the earlier value back only where the field still equals the environment's. With A loaded
// and B from the environment, a field still at B is saved as A, but one the player has since
// changed to C is saved as C.
Settings without_overrides(const Settings& s, const SettingsOverrides& o) {
    Settings copy = s;
    if (o.server_url && copy.server_url == o.server_url->value) copy.server_url = o.server_url->previous;
    if (o.player_name && copy.player_name == o.player_name->value) copy.player_name = o.player_name->previous;
    // A token unset during the run stays unset, so signing out is not undone by bringing the
    // earlier token back.
    if (o.account_token && copy.account_token && copy.account_token == o.account_token->value)
        copy.account_token = o.account_token->previous;
    return copy;
}

}  // namespace kestrova::client::settings
