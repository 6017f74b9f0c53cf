/*
 * Draws the current menu page and decides when it has to be built anew. draw_menu gathers the row
 * texts and a key string of the other things shown, and compares them with MenuView, which records
 * the last build. If nothing differs, it stops after moving the easing panel. Otherwise it updates
 * MenuView, fills a PageBuild and either restyles the selection or replaces the whole tree. The
 * page-specific key writers are reached through the page table and append to the same key, so what
 * they leave out cannot trigger a rebuild.
 */
#include "client/menu/draw.hpp"

#include <algorithm>
#include <cmath>

#include "client/arena_picture.hpp"
#include "client/assets/assets.hpp"
#include "client/audio/audio.hpp"
#include "client/camera/camera.hpp"
#include "client/input/input.hpp"
#include "client/map_thumb.hpp"
#include "client/menu/extra_pages.hpp"
#include "client/menu/map_choices.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/page_rows.hpp"
#include "client/menu/page_table.hpp"
#include "client/menu/scroll.hpp"
#include "client/menu/systems.hpp"
#include "client/net/net.hpp"
#include "client/records/app_state.hpp"
#include "client/records/online_ui.hpp"
#include "client/remote_pad/remote_pad.hpp"
#include "client/settings/settings.hpp"
#include "client/touch/touch.hpp"
#include "client/ui/sizes.hpp"
#include "core/game/rules.hpp"
#include "engine/app/commands.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"
#include "protocol/web_records.hpp"

namespace kestrova::client::menu {

namespace {

namespace eui = engine::ui;

// What the system keeps between frames besides MenuView: the page whose
// panel is easing in, and the model of this frame (kept to reuse storage).
struct DrawMemory {
    // -1 means that no page has been drawn yet, and ease_panels then does nothing.
    std::int64_t ease_page = -1;
    std::uint64_t ease_arg = 0;
    float ease_start = 0;
    std::vector<MenuRowText> texts;
    std::vector<std::string> rows;
    std::vector<core::MapChoice> map_choices;
    std::string key;
};

// An absent value writes this marker while an empty text writes only the separator, so the two do
// not give the same key.
constexpr char kNone = '\x1e';  // the marker of an absent value
constexpr char kSep = '\x1f';

void put(std::string& out, std::string_view s) {
    out += s;
    out += kSep;
}
void put_num(std::string& out, std::uint64_t v) { put(out, std::to_string(v)); }

// The set-up shown: the room's on its pages, else the local one.
session::LocalSetup current_setup(const engine::World& world, const MenuState& state) {
    const auto* local = world.get_resource<session::LocalSetup>();
    // Works on a copy: the room's mode and rules replace those of the copy alone, and the player's
    // local set-up stays as it was.
    session::LocalSetup setup = local ? *local : session::LocalSetup{};
    const auto* net = world.get_resource<net::Net>();
    if (net && net->room && (state.page == MenuPage::Room || rules_from_room(state))) {
        setup.mode = net->room->settings.mode;
        setup.rules[net->room->settings.mode] = net->room->settings.rules;
    }
    return setup;
}

std::uint32_t pads_connected(const engine::World& world) {
    const auto* pads = world.get_resource<remote_pad::RemotePads>();
    if (!pads) return 0;
    return static_cast<std::uint32_t>(
        std::count_if(pads->seats.begin(), pads->seats.end(), [](const auto& s) { return s.connected; }));
}

void put_room(std::string& out, const net::Net* net) {
    // Without a room the marker stands for the whole block. With one, four digits come first: an
    // unranked room that is playing with bots and not searching starts with "0011".
    if (!net || !net->room) {
        out += kNone;
        return;
    }
    const auto& r = *net->room;
    for (const bool b : {r.ranked, r.searching, r.status == protocol::RoomStatus::Playing, r.settings.bots})
        out += b ? '1' : '0';
    put_num(out, r.host);
    put_num(out, r.you);
    put_num(out, static_cast<std::uint8_t>(r.settings.mode));
    put(out, core::rules_text(r.settings.rules));
}

// Everything the page shows besides its rows: what every page shares, then
// the page's own slice (PageDesc::key).
void data_key(std::string& out, const engine::World& world, const MenuState& state, const Chip& chip,
              const session::LocalSetup& setup, std::uint32_t width, std::uint32_t height,
              input::InputKind kind, const std::optional<StatusLine>& status) {
    // Whatever a page draws that its row texts do not hold must be written here or by the page's
    // own key writer. If it is missing, the screen keeps the old picture until something else
    // changes the key.
    out.clear();
    const auto& settings = world.resource<settings::Settings>();
    const auto* online = world.get_resource<online_menu::OnlineUi>();
    const auto* net = world.get_resource<net::Net>();
    const bool editing = state.edit.has_value();
    put_num(out, static_cast<std::uint8_t>(settings.lang));
    out += editing ? 'e' : '-';
    // Tells no capture, a keyboard capture and a pad capture apart, since the notice built from
    // the capture is in no row text.
    out += !state.capture ? '-' : state.capture->device == 0 ? 'k' : 'b';
    out += state.page == MenuPage::PlayerControls ? 'c' : '-';
    put_num(out, static_cast<std::uint8_t>(kind));
    // The online part: no connection status without the game-server link.
    if (status) {
        put_num(out, status->tone);
        put(out, status->text);
    } else {
        out += kNone;
    }
    if (state.page == MenuPage::Room || rules_from_room(state)) put_room(out, net);
    const std::uint32_t crates = crate_count(online);
    // The trophy road's badge on the tab bar, once the service's road came.
    if (online && online->road)
        put_num(out, static_cast<std::uint32_t>(std::ranges::count_if(
                         online->road->milestones, [](const auto& m) { return m.reached && !m.claimed; })));
    else
        out += kNone;
    out += kNone;  // no online notice
    out += editing ? 'e' : '-';
    out += settings.account_token ? 't' : '-';
    out += kSep;
    put_num(out, width);
    put_num(out, height);
    put(out, chip_key(chip));
    put_num(out, static_cast<std::uint8_t>(setup.mode));
    put_num(out, pads_connected(world));
    const std::string_view skin = settings.looks.skin ? std::string_view(*settings.looks.skin) : "";
    // Pages without a writer of their own are covered by the shared part above.
    if (const auto key = page_desc(state.page, world.get_resource<ExtraPages>()).key)
        key(out, {&world, &state, &setup, crates, skin});
}

}  // namespace

void home_key(std::string& out, const PageKeyInput& in) {
    const auto& settings = in.world->resource<settings::Settings>();
    if (const auto* online = in.world->get_resource<online_menu::OnlineUi>()) {
        // Without a loaded account the marker takes the place of the nick, so the arrival of the
        // account changes the key.
        put(out, online->account ? online->account->nick : std::string(1, kNone));
        put_num(out, online->crates.size());
    } else {
        out += kNone;
    }
    put_num(out, static_cast<std::uint8_t>(settings.looks.race));
    put(out, in.skin);
    put_num(out, in.crates);
}

void players_key(std::string& out, const PageKeyInput& in) {
    const auto* online = in.world->get_resource<online_menu::OnlineUi>();
    put(out, online && online->account ? online->account->nick : std::string(1, kNone));
}

void rules_key(std::string& out, const PageKeyInput& in) {
    const session::LocalSetup& setup = *in.setup;
    // A mode without stored rules is keyed by its default rules, so storing exactly those defaults
    // causes no rebuild.
    const auto it = setup.rules.find(setup.mode);
    put(out, core::rules_text(it != setup.rules.end() ? it->second : core::default_rules(setup.mode)));
    put(out, in.skin);
}

void new_match_key(std::string& out, const PageKeyInput& in) {
    // Starts with everything rules_key writes, so a change to that function reaches this page too.
    rules_key(out, in);
    const session::LocalSetup& setup = *in.setup;
    // Who plays draws the people from the set-up, also where no row shows
    // their count (the touch screen's one person).
    put_num(out, setup.humans);
    put_num(out, setup.bots);
    // The map picker's dots and the preview's lighting.
    put_num(out, current_map_choices(*in.world).size());
    put_num(out, static_cast<std::uint8_t>(in.world->resource<settings::Settings>().effects));
    out += setup.community ? 'c' : '-';
}

void clan_key(std::string& out, const PageKeyInput& in) { put_num(out, in.crates); }

void options_key(std::string& out, const PageKeyInput& in) {
    put(out, in.skin);
    put_num(out, static_cast<std::uint8_t>(in.world->resource<settings::Settings>().effects));
}

void sound_test_key(std::string& out, const PageKeyInput& in) {
    // Writes nothing when there is no override resource.
    if (const auto* music = in.world->get_resource<audio::MusicOverride>()) put_num(out, music->track);
}

void controls_key(std::string& out, const PageKeyInput& in) {
    // The cards show the keys, which no row text holds; the restore button
    // answers for a moment.
    for (const controls::SlotControls& slot : in.world->resource<settings::Settings>().players) {
        // Shifted by one so that 0 can mean unbound: a key whose code is 0 is written as 1. The
        // pad below follows the same scheme, with pad 0 as 1 and no pad as 0.
        for (const auto& key : slot.keys) put_num(out, key ? static_cast<std::uint32_t>(*key) + 1 : 0u);
        put_num(out, slot.gamepad ? *slot.gamepad + 1u : 0u);
    }
    // The letter changes when the moment begins and again when it ends, so the page is rebuilt
    // both times.
    out += restored_moments_ago(*in.world) ? 'r' : '-';
}

namespace {

Chip chip_of(const engine::World& world) {
    const auto& settings = world.resource<settings::Settings>();
    const auto* online = world.get_resource<online_menu::OnlineUi>();
    ChipInput in;
    in.lang = settings.lang;
    in.looks = &settings.looks;
    in.player_name = settings.player_name;
    in.signed_in = settings.account_token.has_value();
    // player_chip falls back on this name only for a signed-in player whose account record is not
    // loaded.
    if (const auto* net = world.get_resource<net::Net>(); net && net->account) in.server_name = net->account->nick;
    // A loaded record counts only while a token is stored; without one the card stays a guest's.
    if (in.signed_in && online && online->account) {
        in.account = &*online->account;
        return player_chip(in);
    }
    return player_chip(in);
}

// Moves the panels already on screen without rebuilding them. Once the ease is over the computed
// transform stays the same, and set_if_neq then has nothing to write.
void ease_panels(engine::World& world, const DrawMemory& memory, float now) {
    if (memory.ease_page < 0) return;
    const PanelEase e = panel_ease(now - memory.ease_start);
    eui::UiTransform t;
    t.translation[1] = e.translation_y;
    t.scale[0] = t.scale[1] = e.scale;
    world.query<eui::UiTransform, engine::With<MenuPanel>>().each(
        [&](const engine::Mut<eui::UiTransform>& transform) { transform.set_if_neq(t); });
}

}  // namespace

std::string row_key_text(const MenuRowText& text) {
    // A missing value and an empty one differ: a label "Music" alone gives "Music", with an empty
    // value "Music: ".
    if (!text.value) return text.label;
    return text.label + ": " + *text.value;
}

// A cubic ease-out, fast at first and slow at the end. At 0.09 s t is 0.5 and e is 1 - 0.125 =
// 0.875, which gives a shift of 1 and a scale of 0.995. The clamp holds the start at 8 and 0.96,
// and the end at rest however long the page stays open.
PanelEase panel_ease(float secs) {
    const float t = std::clamp(secs / kPanelEaseSecs, 0.0f, 1.0f);
    const float e = 1 - (1 - t) * (1 - t) * (1 - t);
    return PanelEase{(1 - e) * 8, 0.96f + 0.04f * e};
}

// The page and language are ignored; they are there so that the function has the same parameters
// as page_status passes to the page table's status functions.
std::optional<StatusLine> online_outcome_status(const engine::World& world, MenuPage, Lang) {
    const auto* online = world.get_resource<online_menu::OnlineUi>();
    if (!online || !online->status) return std::nullopt;
    return StatusLine{online->status->text, static_cast<std::uint8_t>(online->status->error ? 1 : 0)};
}

std::optional<StatusLine> page_status(const engine::World& world, const MenuState& state, Lang lang) {
    const auto status = page_desc(state.page, world.get_resource<ExtraPages>()).status;
    // A page without a status function in the table has no status line.
    if (!status) return std::nullopt;
    return status(world, state.page, lang);
}

namespace {

void draw_menu(engine::World& world) {
    auto& memory = world.local<DrawMemory>();
    const float now = world.resource<engine::Time>().elapsed_secs();
    // Comes before the return for an unchanged page, because the ease has to go on during frames
    // that build nothing.
    ease_panels(world, memory, now);

    const MenuState& state = world.resource<MenuState>();
    const auto& settings = world.resource<settings::Settings>();
    const session::LocalSetup setup = current_setup(world, state);
    const PageRows& page = page_rows(world);
    const PageContext& context = page.context;
    const std::vector<MenuEntry>& entries = page.entries;
    const auto kind_res = world.get_resource<input::InputKind>();
    const input::InputKind kind = kind_res ? *kind_res : input::InputKind::Keyboard;
    // The size assumed while there is no Canvas resource.
    std::array<std::uint32_t, 2> canvas{480, 270};
    if (const auto* c = world.get_resource<camera::Canvas>()) canvas = c->size;

    // The clamped row is used for the comparison and the drawing alike; MenuState itself is not
    // corrected here.
    const std::size_t selected = clamp_selection(entries, state.selected);
    memory.texts.clear();
    // Resized to match the entries, so rows left over from a longer page cannot enter the
    // comparison.
    memory.rows.resize(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        memory.texts.push_back(
            menu_row_text(entries[i], settings, setup, state.capture, context, state.page, state.arg));
        memory.rows[i] = row_key_text(memory.texts.back());
    }
    const Chip chip = chip_of(world);
    std::optional<StatusLine> status = page_status(world, state, settings.lang);
    data_key(memory.key, world, state, chip, setup, canvas[0], canvas[1], kind, status);

    const MenuView& view = world.resource<MenuView>();
    const auto page_id = static_cast<std::int64_t>(state.page);
    // The argument is part of the identity only on the controls page, where it names the slot. On
    // other pages a new argument leads to a rebuild only through the rows or the key.
    const bool same_identity =
        view.page == page_id && (state.page != MenuPage::PlayerControls || view.arg == state.arg);
    // A page of -1 in MenuView means nothing is built, and forces a build whatever the other
    // fields hold.
    if (view.page != -1 && same_identity && view.selected == selected && view.rows == memory.rows &&
        view.signature == memory.key)
        return;
    // A button held down keeps its page until the release: MenuView is kept,
    // so the frame after the release builds what changed meanwhile.
    if (eui::press_held_under<MenuRoot>(world)) return;

    // Rebuild, or on Sound test and the Shop restyle what shows the
    // selection when only the selection moved.
    const PageDesc& desc = page_desc(state.page, context.extra);
    // Reached only when something differs, so with the same page, rows and key it must be the
    // selection that moved. A page without a restyle function gets a full rebuild instead.
    const bool selection_only = view.page != -1 && same_identity && view.rows == memory.rows &&
                                view.signature == memory.key && desc.restyle;
    // Copied now because view refers to the resource that the next block overwrites. For the same
    // reason selection_only has to be worked out before that block.
    const std::size_t was_selected = view.selected;
    {
        auto v = world.resource_mut<MenuView>();
        v->page = page_id;
        v->arg = state.arg;
        v->rows = memory.rows;
        v->selected = selected;
        v->signature = memory.key;
    }
    if (auto gate = world.get_resource_mut<HoverGate>()) gate->open = false;
    // Compared with DrawMemory and not with MenuView, so rebuilding the page that is already open
    // does not start its ease again.
    const bool new_page = memory.ease_page != page_id ||
                          (state.page == MenuPage::PlayerControls && memory.ease_arg != state.arg);
    // The code below borrows this resource without checking for it, so it has to exist from here
    // on.
    if (!world.has_resource<touch::ScrollDrag>()) world.insert_resource(touch::ScrollDrag{});
    if (new_page) {
        memory.ease_page = page_id;
        memory.ease_arg = state.arg;
        memory.ease_start = now;
        auto drag = world.resource_mut<touch::ScrollDrag>();
        // A new page starts with a fresh scroll state, but a pending request to follow the
        // selection is carried over, so the selected row can still be brought into view below.
        const bool follow = drag->follow_selection;
        *drag = touch::ScrollDrag{};
        drag->follow_selection = follow;
    }

    const bool touch = ui::touch_layout();
    const auto w = static_cast<float>(canvas[0]);
    const auto h = static_cast<float>(canvas[1]);
    const auto* net = world.get_resource<net::Net>();
    // Rules that come from a room can be edited only by its host; if the room is gone, they are
    // read-only as well.
    const bool read_only = context.from_room && (!net || !net->room || net->room->host != net->room->you);
    const std::vector<Hint> hints = page_hints(state.page, kind, false, context.extra);
    const std::optional<std::string> notice = hints_notice(settings.lang, state.capture, state.edit);
    // Holds mostly pointers to locals of this function, to DrawMemory and to resources, so it is
    // good for this one rebuild and builders must not keep it.
    PageBuild build;
    build.page = state.page;
    build.arg = state.arg;
    build.back = &state.back;
    build.selected = selected;
    build.entries = &entries;
    build.row_texts = &memory.texts;
    build.lang = settings.lang;
    build.settings = &settings;
    build.setup = &setup;
    build.net = net;
    build.online = context.online;
    build.assets = world.get_resource<assets::GameAssets>();
    // Change detection is bypassed so that lending the cache to a builder does not by itself mark
    // it as changed. The pictures below are lent in the same way.
    if (auto thumbs = world.get_resource_mut<map_thumb::MapThumbs>()) build.thumbs = &thumbs.bypass_change_detection();
    if (state.page == MenuPage::NewMatch || state.page == MenuPage::Room)
        if (auto pictures = world.get_resource_mut<arena_picture::ArenaPictures>())
            build.pictures = &pictures.bypass_change_detection();
    if (state.page == MenuPage::NewMatch) {
        // Stored in DrawMemory because the build keeps only a pointer, which a list local to this
        // block would not outlive.
        memory.map_choices = current_map_choices(world);
        build.map_choices = &memory.map_choices;
    }
    build.width = w;
    build.height = h;
    build.gamepad = kind == input::InputKind::Gamepad;
    build.touch = touch;
    build.editing = state.edit.has_value();
    build.capture = &state.capture;
    build.chip = &chip;
    build.hints = &hints;
    build.notice = &notice;
    // Moved out, so status must not be read after this line; the key was written from it earlier.
    build.status = std::move(status);
    // Needs the editing flag set above. The row sizes it yields, together with body_height, feed
    // the scrolling step further down, so these lines must stay ahead of it.
    build.list = list_style(w, touch, state.page, entries, build.editing, read_only);
    build.board = board_layout(w, h, touch);
    build.grid = grid_layout(w, h, touch);
    build.ranked = ranked_page_layout(w, h, touch);
    build.body_height = page_metrics(w, h, touch).body_height;
    build.context = context;
    build.pads = pads_connected(world);
    if (const auto* music = world.get_resource<audio::MusicOverride>()) build.music = music->track;
    {
        auto drag = world.resource_mut<touch::ScrollDrag>();
        // Runs only while following is asked for, which leaves the offset of a page scrolled by
        // hand alone. The build reads the offset afterwards, so the page is drawn where this step
        // left it.
        if (drag->follow_selection) {
            KeepInViewInput in{
                state.page,         &entries,   selected, w, h, touch, build.list.row_height,
                build.list.row_gap, build.body_height,
                context.online && context.online->my_clan && context.online->my_clan->clan, context.extra};
            in.world = &world;
            serve_keep_in_view(in, drag->offset, drag->follow_selection);
        }
        build.scroll_offset = drag->offset;
    }
    // A restyle that returns false falls through to the full rebuild, so a page may decline a
    // change it cannot show in place.
    if (selection_only && desc.restyle(world, build, was_selected)) return;
    // The old tree is removed before the new one is spawned, so that two pages do not end up on
    // screen together.
    for (const engine::Entity e : world.query<engine::With<MenuRoot>>().entities())
        world.commands().despawn(e);

    eui::Node root;
    root.width = eui::percent(100);
    root.height = eui::percent(100);
    world.commands()
        .spawn(MenuRoot{}, root, engine::StateScoped<AppState>{AppState::Menu})
        .with_children([&](engine::ChildSpawner& children) { build_page(children, build); });
    // The new panel starts where the ease-in stands, not at rest for a frame.
    world.commands().queue([start = memory.ease_start, now](engine::World& w) {
        // Queued after the spawn so that the query finds the new panel. The start time and now are
        // captured by value, as the function may run after draw_menu has returned. A rebuild 0.09
        // s into the ease gives the fresh panel a shift of 1, where the old one stood.
        const PanelEase e = panel_ease(now - start);
        w.query<eui::UiTransform, engine::With<MenuPanel>>().each(
            [&](const engine::Mut<eui::UiTransform>& t) {
                eui::UiTransform v;
                v.translation[1] = e.translation_y;
                v.scale[0] = v.scale[1] = e.scale;
                t.set_if_neq(v);
            });
    });
}

}  // namespace

engine::SystemConfigs draw_systems() { return draw_menu; }

}  // namespace kestrova::client::menu
