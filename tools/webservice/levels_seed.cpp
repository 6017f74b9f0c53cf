// Community levels for a development store, so a new player has levels to
// open: arenas made from our built-in ones, a battle-royale world and the
// first carried campaign level as a challenge, with plays and votes that
// give every order something to sort. Once per store.

#include <iterator>
#include <string>

#include "base/log.hpp"
#include "core/game/trick.hpp"
#include "core/maps/generated.hpp"
#include "protocol/validation.hpp"
#include "webservice/level_store.hpp"
#include "webservice/service_impl.hpp"

namespace kestrova::webservice {
namespace {

// Gives a store its first levels, and hides or shows one that is already there. Seeding runs under
// the service's mutex in one transaction: each table entry names a function that builds a map,
// which is written out as a body, read back for its facts and inserted with plays and votes. The
// running count n picks the author, the publishing date and the stars. A marker in the store's
// meta, set just before the commit, makes later calls return at once.
constexpr std::int64_t kSeedDay = 24 * 3600;

// The first galleries of the campaign, as a player would publish them.
core::CustomMap first_shift() {
    static constexpr const char* kRows[] = {
        "###############", "#12_......#...#", "#_#.#.#.#.#.#.#", "#__...........#", "#.#.###.#.#.#.#",
        "#.............#", "#.#.#.#.#.###.#", "#...#.........#", "#.#.#.#.#.#.#.#", "#.............#",
        "#.#.#.#.#.#_#_#", "#X..#......_34#", "###############"};
    core::CustomMap map = core::classic_layout(core::MapKind::Desafio, 15, 13);
    map.glyphs.clear();
    // Glyphs go in row by row, fifteen to a row and thirteen rows, the size asked of
    // classic_layout. Each char becomes one glyph, so the rows must stay plain ASCII.
    for (const char* row : kRows)
        for (const char* p = row; *p; ++p) map.glyphs.push_back(static_cast<char32_t>(*p));
    map.caixotes = 40;
    core::CustomLevel& level = *map.level;
    level.objetivo = core::objective::Cacada{};
    level.atores = {{"toupeira", 9, 3, false, 1}, {"toupeira", 5, 5, false, 1}, {"toupeira", 13, 5, false, 4},
                    {"toupeira", 11, 7, false, 1}, {"toupeira", 5, 9, false, 2}, {"toupeira", 9, 9, false, 3}};
    level.tempo = 180;
    level.alvo = 75;
    level.semente = 11;
    level.piso.bombas = 1;
    level.piso.fogo = 2;
    level.sorteio = {{"bomba", 2}, {"fogo", 2}, {"velocidade", 1}};
    return map;
}

// Holds a function instead of a map, so the table can be constexpr and each use builds a fresh
// map.
struct Seed {
    const char* code;
    const char* name;
    const char* description;
    core::CustomMap (*map)();
    std::int32_t difficulty;  // 0: none chosen
    const char* tags;
    bool featured;
    // Counts for the table's own levels only; the numbered ones bring their own number of plays
    // but keep votes.
    std::int32_t plays;
    std::int32_t votes;
};

template <core::Trick T>
core::CustomMap builtin() {
    return core::sample_custom_map(T);
}
core::CustomMap royale() { return core::br_world_layout(31, 0x4B45535452ull); }

// The challenge must stay the last entry: the numbered levels find it by position.
constexpr Seed kSeeds[] = {
    {"PAXAL2", "Paiol do Zé", "Barris por toda parte: cuidado com a corrente.", builtin<core::Trick::Paiol>, 2,
     "caotico", true, 14, 5},
    {"CRSTA3", "Cristais da Serra", "Os cristais refletem o fogo.", builtin<core::Trick::Cristal>, 3, "", false, 9, 4},
    {"BRTGM4", "Britadeira", "Esteiras e alavancas.", builtin<core::Trick::Britagem>, 0, "", false, 6, 3},
    {"ESCRD5", "Escoras Velhas", "Derrube as escoras no momento certo.", builtin<core::Trick::Escorada>, 2, "", false,
     3, 1},
    {"RAMAL6", "Ramal Sete", "Vagonetes cruzando a arena.", builtin<core::Trick::Ramal>, 1, "", false, 1, 0},
    {"MATA8X", "Mata Fechada", "Um mundo pequeno para oito.", royale, 0, "", true, 5, 3},
    {"GRUTA7", "Primeiro Turno", "A primeira galeria, só toupeiras.", first_shift, 1, "", false, 8, 4},
};

}  // namespace

void WebService::seed_levels(std::size_t at_least) {
    std::lock_guard lock(impl_->mutex);
    ServiceStore& store = *impl_->store;
    if (store.meta("levels")) return;
    const std::int64_t now = impl_->now();
    sql::Transaction tx(store.db());
    std::vector<std::int64_t> people;
    {
        auto q = store.db().query("SELECT id FROM accounts ORDER BY id LIMIT 12");
        while (q.step()) people.push_back(q.integer(0));
    }
    // Tops the list up to four people. Below four, the query has listed every account, so a nick
    // already held belongs to someone in the list, and people is not empty when its size divides
    // below.
    for (const char* nick : {"Zeca", "Duda", "Tito", "Rafa"})
        if (people.size() < 4 && !store.account_by_nick(nick))
            people.push_back(store.insert_account(nick, std::nullopt, std::nullopt, now - 200 * kSeedDay,
                                                  store.current_season(now).id));
    std::size_t n = 0;
    const auto put = [&](const Seed& s, std::string code, std::string name, std::int32_t plays) {
        auto body = core::write_custom_map(s.map());
        auto facts = body ? read_level_body(*body) : Result<BodyFacts, std::string>(Err(body.error().message));
        // A map that fails is logged and skipped without moving n, so the next one takes its
        // author and date.
        if (!facts) {
            log::warn("serviço web: o mapa semeado {} não vale: {}", code, facts.error());
            return;
        }
        const std::int64_t author = people[n % people.size()];
        LevelRow row;
        row.code = std::move(code);
        row.author = author;
        row.author_nick = store.account(author)->nick;
        row.name = std::move(name);
        row.description = s.description;
        row.body = *body;
        row.key = facts->key;
        row.kind = facts->kind;
        row.modes = facts->modes;
        row.tricks = facts->tricks;
        row.symmetric = facts->symmetric;
        row.slots = facts->slots;
        row.preview = facts->preview;
        if (s.difficulty) row.difficulty = s.difficulty;
        row.tags = split_keys(s.tags);
        row.featured = s.featured;
        // Levels go back three days at a time: the first is 3 days old, the seventh 21.
        row.published = row.updated = now - static_cast<std::int64_t>(n + 1) * 3 * kSeedDay;
        insert_level(store.db(), row);
        for (std::int32_t p = 0; p < plays; ++p) {
            // Turns begin with the person after the author; with four people the author's own
            // comes at p = 3.
            const std::int64_t who = people[(n + 1 + static_cast<std::size_t>(p)) % people.size()];
            // Every third play is a win: of 14, those at p = 0, 3, 6, 9 and 12. The dates repeat
            // after ten plays.
            add_play(store.db(), row.code, who, p % 3 == 0 ? "vitoria" : "derrota", 60 + 7 * p,
                     now - (p % 10) * kSeedDay - 3600);
        }
        for (std::int32_t v = 0; v < s.votes; ++v) {
            const std::int64_t who = people[(n + 1 + static_cast<std::size_t>(v)) % people.size()];
            // Voters come in the same order as the players, but an author casts no vote on their
            // own level.
            if (who == author) continue;
            put_vote(store.db(), row.code, who, LevelVoteRow{3 + (v + static_cast<std::int32_t>(n)) % 3, {}, {}});
        }
        ++n;
    };
    for (const Seed& s : kSeeds) put(s, s.code, s.name, s.plays);
    // The further levels: the templates again under numbered names, one
    // challenge in every eleven, their plays spread so every order differs
    // from the first seven's.
    constexpr std::size_t kChallenge = std::size(kSeeds) - 1;
    // k moves on even when a map is skipped, so the cap ends the loop if nothing gets stored. With
    // six entries before the challenge, k = 10 picks the challenge and k = 11 picks entry 5.
    for (std::size_t k = 0; n < at_least && k < 900; ++k) {
        const Seed& s = kSeeds[k % 11 == 10 ? kChallenge : k % kChallenge];
        std::string code = "SEMA";
        // The last two characters are k written in base of the alphabet's size, so codes differ
        // while k is below that size squared.
        code += protocol::kCodeAlphabet[k / protocol::kCodeAlphabet.size() % protocol::kCodeAlphabet.size()];
        code += protocol::kCodeAlphabet[k % protocol::kCodeAlphabet.size()];
        put(s, std::move(code), std::string(s.name) + " " + std::to_string(k + 2),
            static_cast<std::int32_t>((k * 7) % 17));
    }
    store.set_meta("levels", static_cast<std::int64_t>(n));
    tx.commit();
}

bool WebService::set_level_hidden(std::string_view code, bool hidden) {
    std::lock_guard lock(impl_->mutex);
    sql::Db& db = impl_->store->db();
    db.query("UPDATE levels SET hidden = ?2 WHERE code = ?1").bind(1, code).bind(2, std::int64_t{hidden}).run();
    // Tells whether the code named a level. The mutex is still held, so the count is that of the
    // UPDATE above.
    return db.changes() > 0;
}

}  // namespace kestrova::webservice
