// Reading campaign documents: a full level and a library the size of the
// carried one.
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <string>

#include "core/campaign/moves/move_def.hpp"
#include "core/campaign/read/level_file.hpp"

namespace {

using namespace kestrova::core;

// A 21 × 13 survival level with an actors grid, six legend entries and four waves.
std::string level_text() {
    std::string layout, actors;
    for (int r = 0; r < 13; ++r) {
        for (int c = 0; c < 21; ++c) {
            const bool border = r == 0 || r == 12 || c == 0 || c == 20;
            // Inside the border a pillar stands where row and column are both even: (2, 2) is a
            // wall, (2, 3) is floor.
            layout += border ? '#' : (r % 2 == 0 && c % 2 == 0) ? '#' : '.';
            // Picks rows 1, 5 and 9 and columns 3, 8, 13 and 18, twelve cells in all; the rows are
            // odd, so none falls on a pillar. Row 1, column 3 gives index 4, a 'B', and over the
            // twelve each legend letter comes up twice.
            actors += (!border && r % 4 == 1 && c % 5 == 3) ? "TtRrBb"[(r + c) % 6] : '.';
        }
        layout += '\n';
        actors += '\n';
    }
    // Doubled braces come out as single ones in the document; the two plain pairs take the grids,
    // whose last newline puts the closing quotes on a line of their own.
    return fmt::format(
        "id = \"3a-4\"\n"
        "nome = {{ pt = \"Britagem Funda\", en = \"Deep Crusher\", es = \"Trituradora Honda\" }}\n"
        "base = \"britagem\"\ntruques = [\"britagem\"]\n"
        "objetivo = {{ tipo = \"sobreviver\", ondas = [\n"
        "  {{ em = 20, inimigos = [[\"rato\", 2], [\"toupeira\", 1]] }},\n"
        "  {{ em = 45, inimigos = [[\"besouro\", 2]] }},\n"
        "  {{ em = 70, inimigos = [[\"rato\", 2], [\"morcego\", 2]] }},\n"
        "  {{ em = 95, inimigos = [[\"sapador\", 1], [\"rato\", 3]] }} ] }}\n"
        "tempo = 120\nalvo = 120\nsemente = 3417\ncaixotes = 45\n"
        "piso = {{ bombas = 2, fogo = 3 }}\n"
        "itens_fixos = [{{ item = \"vida\", em = [19, 1] }}, {{ item = \"chute\", em = [1, 11] }}]\n"
        "sorteio = [[\"bomba\", 2], [\"fogo\", 2], [\"velocidade\", 1], [\"capacete\", 1]]\n"
        "amostra = [13, 9]\nmusica = \"britagem\"\n"
        "layout = '''\n{}'''\natores = '''\n{}'''\n"
        "[legenda]\n"
        "T = {{ tipo = \"toupeira\", a_partir_de = 2 }}\nt = {{ tipo = \"toupeira\" }}\n"
        "R = {{ tipo = \"rato\", so_dificil = true }}\nr = {{ tipo = \"rato\" }}\n"
        "B = {{ tipo = \"besouro\", a_partir_de = 3 }}\nb = {{ tipo = \"morcego\" }}\n",
        layout, actors);
}

// 82 moves, cycling through the 42 kinds in table form.
std::string library_text() {
    std::string text;
    for (int i = 0; i < 82; ++i) {
        // The 82 moves go once through all 42 kinds and then through the first 40 again; the
        // number in the table name keeps the repeats apart.
        const auto kind = kMoveKindNames[static_cast<std::size_t>(i % 42)];
        text += fmt::format("[golpe_{:02}]\ntipo = \"{}\"\n", i, kind);
        // The keys each kind declares, as its unknown-field message lists them.
        auto probe = read_move_library(fmt::format("x = {{ tipo = \"{}\", zz = 1 }}", kind));
        // The probe is meant to fail: its field zz is there to draw the error whose message lists
        // the accepted keys.
        const std::string& message = probe.error().message;
        // Steps from one opening backquote to the next, skipping the closing one between. In
        // "expected `a`, `b`" it stops at 9 and then at 14. Without the word "expected" the search
        // ends at once and the move gets no further keys.
        for (std::size_t at = message.find('`', message.find("expected")); at != std::string::npos;
             at = message.find('`', message.find('`', at + 1) + 1)) {
            const std::size_t end = message.find('`', at + 1);
            const std::string key = message.substr(at + 1, end - at - 1);
            // Gives each key a value of a type its field can read: a kind's name, a boolean, or 60
            // for the rest.
            text += key == "inimigo"                        ? "inimigo = \"toupeira\"\n"
                    : (key == "esteiras" || key == "troca") ? fmt::format("{} = true\n", key)
                                                            : fmt::format("{} = 60\n", key);
        }
    }
    return text;
}

void BM_ReadLevelFile21x13(benchmark::State& state) {
    const std::string text = level_text();
    if (!read_level_file(text)) state.SkipWithError("the level does not read");
    // The result is dropped within the pass, so the time covers freeing it as well as reading it.
    for (auto _ : state) benchmark::DoNotOptimize(read_level_file(text));
}
BENCHMARK(BM_ReadLevelFile21x13);

void BM_ReadMoveLibrary82(benchmark::State& state) {
    const std::string text = library_text();
    auto library = read_move_library(text);
    // The count guards the benchmark's name: a library that reads but holds another number of
    // moves would time a different load.
    if (!library || library->size() != 82) state.SkipWithError("the library does not read");
    for (auto _ : state) benchmark::DoNotOptimize(read_move_library(text));
}
BENCHMARK(BM_ReadMoveLibrary82);

}  // namespace
