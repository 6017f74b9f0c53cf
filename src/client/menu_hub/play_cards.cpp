/*
 * Builds the play hub's cards: the friends and ranked cards in a narrow and a wide form, the
 * compact free play card and the large play card. Each card compares its entry index with the
 * page's selection, takes its texts from hub_tile_texts and binds its node to the entry. The
 * friends and ranked cards share one routine for node, frame and ring and only fill in the
 * content; the other two cards set up their own node. Focus is worked into colours, scale and
 * frame while a card is built. The functions read the entries and the assets without checking
 * them, so both must be present and the index must be in range.
 */
#include <algorithm>

#include "client/input/input.hpp"
#include "client/menu/draw.hpp"
#include "client/menu_hub/hub_pieces.hpp"
#include "client/menu_hub/play_hub.hpp"
#include "client/records/online_ui.hpp"
#include "client/ui/anim.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::menu_hub {

namespace eui = engine::ui;
using engine::ChildSpawner;
using engine::render::Color;
using menu::PageBuild;
using ui::hex;

namespace {

const Color kCardGold = hex(0xFFD44C);
const Color kCardWhite = ui::colors::kWhite;
const Color kDimGold = hex(0xE2AE3E, 0.451f);

// An empty text spawns nothing at all, so a title without a badge has its row to itself.
void tag_chip(ChildSpawner& parent, std::string_view text, bool highlighted) {
    if (text.empty()) return;
    eui::Node n = ui::row(0);
    // Keeps the chip at the top of its row, beside a larger title, instead of following the row's
    // own alignment.
    n.align_self = eui::AlignSelf::Start;
    n.padding = {eui::px(4), eui::px(4), eui::px(0.5f), eui::px(0.5f)};
    n.border = eui::UiRect::all(eui::px(0.5f));
    n.flex_shrink = 0;
    parent
        .spawn(n, eui::BackgroundColor{hex(0x0A0F1D, 0.686f)},
               eui::BorderColor{highlighted ? engine::render::srgb(1, 1, 1, 0.6f) : kDimGold},
               eui::Pickable::ignore())
        .with_children([&](ChildSpawner& c) {
            ui::spawn_text(c, std::string(text),
                           {ui::touch_or(5.6f, 6), highlighted ? kCardWhite : kCardGold});
        });
}

// The card's button node, its frame and ring; `fill` adds the content.
template <typename F>
void card(ChildSpawner& parent, const PageBuild& b, std::size_t index, eui::Node node, bool focused, F&& fill) {
    // The card keeps its size in a crowded parent; its content is clipped or shrunk instead.
    node.flex_shrink = 0;
    eui::UiTransform scale;
    // The transform enlarges the picture of the card by 3 % without entering the layout, so the
    // neighbours don't move when the focus does.
    scale.scale[0] = scale.scale[1] = focused ? 1.03f : 1.0f;
    auto e = parent.spawn(node, scale);
    bind_entry(e, (*b.entries)[index], index);
    // Frame, ring and content are spawned in this order so that the content is drawn over the
    // frame. fill runs while the children are being added, which is why the callers' lambdas can
    // capture their locals by reference.
    e.with_children([&](ChildSpawner& c) {
        // Only the focused frame gets the pulse; the plain one stays still.
        if (focused)
            ui::spawn_frame(c, *b.assets, kFrameLit, 5, kCardWhite).insert(ui::Pulse{});
        else
            ui::spawn_frame(c, *b.assets, kFrame, 6);
        if (focused) focus_ring(c);
        fill(c);
    });
}

// The title row sits at the top, the button row at the bottom, and the panel between them grows
// into what is left. The bottom padding is a parameter because the ranked card needs one pixel
// more than the friends card.
eui::Node wide_card(float width, float height, float bottom) {
    eui::Node n = ui::column(4);
    n.width = eui::px(width);
    n.height = eui::px(height);
    n.padding = {eui::px(7), eui::px(7), eui::px(6), eui::px(bottom)};
    n.align_items = eui::AlignItems::Center;
    n.justify_content = eui::JustifyContent::SpaceBetween;
    n.overflow = eui::Overflow::clip();
    return n;
}

// The title and the badge are pushed to opposite ends. The row is as wide as its parent and clips,
// so a long title is cut at the edge rather than drawn outside the card.
void title_row(ChildSpawner& c, std::string_view title, float size, std::string_view badge, bool focused) {
    eui::Node r = ui::row(3);
    r.width = eui::percent(100);
    r.justify_content = eui::JustifyContent::SpaceBetween;
    r.overflow = eui::Overflow::clip();
    c.spawn(r, eui::Pickable::ignore()).with_children([&](ChildSpawner& t) {
        ui::spawn_text(t, std::string(title), {size, focused ? kCardWhite : kCardGold, ui::Shadow::Strong});
        tag_chip(t, badge, focused);
    });
}

// The tall form stacks its children in a column, the other one puts them side by side.
eui::Node inner_panel(bool tall) {
    eui::Node p = tall ? ui::column(4) : ui::row(7);
    // Both gaps are set whatever the direction: a column is spaced by the 4 px and a row by the 7
    // px, in place of the value given to the helper above.
    p.row_gap = eui::px(4);
    p.column_gap = eui::px(7);
    p.width = eui::percent(100);
    // Takes all the height that the title row and the button row leave free.
    p.flex_grow = 1;
    p.padding = {eui::px(6), eui::px(6), eui::px(4), eui::px(4)};
    p.border = eui::UiRect::all(eui::px(1));
    p.align_items = eui::AlignItems::Center;
    p.justify_content = tall ? eui::JustifyContent::SpaceEvenly : eui::JustifyContent::Start;
    p.overflow = eui::Overflow::clip();
    return p;
}

// Separate from inner_panel because colours are components put on the spawned entity, while
// inner_panel only describes the layout node.
void panel_colours(engine::EntityCommands& e, bool focused) {
    e.insert(eui::BackgroundColor{hex(0x101930, 0.91f)},
             eui::BorderColor{focused ? engine::render::srgb(1, 1, 1, 0.55f) : kDimGold});
}

// This only looks like a button: it ignores the pointer, and the press goes to the card around it,
// whose whole area is the real button.
void button_row(ChildSpawner& c, const PageBuild& b, std::string_view label, bool focused) {
    eui::Node r = ui::row(3);
    r.width = eui::percent(100);
    r.height = eui::px(18);
    r.padding.bottom = eui::px(1);
    r.justify_content = eui::JustifyContent::Center;
    // A fixed height that can't shrink keeps the label readable; in a low card the panel gives way
    // instead.
    r.flex_shrink = 0;
    c.spawn(r, eui::Pickable::ignore()).with_children([&](ChildSpawner& row) {
        ui::spawn_frame(row, *b.assets, focused ? kFrameLit : 10612, 4);
        ui::spawn_text(row, std::string(label), {ui::touch_or(6, 7.5f), kCardWhite, ui::Shadow::Strong});
        chevron(row, *b.assets, 5.5f);
    });
}

// The icon is centred in a square of fixed size, so the icon should be smaller than the box by at
// least the border on both sides, as 24 in 32 is.
void icon_box(ChildSpawner& c, const PageBuild& b, sprites::SpriteId id, float box, float icon) {
    eui::Node n;
    n.width = n.height = eui::px(box);
    n.flex_shrink = 0;
    n.border = eui::UiRect::all(eui::px(1));
    n.align_items = eui::AlignItems::Center;
    n.justify_content = eui::JustifyContent::Center;
    c.spawn(n, eui::BorderColor{kDimGold}, eui::Pickable::ignore()).with_children([&](ChildSpawner& i) {
        ui::spawn_picture(i, *b.assets, id, icon, icon);
    });
}

// Being signed in is not enough, since the account's data can still be absent. The ranked card
// uses this to show a dimmed crest in that time.
bool account_loaded(const PageBuild& b) {
    return b.context.signed_in && b.online && b.online->account.has_value();
}

// Shows the count against the next goal: for 120 trophies and a next milestone of 200 it reads
// "120 / 200".
std::string trophy_text(std::int32_t trophies) {
    return std::to_string(trophies) + " / " + std::to_string(next_milestone(trophies));
}

// progress is a share from 0 to 1 and is not limited here: 0.25 fills a quarter of the width, and
// a value above 1 would run past the track.
void track(ChildSpawner& c, float height, float progress) {
    eui::Node t;
    t.width = eui::percent(100);
    t.height = eui::px(height);
    t.border = eui::UiRect::all(eui::px(0.5f));
    t.flex_shrink = 0;
    eui::Node fill;
    // The fill is sized in percent of the track, so it follows the card's width without any
    // measuring.
    fill.width = eui::percent(progress * 100);
    fill.height = eui::percent(100);
    c.spawn(t, eui::BorderColor{kDimGold}, eui::BackgroundColor{hex(0x080C16)}, eui::Pickable::ignore())
        .with_children([&](ChildSpawner& f) { f.spawn(fill, eui::BackgroundColor{kCardGold}, eui::Pickable::ignore()); });
}

// The narrow form: icon, a growing text column, the arrow.
eui::Node narrow_card(float width, float height) {
    // The children run from left to right, and the text column in the middle takes the free width,
    // which puts the arrow at the right edge.
    eui::Node n = ui::row(8);
    n.width = eui::px(width);
    n.height = eui::px(height);
    n.padding = {eui::px(8), eui::px(8), eui::px(4), eui::px(5)};
    return n;
}

eui::Node text_column() {
    eui::Node col = ui::column(2);
    col.flex_grow = 1;
    // By default a flex item does not get narrower than its content. The zero minimum lets the
    // column shrink below a long text, which would otherwise push the arrow out of the card.
    col.min_width = eui::px(0);
    return col;
}

}  // namespace

// Has the same parameters as spawn_ranked_card, but the last one has no use here and stays
// unnamed.
void spawn_friends_card(ChildSpawner& parent, const PageBuild& b, std::size_t index, bool wide, float width,
                        float height, bool) {
    const bool focused = index == b.selected;
    // The kind is read from the entry, so the texts follow whichever entry the page put at this
    // index.
    const HubTileTexts t = hub_tile_texts(b.lang, b.online, b.context.signed_in, (*b.entries)[index].kind);
    const Color secondary = focused ? kCardWhite : hex(0xD2E2FC);
    if (!wide) {
        // The narrow form has its own height of 50 px; the height parameter counts only for the
        // wide form.
        card(parent, b, index, narrow_card(width, 50), focused, [&](ChildSpawner& c) {
            icon_box(c, b, 10526, 32, 24);
            c.spawn(text_column(), eui::Pickable::ignore()).with_children([&](ChildSpawner& col) {
                title_row(col, t.title, ui::touch_or(9, 10.5f), t.badge, focused);
                ui::spawn_text(col, std::string(t.subtitle), {ui::touch_or(5.6f, 7.1f), secondary});
            });
            chevron(c, *b.assets, 7);
        });
        return;
    }
    card(parent, b, index, wide_card(width, height, 6), focused, [&](ChildSpawner& c) {
        // Below 130 px of width the title gets the smaller size, to leave room for the badge in
        // the same row.
        title_row(c, t.title, ui::text_size(width < 130 ? 7.2f : 8), t.badge, focused);
        // From 120 px of card height up there is room for the icon above the text, with the icon
        // at 30 px; lower cards put a 22 px icon beside the text.
        const bool tall = height >= 120;
        auto p = c.spawn(inner_panel(tall), eui::Pickable::ignore());
        panel_colours(p, focused);
        p.with_children([&](ChildSpawner& panel) {
            icon_box(panel, b, 10526, tall ? 42 : 30, tall ? 30 : 22);
            // Wrapped in what the icon leaves: the longer languages' line
            // ran past the panel's edge.
            eui::Node rest;
            // The two directions need different limits. In the column the text may be as wide as
            // the panel; in the row it shares the width with the icon, so it grows, shrinks and
            // may go below its natural width, and that makes it wrap.
            if (tall) {
                rest.max_width = eui::percent(100);
            } else {
                rest.flex_grow = 1;
                rest.flex_shrink = 1;
                rest.min_width = eui::px(0);
            }
            ui::TextLook look{ui::touch_or(5.4f, 7), secondary};
            look.wrap = true;
            ui::spawn_text(panel, std::string(t.subtitle), look, rest);
        });
        button_row(c, b, menu::Tri{"Abrir sala", "Open room", "Abrir sala"}.pick(b.lang), focused);
    });
}

// Signed in, the card shows the trophies and the progress towards the next milestone; signed out,
// it shows explaining text and a sign-in label. Both states stay bound to the same entry.
void spawn_ranked_card(ChildSpawner& parent, const PageBuild& b, std::size_t index, bool wide, float width,
                       float height, bool squeezed) {
    const bool focused = index == b.selected;
    const HubTileTexts t = hub_tile_texts(b.lang, b.online, b.context.signed_in, EntryKind::Ranked);
    const bool in = b.context.signed_in;
    // Without an extra line the subtitle takes its place, so the line is not blank for want of
    // one.
    const std::string extra = t.extra.value_or(std::string(t.subtitle));
    // The chip may be absent, and the count is then 0, which keeps the trophy text and the track
    // drawable.
    const std::int32_t trophies = b.chip ? b.chip->trophies : 0;
    // Until the account is loaded the crest is drawn at 45 % opacity, so it does not pass for a
    // confirmed rank.
    const float crest_alpha = account_loaded(b) ? 1.0f : 0.45f;
    // The crests lie one after another by tier, so the tier is simply added to the first id: tier
    // 3 gives 2391. A new tier needs its sprite at the next id.
    const auto crest = static_cast<sprites::SpriteId>(2388 + best_ranked_tier(b.online));
    if (!wide) {
        // As with the friends card the height parameter is not used here; 56 px leave room for the
        // track under the text.
        card(parent, b, index, narrow_card(width, 56), focused, [&](ChildSpawner& c) {
            ui::spawn_picture(c, *b.assets, crest, 32, 32, engine::render::srgb(1, 1, 1, crest_alpha));
            c.spawn(text_column(), eui::Pickable::ignore()).with_children([&](ChildSpawner& col) {
                eui::Node top = ui::row(3);
                top.width = eui::percent(100);
                top.justify_content = eui::JustifyContent::SpaceBetween;
                col.spawn(top, eui::Pickable::ignore()).with_children([&](ChildSpawner& r) {
                    ui::spawn_text(
                        r, std::string(t.title),
                        {ui::touch_or(9, 10.5f), focused ? kCardWhite : kCardGold, ui::Shadow::Strong});
                    // Trophies and track depend on being signed in, not on the loaded account, so
                    // they can appear beside a crest that is still dimmed.
                    if (in) ui::spawn_text(r, trophy_text(trophies), {ui::touch_or(5.6f, 7.1f), kCardGold});
                });
                ui::spawn_text(col, extra, {ui::touch_or(5.8f, 7.3f), focused ? kCardWhite : hex(0xECF2FC)});
                if (in) track(col, 4, trophy_progress(trophies));
            });
            chevron(c, *b.assets, 7);
        });
        return;
    }
    card(parent, b, index, wide_card(width, height, 7), focused, [&](ChildSpawner& c) {
        // The small title size applies to more than 11 bytes or a width below 134 px. The length
        // is counted in bytes, so an accented letter in UTF-8 counts as two.
        const float title_size = t.title.size() > 11 || width < 134 ? 7.2f : 8.4f;
        title_row(c, t.title, ui::text_size(title_size), t.badge, focused);
        // This panel is a column at any height; a low card is handled by the smaller crest
        // instead.
        auto p = c.spawn(inner_panel(true), eui::Pickable::ignore());
        panel_colours(p, focused);
        p.with_children([&](ChildSpawner& panel) {
            // The crest picture is 6 px smaller than its box, so the squeezed form draws it at 38
            // px and the normal one at 48 px.
            const float box = squeezed ? 44 : 54;
            eui::Node crest_box;
            crest_box.width = crest_box.height = eui::px(box);
            crest_box.flex_shrink = 0;
            crest_box.border = eui::UiRect::all(eui::px(1));
            crest_box.align_items = eui::AlignItems::Center;
            crest_box.justify_content = eui::JustifyContent::Center;
            panel.spawn(crest_box, eui::BorderColor{kDimGold}, eui::Pickable::ignore())
                .with_children([&](ChildSpawner& cb) {
                    ui::spawn_picture(cb, *b.assets, crest, box - 6, box - 6,
                                      engine::render::srgb(1, 1, 1, crest_alpha));
                });
            // Signed in, this line is the main statement and is set larger; signed out, the
            // explaining subtitle follows below it and it steps back to 5.8.
            ui::spawn_text(panel, extra, {ui::text_size(in ? 7 : 5.8f), kCardWhite, ui::Shadow::Strong});
            if (!in) {
                ui::spawn_text(panel, std::string(t.subtitle), {ui::touch_or(5.2f, 7), hex(0xC6D6F5)});
            } else {
                // A column of its own keeps the trophy line and its track 2 px apart, while the
                // panel spreads its other children evenly.
                eui::Node progress = ui::column(2);
                progress.width = eui::percent(100);
                progress.align_items = eui::AlignItems::Center;
                panel.spawn(progress, eui::Pickable::ignore()).with_children([&](ChildSpawner& pc) {
                    pc.spawn(ui::row(2.5f), eui::Pickable::ignore()).with_children([&](ChildSpawner& r) {
                        ui::spawn_picture(r, *b.assets, 10533, 8, 8);
                        ui::spawn_text(r, trophy_text(trophies), {ui::touch_or(5.8f, 7.3f), kCardGold});
                    });
                    track(pc, 5, trophy_progress(trophies));
                });
            }
        });
        // The label is the one part of the button row that tells the two states apart; its frame
        // follows the focus alone.
        button_row(c, b,
                   in ? menu::Tri{"DISPUTAR ARENA", "ENTER ARENA", "ENTRAR EN ARENA"}.pick(b.lang)
                      : menu::Tri{"ENTRAR P/ JOGAR", "SIGN IN TO PLAY", "ENTRAR P/ JUGAR"}.pick(b.lang),
                   focused);
    });
}

// Sets up its own node instead of using card, because without focus it has a flat background and a
// thin border where card would draw a picture frame.
void spawn_compact_play_card(ChildSpawner& parent, const PageBuild& b, std::size_t index, float width, float height) {
    const bool focused = index == b.selected;
    const HubTileTexts t = hub_tile_texts(b.lang, b.online, b.context.signed_in, EntryKind::Play);
    eui::Node n = ui::row(6);
    n.width = eui::px(width);
    n.height = eui::px(height);
    n.padding = {eui::px(7), eui::px(7), eui::px(0), eui::px(0)};
    n.flex_shrink = 0;
    n.overflow = eui::Overflow::clip();
    // With focus the lit frame replaces the border, so the width drops to 0; the border colour set
    // below then shows nothing.
    n.border = eui::UiRect::all(eui::px(focused ? 0 : 1));
    eui::UiTransform scale;
    scale.scale[0] = scale.scale[1] = focused ? 1.03f : 1.0f;
    auto e = parent.spawn(n, scale, eui::BorderColor{hex(0x7892C4, 135 / 255.0f)});
    // The flat background is added only without focus, as it would otherwise lie behind the lit
    // frame.
    if (!focused) e.insert(eui::BackgroundColor{hex(0x0D1426, 238 / 255.0f)});
    bind_entry(e, (*b.entries)[index], index);
    e.with_children([&](ChildSpawner& c) {
        // Frame and ring come before the icon and the texts, so they are drawn behind them.
        if (focused) {
            ui::spawn_frame(c, *b.assets, kFrameLit, 5);
            focus_ring(c);
        }
        eui::Node box;
        box.width = box.height = eui::px(22);
        box.flex_shrink = 0;
        box.border = eui::UiRect::all(eui::px(0.5f));
        box.align_items = eui::AlignItems::Center;
        box.justify_content = eui::JustifyContent::Center;
        c.spawn(box, eui::BackgroundColor{hex(0x16213C, 220 / 255.0f)},
                eui::BorderColor{focused ? engine::render::srgb(1, 1, 1, 0.6f) : hex(0x7892C4, 95 / 255.0f)},
                eui::Pickable::ignore())
            .with_children([&](ChildSpawner& i) {
                ui::spawn_picture(i, *b.assets, 10530, 14, 14,
                                  focused ? kCardWhite : engine::render::srgb(0.84f, 0.9f, 1.0f, 0.9f));
            });
        eui::Node col = text_column();
        // Title and subtitle stand closer together here than the 2 px that text_column sets,
        // because this card is lower.
        col.row_gap = eui::px(1);
        c.spawn(col, eui::Pickable::ignore()).with_children([&](ChildSpawner& tc) {
            tc.spawn(ui::row(4), eui::Pickable::ignore()).with_children([&](ChildSpawner& r) {
                ui::spawn_text(
                    r, std::string(menu::Tri{"Partida livre", "Free play", "Partida libre"}.pick(b.lang)),
                    {ui::text_size(width < 130 ? 6.0f : 6.8f), focused ? kCardWhite : hex(0xD8E2F6),
                     ui::Shadow::Strong});
                // The badge needs 126 px of card width and is dropped below that, so that the
                // title keeps the row. From 126 to 129 px it appears beside the smaller title
                // size.
                if (width >= 126) {
                    eui::Node chip = ui::row(0);
                    chip.padding = {eui::px(3), eui::px(3), eui::px(0.5f), eui::px(0.5f)};
                    chip.border = eui::UiRect::all(eui::px(0.5f));
                    r.spawn(chip, eui::BackgroundColor{hex(0x0A0F1D, 175 / 255.0f)},
                            eui::BorderColor{focused ? engine::render::srgb(1, 1, 1, 0.5f)
                                                     : hex(0x829AC4, 110 / 255.0f)},
                            eui::Pickable::ignore())
                        .with_children([&](ChildSpawner& ch) {
                            ui::spawn_text(ch, std::string(t.badge),
                                           {ui::touch_or(4.2f, 7), focused ? kCardWhite : hex(0xA8BCDE)});
                        });
                }
            });
            ui::spawn_text(tc, std::string(t.subtitle),
                           {ui::touch_or(4.7f, 7), focused ? kCardWhite : hex(0x9AACCE)});
        });
        chevron(c, *b.assets, 5.5f, focused ? kCardWhite : hex(0x92A8CE));
    });
}

// The caller's node brings the size and position; direction, alignment, gap and padding are
// overwritten here, so setting them in the caller has no effect.
void spawn_primary_play_card(ChildSpawner& parent, const PageBuild& b, std::size_t index, eui::Node node,
                             bool narrow) {
    const bool focused = index == b.selected;
    const menu::MenuEntry& entry = (*b.entries)[index];
    // The whole entry is compared, not just its kind, so a campaign entry that carries other data
    // counts as an ordinary play card.
    const bool campaign = entry == menu::entry(EntryKind::Campaign);
    const HubTileTexts t = hub_tile_texts(b.lang, b.online, b.context.signed_in, entry.kind);
    node.flex_direction = eui::FlexDirection::Column;
    node.align_items = eui::AlignItems::Center;
    node.justify_content = eui::JustifyContent::Center;
    node.row_gap = eui::px(narrow ? 1 : 0.5f);
    // A campaign card gets 4 or 5 px of padding at the top, which moves its content down from the
    // ribbon that lies over the upper edge.
    node.padding = {eui::px(8), eui::px(8), eui::px(campaign ? (narrow ? 5 : 4) : 0), eui::px(narrow ? 1.5f : 2)};
    eui::UiTransform scale;
    // The wide form grows by 5 % with focus, the narrow one by 3 %.
    scale.scale[0] = scale.scale[1] = focused ? (narrow ? 1.03f : 1.05f) : 1.0f;
    auto e = parent.spawn(node, scale);
    bind_entry(e, entry, index);
    e.with_children([&](ChildSpawner& c) {
        // This card wears the lit frame even without focus, so focus has to show by the ring, the
        // scale and, in the wide form, the brighter tint.
        ui::spawn_frame(c, *b.assets, kFrameLit, 5, focused || narrow ? kCardWhite : hex(0xF2EBDB));
        if (focused) focus_ring(c);
        if (campaign) {
            eui::Node ribbon;
            // Out of the layout flow the ribbon takes no height from the content. The negative top
            // lifts it over the card's edge, and left and right at 0 stretch it across the card so
            // that the pill can be centred.
            ribbon.position_type = eui::PositionType::Absolute;
            ribbon.left = ribbon.right = eui::px(0);
            ribbon.top = eui::px(narrow ? -7 : -6.5f);
            ribbon.justify_content = eui::JustifyContent::Center;
            // The raised z-index keeps the pill above the frame and the rest of the card, where
            // the two overlap.
            c.spawn(ribbon, eui::ZIndex{2}, eui::Pickable::ignore()).with_children([&](ChildSpawner& r) {
                eui::Node pill = ui::row(3);
                pill.border = eui::UiRect::all(eui::px(1));
                pill.padding = {eui::px(narrow ? 8 : 7), eui::px(narrow ? 8 : 7), eui::px(1.5f), eui::px(1.5f)};
                pill.justify_content = eui::JustifyContent::Center;
                r.spawn(pill, eui::BackgroundColor{hex(0x0C1224)},
                        eui::BorderColor{focused ? engine::render::srgb(1, 1, 1, 0.85f) : kCardGold},
                        eui::Pickable::ignore())
                    .with_children([&](ChildSpawner& p) {
                        ui::spawn_text(p, std::string(t.title),
                                       {ui::text_size(narrow ? 6.6f : 5.8f), kCardGold, ui::Shadow::Strong});
                    });
            });
        }
        eui::Node cta = ui::row(narrow ? 6 : 5);
        cta.justify_content = eui::JustifyContent::Center;
        c.spawn(cta, eui::Pickable::ignore()).with_children([&](ChildSpawner& r) {
            const float icon = narrow ? 15 : 13;
            ui::spawn_picture(r, *b.assets, 10530, icon, icon);
            // The campaign sizes are a little smaller, because the ribbon's padding leaves the
            // call to play less height.
            float size = narrow ? (campaign ? 14.2f : 15) : (campaign ? 12.8f : 13.5f);
            if (ui::touch_layout()) size = std::max(size, 12.0f);
            // Spanish opens an exclamation as well as closing it.
            ui::spawn_text(r, std::string(menu::Tri{"Jogar!", "Play!", "¡Jugar!"}.pick(b.lang)),
                           {size, kCardWhite, ui::Shadow::Strong});
        });
        // The subtitle keeps one colour with or without focus, since the frame behind it is the
        // lit one in both cases.
        ui::spawn_text(c, std::string(t.subtitle), {ui::text_size(narrow ? 5.6f : 5.2f), hex(0xFFF6D6)});
    });
}

}  // namespace kestrova::client::menu_hub
