#pragma once
// The community levels as the web service's replies describe them: a
// level's card, a page of cards, a level's detail and the player's own
// levels, the answer to publishing, and the problems the service's check
// found. Beside web_records.hpp so the many files that include that one do
// not carry these. Keys of the fixed vocabularies (kinds, modes, tricks,
// tags, problem keys) stay as the service sent them, known or not.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/debug_text.hpp"
#include "protocol/json/member_key.hpp"

namespace kestrova::protocol {

struct LevelCard {
    std::string codigo;
    std::string nome;
    std::string autor;
    std::string chave;
    std::string tipo;
    std::vector<std::string> modos;
    std::vector<std::string> truques;
    bool simetrico = false;
    std::int32_t vagas = 0;
    std::int32_t estrelas_soma = 0;
    std::int32_t estrelas_n = 0;
    std::optional<std::int32_t> dificuldade;
    bool dificuldade_do_criador = false;
    std::vector<std::string> etiquetas;
    std::int32_t jogadores = 0;
    std::int32_t jogadores_semana = 0;
    std::int32_t partidas = 0;
    std::int32_t vitorias = 0;
    bool destaque = false;
    std::int64_t publicado = 0;
    std::int64_t atualizado = 0;
    std::optional<std::string> corpo;  // the whole level; "" is a level of no text, none is no level sent
    std::optional<std::string> preview;
    // Made, copied and ended in protocol/web_levels.cpp, once, not in every file that copies the record.
    LevelCard();
    LevelCard(const LevelCard&);
    LevelCard(LevelCard&&) noexcept;
    LevelCard& operator=(const LevelCard&);
    LevelCard& operator=(LevelCard&&) noexcept;
    ~LevelCard();

    friend bool operator==(const LevelCard&, const LevelCard&) = default;
};

struct LevelPage {
    std::vector<LevelCard> mapas;
    std::uint32_t pagina = 0;
    std::int64_t total = 0;
    std::uint32_t paginas = 0;
    friend bool operator==(const LevelPage&, const LevelPage&) = default;
};

struct LevelRef {
    std::string codigo;
    std::string nome;
    friend bool operator==(const LevelRef&, const LevelRef&) = default;
};

// A vote on a level: the request body that casts it, and the player's own
// vote as a level's detail gives it back.
struct LevelVote {
    std::int32_t estrelas = 0;
    std::optional<std::int32_t> dificuldade;
    std::vector<std::string> etiquetas;
    friend bool operator==(const LevelVote&, const LevelVote&) = default;
};

// A level's detail and each of the player's own levels: the record's own
// members with the card's beside them in one object, the card's first.
struct LevelDetail {
    std::string descricao;
    std::optional<LevelRef> baseado_em;
    std::optional<std::int32_t> dificuldade_sugerida;
    std::vector<std::string> etiquetas_sugeridas;
    std::optional<LevelVote> seu_voto;
    bool ja_joguei = false;
    bool sou_autor = false;
    std::string estado;  // "hidden": held back from the lists
    LevelCard card;
    friend bool operator==(const LevelDetail&, const LevelDetail&) = default;
};

struct MyLevel {
    std::string estado;
    std::int32_t denuncias = 0;
    LevelCard card;
    friend bool operator==(const MyLevel&, const MyLevel&) = default;
};

struct MyLevels {
    std::vector<MyLevel> mapas;
    friend bool operator==(const MyLevels&, const MyLevels&) = default;
};

// A map cell a problem is at, sent as the pair [column, row].
struct LevelCell {
    std::uint32_t column = 0;
    std::uint32_t row = 0;
    friend bool operator==(const LevelCell&, const LevelCell&) = default;
};

struct LevelProblem {
    std::string codigo;
    std::optional<LevelCell> em;
    bool aviso = false;  // only a warning: the level is published all the same
    friend bool operator==(const LevelProblem&, const LevelProblem&) = default;
};

struct Published {
    std::string codigo;
    std::vector<LevelProblem> avisos;
    friend bool operator==(const Published&, const Published&) = default;
};

struct LevelProblems {
    std::vector<LevelProblem> problemas;
    friend bool operator==(const LevelProblems&, const LevelProblems&) = default;
};

// ---- descriptions ----

template <>
struct Wire<LevelCard> : RecordWire<Wire<LevelCard>> {
    static constexpr std::string_view name = "LevelCard";
    static constexpr std::array<std::string_view, 23> names{
        "codigo",       "nome",        "autor",     "chave",      "tipo",     "modos",
        "truques",      "simetrico",   "vagas",     "estrelas_soma", "estrelas_n", "dificuldade",
        "dificuldade_do_criador", "etiquetas", "jogadores", "jogadores_semana", "partidas", "vitorias",
        "destaque",     "publicado",   "atualizado", "corpo",     "preview"};
    static auto fields(auto& v) {
        return std::tie(v.codigo, v.nome, v.autor, v.chave, v.tipo, v.modos, v.truques, v.simetrico, v.vagas,
                        v.estrelas_soma, v.estrelas_n, v.dificuldade, v.dificuldade_do_criador, v.etiquetas,
                        v.jogadores, v.jogadores_semana, v.partidas, v.vitorias, v.destaque, v.publicado,
                        v.atualizado, v.corpo, v.preview);
    }
};
template <>
struct Wire<LevelPage> : RecordWire<Wire<LevelPage>> {
    static constexpr std::string_view name = "LevelPage";
    static constexpr std::array<std::string_view, 4> names{"mapas", "pagina", "total", "paginas"};
    static auto fields(auto& v) { return std::tie(v.mapas, v.pagina, v.total, v.paginas); }
};
template <>
struct Wire<LevelRef> : RecordWire<Wire<LevelRef>> {
    static constexpr std::string_view name = "LevelRef";
    static constexpr std::array<std::string_view, 2> names{"codigo", "nome"};
    static auto fields(auto& v) { return std::tie(v.codigo, v.nome); }
};
template <>
struct Wire<LevelVote> : RecordWire<Wire<LevelVote>> {
    static constexpr std::string_view name = "LevelVote";
    // Only the stars are required.
    static constexpr std::array<json::Key, 3> names{"estrelas", json::Key("dificuldade").or_default(),
                                                    json::Key("etiquetas").or_default()};
    static auto fields(auto& v) { return std::tie(v.estrelas, v.dificuldade, v.etiquetas); }
};
template <>
struct Wire<LevelDetail> : RecordWire<Wire<LevelDetail>> {
    static constexpr std::string_view name = "LevelDetail";
    static constexpr std::array<json::Key, 9> names{
        json::Key("card").flattened_in(), "descricao", "baseado_em", "dificuldade_sugerida", "etiquetas_sugeridas",
        "seu_voto", "ja_joguei", "sou_autor", "estado"};
    static auto fields(auto& v) {
        return std::tie(v.card, v.descricao, v.baseado_em, v.dificuldade_sugerida, v.etiquetas_sugeridas,
                        v.seu_voto, v.ja_joguei, v.sou_autor, v.estado);
    }
};
template <>
struct Wire<MyLevel> : RecordWire<Wire<MyLevel>> {
    static constexpr std::string_view name = "MyLevel";
    static constexpr std::array<json::Key, 3> names{json::Key("card").flattened_in(), "estado", "denuncias"};
    static auto fields(auto& v) { return std::tie(v.card, v.estado, v.denuncias); }
};
template <>
struct Wire<MyLevels> : RecordWire<Wire<MyLevels>> {
    static constexpr std::string_view name = "MyLevels";
    static constexpr std::array<std::string_view, 1> names{"mapas"};
    static auto fields(auto& v) { return std::tie(v.mapas); }
};
template <>
struct Wire<LevelCell> : RecordWire<Wire<LevelCell>> {
    static constexpr std::string_view name = "LevelCell";
    static constexpr bool as_array = true;
    static constexpr std::array<std::string_view, 2> names{"column", "row"};
    static auto fields(auto& v) { return std::tie(v.column, v.row); }
};
template <>
struct Wire<LevelProblem> : RecordWire<Wire<LevelProblem>> {
    static constexpr std::string_view name = "LevelProblem";
    // Only the code is required, in the array form too.
    static constexpr std::array<json::Key, 3> names{"codigo", json::Key("em").or_default(),
                                                    json::Key("aviso").or_default()};
    static auto fields(auto& v) { return std::tie(v.codigo, v.em, v.aviso); }
};
template <>
struct Wire<Published> : RecordWire<Wire<Published>> {
    static constexpr std::string_view name = "Published";
    static constexpr std::array<json::Key, 2> names{"codigo", json::Key("avisos").or_default()};
    static auto fields(auto& v) { return std::tie(v.codigo, v.avisos); }
};
template <>
struct Wire<LevelProblems> : RecordWire<Wire<LevelProblems>> {
    static constexpr std::string_view name = "LevelProblems";
    static constexpr std::array<std::string_view, 1> names{"problemas"};
    static auto fields(auto& v) { return std::tie(v.problemas); }
};

}  // namespace kestrova::protocol
