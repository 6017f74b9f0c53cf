// The browser's state and the requests that fill it: the saved filters
// made safe to use, the mirrors refreshed after every change, pages and
// details asked of the web service, and the small operations the actions,
// the answers and other screens share.

#include <algorithm>
#include <array>
#include <string_view>

#include "base/check.hpp"
#include "client/api/transport/api.hpp"
#include "client/community/community.hpp"
#include "client/community/internal.hpp"
#include "client/editor/editor.hpp"
#include "client/net/net.hpp"
#include "client/records/online_ui.hpp"
#include "client/text_input.hpp"
#include "client/touch/touch.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::community {
namespace {

// Turns the filters and search text into web-service requests and keeps the browser resource in
// step with them. The request functions build a request from the current state, send it through
// community_send_api_request, then store the returned id beside a Loading state so that the answer
// can be matched to it. Writes to the browser go through level_browser_mut. The request functions
// finish with refresh_explore_state, which copies sign-in, rating and room state from other
// resources and raises the revision.
constexpr std::array<std::string_view, 6> kOrders{"novos", "em_alta", "destaques", "dos_amigos", "mais_jogados",
                                                  "mais_bem_avaliados"};
constexpr std::array<std::string_view, 3> kPeriods{"mes", "semana", "sempre"};

template <std::size_t N>
bool one_of(const std::array<std::string_view, N>& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

// Unicode White_Space as the texts typed here can hold it: ASCII spaces and
// controls, NEL, NBSP and the general punctuation spaces.
std::size_t space_length(std::string_view s, bool from_end) {
    // Each entry is a whole UTF-8 character, lead byte included, so a match at either end of valid
    // text never cuts a character in two. None is empty, so a return of 0 can only mean that no
    // space was found.
    static constexpr std::string_view kSpaces[] = {
        "\t", "\n", "\v", "\f", "\r", " ", "\xC2\x85", "\xC2\xA0", "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81",
        "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87",
        "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF",
        "\xE2\x81\x9F", "\xE3\x80\x80"};
    for (std::string_view sp : kSpaces)
        if (from_end ? s.ends_with(sp) : s.starts_with(sp)) return sp.size();
    return 0;
}

// Integers go through std::to_string, since appending a one-byte integer directly would add a
// character and not its digits. The values 1 and 3 give "1,3", and an empty list gives an empty
// string.
std::string join(const auto& items) {
    std::string out;
    for (const auto& item : items) {
        if (!out.empty()) out += ',';
        if constexpr (std::is_integral_v<std::decay_t<decltype(item)>>)
            out += std::to_string(item);
        else
            out += item;
    }
    return out;
}

// Resets a scroll drag still in progress, so it does not carry over to the content about to
// replace what was being dragged. The comparison comes first so that an idle drag is not written
// to.
void end_drag_scroll(engine::World& world) {
    if (auto drag = world.get_resource_mut<touch::ScrollDrag>(); drag && drag.get() != touch::ScrollDrag{})
        *drag = touch::ScrollDrag{};
}

}  // namespace

// Strips one space character per pass, by its full byte length, until neither end matches. Text
// made only of spaces comes out empty, which callers treat as nothing typed.
std::string trim_space(std::string_view text) {
    while (const std::size_t n = space_length(text, false)) text.remove_prefix(n);
    while (const std::size_t n = space_length(text, true)) text.remove_suffix(n);
    return std::string(text);
}

// Settings may hold any text here, so an unknown order or period falls back to a listed one before
// it can reach a query. The other filters are left as they are.
void sanitize_maps_view(settings::MapsView& view) {
    if (!one_of(kOrders, view.order)) view.order = "em_alta";
    if (!one_of(kPeriods, view.period)) view.period = "semana";
}

// Tests only that a token is present, not that the service still accepts it. Missing settings
// count as signed out.
bool is_signed_in(const engine::World& world) {
    const auto* s = world.get_resource<settings::Settings>();
    return s && s->account_token.has_value();
}

// The bare dereference looks idle but is what marks the editor changed; without it the hub would
// not redraw after a browser change. For reads, use the plain resource instead. The browser must
// already exist, while the editor may be absent.
LevelBrowser& level_browser_mut(engine::World& world) {
    if (auto editor = world.get_resource_mut<editor::Editor>()) (void)*editor;
    return *world.resource_mut<LevelBrowser>();
}

void refresh_explore_state(engine::World& world) {
    const bool signed_in = is_signed_in(world);
    const auto* ui = world.get_resource<online_menu::OnlineUi>();
    const auto* net = world.get_resource<net::Net>();
    // Picking a map for a room needs both the menu's flag and a room whose host is this player; if
    // any part is missing it is false.
    const bool picking = ui && ui->picking_room_map && net && net->room && net->room->host == net->room->you;
    LevelBrowser& b = level_browser_mut(world);
    b.signed_in = signed_in;
    // The browser draws only its own questions; one raised over the
    // results is the match's.
    const auto* rate = world.get_resource<rate::Rate>();
    if (rate && rate->question && !rate->question->is_auto)
        b.rating = rate->question;
    else
        b.rating.reset();
    b.picking_for_room = picking;
    // Rises on every call, even when none of the copied values changed, so callers can use a
    // refresh to announce their own edits.
    ++b.revision;
}

void refresh_browser_command(engine::World& world) {
    refresh_explore_state(world);
    world.apply_commands();
}

// Filters left unset add nothing to the query. Some are dropped without touching the saved view:
// signed out, "dos_amigos" is sent as "em_alta" and the unplayed filter is omitted, as both depend
// on an account.
api::LevelsQuery build_levels_query(const settings::MapsView& f, const std::string& search, std::uint32_t page,
                                    bool signed_in) {
    api::LevelsQuery q;
    q.ordem = f.order == "dos_amigos" && !signed_in ? std::string("em_alta") : f.order;
    // Tests the order actually sent, after the fallback above. The period goes only with
    // "mais_jogados", so "novos" with "semana" sends no period.
    if (*q.ordem == "mais_jogados") q.periodo = f.period;
    q.tipo = f.kind;
    q.modo = f.mode;
    if (!f.difficulty.empty()) q.dificuldade = join(f.difficulty);
    if (!f.tags.empty()) q.etiquetas = join(f.tags);
    if (!f.tricks.empty()) q.truques = join(f.tricks);
    if (f.symmetric) q.simetrico = true;
    q.vagas = f.slots;
    q.estrelas = f.stars;
    if (f.unplayed && signed_in) q.nao_joguei = true;
    if (std::string text = trim_space(search); !text.empty()) q.q = std::move(text);
    q.pagina = page;
    return q;
}

// Both resources must exist or the checks fail. The returned id is the caller's only link to the
// answer, so it has to be stored. Submitting bypasses change detection, so it does not mark the
// client resource as changed.
std::uint64_t community_send_api_request(engine::World& world, api::ApiRequest request) {
    KESTROVA_CHECK(world.has_resource<api::Api>(), "the web-service client is there for the level browser");
    KESTROVA_CHECK(world.has_resource<settings::Settings>(), "the settings are there for the level browser");
    const settings::Settings& s = world.resource<settings::Settings>();
    return api::submit_api_request(world.resource_mut<api::Api>().bypass_change_detection(), s, std::move(request));
}

// Starts the list again from page 1, even while another page is loading: the new id replaces the
// old one, so the earlier answer no longer matches. The cards already shown are not cleared here.
void request_level_page(engine::World& world) {
    const bool signed_in = is_signed_in(world);
    const LevelBrowser& seen = world.resource<LevelBrowser>();
    api::LevelsQuery q = build_levels_query(seen.filters, seen.search, 1, signed_in);
    const std::uint64_t id = community_send_api_request(world, api::ListLevels{std::move(q)});
    LevelBrowser& b = level_browser_mut(world);
    b.page_request = id;
    b.page_state = load::Loading{};
    b.append = false;
    end_drag_scroll(world);
    refresh_explore_state(world);
}

void request_next_level_page(engine::World& world) {
    const bool signed_in = is_signed_in(world);
    const LevelBrowser& seen = world.resource<LevelBrowser>();
    // Page 3 of 3 stops here, and so does the initial 0 of 0. The Loading test matters because
    // page does not advance here: a second call before the answer would ask for the same page
    // again.
    if (seen.page >= seen.pages || std::holds_alternative<load::Loading>(seen.page_state)) return;
    api::LevelsQuery q = build_levels_query(seen.filters, seen.search, seen.page + 1, signed_in);
    const std::uint64_t id = community_send_api_request(world, api::ListLevels{std::move(q)});
    LevelBrowser& b = level_browser_mut(world);
    b.page_request = id;
    b.page_state = load::Loading{};
    // Marks the coming cards as a continuation of the list, where request_level_page marks them as
    // a replacement.
    b.append = true;
    refresh_explore_state(world);
}

// Does not check the account or a request in flight; refresh_level_browser does both before
// calling it.
void request_my_levels(engine::World& world) {
    const std::uint64_t id = community_send_api_request(world, api::GetMyLevels{});
    LevelBrowser& b = level_browser_mut(world);
    b.my_levels_request = id;
    b.my_levels_state = load::Loading{};
    refresh_explore_state(world);
}

void refresh_level_browser(engine::World& world) {
    const auto* ed = world.get_resource<editor::Editor>();
    const LevelBrowser& b = world.resource<LevelBrowser>();
    const editor::HubTab tab = ed ? ed->hub_tab : editor::HubTab::MyMaps;
    if (tab == editor::HubTab::Explore) {
        // A loaded list is kept, so returning to this tab sends nothing, while a failed one is
        // tried again. The player's own levels are instead asked for on each refresh unless
        // already loading.
        if (std::holds_alternative<load::Idle>(b.page_state) || std::holds_alternative<load::Failed>(b.page_state))
            request_level_page(world);
    } else if (tab == editor::HubTab::MyMaps) {
        if (is_signed_in(world) && !std::holds_alternative<load::Loading>(b.my_levels_state)) request_my_levels(world);
    }
    refresh_explore_state(world);
}

// Does nothing unless the filters were marked temporary, so a player's unsaved choices survive. It
// sends no request itself: the Idle state makes the next refresh_level_browser on the Explore tab
// ask for a page with the restored filters.
void restore_saved_filters(engine::World& world) {
    if (!world.resource<LevelBrowser>().temporary_filters) return;
    settings::MapsView saved = world.resource<settings::Settings>().maps_view;
    sanitize_maps_view(saved);
    LevelBrowser& b = level_browser_mut(world);
    b.filters = std::move(saved);
    b.temporary_filters = false;
    b.page_state = load::Idle{};
}

// Accepts codes as typed: " abc234 " becomes "ABC234" before the validity check. An invalid code
// leaves the browser untouched, including any level already open.
void open_level_by_code(engine::World& world, const std::string& text) {
    std::string code = trim_space(text);
    for (char& c : code)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!text_input::is_valid_code(code)) return;
    const std::uint64_t id = community_send_api_request(world, api::GetLevel{code});
    LevelBrowser& b = level_browser_mut(world);
    LevelView view;
    view.code = code;
    // A detail received earlier is shown at once while a fresh one is fetched. The view is built
    // anew, so the notice, detail mode and flags of the previous level do not carry over.
    if (const auto it = b.details.find(code); it != b.details.end()) view.level = it->second;
    view.state = load::Loading{};
    view.request = id;
    b.view = std::move(view);
    end_drag_scroll(world);
    refresh_explore_state(world);
}

// An empty optional removes the notice. With no level open the text is dropped, though the refresh
// still runs.
void set_level_notice(engine::World& world, std::optional<std::string> text) {
    LevelBrowser& b = level_browser_mut(world);
    if (b.view) b.view->notice = std::move(text);
    refresh_explore_state(world);
}

void set_detail_mode(engine::World& world, DetailMode mode) {
    LevelBrowser& b = level_browser_mut(world);
    if (b.view) b.view->detail_mode = mode;
    refresh_explore_state(world);
}

}  // namespace kestrova::client::community
