/*
 * Writes a player-made map as its canonical text and holds the name tables and text helpers this
 * needs. The writer first refuses maps whose glyphs or strings could not be read back, then sorts
 * the distinct actor kinds into a legend, and last appends the keys, the layout block, the actor
 * block and the legend table in a fixed order. Defaults and empty lists are mostly left out. Since
 * the map's id comes from these bytes, a change to spacing, key order or an omitted default gives
 * existing maps another id.
 */
#include "core/maps/custom.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "base/check.hpp"
#include "base/utf8.hpp"
#include "core/maps/layout.hpp"

namespace kestrova::core {

namespace {

// Indexed by the theme byte plus one, so the entry for "no theme" comes first.
constexpr std::string_view kCustomThemeNames[] = {"galeria", "paiol",   "cristal", "britagem", "escorada",
                                            "ramal",   "gaiolas", "termal",  "alagada",  "coracao"};
// Must stay in the order of the alternatives of Objective, because the variant index picks the
// name.
constexpr std::string_view kObjectiveNames[] = {"cacada", "chaves",    "interruptores", "resgate",
                                                "sobreviver", "demolicao", "ouro",   "fuga"};
// A legend entry's position picks its letter, so this order is part of the canonical text. Its 62
// characters also set the most actor kinds a map can have, and each one is a valid bare TOML key.
constexpr std::string_view kLegendLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// A text reads back unchanged only when every byte belongs to a well-formed
// UTF-8 sequence; line_chars turns anything else into U+FFFD.
bool is_utf8(std::string_view text) {
    // Pure ASCII returns without decoding. The first high byte settles the answer for the whole
    // text, as the round trip compares it all.
    for (unsigned char b : text)
        if (b >= 0x80) return utf8_of(line_chars(text)) == text;
    return true;
}

// A layout glyph survives a TOML literal block when it is tab or any
// character other than a control character.
bool writable_glyph(char32_t c) {
    // Surrogates and values above 0x10FFFF have no UTF-8 form and would come back as U+FFFD.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    if (c == U'\t') return true;
    // Line feed and carriage return fall below 0x20 and are refused with the other controls;
    // inside the block they would break the row structure.
    return c >= 0x20 && c != 0x7F;
}

Err<MapWriteError> fail(MapWriteErrorKind kind, std::string message) {
    return Err{MapWriteError{kind, std::move(message)}};
}

// Returns the first problem found, or nothing when the map can be written. Rows are checked from
// top to bottom, then the level's strings, so the message for a map with several problems depends
// on this order.
std::optional<Err<MapWriteError>> check_writable(const CustomMap& map) {
    for (std::int32_t r = 0; r < map.height; ++r) {
        const std::u32string row = map_row_text(map, r, 0, map.width);
        for (std::size_t c = 0; c < row.size(); ++c)
            if (!writable_glyph(row[c]))
                return fail(MapWriteErrorKind::GlyphNotWritable,
                            fmt::format("caractere {} não pode ser escrito no layout em ({}, {})",
                                        char_literal(row[c]), c, r));
        // Checking row by row is enough: the writer puts a line feed after each row, so three
        // quotes cannot form across two rows.
        if (row.find(U"'''") != std::u32string::npos)
            return fail(MapWriteErrorKind::QuoteRunInLayout,
                        fmt::format("fileira {} do layout tem ''' e não pode ser escrita", r));
        // Starts as true, so a row of width 0 counts as blank and is refused too.
        bool blank = true;
        for (char32_t c : row) blank = blank && is_white_space(c);
        if (blank)
            return fail(MapWriteErrorKind::BlankLayoutRow,
                        fmt::format("fileira {} do layout está em branco e se perderia ao ler", r));
    }
    if (!map.level) return std::nullopt;
    const CustomLevel& level = *map.level;
    auto bad_text = [](std::string_view what) {
        return fail(MapWriteErrorKind::TextNotUtf8, fmt::format("{} não é texto UTF-8 válido", what));
    };
    for (const auto& [item, count] : level.sorteio)
        if (!is_utf8(item)) return bad_text("item do sorteio");
    for (const auto& fixed : level.itens_fixos)
        if (!is_utf8(fixed.item)) return bad_text("item fixo");
    if (!is_utf8(level.musica)) return bad_text("musica");
    for (const auto& actor : level.atores)
        if (!is_utf8(actor.tipo)) return bad_text("tipo de ator");
    // This is the only objective that carries free text; the others hold numbers, cells or a side.
    if (const auto* s = std::get_if<objective::Sobreviver>(&level.objetivo))
        for (const auto& wave : s->ondas)
            for (const auto& [enemy, count] : wave.inimigos)
                if (!is_utf8(enemy)) return bad_text("inimigo de onda");
    return std::nullopt;
}

// Appends the objective as an inline table, for example { tipo = "ouro", meta = 5 }. An
// alternative without a branch below is written with its tipo alone, so a new one with fields
// needs its own branch or those fields vanish from the text and from the map's identity.
void write_objective(std::string& out, const Objective& objective) {
    out += "{ tipo = ";
    out += quote_toml_string(objective_name(objective.index()));
    std::visit(
        [&out](const auto& o) {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, objective::Interruptores>) {
                // Empty voltam and zero segundos are the struct's defaults and are left out, which
                // gives the default state a single spelling.
                if (!o.voltam.empty()) {
                    out += ", voltam = [";
                    for (std::size_t i = 0; i < o.voltam.size(); ++i) {
                        if (i) out += ", ";
                        out += fmt::format("[{}, {}]", o.voltam[i].first, o.voltam[i].second);
                    }
                    out += "]";
                }
                if (o.segundos != 0) out += fmt::format(", segundos = {}", o.segundos);
            } else if constexpr (std::is_same_v<T, objective::Sobreviver>) {
                // Unlike voltam, this key is written even for an empty list, as ondas = [].
                out += ", ondas = [";
                for (std::size_t i = 0; i < o.ondas.size(); ++i) {
                    if (i) out += ", ";
                    // Doubled braces are fmt's escape for a literal brace.
                    out += fmt::format("{{ em = {}, inimigos = [", o.ondas[i].em);
                    const auto& enemies = o.ondas[i].inimigos;
                    for (std::size_t k = 0; k < enemies.size(); ++k) {
                        if (k) out += ", ";
                        out += fmt::format("[{}, {}]", quote_toml_string(enemies[k].first), enemies[k].second);
                    }
                    out += "] }";
                }
                out += "]";
            } else if constexpr (std::is_same_v<T, objective::Ouro>) {
                out += fmt::format(", meta = {}", o.meta);
            } else if constexpr (std::is_same_v<T, objective::Fuga>) {
                // A side outside the enum would otherwise be written as "direita" by the test
                // below.
                KESTROVA_CHECK(o.lado == Side::Esquerda || o.lado == Side::Direita, "escape side out of range");
                out += ", lado = ";
                out += quote_toml_string(o.lado == Side::Esquerda ? "esquerda" : "direita");
                out += fmt::format(", atraso = {}, passos_por_coluna = {}", o.atraso, o.passos_por_coluna);
            }
        },
        objective);
    out += " }";
}

// Writes only what differs from a default FloorKit, numbers first and then flags. Three bombs and
// the glove give piso = { bombas = 3, luva = true }. The values 1, 2 and 0 compared here must
// match the initialisers of FloorKit, or a kit would read back changed.
void write_floor(std::string& out, const FloorKit& f) {
    std::vector<std::string> entries;
    if (f.bombas != 1) entries.push_back(fmt::format("bombas = {}", f.bombas));
    if (f.fogo != 2) entries.push_back(fmt::format("fogo = {}", f.fogo));
    if (f.velocidade != 0) entries.push_back(fmt::format("velocidade = {}", f.velocidade));
    const std::pair<bool, const char*> flags[] = {
        {f.chute, "chute"},       {f.luva, "luva"},         {f.detonador, "detonador"},
        {f.broca, "broca"},       {f.polvora, "polvora"},   {f.picareta, "picareta"},
        {f.capacete, "capacete"}, {f.canario, "canario"},   {f.botas, "botas"},
    };
    for (const auto& [set, name] : flags)
        if (set) entries.push_back(fmt::format("{} = true", name));
    // A default kit writes no line at all, not an empty table.
    if (entries.empty()) return;
    out += "piso = { ";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i) out += ", ";
        out += entries[i];
    }
    out += " }\n";
}

}  // namespace

std::string_view objective_name(std::size_t kind) {
    KESTROVA_CHECK(kind < std::size(kObjectiveNames), "objective kind out of range");
    return kObjectiveNames[kind];
}

std::string_view map_kind_name(MapKind kind) {
    switch (kind) {
        case MapKind::Arena: return "arena";
        case MapKind::Desafio: return "desafio";
        case MapKind::Br: return "br";
    }
    // Reached only by a value outside the enum, since the switch returns for its three members.
    KESTROVA_CHECK(false, "map kind out of range");
    return {};
}

std::uint8_t map_kind_from_name(std::string_view name) {
    if (name == "arena") return 0;
    if (name == "desafio") return 1;
    if (name == "br") return 2;
    return 255;
}

std::string_view theme_name(std::uint8_t theme) {
    // The cast wraps at 256: 255 becomes 0 and names "galeria", 8 becomes 9 and names "coracao".
    // kUnknownTheme, 254, becomes 255 and fails the check.
    const auto index = static_cast<std::uint8_t>(theme + 1);
    KESTROVA_CHECK(index < std::size(kCustomThemeNames), "theme byte out of range");
    return kCustomThemeNames[index];
}

std::string utf8_of(std::u32string_view chars) {
    std::string out;
    // One byte per character is exact for ASCII; other characters make the string grow.
    out.reserve(chars.size());
    for (char32_t c : chars) append_utf8(out, c);
    return out;
}

std::string quote_toml_string(std::string_view text) {
    std::string out = "\"";
    out.reserve(text.size() + 2);
    // Malformed bytes arrive here as U+FFFD, so quoting alone can lose data; write_custom_map
    // refuses such texts before it quotes them.
    for (char32_t c : line_chars(text)) {
        switch (c) {
            case U'\t': out += "\\t"; break;
            case U'\n': out += "\\n"; break;
            case U'\r': out += "\\r"; break;
            case U'"': out += "\\\""; break;
            case U'\\': out += "\\\\"; break;
            default:
                if (c <= 0x1F || (c >= 0x7F && c <= 0x9F))
                    out += fmt::format("\\u{:04X}", static_cast<std::uint32_t>(c));
                else
                    append_utf8(out, c);
        }
    }
    out += '"';
    return out;
}

std::u32string map_row_text(const CustomMap& map, std::int32_t row, std::int32_t first, std::int32_t end) {
    std::u32string out;
    // The 64-bit counter and product keep large widths and rows from overflowing. At width 15, row
    // 2 and column 3 give index 33.
    for (std::int64_t c = first; c < end; ++c) {
        const bool inside = c >= 0 && row >= 0 && c < map.width && row < map.height;
        const std::int64_t index = inside ? std::int64_t{row} * map.width + c : -1;
        // A glyph string shorter than width * height also reads as "#" instead of past its end.
        if (inside && static_cast<std::uint64_t>(index) < map.glyphs.size())
            out += map.glyphs[static_cast<std::size_t>(index)];
        else
            out += U'#';
    }
    return out;
}

Result<std::string, MapWriteError> write_custom_map(const CustomMap& map) {
    KESTROVA_CHECK(static_cast<std::uint8_t>(map.kind) <= 2, "map kind out of range");
    // kUnknownTheme is stopped here: a map must have a named theme, or none, before it can be
    // written.
    KESTROVA_CHECK(map.theme == kNoTheme || map.theme <= 8, "theme byte out of range");
    if (auto err = check_writable(map)) return *err;

    // Legend entries: the distinct (tipo, a_partir_de, so_dificil) triples in
    // ascending order; std::string compares byte-wise as unsigned bytes.
    using Triple = std::tuple<std::string, std::uint8_t, bool>;
    // The set removes duplicates and sorts, so letters do not depend on the order of the actors.
    // The triples ("x", 1, false), ("x", 2, false) and ("y", 1, false) get A, B and C.
    std::vector<Triple> legend;
    if (map.level && !map.level->atores.empty()) {
        std::set<Triple> distinct;
        for (const auto& a : map.level->atores) distinct.emplace(a.tipo, a.a_partir_de, a.so_dificil);
        if (distinct.size() > kLegendLetters.size())
            return fail(MapWriteErrorKind::TooManyActorKinds,
                        fmt::format("a legenda teria {} tipos de ator; o máximo é 62", distinct.size()));
        legend.assign(distinct.begin(), distinct.end());
    }

    std::string out;
    out.reserve(256 + map.glyphs.size() * 2);
    out += fmt::format("versao = {}\n", map.versao);
    out += fmt::format("tipo = {}\n", quote_toml_string(map_kind_name(map.kind)));
    out += fmt::format("tema = {}\n", quote_toml_string(theme_name(map.theme)));
    if (map.level) {
        const CustomLevel& l = *map.level;
        out += "objetivo = ";
        write_objective(out, l.objetivo);
        out += fmt::format("\ntempo = {}\nalvo = {}\nsemente = {}\n", l.tempo, l.alvo, l.semente);
    }
    // Written for all kinds of map, and its place between the level's keys is why the level is
    // handled in two halves.
    out += fmt::format("caixotes = {}\n", map.caixotes);
    if (map.level) {
        const CustomLevel& l = *map.level;
        write_floor(out, l.piso);
        // Lists keep their stored order, so the same items in another order make another text.
        if (!l.sorteio.empty()) {
            out += "sorteio = [";
            for (std::size_t i = 0; i < l.sorteio.size(); ++i) {
                if (i) out += ", ";
                out += fmt::format("[{}, {}]", quote_toml_string(l.sorteio[i].first), l.sorteio[i].second);
            }
            out += "]\n";
        }
        if (!l.itens_fixos.empty()) {
            out += "itens_fixos = [";
            for (std::size_t i = 0; i < l.itens_fixos.size(); ++i) {
                const MapFixedItem& f = l.itens_fixos[i];
                if (i) out += ", ";
                out += fmt::format("{{ item = {}, em = [{}, {}] }}", quote_toml_string(f.item), f.column, f.row);
            }
            out += "]\n";
        }
        if (!l.musica.empty()) out += fmt::format("musica = {}\n", quote_toml_string(l.musica));
    }
    // TOML drops the line feed right after the opening quotes, so the first row starts clean.
    out += "layout = '''\n";
    for (std::int32_t r = 0; r < map.height; ++r) {
        out += utf8_of(map_row_text(map, r, 0, map.width));
        out += '\n';
    }
    out += "'''\n";

    // A legend with entries implies a level, which makes the dereference below valid.
    if (!legend.empty()) {
        const auto& actors = map.level->atores;
        std::u32string grid;
        const bool has_cells = map.width > 0 && map.height > 0;
        // Cells without an actor stay as a dot.
        if (has_cells) grid.assign(static_cast<std::size_t>(map.width) * static_cast<std::size_t>(map.height), U'.');
        for (const auto& a : actors) {
            if (!has_cells || a.column < 0 || a.row < 0 || a.column >= map.width || a.row >= map.height) continue;
            const Triple key{a.tipo, a.a_partir_de, a.so_dificil};
            // The search always lands on an equal entry: the legend is sorted and was built from
            // these same actors.
            const auto at = std::lower_bound(legend.begin(), legend.end(), key);
            grid[static_cast<std::size_t>(a.row) * static_cast<std::size_t>(map.width) +
                 static_cast<std::size_t>(a.column)] = static_cast<char32_t>(kLegendLetters[at - legend.begin()]);
        }
        out += "atores = '''\n";
        if (has_cells)
            for (std::int32_t r = 0; r < map.height; ++r) {
                out += utf8_of(std::u32string_view(grid).substr(static_cast<std::size_t>(r) * map.width,
                                                                static_cast<std::size_t>(map.width)));
                out += '\n';
            }
        // The table header has to follow the last top-level key, because TOML counts later keys as
        // part of the table.
        out += "'''\n\n[legenda]\n";
        for (std::size_t i = 0; i < legend.size(); ++i) {
            const auto& [tipo, from, hard] = legend[i];
            out += kLegendLetters[i];
            out += fmt::format(" = {{ tipo = {}", quote_toml_string(tipo));
            // A party size of 1 is the default of PlacedActor and is left out, like a false
            // so_dificil.
            if (from > 1) out += fmt::format(", a_partir_de = {}", from);
            if (hard) out += ", so_dificil = true";
            out += " }\n";
        }
    }
    return out;
}

}  // namespace kestrova::core
