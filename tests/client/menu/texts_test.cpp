#include "client/menu/texts.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "client/assets/assets.hpp"
#include "client/menu/formatters.hpp"
#include "client/menu/sound_names.hpp"
#include "client/settings.hpp"
#include "engine/text/font.hpp"
#include "support/test_paths.hpp"

namespace {

using namespace kestrova::client::menu;
using kestrova::client::settings::Lang;
constexpr Lang kLangs[] = {Lang::Pt, Lang::En, Lang::Es};
const Lang kSeven = static_cast<Lang>(7);

TEST(MenuTexts, EveryKeyHasItsThreeLanguagesAndOtherValuesReadAsSpanish) {
    struct Table {
        const char* name;
        std::string_view (*lookup)(Lang, std::uint8_t);
        std::uint8_t count;
    };
    const Table tables[] = {{"menu", menu_text, kMenuTextCount},
                            {"account", account_text, kAccountTextCount},
                            {"hint", hint_text, kHintTextCount}};
    for (const Table& t : tables)
        for (std::uint8_t key = 0; key < t.count; ++key) {
            const bool reserved = t.lookup == hint_text && key >= 65 && key <= 70;
            for (const Lang lang : kLangs) {
                if (!reserved) {
                    EXPECT_FALSE(t.lookup(lang, key).empty()) << t.name << " " << int(key);
                }
            }
            EXPECT_EQ(t.lookup(kSeven, key), t.lookup(Lang::Es, key)) << t.name << " " << int(key);
        }
    for (std::uint64_t row = 0; row < kSoundNameCount; ++row)
        for (const Lang lang : kLangs) EXPECT_FALSE(sound_name(lang, row).empty()) << "sound " << row;
}

TEST(MenuTexts, TheGivenRowsHold) {
    struct Row {
        std::string_view (*lookup)(Lang, std::uint8_t);
        std::uint8_t key;
        std::string_view pt, en, es;
    };
    const Row rows[] = {
        {menu_text, 13, "nenhum", "none", "ninguno"},
        {menu_text, 100, "Online", "Online", "En línea"},
        {menu_text, 20, "VAI!", "GO!", "¡YA!"},
        {menu_text, 17, "Setas: escolher/mudar   Enter: confirmar   Esc: voltar",
         "Arrows: select/change   Enter: confirm   Esc: back",
         "Flechas: elegir/cambiar   Enter: confirmar   Esc: volver"},
        {menu_text, 118, "Digite o texto   Enter: confirmar   Esc: cancelar",
         "Type the text   Enter: confirm   Esc: cancel",
         "Escribe el texto   Enter: confirmar   Esc: cancelar"},
        {menu_text, 119, "Quais itens", "Which items", "Qué objetos"},
        {account_text, 86, "saia da fila para entrar", "leave the queue to join",
         "sal de la cola para entrar"},
        {hint_text, 105, "Paredes fecham a arena quando o tempo está acabando",
         "Walls close in on the arena as time runs out",
         "Las paredes cierran la arena cuando se acaba el tiempo"},
        {hint_text, 125, "Aceitar qualquer modo acha partida mais rápido",
         "Accepting any mode finds a match faster", "Aceptar cualquier modo encuentra partida más rápido"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.lookup(Lang::Pt, r.key), r.pt) << int(r.key);
        EXPECT_EQ(r.lookup(Lang::En, r.key), r.en) << int(r.key);
        EXPECT_EQ(r.lookup(Lang::Es, r.key), r.es) << int(r.key);
    }
    EXPECT_EQ(pad_action_label(Lang::Pt, 2), "Pausa (controle)");
    EXPECT_EQ(pad_action_label(Lang::En, 0), "Bomb (gamepad)");
    EXPECT_EQ(player_label(Lang::Es, 4), "Jugador 4");
    EXPECT_EQ(action_name(Lang::Es, 7), "Provocar");
    EXPECT_EQ(sound_name(Lang::Pt, 3), "Música: Estopim Curto");
    EXPECT_EQ(sound_name(Lang::En, 200), "Ending: chord");
    EXPECT_EQ(sound_name(Lang::Es, 145), "Madre Kelmita cambia");
}

TEST(MenuTextsDeathTest, AKeyOutsideTheTableStops) {
    EXPECT_DEATH(menu_text(Lang::En, kMenuTextCount), "menu text key out of range");
    EXPECT_DEATH(hint_text(Lang::En, kHintTextCount), "hint text key out of range");
}

// Every character of the tables must have a glyph of the embedded UI font.
TEST(MenuTexts, TheUiFontHasEveryCharacterTheTablesUse) {
    kestrova::engine::text::Fonts fonts;
    const auto font = fonts.add(kestrova::client::assets::embedded_ui_font());
    ASSERT_TRUE(font);
    std::u32string seen;
    const auto check = [&](std::string_view text, const std::string& where) {
        for (std::size_t i = 0; i < text.size();) {
            const auto b = static_cast<unsigned char>(text[i]);
            const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            char32_t c = n == 1 ? b : b & (0xFF >> (n + 1));
            for (std::size_t k = 1; k < n; ++k)
                c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
            i += n;
            if (c == U' ' || c == U'\n' || seen.find(c) != std::u32string::npos) continue;
            seen += c;
            EXPECT_NE(fonts.glyph(font.value(), c, 16).index, 0u)
                << "U+" << std::hex << unsigned(c) << " in " << where;
        }
    };
    for (const Lang lang : kLangs) {
        for (std::uint8_t k = 0; k < kMenuTextCount; ++k)
            check(menu_text(lang, k), "menu " + std::to_string(k));
        for (std::uint8_t k = 0; k < kAccountTextCount; ++k)
            check(account_text(lang, k), "account " + std::to_string(k));
        for (std::uint8_t k = 0; k < kHintTextCount; ++k)
            check(hint_text(lang, k), "hint " + std::to_string(k));
        for (std::uint64_t r = 0; r < kSoundNameCount; ++r)
            check(sound_name(lang, r), "sound " + std::to_string(r));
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
        ASSERT_TRUE(in) << file;
        std::stringstream all;
        all << in.rdbuf();
        check(all.str(), file);
    }
    check("—·º¿…", "the marks");
}

}  // namespace
