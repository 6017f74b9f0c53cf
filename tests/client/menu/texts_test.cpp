/*
 * Checks the menu's text tables in three ways: that lookups give text in each language, that
 * chosen rows read exactly as written here, and that the embedded UI font can draw the characters
 * used. The tables are walked by turning running numbers into keys, so the checks rest on keys
 * being numbered from zero without gaps. The font test decodes the UTF-8 itself and keeps one set
 * of characters already seen across the tables and the golden page dumps. Keys past the end of a
 * table must stop the process, which the death test covers.
 */
#include "client/menu/texts.hpp"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "client/assets/assets.hpp"
#include "client/menu/formatters.hpp"
#include "client/menu/sound_names.hpp"
#include "client/settings/settings.hpp"
#include "engine/text/font.hpp"
#include "support/test_paths.hpp"

namespace {

using namespace kestrova::client::menu;
using kestrova::client::settings::Lang;
constexpr Lang kLangs[] = {Lang::Pt, Lang::En, Lang::Es};
// Cast from a plain number to ask the lookups for a language outside kLangs; they must answer it
// as they do Lang::Es.
const Lang kSeven = static_cast<Lang>(7);

// Every name of a table, in order.
template <typename Id>
std::vector<Id> every() {
    std::vector<Id> out;
    // Count is left out because it marks the end and is no key: looking it up in the menu or hint
    // table must stop the process. Keys added before Count are picked up here without a change to
    // the tests.
    for (std::size_t k = 0; k < static_cast<std::size_t>(Id::Count); ++k) out.push_back(static_cast<Id>(k));
    return out;
}

TEST(MenuTexts, EveryKeyHasItsThreeLanguagesAndOtherValuesReadAsSpanish) {
    // Takes the lookup function itself as an argument, so one body serves tables whose keys are
    // different enum types.
    const auto each = [](const char* name, auto lookup, auto ids) {
        for (const auto id : ids) {
            for (const Lang lang : kLangs) EXPECT_FALSE(lookup(lang, id).empty()) << name << " " << int(id);
            EXPECT_EQ(lookup(kSeven, id), lookup(Lang::Es, id)) << name << " " << int(id);
        }
    };
    each("menu", menu_text, every<MenuText>());
    each("account", account_text, every<AccountText>());
    each("hint", hint_text, every<HintText>());
    // Sound names are looked up by row number, not by an enum key, so they need a loop of their
    // own; only emptiness is checked for them here.
    for (std::uint64_t row = 0; row < kSoundNameCount; ++row)
        for (const Lang lang : kLangs) EXPECT_FALSE(sound_name(lang, row).empty()) << "sound " << row;
}

TEST(MenuTexts, TheGivenRowsHold) {
    struct Row {
        std::string_view text;
        std::string_view pt, en, es;
    };
    // The order pt, en, es must match got[0] to got[2] below. The array holds views, so the text
    // behind a lookup has to outlive the call.
    const auto in_all = [](auto lookup, auto id) {
        return std::array<std::string_view, 3>{lookup(Lang::Pt, id), lookup(Lang::En, id), lookup(Lang::Es, id)};
    };
    // Each pair holds the looked-up texts and the expected row, whose first field only labels a
    // failure. The nth rows pin the order of keys: two steps from EffectsMinimal must land on
    // "full", so a key put in between breaks the row.
    const std::pair<std::array<std::string_view, 3>, Row> rows[] = {
        {in_all(menu_text, MenuText::NoPad), {"no pad", "nenhum", "none", "ninguno"}},
        {in_all(menu_text, MenuText::Online), {"online", "Online", "Online", "En línea"}},
        {in_all(menu_text, MenuText::Go), {"go", "VAI!", "GO!", "¡YA!"}},
        {in_all(menu_text, MenuText::KeysAndArrows),
         {"keys", "Setas: escolher/mudar   Enter: confirmar   Esc: voltar",
          "Arrows: select/change   Enter: confirm   Esc: back",
          "Flechas: elegir/cambiar   Enter: confirmar   Esc: volver"}},
        {in_all(menu_text, MenuText::Typing),
         {"typing", "Digite o texto   Enter: confirmar   Esc: cancelar", "Type the text   Enter: confirm   Esc: cancel",
          "Escribe el texto   Enter: confirmar   Esc: cancelar"}},
        {in_all(menu_text, MenuText::WhichItems), {"which items", "Quais itens", "Which items", "Qué objetos"}},
        {in_all(menu_text, MenuText::YourTeamPlaced),
         {"team placed", "Seu time ficou em {} de {}", "Your team placed {} of {}", "Tu equipo quedó {} de {}"}},
        {in_all(account_text, AccountText::LeaveQueueToJoin),
         {"leave queue", "saia da fila para entrar", "leave the queue to join", "sal de la cola para entrar"}},
        {in_all(hint_text, HintText::AboutSuddenDeath),
         {"sudden death", "Paredes fecham a arena quando o tempo está acabando",
          "Walls close in on the arena as time runs out", "Las paredes cierran la arena cuando se acaba el tiempo"}},
        {in_all(hint_text, HintText::AboutAnyMode),
         {"any mode", "Aceitar qualquer modo acha partida mais rápido", "Accepting any mode finds a match faster",
          "Aceptar cualquier modo encuentra partida más rápido"}},
        // The values of a setting stand in the setting's order after the first.
        {in_all(menu_text, nth(MenuText::EffectsMinimal, 2)), {"full", "completos", "full", "completos"}},
        {in_all(hint_text, nth(HintText::SectionGame, 6)), {"gamepad section", "Controle", "Gamepad", "Mando"}},
        {in_all(hint_text, nth(HintText::BotRookie, 3)), {"hard bots", "Difícil", "Hard", "Difícil"}},
    };
    for (const auto& [got, r] : rows) {
        EXPECT_EQ(got[0], r.pt) << r.text;
        EXPECT_EQ(got[1], r.en) << r.text;
        EXPECT_EQ(got[2], r.es) << r.text;
    }
    EXPECT_EQ(pad_action_label(Lang::Pt, 2), "Pausa (controle)");
    EXPECT_EQ(pad_action_label(Lang::En, 0), "Bomb (gamepad)");
    // The number is shown as passed, with no one added: 4 gives "Jugador 4".
    EXPECT_EQ(player_label(Lang::Es, 4), "Jugador 4");
    EXPECT_EQ(action_name(Lang::Es, 7), "Provocar");
    EXPECT_EQ(sound_name(Lang::Pt, 3), "Música: Estopim Curto");
    EXPECT_EQ(sound_name(Lang::En, 200), "Ending: chord");
    EXPECT_EQ(sound_name(Lang::Es, 145), "Madre Kelmita cambia");
}

// GoogleTest runs suites whose name ends in DeathTest before the others, so the suffix matters.
TEST(MenuTextsDeathTest, AKeyOutsideTheTableStops) {
    EXPECT_DEATH(menu_text(Lang::En, MenuText::Count), "menu text key out of range");
    EXPECT_DEATH(hint_text(Lang::En, HintText::Count), "hint text key out of range");
}

// Every character of the tables must have a glyph of the embedded UI font.
TEST(MenuTexts, TheUiFontHasEveryCharacterTheTablesUse) {
    kestrova::engine::text::Fonts fonts;
    const auto font = fonts.add(kestrova::client::assets::embedded_ui_font());
    // Stops the test here, since font.value() below needs a font that loaded.
    ASSERT_TRUE(font);
    std::u32string seen;
    const auto check = [&](std::string_view text, const std::string& where) {
        for (std::size_t i = 0; i < text.size();) {
            const auto b = static_cast<unsigned char>(text[i]);
            // The lead byte tells the length of the sequence: 0xC3 lies below 0xE0, so it starts
            // two bytes. Nothing is validated, so the text must be well-formed UTF-8.
            const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            // The mask keeps the lead byte's payload bits, and each later byte adds six. For "é",
            // bytes C3 A9: C3 & 1F is 3, then 3 * 64 + 0x29 is 233, U+00E9.
            char32_t c = n == 1 ? b : b & (0xFF >> (n + 1));
            for (std::size_t k = 1; k < n; ++k)
                c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
            // Must come before the continue below, or a skipped character would be read again
            // forever.
            i += n;
            if (c == U' ' || c == U'\n' || seen.find(c) != std::u32string::npos) continue;
            seen += c;
            // Index 0 is the font's missing-glyph box. As a character is asked for once, a failure
            // names only the first text that uses it.
            EXPECT_NE(fonts.glyph(font.value(), c, 16).index, 0u)
                << "U+" << std::hex << unsigned(c) << " in " << where;
        }
    };
    for (const Lang lang : kLangs) {
        for (const MenuText k : every<MenuText>()) check(menu_text(lang, k), "menu " + std::to_string(int(k)));
        for (const AccountText k : every<AccountText>())
            check(account_text(lang, k), "account " + std::to_string(int(k)));
        for (const HintText k : every<HintText>()) check(hint_text(lang, k), "hint " + std::to_string(int(k)));
        for (std::uint64_t r = 0; r < kSoundNameCount; ++r)
            check(sound_name(lang, r), "sound " + std::to_string(r));
        // The bounds of this loop and the three after it are written out, so a value added past
        // them goes unchecked until its bound is raised.
        for (std::uint8_t i = 0; i < 19; ++i)
            check(power_up_description(lang, static_cast<kestrova::core::Item>(i)),
                  "power-up " + std::to_string(i));
        for (std::uint8_t t = 0; t < 9; ++t)
            check(trick_description(lang, static_cast<kestrova::core::Trick>(t)),
                  "trick " + std::to_string(t));
        for (std::uint8_t m = 0; m < 6; ++m)
            check(mode_description(lang, static_cast<kestrova::core::Mode>(m)), "mode " + std::to_string(m));
        for (std::uint8_t i = 0; i < 9; ++i)
            check(arena_name(lang, kestrova::core::map_choice::Fixed{static_cast<kestrova::core::Trick>(i)}),
                  "arena");
    }
    // What the rows themselves write (race, key and page words) is in the
    // golden dumps of the local pages.
    for (const char* file : {"row_texts_pt.txt", "row_texts_en.txt", "row_texts_es.txt"}) {
        std::ifstream in(std::string(kestrova::testing::tests_dir()) + "/client/fixtures/menu/" + file, std::ios::binary);
        // Without this a file that failed to open would read as empty text and pass.
        ASSERT_TRUE(in) << file;
        std::stringstream all;
        all << in.rdbuf();
        check(all.str(), file);
    }
    // Checked on their own, so these marks need a glyph even if no text above uses them.
    check("—·º¿…", "the marks");
}

}  // namespace
