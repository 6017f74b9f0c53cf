// The capture's online steps and the systems that carry them out.

#include "client/autoshot/online_steps.hpp"

#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <utility>

#include "client/api/requests.hpp"
#include "client/api/transport/api.hpp"
#include "client/autoshot/autoshot.hpp"
#include "client/autoshot/fake.hpp"
#include "client/autoshot/fake_maps.hpp"
#include "client/autoshot/helpers.hpp"
#include "client/comp/comp.hpp"
#include "client/custom_meta.hpp"
#include "client/env.hpp"
#include "client/invite_toast/invite_toast.hpp"
#include "client/maps_cache.hpp"
#include "client/net/net.hpp"
#include "client/online/room_maps.hpp"
#include "client/online_link/room_entry.hpp"
#include "client/records/online_ui.hpp"
#include "client/rewarded/rewarded.hpp"
#include "client/settings/settings.hpp"
#include "client/shop/rows.hpp"
#include "client/text_input.hpp"
#include "client/touch/touch.hpp"
#include "core/maps/map_ids.hpp"
#include "core/maps/modes.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"
#include "engine/os/env.hpp"
#include "protocol/cosmetics.hpp"
#include "protocol/server_msg.hpp"
#include "protocol/state_wire.hpp"
#include "protocol/validation.hpp"

namespace kestrova::client::autoshot {

namespace {

using menu::MenuPage;

// The community map a rating capture plays.
constexpr std::string_view kRateName = "Encruzilhada";
constexpr std::string_view kRateAuthor = "Zeca";
// Used when KELMIT_AUTOSHOT_CODE is not set; a code from the environment replaces it as it stands,
// with no check in this file.
constexpr std::string_view kRateDefaultCode = "MMF7BY";
// Eight lowercase letters: the rating capture behaves as signed in. Sent to
// no service without KELMIT_AUTOSHOT_LIVE.
constexpr std::string_view kRateToken = "tatuzada";
// The made-up senders of the toasts.
constexpr std::string_view kToastFrom = "Juca";
// No catalogue index can reach this value, so it stands both for a missing KELMIT_AUTOSHOT_ITEM
// and for a key the catalogue does not know.
constexpr std::size_t kNoItem = std::numeric_limits<std::size_t>::max();

// Consulted when no account setting decides the matter. The match is on the exact name, so a new
// screen that should open signed in needs its own entry.
constexpr std::string_view kSignedInScreens[] = {"shop",    "clan",   "account", "profile",   "friends",
                                                 "leaderboard", "ranked", "searching", "trophyroad"};

// Whether a request only reads: the pages ask for their data as they open.
bool reads_only(const api::ApiRequest& r) {
    // A request type left out of this list counts as a write, and refusing_hook then answers it
    // with a network failure instead of a plain acknowledgement. Add new read requests here.
    return std::holds_alternative<api::GetAccount>(r) || std::holds_alternative<api::GetLeaderboard>(r) ||
           std::holds_alternative<api::GetProfile>(r) || std::holds_alternative<api::GetSeasons>(r) ||
           std::holds_alternative<api::GetFriends>(r) || std::holds_alternative<api::GetShop>(r) ||
           std::holds_alternative<api::GetAds>(r) || std::holds_alternative<api::GetMyClan>(r) ||
           std::holds_alternative<api::SearchClans>(r) || std::holds_alternative<api::GetPass>(r) ||
           std::holds_alternative<api::GetTrophyRoad>(r) || std::holds_alternative<api::GetCrates>(r) ||
           std::holds_alternative<api::ListLevels>(r) || std::holds_alternative<api::GetLevel>(r) ||
           std::holds_alternative<api::GetMyLevels>(r);
}

// No request of a capture with placeholder tokens leaves the program. A
// read is answered at once with a bare acknowledgement, which no page takes
// for data, so the invented state stays as placed and no page reports the
// service missing; anything else fails as if the service could not be
// reached. The editor screens' community requests are answered from the
// invented levels first.
api::AnswerHook refusing_hook(bool community) {
    // The flag is captured by value because the hook is stored in the Api resource and runs long
    // after this function has returned.
    return [community](const api::ApiRequest& request) -> std::optional<api::ApiResult> {
        // This has to come before the reads_only test: ListLevels, GetLevel and GetMyLevels are
        // reads too, and would otherwise get the bare acknowledgement in place of an invented
        // level.
        if (community)
            if (auto answer = fake_maps::answer_fake_level_request(request)) return answer;
        if (reads_only(request)) return api::ApiResult{api::ApiReply{api::reply::Done{}}};
        return api::ApiResult{Err{api::ApiFailure{api::failure::Network{}}}};
    };
}

// One invented match result, which write_capture_rank copies into the server's outcome message.
// The value member is a view of the caller's text, so a row must not outlive the string it was
// looked up with.
struct RankRow {
    std::string_view value;
    std::int32_t before, after;
    std::uint8_t position;
    std::optional<protocol::Choice> protection;
    bool black, abandoned;
    std::uint8_t abandons;
};

// A value with no row of its own falls through to the last one. That is how "pass", "passup" and
// "passcap" get their points, going from 742 to 776 in first place, while write_capture_rank adds
// the pass progress separately.
RankRow rank_row(std::string_view value) {
    using C = protocol::Choice;
    // The numbers are points before, points after and position: here 995 to 1036, a gain of 41 in
    // first place.
    if (value == "up") return {value, 995, 1036, 1, std::nullopt, false, false, 0};
    if (value == "down") return {value, 805, 779, 4, std::nullopt, false, false, 0};
    if (value == "gate") return {value, 612, 600, 4, C::First, false, false, 0};
    if (value == "shield") return {value, 1210, 1204, 3, C::Second, false, false, 0};
    // The one row with the black flag set, and so the one that also gets a board position in
    // write_capture_rank.
    if (value == "black") return {value, 1790, 1832, 1, std::nullopt, true, false, 0};
    if (value == "abandon") return {value, 700, 676, 4, std::nullopt, false, true, 2};
    return {value, 742, 776, 1, std::nullopt, false, false, 0};
}

// Reads a map body from the file named by KELMIT_AUTOSHOT_RATE and makes it the chosen map of the
// current mode. Each failure (no variable, unreadable file, refused body) returns before the
// world, the settings or the setup is touched, so the capture goes on with the map it had.
void play_and_rate(engine::App& app, settings::Settings& settings, session::LocalSetup& setup) {
    const auto path = env_text("KELMIT_AUTOSHOT_RATE");
    if (!path) return;
    std::ifstream file(*path, std::ios::binary);
    if (!file) return;
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) return;
    const std::string body = text.str();
    const std::string code = env_text("KELMIT_AUTOSHOT_CODE").value_or(std::string(kRateDefaultCode));
    // The id comes from the body itself and ties three places together: the custom name, the key
    // of the cache entry and the map choice. All three must use this same id for the match to find
    // its map and name.
    const auto id = maps_cache::map_body_is_valid(body);
    if (!id) return;
    engine::World& world = app.world();
    world.resource_mut<custom_meta::CustomMeta>()->names[*id] = std::string(kRateName);
    maps_cache::Entry entry;
    entry.code = code;
    entry.key = core::key_hex(*id);
    entry.name = kRateName;
    entry.author = kRateAuthor;
    entry.kind = "arena";
    entry.body = body;
    maps_cache::upsert_cached_map(*world.resource_mut<maps_cache::MapCache>(), std::move(entry));
    // Both the slot written and the check use setup.mode as it is now, so the mode must be settled
    // before add_rate_step is called.
    setup.maps[setup.mode] = core::keep_map_choice(core::map_choice::Custom{*id}, setup.mode);
    // A token that is already there is kept; the placeholder fills an empty place.
    if (!settings.account_token) settings.account_token = std::string(kRateToken);
}

void request_capture_page_data(engine::World& world) {
    // The counter belongs to this system and lasts between runs. The first two runs see 0 and 1
    // and return, the third sees 2 and asks for the data, and later runs return again.
    std::uint32_t& runs = world.local<std::uint32_t>();
    if (runs++ != 2) return;
    // The page is read when the queued command runs, not when it is queued, so the request follows
    // the page open at that moment.
    world.queue([](engine::World& w) { comp::request_page_data(w, w.resource<menu::MenuState>().page); });
}

void open_room_rules_page(engine::World& world) {
    // The flag is raised once the room page has been seen, so the system keeps waiting while
    // another page is open and then acts a single time. Without it, going back to the room would
    // open the rules again.
    bool& done = world.local<bool>();
    if (done || world.resource<menu::MenuState>().page != MenuPage::Room) return;
    done = true;
    auto state = world.resource_mut<menu::MenuState>();
    // The room page is saved before its fields are overwritten below, so that going back returns
    // to it with the same argument and selection.
    state->back.push_back({state->page, state->arg, state->selected});
    state->page = MenuPage::Rules;
    state->arg = 0;
    state->selected = 0;
}

}  // namespace

// An explicit account setting wins over the screen: "0" means signed out even on "shop", while "1"
// means signed in even on a screen outside the list.
bool capture_signed_in(std::optional<std::string_view> account, std::string_view screen) {
    if (account) return *account != "0";
    for (const std::string_view s : kSignedInScreens)
        if (s == screen) return true;
    return false;
}

void write_capture_rank(engine::World& world, std::string_view value) {
    // For this value no outcome is written, so the result screen stays without one.
    if (value == "waiting") return;
    const RankRow row = rank_row(value);
    protocol::server_msg::Outcome out;
    out.mode = core::Mode::Classic;
    out.points_before = row.before;
    out.points_after = row.after;
    out.position = row.position;
    out.humans = 4;
    out.protection = row.protection;
    // The league number goes with the top-league flag: present only then.
    if (row.black) out.board_position = 9;
    out.abandoned = row.abandoned;
    out.abandons = row.abandons;
    out.coins = 30;
    out.balance = 1270;
    // These three values have no row in rank_row; what sets them apart is the progress built here
    // from the same text.
    if (value == "pass" || value == "passup" || value == "passcap") out.pass = fake_pass_progress(value);
    world.resource_mut<net::Net>()->rank_result = std::move(out);
}

// A kind that matches none of the names becomes a room invite, so a mistyped value still shows a
// toast.
void push_capture_toast(engine::World& world, std::string_view kind) {
    using namespace protocol::social_notice;
    const std::string from(kToastFrom);
    invite_toast::Toast toast;
    if (kind == "request") toast = Request{from};
    else if (kind == "accepted") toast = Accepted{from};
    else if (kind == "gift") toast = Gift{from, "lobisomem"};
    else if (kind == "coins") toast = Coins{50};
    else toast = Invite{1, from, std::string(kFakeRoomCode), core::Mode::BattleRoyale};
    world.resource_mut<invite_toast::Toasts>()->push(std::move(toast));
}

// The second number is 0 for "done" and 2 for any other value. The offer's state changes for
// "ready" alone and is otherwise left as it was.
void set_capture_ad(engine::World& world, std::string_view value) {
    comp::RewardedOffer& offer = rewarded::rewarded_state_mut(world);
    offer.ads = protocol::AdsView{true, static_cast<std::uint8_t>(value == "done" ? 0 : 2), 50};
    if (value == "ready") offer.state = rewarded::kReady;
}

void add_online_steps(engine::App& app, const CapturePlan& plan, settings::Settings& settings) {
    engine::World& world = app.world();
    const std::string& screen = plan.screen;
    // Only whether a value is present counts here, not what it says.
    const bool live = env_text("KELMIT_AUTOSHOT_LIVE").has_value();
    if (live) {
        app.add_systems(engine::Update, request_capture_page_data);
    } else {
        const auto account = env_text("KELMIT_AUTOSHOT_ACCOUNT");
        // The view handed over points into the account string above, which lives until the end of
        // this block.
        install_fake_online(world, settings, screen,
                            capture_signed_in(account ? std::optional<std::string_view>(*account) : std::nullopt,
                                              screen));
        // The safe form of a capture with placeholder tokens: no request
        // leaves, and the background link stays down. The lobby captures
        // meet the real game server named by KELMIT_SERVER.
        world.resource_mut<api::Api>()->answer_hook = refusing_hook(screen == "editor" || screen == "editor-hub");
        // A next attempt set to the largest double is a time the clock does not reach. The value 2
        // is also the one for which join_capture_room does nothing, so captures that join a room
        // keep their link.
        if (plan.shot.lobby == 2) world.resource_mut<net::Net>()->next_attempt = std::numeric_limits<double>::max();
    }
    // From here on the settings apply to live captures as well, and they are written after the
    // invented state has been placed.
    if (const auto toast = env_text("KELMIT_AUTOSHOT_TOAST")) push_capture_toast(world, *toast);
    if (const auto ad = env_text("KELMIT_AUTOSHOT_AD")) set_capture_ad(world, *ad);
    if (const auto rank = env_text("KELMIT_AUTOSHOT_RANK"); rank && screen == "rankresult") write_capture_rank(world, *rank);
    // The room is not open yet at this point, so the step is a system that waits for its page.
    if (screen == "roomrules") app.add_systems(engine::Update, open_room_rules_page);
}

void add_rate_step(engine::App& app, settings::Settings& settings, session::LocalSetup& setup) {
    play_and_rate(app, settings, setup);
}

void add_page_steps(engine::App& app, const CapturePlan& plan) {
    const auto item_key = env_text("KELMIT_AUTOSHOT_ITEM");
    const std::size_t item = item_key ? protocol::cosmetic_exists(*item_key).value_or(kNoItem) : kNoItem;
    if (const auto filter = plan.page ? env_text("KELMIT_AUTOSHOT_FILTER") : std::nullopt) {
        const std::string& f = *filter;
        // An unknown rarity gives -1, and then no system is added and the shop keeps its own
        // filter.
        const int code = f == "common" ? 0 : f == "rare" ? 1 : f == "epic" ? 2 : f == "legendary" ? 3 : -1;
        if (code >= 0)
            app.add_systems(engine::Startup, engine::SystemConfigs([code](engine::World& world) {
                                world.resource_mut<online_menu::OnlineUi>()->shop_ui.rarity_filter =
                                    static_cast<std::uint8_t>(code);
                            }));
    }
    if (item != kNoItem && plan.page)
        app.add_systems(engine::Startup, engine::SystemConfigs([index = item](engine::World& world) {
                            select_shop_item(world, index);
                        }));
    // Unlike the selection above, the gift scene does not need a page in the plan, just a known
    // item.
    if (const auto gift = env_text("KELMIT_AUTOSHOT_GIFT"); gift && item != kNoItem)
        app.add_systems(engine::Update,
                        engine::SystemConfigs([text = *gift, index = item, done = false](engine::World& world) mutable {
                            // The flag lives in the lambda's own copy, hence the mutable, and
                            // makes the scene appear on the first update alone.
                            if (done) return;
                            done = true;
                            fake_gift_scene(world, text, index);
                        }));
    if (const auto typed = env_text("KELMIT_AUTOSHOT_TYPE")) {
        // The kind is a text field's number, fixed here from the planned page. It also decides
        // which row type_into_field selects.
        const std::uint8_t kind = plan.page && plan.page->page == MenuPage::Friends ? 6 : 1;
        app.add_systems(engine::Update,
                        engine::SystemConfigs([text = *typed, kind, done = false](engine::World& world) mutable {
                            if (done) return;
                            const MenuPage page = world.resource<menu::MenuState>().page;
                            // The flag is raised after this test, so the typing waits for as many
                            // frames as it takes one of the two pages to open.
                            if (page != MenuPage::Players && page != MenuPage::Friends) return;
                            done = true;
                            type_into_field(world, text, kind);
                        }));
    }
}

// Builds the edit apart from the menu and puts it in place whole at the end, replacing any edit
// already open. The field is set before the loop because the character filter is given the edit.
void type_into_field(engine::World& world, std::string_view text, std::uint8_t kind) {
    text_input::TextEdit edit;
    edit.field = static_cast<text_input::TextField>(kind);
    edit.opened = true;
    const auto* time = world.get_resource<engine::Time>();
    const float now = time ? time->elapsed_secs() : 0.0f;
    // UTF-8 read a character at a time; a broken sequence stops the typing.
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length, and 0 marks a byte that cannot start a character. For
        // 0xC3 0xA9, 0xC3 >> 5 is 6, so the length is 2; the lead keeps 3, and (3 << 6) | 0x29
        // gives 0xE9, the letter é.
        const std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // A character cut off at the end of the text stops the loop too, before any read past the
        // end. What was typed up to there is kept.
        if (len == 0 || i + len > text.size()) break;
        char32_t ch = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
        for (std::size_t k = 1; k < len; ++k) ch = (ch << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        text_input::filter_typed_char(edit, ch, now);
        i += len;
    }
    auto state = world.resource_mut<menu::MenuState>();
    state->edit = std::move(edit);
    state->selected = kind == 1 ? 1 : 0;
}

// Opens the tab and slot that hold the item, then looks for its row. If no row matches, the tab
// and slot stay changed and the selection stays where it was.
void select_shop_item(engine::World& world, std::size_t index) {
    const auto catalogue = protocol::cosmetic_catalogue();
    if (index >= catalogue.size()) return;
    const protocol::Cosmetic& entry = catalogue[index];
    const auto slot = static_cast<std::uint8_t>(entry.slot);
    {
        auto& ui = *world.resource_mut<online_menu::OnlineUi>();
        // The condition is the whole expression before the question mark. Any slot but 0 gives tab
        // 1; in slot 0, index 60 gives tab 1 if sold and tab 0 if not, and index 10 gives tab 0
        // either way.
        ui.shop_ui.tab = slot != 0 || (index >= 52 && entry.sold) ? 1 : 0;
        ui.shop_ui.chosen_slot = slot;
    }
    const auto& ui = world.resource<online_menu::OnlineUi>();
    const bool signed_in = world.resource<settings::Settings>().account_token.has_value();
    // The rows are built from the shop state, so the tab and slot must be set before this call.
    const auto rows = shop::shop_rows(ui, signed_in);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The kind is tested first because the id is compared with a catalogue index, which has
        // meaning for cosmetic rows alone.
        if (rows[i].kind != shop::ShopRowKind::Cosmetic || rows[i].id != index) continue;
        // The selection is a position in the row list, not the catalogue index.
        world.resource_mut<menu::MenuState>()->selected = i;
        if (auto drag = world.get_resource_mut<touch::ScrollDrag>()) drag->follow_selection = true;
        return;
    }
}

void join_capture_room(engine::World& world) {
    const Autoshot& a = world.resource<Autoshot>();
    // The exact frame number makes this happen once, with no flag to keep.
    if (a.lobby == 2 || a.frame != 5) return;
    // The lobby number is copied into the command, since the reference to the Autoshot resource
    // should not be held until the command runs.
    world.queue([lobby = a.lobby](engine::World& w) { join_room_command(w, lobby); });
}

// Lobby 1 goes through the room code; any other value reaches the map list or the plain call
// below.
void join_room_command(engine::World& world, std::uint8_t lobby) {
    if (lobby == 1) {
        // A missing code, or one that normalize_code refuses, leaves the room code as it was, and
        // the call below is made all the same.
        if (const auto code = env::env_lookup("KELMIT_ROOM_CODE"))
            if (auto normal = protocol::normalize_code(*code))
                world.resource_mut<online_menu::OnlineUi>()->room_code = std::move(*normal);
        online_menu::create_or_join_room(world, true);
        return;
    }
    // A map list takes the place of the plain call: set_room_maps gets the text as given and
    // create_or_join_room is not called from here.
    if (const auto maps = env::env_lookup("KELMIT_AUTOJOIN_MAP")) {
        room_maps::set_room_maps(world, *maps);
        return;
    }
    online_menu::create_or_join_room(world, false);
}

}  // namespace kestrova::client::autoshot
