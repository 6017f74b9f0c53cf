/*
 * Lays out the panel that edits a map's custom level. Nothing here changes the document: a build
 * reads the level and spawns rows whose buttons carry actions, mostly a ChallengeOp wrapped by
 * LevelRows::op, and a changed value shows once the panel is built again. Many operations name
 * their subject by position in a list, such as a wave, an enemy group, an item key or a switch
 * cell. The order of those lists is therefore part of what an operation means, and has to match
 * where it is carried out.
 */
#include "client/editor/panels/level_panel.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/editor/challenge.hpp"
#include "client/editor/editor.hpp"
#include "client/editor/hub/texts.hpp"
#include "client/editor/hub/widgets.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/editor/panels/sprites.hpp"
#include "client/editor/panels/widgets.hpp"
#include "client/editor/view/frame.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/text.hpp"
#include "core/maps/modes.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::editor::panels {

namespace {

namespace eui = engine::ui;
namespace obj = core::objective;
using K = ChallengeOpKind;

// Editor texts.

constexpr std::uint8_t kLevelBin = 23;
constexpr std::uint8_t kLevelPlus = 27;
constexpr std::uint8_t kLevelMinus = 28;

// The music chips by position, as SetMusic counts them.
const std::array<Names, 14> kMusicChips{{
    {"Padrão", "Default", "Predeterminada"},
    {"Chefe", "Boss", "Jefe"},
    {"Mapa", "Map", "Mapa"},
    {"Chefe (fundo)", "Boss (deep)", "Jefe (hondo)"},
    {"Coração", "Heart", "Corazón"},
    {"Mãe-Kelmita", "Kelmit Mother", "Madre Kelmita"},
    {"Paiol", "Powder Store", "Polvorín"},
    {"Gruta de Cristal", "Crystal Grotto", "Gruta de Cristal"},
    {"Britagem", "Crusher Plant", "Trituradora"},
    {"Mina Escorada", "Propped Mine", "Mina Apuntalada"},
    {"Ramal", "Rail Spur", "Ramal"},
    {"Poço das Gaiolas", "Cage Shaft", "Pozo de Jaulas"},
    {"Fonte Termal", "Hot Springs", "Aguas Termales"},
    {"Gruta Alagada", "Flooded Grotto", "Gruta Inundada"},
}};

// The start kit's flags in the order of its grid and of ToggleFloorItem.
constexpr std::array<std::string_view, 9> kFloorKitKeys = {"chute",    "luva",     "detonador", "broca", "polvora",
                                                        "picareta", "capacete", "canario",   "botas"};

// The third list in the same order as kFloorKitKeys and ToggleFloorItem: a new item goes into all
// of them at the same place, or a button shows one flag and toggles another. `i` is not checked;
// it has to be below 9.
bool floor_kit_flag(const core::FloorKit& kit, std::size_t i) {
    const bool flags[] = {kit.chute, kit.luva, kit.detonador, kit.broca, kit.polvora,
                          kit.picareta, kit.capacete, kit.canario, kit.botas};
    return flags[i];
}

// The state shared by the row builders for one build: where to spawn, what to read, the full row
// width `w` and the row height `h`. It holds references, so it must not outlive the call that made
// it.
struct LevelRows {
    engine::ChildSpawner& out;
    const PanelContext& c;
    const EditorDoc& doc;
    float w;
    float h;

    std::string text(hub::EditorText key) const { return std::string(hub::editor_text(c.lang, key)); }

    // Which operands count depends on the kind; the rest stay 0. For a wave's group, `index` is
    // the wave and `index2` the group: op(K::AdjustWaveGroup, -1, 2, 0) takes one enemy from the
    // first group of the third wave.
    static EditorAction op(K kind, std::int32_t delta = 0, std::uint64_t index = 0, std::uint64_t index2 = 0,
                           std::uint8_t value = 0) {
        ChallengeOp o{kind};
        o.delta = delta;
        o.index = index;
        o.index2 = index2;
        o.value = value;
        return action::Challenge{o};
    }

    void header(hub::EditorText key) const { spawn_panel_header(out, text(key)); }
    void label(hub::EditorText key) const { spawn_panel_label(out, text(key)); }
    void note(std::string t) const {
        // The text wraps inside a box of the full row width, and the box does not shrink when the
        // panel's content is taller than its space.
        eui::Node box;
        box.width = eui::px(w);
        box.flex_shrink = 0;
        out.spawn(box, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& b) {
            ui::TextLook l = panel_look(PanelText::Note);
            l.wrap = true;
            ui::spawn_text(b, std::move(t), l);
        });
    }
    void note_filled(hub::EditorText key, std::vector<std::string> values) const {
        note(fill_placeholders(hub::editor_text(c.lang, key), values));
    }
    // The stepper of one field: its value, the operation with -step and +step.
    void stepper(hub::EditorText key, unsigned value, K kind, std::int32_t step,
                 std::uint64_t index = 0) const {
        // The operations carry a difference, not the new value: a field at 60 with step 10 sends
        // -10 or +10. Both are handed over at every value, 0 included. `index` picks the wave when
        // the field belongs to one.
        spawn_stepper_row(out, c, w, text(key), std::to_string(value), op(kind, -step, index), op(kind, step, index));
    }
    // A full-width row that pushes its two ends apart; item_row puts one group at each end.
    eui::Node line() const {
        eui::Node n;
        n.width = eui::px(w);
        n.flex_direction = eui::FlexDirection::Row;
        n.align_items = eui::AlignItems::Center;
        n.justify_content = eui::JustifyContent::SpaceBetween;
        n.flex_shrink = 0;
        return n;
    }
    static eui::Node group() {
        eui::Node n;
        n.flex_direction = eui::FlexDirection::Row;
        n.align_items = eui::AlignItems::Center;
        n.column_gap = eui::px(3);
        return n;
    }
    // A row: a picture and a name on the left, `right` on the right.
    void item_row(auto&& left, auto&& right) const {
        // The left group ignores the pointer, as it holds only a picture and a name. The right one
        // must not, since its children are buttons.
        out.spawn(line()).with_children([&](engine::ChildSpawner& r) {
            r.spawn(group(), eui::Pickable::ignore()).with_children(left);
            r.spawn(group()).with_children(right);
        });
    }
    // An empty `minus` or `plus` leaves that icon without an action. The least width of the
    // number's box keeps the buttons still while the count goes from one digit to two.
    void counter(engine::ChildSpawner& g, unsigned count, std::optional<EditorAction> minus,
                 std::optional<EditorAction> plus) const {
        hub::spawn_table_icon(g, *c.assets, *c.icons, h, h, kLevelMinus, false, minus);
        eui::Node box;
        box.min_width = eui::px(ui::touch_or(18.0f, 22.0f));
        box.justify_content = eui::JustifyContent::Center;
        g.spawn(box, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& v) {
            ui::spawn_text(v, std::to_string(count), panel_look(PanelText::Value));
        });
        hub::spawn_table_icon(g, *c.assets, *c.icons, h, h, kLevelPlus, false, plus);
    }
    void enemy_picture(engine::ChildSpawner& g, std::string_view key, float side) const {
        ui::spawn_picture(g, *c.assets, enemy_sprite_index(key), side, side);
    }

    // Shows the choice of goal, then the settings of the goal in force. The level holds one goal
    // at a time, so at most one of the tests below adds rows, and a goal without settings adds
    // none.
    void objective(const core::CustomLevel& level) const {
        label(hub::EditorText::Objective);
        // Compared with the chip's number, so the goal texts from GoalHunt on, the variant's
        // alternatives and the value SetObjective takes must run in the same order.
        const std::size_t kind = level.objetivo.index();
        std::vector<PanelOption> kinds;
        for (std::uint8_t k = 0; k < 8; ++k)
            kinds.push_back({text(hub::editor_text_after(hub::EditorText::GoalHunt, k)), kind == k,
                             op(K::SetObjective, 0, 0, 0, k)});
        spawn_option_chips(out, *c.assets, h, w, kinds);
        if (const auto* o = std::get_if<obj::Interruptores>(&level.objetivo)) switches(*o);
        if (std::holds_alternative<obj::Resgate>(level.objetivo))
            note_filled(hub::EditorText::TrappedRule, {"6"});
        if (const auto* o = std::get_if<obj::Sobreviver>(&level.objetivo)) waves(*o);
        if (const auto* o = std::get_if<obj::Ouro>(&level.objetivo))
            stepper(hub::EditorText::NuggetGoal, o->meta, K::AdjustNuggetGoal, 1);
        if (const auto* o = std::get_if<obj::Fuga>(&level.objetivo)) gas(*o);
    }

    // Offers one chip per switch on the map, lit when its cell is in `voltam`. The operation sends
    // the position in find_switch_cells, not the cell. With cells (3, 4) and (7, 2) and only the
    // second in `voltam`, the second chip is lit and sends index 1.
    void switches(const obj::Interruptores& o) const {
        label(hub::EditorText::RevertingSwitches);
        const std::vector<Cell> cells = find_switch_cells(doc);
        if (cells.empty()) note(text(hub::EditorText::PlaceSwitches));
        std::vector<PanelOption> chips;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const Cell cell = cells[i];
            const bool reverts = std::find(o.voltam.begin(), o.voltam.end(), std::pair{cell.col, cell.row}) != o.voltam.end();
            chips.push_back({"S (" + std::to_string(cell.col) + ", " + std::to_string(cell.row) + ")", reverts,
                             op(K::ToggleRevertingSwitch, 0, i)});
        }
        spawn_option_chips(out, *c.assets, h, w, chips);
        // The delay means something only when a switch reverts, so the stepper waits for the first
        // one chosen.
        if (!o.voltam.empty()) stepper(hub::EditorText::RevertAfter, o.segundos, K::AdjustRevertSeconds, 5);
    }

    void gas(const obj::Fuga& o) const {
        label(hub::EditorText::GasSide);
        const bool right = o.lado == core::Side::Direita;
        // Value 0 is left and 1 is right; one of the two chips is lit at all times.
        spawn_option_chips(out, *c.assets, h, w,
                           {{text(hub::EditorText::Left), !right, op(K::SetGasSide, 0, 0, 0, 0)},
                            {text(hub::EditorText::Right), right, op(K::SetGasSide, 0, 0, 0, 1)}});
        stepper(hub::EditorText::GasDelay, o.atraso, K::AdjustGasDelay, 1);
        stepper(hub::EditorText::StepsPerColumn, o.passos_por_coluna, K::AdjustGasSteps, 5);
        note_filled(hub::EditorText::GasRule, {"30", "5"});
    }

    // Builds a block per wave, then the button for a new wave and the picker of the enemy to add.
    // Waves and groups are named by position, which is right for the level as it stood at this
    // build; removing a wave renumbers those after it.
    void waves(const obj::Sobreviver& o) const {
        label(hub::EditorText::Waves);
        const std::string add_name = wave_kind_name();
        for (std::size_t i = 0; i < o.ondas.size(); ++i) {
            const core::Wave& wave = o.ondas[i];
            ui::TextLook heading = panel_look(PanelText::Value);
            heading.size = panel_look(PanelText::Header).size;
            out.spawn(line(), eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& r) {
                ui::spawn_text(r, text(hub::EditorText::Wave) + " " + std::to_string(i + 1), heading);
            });
            stepper(hub::EditorText::StartsAt, wave.em, K::AdjustWaveStart, 5, i);
            // Summed while the groups are drawn, as the Add button and the count under it both
            // need the wave's total.
            unsigned sum = 0;
            for (std::size_t g = 0; g < wave.inimigos.size(); ++g) {
                const auto& [key, count] = wave.inimigos[g];
                sum += count;
                item_row(
                    [&](engine::ChildSpawner& l) {
                        enemy_picture(l, key, 16);
                        ui::spawn_text(l, enemy_display_name(c.lang, key), panel_look(PanelText::RowLabel));
                    },
                    [&](engine::ChildSpawner& r) {
                        counter(r, count, op(K::AdjustWaveGroup, -1, i, g), op(K::AdjustWaveGroup, 1, i, g));
                    });
            }
            eui::Node buttons = group();
            buttons.width = eui::px(w);
            buttons.flex_shrink = 0;
            out.spawn(buttons).with_children([&](engine::ChildSpawner& r) {
                // Two buttons and the group's 3 px gap fill the row exactly: a width of 103 gives
                // 50 + 3 + 50.
                const float half = (w - 3) * 0.5f;
                // The label names the enemy picked below, while the operation names only the wave.
                // At kMaxWaveEnemies the action is left out.
                spawn_text_button(
                    r, *c.assets, half, h, text(hub::EditorText::Add) + " " + add_name, 5.5f, false,
                    sum < kMaxWaveEnemies ? std::optional<EditorAction>(op(K::AddWaveEnemy, 0, i))
                                          : std::nullopt);
                hub::spawn_table_icon(r, *c.assets, *c.icons, half, h, kLevelBin, false, op(K::RemoveWave, 0, i));
            });
            note(std::to_string(sum) + "/" + std::to_string(kMaxWaveEnemies));
        }
        // Loses its action once the level has kMaxWaves waves.
        spawn_text_button(
            out, *c.assets, w, h, text(hub::EditorText::NewWave), 6.5f, false,
            o.ondas.size() < kMaxWaves ? std::optional<EditorAction>(op(K::AddWave)) : std::nullopt);
        label(hub::EditorText::AddedEnemy);
        eui::Node picker;
        picker.width = eui::px(w);
        picker.flex_direction = eui::FlexDirection::Row;
        picker.flex_wrap = eui::FlexWrap::Wrap;
        picker.row_gap = eui::px(3);
        picker.column_gap = eui::px(3);
        picker.flex_shrink = 0;
        // The picture is 6 px smaller than its button but at least 8: a row height of 20 gives 14,
        // and one of 13 gives 8 rather than 7. The clamp needs 1.5 times the height to be no less
        // than 8.
        out.spawn(picker).with_children([&](engine::ChildSpawner& p) {
            // Every enemy cell reads well at one size, so each is drawn to
            // fill its button less its frame.
            const float side = std::clamp(h - 6, 8.0f, 1.5f * h);
            for (std::uint64_t k = 0; k < enemy_kind_count(); ++k)
                spawn_panel_sprite(p, *c.assets, h, h, doc.wave_kind == k, op(K::PickWaveKind, 0, k))
                    .with_children([&](engine::ChildSpawner& b) { enemy_picture(b, enemy_kind_key(k), side); });
        });
        // The values fill the text's placeholders and are written out here, so a change to the
        // rule has to be made in this line too.
        note_filled(hub::EditorText::WaveRule, {"12", "3", "10"});
    }

    std::string wave_kind_name() const {
        // An index past the last kind gives an empty name, and the Add button then reads without
        // one.
        if (doc.wave_kind >= enemy_kind_count()) return {};
        return enemy_display_name(c.lang, enemy_kind_key(doc.wave_kind));
    }

    // Amounts get steppers, and the yes-or-no items share one grid. Position `i` serves as key,
    // flag and operand at once.
    void floor_kit(const core::FloorKit& kit) const {
        header(hub::EditorText::StartingItems);
        stepper(hub::EditorText::Dynamites, kit.bombas, K::AdjustFloorBombs, 1);
        stepper(hub::EditorText::Fire, kit.fogo, K::AdjustFloorFire, 1);
        stepper(hub::EditorText::Speed, kit.velocidade, K::AdjustFloorSpeed, 1);
        std::vector<ItemChoice> flags;
        for (std::size_t i = 0; i < kFloorKitKeys.size(); ++i)
            flags.push_back({std::string(kFloorKitKeys[i]), floor_kit_flag(kit, i), op(K::ToggleFloorItem, 0, i)});
        spawn_item_grid(out, c, w, flags);
    }

    // Lists every item of kItemKeys, including those the level gives no weight, so an item can be
    // added to the draw from here. The operand is the position in kItemKeys, not in `sorteio`.
    void crate_draw(const core::CustomLevel& level) const {
        header(hub::EditorText::CrateItems);
        for (std::size_t i = 0; i < kItemKeys.size(); ++i) {
            const std::string_view key = kItemKeys[i];
            // An item missing from `sorteio` stays at 0; if its key appears twice, the later entry
            // is the one shown.
            unsigned count = 0;
            for (const auto& [k, n] : level.sorteio)
                if (k == key) count = n;
            item_row(
                [&](engine::ChildSpawner& l) {
                    spawn_item_icon(l, *c.assets, key);
                    ui::TextLook name = panel_look(PanelText::RowLabel);
                    if (count > 0) name.color = engine::render::srgb(1, 1, 1);
                    ui::spawn_text(l, std::string(item_display_name(core::item_from_key(key), c.lang)), name);
                },
                [&](engine::ChildSpawner& r) {
                    // At 0 the minus has no action, so the panel cannot ask for a weight below
                    // zero.
                    counter(r, count, count > 0 ? std::optional<EditorAction>(op(K::AdjustDrawWeight, -1, i)) : std::nullopt,
                            op(K::AdjustDrawWeight, 1, i));
                });
        }
    }

    // The grid picks the item to place, and the rows under it list those already on the map. The
    // two count differently: PickFixedItem takes a position in kItemKeys, RemoveFixedItem one in
    // `itens_fixos`.
    void fixed_items(const core::CustomLevel& level) const {
        header(hub::EditorText::FixedItems);
        note(text(hub::EditorText::FixedItemsHint));
        std::vector<ItemChoice> items;
        for (std::size_t i = 0; i < kItemKeys.size(); ++i)
            items.push_back({std::string(kItemKeys[i]), doc.item_brush == i, op(K::PickFixedItem, 0, i)});
        spawn_item_grid(out, c, w, items);
        // The note stands in for the rows when nothing has been placed.
        if (level.itens_fixos.empty()) {
            note(text(hub::EditorText::NoFixedItems));
            return;
        }
        for (std::size_t i = 0; i < level.itens_fixos.size(); ++i) {
            const core::MapFixedItem& item = level.itens_fixos[i];
            item_row(
                [&](engine::ChildSpawner& l) {
                    spawn_item_icon(l, *c.assets, item.item);
                    ui::spawn_text(l,
                                   std::string(item_display_name(core::item_from_key(item.item), c.lang)) + "  (" +
                                       std::to_string(item.column) + ", " + std::to_string(item.row) + ")",
                                   panel_look(PanelText::RowLabel));
                },
                [&](engine::ChildSpawner& r) {
                    // Carries the item's cell itself, column first, and is a plain editor action
                    // rather than a ChallengeOp, as it edits nothing in the level.
                    spawn_text_button(r, *c.assets, 1.4f * h, h, text(hub::EditorText::Go), 6.0f, false,
                                      action::GoToCell{item.column, item.row});
                    hub::spawn_table_icon(r, *c.assets, *c.icons, h, h, kLevelBin, false, op(K::RemoveFixedItem, 0, i));
                });
        }
    }

    void music(const core::CustomLevel& level) const {
        header(hub::EditorText::Music);
        std::vector<PanelOption> chips;
        // kMusicChips, kMusicKeys and SetMusic share one order, and kMusicKeys needs an entry for
        // each chip. A level whose music matches none of these keys shows no chip lit.
        for (std::size_t i = 0; i < kMusicChips.size(); ++i)
            chips.push_back({pick(kMusicChips[i], c.lang), level.musica == kMusicKeys[i], op(K::SetMusic, 0, i)});
        spawn_option_chips(out, *c.assets, h, w, chips);
    }
};

}  // namespace

void build_level_panel(engine::ChildSpawner& parent, const PanelContext& c, const EditorDoc& doc, float width) {
    // A map without a level gets no rows at all, not even the panel's header.
    if (!doc.map.level) return;
    const core::CustomLevel& level = *doc.map.level;
    // The calls on `b` spawn straight into `parent`, so their order is the order on the screen.
    const LevelRows b{parent, c, doc, width, panel_row_height(c)};
    b.header(hub::EditorText::LevelPanel);
    b.objective(level);
    b.stepper(hub::EditorText::TimeSeconds, level.tempo, K::AdjustTime, 10);
    b.stepper(hub::EditorText::MedalTarget, level.alvo, K::AdjustTarget, 5);
    b.note(b.text(hub::EditorText::MedalTargetRule));
    b.note_filled(hub::EditorText::EnemyRule, {"24", "5"});
    b.floor_kit(level.piso);
    b.crate_draw(level);
    b.fixed_items(level);
    b.music(level);
    b.header(hub::EditorText::CrateChance);
    // The seed is shown as text only; this row has no button to change it.
    b.note(b.text(hub::EditorText::SeedHint) + "  (" + std::to_string(level.semente) + ")");
}

}  // namespace kestrova::client::editor::panels
