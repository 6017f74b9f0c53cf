/*
 * Builds the filter sheet shown over the Explore tab, along with the sizes and texts it needs.
 * build_filter_sheet takes its measures from filter_sheet_size, opens a hub dialog and fills it
 * with a header, the filter sections and the Clear and Done buttons; the Sheet struct draws the
 * sections in two halves, stacked or side by side. What is marked comes straight from b.filters,
 * and nothing is changed here: a chip's press goes out as a Community action. There is no draft
 * copy of the filters to apply or cancel.
 */
#include "client/community/filter_sheet.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "client/community/community.hpp"
#include "client/editor/editor.hpp"
#include "client/editor/hub/hub_dialogs.hpp"
#include "client/editor/hub/hub_frame.hpp"
#include "client/editor/hub/my_maps.hpp"
#include "client/editor/hub/texts.hpp"
#include "client/editor/hub/widgets.hpp"
#include "client/editor/map_tags.hpp"
#include "client/editor/nav_button.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/editor/view/frame.hpp"
#include "client/settings/settings.hpp"
#include "client/touch/touch.hpp"
#include "client/ui/heading.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/ui/ui.hpp"
#include "protocol/pass.hpp"

namespace kestrova::client::community {

namespace {

namespace eui = engine::ui;
namespace hub = editor::hub;
using engine::render::Color;
using engine::render::srgb;

const Color kSheetGold = srgb(1.0f, 0.831f, 0.298f);
const Color kSheetPale = srgb(0.925f, 0.949f, 0.988f);
const Color kSheetMuted = srgb(0.659f, 0.714f, 0.824f);

struct SheetWords {
    std::string_view pt, en, es;
};
// As in the Explore tab, Spanish is what remains when the language is neither Pt nor En.
std::string_view sheet_pick(Lang lang, const SheetWords& w) {
    return lang == Lang::Pt ? w.pt : lang == Lang::En ? w.en : w.es;
}

constexpr SheetWords kSheetTitle{"Filtros", "Filters", "Filtros"};
constexpr SheetWords kSheetLoading{"Carregando...", "Loading...", "Cargando..."};
constexpr SheetWords kSheetMaps{"mapas", "maps", "mapas"};

// The value an inert chip or button carries: no action at all.
constexpr std::uint64_t kAnyValue = 99;

// One mode chip: `key` is matched against the filter's mode, while the row's position is what the
// press sends.
struct SheetChoice {
    std::string_view key;
    SheetWords label;
    Color accent;
};
// SetMode sends the position in this table, so "gold" goes out as 2; a new row placed anywhere but
// at the end renumbers those after it.
const std::array<SheetChoice, 4> kSheetModes{{
    {"classic", {"Clássico", "Classic", "Clásico"}, srgb(0.92f, 0.36f, 0.30f)},
    {"deathmatch", {"Mata-mata", "Deathmatch", "A muerte"}, srgb(0.70f, 0.48f, 0.94f)},
    {"gold", {"Garimpo", "Gold Rush", "Fiebre del oro"}, srgb(0.98f, 0.78f, 0.32f)},
    {"paint", {"Pintura", "Paint", "Pintura"}, srgb(0.96f, 0.46f, 0.76f)},
}};
// Runs parallel to kSheetKindKeys below: the same index picks the accent, the key and the label,
// so the two arrays must keep one order.
const std::array<Color, 3> kSheetKindAccents{srgb(0.98f, 0.60f, 0.32f), srgb(0.52f, 0.86f, 0.46f),
                                             srgb(0.32f, 0.80f, 0.86f)};
constexpr std::array<std::string_view, 3> kSheetKindKeys{"arena", "desafio", "br"};
// Difficulty codes start at 1, so a code's label sits at code - 1.
constexpr std::array<SheetWords, 4> kSheetDifficulties{{
    {"Fácil", "Easy", "Fácil"},
    {"Médio", "Medium", "Medio"},
    {"Difícil", "Hard", "Difícil"},
    {"Muito difícil", "Very hard", "Muy difícil"},
}};
struct SheetTrick {
    std::string_view key;
    SheetWords label;
};
// ToggleTrick sends the position here, and the key is what f.tricks holds.
constexpr std::array<SheetTrick, 8> kSheetTricks{{
    {"paiol", {"Paiol", "Powder Store", "Polvorín"}},
    {"cristal", {"Gruta de Cristal", "Crystal Grotto", "Gruta de Cristal"}},
    {"britagem", {"Britagem", "Crusher Plant", "Trituradora"}},
    {"escorada", {"Mina Escorada", "Propped Mine", "Mina Apuntalada"}},
    {"ramal", {"Ramal", "Rail Spur", "Ramal"}},
    {"gaiolas", {"Poço das Gaiolas", "Cage Shaft", "Pozo de Jaulas"}},
    {"termal", {"Fonte Termal", "Hot Springs", "Aguas Termales"}},
    {"alagada", {"Gruta Alagada", "Flooded Grotto", "Gruta Inundada"}},
}};

// Small values such as a difficulty, a star count or a slot count travel in `a`; table positions
// travel in `n`. Toggles without a value leave both at 0.
editor::EditorAction sheet_action(Code code, std::uint8_t a = 0, std::uint64_t n = 0) {
    return editor::action::Community{editor::CommunityCommand{static_cast<std::uint8_t>(code), a, 0, n}};
}

bool sheet_holds(const std::vector<std::string>& list, std::string_view key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

// Holds references only, so that the section methods needn't pass the context, layout and browser
// around. It must not outlive the three objects; build_filter_sheet keeps it as a local for one
// build.
struct Sheet {
    const editor::panels::PanelContext& c;
    const hub::HubLayout& l;
    const LevelBrowser& b;

    std::string_view text(hub::CommunityText key) const { return hub::community_text(c.lang, key); }

    // Without an action the chip is drawn but inert, which the signed-out "not played yet" chip
    // relies on.
    void chip(engine::ChildSpawner& row, std::string_view label, bool marked,
              std::optional<editor::EditorAction> action, Color accent = kSheetGold) const {
        ui::NavButtonSpec look;
        look.label = label;
        look.action = std::move(action);
        look.font_size = l.pad;
        look.height = l.field_height;
        look.checked = marked;
        ui::spawn_filter_chip(row, *c.assets, look, accent);
    }

    // Draws a heading and, under it, a row that wraps at `width`. `chips` is called with that row
    // and fills it, so a section's height follows from how many chips its callback spawns.
    template <typename Chips>
    void section(engine::ChildSpawner& parent, std::string_view heading, float width, Chips&& chips) const {
        eui::Node column;
        column.width = eui::px(width);
        column.flex_direction = eui::FlexDirection::Column;
        column.row_gap = eui::px(2);
        // Keeps a section at its full height when space is short, so the chip rows aren't squeezed
        // into each other.
        column.flex_shrink = 0;
        parent.spawn(column, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& s) {
            ui::spawn_labeled_row(s, nullptr, 0, heading, width);
            eui::Node row;
            row.width = eui::px(width);
            row.flex_direction = eui::FlexDirection::Row;
            row.flex_wrap = eui::FlexWrap::Wrap;
            row.row_gap = eui::px(3);
            row.column_gap = eui::px(3);
            row.align_items = eui::AlignItems::Center;
            s.spawn(row, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& r) { chips(r); });
        });
    }

    // Type, mode, difficulty, stars and the player count. Mode and player count depend on the
    // chosen kind, so these sections come and go as the kind changes.
    void first_column(engine::ChildSpawner& col, float w) const {
        const settings::MapsView& f = b.filters;
        section(col, text(hub::CommunityText::FilterType), w, [&](engine::ChildSpawner& r) {
            // "Any" is marked while no kind is set. It sends 99, which lies outside the three
            // kinds and so can't be mistaken for one of them.
            chip(r, text(hub::CommunityText::Any), !f.kind, sheet_action(Code::SetKind, 0, kAnyValue));
            for (std::size_t i = 0; i < kSheetKindKeys.size(); ++i)
                chip(r, hub::editor_text(c.lang, hub::editor_text_after(hub::EditorText::Arena, i)),
                     f.kind == kSheetKindKeys[i], sheet_action(Code::SetKind, 0, i), kSheetKindAccents[i]);
        });
        // Modes belong to arenas, so the section shows for arena or for no kind at all and is
        // hidden for the other two.
        if (!f.kind || *f.kind == "arena")
            section(col, text(hub::CommunityText::FilterMode), w, [&](engine::ChildSpawner& r) {
                chip(r, text(hub::CommunityText::Any), !f.mode, sheet_action(Code::SetMode, 0, kAnyValue));
                for (std::size_t i = 0; i < kSheetModes.size(); ++i)
                    chip(r, sheet_pick(c.lang, kSheetModes[i].label), f.mode == kSheetModes[i].key,
                         sheet_action(Code::SetMode, 0, i), kSheetModes[i].accent);
            });
        section(col, text(hub::CommunityText::FilterDifficulty), w, [&](engine::ChildSpawner& r) {
            // Several difficulties can be marked at once, as f.difficulty is a list. Code 3 takes
            // label 2, "Hard", and sends 3 itself, not the index.
            for (std::uint8_t code = 1; code <= 4; ++code)
                chip(r, sheet_pick(c.lang, kSheetDifficulties[code - 1]),
                     std::find(f.difficulty.begin(), f.difficulty.end(), code) != f.difficulty.end(),
                     sheet_action(Code::ToggleDifficulty, code));
        });
        section(col, text(hub::CommunityText::MinimumStars), w, [&](engine::ChildSpawner& r) {
            // A single minimum: with f.stars at 3 only "3+" is marked, not the lower ones.
            for (std::uint8_t stars = 1; stars <= 5; ++stars)
                chip(r, std::to_string(stars) + "+", f.stars == stars, sheet_action(Code::SetStars, stars));
        });
        // Comparing an empty optional with a text is false, so with no kind chosen this section
        // stays hidden.
        if (f.kind == "desafio" || f.kind == "br") {
            const bool people = f.kind == "desafio";
            section(col, text(people ? hub::CommunityText::FilterPeople : hub::CommunityText::FilterSlots), w,
                    [&](engine::ChildSpawner& r) {
                        for (std::uint8_t i = 1; i <= 4; ++i) {
                            // A "desafio" counts people, 1 to 4; "br" counts slots in eights, 8,
                            // 16, 24 and 32. The cast is needed because 8 * i is computed as int.
                            const std::uint8_t count = people ? i : static_cast<std::uint8_t>(8 * i);
                            chip(r, std::to_string(count), f.slots == count,
                                 sheet_action(Code::SetSlots, count));
                        }
                    });
        }
    }

    // Tags, tricks, symmetry and the "not played yet" filter. In the one-column sheet this follows
    // straight after first_column in the same parent.
    void second_column(engine::ChildSpawner& col, float w) const {
        const settings::MapsView& f = b.filters;
        section(col, text(hub::CommunityText::FilterTags), w, [&](engine::ChildSpawner& r) {
            for (std::size_t i = 0; i < protocol::kLevelTags.size(); ++i) {
                const std::string_view key = protocol::kLevelTags[i];
                // Tags that don't fit the chosen kind are skipped, yet `i` still counts them, so
                // ToggleTag sends the position in the full tag list and not the position on
                // screen.
                if (f.kind && !protocol::level_tag_fits(key, *f.kind)) continue;
                chip(r, editor::map_tag_label(c.lang, key), sheet_holds(f.tags, key),
                     sheet_action(Code::ToggleTag, 0, i));
            }
        });
        if (!f.kind || *f.kind == "arena")
            section(col, text(hub::CommunityText::FilterTricks), w, [&](engine::ChildSpawner& r) {
                for (std::size_t i = 0; i < kSheetTricks.size(); ++i)
                    chip(r, sheet_pick(c.lang, kSheetTricks[i].label),
                         sheet_holds(f.tricks, kSheetTricks[i].key), sheet_action(Code::ToggleTrick, 0, i));
                // Symmetry shares the tricks' section and so is hidden along with it for kinds
                // other than arena.
                chip(r, text(hub::CommunityText::SymmetricOnly), f.symmetric,
                     sheet_action(Code::ToggleSymmetric));
            });
        eui::Node row;
        row.width = eui::px(w);
        row.flex_direction = eui::FlexDirection::Row;
        row.flex_wrap = eui::FlexWrap::Wrap;
        row.row_gap = eui::px(3);
        row.column_gap = eui::px(3);
        row.align_items = eui::AlignItems::Center;
        row.justify_content = eui::JustifyContent::Center;
        col.spawn(row, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& r) {
            // Signed out, the chip has no action and is shown unmarked even if f.unplayed is set;
            // the note below says that an account is needed.
            std::optional<editor::EditorAction> unplayed;
            if (b.signed_in) unplayed = sheet_action(Code::ToggleUnplayed);
            chip(r, text(hub::CommunityText::NotPlayedYet), b.signed_in && f.unplayed, unplayed);
        });
        if (!b.signed_in) {
            ui::TextLook note{hub::hub_text_size(5.5f), kSheetMuted};
            note.wrap = true;
            note.justify = engine::text::Justify::Center;
            eui::Node box;
            box.width = eui::px(w);
            ui::spawn_text(col, std::string(text(hub::CommunityText::FiltersNeedAccount)), note, box);
        }
    }

    // flex_shrink 0 keeps the column at its natural height, so in the one-column sheet the extra
    // height scrolls instead of being pressed together.
    eui::Node column_node(float w) const {
        eui::Node n;
        n.width = eui::px(w);
        n.flex_direction = eui::FlexDirection::Column;
        n.row_gap = eui::px(5);
        n.flex_shrink = 0;
        return n;
    }
};

// Outside the narrow layout the sheet keeps to 520 px however wide the window.
// About the height of the two-column sheet with every section shown.
constexpr float kFullSheetHeight = 200;

// Both filter_sheet_size and the dialog itself take their maximum from here, so the contents are
// measured for the same limit as the frame around them.
float filter_sheet_most(const hub::HubLayout& l) { return l.narrow ? l.content_width : 520.0f; }

}  // namespace

// Derives every width from the dialog's own metrics, so the contents fit inside its padding. If
// the metrics give a width of 520 and a padding of 10, `inner` is 500 and each of two columns is
// floor(490 / 2) = 245.
FilterSheetSize filter_sheet_size(const hub::HubLayout& l) {
    FilterSheetSize s;
    const hub::DialogMetrics m = hub::dialog_metrics(l.width, l.height, filter_sheet_most(l));
    s.width = m.width;
    s.padding = m.padding;
    s.gap = m.gap;
    s.inner = s.width - 2 * s.padding;
    s.one_column = l.narrow;
    // The 10 taken off is the gap between the columns; it must match body.column_gap in
    // build_filter_sheet, or the columns won't fill the body exactly.
    s.column = s.one_column ? s.inner : std::floor((s.inner - 10) / 2);
    // Leaves 70 px of the window's height for the rest of the dialog, but never goes under 80: a
    // height of 300 gives 230, one of 120 gives 80.
    s.body_max = std::max(l.height - 70, 80.0f);
    // In one column the two buttons share the full width less their 4 px gap, so an inner width of
    // 200 gives 98 each.
    s.button_width = s.one_column ? std::floor((s.inner - 4) / 2) : 90.0f;
    return s;
}

// Decides whether Clear is live. The optionals are tested for holding a value, not for the value
// itself, so a stored 0 counts as set. Order and period aren't looked at, since they are chosen
// outside the sheet. A filter added to the sheet needs a term here, or Clear stays inert when it
// is the only one set.
bool any_filter_set(const settings::MapsView& f) {
    return f.kind || f.mode || !f.difficulty.empty() || !f.tags.empty() || !f.tricks.empty() || f.symmetric ||
           f.slots || f.stars || f.unplayed;
}

// While loading the total is left out, as it would belong to the earlier filters; afterwards 30
// reads "30 maps" or "30 mapas".
std::string filter_count_line(Lang lang, bool loading, std::uint64_t total) {
    if (loading) return std::string(sheet_pick(lang, kSheetLoading));
    return std::to_string(total) + " " + std::string(sheet_pick(lang, kSheetMaps));
}

// Expects c.frame, c.assets and c.icons to be set and doesn't test them; build_explore_tab has
// checked the frame before it calls. The layout is worked out again from the same frame, so it
// agrees with the tab behind the sheet.
void build_filter_sheet(engine::ChildSpawner& root, const editor::panels::PanelContext& c,
                        const LevelBrowser& b, float scroll) {
    const hub::HubLayout l = hub::hub_layout(c.frame->width, c.frame->height, c.frame->touch);
    const FilterSheetSize s = filter_sheet_size(l);
    const Sheet sheet{c, l, b};

    // Two columns: the sheet's top stays where a full sheet centres, as a
    // kind chosen hides sections and shows others; one column fills the
    // view and scrolls.
    std::optional<float> top;
    // Centres on the fixed 200 px instead of the current height, so the sheet doesn't jump when
    // sections appear or vanish. A height of 360 gives 80; at 240 the centre would be 20, and a
    // tab_top of 36 raises that to 40. In one column `top` stays empty.
    if (!s.one_column) top = std::max(l.tab_top + 4, std::round((l.height - kFullSheetHeight) / 2));
    hub::spawn_hub_dialog(root, c, l, filter_sheet_most(l), [&](engine::ChildSpawner& p, float) {
        eui::Node header;
        header.width = eui::px(s.inner);
        header.flex_direction = eui::FlexDirection::Row;
        header.align_items = eui::AlignItems::Center;
        header.justify_content = eui::JustifyContent::SpaceBetween;
        p.spawn(header, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& h) {
            eui::Node left;
            left.flex_direction = eui::FlexDirection::Row;
            left.align_items = eui::AlignItems::Center;
            left.column_gap = eui::px(4);
            h.spawn(left, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& t) {
                hub::spawn_icon_node(t, *c.icons, 40, 9, kSheetGold);
                hub::spawn_hub_label(t, sheet_pick(c.lang, kSheetTitle), 9, kSheetGold);
            });
            // Follows the page state, so after a filter change the line can show the loading text
            // and then the new total while the sheet stays open.
            hub::spawn_hub_label(
                h, filter_count_line(c.lang, std::holds_alternative<load::Loading>(b.page_state), b.total),
                6.5f, kSheetMuted);
        });

        eui::Node body;
        body.width = eui::px(s.inner);
        body.max_height = eui::px(s.body_max);
        body.row_gap = eui::px(5);
        body.column_gap = eui::px(10);
        // The body is the part that gives way when the dialog is short; the button row below has
        // flex_shrink 0 and stays whole.
        body.flex_shrink = 1;
        if (s.one_column) {
            body.flex_direction = eui::FlexDirection::Column;
            body.overflow = eui::Overflow::scroll_y();
            // The offset is handed in and put on the new node, since pressing a chip can rebuild
            // the sheet and would otherwise throw the reader back to the top.
            p.spawn(body, eui::ScrollPosition{0, scroll}, touch::DragScroll{}, eui::Pickable::ignore())
                .with_children([&](engine::ChildSpawner& k) {
                    k.spawn(sheet.column_node(s.column), eui::Pickable::ignore())
                        .with_children([&](engine::ChildSpawner& col) {
                            sheet.first_column(col, s.column);
                            sheet.second_column(col, s.column);
                        });
                });
        } else {
            body.flex_direction = eui::FlexDirection::Row;
            // Aligns both columns at the top, as they rarely have the same height.
            body.align_items = eui::AlignItems::Start;
            p.spawn(body, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& k) {
                k.spawn(sheet.column_node(s.column), eui::Pickable::ignore())
                    .with_children([&](engine::ChildSpawner& col) { sheet.first_column(col, s.column); });
                k.spawn(sheet.column_node(s.column), eui::Pickable::ignore())
                    .with_children([&](engine::ChildSpawner& col) { sheet.second_column(col, s.column); });
            });
        }

        eui::Node buttons;
        buttons.width = eui::px(s.inner);
        buttons.flex_direction = eui::FlexDirection::Row;
        buttons.justify_content = eui::JustifyContent::End;
        buttons.column_gap = eui::px(4);
        buttons.flex_shrink = 0;
        p.spawn(buttons, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& r) {
            std::optional<editor::EditorAction> clear;
            // Clear stays visible with nothing to clear, but without an action, so the button row
            // doesn't shift.
            if (any_filter_set(b.filters)) clear = sheet_action(Code::ClearFilters);
            hub::spawn_icon_button(r, *c.assets, *c.icons, s.button_width, l.row_height, 32,
                                   sheet.text(hub::CommunityText::Clear), 0, clear, kSheetPale);
            // Done carries no filter values, because each chip has already sent its own change. It
            // sends ToggleFilters, and the tab builds the sheet only while filters_open is set.
            hub::spawn_icon_button(r, *c.assets, *c.icons, s.button_width, l.row_height, 31,
                                   sheet.text(hub::CommunityText::Done), 2, sheet_action(Code::ToggleFilters),
                                   ui::colors::kWhite);
        });
    }, top);
}

}  // namespace kestrova::client::community
