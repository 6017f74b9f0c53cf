/*
 * Reads environment variables under two prefixes and turns the typed server address into the
 * websocket address and the web-service origin. Both addresses start from `normalize_server_url`,
 * which trims the text and fills in a missing scheme or path, so `api_base_url` can count on
 * finding "://". The switch table is plain data: `env_lookup` does not consult it, so an entry's
 * `read` value describes how a switch is read and does not enforce it. The host, loopback and
 * secret checks are passed on to `engine::net`, which holds those rules.
 */
#include "client/env.hpp"

#include <fmt/format.h>

#include <array>
#include <cctype>

#include "engine/net/secret_route.hpp"
#include "engine/os/env.hpp"

namespace kestrova::client::env {

namespace {

constexpr std::string_view kLegacyPrefix = "KELMIT_";
constexpr std::string_view kCurrentPrefix = "KESTROVA_";

constexpr SwitchRead B = SwitchRead::Both;
constexpr SwitchRead L = SwitchRead::Legacy;
constexpr SwitchRead C = SwitchRead::Current;

// Names are spelled as their readers ask for them: `Both` and `Legacy` entries carry the KELMIT_
// prefix, `Current` entries the full KESTROVA_ name. A new switch needs an entry here by hand,
// since nothing in the lookup adds one.
constexpr Switch kSwitches[] = {
    // this subsystem
    {"KELMIT_WINDOW", B}, {"KELMIT_AUTOSHOT_FILM", B}, {"KELMIT_SETTINGS_RESET", B}, {"KELMIT_SERVER", B},
    {"KELMIT_NAME", B}, {"KELMIT_ACCOUNT_TOKEN", B}, {"KELMIT_CA_FILE", B},
    // other subsystems, through env_lookup
    {"KELMIT_TOUCH", B}, {"KELMIT_SEED", B}, {"KELMIT_TESTRUN_RIGHT", B}, {"KELMIT_TUTORIAL_PAGE", B},
    {"KELMIT_CAMPAIGN_ON", B}, {"KELMIT_CAMPAIGN", B}, {"KELMIT_CAMPAIGN_PEOPLE", B},
    {"KELMIT_CAMPAIGN_DIFFICULTY", B}, {"KELMIT_CAMPAIGN_ROTA", B}, {"KELMIT_CAMPAIGN_PILOT", B},
    {"KELMIT_CAMPAIGN_NO_SAVE", B}, {"KELMIT_CAMPAIGN_DIR", B}, {"KELMIT_CAMPAIGN_AUTOSKIP", B},
    {"KELMIT_CAMPAIGN_AUTOPICK", B}, {"KELMIT_CAMPAIGN_KEEP_CREDIT", B}, {"KELMIT_STORY_ALL", B},
    {"KELMIT_RECORD", B}, {"KELMIT_BOSS_CARD", B}, {"KELMIT_AUTOSHOT_KEEP_SAVE", B}, {"KELMIT_TUTORIAL", B},
    {"KELMIT_TUTORIAL_T", B}, {"KELMIT_JOIN", B}, {"KELMIT_ONLINE_AUTOJOIN", B}, {"KELMIT_ROOM_CODE", B},
    {"KELMIT_ONLINE_MODE", B}, {"KELMIT_ONLINE_SLOTS", B}, {"KELMIT_ONLINE_TEAMS", B},
    {"KELMIT_RANKED_MODES", B}, {"KELMIT_AUTOJOIN_MAP", B}, {"KELMIT_AUTOJOIN_MEMBERS", B},
    {"KELMIT_AUTOJOIN_SEARCH", B}, {"KELMIT_AUTOJOIN_ONCE", B}, {"KELMIT_ROOM_DRAFT", B}, {"KELMIT_MAP", B},
    {"KELMIT_MAP_PLAY", B}, {"KELMIT_PAGE_SHEET", B}, {"KELMIT_EDITOR_KIND", B}, {"KELMIT_EDITOR_TAB", B},
    {"KELMIT_EDITOR_SIZE", B}, {"KELMIT_EDITOR_FILTERS", B}, {"KELMIT_EDITOR_DELETE", B},
    {"KELMIT_EDITOR_PLAY", B}, {"KELMIT_EDITOR_DRAFTS", B}, {"KELMIT_EDITOR_THEME", B},
    {"KELMIT_EDITOR_BODY", B}, {"KELMIT_EDITOR_MODAL", B}, {"KELMIT_EDITOR_ZOOM", B}, {"KELMIT_EDITOR_TOOL", B},
    {"KELMIT_EDITOR_MIRROR", B}, {"KELMIT_EDITOR_START", B}, {"KELMIT_EDITOR_WON", B}, {"KELMIT_EDITOR_BARE", B},
    {"KELMIT_EDITOR_OBJ", B}, {"KELMIT_EDITOR_LAYER", B}, {"KELMIT_EDITOR_PUBLISH", B},
    {"KELMIT_AUTOSHOT_MAP", B}, {"KELMIT_EDITOR_SCROLL", B}, {"KELMIT_PUBLIC_URL", B}, {"KELMIT_BENCH", B},
    {"KELMIT_BENCH_STILL", B}, {"KELMIT_EFFECTS", B}, {"KELMIT_RES", B}, {"KELMIT_AUTOSHOT", B},
    {"KELMIT_AUDIO_CAPTURE", B},
    // read under the legacy name only
    {"KELMIT_DRIVE", L}, {"KELMIT_LANG", L},
    {"KELMIT_AUTOSHOT_ACCOUNT", L}, {"KELMIT_AUTOSHOT_AD", L}, {"KELMIT_AUTOSHOT_BIRTH", L},
    {"KELMIT_AUTOSHOT_BOARD", L}, {"KELMIT_AUTOSHOT_BOTS", L}, {"KELMIT_AUTOSHOT_CAPTURE", L},
    {"KELMIT_AUTOSHOT_CLAN", L}, {"KELMIT_AUTOSHOT_CODE", L}, {"KELMIT_AUTOSHOT_COMMUNITY", L},
    {"KELMIT_AUTOSHOT_DELAY", L}, {"KELMIT_AUTOSHOT_FILTER", L}, {"KELMIT_AUTOSHOT_FLOW", L},
    {"KELMIT_AUTOSHOT_FOUND", L}, {"KELMIT_AUTOSHOT_FRIENDS", L}, {"KELMIT_AUTOSHOT_GIFT", L},
    {"KELMIT_AUTOSHOT_GUEST", L}, {"KELMIT_AUTOSHOT_HUMANS", L}, {"KELMIT_AUTOSHOT_ITEM", L},
    {"KELMIT_AUTOSHOT_ITEMS", L}, {"KELMIT_AUTOSHOT_LINGER", L}, {"KELMIT_AUTOSHOT_LIVE", L},
    {"KELMIT_AUTOSHOT_LOGIN", L}, {"KELMIT_AUTOSHOT_MEMBERS", L}, {"KELMIT_AUTOSHOT_MENU", L},
    {"KELMIT_AUTOSHOT_MODE", L}, {"KELMIT_AUTOSHOT_MODES", L}, {"KELMIT_AUTOSHOT_ONLINE", L},
    {"KELMIT_AUTOSHOT_ONLINE_BACK", L}, {"KELMIT_AUTOSHOT_ONLINE_SECS", L}, {"KELMIT_AUTOSHOT_ONLINE_WHEN", L},
    {"KELMIT_AUTOSHOT_ONLINESEAT", L}, {"KELMIT_AUTOSHOT_PAGE", L}, {"KELMIT_AUTOSHOT_PART", L},
    {"KELMIT_AUTOSHOT_PASS", L}, {"KELMIT_AUTOSHOT_PAUSE", L}, {"KELMIT_AUTOSHOT_PRICES", L},
    {"KELMIT_AUTOSHOT_PROFILE", L}, {"KELMIT_AUTOSHOT_RANK", L}, {"KELMIT_AUTOSHOT_RATE", L},
    {"KELMIT_AUTOSHOT_READY", L}, {"KELMIT_AUTOSHOT_REALTIME", L}, {"KELMIT_AUTOSHOT_RESTART", L},
    {"KELMIT_AUTOSHOT_RESULTS", L}, {"KELMIT_AUTOSHOT_ROOM", L}, {"KELMIT_AUTOSHOT_ROW", L},
    {"KELMIT_AUTOSHOT_SCREEN", L}, {"KELMIT_AUTOSHOT_SEARCHING", L}, {"KELMIT_AUTOSHOT_SKIN", L},
    {"KELMIT_AUTOSHOT_SLOTS", L}, {"KELMIT_AUTOSHOT_TEAMS", L}, {"KELMIT_AUTOSHOT_TICK", L},
    {"KELMIT_AUTOSHOT_TOAST", L}, {"KELMIT_AUTOSHOT_TYPE", L}, {"KELMIT_AUTOSHOT_VIA_MENU", L},
    {"KELMIT_AUTOSHOT_WEAR", L}, {"KELMIT_AUTOSHOT_WHEN", L},
    // The targets the pad host probes for this machine's network address.
    {"KESTROVA_PAD_PROBE", C},
    // The ad provider of this build, which has no ad network: off with "0",
    // and the seconds its ad loads and plays.
    {"KESTROVA_ADS", C}, {"KESTROVA_AD_DELAY", C},
    // The web service's exchanges: the longest one may take, in milliseconds.
    {"KESTROVA_HTTP_TIMEOUT_MS", C},
    // At most this many frames a second, where the display has no vertical
    // sync to hold the program to (the tests' virtual X servers).
    {"KESTROVA_FRAME_RATE", C},
};

// Length of the UTF-8 sequence at the front of `s` when it encodes a Unicode
// White_Space character, else 0. The text is valid UTF-8.
std::size_t white_space_at(std::string_view s) {
    // `char` may be signed, in which case the byte 0xC2 would read as a negative number and match
    // none of the constants below. The helper does no bounds check, so each use has to follow a
    // test of the size.
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    if (s.empty()) return 0;
    const unsigned char c = b(0);
    if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return 1;
    // U+0085 and U+00A0, the two White_Space characters with a two-byte encoding.
    if (c == 0xC2 && s.size() >= 2 && (b(1) == 0x85 || b(1) == 0xA0)) return 2;
    // The tests below read the third byte, so shorter text has to leave here.
    if (s.size() < 3) return 0;
    if (c == 0xE1 && b(1) == 0x9A && b(2) == 0x80) return 3;  // U+1680
    if (c == 0xE2 && b(1) == 0x80) {
        const unsigned char d = b(2);
        // U+2003 is E2 80 83 and falls in the range; the zero-width space U+200B is E2 80 8B, just
        // past it, and is not trimmed.
        if ((d >= 0x80 && d <= 0x8A) || d == 0xA8 || d == 0xA9 || d == 0xAF) return 3;  // U+2000-200A, 2028, 2029, 202F
    }
    if (c == 0xE2 && b(1) == 0x81 && b(2) == 0x9F) return 3;  // U+205F
    if (c == 0xE3 && b(1) == 0x80 && b(2) == 0x80) return 3;  // U+3000
    return 0;
}

// The same, for the sequence that ends `s`.
std::size_t white_space_before_end(std::string_view s) {
    // Tries the last one, two and three bytes, and accepts a suffix only when the white space
    // fills all of it. For text ending in E3 80 80 the first two tries start on a continuation
    // byte and give 0, and the third gives 3. For " x" the two-byte try finds a space of length 1,
    // not 2, so the x stays.
    for (std::size_t len = 1; len <= 3 && len <= s.size(); ++len)
        if (white_space_at(s.substr(s.size() - len)) == len) return len;
    return 0;
}

// Compares byte by byte through `std::tolower`, which needs the cast because a negative `char` is
// outside its domain. It serves for ASCII words such as URL schemes, not for general Unicode text.
bool iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::optional<std::string> env_lookup(std::string_view name) {
    // A name that does not begin with the legacy prefix, such as one already starting with
    // KESTROVA_, goes straight to the single read at the end.
    if (name.starts_with(kLegacyPrefix)) {
        // "KELMIT_LANG" loses its seven-character prefix and is looked up as "KESTROVA_LANG".
        const std::string current = std::string(kCurrentPrefix) + std::string(name.substr(kLegacyPrefix.size()));
        // This asks whether a value is present, not whether it has text, so an empty current
        // variable still hides a filled legacy one.
        if (auto v = engine::os::env_var(current)) return v;
    }
    return engine::os::env_var(std::string(name));
}

// The span views an array with static storage, so it stays valid for the whole run.
std::span<const Switch> switch_table() { return kSwitches; }

// Removes one character per step from the front, then from the back; the helpers return 0 on empty
// text, which ends both loops when everything was white space. The result views the caller's
// buffer and must not outlive it.
std::string_view trim_white_space(std::string_view text) {
    while (std::size_t n = white_space_at(text)) text.remove_prefix(n);
    while (std::size_t n = white_space_before_end(text)) text.remove_suffix(n);
    return text;
}

std::string normalize_server_url(std::string_view address) {
    std::string url(trim_white_space(address));
    if (url.find("://") == std::string::npos) url.insert(0, "ws://");
    const auto sep = url.find("://");
    // The search starts three characters past `sep`, beyond the slashes of "://" itself, which
    // would otherwise pass for a path.
    if (url.find('/', sep + 3) != std::string::npos) return url;
    return url + "/ws";
}

std::string_view url_host(std::string_view url) { return engine::net::url_host(url); }

std::string api_base_url(std::string_view address) {
    const std::string url = normalize_server_url(address);
    const auto sep = url.find("://");
    // A view into `url`, which therefore has to stay alive and unchanged until the result is
    // formatted.
    const std::string_view scheme = std::string_view(url).substr(0, sep);
    // Schemes are matched in any case, so "WSS" also leads to https.
    const bool secure = iequals(scheme, "https") || iequals(scheme, "wss");
    return fmt::format("{}://{}", secure ? "https" : "http", url_host(url));
}

bool is_loopback_host(std::string_view host) { return engine::net::is_loopback_host(host); }

bool secret_may_travel_to(std::string_view url) { return engine::net::secret_may_travel_to(url); }

}  // namespace kestrova::client::env
