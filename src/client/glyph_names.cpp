/*
 * Names map characters by direct index instead of a search. One list of characters with their
 * three names is spread at compile time into a table per language, each with 92 entries for the
 * codes 35 to 126. glyph_name only shifts the code, checks it and picks the table.
 */
#include "client/glyph_names.hpp"

#include <array>

namespace kestrova::client {

namespace {

// One row of the source list. `glyph` must lie in '#'..'~', since table_for uses it as an index
// after subtracting 35.
struct Named {
    char glyph;
    std::string_view pt, en, es;
};

// The four belt directions share one name, and so do the four geyser
// directions; the crystals, the cage halves and the spawns keep their glyph.
constexpr Named kNamed[] = {
    {'#', "Parede", "Wall", "Pared"},
    {'.', "Caixote sorteado", "Random crate", "Cajón al azar"},
    {'/', "Cristal /", "Crystal /", "Cristal /"},
    {'1', "Largada 1", "Spawn 1", "Salida 1"},
    {'2', "Largada 2", "Spawn 2", "Salida 2"},
    {'3', "Largada 3", "Spawn 3", "Salida 3"},
    {'4', "Largada 4", "Spawn 4", "Salida 4"},
    {'<', "Esteira", "Belt", "Cinta"},
    {'=', "Trilho", "Rail", "Riel"},
    {'>', "Esteira", "Belt", "Cinta"},
    {'@', "Estação", "Station", "Estación"},
    {'A', "Gaiola A", "Cage A", "Jaula A"},
    {'B', "Gaiola B", "Cage B", "Jaula B"},
    {'C', "Vagonete", "Cart", "Vagoneta"},
    {'D', "Porta", "Door", "Puerta"},
    {'E', "Escora", "Prop", "Puntal"},
    {'G', "Pepita", "Nugget", "Pepita"},
    {'K', "Chave", "Key", "Llave"},
    {'L', "Alavanca", "Lever", "Palanca"},
    {'N', "Ninho", "Nest", "Nido"},
    {'P', "Poço de largada", "Spawn well", "Pozo de salida"},
    {'R', "Mineiro preso", "Trapped miner", "Minero atrapado"},
    {'S', "Interruptor", "Switch", "Interruptor"},
    {'T', "Alvo de demolição", "Demolition target", "Objetivo de demolición"},
    {'X', "Saída", "Exit", "Salida"},
    {'\\', "Cristal \\", "Crystal \\", "Cristal \\"},
    {'^', "Esteira", "Belt", "Cinta"},
    {'_', "Chão livre", "Free floor", "Suelo libre"},
    {'b', "Caixote fixo", "Fixed crate", "Cajón fijo"},
    {'e', "Gêiser", "Geyser", "Géiser"},
    {'n', "Gêiser", "Geyser", "Géiser"},
    {'o', "Barril de pólvora", "Powder barrel", "Barril de pólvora"},
    {'s', "Gêiser", "Geyser", "Géiser"},
    {'v', "Esteira", "Belt", "Cinta"},
    {'w', "Gêiser", "Geyser", "Géiser"},
    {'~', "Água rasa", "Shallow water", "Agua poco profunda"},
};

using Table = std::array<std::string_view, 92>;

// Column 0 is Portuguese, 1 English and the rest Spanish, matching the test in glyph_name.
constexpr Table table_for(int column) {
    Table t{};
    // Codes without a row keep "?", so the lookup never returns an empty name.
    for (auto& slot : t) slot = "?";
    // '#' goes to index 0 and '~' to 91. A character outside that range would index out of bounds,
    // which stops the build because the tables are constexpr. If a character were listed twice,
    // the later row would win.
    for (const Named& n : kNamed)
        t[static_cast<std::size_t>(n.glyph - 35)] = column == 0 ? n.pt : column == 1 ? n.en : n.es;
    return t;
}

constexpr Table kPt = table_for(0);
constexpr Table kEn = table_for(1);
constexpr Table kEs = table_for(2);

}  // namespace

std::string_view glyph_name(std::uint8_t lang, char32_t glyph) {
    const char32_t slot = glyph - 35;  // below '#' wraps far past the table
    // 91 is the table's last index, so this one test covers both ends: '!' (33) wraps to
    // 0xFFFFFFFE and is turned away like any code above '~'.
    if (slot > 91) return "?";
    const Table& t = lang == 0 ? kPt : lang == 1 ? kEn : kEs;
    return t[slot];
}

}  // namespace kestrova::client
