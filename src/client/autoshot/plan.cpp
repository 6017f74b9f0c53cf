// The capture's switches, read straight under their KELMIT_ names (a capture
// is a developer's run, never a setting), and the plan they make.

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <string>
#include <utility>

#include "client/autoshot/autoshot.hpp"
#include "client/autoshot/helpers.hpp"
#include "client/menu/rules_store.hpp"
#include "core/maps/modes.hpp"
#include "engine/os/env.hpp"
#include "protocol/wire_keys.hpp"

namespace kestrova::client::autoshot {

namespace {

// Gives the switch's text as it stands, so numbers and names are checked by whoever reads it.
std::optional<std::string> sw(const char* name) { return engine::os::env_var(name); }
// Only the presence of a value counts, not its text: a switch set to "0" is on as well.
bool set(const char* name) { return sw(name).has_value(); }

// Strict reading of a whole unsigned number. One leading plus is dropped because from_chars does
// not accept it: "+12" gives 12, while "++12" leaves "+12" and fails. A minus sign fails too, as
// the type is unsigned.
template <typename T>
std::optional<T> parse_unsigned(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: the error code catches text that is no number or does not fit T, and
    // the end pointer catches a tail, as in "12a", where from_chars stops early and reports
    // success.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::int32_t> parse_i32(std::string_view text) {
    const bool plus = !text.empty() && text.front() == '+';
    if (plus) text.remove_prefix(1);
    // A minus after the dropped plus is refused here, since from_chars takes a minus for signed
    // types and "+-5" would otherwise read as -5.
    if (text.empty() || (plus && text.front() == '-')) return std::nullopt;
    std::int32_t value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::uint32_t u32_or(const char* name, std::uint32_t fallback) {
    const auto text = sw(name);
    // Unreadable text falls back just as an unset switch does, without a message.
    return text ? parse_u32(*text).value_or(fallback) : fallback;
}

// 8-bit rule values: larger numbers stop at 255.
std::optional<std::uint8_t> u8_capped(const char* name) {
    const auto text = sw(name);
    if (!text) return std::nullopt;
    const auto value = parse_u32(*text);
    // The cap covers only what fits 32 bits: "300" becomes 255, but "4294967296" fails the parse
    // and gives nothing, so the rule keeps its earlier value.
    if (!value) return std::nullopt;
    return static_cast<std::uint8_t>(std::min<std::uint32_t>(*value, 255));
}

// Screens that open a menu page. Several names share one page; what sets them apart is the name
// itself, kept in plan.screen, as with "lobby" and "joinlobby". A match here also makes the
// capture a menu capture, because read_capture_plan sets in_menu whenever a page is found.
constexpr std::array<std::pair<std::string_view, menu::MenuPage>, 21> kScreens{{
    {"newmatch", menu::MenuPage::NewMatch},
    {"rules", menu::MenuPage::Rules},
    {"items", menu::MenuPage::Rules},
    {"online", menu::MenuPage::Players},
    {"lobby", menu::MenuPage::Players},
    {"joinlobby", menu::MenuPage::Players},
    {"roomrules", menu::MenuPage::Room},
    {"rankedlobby", menu::MenuPage::Room},
    {"privatelobby", menu::MenuPage::Room},
    {"login", menu::MenuPage::SignIn},
    {"ranked", menu::MenuPage::Ranked},
    {"searching", menu::MenuPage::RankedSearch},
    {"leaderboard", menu::MenuPage::Leaderboard},
    {"profile", menu::MenuPage::Profile},
    {"account", menu::MenuPage::Account},
    {"friends", menu::MenuPage::Friends},
    {"shop", menu::MenuPage::Shop},
    {"clan", menu::MenuPage::Clan},
    {"trophyroad", menu::MenuPage::TrophyRoad},
    {"options", menu::MenuPage::Options},
    {"controls", menu::MenuPage::Controls},
}};

// The position in this table is the moment's code, and arrange_moment_scene switches on the bare
// numbers: "launch" is 6, "cage" 9, "downed" 11, "rescue" 12, "away" 13. Inserting, removing or
// reordering entries shifts those codes. Empty entries hold their place and are skipped by
// parse_moment.
constexpr std::array<std::string_view, 40> kMoments{
    "collapse",
    "barrel",
    "crystal",
    "reversed",
    "vent",
    "jet",
    "launch",
    "trolley",
    "ride",
    "cage",
    "wet",
    "downed",
    "rescue",
    "away",
    "",
    "boss-warn",
    "boss-open",
    "boss-phase2",
    "exit-open",
    "gate-rising",
    "spark",
    "rat-charge",
    "rat-charge-up",
    "rat-charge-down",
    "rat-warn",
    "rat-dizzy",
    "bat-over-crate",
    "miner-free",
    "miner-follow",
    "miner-stun",
    "wave-warn",
    "elevator",
    "gas",
    "target-burn",
    "cart-fill",
    "",
    "grease",
    "slow",
    "split",
    "",
};

// The position is the state's number, which parse_moment hands on as the moment's argument:
// "charge" is 2. The order is therefore part of the meaning, and the table must stay shorter than
// 255 entries, the value for an unknown name.
constexpr std::array<std::string_view, 32> kEnemyStates{
    "walk",  "warn",   "charge", "idle",   "dizzy",  "ignite",  "plant",   "flee",
    "aim",   "fire",   "eat",    "hidden", "shadow", "falling", "landing", "whistle",
    "chase", "ride",   "hop",    "vanish", "brew",   "scald",   "swim",    "surface",
    "bite",  "crouch", "leap",   "sleep",  "wake",   "dormant", "growl",   "birth",
};

// Players and bots of the capture's match.
void choose_people(CapturePlan& plan) {
    // Needs shot.in_menu to be decided already. A menu capture keeps between two and four people
    // in all; a match capture fills all four seats.
    session::LocalSetup& s = plan.setup;
    if (plan.shot.in_menu) {
        if (const auto humans = env_u8("KELMIT_AUTOSHOT_HUMANS")) {
            s.humans = std::clamp<std::uint8_t>(*humans, 1, 4);
            // Humans go first and bots give way: with 3 humans the default 3 bots shrink to 1. The
            // bots switch below is held to the same room.
            s.bots = std::min<std::uint8_t>(s.bots, 4 - s.humans);
        }
        if (const auto bots = env_u8("KELMIT_AUTOSHOT_BOTS"))
            s.bots = std::min<std::uint8_t>(*bots, 4 - s.humans);
        // One human with the bots switch at 0 would leave a single player, so one bot is put back.
        if (s.humans + s.bots < 2) s.bots = 2 - s.humans;
    } else {
        // Here the default is no human at all, replacing the one human and three bots the plan
        // started with, and the bots switch is not read: 1 human always means 3 bots.
        s.humans = std::min<std::uint8_t>(env_u8("KELMIT_AUTOSHOT_HUMANS").value_or(0), 4);
        s.bots = 4 - s.humans;
    }
}

void choose_map(CapturePlan& plan) {
    const auto value = sw("KELMIT_AUTOSHOT_MAP");
    if (!value) return;
    if (const auto choice = parse_map_choice(*value)) {
        // Choices are kept per mode, so the mode must be in the setup before this runs.
        plan.setup.maps[plan.setup.mode] = core::keep_map_choice(*choice, plan.setup.mode);
        return;
    }
    // When the text names no map, the map panel is asked for either way; "1" is the one such value
    // that brings no warning.
    if (*value != "1")
        plan.map_warning =
            "KELMIT_AUTOSHOT_MAP=" + *value + " não é um mapa (use uma chave como paiol, ou random)";
    plan.map_panel = true;
}

}  // namespace

std::optional<std::uint32_t> parse_u32(std::string_view text) { return parse_unsigned<std::uint32_t>(text); }
std::optional<std::uint64_t> parse_word(std::string_view text) { return parse_unsigned<std::uint64_t>(text); }

std::optional<ScreenPage> screen_page(std::string_view screen) {
    for (const auto& [name, page] : kScreens)
        if (name == screen) return ScreenPage{page, 0};
    if (screen == "soundtest") return ScreenPage{menu::MenuPage::SoundTest, 0};
    constexpr std::string_view kPlayer = "player";
    if (!screen.starts_with(kPlayer)) return std::nullopt;
    const auto n = parse_u32(screen.substr(kPlayer.size()));
    if (!n) return std::nullopt;
    // Numbers are typed from 1 and stored from 0, held to four players: "player2" gives 1,
    // "player9" gives 3 and "player0" gives 0. A bare "player" has no number and is no page.
    return ScreenPage{menu::MenuPage::PlayerControls, std::clamp<std::uint32_t>(*n, 1, 4) - 1};
}

std::uint8_t enemy_state_by_name(std::string_view name) {
    for (std::size_t i = 0; i < kEnemyStates.size(); ++i)
        if (kEnemyStates[i] == name) return static_cast<std::uint8_t>(i);
    // Stands for no such state; parse_moment tests for it before it fills anything in.
    return 255;
}

// Tries the fixed names first, then the three prefixed forms. Each form writes its fields only
// after all its parts have been read, so text with a mistake gives the untouched default Moment,
// not a half-filled one.
Moment parse_moment(std::string_view text) {
    Moment m;
    if (text.empty()) return m;
    for (std::size_t i = 0; i < kMoments.size(); ++i)
        if (!kMoments[i].empty() && kMoments[i] == text) {
            m.code = static_cast<std::uint8_t>(i);
            return m;
        }
    if (text.starts_with("at:")) {
        const std::string_view rest = text.substr(3);
        const std::size_t comma = rest.find(',');
        if (comma == std::string_view::npos) return m;
        // "at:3,-2" gives num 3 and y -2. The split is at the first comma, so a third number stays
        // in the second part and makes it unreadable.
        const auto x = parse_i32(rest.substr(0, comma));
        const auto y = parse_i32(rest.substr(comma + 1));
        if (!x || !y) return m;
        m.code = kMomentAt;
        m.num = *x;
        m.y = *y;
        return m;
    }
    if (text.starts_with("foe:")) {
        const std::string_view rest = text.substr(4);
        const std::size_t colon = rest.find(':');
        // "foe:rat:charge" gives the name "rat" and state 2. The name is not checked here, but it
        // can't be empty, and the state can't be left out.
        if (colon == std::string_view::npos || colon == 0) return m;
        const std::uint8_t state = enemy_state_by_name(rest.substr(colon + 1));
        if (state == 255) return m;
        m.code = kMomentFoe;
        m.arg = state;
        m.num = state;
        m.name = std::string(rest.substr(0, colon));
        return m;
    }
    if (text.starts_with("boss:")) {
        const std::string_view rest = text.substr(5);
        const std::size_t colon = rest.find(':');
        // Without a second colon, substr takes the whole rest as the name and the count stays 1. A
        // count that is present but unreadable refuses the moment.
        const std::string_view name = rest.substr(0, colon);
        if (name.empty()) return m;
        std::uint8_t n = 1;
        if (colon != std::string_view::npos) {
            const auto count = parse_u8(rest.substr(colon + 1));
            if (!count) return m;
            n = *count;
        }
        m.code = kMomentBoss;
        // The argument is at least 1 while num keeps the count as typed: "boss:recua:0" gives 1
        // and 0.
        m.arg = std::max<std::uint8_t>(n, 1);
        m.num = n;
        m.name = std::string(name);
        return m;
    }
    return m;
}

// An unknown name, and the empty one passed for an unset switch, gives Classic.
core::Mode capture_mode(std::string_view name) {
    if (name == "deathmatch") return core::Mode::Deathmatch;
    if (name == "gold") return core::Mode::GoldRush;
    if (name == "paint") return core::Mode::Paint;
    if (name == "br" || name == "battleroyale" || name == protocol::wire::kRankedBoards[4]) return core::Mode::BattleRoyale;
    return core::Mode::Classic;
}

// Gives nothing unless an output path is set, and then there is no capture. The order of the steps
// matters: in_menu comes before the people are chosen, and the mode before the rules entry and the
// map.
std::optional<CapturePlan> read_capture_plan() {
    const auto out = sw("KELMIT_AUTOSHOT");
    if (!out) return std::nullopt;
    CapturePlan plan;
    Autoshot& shot = plan.shot;
    shot.out_path = *out;
    shot.tick = u32_or("KELMIT_AUTOSHOT_TICK", 400);

    plan.screen = sw("KELMIT_AUTOSHOT_SCREEN").value_or("");
    const std::string& screen = plan.screen;
    plan.page = screen_page(screen);
    const bool results_screen = screen == "results" || screen == "rankresult" || screen == "campaign-result";
    const bool campaign_menu = screen == "campaign-map" || screen == "campaign-slots";
    const bool editor = screen == "editor" || screen == "editor-hub";
    shot.show_results = results_screen || set("KELMIT_AUTOSHOT_RESULTS");
    shot.in_menu = set("KELMIT_AUTOSHOT_MENU") || plan.page || campaign_menu || editor;
    // 0 is the seat view, 1 the ranked view and 2 none. The "rankresult" screen wins over the seat
    // switch.
    shot.online_view = screen == "rankresult" ? 1 : set("KELMIT_AUTOSHOT_ONLINESEAT") ? 0 : 2;

    // A frame count that can't be read leaves the film empty, and the capture then takes a single
    // picture.
    if (const auto film = sw("KELMIT_AUTOSHOT_FILM")) shot.film = parse_u32(*film);

    plan.setup = session::LocalSetup{};
    plan.setup.humans = 1;
    plan.setup.bots = 3;
    plan.setup.mode = capture_mode(sw("KELMIT_AUTOSHOT_MODE").value_or(""));
    const auto slots = u8_capped("KELMIT_AUTOSHOT_SLOTS");
    const auto teams = u8_capped("KELMIT_AUTOSHOT_TEAMS");
    if (slots || teams) {
        core::Rules& rules = menu::lookup_mode_entry(plan.setup);
        if (slots) rules.slots = *slots;
        if (teams) rules.team_size = *teams;
    }
    choose_map(plan);
    choose_people(plan);
    plan.setup.community = set("KELMIT_AUTOSHOT_COMMUNITY");
    // run_capture waits for the whole match to be over, so a one-minute round and a single win
    // bring that sooner. These values replace whatever the rules entry held.
    if (shot.show_results) {
        core::Rules& rules = menu::lookup_mode_entry(plan.setup);
        rules.time_secs = 60;
        rules.wins_to_match = 1;
    }

    if (plan.page) {
        if (const auto row = sw("KELMIT_AUTOSHOT_ROW")) plan.row = parse_word(*row);
        plan.bind_capture = set("KELMIT_AUTOSHOT_CAPTURE");
    }

    shot.pause = set("KELMIT_AUTOSHOT_PAUSE");
    const std::string when = sw("KELMIT_AUTOSHOT_WHEN").value_or("");
    shot.when_respawn = when == "respawn";
    shot.when_timeup = when == "timeup";
    shot.when_roller = when == "roller";
    shot.when_explosion = when == "explosion";
    shot.when_countdown = when == "countdown";
    // The five words above are not in the moment table, so for them the moment stays at its
    // default. That matters for "explosion": match_moment looks at a set moment before it looks at
    // that flag.
    const Moment moment = parse_moment(when);
    shot.moment = moment.code;
    shot.moment_arg = moment.arg;
    shot.moment_num = moment.num;
    shot.moment_name = moment.name;
    shot.moment_y = moment.y;
    // 0 creates the room, 1 joins it, and 2 means no room, which run_capture takes as nothing to
    // wait for.
    shot.lobby = screen == "lobby" ? 0 : screen == "joinlobby" ? 1 : 2;
    // Unreadable text counts as 1 member; an unset switch leaves the default alone.
    if (const auto members = sw("KELMIT_AUTOSHOT_MEMBERS"))
        shot.members = static_cast<std::size_t>(parse_word(*members).value_or(1));
    shot.delay = u32_or("KELMIT_AUTOSHOT_DELAY", 5);
    // 0 asks for the all-items scene and 2 does without it; items_scene moves 0 to 1 once it is
    // done.
    shot.items_view = set("KELMIT_AUTOSHOT_ITEMS") ? 0 : 2;
    shot.linger = u32_or("KELMIT_AUTOSHOT_LINGER", 90);
    return plan;
}

}  // namespace kestrova::client::autoshot
