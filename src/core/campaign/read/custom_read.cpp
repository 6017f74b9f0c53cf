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
// reader, which turns it into one arquivo_invalido problem.
template <typename T>
using Got = Result<T, std::string>;

Err<std::string> fail(std::string message) { return Err{std::move(message)}; }
template <typename T>
Err<std::string> failed(Got<T>& got) {
    return Err{std::move(got).error()};
}

std::string field_path(std::string_view path, std::string_view key) {
    return path.empty() ? std::string(key) : fmt::format("{}.{}", path, key);
}

Got<void> refuse_unknown_keys(const toml::table& table, std::string_view path,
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

Got<std::uint64_t> as_uint(const toml::node& node, std::string_view what, std::uint64_t max) {
    const auto* v = node.as_integer();
    if (!v || v->get() < 0 || static_cast<std::uint64_t>(v->get()) > max)
        return fail(fmt::format("`{}` precisa ser um inteiro de 0 a {}", what, max));
    return static_cast<std::uint64_t>(v->get());
}

// An unsigned value of the width of `out`, written there when it fits.
template <typename T>
Got<void> set_uint(const toml::node& node, std::string_view what, T& out) {
    auto v = as_uint(node, what, std::numeric_limits<T>::max());
    if (!v) return failed(v);
    out = static_cast<T>(*v);
    return {};
}

Got<std::int32_t> as_i32(const toml::node& node, std::string_view what) {
    const auto* v = node.as_integer();
    if (!v || v->get() < std::numeric_limits<std::int32_t>::min() ||
        v->get() > std::numeric_limits<std::int32_t>::max())
        return fail(fmt::format("`{}` precisa ser um inteiro de 32 bits", what));
    return static_cast<std::int32_t>(v->get());
}

Got<std::string> as_string(const toml::node& node, std::string_view what) {
    const auto* v = node.as_string();
    if (!v) return fail(fmt::format("`{}` precisa ser um texto", what));
    return v->get();
}

Got<bool> as_bool(const toml::node& node, std::string_view what) {
    const auto* v = node.as_boolean();
    if (!v) return fail(fmt::format("`{}` precisa ser verdadeiro ou falso", what));
    return v->get();
}

Got<const toml::table*> as_table(const toml::node& node, std::string_view what) {
    const auto* v = node.as_table();
    if (!v) return fail(fmt::format("`{}` precisa ser uma tabela", what));
    return v;
}

Got<const toml::array*> as_array(const toml::node& node, std::string_view what) {
    const auto* v = node.as_array();
    if (!v) return fail(fmt::format("`{}` precisa ser uma lista", what));
    return v;
}

Got<std::pair<std::int32_t, std::int32_t>> as_cell(const toml::node& node, std::string_view what) {
    auto a = as_array(node, what);
    if (!a) return failed(a);
    if ((*a)->size() != 2) return fail(fmt::format("`{}` precisa ser [coluna, fileira]", what));
    auto c = as_i32(*(*a)->get(0), what);
    if (!c) return failed(c);
    auto r = as_i32(*(*a)->get(1), what);
    if (!r) return failed(r);
    return std::pair{*c, *r};
}

// [text, count] pairs: drawn items, wave enemies.
Got<std::vector<std::pair<std::string, std::uint8_t>>> as_counted(const toml::node& node,
                                                                  std::string_view what) {
    auto list = as_array(node, what);
    if (!list) return failed(list);
    std::vector<std::pair<std::string, std::uint8_t>> out;
    for (const toml::node& entry : **list) {
        auto pair = as_array(entry, what);
        if (!pair) return failed(pair);
        if ((*pair)->size() != 2) return fail(fmt::format("`{}` precisa de pares [texto, quantidade]", what));
        auto text = as_string(*(*pair)->get(0), what);
        if (!text) return failed(text);
        auto count = as_uint(*(*pair)->get(1), what, 255);
        if (!count) return failed(count);
        out.emplace_back(std::move(*text), static_cast<std::uint8_t>(*count));
    }
    return out;
}

Got<WaveFile> read_map_wave(const toml::node& node) {
    auto w = as_table(node, "objetivo.ondas");
    if (!w) return failed(w);
    if (auto keys = refuse_unknown_keys(**w, "objetivo.ondas", {"em", "inimigos"}); !keys)
        return failed(keys);
    WaveFile wave;
    const toml::node* em = (*w)->get("em");
    if (!em) return fail("`objetivo.ondas`: falta `em`");
    if (auto set = set_uint(*em, "objetivo.ondas.em", wave.em); !set) return failed(set);
    const toml::node* enemies = (*w)->get("inimigos");
    if (!enemies) return fail("`objetivo.ondas`: falta `inimigos`");
    auto counted = as_counted(*enemies, "objetivo.ondas.inimigos");
    if (!counted) return failed(counted);
    wave.inimigos = std::move(*counted);
    return wave;
}

Got<ObjectiveFile> read_map_objective(const toml::node& node) {
    auto table = as_table(node, "objetivo");
    if (!table) return failed(table);
    const toml::table& t = **table;
    if (auto keys = refuse_unknown_keys(
            t, "objetivo",
            {"tipo", "voltam", "segundos", "ondas", "meta", "lado", "atraso", "passos_por_coluna"});
        !keys)
        return failed(keys);
    ObjectiveFile o;
    const toml::node* tipo = t.get("tipo");
    if (!tipo) return fail("`objetivo`: falta `tipo`");
    auto tipo_text = as_string(*tipo, "objetivo.tipo");
    if (!tipo_text) return failed(tipo_text);
    o.tipo = std::move(*tipo_text);
    if (const auto* n = t.get("voltam")) {
        auto cells = as_array(*n, "objetivo.voltam");
        if (!cells) return failed(cells);
        for (const toml::node& cell : **cells) {
            auto c = as_cell(cell, "objetivo.voltam");
            if (!c) return failed(c);
            o.voltam.push_back(*c);
        }
    }
    if (const auto* n = t.get("segundos"))
        if (auto set = set_uint(*n, "objetivo.segundos", o.segundos); !set) return failed(set);
    if (const auto* n = t.get("ondas")) {
        auto waves = as_array(*n, "objetivo.ondas");
        if (!waves) return failed(waves);
        for (const toml::node& wave_node : **waves) {
            auto wave = read_map_wave(wave_node);
            if (!wave) return failed(wave);
            o.ondas.push_back(std::move(*wave));
        }
    }
    if (const auto* n = t.get("meta"))
        if (auto set = set_uint(*n, "objetivo.meta", o.meta); !set) return failed(set);
    if (const auto* n = t.get("lado")) {
        auto lado = as_string(*n, "objetivo.lado");
        if (!lado) return failed(lado);
        o.lado = std::move(*lado);
    }
    if (const auto* n = t.get("atraso"))
        if (auto set = set_uint(*n, "objetivo.atraso", o.atraso); !set) return failed(set);
    if (const auto* n = t.get("passos_por_coluna"))
        if (auto set = set_uint(*n, "objetivo.passos_por_coluna", o.passos_por_coluna); !set)
            return failed(set);
    return o;
}

Got<FloorKit> read_map_floor(const toml::node& node) {
    auto table = as_table(node, "piso");
    if (!table) return failed(table);
    const toml::table& t = **table;
    if (auto keys = refuse_unknown_keys(t, "piso",
                                        {"bombas", "fogo", "velocidade", "chute", "luva", "detonador",
                                         "broca", "polvora", "picareta", "capacete", "canario", "botas"});
        !keys)
        return failed(keys);
    FloorKit f;
    auto number = [&](std::string_view key, std::uint8_t& out) -> Got<void> {
        if (const auto* n = t.get(key)) return set_uint(*n, field_path("piso", key), out);
        return {};
    };
    auto flag = [&](std::string_view key, bool& out) -> Got<void> {
        if (const auto* n = t.get(key)) {
            auto v = as_bool(*n, field_path("piso", key));
            if (!v) return failed(v);
            out = *v;
        }
        return {};
    };
    for (auto got : {number("bombas", f.bombas), number("fogo", f.fogo), number("velocidade", f.velocidade)})
        if (!got) return failed(got);
    for (auto got : {flag("chute", f.chute), flag("luva", f.luva), flag("detonador", f.detonador),
                     flag("broca", f.broca), flag("polvora", f.polvora), flag("picareta", f.picareta),
                     flag("capacete", f.capacete), flag("canario", f.canario), flag("botas", f.botas)})
        if (!got) return failed(got);
    return f;
}

Got<std::vector<MapFixedItem>> read_map_fixed_items(const toml::node& node) {
    auto list = as_array(node, "itens_fixos");
    if (!list) return failed(list);
    std::vector<MapFixedItem> out;
    for (const toml::node& entry : **list) {
        auto table = as_table(entry, "itens_fixos");
        if (!table) return failed(table);
        const toml::table& t = **table;
        if (auto keys = refuse_unknown_keys(t, "itens_fixos", {"item", "em"}); !keys) return failed(keys);
        const toml::node* item = t.get("item");
        if (!item) return fail("`itens_fixos`: falta `item`");
        const toml::node* em = t.get("em");
        if (!em) return fail("`itens_fixos`: falta `em`");
        auto cell = as_cell(*em, "itens_fixos.em");
        if (!cell) return failed(cell);
        auto name = as_string(*item, "itens_fixos.item");
        if (!name) return failed(name);
        out.push_back({std::move(*name), cell->first, cell->second});
    }
    return out;
}

Got<std::map<std::string, ActorFile>> read_map_legend(const toml::node& node) {
    auto table = as_table(node, "legenda");
    if (!table) return failed(table);
    std::map<std::string, ActorFile> out;
    for (auto&& [key, value] : **table) {
        const std::string path = field_path("legenda", key.str());
        auto entry = as_table(value, path);
        if (!entry) return failed(entry);
        const toml::table& t = **entry;
        if (auto keys = refuse_unknown_keys(t, path, {"tipo", "a_partir_de", "so_dificil"}); !keys)
            return failed(keys);
        ActorFile a;
        const toml::node* tipo = t.get("tipo");
        if (!tipo) return fail(fmt::format("`{}`: falta `tipo`", path));
        auto tipo_text = as_string(*tipo, field_path(path, "tipo"));
        if (!tipo_text) return failed(tipo_text);
        a.tipo = std::move(*tipo_text);
        if (const auto* n = t.get("a_partir_de"))
            if (auto set = set_uint(*n, field_path(path, "a_partir_de"), a.a_partir_de); !set)
                return failed(set);
        if (const auto* n = t.get("so_dificil")) {
            auto v = as_bool(*n, field_path(path, "so_dificil"));
            if (!v) return failed(v);
            a.so_dificil = *v;
        }
        out.emplace(std::string(key.str()), std::move(a));
    }
    return out;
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

// An optional key read by `read`, or the fault handed on.
template <typename T, typename F>
Got<std::optional<T>> optional_key(const toml::table& doc, std::string_view key, F&& read) {
    const toml::node* n = doc.get(key);
    if (!n) return std::optional<T>{};
    auto got = read(*n);
    if (!got) return failed(got);
    return std::optional<T>{std::move(*got)};
}

constexpr std::string_view kMapLevelKeys[] = {"objetivo", "tempo",       "alvo",   "semente", "piso",
                                              "sorteio",  "itens_fixos", "musica", "atores"};

// The keys read in document order of the checks: the first structural fault
// is the file's.
struct MapKeys {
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

Got<MapKeys> read_map_keys(const toml::table& doc) {
    if (auto keys =
            refuse_unknown_keys(doc, "",
                                {"versao", "tipo", "tema", "caixotes", "layout", "objetivo", "tempo", "alvo",
                                 "semente", "piso", "sorteio", "itens_fixos", "musica", "atores", "legenda"});
        !keys)
        return failed(keys);
    auto required = [&](std::string_view key) -> Got<const toml::node*> {
        const toml::node* n = doc.get(key);
        if (!n) return fail(fmt::format("falta `{}`", key));
        return n;
    };
    auto text = [](std::string_view what) {
        return [what](const toml::node& n) { return as_string(n, what); };
    };
    auto number = [](std::string_view what, std::uint64_t max) {
        return [what, max](const toml::node& n) { return as_uint(n, what, max); };
    };
    MapKeys k;
    auto tipo = required("tipo");
    if (!tipo) return failed(tipo);
    auto tipo_text = as_string(**tipo, "tipo");
    if (!tipo_text) return failed(tipo_text);
    k.tipo = std::move(*tipo_text);
    auto tema = optional_key<std::string>(doc, "tema", text("tema"));
    if (!tema) return failed(tema);
    k.tema = std::move(*tema);
    auto caixotes = required("caixotes");
    if (!caixotes) return failed(caixotes);
    if (auto set = set_uint(**caixotes, "caixotes", k.caixotes); !set) return failed(set);
    auto layout = required("layout");
    if (!layout) return failed(layout);
    auto layout_text = as_string(**layout, "layout");
    if (!layout_text) return failed(layout_text);
    k.layout = std::move(*layout_text);
    auto objetivo = optional_key<ObjectiveFile>(doc, "objetivo", read_map_objective);
    if (!objetivo) return failed(objetivo);
    k.objetivo = std::move(*objetivo);
    auto tempo = optional_key<std::uint64_t>(doc, "tempo", number("tempo", 65535));
    if (!tempo) return failed(tempo);
    if (*tempo) k.tempo = static_cast<std::uint16_t>(**tempo);
    auto alvo = optional_key<std::uint64_t>(doc, "alvo", number("alvo", 65535));
    if (!alvo) return failed(alvo);
    if (*alvo) k.alvo = static_cast<std::uint16_t>(**alvo);
    auto semente = optional_key<std::uint64_t>(doc, "semente",
                                               number("semente", std::numeric_limits<std::uint64_t>::max()));
    if (!semente) return failed(semente);
    k.semente = *semente;
    auto piso = optional_key<FloorKit>(doc, "piso", read_map_floor);
    if (!piso) return failed(piso);
    k.piso = *piso;
    auto sorteio = optional_key<std::vector<std::pair<std::string, std::uint8_t>>>(
        doc, "sorteio", [](const toml::node& n) { return as_counted(n, "sorteio"); });
    if (!sorteio) return failed(sorteio);
    k.sorteio = std::move(*sorteio);
    auto itens_fixos = optional_key<std::vector<MapFixedItem>>(doc, "itens_fixos", read_map_fixed_items);
    if (!itens_fixos) return failed(itens_fixos);
    k.itens_fixos = std::move(*itens_fixos);
    auto musica = optional_key<std::string>(doc, "musica", text("musica"));
    if (!musica) return failed(musica);
    k.musica = std::move(*musica);
    auto atores = optional_key<std::string>(doc, "atores", text("atores"));
    if (!atores) return failed(atores);
    k.atores = std::move(*atores);
    auto legenda = optional_key<std::map<std::string, ActorFile>>(doc, "legenda", read_map_legend);
    if (!legenda) return failed(legenda);
    k.legenda = std::move(*legenda);
    return k;
}

Result<CustomMap, MapProblem> read_map_document(const toml::table& doc) {
    // 3. The version before anything else.
    const toml::node* versao_node = doc.get("versao");
    if (!versao_node) return invalid_file("falta `versao`");
    auto versao_read = as_uint(*versao_node, "versao", 4294967295u);
    if (!versao_read) return invalid_file(std::move(versao_read).error());
    const auto versao = static_cast<std::uint32_t>(*versao_read);
    if (versao != 1) return Err{problem(ProblemKind::VersaoDesconhecida, fmt::format("versão {}", versao))};

    // 4. The record.
    auto keys = read_map_keys(doc);
    if (!keys) return invalid_file(std::move(keys).error());
    MapKeys& k = *keys;

    // 5, 6. Kind and theme.
    const std::uint8_t kind = map_kind_from_name(k.tipo);
    if (kind == 255) return Err{problem(ProblemKind::TipoDesconhecido, "tipo " + quoted_literal(k.tipo))};
    const std::string theme_text = k.tema.value_or("galeria");
    const std::uint8_t theme = theme_from_name(theme_text);
    if (theme == kUnknownTheme)
        return Err{problem(ProblemKind::TemaDesconhecido, "tema " + quoted_literal(theme_text))};

    // 7, 8. The layout.
    const std::vector<std::u32string> rows = layout_rows(k.layout);
    if (rows.empty()) return invalid_file("layout vazio");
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
    if (map.kind != MapKind::Desafio) {
        if (any_level_key || k.legenda) return invalid_file(not_a_challenge);
        return map;
    }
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
    auto actors = read_actor_grid(k.atores, k.legenda, map.width, map.height);
    if (!actors) return invalid_file(std::move(actors).error());
    level.atores = std::move(actors).value();
    map.level = std::move(level);
    return map;
}

}  // namespace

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
    Result<Objective, std::string> out{Objective{}};
    Objective& o = *out;
    if (f.tipo == "cacada") {
        o.emplace<objective::Cacada>();
    } else if (f.tipo == "chaves") {
        o.emplace<objective::Chaves>();
    } else if (f.tipo == "interruptores") {
        o.emplace<objective::Interruptores>(objective::Interruptores{f.voltam, f.segundos});
    } else if (f.tipo == "resgate") {
        o.emplace<objective::Resgate>();
    } else if (f.tipo == "sobreviver") {
        std::vector<Wave> waves;
        waves.reserve(f.ondas.size());
        for (const WaveFile& w : f.ondas) waves.push_back(Wave{w.em, w.inimigos});
        o.emplace<objective::Sobreviver>(objective::Sobreviver{std::move(waves)});
    } else if (f.tipo == "demolicao") {
        o.emplace<objective::Demolicao>();
    } else if (f.tipo == "ouro") {
        o.emplace<objective::Ouro>(objective::Ouro{f.meta});
    } else if (f.tipo == "fuga") {
        if (f.lado != "esquerda" && f.lado != "direita") {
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

Result<std::vector<PlacedActor>, std::string> read_actor_grid(
    const std::optional<std::string>& atores, const std::optional<std::map<std::string, ActorFile>>& legenda,
    std::int32_t width, std::int32_t height) {
    std::vector<PlacedActor> out;
    if (!atores) return out;
    const std::vector<std::u32string> rows = layout_rows(*atores);
    if (rows.size() != static_cast<std::size_t>(std::max(height, 0)) || height < 0)
        return Err{fmt::format("atores: {} fileiras, esperava {}", rows.size(), height)};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].size() != static_cast<std::size_t>(std::max(width, 0)) || width < 0)
            return Err{
                fmt::format("atores: fileira {} tem {} colunas, esperava {}", r, rows[r].size(), width)};
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const char32_t ch = rows[r][c];
            if (ch == U'.') continue;
            const std::string key = utf8_of(std::u32string_view(&ch, 1));
            const ActorFile* entry = nullptr;
            if (legenda)
                if (const auto it = legenda->find(key); it != legenda->end()) entry = &it->second;
            if (!entry)
                return Err{
                    fmt::format("atores: letra {} em ({}, {}) não está na legenda", char_literal(ch), c, r)};
            out.push_back(PlacedActor{
                entry->tipo, static_cast<std::int32_t>(c), static_cast<std::int32_t>(r), entry->so_dificil,
                static_cast<std::uint8_t>(entry->a_partir_de == 0 ? 1 : entry->a_partir_de)});
        }
    }
    return out;
}

std::vector<GridCell> glyph_positions(const CustomMap& map, char32_t glyph) {
    std::vector<GridCell> out;
    out.reserve(4);
    for (std::int32_t r = 0; r < map.height; ++r)
        for (std::int32_t c = 0; c < map.width; ++c) {
            const std::size_t i = static_cast<std::size_t>(r) * static_cast<std::size_t>(map.width) +
                                  static_cast<std::size_t>(c);
            if (i < map.glyphs.size() && map.glyphs[i] == glyph) out.push_back({c, r});
        }
    return out;
}

Result<CustomMap, MapProblem> read_custom_map(std::string_view text) {
    if (text.size() > kMaxMapTextBytes)
        return Err{problem(ProblemKind::CorpoGrande, fmt::format("{} bytes", text.size()))};
    toml::table doc;
    try {
        doc = toml::parse(text);
    } catch (const toml::parse_error& e) {
        return Err{problem(ProblemKind::ArquivoInvalido,
                           fmt::format("{} (linha {}, coluna {})", e.description(), e.source().begin.line,
                                       e.source().begin.column))};
    }
    return read_map_document(doc);
}

}  // namespace kestrova::core
