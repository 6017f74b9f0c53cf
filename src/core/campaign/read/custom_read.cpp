/*
 * Turns the text of a custom map into a CustomMap, or into the one MapProblem that stopped it.
 * read_custom_map limits the size and parses, then read_map_document checks the version, copies
 * the keys into a MapKeys record and builds the map from that record. The small readers know
 * nothing of problem kinds: they return a Fault, and each caller stops at the first one, so the
 * order of the calls decides which fault is reported. objective_from_file and read_actor_grid work
 * on plain records and need no TOML.
 */
#include "core/campaign/read/custom_read.hpp"

#include <fmt/core.h>
#include <toml++/toml.h>

#include <algorithm>
#include <initializer_list>
#include <limits>

#include "core/maps/builtin.hpp"
#include "core/maps/layout.hpp"

namespace kestrova::core {

namespace {

// A structural fault of the file: its text, handed up to the top of the
// reader, which turns it into one arquivo_invalido problem. The readers
// below fill their record in place and answer with the fault, if any, so
// that one small result type serves them all.
using Fault = Result<void, std::string>;

Fault fail(std::string message) { return Err{std::move(message)}; }

// The name shown in messages: "piso" and "bombas" give "piso.bombas". An empty path stands for the
// top of the document and leaves the key bare.
std::string field_path(std::string_view path, std::string_view key) {
    return path.empty() ? std::string(key) : fmt::format("{}.{}", path, key);
}

// A key that a reader handles must also be in its `known` list, or files using it are refused
// here. toml++ keeps a table sorted by key, so of several unknown keys the first in that order is
// reported, not the first in the file.
Fault refuse_unknown_keys(const toml::table& table, std::string_view path,
                          std::initializer_list<std::string_view> known) {
    for (auto&& [key, value] : table) {
        (void)value;
        if (std::find(known.begin(), known.end(), key.str()) == known.end()) {
            if (path.empty()) return fail(fmt::format("campo desconhecido `{}`", key.str()));
            return fail(fmt::format("`{}`: campo desconhecido `{}`", path, key.str()));
        }
    }
    return {};
}

// TOML integers are signed 64-bit, so the sign is tested before the cast: -1 would turn into
// 18446744073709551615 and pass when `max` is that of a 64-bit `semente`. A float such as 1.0 is
// not an integer node and is refused. `out` is written only on success.
Fault as_uint(const toml::node& node, std::string_view what, std::uint64_t max, std::uint64_t& out) {
    const auto* v = node.as_integer();
    if (!v || v->get() < 0 || static_cast<std::uint64_t>(v->get()) > max)
        return fail(fmt::format("`{}` precisa ser um inteiro de 0 a {}", what, max));
    out = static_cast<std::uint64_t>(v->get());
    return {};
}

// An unsigned value of the width of `out`.
template <typename T>
Fault as_uint(const toml::node& node, std::string_view what, T& out) {
    // The limit comes from T, so the value is checked at full width before it is narrowed: 300 for
    // an 8-bit field is refused with the range 0 to 255 and not cut down to 44.
    std::uint64_t v = 0;
    if (auto f = as_uint(node, what, std::numeric_limits<T>::max(), v); !f) return f;
    out = static_cast<T>(v);
    return {};
}

// The bounds are compared while the value is still 64 bits wide, so the cast below cannot change
// it. Negative numbers are accepted.
Fault as_i32(const toml::node& node, std::string_view what, std::int32_t& out) {
    const auto* v = node.as_integer();
    if (!v || v->get() < std::numeric_limits<std::int32_t>::min() ||
        v->get() > std::numeric_limits<std::int32_t>::max())
        return fail(fmt::format("`{}` precisa ser um inteiro de 32 bits", what));
    out = static_cast<std::int32_t>(v->get());
    return {};
}

// The text is copied, so the record does not depend on the parsed document staying alive.
Fault as_string(const toml::node& node, std::string_view what, std::string& out) {
    const auto* v = node.as_string();
    if (!v) return fail(fmt::format("`{}` precisa ser um texto", what));
    out = v->get();
    return {};
}

Fault as_bool(const toml::node& node, std::string_view what, bool& out) {
    const auto* v = node.as_boolean();
    if (!v) return fail(fmt::format("`{}` precisa ser verdadeiro ou falso", what));
    out = v->get();
    return {};
}

// `out` points into the parsed document and is valid only as long as that lives. After a fault it
// is null, so callers must test the Fault before using it.
Fault as_table(const toml::node& node, std::string_view what, const toml::table*& out) {
    out = node.as_table();
    if (!out) return fail(fmt::format("`{}` precisa ser uma tabela", what));
    return {};
}

// Borrowed in the same way as a table; an empty list is accepted.
Fault as_array(const toml::node& node, std::string_view what, const toml::array*& out) {
    out = node.as_array();
    if (!out) return fail(fmt::format("`{}` precisa ser uma lista", what));
    return {};
}

// Reads [column, row]: [3, 5] gives first 3 and second 5. The size test has to come first, because
// get() returns null for a missing element and both results are dereferenced. If the second number
// is bad, `out.first` has already been changed.
Fault as_cell(const toml::node& node, std::string_view what, std::pair<std::int32_t, std::int32_t>& out) {
    const toml::array* a = nullptr;
    if (auto f = as_array(node, what, a); !f) return f;
    if (a->size() != 2) return fail(fmt::format("`{}` precisa ser [coluna, fileira]", what));
    if (auto f = as_i32(*a->get(0), what, out.first); !f) return f;
    return as_i32(*a->get(1), what, out.second);
}

// [text, count] pairs: drawn items, wave enemies.
Fault as_counted(const toml::node& node, std::string_view what,
                 std::vector<std::pair<std::string, std::uint8_t>>& out) {
    const toml::array* list = nullptr;
    if (auto f = as_array(node, what, list); !f) return f;
    // Pairs are appended as they are read, so after a fault `out` holds those before the bad one
    // and the caller has to drop the record.
    for (const toml::node& entry : *list) {
        const toml::array* pair = nullptr;
        if (auto f = as_array(entry, what, pair); !f) return f;
        if (pair->size() != 2) return fail(fmt::format("`{}` precisa de pares [texto, quantidade]", what));
        std::pair<std::string, std::uint8_t> item;
        if (auto f = as_string(*pair->get(0), what, item.first); !f) return f;
        // The count is 8 bits wide: 255 is the largest accepted and 256 is a fault. The text of
        // the pair is not compared with any list of names here.
        if (auto f = as_uint(*pair->get(1), what, item.second); !f) return f;
        out.push_back(std::move(item));
    }
    return {};
}

// A key the table may leave out: `read` runs on it when it is there.
template <typename F>
Fault if_present(const toml::table& t, std::string_view key, F&& read) {
    // A missing key counts as success and leaves the target alone, so the record keeps the default
    // it was made with.
    if (const toml::node* n = t.get(key)) return read(*n);
    return {};
}

// A key the table must have.
Fault present(const toml::table& t, std::string_view key, std::string missing, const toml::node*& out) {
    // The caller supplies the whole message because the wording depends on the place: "falta
    // `tipo`" at the top, "`objetivo`: falta `tipo`" inside a table.
    out = t.get(key);
    if (!out) return fail(std::move(missing));
    return {};
}

Fault read_map_wave(const toml::node& node, WaveFile& wave) {
    const toml::table* w = nullptr;
    if (auto f = as_table(node, "objetivo.ondas", w); !f) return f;
    // Unknown keys are refused before missing ones are looked for, so a misspelt `inimigo` is
    // reported as unknown rather than as a missing `inimigos`.
    if (auto f = refuse_unknown_keys(*w, "objetivo.ondas", {"em", "inimigos"}); !f) return f;
    const toml::node* em = nullptr;
    if (auto f = present(*w, "em", "`objetivo.ondas`: falta `em`", em); !f) return f;
    if (auto f = as_uint(*em, "objetivo.ondas.em", wave.em); !f) return f;
    const toml::node* enemies = nullptr;
    if (auto f = present(*w, "inimigos", "`objetivo.ondas`: falta `inimigos`", enemies); !f) return f;
    return as_counted(*enemies, "objetivo.ondas.inimigos", wave.inimigos);
}

// Accepts the keys of every objective kind whatever `tipo` says. objective_from_file later takes
// only those its kind uses, so a `meta` beside the kind "cacada" is read, checked for its type and
// then ignored.
Fault read_map_objective(const toml::node& node, ObjectiveFile& o) {
    const toml::table* t = nullptr;
    if (auto f = as_table(node, "objetivo", t); !f) return f;
    if (auto f = refuse_unknown_keys(
            *t, "objetivo",
            {"tipo", "voltam", "segundos", "ondas", "meta", "lado", "atraso", "passos_por_coluna"});
        !f)
        return f;
    const toml::node* tipo = nullptr;
    if (auto f = present(*t, "tipo", "`objetivo`: falta `tipo`", tipo); !f) return f;
    // Only checked to be text here; an unknown kind is refused in objective_from_file.
    if (auto f = as_string(*tipo, "objetivo.tipo", o.tipo); !f) return f;
    // The lambda states its return type because it returns both a Fault and an empty pair of
    // braces, from which none can be deduced. The same holds for `ondas` below.
    if (auto f = if_present(*t, "voltam",
                            [&](const toml::node& n) -> Fault {
                                const toml::array* cells = nullptr;
                                if (auto g = as_array(n, "objetivo.voltam", cells); !g) return g;
                                for (const toml::node& cell : *cells) {
                                    std::pair<std::int32_t, std::int32_t> c;
                                    if (auto g = as_cell(cell, "objetivo.voltam", c); !g) return g;
                                    o.voltam.push_back(c);
                                }
                                return {};
                            });
        !f)
        return f;
    if (auto f = if_present(*t, "segundos",
                            [&](const toml::node& n) { return as_uint(n, "objetivo.segundos", o.segundos); });
        !f)
        return f;
    if (auto f = if_present(*t, "ondas",
                            [&](const toml::node& n) -> Fault {
                                const toml::array* waves = nullptr;
                                if (auto g = as_array(n, "objetivo.ondas", waves); !g) return g;
                                for (const toml::node& wave_node : *waves) {
                                    // A fresh record for each entry, since read_map_wave fills it
                                    // in place; the waves keep the order of the file.
                                    WaveFile wave;
                                    if (auto g = read_map_wave(wave_node, wave); !g) return g;
                                    o.ondas.push_back(std::move(wave));
                                }
                                return {};
                            });
        !f)
        return f;
    if (auto f =
            if_present(*t, "meta", [&](const toml::node& n) { return as_uint(n, "objetivo.meta", o.meta); });
        !f)
        return f;
    if (auto f = if_present(*t, "lado",
                            [&](const toml::node& n) {
                                // Read into a local first, so that `o.lado` stays empty unless a
                                // text was there. objective_from_file relies on this to tell a
                                // missing side from a wrong one.
                                std::string lado;
                                auto g = as_string(n, "objetivo.lado", lado);
                                if (g) o.lado = std::move(lado);
                                return g;
                            });
        !f)
        return f;
    if (auto f = if_present(*t, "atraso",
                            [&](const toml::node& n) { return as_uint(n, "objetivo.atraso", o.atraso); });
        !f)
        return f;
    return if_present(*t, "passos_por_coluna", [&](const toml::node& n) {
        return as_uint(n, "objetivo.passos_por_coluna", o.passos_por_coluna);
    });
}

// Fills only the keys that are there; the others keep the values `f` came with.
Fault read_map_floor(const toml::node& node, FloorKit& f) {
    const toml::table* t = nullptr;
    if (auto g = as_table(node, "piso", t); !g) return g;
    if (auto g = refuse_unknown_keys(*t, "piso",
                                     {"bombas", "fogo", "velocidade", "chute", "luva", "detonador", "broca",
                                      "polvora", "picareta", "capacete", "canario", "botas"});
        !g)
        return g;
    // Each key is paired with the address of its member in `f`, so adding a numeric key means a
    // row here and an entry in the known list above. The rows also set the order of the checks: a
    // bad `bombas` is reported before a bad `fogo`.
    const std::pair<std::string_view, std::uint8_t*> numbers[] = {
        {"bombas", &f.bombas}, {"fogo", &f.fogo}, {"velocidade", &f.velocidade}};
    // The text made by field_path is a temporary that as_uint sees as a view; it lives until that
    // call has returned, which is long enough for the message.
    for (const auto& [key, out] : numbers)
        if (auto g = if_present(
                *t, key, [&](const toml::node& n) { return as_uint(n, field_path("piso", key), *out); });
            !g)
            return g;
    // The same scheme for the true or false keys. They have their own table because the pointer
    // type differs.
    const std::pair<std::string_view, bool*> flags[] = {
        {"chute", &f.chute},       {"luva", &f.luva},       {"detonador", &f.detonador},
        {"broca", &f.broca},       {"polvora", &f.polvora}, {"picareta", &f.picareta},
        {"capacete", &f.capacete}, {"canario", &f.canario}, {"botas", &f.botas}};
    for (const auto& [key, out] : flags)
        if (auto g = if_present(
                *t, key, [&](const toml::node& n) { return as_bool(n, field_path("piso", key), *out); });
            !g)
            return g;
    return {};
}

Fault read_map_fixed_items(const toml::node& node, std::vector<MapFixedItem>& out) {
    const toml::array* list = nullptr;
    if (auto f = as_array(node, "itens_fixos", list); !f) return f;
    for (const toml::node& entry : *list) {
        const toml::table* t = nullptr;
        if (auto f = as_table(entry, "itens_fixos", t); !f) return f;
        if (auto f = refuse_unknown_keys(*t, "itens_fixos", {"item", "em"}); !f) return f;
        const toml::node* item = nullptr;
        if (auto f = present(*t, "item", "`itens_fixos`: falta `item`", item); !f) return f;
        // Both keys are required before either value is read, so an entry with a wrong `item` and
        // no `em` is reported for the missing `em`.
        const toml::node* em = nullptr;
        if (auto f = present(*t, "em", "`itens_fixos`: falta `em`", em); !f) return f;
        // as_cell fills a pair, while MapFixedItem keeps column and row apart, so the cell passes
        // through this local.
        std::pair<std::int32_t, std::int32_t> cell;
        if (auto f = as_cell(*em, "itens_fixos.em", cell); !f) return f;
        MapFixedItem fixed;
        if (auto f = as_string(*item, "itens_fixos.item", fixed.item); !f) return f;
        fixed.column = cell.first;
        fixed.row = cell.second;
        out.push_back(std::move(fixed));
    }
    return {};
}

// Each key of the table becomes a key of the map, and its path, for instance "legenda.A", names it
// in messages. The length of a key is not checked: read_actor_grid looks up single characters, so
// a longer key is accepted and matches no cell.
Fault read_map_legend(const toml::node& node, std::map<std::string, ActorFile>& out) {
    const toml::table* table = nullptr;
    if (auto f = as_table(node, "legenda", table); !f) return f;
    for (auto&& [key, value] : *table) {
        const std::string path = field_path("legenda", key.str());
        const toml::table* t = nullptr;
        if (auto f = as_table(value, path, t); !f) return f;
        if (auto f = refuse_unknown_keys(*t, path, {"tipo", "a_partir_de", "so_dificil"}); !f) return f;
        ActorFile a;
        const toml::node* tipo = nullptr;
        if (auto f = present(*t, "tipo", fmt::format("`{}`: falta `tipo`", path), tipo); !f) return f;
        if (auto f = as_string(*tipo, field_path(path, "tipo"), a.tipo); !f) return f;
        if (auto f = if_present(*t, "a_partir_de",
                                [&](const toml::node& n) {
                                    return as_uint(n, field_path(path, "a_partir_de"), a.a_partir_de);
                                });
            !f)
            return f;
        if (auto f = if_present(*t, "so_dificil",
                                [&](const toml::node& n) {
                                    return as_bool(n, field_path(path, "so_dificil"), a.so_dificil);
                                });
            !f)
            return f;
        // TOML allows a key once per table, so emplace does not meet a duplicate here.
        out.emplace(std::string(key.str()), std::move(a));
    }
    return {};
}

MapProblem problem(ProblemKind kind, std::string message) {
    MapProblem p;
    p.kind = kind;
    p.message = std::move(message);
    return p;
}

Err<MapProblem> invalid_file(std::string message) {
    return Err{problem(ProblemKind::ArquivoInvalido, std::move(message))};
}

// The keys, besides `legenda`, that only a Desafio may have. A new level key belongs here, in the
// known list of read_map_keys and in MapKeys; if it is left out here, maps of the other kinds
// accept it without a word.
constexpr std::string_view kMapLevelKeys[] = {"objetivo", "tempo",       "alvo",   "semente", "piso",
                                              "sorteio",  "itens_fixos", "musica", "atores"};

// The keys of the file, read in the order of the checks: the first
// structural fault is the file's.
struct MapKeys {
    // The optional members keep "not in the file" apart from "there with a zero or empty value".
    // That matters because whether a key is needed, allowed or refused is known only once the map
    // kind is.
    std::string tipo;
    std::optional<std::string> tema;
    std::uint32_t caixotes = 0;
    std::string layout;
    std::optional<ObjectiveFile> objetivo;
    std::optional<std::uint16_t> tempo, alvo;
    std::optional<std::uint64_t> semente;
    std::optional<FloorKit> piso;
    std::optional<std::vector<std::pair<std::string, std::uint8_t>>> sorteio;
    std::optional<std::vector<MapFixedItem>> itens_fixos;
    std::optional<std::string> musica;
    std::optional<std::string> atores;
    std::optional<std::map<std::string, ActorFile>> legenda;
};

// An optional key, read into a value made for it when the file has it.
template <typename T, typename F>
Fault optional_key(const toml::table& doc, std::string_view key, std::optional<T>& out, F&& read) {
    // The value is created before it is read, so after a fault `out` is set but may be half
    // filled. The record must then be given up, as read_map_keys and its caller do.
    return if_present(doc, key, [&](const toml::node& n) { return read(n, out.emplace()); });
}

Fault read_map_keys(const toml::table& doc, MapKeys& k) {
    // `versao` is listed although the caller has already read it; without it every file would be
    // refused here.
    if (auto f =
            refuse_unknown_keys(doc, "",
                                {"versao", "tipo", "tema", "caixotes", "layout", "objetivo", "tempo", "alvo",
                                 "semente", "piso", "sorteio", "itens_fixos", "musica", "atores", "legenda"});
        !f)
        return f;
    // These two make readers that carry their key's name for the messages. The views they hold
    // point at string literals, so they cannot dangle.
    const auto text = [](std::string_view what) {
        return [what](const toml::node& n, std::string& out) { return as_string(n, what, out); };
    };
    const auto number = [](std::string_view what) {
        // The generic `out` takes the width of the member: `tempo` is limited to 65535, while
        // `semente` uses the 64-bit form.
        return [what](const toml::node& n, auto& out) { return as_uint(n, what, out); };
    };
    const toml::node* n = nullptr;
    if (auto f = present(doc, "tipo", "falta `tipo`", n); !f) return f;
    if (auto f = as_string(*n, "tipo", k.tipo); !f) return f;
    if (auto f = optional_key(doc, "tema", k.tema, text("tema")); !f) return f;
    if (auto f = present(doc, "caixotes", "falta `caixotes`", n); !f) return f;
    if (auto f = as_uint(*n, "caixotes", k.caixotes); !f) return f;
    if (auto f = present(doc, "layout", "falta `layout`", n); !f) return f;
    if (auto f = as_string(*n, "layout", k.layout); !f) return f;
    if (auto f = optional_key(doc, "objetivo", k.objetivo, read_map_objective); !f) return f;
    if (auto f = optional_key(doc, "tempo", k.tempo, number("tempo")); !f) return f;
    if (auto f = optional_key(doc, "alvo", k.alvo, number("alvo")); !f) return f;
    if (auto f = optional_key(doc, "semente", k.semente, number("semente")); !f) return f;
    if (auto f = optional_key(doc, "piso", k.piso, read_map_floor); !f) return f;
    // Needs its own lambda because as_counted takes the name as a middle argument, whereas the
    // readers passed directly take just the node and the target.
    if (auto f =
            optional_key(doc, "sorteio", k.sorteio,
                         [](const toml::node& node, auto& out) { return as_counted(node, "sorteio", out); });
        !f)
        return f;
    if (auto f = optional_key(doc, "itens_fixos", k.itens_fixos, read_map_fixed_items); !f) return f;
    if (auto f = optional_key(doc, "musica", k.musica, text("musica")); !f) return f;
    if (auto f = optional_key(doc, "atores", k.atores, text("atores")); !f) return f;
    return optional_key(doc, "legenda", k.legenda, read_map_legend);
}

Result<CustomMap, MapProblem> read_map_document(const toml::table& doc) {
    // 3. The version before anything else.
    const toml::node* versao_node = doc.get("versao");
    // Checked ahead of the unknown keys so that a file of another version is reported as such, and
    // not for keys this reader does not know.
    if (!versao_node) return invalid_file("falta `versao`");
    std::uint32_t versao = 0;
    if (auto f = as_uint(*versao_node, "versao", versao); !f) return invalid_file(std::move(f).error());
    // A well-formed 2 gives VersaoDesconhecida with "versão 2"; a negative number or a text has
    // already failed above as an invalid file.
    if (versao != 1) return Err{problem(ProblemKind::VersaoDesconhecida, fmt::format("versão {}", versao))};

    // 4. The record.
    MapKeys k;
    if (auto f = read_map_keys(doc, k); !f) return invalid_file(std::move(f).error());

    // 5, 6. Kind and theme.
    const std::uint8_t kind = map_kind_from_name(k.tipo);
    if (kind == 255) return Err{problem(ProblemKind::TipoDesconhecido, "tipo " + quoted_literal(k.tipo))};
    // A missing theme becomes "galeria" and goes through the same lookup as a written one.
    const std::string theme_text = k.tema.value_or("galeria");
    const std::uint8_t theme = theme_from_name(theme_text);
    if (theme == kUnknownTheme)
        return Err{problem(ProblemKind::TemaDesconhecido, "tema " + quoted_literal(theme_text))};

    // 7, 8. The layout.
    const std::vector<std::u32string> rows = layout_rows(k.layout);
    // Must come before rows.front(), which needs at least one row.
    if (rows.empty()) return invalid_file("layout vazio");
    // The first row sets the width, counted in code points and not bytes, so an accented letter is
    // one column. Rows are numbered from 0 in the message: if the first has 13 and the third 12,
    // it reads "layout: fileira 2 tem 12 colunas, esperava 13".
    const std::size_t width = rows.front().size();
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (rows[r].size() != width)
            return invalid_file(
                fmt::format("layout: fileira {} tem {} colunas, esperava {}", r, rows[r].size(), width));

    CustomMap map;
    map.glyphs = fill_layout(rows);
    map.width = static_cast<std::int32_t>(width);
    map.height = static_cast<std::int32_t>(rows.size());
    map.kind = static_cast<MapKind>(kind);
    map.theme = theme;
    map.versao = 1;
    map.caixotes = k.caixotes;

    // 9. The level keys.
    const bool any_level_key = std::any_of(std::begin(kMapLevelKeys), std::end(kMapLevelKeys),
                                           [&](std::string_view key) { return doc.contains(key); });
    const std::string not_a_challenge =
        fmt::format("o tipo {} não tem os campos do Desafio", quoted_literal(map_kind_name(map.kind)));
    // Other kinds leave here without a level. `legenda` is tested separately because it is not in
    // kMapLevelKeys.
    if (map.kind != MapKind::Desafio) {
        if (any_level_key || k.legenda) return invalid_file(not_a_challenge);
        return map;
    }
    // Required only from this point on, because read_map_keys does not know the kind. The
    // objective is converted before `tempo`, `alvo` and `semente` are looked for, so a fault in it
    // is reported ahead of a missing one of those.
    if (!k.objetivo) return invalid_file("falta `objetivo`");
    auto objective = objective_from_file(*k.objetivo);
    if (!objective) return invalid_file(std::move(objective).error());
    CustomLevel level;
    level.objetivo = std::move(objective).value();
    if (k.itens_fixos) level.itens_fixos = std::move(*k.itens_fixos);
    if (!k.tempo) return invalid_file("falta `tempo`");
    if (!k.alvo) return invalid_file("falta `alvo`");
    if (!k.semente) return invalid_file("falta `semente`");
    level.tempo = *k.tempo;
    level.alvo = *k.alvo;
    level.semente = *k.semente;
    if (k.piso) level.piso = *k.piso;
    if (k.sorteio) level.sorteio = std::move(*k.sorteio);
    if (k.musica) level.musica = std::move(*k.musica);
    // The size comes from the layout, so the actor grid has to match it row by row and column by
    // column.
    auto actors = read_actor_grid(k.atores, k.legenda, map.width, map.height);
    if (!actors) return invalid_file(std::move(actors).error());
    level.atores = std::move(actors).value();
    map.level = std::move(level);
    return map;
}

}  // namespace

// Quotes a text for a message, with quotes, backslashes and control characters escaped so that it
// stays on one line. It goes by character and not by byte, so a multi-byte letter is copied whole.
std::string quoted_literal(std::string_view text) {
    std::string out = "\"";
    for (char32_t c : line_chars(text)) {
        switch (c) {
            case U'"':
                out += "\\\"";
                break;
            case U'\\':
                out += "\\\\";
                break;
            case U'\t':
                out += "\\t";
                break;
            case U'\r':
                out += "\\r";
                break;
            case U'\n':
                out += "\\n";
                break;
            default:
                if (c < 0x20 || (c >= 0x7F && c < 0xA0))
                    out += fmt::format("\\u{{{:x}}}", static_cast<std::uint32_t>(c));
                else
                    out += utf8_of(std::u32string_view(&c, 1));
        }
    }
    out += '"';
    return out;
}

// g++ 12 at -O1 with sanitizers reports moving an objective variant into a
// result as a use of uninitialised vector members of the inactive kinds: a
// known false alarm of that compiler, silenced here only.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
Result<Objective, std::string> objective_from_file(const ObjectiveFile& f) {
    // The result starts with a default objective and is filled in place through `o`. The error
    // branches return a separate Err, so a half-built objective does not get out.
    Result<Objective, std::string> out{Objective{}};
    Objective& o = *out;
    if (f.tipo == "cacada") {
        o.emplace<objective::Cacada>();
    } else if (f.tipo == "chaves") {
        o.emplace<objective::Chaves>();
    } else if (f.tipo == "interruptores") {
        // Takes just the two keys of this kind, copied because `f` is const.
        o.emplace<objective::Interruptores>(objective::Interruptores{f.voltam, f.segundos});
    } else if (f.tipo == "resgate") {
        o.emplace<objective::Resgate>();
    } else if (f.tipo == "sobreviver") {
        std::vector<Wave> waves;
        waves.reserve(f.ondas.size());
        // WaveFile and Wave are separate types, so each wave is converted on its own, in the same
        // order.
        for (const WaveFile& w : f.ondas) waves.push_back(Wave{w.em, w.inimigos});
        o.emplace<objective::Sobreviver>(objective::Sobreviver{std::move(waves)});
    } else if (f.tipo == "demolicao") {
        o.emplace<objective::Demolicao>();
    } else if (f.tipo == "ouro") {
        o.emplace<objective::Ouro>(objective::Ouro{f.meta});
    } else if (f.tipo == "fuga") {
        // An empty optional is unequal to both texts, so a missing `lado` enters this branch too.
        // That is what makes the dereference of `f.lado` below valid.
        if (f.lado != "esquerda" && f.lado != "direita") {
            // Tells a missing side from a wrong one: no key gives None, while "cima" gives
            // Some("cima").
            const std::string came = f.lado ? "Some(" + quoted_literal(*f.lado) + ")" : "None";
            return Err{"fuga: `lado` precisa ser \"esquerda\" ou \"direita\", veio " + came};
        }
        o.emplace<objective::Fuga>(objective::Fuga{*f.lado == "esquerda" ? Side::Esquerda : Side::Direita,
                                                   f.atraso, f.passos_por_coluna});
    } else {
        return Err{"objetivo desconhecido: " + f.tipo};
    }
    return out;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// Turns the letter grid into a list of actors, row by row and from left to right, by looking each
// letter up in the legend. The grid must have exactly the given size.
Result<std::vector<PlacedActor>, std::string> read_actor_grid(
    const std::optional<std::string>& atores, const std::optional<std::map<std::string, ActorFile>>& legenda,
    std::int32_t width, std::int32_t height) {
    std::vector<PlacedActor> out;
    // Without a grid there are no actors, even if a legend was given.
    if (!atores) return out;
    const std::vector<std::u32string> rows = layout_rows(*atores);
    // The clamp to 0 keeps a negative height from becoming a huge unsigned number, and the second
    // test refuses it even when there are no rows to compare.
    if (rows.size() != static_cast<std::size_t>(std::max(height, 0)) || height < 0)
        return Err{fmt::format("atores: {} fileiras, esperava {}", rows.size(), height)};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].size() != static_cast<std::size_t>(std::max(width, 0)) || width < 0)
            return Err{
                fmt::format("atores: fileira {} tem {} colunas, esperava {}", r, rows[r].size(), width)};
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const char32_t ch = rows[r][c];
            // A dot is an empty cell and needs no legend entry.
            if (ch == U'.') continue;
            // The legend is keyed by UTF-8 text, so the code point is encoded back before the
            // search.
            const std::string key = utf8_of(std::u32string_view(&ch, 1));
            const ActorFile* entry = nullptr;
            if (legenda)
                if (const auto it = legenda->find(key); it != legenda->end()) entry = &it->second;
            // Still null when there is no legend at all or when the letter is not in it; both give
            // the same message, with column and row counted from 0.
            if (!entry)
                return Err{
                    fmt::format("atores: letra {} em ({}, {}) não está na legenda", char_literal(ch), c, r)};
            // A letter at column 5 of row 2 becomes an actor at (5, 2). An `a_partir_de` of 0 is
            // stored as 1 and other values are kept, so users of the list do not see a 0.
            out.push_back(PlacedActor{
                entry->tipo, static_cast<std::int32_t>(c), static_cast<std::int32_t>(r), entry->so_dificil,
                static_cast<std::uint8_t>(entry->a_partir_de == 0 ? 1 : entry->a_partir_de)});
        }
    }
    return out;
}

// Lists the cells that hold `glyph`, ordered by row and then by column; the list is empty if there
// are none.
std::vector<GridCell> glyph_positions(const CustomMap& map, char32_t glyph) {
    std::vector<GridCell> out;
    // Only a first guess at the room needed; the list grows past 4 when it has to.
    out.reserve(4);
    for (std::int32_t r = 0; r < map.height; ++r)
        for (std::int32_t c = 0; c < map.width; ++c) {
            // Glyphs are stored row after row: in a map 15 wide, column 3 of row 2 is at 2 * 15 +
            // 3 = 33. The casts come before the product so that it is not computed in 32 bits.
            const std::size_t i = static_cast<std::size_t>(r) * static_cast<std::size_t>(map.width) +
                                  static_cast<std::size_t>(c);
            // The bound test keeps the read inside `glyphs` when a map holds fewer glyphs than
            // width times height.
            if (i < map.glyphs.size() && map.glyphs[i] == glyph) out.push_back({c, r});
        }
    return out;
}

Result<CustomMap, MapProblem> read_custom_map(std::string_view text) {
    // Measured in bytes and done before parsing, so an oversized text costs no parse. A text of
    // exactly the limit is accepted.
    if (text.size() > kMaxMapTextBytes)
        return Err{problem(ProblemKind::CorpoGrande, fmt::format("{} bytes", text.size()))};
    toml::table doc;
    try {
        // toml::parse reports bad syntax by throwing; the catch turns that into an ordinary
        // problem with the line and column of the fault.
        doc = toml::parse(text);
    } catch (const toml::parse_error& e) {
        return Err{problem(ProblemKind::ArquivoInvalido,
                           fmt::format("{} (linha {}, coluna {})", e.description(), e.source().begin.line,
                                       e.source().begin.column))};
    }
    // `doc` outlives this call, and the records copy their texts, so nothing in the returned map
    // points back into it.
    return read_map_document(doc);
}

}  // namespace kestrova::core
