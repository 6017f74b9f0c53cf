/*
 * Decides what a level's page tells and offers, then lays it out. level_facts,
 * level_detail_buttons and level_detail_notes turn a LevelDetail and the page's state into plain
 * lists without touching the interface, and the build functions draw those lists in order, so a
 * rule can be changed without touching the layout. Presses only send Community codes. The map type
 * runs through most of it: the 255 of level_map_type means unknown, which takes the action off
 * Play, leaves out Remix and adds a note.
 */
#include "client/editor/hub/level_facts.hpp"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "client/editor/hub/level_page.hpp"
#include "client/editor/hub/level_stats.hpp"
#include "client/editor/hub/my_maps.hpp"
#include "client/editor/hub/texts.hpp"
#include "client/editor/hub/widgets.hpp"
#include "client/editor/nav_button.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/ui/ui.hpp"
#include "protocol/web_levels.hpp"

namespace kestrova::client::editor::hub {

namespace {

namespace eui = engine::ui;
using engine::render::Color;
using engine::render::srgb;

const Color kFactsGold = srgb(1.0f, 212 / 255.0f, 76 / 255.0f);
const Color kFactsSecondary = srgb(168 / 255.0f, 182 / 255.0f, 210 / 255.0f);
const Color kFactsPale = srgb(236 / 255.0f, 242 / 255.0f, 252 / 255.0f);
const Color kFactsError = srgb(1.0f, 128 / 255.0f, 102 / 255.0f);
const Color kFactsPaleBlue = srgb(0.7f, 0.8f, 1.0f);
const Color kFactsChipBack = srgb(0.04f, 0.03f, 0.07f, 0.88f);

// The level browser's actions of this page, by code.
constexpr std::uint8_t kFactsPlayOpenLevel = 25, kFactsOfferToRoom = 26, kFactsPickForRoom = 27, kFactsCopyLink = 28, kFactsRateLevel = 29,
                       kFactsOpenReport = 30, kFactsEditAsDraft = 33, kFactsCopyAsDraft = 34, kFactsOpenBase = 35, kFactsUpdateFromDraft = 36,
                       kFactsUnpublish = 37;

const Names kFactsSymmetric{"Simétrico", "Symmetric", "Simétrico"};
const Names kFactsFeatured{"Destaque", "Featured", "Destacado"};
const Names kFactsUnderReview{"Em revisão", "Under review", "En revisión"};
const Names kFactsByCreator{"(do criador)", "(by the creator)", "(del creador)"};
// Indexed by the card's difficulty less one, so the entries go from 1 to 4.
const std::array<Names, 4> kFactsDifficulties{{{"Fácil", "Easy", "Fácil"},
                                          {"Médio", "Medium", "Medio"},
                                          {"Difícil", "Hard", "Difícil"},
                                          {"Muito difícil", "Very hard", "Muy difícil"}}};
// Indexed by the numeric value of the mode that level_mode_from_key returns. The order must follow
// that enum, and a new mode needs an entry here before it can be looked up.
const std::array<Names, 6> kFactsModeNames{{{"Clássico", "Classic", "Clásico"},
                                       {"Mata-mata", "Deathmatch", "A muerte"},
                                       {"Garimpo", "Gold Rush", "Fiebre del oro"},
                                       {"Pintura", "Paint", "Pintura"},
                                       {"Battle Royale", "Battle Royale", "Battle Royale"},
                                       {"Campanha", "Campaign", "Campaña"}}};
const Names kFactsPlay{"Jogar", "Play", "Jugar"};
const Names kFactsUseInRoom{"Usar na sala", "Use in the room", "Usar en la sala"};
const Names kFactsCreateRoom{"Criar sala", "Create room", "Crear sala"};
const Names kFactsShare{"Compartilhar", "Share", "Compartir"};
const Names kFactsRate{"Avaliar", "Rate", "Valorar"};
const Names kFactsReport{"Denunciar", "Report", "Denunciar"};
const Names kFactsRemix{"Remixar", "Remix", "Remezclar"};
const Names kFactsEdit{"Editar", "Edit", "Editar"};
const Names kFactsUpdate{"Atualizar", "Update", "Actualizar"};
const Names kFactsUnpublishLabel{"Despublicar", "Unpublish", "Despublicar"};
const Names kFactsVoteNote{"Só vota quem já jogou o mapa.", "Only people who played the map can vote.",
                      "Solo vota quien jugó el mapa."};
const Names kFactsNotHere{"O Desafio e o Battle Royale da comunidade ainda não rodam por aqui.",
                     "Community Challenges and Battle Royale maps don't run here yet.",
                     "Los Desafíos y el Battle Royale de la comunidad aún no corren aquí."};
const Names kFactsOffline{"Sem internet: dados guardados neste aparelho.", "No internet: data saved on this device.",
                     "Sin internet: datos guardados en este dispositivo."};

EditorAction facts_community(std::uint8_t code) { return action::Community{CommunityCommand{code, 0, 0, 0}}; }

// Playable means no more than being one of the three known types.
bool facts_playable(const std::string& tipo) { return level_map_type(tipo) != 255; }

// Raises the first character and leaves the rest alone: "última" becomes "Última". It works on
// code points because an accented letter takes more than one byte in UTF-8. The root locale keeps
// the result the same whatever the system's language; a Turkish one would turn i into a dotted
// capital.
std::string facts_first_upper(std::string_view label) {
    // Without this, char32At on an empty string would return ICU's invalid character value, which
    // would end up in the label.
    if (label.empty()) return {};
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(icu::StringPiece(label.data(), static_cast<std::int32_t>(label.size())));
    const UChar32 first = text.char32At(0);
    // Kept as a string and not a single character because an upper case form can be longer, as ß
    // becomes SS.
    icu::UnicodeString head(first);
    head.toUpper(icu::Locale::getRoot());
    // Goes on after the whole first code point, even where it takes two UTF-16 units. The last
    // argument is a length, which ICU cuts to what is left, so the full length copies the
    // remainder.
    head.append(text, text.moveIndex32(0, 1), text.length());
    std::string out;
    head.toUTF8String(out);
    return out;
}

// The cast would turn a negative time into a huge one, so the value must not be below zero.
std::string facts_date_of(std::int64_t seconds) { return date_text(static_cast<std::uint64_t>(seconds)); }

}  // namespace

// The comparison is exact, including case. Callers must handle 255 before using the result as an
// index.
std::uint8_t level_map_type(const std::string& tipo) {
    if (tipo == "arena") return 0;
    if (tipo == "desafio") return 1;
    if (tipo == "br") return 2;
    return 255;
}

// Gives no value when nobody has played, which both avoids a division by zero and lets the caller
// leave out the row.
std::optional<std::int64_t> win_rate(std::int32_t wins, std::int32_t players) {
    // In 32 bits the product turns negative past about 21.47 million wins.
    if (players <= 0) return std::nullopt;
    // The division drops the fraction: 2 wins among 3 players give 66.
    return std::int64_t{wins} * 100 / players;
}

// An empty value adds no row, so callers can pass on what they have gathered without testing it
// first.
void push_level_fact(std::vector<LevelFact>& list, Lang lang, CommunityText label_key, std::string value) {
    if (value.empty()) return;
    list.push_back({facts_first_upper(community_text(lang, label_key)), std::move(value)});
}

// The order of the pushes is the order of the rows in the table.
std::vector<LevelFact> level_facts(Lang lang, const protocol::LevelDetail& detail) {
    const protocol::LevelCard& card = detail.card;
    std::vector<LevelFact> facts;
    if (card.dificuldade) {
        // Keeps a value outside the range from indexing past the names: 0 reads as Easy and 7 as
        // Very hard. A card without a difficulty gets no row.
        const std::int32_t d = std::clamp(*card.dificuldade, 1, 4);
        std::string value = pick(kFactsDifficulties[static_cast<std::size_t>(d - 1)], lang);
        if (card.dificuldade_do_criador) value += " " + pick(kFactsByCreator, lang);
        push_level_fact(facts, lang, CommunityText::FactsDifficulty, std::move(value));
    }
    std::string modes;
    for (const std::string& key : card.modos) {
        const auto mode = level_mode_from_key(key);
        // Unknown keys are skipped before the separator is added, so they leave no stray comma. If
        // no key is known the text stays empty and push_level_fact drops the row.
        if (!mode) continue;
        if (!modes.empty()) modes += ", ";
        modes += pick(kFactsModeNames[static_cast<std::size_t>(*mode)], lang);
    }
    push_level_fact(facts, lang, CommunityText::FactsModes, std::move(modes));
    // The same field, vagas, is shown under two labels: people for a challenge and slots for a
    // battle royale. An arena shows neither.
    if (card.tipo == "desafio")
        push_level_fact(facts, lang, CommunityText::FilterPeople, std::to_string(card.vagas));
    if (card.tipo == "br")
        push_level_fact(facts, lang, CommunityText::FilterSlots, std::to_string(card.vagas));
    push_level_fact(facts, lang, CommunityText::Matches, std::to_string(card.partidas));
    if (card.tipo == "desafio") {
        // Counts wins against players, not against matches: 5 wins and 8 players show 62%.
        if (const auto rate = win_rate(card.vitorias, card.jogadores))
            push_level_fact(facts, lang, CommunityText::WinRate, std::to_string(*rate) + "%");
        // A fixed text that depends on the language alone; nothing on the card is consulted for
        // it.
        push_level_fact(facts, lang, CommunityText::BeatenByCreator,
                        std::string(community_text(lang, CommunityText::SoloNormal)));
    }
    // A time of 0 or less counts as not known and gives no row.
    if (card.publicado > 0)
        push_level_fact(facts, lang, CommunityText::PublishedOn, facts_date_of(card.publicado));
    // A level not changed since it was published has equal times and shows only the first date.
    if (card.atualizado > card.publicado)
        push_level_fact(facts, lang, CommunityText::UpdatedOn, facts_date_of(card.atualizado));
    return facts;
}

// One colour serves both the text and the 1 px edge, so a flag is told apart by that colour.
void spawn_flag_chip(engine::ChildSpawner& parent, std::string text, Color color) {
    eui::Node chip;
    chip.flex_direction = eui::FlexDirection::Row;
    chip.padding = eui::UiRect{eui::px(3), eui::px(3), eui::px(0), eui::px(1)};
    chip.border = eui::UiRect{eui::px(1), eui::px(0), eui::px(0), eui::px(0)};
    chip.flex_shrink = 0;
    parent.spawn(chip, eui::BorderColor{color}, eui::BackgroundColor{kFactsChipBack}, eui::Pickable::ignore())
        .with_children([&](engine::ChildSpawner& k) { spawn_hub_label(k, text, 5, color); });
}

void build_level_title_block(engine::ChildSpawner& parent, Lang lang, const protocol::LevelDetail& detail,
                             float width) {
    const protocol::LevelCard& card = detail.card;
    eui::Node column;
    column.width = eui::px(width);
    column.flex_direction = eui::FlexDirection::Column;
    column.row_gap = eui::px(1);
    column.flex_shrink = 0;
    parent.spawn(column, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& k) {
        spawn_hub_text_marked(k, card.nome, 11, kFactsGold, width, 3);
        spawn_hub_text(k, "@" + card.autor + "   \u00b7   " + card.codigo, 6.5f, kFactsSecondary, width);
        eui::Node chips;
        chips.width = eui::px(width);
        chips.flex_direction = eui::FlexDirection::Row;
        chips.flex_wrap = eui::FlexWrap::Wrap;
        chips.row_gap = eui::px(2);
        chips.column_gap = eui::px(3);
        chips.margin = eui::UiRect{eui::px(0), eui::px(0), eui::px(1), eui::px(0)};
        // The type badge is there for any level and the flags follow when they apply, wrapping
        // onto another line if the width runs out.
        k.spawn(chips, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& r) {
            spawn_map_type_badge(r, lang, level_map_type(card.tipo), false);
            if (card.simetrico) spawn_flag_chip(r, pick(kFactsSymmetric, lang), kFactsPaleBlue);
            if (card.destaque) spawn_flag_chip(r, pick(kFactsFeatured, lang), kFactsGold);
            // This state comes from the detail and not from the card, unlike the two flags before
            // it.
            if (detail.estado == "hidden") spawn_flag_chip(r, pick(kFactsUnderReview, lang), kFactsError);
        });
    });
}

void build_level_fact_table(engine::ChildSpawner& parent, const panels::PanelContext& c, float button_height,
                            const protocol::LevelDetail& detail, float width) {
    const std::vector<LevelFact> facts = level_facts(c.lang, detail);
    // Labels take 42% of the width and values the rest less the 4 px gap: 210 splits into 88 and
    // 118.
    const float label_width = std::floor(0.42f * width);
    eui::Node column;
    column.width = eui::px(width);
    column.flex_direction = eui::FlexDirection::Column;
    column.row_gap = eui::px(1);
    column.flex_shrink = 0;
    parent.spawn(column, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& k) {
        for (const LevelFact& fact : facts) {
            eui::Node row;
            row.width = eui::px(width);
            row.flex_direction = eui::FlexDirection::Row;
            row.column_gap = eui::px(4);
            row.flex_shrink = 0;
            k.spawn(row, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& r) {
                spawn_hub_text(r, fact.label, 6, kFactsSecondary, label_width);
                ui::TextLook look{hub_text_size(6), kFactsPale};
                // Long values, such as a list of several modes, continue on further lines within
                // their own column.
                look.wrap = true;
                eui::Node value;
                value.width = eui::px(width - label_width - 4);
                ui::spawn_text(r, fact.value, look, value);
            });
        }
        // Leaves only this lambda; the rows above are already in place. What follows is for levels
        // based on another one.
        if (!detail.baseado_em) return;
        eui::Node holder;
        holder.margin = eui::UiRect{eui::px(0), eui::px(0), eui::px(2), eui::px(0)};
        holder.flex_shrink = 0;
        k.spawn(holder, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& h) {
            const std::string label = std::string(community_text(c.lang, CommunityText::BasedOn)) + " " +
                                      detail.baseado_em->nome + " (" + detail.baseado_em->codigo + ")";
            // The label names the base level, but the action carries just the code, so whoever
            // handles it has to find the base level itself.
            spawn_icon_button(h, *c.assets, *c.icons, std::min(width, 200.0f), button_height, 17, label, 0,
                              facts_community(kFactsOpenBase), kFactsPale);
        });
    });
}

// The order of the pushes is the order in the grid. The author gets 7 buttons, someone else 5, or
// 4 when the type is unknown.
std::vector<DetailButton> level_detail_buttons(Lang lang, const protocol::LevelDetail& detail,
                                               const LevelPageState& state) {
    std::vector<DetailButton> out;
    // The host of a room offers the level to that room; anyone else gets the button that creates
    // one. The first slot is thus always filled.
    if (state.room_host)
        out.push_back({31, pick(kFactsUseInRoom, lang), facts_community(kFactsOfferToRoom), ui::colors::kWhite});
    else
        out.push_back({27, pick(kFactsCreateRoom, lang), facts_community(kFactsPickForRoom), kFactsPale});
    out.push_back({42, pick(kFactsShare, lang), facts_community(kFactsCopyLink), kFactsPale});
    // Left empty, the button stays in the grid but has nothing to send, so the others keep their
    // places. Once signed in, only a player who has played the level and is not its author gets
    // the action.
    std::optional<EditorAction> rate;
    // Signed out the button still answers, with the sign-in notice.
    if (!state.signed_in || (detail.ja_joguei && !detail.sou_autor)) rate = facts_community(kFactsRateLevel);
    out.push_back({35, pick(kFactsRate, lang), rate, kFactsPale});
    out.push_back({41, pick(kFactsReport, lang), facts_community(kFactsOpenReport), kFactsPale});
    if (!detail.sou_autor && facts_playable(detail.card.tipo))
        out.push_back({17, pick(kFactsRemix, lang), facts_community(kFactsCopyAsDraft), kFactsPale});
    if (detail.sou_autor) {
        out.push_back({34, pick(kFactsEdit, lang), facts_community(kFactsEditAsDraft), kFactsPale});
        out.push_back({30, pick(kFactsUpdate, lang), facts_community(kFactsUpdateFromDraft), kFactsPale});
        // Sends the same code as the confirm button in hub_dialogs.cpp.
        out.push_back({23, pick(kFactsUnpublishLabel, lang), facts_community(kFactsUnpublish), kFactsError});
    }
    return out;
}

std::vector<std::string> level_detail_notes(Lang lang, const protocol::LevelDetail& detail,
                                            const LevelPageState& state) {
    std::vector<std::string> out;
    const bool can_play = facts_playable(detail.card.tipo);
    // Explains a Rate button without an action to those who can change that by playing. The author
    // cannot, and signed out the button does have an action, so neither sees this note.
    if (can_play && !detail.sou_autor && !detail.ja_joguei && state.signed_in) out.push_back(pick(kFactsVoteNote, lang));
    if (!can_play) out.push_back(pick(kFactsNotHere, lang));
    if (state.offline) out.push_back(pick(kFactsOffline, lang));
    return out;
}

// Decides between the two grids: at 250 there are three buttons of 81 in a row, at 249 two of 123.
std::uint32_t detail_button_columns(float width) { return width >= 250 ? 3 : 2; }

void build_level_detail_actions(engine::ChildSpawner& parent, const panels::PanelContext& c, float button_height,
                                const protocol::LevelDetail& detail, float width) {
    static const LevelPageState kNoState;
    // Both sides of the choice are existing objects, so state refers to one of them without
    // copying it. The static one stands in when no page is set.
    const LevelPageState& state = c.level_page ? *c.level_page : kNoState;
    const bool can_play = facts_playable(detail.card.tipo);
    eui::Node column;
    column.width = eui::px(width);
    column.flex_direction = eui::FlexDirection::Column;
    column.row_gap = eui::px(3);
    column.flex_shrink = 0;
    parent.spawn(column, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& k) {
        eui::Node play;
        play.width = eui::px(width);
        play.height = eui::px(button_height + 6);
        play.padding = eui::UiRect{eui::px(0), eui::px(0), eui::px(1), eui::px(3)};
        play.flex_direction = eui::FlexDirection::Row;
        play.column_gap = eui::px(4);
        play.align_items = eui::AlignItems::Center;
        play.justify_content = eui::JustifyContent::Center;
        play.flex_shrink = 0;
        std::optional<EditorAction> act;
        // Play is drawn for an unknown type too, but faded to 45% and without an action.
        if (can_play) act = facts_community(kFactsPlayOpenLevel);
        const Color shown = ui::with_alpha(ui::colors::kWhite, can_play ? 1.0f : 0.45f);
        ui::spawn_nav_image_button(k, *c.assets, play, 2, act).with_children([&](engine::ChildSpawner& b) {
            spawn_icon_node(b, *c.icons, 25, 9, shown);
            spawn_hub_label(b, pick(kFactsPlay, c.lang), 8.5f, shown);
        });

        const std::uint32_t columns = detail_button_columns(width);
        // Rounding down matters because the grid wraps: three buttons of 81 and two gaps of 3 take
        // 249 of 250, while a pixel too many would push the third to the next line.
        const float button_width =
            std::floor((width - 3.0f * static_cast<float>(columns - 1)) / static_cast<float>(columns));
        eui::Node grid;
        grid.width = eui::px(width);
        grid.flex_direction = eui::FlexDirection::Row;
        grid.flex_wrap = eui::FlexWrap::Wrap;
        grid.row_gap = eui::px(3);
        grid.column_gap = eui::px(3);
        grid.flex_shrink = 0;
        k.spawn(grid, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& g) {
            // A button without an action is passed on as it is, so the empty value decided in
            // level_detail_buttons reaches the widget.
            for (const DetailButton& b : level_detail_buttons(c.lang, detail, state))
                spawn_icon_button(g, *c.assets, *c.icons, button_width, button_height, b.icon, b.label, 0, b.action,
                                  b.color);
        });
        for (const std::string& note : level_detail_notes(c.lang, detail, state))
            spawn_hub_text_owned(k, note, 5.5f, kFactsSecondary, width, 2);
        // The page's current message comes last, in gold, below the standing notes.
        if (state.notice) spawn_hub_text_marked(k, *state.notice, 6, kFactsGold, width, 2);
    });
}

}  // namespace kestrova::client::editor::hub
