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

// A structural fault of the file; carried to the top of the reader, which
// turns it into one arquivo_invalido problem.
struct FileError {
    std::string message;
};

[[noreturn]] void fail(std::string message) { throw FileError{std::move(message)}; }

std::string field_path(std::string_view path, std::string_view key) {
    return path.empty() ? std::string(key) : fmt::format("{}.{}", path, key);
}

void refuse_unknown_keys(const toml::table& table, std::string_view path, std::initializer_list<std::string_view> known) {
    for (auto&& [key, value] : table) {
        (void)value;
        if (std::find(known.begin(), known.end(), key.str()) == known.end()) {
            if (path.empty()) fail(fmt::format("campo desconhecido `{}`", key.str()));
            fail(fmt::format("`{}`: campo desconhecido `{}`", path, key.str()));
        }
    }
}

std::uint64_t as_uint(const toml::node& node, std::string_view what, std::uint64_t max) {
    const auto* v = node.as_integer();
    if (!v || v->get() < 0 || static_cast<std::uint64_t>(v->get()) > max)
        fail(fmt::format("`{}` precisa ser um inteiro de 0 a {}", what, max));
    return static_cast<std::uint64_t>(v->get());
}

std::int32_t as_i32(const toml::node& node, std::string_view what) {
    const auto* v = node.as_integer();
    if (!v || v->get() < std::numeric_limits<std::int32_t>::min() || v->get() > std::numeric_limits<std::int32_t>::max())
        fail(fmt::format("`{}` precisa ser um inteiro de 32 bits", what));
    return static_cast<std::int32_t>(v->get());
}

std::string as_string(const toml::node& node, std::string_view what) {
    const auto* v = node.as_string();
    if (!v) fail(fmt::format("`{}` precisa ser um texto", what));
    return v->get();
}

bool as_bool(const toml::node& node, std::string_view what) {
    const auto* v = node.as_boolean();
    if (!v) fail(fmt::format("`{}` precisa ser verdadeiro ou falso", what));
    return v->get();
}

const toml::table& as_table(const toml::node& node, std::string_view what) {
    const auto* v = node.as_table();
    if (!v) fail(fmt::format("`{}` precisa ser uma tabela", what));
    return *v;
}

const toml::array& as_array(const toml::node& node, std::string_view what) {
    const auto* v = node.as_array();
    if (!v) fail(fmt::format("`{}` precisa ser uma lista", what));
    return *v;
}

std::pair<std::int32_t, std::int32_t> as_cell(const toml::node& node, std::string_view what) {
    const toml::array& a = as_array(node, what);
    if (a.size() != 2) fail(fmt::format("`{}` precisa ser [coluna, fileira]", what));
    return {as_i32(*a.get(0), what), as_i32(*a.get(1), what)};
}

// [text, count] pairs: drawn items, wave enemies.
std::vector<std::pair<std::string, std::uint8_t>> as_counted(const toml::node& node, std::string_view what) {
    std::vector<std::pair<std::string, std::uint8_t>> out;
    for (const toml::node& entry : as_array(node, what)) {
        const toml::array& pair = as_array(entry, what);
        if (pair.size() != 2) fail(fmt::format("`{}` precisa de pares [texto, quantidade]", what));
        out.emplace_back(as_string(*pair.get(0), what), static_cast<std::uint8_t>(as_uint(*pair.get(1), what, 255)));
    }
    return out;
}

ObjectiveFile read_objective_file(const toml::node& node) {
    const toml::table& t = as_table(node, "objetivo");
    refuse_unknown_keys(t, "objetivo",
                        {"tipo", "voltam", "segundos", "ondas", "meta", "lado", "atraso", "passos_por_coluna"});
    ObjectiveFile o;
    const toml::node* tipo = t.get("tipo");
    if (!tipo) fail("`objetivo`: falta `tipo`");
    o.tipo = as_string(*tipo, "objetivo.tipo");
    if (const auto* n = t.get("voltam"))
        for (const toml::node& cell : as_array(*n, "objetivo.voltam")) o.voltam.push_back(as_cell(cell, "objetivo.voltam"));
    if (const auto* n = t.get("segundos")) o.segundos = static_cast<std::uint16_t>(as_uint(*n, "objetivo.segundos", 65535));
    if (const auto* n = t.get("ondas"))
        for (const toml::node& wave_node : as_array(*n, "objetivo.ondas")) {
            const toml::table& w = as_table(wave_node, "objetivo.ondas");
            refuse_unknown_keys(w, "objetivo.ondas", {"em", "inimigos"});
            WaveFile wave;
            const toml::node* em = w.get("em");
            if (!em) fail("`objetivo.ondas`: falta `em`");
            wave.em = static_cast<std::uint16_t>(as_uint(*em, "objetivo.ondas.em", 65535));
            const toml::node* enemies = w.get("inimigos");
            if (!enemies) fail("`objetivo.ondas`: falta `inimigos`");
            wave.inimigos = as_counted(*enemies, "objetivo.ondas.inimigos");
            o.ondas.push_back(std::move(wave));
        }
    if (const auto* n = t.get("meta")) o.meta = static_cast<std::uint8_t>(as_uint(*n, "objetivo.meta", 255));
    if (const auto* n = t.get("lado")) o.lado = as_string(*n, "objetivo.lado");
    if (const auto* n = t.get("atraso")) o.atraso = static_cast<std::uint16_t>(as_uint(*n, "objetivo.atraso", 65535));
    if (const auto* n = t.get("passos_por_coluna"))
        o.passos_por_coluna = static_cast<std::uint16_t>(as_uint(*n, "objetivo.passos_por_coluna", 65535));
    return o;
}

FloorKit read_floor(const toml::node& node) {
    const toml::table& t = as_table(node, "piso");
    refuse_unknown_keys(t, "piso",
                        {"bombas", "fogo", "velocidade", "chute", "luva", "detonador", "broca", "polvora", "picareta",
                         "capacete", "canario", "botas"});
    FloorKit f;
    auto number = [&](std::string_view key, std::uint8_t& out) {
        if (const auto* n = t.get(key)) out = static_cast<std::uint8_t>(as_uint(*n, field_path("piso", key), 255));
    };
    auto flag = [&](std::string_view key, bool& out) {
        if (const auto* n = t.get(key)) out = as_bool(*n, field_path("piso", key));
    };
    number("bombas", f.bombas);
    number("fogo", f.fogo);
    number("velocidade", f.velocidade);
    flag("chute", f.chute);
    flag("luva", f.luva);
    flag("detonador", f.detonador);
    flag("broca", f.broca);
    flag("polvora", f.polvora);
    flag("picareta", f.picareta);
    flag("capacete", f.capacete);
    flag("canario", f.canario);
    flag("botas", f.botas);
    return f;
}

std::vector<MapFixedItem> read_fixed_items(const toml::node& node) {
    std::vector<MapFixedItem> out;
    for (const toml::node& entry : as_array(node, "itens_fixos")) {
        const toml::table& t = as_table(entry, "itens_fixos");
        refuse_unknown_keys(t, "itens_fixos", {"item", "em"});
        const toml::node* item = t.get("item");
        if (!item) fail("`itens_fixos`: falta `item`");
        const toml::node* em = t.get("em");
        if (!em) fail("`itens_fixos`: falta `em`");
        const auto [c, r] = as_cell(*em, "itens_fixos.em");
        out.push_back({as_string(*item, "itens_fixos.item"), c, r});
    }
    return out;
}

std::map<std::string, ActorFile> read_map_legend(const toml::node& node) {
    std::map<std::string, ActorFile> out;
    for (auto&& [key, value] : as_table(node, "legenda")) {
        const std::string path = field_path("legenda", key.str());
        const toml::table& t = as_table(value, path);
        refuse_unknown_keys(t, path, {"tipo", "a_partir_de", "so_dificil"});
        ActorFile a;
        const toml::node* tipo = t.get("tipo");
        if (!tipo) fail(fmt::format("`{}`: falta `tipo`", path));
        a.tipo = as_string(*tipo, field_path(path, "tipo"));
        if (const auto* n = t.get("a_partir_de")) a.a_partir_de = static_cast<std::uint8_t>(as_uint(*n, field_path(path, "a_partir_de"), 255));
        if (const auto* n = t.get("so_dificil")) a.so_dificil = as_bool(*n, field_path(path, "so_dificil"));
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

constexpr std::string_view kMapLevelKeys[] = {"objetivo", "tempo",       "alvo",   "semente", "piso",
                                           "sorteio",  "itens_fixos", "musica", "atores"};

Result<CustomMap, MapProblem> read_document(const toml::table& doc) {
    // 3. The version before anything else.
    const toml::node* versao_node = doc.get("versao");
    if (!versao_node) return Err{problem(ProblemKind::ArquivoInvalido, "falta `versao`")};
    const auto versao = static_cast<std::uint32_t>(as_uint(*versao_node, "versao", 4294967295u));
    if (versao != 1) return Err{problem(ProblemKind::VersaoDesconhecida, fmt::format("versão {}", versao))};

    // 4. The record.
    refuse_unknown_keys(doc, "",
                        {"versao", "tipo", "tema", "caixotes", "layout", "objetivo", "tempo", "alvo", "semente", "piso",
                         "sorteio", "itens_fixos", "musica", "atores", "legenda"});
    auto required = [&](std::string_view key) -> const toml::node& {
        const toml::node* n = doc.get(key);
        if (!n) fail(fmt::format("falta `{}`", key));
        return *n;
    };
    const std::string tipo = as_string(required("tipo"), "tipo");
    std::optional<std::string> tema;
    if (const auto* n = doc.get("tema")) tema = as_string(*n, "tema");
    const auto caixotes = static_cast<std::uint32_t>(as_uint(required("caixotes"), "caixotes", 4294967295u));
    const std::string layout = as_string(required("layout"), "layout");
    std::optional<ObjectiveFile> objetivo;
    if (const auto* n = doc.get("objetivo")) objetivo = read_objective_file(*n);
    std::optional<std::uint16_t> tempo, alvo;
    if (const auto* n = doc.get("tempo")) tempo = static_cast<std::uint16_t>(as_uint(*n, "tempo", 65535));
    if (const auto* n = doc.get("alvo")) alvo = static_cast<std::uint16_t>(as_uint(*n, "alvo", 65535));
    std::optional<std::uint64_t> semente;
    if (const auto* n = doc.get("semente")) semente = as_uint(*n, "semente", std::numeric_limits<std::uint64_t>::max());
    std::optional<FloorKit> piso;
    if (const auto* n = doc.get("piso")) piso = read_floor(*n);
    std::optional<std::vector<std::pair<std::string, std::uint8_t>>> sorteio;
    if (const auto* n = doc.get("sorteio")) sorteio = as_counted(*n, "sorteio");
    std::optional<std::vector<MapFixedItem>> itens_fixos;
    if (const auto* n = doc.get("itens_fixos")) itens_fixos = read_fixed_items(*n);
    std::optional<std::string> musica;
    if (const auto* n = doc.get("musica")) musica = as_string(*n, "musica");
    std::optional<std::string> atores;
    if (const auto* n = doc.get("atores")) atores = as_string(*n, "atores");
    std::optional<std::map<std::string, ActorFile>> legenda;
    if (const auto* n = doc.get("legenda")) legenda = read_map_legend(*n);

    // 5, 6. Kind and theme.
    const std::uint8_t kind = map_kind_from_name(tipo);
    if (kind == 255) return Err{problem(ProblemKind::TipoDesconhecido, "tipo " + quoted_literal(tipo))};
    const std::string theme_text = tema.value_or("galeria");
    const std::uint8_t theme = theme_from_name(theme_text);
    if (theme == kUnknownTheme) return Err{problem(ProblemKind::TemaDesconhecido, "tema " + quoted_literal(theme_text))};

    // 7, 8. The layout.
    const std::vector<std::u32string> rows = layout_rows(layout);
    if (rows.empty()) return Err{problem(ProblemKind::ArquivoInvalido, "layout vazio")};
    const std::size_t width = rows.front().size();
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (rows[r].size() != width)
            return Err{problem(ProblemKind::ArquivoInvalido,
                               fmt::format("layout: fileira {} tem {} colunas, esperava {}", r, rows[r].size(), width))};

    CustomMap map;
    map.glyphs = fill_layout(rows);
    map.width = static_cast<std::int32_t>(width);
    map.height = static_cast<std::int32_t>(rows.size());
    map.kind = static_cast<MapKind>(kind);
    map.theme = theme;
    map.versao = 1;
    map.caixotes = caixotes;

    // 9. The level keys.
    const bool any_level_key = std::any_of(std::begin(kMapLevelKeys), std::end(kMapLevelKeys),
                                           [&](std::string_view key) { return doc.contains(key); });
    const std::string not_a_challenge =
        fmt::format("o tipo {} não tem os campos do Desafio", quoted_literal(map_kind_name(map.kind)));
    if (map.kind != MapKind::Desafio) {
        if (any_level_key || legenda) return Err{problem(ProblemKind::ArquivoInvalido, not_a_challenge)};
        return map;
    }
    if (!objetivo) return Err{problem(ProblemKind::ArquivoInvalido, "falta `objetivo`")};
    auto objective = objective_from_file(*objetivo);
    if (!objective) return Err{problem(ProblemKind::ArquivoInvalido, std::move(objective).error())};
    CustomLevel level;
    level.objetivo = std::move(objective).value();
    if (itens_fixos) level.itens_fixos = std::move(*itens_fixos);
    if (!tempo) return Err{problem(ProblemKind::ArquivoInvalido, "falta `tempo`")};
    if (!alvo) return Err{problem(ProblemKind::ArquivoInvalido, "falta `alvo`")};
    if (!semente) return Err{problem(ProblemKind::ArquivoInvalido, "falta `semente`")};
    level.tempo = *tempo;
    level.alvo = *alvo;
    level.semente = *semente;
    if (piso) level.piso = *piso;
    if (sorteio) level.sorteio = std::move(*sorteio);
    if (musica) level.musica = std::move(*musica);
    auto actors = read_actor_grid(atores, legenda, map.width, map.height);
    if (!actors) return Err{problem(ProblemKind::ArquivoInvalido, std::move(actors).error())};
    level.atores = std::move(actors).value();
    map.level = std::move(level);
    return map;
}

}  // namespace

std::string quoted_literal(std::string_view text) {
    std::string out = "\"";
    for (char32_t c : line_chars(text)) {
        switch (c) {
            case U'"': out += "\\\""; break;
            case U'\\': out += "\\\\"; break;
            case U'\t': out += "\\t"; break;
            case U'\r': out += "\\r"; break;
            case U'\n': out += "\\n"; break;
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
        o.emplace<objective::Fuga>(
            objective::Fuga{*f.lado == "esquerda" ? Side::Esquerda : Side::Direita, f.atraso, f.passos_por_coluna});
    } else {
        return Err{"objetivo desconhecido: " + f.tipo};
    }
    return out;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

Result<std::vector<PlacedActor>, std::string> read_actor_grid(const std::optional<std::string>& atores,
                                                              const std::optional<std::map<std::string, ActorFile>>& legenda,
                                                              std::int32_t width, std::int32_t height) {
    std::vector<PlacedActor> out;
    if (!atores) return out;
    const std::vector<std::u32string> rows = layout_rows(*atores);
    if (rows.size() != static_cast<std::size_t>(std::max(height, 0)) || height < 0)
        return Err{fmt::format("atores: {} fileiras, esperava {}", rows.size(), height)};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].size() != static_cast<std::size_t>(std::max(width, 0)) || width < 0)
            return Err{fmt::format("atores: fileira {} tem {} colunas, esperava {}", r, rows[r].size(), width)};
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const char32_t ch = rows[r][c];
            if (ch == U'.') continue;
            const std::string key = utf8_of(std::u32string_view(&ch, 1));
            const ActorFile* entry = nullptr;
            if (legenda)
                if (const auto it = legenda->find(key); it != legenda->end()) entry = &it->second;
            if (!entry)
                return Err{fmt::format("atores: letra {} em ({}, {}) não está na legenda", char_literal(ch), c, r)};
            out.push_back(PlacedActor{entry->tipo, static_cast<std::int32_t>(c), static_cast<std::int32_t>(r),
                                      entry->so_dificil,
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
            const std::size_t i = static_cast<std::size_t>(r) * static_cast<std::size_t>(map.width) + static_cast<std::size_t>(c);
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
    try {
        return read_document(doc);
    } catch (const FileError& e) {
        return Err{problem(ProblemKind::ArquivoInvalido, e.message)};
    }
}

}  // namespace kestrova::core
