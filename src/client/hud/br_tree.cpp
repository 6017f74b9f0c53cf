// The battle-royale HUD tree, built once under each new HUD frame of a
// battle royale, empty and mostly hidden. Its shape never changes afterwards:
// only the items row, the death feed and the spectate line gain and lose
// children, so the markers below are all the update systems look for.

#include <numbers>
#include <string>
#include <vector>

#include "client/assets/assets.hpp"
#include "client/hud/br_hud.hpp"
#include "client/hud/br_status.hpp"
#include "client/hud/br_systems.hpp"
#include "client/hud/hud.hpp"
#include "client/input/input.hpp"
#include "client/session/session.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/text.hpp"
#include "engine/app/app.hpp"
#include "engine/render/transform.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::br_hud {
namespace {

namespace eui = engine::ui;
namespace tx = engine::text;
using engine::ChildSpawner;
using engine::render::Color;
using engine::render::srgb;
using eui::percent;
using eui::px;

const Color kBarText = srgb(0.98f, 0.9f, 0.63f);
const Color kGasText = srgb(kCalm[0], kCalm[1], kCalm[2]);
const Color kLabelGrey = srgb(200.0f / 255, 190.0f / 255, 210.0f / 255);
const Color kRadarTrack = srgb(60.0f / 255, 50.0f / 255, 70.0f / 255);
const Color kRadarFill = srgb(1.0f, 0.35f, 0.3f);
const Color kBreathTrack = srgb(0.05f, 0.03f, 0.08f, 0.85f);
const Color kBreathFill = srgb(0.45f, 0.85f, 1.0f);
const Color kPanel = srgb(0.07f, 0.05f, 0.10f, 0.7f);
const Color kOutline = srgb(0.05f, 0.03f, 0.08f, 0.9f);
const Color kDowned = srgb(1.0f, 0.42f, 0.32f);
const Color kWhiteUi = srgb(1.0f, 1.0f, 1.0f);

// Font sizes first, then the widths of the bar's two outer columns. sizes_for fills the fonts by
// position, so the order of the fields matters.
struct Sizes {
    float bar_text, label, downed, small;
    float alive_w, radar_w;
};

Sizes sizes_for(bool touch, bool teams) {
    // The top bar's texts shrink on touch screens, where the bar must leave
    // room for the pause button; everything below it grows for the fingers.
    Sizes s{touch ? 8.5f : 9.0f, touch ? 8.5f : 7.0f, touch ? 10.5f : 9.0f, touch ? 8.5f : 7.0f, 0, 0};
    // A team match gets a wider left column, 126 instead of 90, or 88 instead of 64 on touch.
    s.alive_w = teams ? (touch ? 88.0f : 126.0f) : (touch ? 64.0f : 90.0f);
    s.radar_w = touch ? 64.0f : 90.0f;
    return s;
}

tx::TextShadow shadow() { return {srgb(0, 0, 0, 1), {1, 1}}; }
tx::TextLayoutSettings no_wrap() { return {tx::Justify::Left, tx::LineBreak::NoWrap}; }

eui::Node absolute() {
    eui::Node n;
    n.position_type = eui::PositionType::Absolute;
    return n;
}
eui::Node box(float w, float h) {
    eui::Node n;
    n.width = px(w);
    n.height = px(h);
    return n;
}
// Display::None also takes the node out of the layout, so a hidden node leaves no gap among its
// siblings.
eui::Node hidden(eui::Node n) {
    n.display = eui::Display::None;
    return n;
}
// Stretched from edge to edge with its content centred, so a text of any length sits in the
// middle. The spectate line and the downed notice both use this place and would overlap if shown
// together.
eui::Node bottom_notice() {
    eui::Node n = absolute();
    n.left = n.right = px(0);
    n.bottom = px(26);
    n.justify_content = eui::JustifyContent::Center;
    return hidden(n);
}
// Turns only the drawing; the layout still reserves the unturned box.
eui::UiTransform turned(float radians) {
    eui::UiTransform t;
    t.rotation = radians;
    return t;
}

// A one-line text with the black drop every text below the top bar has.
void spawn_line(ChildSpawner& parent, float size, Color colour) {
    // Starts empty and carries no marker of its own, so an updater has to reach the text through
    // its marked parent.
    ui::spawn_text(parent, "", {size, colour, ui::Shadow::None, false, tx::Justify::Left, true})
        .insert(shadow());
}

// The bar is 24 high, the same 24 that the team code adds to each canvas y; changing one without
// the other shifts tags and arrows against the arena.
void spawn_bar(ChildSpawner& frame, const assets::GameAssets& assets, const Sizes& s) {
    eui::Node bar = absolute();
    bar.left = bar.right = bar.top = px(0);
    bar.height = px(24);
    bar.padding.left = bar.padding.right = px(5);
    bar.align_items = eui::AlignItems::Center;
    bar.justify_content = eui::JustifyContent::SpaceBetween;
    frame.spawn(BrBar{}, bar, eui::Pickable::ignore()).with_children([&](ChildSpawner& b) {
        // The plaque behind the bar, placed over the bar's whole box.
        ui::spawn_frame(b, assets, 136, 6, kWhiteUi);
        eui::Node alive;
        // Fixed widths on the outer columns keep the gas text between them from shifting as the
        // numbers change length.
        alive.width = px(s.alive_w);
        b.spawn(AliveText{}, alive, tx::Text{""}, tx::TextFont{tx::FontId{}, s.bar_text}, tx::TextColor{kBarText},
                no_wrap());
        b.spawn(GasText{}, eui::Node{}, tx::Text{""}, tx::TextFont{tx::FontId{}, s.bar_text},
                tx::TextColor{kGasText}, no_wrap());
        eui::Node radar;
        radar.width = px(s.radar_w);
        radar.flex_direction = eui::FlexDirection::Column;
        radar.row_gap = px(1);
        radar.align_items = eui::AlignItems::End;
        b.spawn(radar).with_children([&](ChildSpawner& r) {
            r.spawn(RadarText{}, eui::Node{}, tx::Text{""}, tx::TextFont{tx::FontId{}, s.bar_text},
                    tx::TextColor{kBarText}, no_wrap());
            r.spawn(box(40, 2), eui::BackgroundColor{kRadarTrack}).with_children([&](ChildSpawner& track) {
                eui::Node fill;
                // The fill is a share of its 40-wide track, so 25 percent would be 10 pixels. It
                // starts empty.
                fill.width = percent(0);
                fill.height = percent(100);
                track.spawn(RadarFill{}, fill, eui::BackgroundColor{kRadarFill});
            });
        });
    });
}

// The column hangs from its bottom edge with the items row last, so showing the breath bar above
// adds height upwards and leaves the items where they are.
void spawn_items_box(ChildSpawner& frame, const Sizes& s) {
    eui::Node column = absolute();
    column.left = px(3);
    column.bottom = px(2);
    column.flex_direction = eui::FlexDirection::Column;
    column.row_gap = px(2);
    frame.spawn(ItemsBox{}, column, eui::Pickable::ignore()).with_children([&](ChildSpawner& c) {
        eui::Node breath;
        breath.column_gap = px(3);
        breath.align_items = eui::AlignItems::Center;
        c.spawn(BreathBox{}, hidden(breath)).with_children([&](ChildSpawner& b) {
            b.spawn(eui::Node{}, tx::Text{"FÔLEGO"}, tx::TextFont{tx::FontId{}, s.label},
                    tx::TextColor{kLabelGrey}, shadow());
            b.spawn(box(44, 4), eui::BackgroundColor{kBreathTrack}).with_children([&](ChildSpawner& track) {
                eui::Node fill;
                // Breath starts full, unlike the radar's fill, and is likewise sized as a share of
                // its track.
                fill.width = fill.height = percent(100);
                track.spawn(BreathFillUi{}, fill, eui::BackgroundColor{kBreathFill});
            });
        });
        eui::Node items;
        items.padding = eui::UiRect::axes(px(2), px(1));
        items.column_gap = px(2);
        items.align_items = eui::AlignItems::Center;
        c.spawn(ItemsRow{}, items, eui::BackgroundColor{kPanel});
    });
}

void spawn_team_nodes(ChildSpawner& frame, const Sizes& s, std::size_t team_size) {
    eui::Node panel = absolute();
    panel.left = px(3);
    // Three pixels below the 24-high top bar.
    panel.top = px(27);
    panel.padding = eui::UiRect::axes(px(3), px(2));
    panel.flex_direction = eui::FlexDirection::Column;
    panel.row_gap = px(1);
    frame.spawn(TeamPanel{}, panel, eui::BackgroundColor{kPanel}, eui::Pickable::ignore())
        .with_children([&](ChildSpawner& p) {
            // One row per place in a team, made up front and numbered from 0, since rows are not
            // added later.
            for (std::size_t i = 0; i < team_size; ++i) {
                eui::Node row;
                row.column_gap = px(4);
                row.align_items = eui::AlignItems::Center;
                p.spawn(TeamRow{i}, row).with_children([&](ChildSpawner& r) {
                    eui::Node diamond = box(5, 5);
                    // A 5-pixel square turned by 45 degrees is about 7.1 pixels across, so the
                    // margin of 1 on each side makes room for its corners.
                    diamond.margin.left = diamond.margin.right = px(1);
                    diamond.border = eui::UiRect::all(px(1));
                    r.spawn(diamond, eui::BorderColor{kOutline}, eui::BackgroundColor{kWhiteUi},
                            turned(std::numbers::pi_v<float> / 4));
                    // The name, then the status. Neither text is marked, so their order after the
                    // diamond is what tells them apart; keep it in step with whatever fills the
                    // rows.
                    spawn_line(r, s.small, kWhiteUi);
                    spawn_line(r, s.small, kDowned);
                });
            }
        });
    // A fixed stock of tags, all hidden, to be placed and shown as teammates come into view
    // instead of being spawned then.
    for (std::size_t i = 0; i < kAllyNodes; ++i) {
        eui::Node tag = absolute();
        // A tag's node goes 30 to the left of its anchor, so a width of 60 with centred content
        // puts the name's middle on the anchor.
        tag.width = px(60);
        tag.justify_content = eui::JustifyContent::Center;
        frame.spawn(AllyTag{}, hidden(tag), eui::Pickable::ignore()).with_children([&](ChildSpawner& t) {
            spawn_line(t, s.small, kWhiteUi);
        });
    }
    for (std::size_t i = 0; i < kAllyNodes; ++i) {
        eui::Node arrow = absolute();
        // Half of 26 is 13, so the 15 that ally_arrows keeps from the side edges leaves 2 pixels
        // clear beside an arrow.
        arrow.width = px(26);
        arrow.height = px(12);
        arrow.column_gap = px(1);
        arrow.align_items = eui::AlignItems::Center;
        arrow.justify_content = eui::JustifyContent::Center;
        frame.spawn(AllyArrow{}, hidden(arrow), eui::GlobalZIndex{4}, eui::Pickable::ignore())
            .with_children([&](ChildSpawner& a) {
                // Only this inner image is meant to turn; the distance text is its sibling and
                // stays upright. The drawing points up when unturned, while an ArrowPlace angle of
                // 0 points right, so the two differ by a quarter turn.
                a.spawn(AllyArrowImage{}, box(11, 11), eui::UiTransform{})
                    .with_children([&](ChildSpawner& img) {
                        // An upward arrow: an outlined head and shaft, then the
                        // teammate's colour inside them.
                        struct Piece {
                            float left, top, w, h;
                            bool diamond;
                            Color colour;
                        };
                        // Drawn in this order, both outlines before both fills, so the head's fill
                        // also covers the shaft's outline where they meet. Each fill is inset by
                        // one pixel: the head's outline is 7 wide at 2, its fill 5 wide at 3, both
                        // centred on 5.5. Move them in pairs or the rim becomes uneven.
                        const Piece pieces[] = {
                            {2, 0, 7, 7, true, kOutline},
                            {3, 4, 5, 7, false, kOutline},
                            {3, 1, 5, 5, true, kWhiteUi},
                            {4, 5, 3, 5, false, kWhiteUi},
                        };
                        for (const Piece& piece : pieces) {
                            eui::Node n = box(piece.w, piece.h);
                            n.position_type = eui::PositionType::Absolute;
                            n.left = px(piece.left);
                            n.top = px(piece.top);
                            if (piece.diamond)
                                img.spawn(n, eui::BackgroundColor{piece.colour},
                                          turned(std::numbers::pi_v<float> / 4));
                            else
                                img.spawn(n, eui::BackgroundColor{piece.colour});
                        }
                    });
                spawn_line(a, s.small, kWhiteUi);
            });
    }
}

// Added picks out only frames new since the last run, which is what keeps a frame from getting a
// second tree.
void build_br_hud(engine::World& world, engine::Commands& commands) {
    std::vector<engine::Entity> frames;
    // The frames are gathered first, so nothing is spawned while the query is still being walked.
    world.query<engine::Added<hud::HudFrame>>().each([&](engine::Entity e) { frames.push_back(e); });
    const auto* match = world.get_resource<session::Match>();
    const auto* assets = world.get_resource<assets::GameAssets>();
    // HUD frames of other modes end here and get no battle-royale nodes.
    if (frames.empty() || !match || !assets || !core::mode_as<core::BrState>(match->game)) return;
    const bool teams = team_play(match->game);
    // Sizes are fixed at building time; a later change of touch layout does not reach nodes
    // already spawned.
    const Sizes s = sizes_for(ui::touch_layout(), teams);
    for (const engine::Entity frame : frames) {
        ChildSpawner f(commands.world(), frame);
        spawn_bar(f, *assets, s);
        spawn_items_box(f, s);
        eui::Node feed = absolute();
        feed.right = px(3);
        // Held at the bottom right, so the feed grows upwards as lines are added.
        feed.bottom = px(2);
        feed.flex_direction = eui::FlexDirection::Column;
        feed.row_gap = px(1);
        feed.align_items = eui::AlignItems::End;
        f.spawn(DeathFeed{}, feed, eui::Pickable::ignore());
        f.spawn(SpectateText{}, bottom_notice(), eui::Pickable::ignore());
        f.spawn(DownedText{}, bottom_notice(), eui::Pickable::ignore()).with_children([&](ChildSpawner& d) {
            spawn_line(d, s.downed, kDowned);
        });
        // Without teams these nodes do not exist at all, so code that looks for them must cope
        // with finding none.
        if (teams) spawn_team_nodes(f, s, match->game.rules.team_size);
    }
}

}  // namespace

engine::SystemConfigs build_system() { return engine::SystemConfigs(build_br_hud); }

}  // namespace kestrova::client::br_hud
