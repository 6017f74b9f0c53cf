/*
 * Builds the elements of an online match once on entering the game, then refreshes them in the
 * Update schedule from the network, notice, canvas and view resources. No entity handle is kept
 * between calls: spawn_online_hud tags the elements with empty marker types, and the systems find
 * them again by querying for those. Texts, fade and positions come from functions that don't touch
 * the world, which leaves the systems to compare and write. The systems also run in a local match,
 * where nothing was spawned and their queries come back empty.
 */
#include "client/hud/online_hud/online_hud.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "client/camera/camera.hpp"
#include "client/camera/resources.hpp"
#include "client/input/input.hpp"
#include "client/net/net.hpp"
#include "client/online/online.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/text.hpp"
#include "client/ui/writes.hpp"
#include "engine/app/app.hpp"
#include "engine/app/commands.hpp"
#include "engine/app/hierarchy.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"
#include "engine/render/transform.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::online_hud {

namespace {

namespace eui = engine::ui;
namespace tx = engine::text;
using engine::ChildSpawner;
using engine::Entity;
using engine::render::Color;
using engine::render::srgb;
using engine::render::Visibility;

// update_notices scales this alpha of 0.7 by the fade and has the number written out, so the two
// must change together.
constexpr Color kNoticeGround{0.04f, 0.02f, 0.07f, 0.7f};
constexpr tx::TextShadow kShadow{{0.05f, 0.04f, 0.1f, 0.92f}, {0, 1.1f}};

// The default font, weight 400, with the HUD's own shadow.
engine::EntityCommands hud_text(ChildSpawner& parent, std::string value, float size, Color colour) {
    // The look asks for no shadow because the HUD's own is inserted on the finished text.
    ui::TextLook look{size, colour, ui::Shadow::None};
    look.default_font = true;
    return ui::spawn_text(parent, std::move(value), look).insert(kShadow);
}

Color notice_colour(online::NoticeKind kind) {
    switch (kind) {
        case online::NoticeKind::Dropped: return srgb(1.0f, 0.6f, 0.45f, 1);
        case online::NoticeKind::Returned: return srgb(0.55f, 0.95f, 0.6f, 1);
        default: return srgb(0.85f, 0.82f, 0.9f, 1);
    }
}

Lang lang_of(const engine::World& world) {
    const auto* s = world.get_resource<settings::Settings>();
    return s ? s->lang : Lang::En;
}

// Gives the list only when there is exactly one. A local match has none, and update_notices then
// stops early.
std::optional<Entity> notice_list(engine::World& world) {
    const auto lists = world.query<engine::With<NoticeList>, const eui::Node>().entities();
    if (lists.size() != 1) return std::nullopt;
    return lists.front();
}

// Returns a copy, so update_notices can despawn the children while it walks through them. An
// entity without children gives an empty list.
std::vector<Entity> children_of(const engine::World& world, Entity e) {
    const auto* c = world.get<engine::Children>(e);
    return c ? c->list : std::vector<Entity>{};
}

bool online_match(const engine::World& world) {
    const auto* match = world.get_resource<session::Match>();
    return match && match->online;
}

// Raises the flag on a real difference and never lowers it, so a caller can pass the same flag
// through several calls and write the node once.
void set_px(eui::Val& slot, float v, bool& changed) {
    if (!(slot == eui::px(v))) {
        slot = eui::px(v);
        changed = true;
    }
}

}  // namespace

// The empty text matters: update_ping_text writes it over an earlier reading, so a stale number
// doesn't stay on screen.
std::string ping_text(const std::optional<std::uint32_t>& ping) {
    return ping ? std::to_string(*ping) + " ms" : std::string();
}

std::string reconnect_text(Lang lang) { return lang == Lang::En ? "Reconnecting…" : "Reconectando…"; }

std::string notice_text(const online::OnlineNotice& notice, Lang lang) {
    // The name always comes first, which is why each ending starts with a space. A language other
    // than Portuguese or English takes the Spanish ending.
    const auto pick = [&](const char* pt, const char* en, const char* es) {
        return notice.name + (lang == Lang::Pt ? pt : lang == Lang::En ? en : es);
    };
    switch (notice.kind) {
        case online::NoticeKind::Dropped:
            return pick(" caiu (um bot assumiu)", " dropped (a bot took over)", " se cayó (un bot lo controla)");
        case online::NoticeKind::Returned: return pick(" voltou", " is back", " volvió");
        default: return pick(" saiu da sala", " left the room", " salió de la sala");
    }
}

// The clamp holds the value at 1 until the last stretch. A notice added at 10 is full until 13.4,
// at one half at 13.7 and gone at 14.
float notice_fade(float added_at, float now) {
    return std::clamp((added_at + kNoticeSecs - now) / kNoticeFadeSecs, 0.0f, 1.0f);
}

// Works out the top left corner of the game frame, 16 pixels per cell plus 24 in height, and sets
// the texts relative to it. A canvas of 800 x 600 with 30 x 20 cells has its frame at (160, 128),
// so the ping goes to (162, 134) and the notices to 154.
OnlineHudPlace online_hud_place(std::uint32_t canvas_w, std::uint32_t canvas_h, std::int32_t cols,
                                std::int32_t rows, bool royale, bool touch) {
    const float w = static_cast<float>(canvas_w), h = static_cast<float>(canvas_h);
    const float frame_w = static_cast<float>(cols) * 16, frame_h = static_cast<float>(rows) * 16 + 24;
    float top = 0;
    if (w >= h || !touch) {
        top = std::round((h - frame_h) * 0.5f);
    } else {
        const float m = royale ? 8 : 58;
        // On an upright touch screen the frame is centred in what remains after m pixels above and
        // 132 below. When too little height remains, the max keeps the frame at m instead of
        // letting it slide off the top.
        top = std::round(std::max(h - 132 - m - frame_h, 0.0f) * 0.5f) + m;
    }
    const float left = std::round((w - frame_w) * 0.5f);
    return {left + 2, top + 6, top + 26};
}

void spawn_online_hud(engine::World& world) {
    engine::Commands commands = world.commands();
    const bool large = ui::touch_layout();
    eui::Node ping;
    ping.position_type = eui::PositionType::Absolute;
    // This corner is where the ping stays without touch input; place_online_hud replaces it on
    // touch screens.
    ping.right = eui::px(4);
    ping.top = eui::px(2);
    commands
        .spawn(ping, eui::GlobalZIndex{6}, eui::Pickable::ignore(),
               engine::StateScoped<AppState>{AppState::InGame})
        .with_children([&](ChildSpawner& c) {
            // The marker sits on the text, not on the box around it. update_ping_text can then
            // write to the match directly, while place_online_hud has to climb to the parent.
            hud_text(c, "", large ? 7.5f : 6, srgb(0.8f, 0.78f, 0.86f, 0.8f)).insert(PingText{});
        });

    eui::Node list;
    list.position_type = eui::PositionType::Absolute;
    // Only a starting value: place_online_hud overwrites it once the canvas and the view are
    // known.
    list.top = eui::px(40);
    list.width = eui::percent(100);
    list.flex_direction = eui::FlexDirection::Column;
    list.align_items = eui::AlignItems::Center;
    list.row_gap = eui::px(2);
    commands.spawn(NoticeList{}, list, eui::GlobalZIndex{6}, eui::Pickable::ignore(),
                   engine::StateScoped<AppState>{AppState::InGame});

    eui::Node banner;
    banner.position_type = eui::PositionType::Absolute;
    banner.top = eui::percent(44);
    banner.width = eui::percent(100);
    banner.padding = {eui::px(0), eui::px(0), eui::px(6), eui::px(6)};
    banner.justify_content = eui::JustifyContent::Center;
    commands
        .spawn(ReconnectBanner{}, banner, eui::BackgroundColor{srgb(0.04f, 0.02f, 0.07f, 0.8f)}, Visibility::Hidden,
               eui::GlobalZIndex{9}, eui::Pickable::ignore(), engine::StateScoped<AppState>{AppState::InGame})
        .with_children([&](ChildSpawner& c) { hud_text(c, "", 12, srgb(1.0f, 0.8392157f, 0.32156864f, 1)); });
}

void update_ping_text(engine::World& world) {
    const auto* net = world.get_resource<net::Net>();
    if (!net) return;
    const std::string text = ping_text(net->ping);
    for (const Entity e : world.query<engine::With<PingText>, const tx::Text>().entities())
        if (auto t = world.get_mut<tx::Text>(e)) ui::set_text(t, text);
}

void update_reconnect_banner(engine::World& world) {
    const auto* net = world.get_resource<net::Net>();
    if (!net) return;
    // Inherited rather than forced visible, so the banner still follows a hidden parent. The words
    // are refreshed even while it is hidden, so they are right when it appears.
    const Visibility shown = net->state == net::Resuming ? Visibility::Inherited : Visibility::Hidden;
    const std::string text = reconnect_text(lang_of(world));
    for (const Entity e : world.query<engine::With<ReconnectBanner>, const Visibility>().entities()) {
        if (auto v = world.get_mut<Visibility>(e)) v.set_if_neq(shown);
        const auto kids = children_of(world, e);
        if (!kids.empty())
            if (auto t = world.get_mut<tx::Text>(kids.front())) ui::set_text(t, text);
    }
}

// Drops expired notices, then takes one of two paths: rebuild the rows if the list changed, or
// else only adjust the opacity of the rows already there.
void update_notices(engine::World& world) {
    const std::optional<Entity> list = notice_list(world);
    auto notices = world.get_resource_mut<online::OnlineNotices>();
    if (!list || !notices) return;
    const float now = world.resource<engine::Time>().elapsed_secs();
    const auto old = [&](const online::OnlineNotice& n) { return now - n.at >= kNoticeSecs; };
    // The list is searched through the read-only get() first and opened for writing only if
    // something has expired. Writing on each frame would mark the resource as changed and rebuild
    // the rows every time.
    if (std::any_of(notices.get().list.begin(), notices.get().list.end(), old)) std::erase_if(notices->list, old);
    const std::vector<online::OnlineNotice>& all = notices.get().list;
    // Keeps the newest, which are at the end of the list: with five notices, first is 2 and
    // entries 2, 3 and 4 are shown.
    const std::size_t first = all.size() > kNoticesShown ? all.size() - kNoticesShown : 0;
    const std::vector<Entity> shown = children_of(world, *list);

    if (world.resource_changed<online::OnlineNotices>()) {
        for (const Entity e : shown) world.despawn(e);
        const Lang lang = lang_of(world);
        const float size = ui::touch_layout() ? 8.5f : 7;
        std::vector<online::OnlineNotice> fresh(all.begin() + static_cast<std::ptrdiff_t>(first), all.end());
        world.commands().entity(*list).with_children([&](ChildSpawner& c) {
            for (const online::OnlineNotice& n : fresh) {
                eui::Node row;
                row.padding = {eui::px(4), eui::px(4), eui::px(1), eui::px(1)};
                c.spawn(row, eui::BackgroundColor{kNoticeGround}, eui::Pickable::ignore())
                    .with_children([&](ChildSpawner& r) { hud_text(r, notice_text(n, lang), size, notice_colour(n.kind)); });
            }
        });
        // The rows in shown have just been despawned, so the fade below must not touch them. New
        // rows start at full opacity and are first faded on a later run.
        return;
    }
    // Row i belongs to notice first + i, because the rows were built from that same slice in that
    // order. Both bounds are checked in case the counts differ.
    for (std::size_t i = 0; i < shown.size() && first + i < all.size(); ++i) {
        const float fade = notice_fade(all[first + i].at, now);
        // Differences of up to 0.01 are skipped, so a fresh notice at constant opacity causes no
        // writes.
        if (auto bg = world.get_mut<eui::BackgroundColor>(shown[i]); bg && std::abs(bg.get().color.a - 0.7f * fade) > 0.01f)
            bg->color.a = 0.7f * fade;
        const auto kids = children_of(world, shown[i]);
        if (kids.empty()) continue;
        if (auto c = world.get_mut<tx::TextColor>(kids.front()); c && std::abs(c.get().color.a - fade) > 0.01f)
            c->color.a = fade;
    }
}

// The notices go under the frame's clock strip on every layout; the ping
// leaves the screen's corner for the frame's only on touch screens, whose
// corners hold the cards.
void place_online_hud(engine::World& world) {
    const auto* kind = world.get_resource<input::InputKind>();
    // Without a known input kind the layout is that of a screen without touch.
    const bool touch = kind && *kind == input::InputKind::Touch;
    const auto* canvas = world.get_resource<camera::Canvas>();
    const auto* view = world.get_resource<camera::View>();
    if (!canvas || !view) return;
    const OnlineHudPlace at =
        online_hud_place(canvas->size[0], canvas->size[1], view->cols, view->rows, view->masked, touch);
    for (const Entity e : world.query<engine::With<PingText>, const eui::Node>().entities()) {
        if (!touch) continue;
        // The text sits in its own absolute box: place the box.
        const auto* parent = world.get<engine::ChildOf>(e);
        const Entity box = parent ? parent->parent : e;
        if (auto node = world.get_mut<eui::Node>(box)) {
            // The changes are made on a copy and written back only if a value differs, so a box
            // already in place isn't written again.
            eui::Node n = node.get();
            bool changed = false;
            set_px(n.left, at.ping_left, changed);
            set_px(n.top, at.ping_top, changed);
            // The box was spawned pinned to the right edge. That must be cleared, or it would
            // compete with the left position just set.
            if (!(n.right == eui::Val{})) {
                n.right = eui::Val{};
                changed = true;
            }
            if (changed) *node = n;
        }
    }
    for (const Entity e : world.query<engine::With<NoticeList>, const eui::Node>().entities())
        if (auto node = world.get_mut<eui::Node>(e)) {
            eui::Node n = node.get();
            bool changed = false;
            set_px(n.top, at.notices_top, changed);
            if (changed) *node = n;
        }
}

void plugin(engine::App& app) {
    // Whether the match is online is asked only here, on entering the game; the systems below
    // depend on the state alone.
    app.on_enter(AppState::InGame,
                 engine::SystemConfigs(spawn_online_hud).run_if(engine::Condition(online_match)));
    app.add_systems(engine::Update, engine::group(update_ping_text, update_reconnect_banner, update_notices,
                                                  place_online_hud)
                                        .run_if(engine::in_state(AppState::InGame)));
}

}  // namespace kestrova::client::online_hud
