/*
 * Builds the form that asks a player to rate a level: stars, difficulty, tags, an optional message
 * and the send and dismiss buttons. build_rate_overlay makes the form from a Question, and it is
 * reached either from the in-game overlay or from the level browser's page. The code here only
 * reads the Question; a press leaves as an editor action that holds a RateAction and a value. The
 * in-game overlay is thrown away and built again when the Rate or the kind of input changes, so
 * its nodes hold no state that must survive.
 */
#include "client/rate/overlay.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "client/assets/assets.hpp"
#include "client/community/community.hpp"
#include "client/editor/editor.hpp"
#include "client/editor/icons/icons.hpp"
#include "client/editor/nav_button.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/input/input.hpp"
#include "client/rate/rules.hpp"
#include "client/records/app_state.hpp"
#include "client/settings/settings.hpp"
#include "client/text_lookup.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/text.hpp"
#include "engine/app/state.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/window.hpp"
#include "protocol/pass.hpp"

namespace kestrova::client::rate {

namespace {

namespace eui = engine::ui;
using engine::ChildSpawner;
using engine::render::Color;
using engine::render::srgb;

// English is the fallback for a language that is neither Pt nor Es.
struct Words {
    std::string_view pt, en, es;
    std::string_view pick(Lang lang) const { return lang == Lang::Pt ? pt : lang == Lang::Es ? es : en; }
};

// Row i is the label of protocol::kLevelTags[i], so both lists must have the same order, and a tag
// added there needs a row here.
constexpr std::array<Words, 14> kTagLabels{{
    {"Labirinto", "Maze", "Laberinto"},
    {"Campo aberto", "Open field", "Campo abierto"},
    {"Apertado", "Tight", "Apretado"},
    {"Caótico", "Chaotic", "Caótico"},
    {"Estratégico", "Strategic", "Estratégico"},
    {"Rápido", "Fast", "Rápido"},
    {"Bonito", "Pretty", "Bonito"},
    {"Criativo", "Creative", "Creativo"},
    {"Equilibrado", "Balanced", "Equilibrado"},
    {"Desequilibrado", "Unbalanced", "Desequilibrado"},
    {"Quebra-cabeça", "Puzzle", "Rompecabezas"},
    {"Contra o relógio", "Against the clock", "Contrarreloj"},
    {"Sobrevivência", "Survival", "Supervivencia"},
    {"Bom em grupo", "Good in a group", "Bueno en grupo"},
}};

constexpr Words kTitleLead{"O que achou de", "What did you think of", "Qué te pareció"};
// Difficulties count from 1, so difficulty n is entry n - 1 and kMaxDifficulty must not go beyond
// these four.
constexpr std::array<Words, 4> kDifficulties{{
    {"Fácil", "Easy", "Fácil"},
    {"Médio", "Medium", "Medio"},
    {"Difícil", "Hard", "Difícil"},
    {"Muito difícil", "Very hard", "Muy difícil"},
}};
// The 3 is part of the words and must agree with kMaxChosenTags, which sets the real limit.
constexpr Words kTagsCaption{"Etiquetas (até 3)", "Tags (up to 3)", "Etiquetas (hasta 3)"};
constexpr Words kSend{"Enviar", "Send", "Enviar"};
constexpr Words kSending{"Enviando...", "Sending...", "Enviando..."};

constexpr float kPadding = 6, kRowGap = 3, kFrameSlice = 6;
// The margin is taken off the screen's width once, so it covers both sides together.
constexpr float kMinWidth = 150, kMaxWidth = 300, kScreenMargin = 16;
constexpr std::int32_t kOverlayLayer = 9;
constexpr std::uint8_t kFullStar = 35, kEmptyStar = 36;

Color title_gold() { return ui::nav_gold(); }
Color caption_blue() { return srgb(0.659f, 0.714f, 0.824f); }
Color message_red() { return srgb(1.0f, 0.5f, 0.4f); }
Color dimming() { return srgb(0.04f, 0.025f, 0.07f, 0.82f); }
Color clear() { return engine::render::linear(0, 0, 0, 0); }

// The value's sense depends on the action: the number of stars, the difficulty from 1, or the
// index of a tag. Send and Dismiss pass a plain 1.
editor::EditorAction rate_code(RateAction action, std::uint8_t value) {
    return editor::action::RateInput{static_cast<std::uint8_t>(action), value};
}

std::uint8_t lang_byte(Lang lang) { return static_cast<std::uint8_t>(lang); }

// A row of chips that wraps, centred, as wide as the panel's inside.
eui::Node chip_row(float inner) {
    eui::Node row;
    row.width = eui::px(inner);
    row.flex_direction = eui::FlexDirection::Row;
    row.flex_wrap = eui::FlexWrap::Wrap;
    row.column_gap = row.row_gap = eui::px(kRowGap);
    row.justify_content = eui::JustifyContent::Center;
    row.align_items = eui::AlignItems::Center;
    return row;
}

// The node gets the full inside width so that long text, such as a level's name in the title,
// wraps and stays centred instead of widening the panel.
void spawn_line(ChildSpawner& parent, std::string text, float size, Color color, float inner) {
    ui::TextLook look{size, color};
    look.wrap = true;
    look.justify = engine::text::Justify::Center;
    eui::Node node;
    node.width = eui::px(inner);
    ui::spawn_text(parent, std::move(text), look, node);
}

void spawn_stars(ChildSpawner& panel, const assets::GameAssets& assets, const editor::icons::Icons& icons,
                 const Question& q, const PanelLook& look) {
    eui::Node row;
    row.flex_direction = eui::FlexDirection::Row;
    row.column_gap = eui::px(kRowGap);
    row.align_self = eui::AlignSelf::Center;
    panel.spawn(row).with_children([&](ChildSpawner& stars) {
        // Stars count from 1 and focus columns from 0, so star 3 is column 2. With q.stars at 3
        // the first three are lit, and pressing star i sends i itself, not a step up or down.
        for (std::uint8_t i = 1; i <= kMaxStars; ++i) {
            const bool lit = i <= q.stars;
            const bool focused = look.focus_ring && q.focus_row == kStarsRow && q.focus_col == i - 1u;
            eui::Node node;
            node.width = eui::px(look.row_height + 4);
            node.height = eui::px(look.row_height);
            node.border = eui::UiRect::all(eui::px(1));
            node.flex_shrink = 0;
            node.align_items = eui::AlignItems::Center;
            node.justify_content = eui::JustifyContent::Center;
            engine::EntityCommands star = ui::spawn_nav_image_button(stars, assets, node, lit ? 1 : 0,
                                                                     rate_code(RateAction::Stars, i));
            // Each star has its 1 px border at all times and only the colour changes, so moving
            // the focus doesn't shift the row.
            star.insert(eui::BorderColor{focused ? title_gold() : clear()});
            star.with_children([&](ChildSpawner& c) {
                eui::Node icon;
                // The icon is 4 px lower than the row, but at least 6 px: a row of 15 gives 11, a
                // row of 8 gives 6.
                icon.width = icon.height = eui::px(std::max(look.row_height - 4, 6.0f));
                eui::ImageNode image;
                // If the icon isn't found the star is still spawned, with its action and the
                // default image.
                if (const auto id = editor::icons::icon_image(icons, lit ? kFullStar : kEmptyStar)) image.image = *id;
                image.color = lit ? title_gold() : srgb(0.925f, 0.949f, 0.988f, 0.75f);
                // The icon ignores the pointer so that a press on it reaches the star button.
                c.spawn(icon, image, eui::Pickable::ignore());
            });
        }
    });
}

// Fills in the spec shared by the difficulty, tag and bottom buttons. An empty action is how
// callers mark a button that can't be used now. The outline needs both the focus ring to be on and
// this cell to be the focused one.
ui::NavButtonSpec chip(std::string_view label, float size, const PanelLook& look, bool selected, bool focused,
                       std::optional<editor::EditorAction> action) {
    ui::NavButtonSpec button;
    button.label = label;
    button.action = std::move(action);
    button.font_size = size;
    button.height = look.row_height;
    button.checked = selected;
    button.outlined = look.focus_ring && focused;
    return button;
}

}  // namespace

// Finds the key's index in the protocol's list and reads the label at the same index; an unknown
// key gives "?".
std::string_view map_tag_label(Lang lang, std::string_view key) {
    for (std::size_t i = 0; i < protocol::kLevelTags.size(); ++i)
        if (protocol::kLevelTags[i] == key) return kTagLabels[i].pick(lang);
    return "?";
}

// A screen 200 wide gives 184, one of 120 gives the minimum of 150 and one of 640 the maximum of
// 300.
float overlay_panel_width(float screen_width) {
    return std::clamp(screen_width - kScreenMargin, kMinWidth, kMaxWidth);
}

// Adds the panel under the parent and returns its commands. The sections are spawned in the order
// in which the column shows them, and their focus rows and columns must match the ones that set
// q.focus_row and q.focus_col. Width, row height and focus ring come from the look, so the same
// form fits both places that use it.
engine::EntityCommands build_rate_overlay(ChildSpawner& parent, const assets::GameAssets& assets,
                                          const editor::icons::Icons& icons, Lang lang, const Question& q,
                                          const PanelLook& look) {
    // The padding is on both sides: a panel of 300 leaves 288 for its rows.
    const float inner = look.width - 2 * kPadding;
    eui::Node node;
    node.width = eui::px(look.width);
    node.flex_direction = eui::FlexDirection::Column;
    node.padding = eui::UiRect::all(eui::px(kPadding));
    node.row_gap = eui::px(kRowGap);
    node.align_items = eui::AlignItems::Center;
    node.flex_shrink = 0;
    engine::EntityCommands panel = parent.spawn(node);
    panel.with_children([&](ChildSpawner& p) {
        ui::spawn_frame(p, assets, 137, kFrameSlice);
        spawn_line(p, std::string(kTitleLead.pick(lang)) + " \"" + q.name + "\"?", ui::touch_or(7.5f, 9.0f),
                   title_gold(), inner);
        spawn_stars(p, assets, icons, q, look);

        p.spawn(chip_row(inner)).with_children([&](ChildSpawner& row) {
            // A difficulty outside 1 to kMaxDifficulty leaves all the chips unchecked.
            for (std::uint8_t n = 1; n <= kMaxDifficulty; ++n)
                ui::spawn_stars_row(row, assets,
                                    chip(kDifficulties[n - 1u].pick(lang), 6.5f, look, q.difficulty == n,
                                         q.focus_row == kDifficultyRow && q.focus_col == n - 1u,
                                         rate_code(RateAction::Difficulty, n)));
        });

        spawn_line(p, std::string(kTagsCaption.pick(lang)), ui::touch_or(6.0f, 7.5f), caption_blue(), inner);
        // The level's kind decides which tags are offered, as indices into kLevelTags. The same
        // index is the tag's bit in q.tags, while the focus column is the place in this list: with
        // 2 and 5 offered, column 1 is tag 5 and its bit is 32.
        const std::vector<std::uint8_t> offered = map_tag_index(q.kind);
        const bool full = chosen_tag_count(q.tags) >= kMaxChosenTags;
        p.spawn(chip_row(inner)).with_children([&](ChildSpawner& row) {
            for (std::size_t col = 0; col < offered.size(); ++col) {
                const std::uint8_t tag = offered[col];
                const bool chosen = (q.tags >> tag) & 1u;
                std::optional<editor::EditorAction> code;
                // At the limit the chips that aren't chosen lose their action, but the chosen ones
                // keep it, so a tag can still be taken off to make room for another.
                if (chosen || !full) code = rate_code(RateAction::ToggleTag, tag);
                ui::spawn_stars_row(row, assets,
                                    chip(map_tag_label(lang, protocol::kLevelTags[tag]), 6.0f, look, chosen,
                                         q.focus_row == kTagsRow && q.focus_col == col, std::move(code)));
            }
        });

        if (q.message) spawn_line(p, *q.message, ui::touch_or(6.0f, 7.5f), message_red(), inner);

        eui::Node buttons;
        buttons.flex_direction = eui::FlexDirection::Row;
        buttons.column_gap = eui::px(4);
        buttons.margin.top = eui::px(2);
        buttons.justify_content = eui::JustifyContent::Center;
        p.spawn(buttons).with_children([&](ChildSpawner& row) {
            std::optional<editor::EditorAction> send;
            // Sending needs at least one star; difficulty and tags may be left out. While a rating
            // is on its way the action is gone, so this button can't send a second one.
            if (!q.sending && q.stars != 0) send = rate_code(RateAction::Send, 1);
            ui::spawn_stars_row(row, assets,
                                chip((q.sending ? kSending : kSend).pick(lang), 7.0f, look, false,
                                     q.focus_row == kButtonsRow && q.focus_col == 0, std::move(send)));
            using text_lookup::CommunityText;
            // Only the words depend on is_auto. The button keeps its action while a rating is
            // being sent.
            const auto dismiss = text_lookup::text_lookup(
                lang_byte(lang), q.is_auto ? CommunityText::NotNow : CommunityText::Close);
            ui::spawn_stars_row(row, assets,
                                chip(dismiss, 7.0f, look, false, q.focus_row == kButtonsRow && q.focus_col == 1,
                                     rate_code(RateAction::Dismiss, 1)));
        });
    });
    return panel;
}

void show_rate_overlay(engine::World& world) {
    // Runs the rebuild only on a change; the kind of input counts because it decides whether the
    // focus ring is drawn.
    if (!world.resource_changed<Rate>() && !world.resource_changed<input::InputKind>()) return;
    // The old overlay goes before the checks below, so a question that has ended or isn't is_auto
    // leaves nothing on the screen.
    for (const engine::Entity e : world.query<const eui::Node, engine::With<QuestionOverlay>>().entities())
        world.despawn(e);
    const auto* rate = world.get_resource<Rate>();
    const auto* assets = world.get_resource<assets::GameAssets>();
    if (!rate || !rate->question || !rate->question->is_auto || !assets) return;
    const bool touch = ui::touch_layout();
    eui::Node node;
    node.position_type = eui::PositionType::Absolute;
    node.width = node.height = eui::percent(100);
    node.flex_direction = eui::FlexDirection::Column;
    node.align_items = eui::AlignItems::Center;
    // On a touch layout the panel sits 10 px below the top edge; otherwise it is centred.
    node.justify_content = touch ? eui::JustifyContent::Start : eui::JustifyContent::Center;
    if (touch) node.padding.top = eui::px(10);
    // Without a window this gives 316, which makes the panel exactly its maximum of 300.
    float screen = kMaxWidth + kScreenMargin;
    if (const auto* window = world.get_resource<engine::Window>()) {
        const auto* scale = world.get_resource<eui::UiScale>();
        // Turns window pixels into UI units: 600 at a scale of 3 is 200, so the panel is 184 wide.
        // The lower bound of 0.01 avoids a division by zero.
        screen = window->width() / std::max(scale ? scale->scale : 1.0f, 0.01f);
    }
    PanelLook look;
    look.width = overlay_panel_width(screen);
    look.row_height = touch ? 22 : 15;
    const auto* kind = world.get_resource<input::InputKind>();
    // This follows the input in use, not the layout, so a touch layout can show the ring with
    // another kind of input. An unknown kind counts as not touch.
    look.focus_ring = !kind || *kind != input::InputKind::Touch;
    const auto* lang = world.get_resource<settings::Settings>();
    // An empty set stands in when the icons resource is absent, so the form still appears.
    const editor::icons::Icons none{};
    const auto* icons = world.get_resource<editor::icons::Icons>();
    // A copy, so that building doesn't read the question from the world's resource while entities
    // are being spawned.
    const Question question = *rate->question;
    engine::Commands commands = world.commands();
    // The root covers the whole screen and dims the game behind the panel. The marker lets the
    // next run find and remove it, and the state scope ties its life to AppState::InGame.
    engine::EntityCommands root = commands.spawn(QuestionOverlay{}, node, eui::BackgroundColor{dimming()},
                                                 eui::GlobalZIndex{kOverlayLayer},
                                                 engine::StateScoped<AppState>{AppState::InGame});
    ChildSpawner inside(commands.world(), root.id());
    build_rate_overlay(inside, *assets, icons ? *icons : none, lang ? lang->lang : Lang::En, question, look);
}

// Puts the form for the browser's rating into a backdrop that the caller owns. It takes the width
// as given, without overlay_panel_width, and removes nothing, so clearing an earlier form is up to
// the caller. Unlike the in-game overlay it adds nothing when the icons are absent.
void build_page_rating(ChildSpawner& backdrop, const editor::panels::PanelContext& c, float width,
                       float row_height) {
    const auto* b = c.world ? c.world->get_resource<community::LevelBrowser>() : nullptr;
    if (!b || !b->rating || !c.assets || !c.icons) return;
    PanelLook look;
    look.width = width;
    look.row_height = row_height;
    look.focus_ring = c.not_touch;
    build_rate_overlay(backdrop, *c.assets, *c.icons, c.lang, *b->rating, look);
}

}  // namespace kestrova::client::rate
