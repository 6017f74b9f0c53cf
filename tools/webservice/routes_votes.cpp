// A player's vote on a community level: one to five stars, a difficulty or
// none, and up to three tags that the level's kind takes. Only a player with
// a play of the level recorded votes, never its author; a second vote
// replaces the first. The answer is the level's detail as it now stands.

#include <algorithm>
#include <array>
#include <cmath>

#include "protocol/pass.hpp"
#include "webservice/answer_write.hpp"
#include "webservice/body_read.hpp"
#include "webservice/level_answers.hpp"
#include "webservice/level_store.hpp"

namespace kestrova::webservice {
namespace {

inline constexpr std::size_t kMaxVoteTags = 3;

// Refusals in the problems form the game reads for votes.
[[noreturn]] void refuse(std::uint16_t status, const char* code) { refuse_with_problem(status, code); }

constexpr MemberCode kVoteCodes[] = {
    {"estrelas", "estrelas_invalidas"}, {"dificuldade", "dificuldade_invalida"}, {"etiquetas", "etiqueta_invalida"}};

LevelVoteRow read_vote(Call& c, std::string_view kind) {
    const auto vote = body_of<protocol::LevelVote>(c, kVoteCodes, [](std::string_view code) {
        refuse(400, std::string(code).c_str());
    });
    LevelVoteRow v;
    if (vote.estrelas < 1 || vote.estrelas > 5) refuse(400, "estrelas_invalidas");
    v.stars = vote.estrelas;
    if (vote.dificuldade && (*vote.dificuldade < 1 || *vote.dificuldade > 4)) refuse(400, "dificuldade_invalida");
    v.difficulty = vote.dificuldade;
    if (vote.etiquetas.size() > kMaxVoteTags) refuse(400, "etiqueta_invalida");
    for (const std::string& key : vote.etiquetas) {
        if (!protocol::level_tag_fits(key, kind)) refuse(400, "etiqueta_invalida");
        if (std::find(v.tags.begin(), v.tags.end(), key) == v.tags.end()) v.tags.push_back(key);
    }
    return v;
}

}  // namespace

LevelSuggestion level_suggestion(sql::Db& db, std::string_view code) {
    LevelSuggestion out;
    auto q = db.query("SELECT difficulty, tags FROM level_votes WHERE code = ?1");
    q.bind(1, code);
    std::int64_t difficulty_sum = 0, difficulty_votes = 0;
    std::array<std::int32_t, protocol::kLevelTags.size()> counts{};
    while (q.step()) {
        if (const auto d = q.opt_integer(0)) {
            difficulty_sum += *d;
            ++difficulty_votes;
        }
        for (const std::string& key : split_keys(q.text(1)))
            for (std::size_t i = 0; i < counts.size(); ++i)
                if (protocol::kLevelTags[i] == key) ++counts[i];
    }
    if (difficulty_votes > 0)
        out.difficulty = static_cast<std::int32_t>(
            std::lround(static_cast<double>(difficulty_sum) / static_cast<double>(difficulty_votes)));
    std::array<std::size_t, protocol::kLevelTags.size()> order{};
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Most voted first; a tie keeps the tag list's order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return counts[a] > counts[b]; });
    for (const std::size_t i : order)
        if (counts[i] > 0 && out.tags.size() < kMaxVoteTags) out.tags.emplace_back(protocol::kLevelTags[i]);
    return out;
}

peer::HttpReply post_level_vote(Call& c) {
    sql::Db& db = c.store.db();
    auto row = level_by_code(db, c.params[0]);
    if (!row || (row->hidden && row->author != c.account)) fail(404, Refused::NotFound);
    if (row->author == c.account) refuse(403, "voto_proprio");
    if (!has_played(db, row->code, c.me())) refuse(403, "sem_partida");
    put_vote(db, row->code, c.me(), read_vote(c, row->kind));
    return answer(level_detail(c, *row));
}

}  // namespace kestrova::webservice
