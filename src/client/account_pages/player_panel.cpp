// The signed-in player's panel: the worn look on the worn frame's card, the
// name and address, the best league and the balances; and the header that
// the profile page shares with it.
#include "client/account_pages/player_panel.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "client/account_pages/palette.hpp"
#include "client/assets/assets.hpp"
#include "client/menu/truncate.hpp"
#include "client/net/net.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/texts.hpp"
#include "client/ui/boxes.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/icons.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/ui/ui.hpp"
#include "protocol/cosmetics.hpp"
#include "protocol/pass.hpp"
#include "protocol/web_records.hpp"

namespace kestrova::client::account_pages {

namespace eui = engine::ui;
using engine::ChildSpawner;
using engine::render::Color;
using engine::render::srgb;
using T = AccountRowTag;
namespace colors = ui::colors;

namespace {



// Works out what the signed-in player's panel shows as plain values, then spawns it.
// build_player_panel collects pointers to the settings, account and shop into a PlayerPanelInput,
// player_panel turns them into a PlayerPanel without touching the UI, and the spawning code reads
// that result. Worn cosmetics pass through a lookup that gives a kind number when the key exists
// and belongs to the expected slot; otherwise the default avatar or plain card stands in. The
// header is laid out from the PageContext, so the profile card can reuse it with its own avatar,
// colour and second line.
std::optional<std::uint32_t> kind_number(const std::optional<std::string>& key, protocol::CosmeticSlot slot) {
    if (!key) return std::nullopt;
    const auto number = protocol::cosmetic_exists(*key);
    // The existence test has to come first, because the number it yields indexes the catalogue. A
    // key that exists but belongs to another slot counts as nothing worn, so a frame's key stored
    // as the skin gives the default avatar.
    if (!number || protocol::cosmetic_catalogue()[*number].slot != slot) return std::nullopt;
    return protocol::cosmetic_kind_index(*number);
}

}  // namespace

Color to_color(Srgb c, float alpha) { return srgb(c.r, c.g, c.b, alpha); }

sprites::SpriteId worn_avatar(const protocol::Looks* looks) {
    const auto skin = looks ? kind_number(looks->skin, protocol::CosmeticSlot::Skin) : std::nullopt;
    if (!skin) return kDefaultAvatar;
    // Avatars lie 68 ids apart, one step per skin kind: kind 2 gives 4963 + 136 = 5099. Kinds
    // above 67 are held at 67, so the highest id this returns is 9519.
    return static_cast<sprites::SpriteId>(4963 + 68 * std::min<std::uint32_t>(*skin, 67));
}

PanelCard panel_card(const protocol::Looks* looks) {
    const auto frame = looks ? kind_number(looks->frame, protocol::CosmeticSlot::Frame) : std::nullopt;
    // Frame 3 gives card 9743 with a slice of 6. A frame kind of 9 or more falls through to the
    // plain card, whose slice is 8, so sprite and slice have to be chosen together.
    if (frame && *frame <= 8) return {static_cast<sprites::SpriteId>(9740 + *frame), 6};
    return {kPlainCard, 8};
}

std::optional<BestLeague> best_league(Lang lang, std::span<const protocol::ModeRating> modes) {
    const protocol::ModeRating* best = best_rating(modes);
    // A null best rating ends here as no league. player_panel then keeps kNoLeagueAccent, and the
    // panel says that there are no games yet.
    if (!best) return std::nullopt;
    const auto mode = protocol::mode_from_rating_key(best->mode);
    BestLeague out;
    out.place = league_of_points(best->points);
    out.label = league_tier_label(lang, out.place);
    out.colour = league_info(out.place.league).colour;
    // The index is capped at 5, so a mode number of 9 would read entry 5. The dot is part of the
    // string because the label and the mode are spawned as two separate texts.
    out.mode = "\u00b7 " + std::string(client::kModeNames[std::min<std::uint8_t>(mode, 5)].pick(lang));
    return out;
}

PlayerPanel player_panel(const PlayerPanelInput& in) {
    PlayerPanel p;
    p.avatar = worn_avatar(in.looks);
    p.card = panel_card(in.looks);
    // The league is filled in only when the account record is there. Until then the online
    // client's name stands in, or an ellipsis if that is empty too, and the subtitle says that the
    // panel is loading.
    if (in.account) {
        p.league = best_league(in.lang, in.account->modes);
        p.name = in.account->nick;
        p.subtitle = menu::truncate_chars(in.account->email, 30, false);
    } else {
        p.name = in.net_name.empty() ? std::string("\u2026") : std::string(in.net_name);
        p.subtitle = pick(Names{"Carregando\u2026", "Loading\u2026", "Cargando\u2026"}, in.lang);
    }
    // Has to follow the account branch, since the accent is taken from the league set there.
    p.accent = p.league ? p.league->colour : kNoLeagueAccent;
    // The shop's figures win over the account's when both are present. With neither, balances
    // stays empty and no balance row is spawned, which differs from a balance of zero: that one is
    // shown as 0.
    if (in.shop)
        p.balances = Balances{in.shop->coins, in.shop->diamonds};
    else if (in.account)
        p.balances = Balances{in.account->coins, in.account->diamonds};
    return p;
}

// On a narrow page the avatar stands to the left of the words; on a wide one it stands above them.
// The callbacks capture parameters and locals by reference and move line.text out, so they have to
// run once, before this function returns.
void spawn_player_header(ChildSpawner& parent, const PageContext& c, sprites::SpriteId avatar, Color accent,
                         std::string name, HeaderLine line) {
    eui::Node n;
    n.width = eui::percent(100);
    n.flex_shrink = 0;
    if (c.narrow) {
        n.column_gap = eui::px(6);
        n.align_items = eui::AlignItems::Center;
    } else {
        n.flex_direction = eui::FlexDirection::Column;
        n.row_gap = eui::px(3);
        n.align_items = eui::AlignItems::Center;
    }
    parent.spawn(n, eui::Pickable::ignore()).with_children([&](ChildSpawner& h) {
        if (c.narrow)
            ui::spawn_choice_box(h, *c.assets, avatar, accent, 56, 56, 1);
        else
            ui::spawn_choice_box(h, *c.assets, avatar, accent, c.side_width - 12, c.short_page ? 54.0f : 72.0f,
                                 c.short_page ? 1.0f : 2.0f);
        eui::Node words;
        words.flex_direction = eui::FlexDirection::Column;
        words.align_items = c.narrow ? eui::AlignItems::Start : eui::AlignItems::Center;
        // Lets the words give way when the avatar box beside them leaves too little room.
        words.flex_shrink = 1;
        h.spawn(words, eui::Pickable::ignore()).with_children([&](ChildSpawner& w) {
            ui::spawn_text(w, menu::truncate_chars(name, 16, false), {large_text(10.0f), colors::kWhite});
            float size = line.size;
            // line.size is a raw size that has not been through large_text; the touch enlargement
            // happens here. 5.5 becomes 7, 10.5 becomes 12, 11 also becomes 12, and 14 stays 14,
            // so the two branches meet at 12 without a jump.
            if (ui::touch_layout()) size = size <= 10.5f ? std::max(size + 1.5f, 7.0f) : std::max(size, 12.0f);
            ui::spawn_text(w, std::move(line.text), {size, line.color});
        });
    });
}

void spawn_account_actions(ChildSpawner& parent, const PageContext& c) {
    // Side by side on a narrow page's full width; in the wide page's side
    // column, one above the other, where two labels side by side would run
    // out of their halves — and so on a narrow page too when a label is
    // longer than its half (the Spanish ones on a phone).
    const std::string device =
        pick(Names{"Sair deste aparelho", "Sign out of this device", "Cerrar sesión en este dispositivo"}, c.lang);
    const std::string all =
        pick(Names{"Sair de todos os aparelhos", "Sign out of all devices", "Cerrar sesión en todos los dispositivos"},
             c.lang);
    const auto needs = [&](const std::string& label) {
        // The label at a glyph width a little above the font's average, the
        // icon and the button's padding.
        return static_cast<float>(menu::char_count(label)) * large_text(c.touch ? 7.0f : 6.5f) * 0.62f + 26;
    };
    // The longer label decides for both buttons. If large_text left 6.5 unchanged, a label of 23
    // characters would need 23 * 6.5 * 0.62 + 26, about 119, so the page would have to be at least
    // 238 wide.
    const bool side_by_side = c.narrow && std::max(needs(device), needs(all)) <= c.width / 2;
    eui::Node row;
    row.width = eui::percent(100);
    row.flex_shrink = 0;
    // Side by side, the row carries the height and the buttons fill it. Stacked, the row has no
    // height of its own and takes it from the two buttons.
    if (side_by_side) {
        row.height = eui::px(c.small_button);
    } else {
        row.flex_direction = eui::FlexDirection::Column;
        row.row_gap = eui::px(3);
    }
    parent.spawn(row, eui::Pickable::ignore()).with_children([&](ChildSpawner& r) {
        eui::Node half;
        if (side_by_side) {
            half.flex_grow = 1;
            // A zero basis with equal growth gives both buttons the same width whatever the length
            // of their labels.
            half.flex_basis = eui::px(0);
            half.height = eui::percent(100);
        } else {
            half.width = eui::percent(100);
            half.height = eui::px(c.small_button);
            half.flex_shrink = 0;
        }
        spawn_account_button(r, c, T::SignOutDevice, device, kReloadIcon, half, false, false);
        spawn_account_button(r, c, T::SignOutAll, all, kReloadIcon, half, false, false);
    });
    // Without a DeleteAccount row on the page, neither the rule nor the button is spawned. This
    // return also skips whatever is added below it.
    if (!row_index(c, T::DeleteAccount)) return;
    eui::Node rule;
    rule.width = eui::percent(100);
    rule.height = eui::px(1);
    rule.margin.top = rule.margin.bottom = eui::px(2);
    rule.flex_shrink = 0;
    parent.spawn(rule, eui::BackgroundColor{srgb(1.0f, 0.48f, 0.42f, 0.35f)}, eui::Pickable::ignore());
    eui::Node button;
    button.width = eui::percent(100);
    button.height = eui::px(c.small_button);
    button.flex_shrink = 0;
    spawn_account_button(parent, c, T::DeleteAccount,
                         pick(Names{"Excluir conta", "Delete account", "Eliminar cuenta"}, c.lang), kWarningIcon,
                         button, true, false);
}

void build_player_panel(ChildSpawner& parent, const PageContext& c, eui::Node node) {
    const online_menu::OnlineUi* online = c.online;
    PlayerPanelInput in;
    in.lang = c.lang;
    in.looks = c.settings ? &c.settings->looks : nullptr;
    // The pointers and the name view refer to state owned by the page's context. player_panel
    // copies what it needs into its own strings, so the result does not depend on them afterwards.
    in.account = online && online->account ? &*online->account : nullptr;
    in.shop = online && online->shop ? &*online->shop : nullptr;
    if (c.net) in.net_name = c.net->name;
    const PlayerPanel p = player_panel(in);
    // Without online state the panel counts as idle. Otherwise a running account flow keeps the
    // account actions out of the panel.
    const bool idle = !online || std::holds_alternative<comp::account_flow::Idle>(online->account_ui.flow);

    node.flex_direction = eui::FlexDirection::Column;
    node.padding = {eui::px(6), eui::px(6), eui::px(6), eui::px(8)};
    node.row_gap = eui::px(c.narrow ? 2 : 3);
    node.align_items = c.narrow ? eui::AlignItems::Start : eui::AlignItems::Center;
    parent.spawn(node, eui::Pickable::ignore()).with_children([&](ChildSpawner& s) {
        ui::spawn_frame(s, *c.assets, p.card.sprite, p.card.slice);
        spawn_player_header(s, c, p.avatar, to_color(p.accent), p.name, {p.subtitle, 5.5f, note_grey()});
        // This node is the template for both the league row and the balance row, so a change to it
        // affects the two.
        eui::Node line;
        line.column_gap = eui::px(3);
        line.align_items = eui::AlignItems::Center;
        line.flex_shrink = 0;
        s.spawn(line, eui::Pickable::ignore()).with_children([&](ChildSpawner& l) {
            if (p.league) {
                ui::spawn_picture(l, *c.assets, league_info(p.league->place.league).emblem, 12, 12);
                ui::spawn_text(l, p.league->label, {large_text(6.5f), to_color(p.league->colour)});
                ui::spawn_text(l, p.league->mode, {large_text(5.5f), note_grey()});
            } else {
                ui::spawn_text(l, pick(Names{"sem partidas", "no games yet", "sin partidas"}, c.lang),
                               {large_text(6.0f), note_grey()});
            }
        });
        if (p.balances) {
            s.spawn(line, eui::Pickable::ignore()).with_children([&](ChildSpawner& l) {
                // Diamonds are signed and can go below zero: a balance of -3 is written as such,
                // with the icon and the number in red tones. Coins are unsigned and have no such
                // case.
                const bool owing = p.balances->diamonds < 0;
                const float size = large_text(7.0f);
                ui::spawn_picture(l, *c.assets, 9723, 9, 9);
                ui::spawn_text(l, std::to_string(p.balances->coins), {size, colors::kGold});
                ui::spawn_sprite_icon(l, *c.assets, 9, owing ? srgb(1.0f, 0.48f, 0.48f) : colors::kWhite);
                ui::spawn_text(l, std::to_string(p.balances->diamonds),
                               {size, owing ? srgb(1.0f, 0.55f, 0.5f) : srgb(0.5f, 0.9f, 1.0f)});
            });
        }
        if (!c.narrow && idle) {
            // An empty node takes up the spare height and so pushes the actions to the bottom of
            // the side column. On a narrow page this function spawns neither.
            eui::Node grow;
            grow.flex_grow = 1;
            s.spawn(grow, eui::Pickable::ignore());
            spawn_account_actions(s, c);
        }
    });
}

}  // namespace kestrova::client::account_pages
