/*
 * Supplies campaign documents as text, so that tests run the real parsers on input they can edit.
 * `level_text` and `arena_text` join fixed keys with the layouts and with pieces the caller
 * passes, while the enemy and move texts are parsed apart and handed to the builders. The pieces
 * depend on each other by name: legends and summons name enemies, and cycles name moves. Tests
 * also search these strings for exact fragments and count characters in them, so a change of
 * spacing or row width here can break them.
 */
#pragma once
// Small campaign documents the stage and store tests build from: a level in
// the shape of the first level of the mine (grids of our own), a boss arena
// with summons and modules, the enemy kinds and moves they name.

#include <string>
#include <string_view>

namespace kestrova::core::fixtures {

inline constexpr std::string_view kLayout =
    "###############\n"
    "#12...........#\n"
    "#.#.#.#.#.#.#.#\n"
    "#.............#\n"
    "#.#.#.#.#.#.#.#\n"
    "#.............#\n"
    "#.#.#.#.#.#.#.#\n"
    "#.............#\n"
    "#.#.#.#.#.#.#.#\n"
    "#.............#\n"
    "#.#.#.#.#.#.#.#\n"
    "#...........34#\n"
    "###############\n";

// Six moles, placed from 1, 1, 4, 1, 2 and 3 players in row-major order.
inline constexpr std::string_view kActors =
    "...............\n"
    "...............\n"
    "...............\n"
    ".........t.....\n"
    "...............\n"
    ".....t.......Q.\n"
    "...............\n"
    "...........t...\n"
    "...............\n"
    ".....D...R.....\n"
    "...............\n"
    "...............\n"
    "...............\n";

// `extra` is placed before the layout, among the top-level keys, since anything after `[legenda]`
// would fall into that table. It must end in a line break, and it can only add keys: TOML forbids
// setting one twice, so tests change `base` or `tempo` by replacing text.
inline std::string level_text(std::string_view id = "1-1", std::string_view extra = "",
                              std::string_view actors = kActors) {
    return "id = \"" + std::string(id) +
           "\"\n"
           "nome = { pt = \"Primeiro Turno\", en = \"First Shift\", es = \"Primer Turno\" }\n"
           "base = \"galeria\"\nobjetivo = { tipo = \"cacada\" }\ntempo = 180\nalvo = 75\nsemente = 11\n"
           "caixotes = 40\npiso = { bombas = 1, fogo = 2 }\n"
           "sorteio = [[\"bomba\", 2], [\"fogo\", 2], [\"velocidade\", 1]]\namostra = [13, 9]\nmusica = "
           "\"boca\"\n" +
           std::string(extra) + "layout = '''\n" + std::string(kLayout) + "'''\natores = '''\n" +
           std::string(actors) +
           "'''\n[legenda]\nt = { tipo = \"toupeira\" }\nQ = { tipo = \"toupeira\", a_partir_de = 4 }\n"
           "D = { tipo = \"toupeira\", a_partir_de = 2 }\nR = { tipo = \"toupeira\", a_partir_de = 3 }\n";
}

inline constexpr std::string_view kEnemies =
    "[toupeira]\nnome = { pt = \"Toupeira\" }\nvida = 1\nvelocidade = 4\nameaca = 1\n"
    "[rato]\nnome = { pt = \"Rato\" }\ncerebro = \"investe\"\nvida = 1\nvelocidade = 6\nameaca = 2\n";

// "invocar_nada" names an enemy that `kEnemies` lacks on purpose for the refusal test; a boss that
// does not use it builds normally.
inline constexpr std::string_view kMoves =
    "investida = { tipo = \"investida\", aviso = 40, velocidade = 24 }\n"
    "pausa = { tipo = \"pausa\", duracao = 60 }\n"
    "invocar_toupeiras = { tipo = \"invocar\", inimigo = \"toupeira\", limite = 3, aviso = 60 }\n"
    "invocar_nada = { tipo = \"invocar\", inimigo = \"fantasma\", limite = 1, aviso = 60 }\n";

inline constexpr std::string_view kArenaLayout =
    "###############\n"
    "#_____________#\n"
    "#_____________#\n"
    "#_____________#\n"
    "#_____________#\n"
    "#_____________#\n"
    "#_____________#\n"
    "#_____________#\n"
    "#_____________#\n"
    "#_____________#\n"
    "#_____12______#\n"
    "#_____34______#\n"
    "###############\n";

// A boss arena; `extra` goes before the stages, `stages` replaces them.
inline std::string arena_text(std::string_view id = "perfuratriz", std::string_view extra = "",
                              std::string_view stages =
                                  "[[etapa]]\nvida_ate = 100\nciclo = [\"investida\", \"pausa\"]\n"
                                  "[[etapa]]\nvida_ate = 50\nciclo = [\"investida\", "
                                  "\"invocar_toupeiras\"]\n") {
    // The stages come last because `[[etapa]]` opens a table and later keys would belong to it.
    // That is also why `extra`, which carries variants, tricks or a theme, goes before the layout.
    return "id = \"" + std::string(id) +
           "\"\nnome = { pt = \"Perfuratriz\" }\nvida = 4\ncorpo = [3, 3]\ninicio = [7, 3]\nsemente = 5\n"
           "piso = { bombas = 3, fogo = 3 }\nmusica = \"chefe\"\n" +
           std::string(extra) + "layout = '''\n" + std::string(kArenaLayout) + "'''\n" + std::string(stages);
}

}  // namespace kestrova::core::fixtures
