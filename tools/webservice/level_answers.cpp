/*
 * Builds the answers about community levels from store rows, and the refusals that list problems.
 * A detail starts from the same card a list uses, this time with the body, and adds the base
 * level, the suggestions and what depends on the caller. A refusal is written as JSON here and
 * thrown as an ApiFail, whose text error_reply then sends unchanged.
 */
#include "webservice/level_answers.hpp"

#include "protocol/web_json.hpp"

namespace kestrova::webservice {

// A refusal that names its problems, as written: the code, then the
// problems' members.
struct ProblemsRefusal {
    std::string error;
    protocol::LevelProblems problems;
};

}  // namespace kestrova::webservice

namespace kestrova::protocol {

// The specialization has to stand in the namespace of Wire, so the service's namespace is closed
// around it. names and fields pair up by position, and the order of both must change together.
template <>
struct Wire<webservice::ProblemsRefusal> {
    static constexpr std::string_view name = "ProblemsRefusal";
    static constexpr std::array<json::Key, 2> names{"error", json::Key("problems").flattened_in()};
    static auto fields(auto& v) { return std::tie(v.error, v.problems); }
};

}  // namespace kestrova::protocol

namespace kestrova::webservice {

protocol::LevelCard level_card(const LevelRow& r, const LevelCounts& n, bool with_body) {
    protocol::LevelCard card;
    card.codigo = r.code;
    card.nome = r.name;
    card.autor = r.author_nick;
    card.chave = r.key;
    card.tipo = r.kind;
    card.modos = r.modes;
    card.truques = r.tricks;
    card.simetrico = r.symmetric;
    card.vagas = r.slots;
    card.estrelas_soma = n.star_sum;
    card.estrelas_n = n.star_votes;
    card.dificuldade = r.difficulty;
    // An empty difficulty gives false here; the difficulty suggested for the level is sent apart,
    // in the detail.
    card.dificuldade_do_criador = r.difficulty.has_value();
    card.etiquetas = r.tags;
    card.jogadores = n.players;
    card.jogadores_semana = n.players_week;
    card.partidas = n.matches;
    card.vitorias = n.wins;
    card.destaque = r.featured;
    card.publicado = r.published;
    card.atualizado = r.updated;
    if (with_body) card.corpo = r.body;
    card.preview = r.preview;
    return card;
}

protocol::LevelDetail level_detail(Call& c, const LevelRow& row) {
    sql::Db& db = c.store.db();
    protocol::LevelDetail d;
    d.card = level_card(row, level_counts(db, row.code, c.now), true);
    d.descricao = row.description;
    // The row holds just the base's code, so the base is looked up on each call: one since deleted
    // or hidden is left out of the answer.
    if (row.based_on)
        if (auto base = level_by_code(db, *row.based_on); base && !base->hidden)
            d.baseado_em = protocol::LevelRef{base->code, base->name};
    LevelSuggestion suggested = level_suggestion(db, row.code);
    d.dificuldade_sugerida = suggested.difficulty;
    d.etiquetas_sugeridas = std::move(suggested.tags);
    // The route takes requests without a token, and for those the three fields below keep their
    // defaults.
    if (c.account) {
        if (auto vote = vote_of(db, row.code, c.me()))
            d.seu_voto = protocol::LevelVote{vote->stars, vote->difficulty, std::move(vote->tags)};
        d.ja_joguei = has_played(db, row.code, c.me());
        // Both sides are optional, and the account is known to be set here, so a level without an
        // author never matches.
        d.sou_autor = row.author == c.account;
    }
    d.estado = row.hidden ? "hidden" : "public";
    return d;
}

protocol::LevelProblem level_problem(std::string_view code, const std::optional<core::GridCell>& cell, bool warning) {
    protocol::LevelProblem p;
    p.codigo = std::string(code);
    // The checker's cells lie inside the map.
    if (cell) p.em = protocol::LevelCell{static_cast<std::uint32_t>(cell->col), static_cast<std::uint32_t>(cell->row)};
    p.aviso = warning;
    return p;
}

void refuse_with_problems(std::uint16_t status, std::string code, std::vector<protocol::LevelProblem> problems) {
    // The error member of the ApiFail stays empty because error_reply takes the written text
    // whenever there is one.
    std::string written = protocol::json::write_answer(ProblemsRefusal{std::move(code), {std::move(problems)}});
    throw ApiFail{status, {}, std::move(written)};
}

void refuse_with_problem(std::uint16_t status, std::string code) {
    // level_problem makes its own copy of the code, so this must come before the next line moves
    // the code away.
    std::vector<protocol::LevelProblem> one{level_problem(code)};
    refuse_with_problems(status, std::move(code), std::move(one));
}

}  // namespace kestrova::webservice
