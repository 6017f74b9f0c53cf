// The pause overlay's pages: the main page with who paused, the options
// page with its meters and switches, and the confirmation before a leave
// that counts as a loss. Rebuilt whole whenever a shown value changes.

#include <fmt/format.h>

#include <numbers>

#include "client/assets/assets.hpp"
#include "client/looks.hpp"
#include "client/menu/texts.hpp"
#include "client/pause/build.hpp"
#include "client/pause/pause.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/results/rules.hpp"
#include "client/session/player_names.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/meter.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/palette.hpp"
#include "client/ui/select.hpp"
#include "client/ui/text.hpp"
#include "engine/app/state.hpp"
#include "engine/render/transform.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::pause {

namespace {

namespace eui = engine::ui;
namespace tx = engine::text;
using engine::ChildSpawner;
using engine::render::Color;
using engine::render::srgb;
using menu::MenuText;

const Color kGold = srgb(1.0f, 0.839f, 0.3215f, 1);
const Color kValueGold = srgb(1.0f, 0.831f, 0.298f, 1);
const Color kSalmon = srgb(1.0f, 0.55f, 0.45f, 1);
const Color kLilac = srgb(0.784f, 0.745f, 0.8235f, 1);
const Color kWhite{1, 1, 1, 1};

// One offset serves both axes, so the shadow falls diagonally.
tx::TextShadow title_shadow(float offset) { return {srgb(0.42f, 0.10f, 0.16f, 1), {offset, offset}}; }

struct Sizes {
    float side, row_w, row_h, row_text, opt_w, opt_h, opt_right, opt_text, percent, value, line, arrow_w, arrow_h;
};
// The values are filled in by position, so a field added to Sizes needs its number at the same
// place in both lists. Touch gets larger rows, arrows and texts.
Sizes sizes(bool touch) {
    if (touch) return {8, 190, 28, 10.5f, 226, 28, 2, 9.5f, 8.5f, 9, 10.5f, 22, 26};
    return {16, 140, 18, 9, 210, 16, 5, 8, 7, 7.5f, 9, 9, 9};
}

// The frame carries the same index as its row's Selectable, which ties the two together for the
// selection highlight. Both must change together.
void spawn_row_frame(ChildSpawner& parent, const assets::GameAssets& assets, std::size_t index) {
    ui::spawn_frame(parent, assets, 138, 4, kWhite).insert(ui::SelectFrame{index});
}

// Pointing at a row selects it.
void hover_row(engine::World& world, std::size_t index) {
    // The state is written only when the row really differs, so resting the pointer on the
    // selected row changes nothing.
    if (auto state = world.get_resource_mut<PauseState>(); state && state.get().selected != index)
        state->selected = index;
}

// A plain row with a centred label. Its press goes to confirm_pause_option, which knows only the
// index and the page that is open, so the index passed here must match the one pause_menu_action
// expects on that page.
void pause_row(ChildSpawner& parent, const PauseMenuInput& in, std::size_t index, std::string label) {
    const Sizes sz = sizes(in.touch);
    eui::Node node;
    node.width = eui::px(sz.row_w);
    node.height = eui::px(sz.row_h);
    node.flex_shrink = 0;
    node.align_items = eui::AlignItems::Center;
    node.justify_content = eui::JustifyContent::Center;
    engine::EntityCommands row = parent.spawn(ui::Selectable{index}, node);
    // Children are added through a spawner on the row's own id, because the row handle itself is
    // still needed below for watch_item.
    engine::ChildSpawner inside(parent.commands().world(), row.id());
    spawn_row_frame(inside, *in.assets, index);
    ui::spawn_text(inside, std::move(label), {sz.row_text, kWhite});
    ui::watch_item(row, index, hover_row, confirm_pause_option);
}

// A small button that steps one setting down or up. It sits inside an options row that reacts to
// presses too, so it handles its own press and keeps the row from seeing it.
void pause_arrow(ChildSpawner& parent, const PauseMenuInput& in, std::size_t row, std::int8_t step) {
    const Sizes sz = sizes(in.touch);
    eui::Node node;
    node.width = eui::px(sz.arrow_w);
    node.height = eui::px(sz.arrow_h);
    node.flex_shrink = 0;
    node.align_items = eui::AlignItems::Center;
    node.justify_content = eui::JustifyContent::Center;
    engine::EntityCommands arrow = parent.spawn(node, eui::Button{}, eui::ActivateOnPress{});
    engine::ChildSpawner inside(parent.commands().world(), arrow.id());
    eui::Node icon;
    icon.width = icon.height = eui::px(6);
    eui::ImageNode image = sprites::sprite_image_node(*in.assets, 147);
    image.color = srgb(1.0f, 0.85f, 0.4f, 0.9f);
    // Both directions share one icon: +1 turns it a quarter turn, -1 three quarters, which leaves
    // the two pointing opposite ways.
    const float turn = step > 0 ? std::numbers::pi_v<float> / 2 : 3 * std::numbers::pi_v<float> / 2;
    // The icon ignores the pointer so that the press reaches the button around it.
    inside.spawn(icon, std::move(image), eui::UiTransform{{0, 0}, {1, 1}, turn}, eui::Pickable::ignore());
    arrow.observe<eui::Activate>([row, step](engine::Trigger<eui::Activate>& t, engine::World& world) {
        // The row under the arrow would take the press as its own step.
        t.stop_propagation();
        // The step is queued, not made inside the observer, and runs with the world to itself.
        // Only row and step are captured, by value, so nothing refers to this builder after it has
        // returned.
        world.queue([row, step](engine::World& w) { pick_pause_setting(w, row, step); });
    });
}

std::string said(MenuText text, Lang lang) { return std::string(menu::menu_text(lang, text)); }

// Builds five setting rows and a Back row. The loop index is at once the row's selection index,
// the place of its label and the case in adjust_pause_setting, so a new or moved setting has to
// change in all of these.
void options_page(ChildSpawner& panel, const PauseMenuInput& in, Lang lang) {
    const Sizes sz = sizes(in.touch);
    const settings::Settings& s = *in.settings;
    ui::spawn_text(panel, said(MenuText::Options, lang), {16, kGold, ui::Shadow::None}).insert(title_shadow(1));
    static constexpr MenuText kLabels[] = {MenuText::Music, MenuText::SoundEffects, MenuText::ScreenShake,
                                           MenuText::Flashes, MenuText::VisualEffects};
    // Only the first three rows have a level, so this array may be read only where i is below 3.
    const std::uint8_t levels[] = {s.music_volume, s.sfx_volume, s.shake};
    for (std::size_t i = 0; i < 5; ++i) {
        eui::Node node;
        node.width = eui::px(sz.opt_w);
        node.height = eui::px(sz.opt_h);
        node.flex_shrink = 0;
        node.padding = eui::UiRect{eui::px(7), eui::px(sz.opt_right), eui::px(0), eui::px(2)};
        node.align_items = eui::AlignItems::Center;
        node.justify_content = eui::JustifyContent::SpaceBetween;
        engine::EntityCommands row = panel.spawn(ui::Selectable{i}, node);
        engine::ChildSpawner r(panel.commands().world(), row.id());
        spawn_row_frame(r, *in.assets, i);
        ui::spawn_text(r, said(kLabels[i], lang), {sz.opt_text, kWhite});
        eui::Node value;
        value.align_items = eui::AlignItems::Center;
        value.column_gap = eui::px(2);
        r.spawn(value, eui::Pickable::ignore()).with_children([&](ChildSpawner& v) {
            if (i < 3) {
                pause_arrow(v, in, i, -1);
                ui::spawn_level_meter(v, levels[i], false);
                eui::Node box;
                box.width = eui::px(20);
                box.flex_shrink = 0;
                // Levels run in tenths: 7 shows as "70%". The fixed box width keeps the right
                // arrow in place as the text grows from "0%" to "100%".
                ui::spawn_text(v, fmt::format("{}%", levels[i] * 10), {sz.percent, kValueGold}, box);
                pause_arrow(v, in, i, +1);
            } else if (i == 3) {
                eui::Node sw;
                sw.width = eui::px(18);
                sw.height = eui::px(10);
                // The switch has no arrows, since a press anywhere on the row flips it.
                v.spawn(sw, sprites::sprite_image_node(*in.assets, s.flashes ? 2472 : 2471), eui::Pickable::ignore());
            } else {
                pause_arrow(v, in, i, -1);
                // The names are found by counting on from EffectsMinimal, so the three texts must
                // stay together in MenuText, in the order of the effect levels. The cap keeps a
                // larger stored value on the last of them.
                const auto level = std::min<std::size_t>(static_cast<std::size_t>(s.effects), 2);
                ui::spawn_text(v, said(menu::nth(MenuText::EffectsMinimal, static_cast<int>(level)), lang), {sz.value, kValueGold});
                pause_arrow(v, in, i, +1);
            }
        });
        // Unlike the rows of the other pages, a press here selects the row and raises its setting,
        // so a player without the arrows can still reach every value by wrapping round.
        ui::watch_item(row, i, hover_row, raise_pause_setting);
    }
    // Index 5 is the first past the settings, which pause_menu_action takes as closing the page.
    pause_row(panel, in, 5, said(MenuText::Back, lang));
}

}  // namespace

sprites::SpriteId pause_portrait_sprite(const core::Game& game, const looks::Outfits* outfits, std::size_t slot) {
    // Without outfits there is no skin to pass on, and slot_portrait_sprite decides from the game
    // and slot alone.
    const auto skin = outfits ? looks::outfit_of(*outfits, slot) : std::nullopt;
    return results::slot_portrait_sprite(game, skin, slot);
}

// The assets, match and settings in the input are read without a check, so the caller must set all
// three; their null defaults are not usable. The pages are tested in the same order as in
// pause_menu_action, so the rows drawn are the rows that answer.
void build_pause_menu(engine::Commands& commands, const PauseMenuInput& in, const PauseState& state,
                      std::string signature) {
    const Sizes sz = sizes(in.touch);
    const Lang lang = in.settings->lang;
    const session::Match& match = *in.match;
    eui::Node root;
    root.width = root.height = eui::percent(100);
    root.align_items = eui::AlignItems::Center;
    root.justify_content = eui::JustifyContent::Center;
    eui::Node panel;
    panel.flex_direction = eui::FlexDirection::Column;
    panel.padding = eui::UiRect{eui::px(sz.side), eui::px(sz.side), eui::px(10), eui::px(10)};
    panel.row_gap = eui::px(5);
    panel.align_items = eui::AlignItems::Center;
    // The root keeps the signature it was built from, to be compared with a newer one. It is
    // scoped to the InGame state, so it does not outlive the match screen.
    commands
        .spawn(PauseOverlay{std::move(signature)}, root,
               eui::BackgroundColor{srgb(0.04f, 0.02f, 0.07f, 0.55f)}, eui::GlobalZIndex{10},
               engine::StateScoped<AppState>{AppState::InGame})
        .with_children([&](ChildSpawner& top) {
            top.spawn(panel).with_children([&](ChildSpawner& p) {
                ui::spawn_frame(p, *in.assets, 137, 6, kWhite);
                // Each page returns when it is done, so only one is drawn. Options come before the
                // title because that page has its own.
                if (state.settings_open) {
                    options_page(p, in, lang);
                    return;
                }
                // Over a match that runs on, the title says online, as nothing is paused.
                ui::spawn_text(p, said(state.over_match ? MenuText::Online : MenuText::Paused, lang),
                               {22, kGold, ui::Shadow::None})
                    .insert(title_shadow(2));
                // Row 0 leaves and row 1 goes back, as pause_menu_action reads them while
                // quit_confirm is set.
                if (state.quit_confirm) {
                    ui::spawn_text(p, said(MenuText::LeavingCountsAsLoss, lang), {sz.line, kSalmon});
                    pause_row(p, in, 0, said(MenuText::LeaveAnyway, lang));
                    pause_row(p, in, 1, said(MenuText::Back, lang));
                    return;
                }
                // Who paused is shown only when someone did; a menu open over a running match has
                // no such player.
                if (!state.over_match) {
                    eui::Node line;
                    line.align_items = eui::AlignItems::Center;
                    line.column_gap = eui::px(4);
                    p.spawn(line).with_children([&](ChildSpawner& l) {
                        ui::spawn_text(l, said(MenuText::By, lang), {sz.line, kLilac});
                        eui::Node face;
                        face.width = face.height = eui::px(14);
                        l.spawn(face, sprites::sprite_image_node(*in.assets, in.portrait), eui::Pickable::ignore());
                        std::string name = session::player_display_name(match, lang, in.slot);
                        // The slot is checked against the player list first, so a slot outside it
                        // keeps its plain name.
                        if (in.slot < match.game.players.size() && match.game.players[in.slot].is_bot())
                            name = fmt::format("{} ({})", name, said(MenuText::Cpu, lang));
                        const core::Game& g = match.game;
                        const auto* br = std::get_if<core::BrState>(&g.mode_state);
                        // Outside battle royale the colours stop at the fourth: slot 5 takes
                        // colour 3.
                        std::size_t colour = std::min<std::size_t>(in.slot, 3);
                        if (g.mode == core::Mode::BattleRoyale) {
                            const bool teams = br && br->team_size >= 2;
                            // Battle royale goes round eight colours, by team when teams have two
                            // or more players and by slot otherwise. Playing solo, slot 9 gets 9 &
                            // 7 = 1.
                            colour = teams && in.slot < g.players.size() ? g.players[in.slot].team & 7 : in.slot & 7;
                        }
                        const ui::Rgb c = ui::toward_white(ui::palette_rgb(colour), 0.25f);
                        ui::spawn_text(l, std::move(name), {sz.line, srgb(c[0], c[1], c[2], 1)});
                    });
                }
                // These four indices are the cases of the main page in pause_menu_action, where 3
                // falls to the default and leaves. Closing the options or the confirmation also
                // returns the highlight to 2 or 3, so reordering the rows means changing those
                // numbers too.
                pause_row(p, in, 0, said(MenuText::Resume, lang));
                pause_row(p, in, 1, said(MenuText::HowToPlay, lang));
                pause_row(p, in, 2, said(MenuText::Options, lang));
                pause_row(p, in, 3, said(in.way_back, lang));
            });
        });
}

}  // namespace kestrova::client::pause
