/*
 * Opens the Explore tab with filters made for one visit, and hands the browser's state to the hub
 * pages that draw it. Both openers start from the default filters with the saved order and period,
 * mark the result as temporary so later filter changes are not written to the settings, drop the
 * open level and the page state, and refresh last. The two readers change nothing in the world;
 * they fill the caller's struct, partly with pointers into the browser, which hold only while the
 * browser keeps those objects in place.
 */
#include "client/community/hub_links.hpp"

#include <type_traits>
#include <variant>

#include "base/fnv.hpp"
#include "client/community/community.hpp"
#include "client/editor/editor.hpp"
#include "client/editor/hub/level_page.hpp"
#include "client/editor/hub/my_maps.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/net/net.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::community {
namespace {

// Battle royale has no tag and gives null, which must not be assigned to a string; the caller
// below handles that mode first. The tags are the same words as the mode keys of the filter rows.
const char* mode_tag(core::Mode mode) {
    switch (mode) {
        case core::Mode::Classic: return "classic";
        case core::Mode::Deathmatch: return "deathmatch";
        case core::Mode::GoldRush: return "gold";
        case core::Mode::Paint: return "paint";
        case core::Mode::Campaign: return "campaign";
        case core::Mode::BattleRoyale: break;
    }
    return nullptr;
}

}  // namespace

void open_community_maps(engine::World& world, core::Mode mode) {
    if (auto ui = world.get_resource_mut<online_menu::OnlineUi>(); ui && ui.get().picking_room_map)
        ui->picking_room_map = false;
    editor::open_editor_hub(world);
    // Set after the hub opens, so Explore stands whatever tab the opening chose.
    world.resource_mut<editor::Editor>()->hub_tab = editor::HubTab::Explore;
    const settings::MapsView& saved = world.resource<settings::Settings>().maps_view;
    settings::MapsView filters = settings::maps_view_default();
    filters.order = saved.order;
    filters.period = saved.period;
    sanitize_maps_view(filters);
    // Battle royale is filtered by kind alone, other modes by kind and mode: Paint gives kind
    // "arena" and mode "paint".
    if (mode == core::Mode::BattleRoyale) {
        filters.kind = "br";
    } else {
        filters.kind = "arena";
        filters.mode = mode_tag(mode);
    }
    LevelBrowser& b = level_browser_mut(world);
    b.filters = std::move(filters);
    b.temporary_filters = true;
    // Back to idle, so a page loaded under the earlier filters does not pass for the answer to
    // these.
    b.page_state = load::Idle{};
    b.view.reset();
    refresh_level_browser(world);
}

void open_campaign_challenges(engine::World& world) {
    editor::open_editor_hub(world);
    {
        auto ed = world.resource_mut<editor::Editor>();
        ed->hub_tab = editor::HubTab::Explore;
        ed->from_campaign = true;
    }
    const settings::MapsView& saved = world.resource<settings::Settings>().maps_view;
    settings::MapsView filters = settings::maps_view_default();
    filters.order = saved.order;
    filters.period = saved.period;
    sanitize_maps_view(filters);
    // This filters by the tag, not by the kind that has the same key.
    filters.tags = {"desafio"};
    LevelBrowser& b = level_browser_mut(world);
    b.filters = std::move(filters);
    b.temporary_filters = true;
    b.filters_open = true;
    b.page_state = load::Idle{};
    b.view.reset();
    refresh_level_browser(world);
}

void published_levels(const engine::World& world, editor::hub::PublishedLevels& levels) {
    using State = editor::hub::PublishedLevels::State;
    const auto* b = world.get_resource<LevelBrowser>();
    if (!b) return;
    // A pointer to the browser's own list, not a copy.
    levels.levels = &b->my_levels;
    levels.signed_in = b->signed_in;
    levels.state = std::visit(
        [&](const auto& s) {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, load::Loading>) return State::Asked;
            else if constexpr (std::is_same_v<S, load::Loaded>) return State::Received;
            else if constexpr (std::is_same_v<S, load::Failed>) {
                levels.error = s.text;
                return State::Failed;
            } else return State::NotAsked;
        },
        b->my_levels_state);
}

bool level_page_state(const engine::World& world, editor::hub::LevelPageState& state) {
    const auto* b = world.get_resource<LevelBrowser>();
    if (!b || !b->view) return false;
    const LevelView& view = *b->view;
    state.code = view.code;
    // Null until the level arrives, so the page must be able to draw without a detail.
    state.detail = view.level ? &*view.level : nullptr;
    // A failure is passed on only while there is no level to show; with one already loaded, it
    // stays on the page without the error.
    if (const auto* failed = std::get_if<load::Failed>(&view.state); failed && !view.level) state.error = failed->text;
    state.notice = view.notice;
    state.offline = view.from_cache;
    state.signed_in = b->signed_in;
    const auto* net = world.get_resource<net::Net>();
    state.room_host = net && net->room && net->room->host == net->room->you;
    state.panel = view.detail_mode;
    // A rating question left from another level does not appear on this one.
    state.rate_prompt = b->rating.has_value() && b->rating->code == view.code;
    if (state.rate_prompt) {
        const rate::Question& q = *b->rating;
        // One number stands for the question's state, so a change in these fields shows by
        // comparing signatures. A new field that alters the prompt has to be hashed here too.
        base::Fnv1a64 h;
        h.u64(q.focus_row);
        h.u64(q.focus_col);
        h.u32(q.tags);
        h.u8(q.stars);
        h.u8(q.difficulty);
        h.u8(q.sending);
        h.u8(q.unreachable);
        // Presence is hashed apart from the text, so no message and an empty message give
        // different signatures.
        h.present(q.message.has_value());
        h.text(q.message.value_or(""));
        state.rate_signature = h.value;
    }
    return true;
}

}  // namespace kestrova::client::community
