// The community levels: pages of cards by order and filters, one level's
// detail with its body, the player's own levels, and a play reported on a
// level. Cards of a page come without their bodies; a level held back is in
// no list and only its author sees its detail.

#include <algorithm>
#include <charconv>
#include <cmath>

#include "webservice/answer_write.hpp"
#include "webservice/body_read.hpp"
#include "webservice/level_answers.hpp"
#include "webservice/level_store.hpp"

namespace kestrova::webservice {
namespace {

// Answers the level routes. get_levels turns the query into filters, walks the visible levels
// once, sorts what is left and cuts out one page. Ranked keeps a row together with its counts and
// measures, so sorting and building cards need no further counting; score serves the orders by
// plays and mean the order by rating. The routes for a single level go through known_level, which
// decides whether the caller may know of it.
struct Ranked {
    LevelRow row;
    LevelCounts counts;
    std::int64_t score = 0;  // the order's measure, larger first
    double mean = 0;
};

// Both bounds are included and the whole text must be a number. The page number, read with 1 to
// 1,000,000, refuses "0" and "2x" with 400.
std::int64_t parse_int(std::string_view text, std::int64_t lo, std::int64_t hi) {
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) fail(400, Refused::BadRequest);
    return v;
}

// Only these two exact spellings pass; "1" or "True" is refused.
bool parse_flag(std::string_view text) {
    if (text == "true") return true;
    if (text == "false") return false;
    fail(400, Refused::BadRequest);
}

// Null means the key was not sent, which differs from a key sent empty. The pointer leads into
// c.query and is valid only as long as that entry is.
const std::string* query_value(const Call& c, const char* key) {
    const auto it = c.query.find(key);
    return it == c.query.end() ? nullptr : &it->second;
}

std::string fold(std::string_view text) { return fold_case(text); }

// One shared key is enough. An empty list of wanted keys gives false, so callers must skip the
// test when no filter was sent, or every level would be dropped.
bool any_of_listed(const std::vector<std::string>& have, const std::vector<std::string>& listed) {
    for (const std::string& want : listed)
        if (std::find(have.begin(), have.end(), want) != have.end()) return true;
    return false;
}

// The level of a code, known to the caller: held back ones only to their
// author.
LevelRow known_level(Call& c) {
    auto row = level_by_code(c.store.db(), c.params[0]);
    // A hidden level and an unknown code get the same 404, so the answer does not reveal that the
    // level exists. A caller without an account is refused before the authors are compared.
    if (!row || (row->hidden && (!c.account || row->author != c.account))) fail(404, Refused::NotFound);
    return std::move(*row);
}

// The search field offers "name, @author or code": a part of the name or the
// author's nick, "@" and a part of the nick, or a part of the code.
bool matches_search(const LevelRow& row, const std::string& folded) {
    // Needs a non-empty text that is already folded, which get_levels sees to. "@ana" looks for
    // "ana" in the nick alone, and a bare "@" matches every level.
    if (folded.front() == '@') return fold(row.author_nick).find(folded.substr(1)) != std::string::npos;
    return fold(row.name).find(folded) != std::string::npos ||
           fold(row.author_nick).find(folded) != std::string::npos ||
           fold(row.code).find(folded) != std::string::npos;
}

}  // namespace

peer::HttpReply get_levels(Call& c) {
    const std::string order = query_value(c, "ordem") ? *query_value(c, "ordem") : std::string("em_alta");
    static constexpr std::string_view kOrders[] = {"em_alta", "mais_jogados", "mais_bem_avaliados",
                                                   "novos",   "destaques",    "dos_amigos"};
    if (std::find(std::begin(kOrders), std::end(kOrders), order) == std::end(kOrders)) fail(400, Refused::BadRequest);
    // Used by "mais_jogados" only; "em_alta" always counts the last week. Empty means no lower
    // bound in time.
    std::optional<std::int64_t> since = c.now - kLevelWeekSecs;
    if (const std::string* p = query_value(c, "periodo")) {
        if (*p == "mes")
            since = c.now - kLevelMonthSecs;
        else if (*p == "sempre")
            since.reset();
        else if (*p != "semana")
            fail(400, Refused::BadRequest);
    }
    const std::int64_t page = query_value(c, "pagina") ? parse_int(*query_value(c, "pagina"), 1, 1'000'000) : 1;
    const std::string* kind = query_value(c, "tipo");
    const std::string* mode = query_value(c, "modo");
    std::vector<std::int64_t> difficulties;
    if (const std::string* d = query_value(c, "dificuldade"))
        for (const std::string& part : split_keys(*d)) difficulties.push_back(parse_int(part, 1, 4));
    const std::vector<std::string> tags = query_value(c, "etiquetas") ? split_keys(*query_value(c, "etiquetas"))
                                                                       : std::vector<std::string>{};
    const std::vector<std::string> tricks =
        query_value(c, "truques") ? split_keys(*query_value(c, "truques")) : std::vector<std::string>{};
    // Sending "false" is the same as not sending it: it does not ask for the asymmetric levels.
    const bool symmetric = query_value(c, "simetrico") && parse_flag(*query_value(c, "simetrico"));
    // -1: not asked for.
    const std::int64_t slots = query_value(c, "vagas") ? parse_int(*query_value(c, "vagas"), 0, 64) : -1;
    const std::int64_t stars = query_value(c, "estrelas") ? parse_int(*query_value(c, "estrelas"), 0, 5) : -1;
    // The flag is parsed before the account is tested, so a bad value is refused for everyone,
    // while a good one is ignored for a caller without an account.
    const bool unplayed = query_value(c, "nao_joguei") && parse_flag(*query_value(c, "nao_joguei")) && c.account;
    const std::string search = query_value(c, "q") ? fold(*query_value(c, "q")) : std::string();

    std::vector<std::int64_t> friends;
    // Without an account the list stays empty, and this order then answers an empty page.
    if (order == "dos_amigos" && c.account) friends = c.store.friends(c.me());
    std::vector<Ranked> found;
    for (LevelRow& row : visible_levels(c.store.db())) {
        if (order == "destaques" && !row.featured) continue;
        if (order == "dos_amigos" &&
            (!row.author || std::find(friends.begin(), friends.end(), *row.author) == friends.end()))
            continue;
        if (kind && row.kind != *kind) continue;
        if (mode && std::find(row.modes.begin(), row.modes.end(), *mode) == row.modes.end()) continue;
        // Once a difficulty is asked for, levels that have none are dropped too.
        if (!difficulties.empty() && (!row.difficulty || std::find(difficulties.begin(), difficulties.end(),
                                                                   std::int64_t{*row.difficulty}) == difficulties.end()))
            continue;
        if (!tags.empty() && !any_of_listed(row.tags, tags)) continue;
        if (!tricks.empty() && !any_of_listed(row.tricks, tricks)) continue;
        if (symmetric && !row.symmetric) continue;
        if (slots >= 0 && row.slots != slots) continue;
        if (!search.empty() && !matches_search(row, search)) continue;
        // Asks the database for each row, so it comes after the tests that need only the row.
        if (unplayed && has_played(c.store.db(), row.code, c.me())) continue;
        // The row is moved from here; later steps must read r.row.
        Ranked r{std::move(row), {}, 0, 0};
        r.counts = level_counts(c.store.db(), r.row.code, c.now);
        r.mean = r.counts.star_votes ? double(r.counts.star_sum) / r.counts.star_votes : 0;
        // The small margin keeps a mean that should equal the limit from failing by rounding.
        // Stars summing to 11 over 3 votes give 3.67, which passes 3 and fails 4. A level without
        // votes fails even when 0 is asked.
        if (stars >= 0 && (r.counts.star_votes == 0 || r.mean + 1e-9 < double(stars))) continue;
        // Keeps one or two high votes from topping the rating order.
        if (order == "mais_bem_avaliados" && r.counts.star_votes < 3) continue;
        // The other orders leave score at 0, so every pair ties and the stable sort keeps the
        // order of the walk.
        if (order == "em_alta") r.score = plays_since(c.store.db(), r.row.code, c.now - kLevelWeekSecs);
        if (order == "mais_jogados") r.score = plays_since(c.store.db(), r.row.code, since);
        found.push_back(std::move(r));
    }
    // The list already runs newest first, which breaks every tie.
    std::stable_sort(found.begin(), found.end(), [&](const Ranked& a, const Ranked& b) {
        if (order == "mais_bem_avaliados") return a.mean > b.mean;
        return a.score > b.score;
    });
    const std::size_t total = found.size();
    // Pages count from 1. One past the end starts beyond total, so the loop adds nothing and the
    // answer is an empty page, not an error.
    const std::size_t first = static_cast<std::size_t>(page - 1) * kLevelsPerPage;
    protocol::LevelPage out;
    for (std::size_t i = first; i < total && i < first + kLevelsPerPage; ++i)
        out.mapas.push_back(level_card(found[i].row, found[i].counts, false));
    out.pagina = static_cast<std::uint32_t>(page);
    out.total = static_cast<std::int64_t>(total);
    // Rounds up: one level more than a full page makes two pages, and no levels make none.
    out.paginas = static_cast<std::uint32_t>((total + kLevelsPerPage - 1) / kLevelsPerPage);
    return answer(out);
}

peer::HttpReply get_level(Call& c) { return answer(level_detail(c, known_level(c))); }

peer::HttpReply get_my_levels(Call& c) {
    protocol::MyLevels out;
    // Includes the player's hidden levels, which estado tells apart.
    for (const LevelRow& row : levels_of(c.store.db(), c.me())) {
        protocol::MyLevel& level = out.mapas.emplace_back();
        level.card = level_card(row, level_counts(c.store.db(), row.code, c.now), false);
        level.estado = row.hidden ? "hidden" : "public";
        level.denuncias = report_count(c.store.db(), row.code);
    }
    return answer(out);
}

peer::HttpReply post_level_play(Call& c) {
    const LevelRow row = known_level(c);
    // Ignores its argument, so a malformed body, an unknown result and too long a play all get the
    // same answer.
    const auto refuse = [](std::string_view) { refuse_with_problem(400, "resultado_invalido"); };
    static constexpr MemberCode kCodes[] = {{"resultado", "resultado_invalido"}, {"segundos", "resultado_invalido"}};
    const auto played = body_of<body::LevelPlayed>(c, kCodes, refuse);
    const std::string& result = played.resultado;
    // A play of exactly kMaxPlaySecs is still accepted.
    if ((result != "vitoria" && result != "derrota" && result != "empate") || played.segundos > kMaxPlaySecs)
        refuse(result);
    add_play(c.store.db(), row.code, c.me(), result, played.segundos, c.now);
    return no_content();
}

}  // namespace kestrova::webservice
