// Publishing a community level, updating and unpublishing it, and reports
// on it. Every body is read and checked by the game's own level checker, and
// a challenge's winning tape is replayed headless before it is accepted, so
// only maps the game can build and win are listed. A refused publication or
// update names its problems, each with its cell where it has one; a refused
// unpublishing or report names its code as the service's error, the only
// form the game reads for those two.

#include <chrono>

#include "core/campaign/read/custom_read.hpp"
#include "core/campaign/run/challenge_check.hpp"
#include "core/campaign/run/custom_check.hpp"
#include "core/maps/map_ids.hpp"
#include "core/maps/registry.hpp"
#include "protocol/pass.hpp"
#include "protocol/validation.hpp"
#include "webservice/answer_write.hpp"
#include "webservice/body_read.hpp"
#include "webservice/level_answers.hpp"
#include "webservice/level_store.hpp"

namespace kestrova::webservice {
namespace {

constexpr std::size_t kMaxBodyBytes = 64 * 1024;
constexpr std::size_t kLeastName = 3;
constexpr std::size_t kMostName = 32;
constexpr std::size_t kMostDescription = 140;
constexpr std::size_t kMostTags = 3;
constexpr std::int64_t kMostLevels = 100;
constexpr std::int64_t kMostADay = 10;
constexpr std::int64_t kPublishDaySecs = 24LL * 3600;
constexpr std::int32_t kReportsToHide = 5;
constexpr std::size_t kCodeLength = 6;

// The upload as the service takes it: the game's body by its own keys, each
// member also absent or null, as a stored client may send them; the checks
// below say what each must hold, in their own order.
struct UploadTaken {
    std::optional<std::string> corpo;
    std::optional<std::string> nome;
    std::optional<std::string> descricao;
    std::optional<std::int32_t> dificuldade;
    std::optional<std::vector<std::string>> etiquetas;
    std::optional<std::string> fita;
    std::optional<std::string> baseado_em;
    static constexpr std::string_view name = body::LevelUpload::name;
    static constexpr const auto& names = body::LevelUpload::names;
    static constexpr auto fields(auto& v) {
        return std::tie(v.corpo, v.nome, v.descricao, v.dificuldade, v.etiquetas, v.fita, v.baseado_em);
    }
};

// How a route's refusal reads.
enum class Refusal { Problems, Error };

[[noreturn]] void refuse(std::uint16_t status, std::string_view code) { refuse_with_problem(status, std::string(code)); }
// A refusal a route answers either way, by the same code.
[[noreturn]] void refuse(std::uint16_t status, Refused code, Refusal as) {
    if (as == Refusal::Error) fail(status, code);
    refuse(status, protocol::api_error_name(code));
}

// A member of the wrong kind (or given twice) is refused by its own code;
// an update's body holds the same members but the base.
constexpr MemberCode kUploadCodes[] = {
    {"corpo", "corpo_invalido"},          {"nome", "nome_invalido"},       {"descricao", "descricao_invalida"},
    {"dificuldade", "dificuldade_invalida"}, {"etiquetas", "etiqueta_invalida"}, {"fita", "fita_invalida"},
    {"baseado_em", "base_inexistente"},
};

template <class Body>
Body taken_body(const Call& c, std::span<const MemberCode> codes) {
    return body_of<Body>(c, codes, [](std::string_view code) { refuse(400, code); });
}

std::size_t scalar_count(std::string_view text) {
    std::size_t n = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

std::string trimmed(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return std::string(text);
}

// Absent is no name, refused where one is required.
std::string checked_name(const std::optional<std::string>& name, bool required) {
    if (!name && !required) return {};
    const std::string t = trimmed(name.value_or(""));
    if (scalar_count(t) < kLeastName || scalar_count(t) > kMostName) refuse(400, "nome_invalido");
    return t;
}

std::optional<std::string> checked_description(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::string t = trimmed(*text);
    if (scalar_count(t) > kMostDescription) refuse(400, "descricao_invalida");
    return t;
}

std::optional<std::int32_t> checked_difficulty(std::optional<std::int32_t> difficulty) {
    if (difficulty && (*difficulty < 1 || *difficulty > 4)) refuse(400, "dificuldade_invalida");
    return difficulty;
}

// Tags of the list, at most three, each once; absent is none.
const std::optional<std::vector<std::string>>& checked_tags(const std::optional<std::vector<std::string>>& tags) {
    if (!tags) return tags;
    if (tags->size() > kMostTags) refuse(400, "etiqueta_invalida");
    for (auto it = tags->begin(); it != tags->end(); ++it) {
        if (std::find(protocol::kLevelTags.begin(), protocol::kLevelTags.end(), *it) == protocol::kLevelTags.end() ||
            std::find(tags->begin(), it, *it) != it)
            refuse(400, "etiqueta_invalida");
    }
    return tags;
}

// The body read and checked, the tape replayed: the row's map facts and
// canonical body, and the warnings to send back.
struct CheckedBody {
    BodyFacts facts;
    std::string canonical;
    std::vector<protocol::LevelProblem> warnings;
};

CheckedBody check_body(Call& c, const std::optional<std::string>& text, const std::optional<std::string>& tape,
                       std::string_view own_code) {
    if (!text) refuse(400, "corpo_invalido");
    if (text->size() > kMaxBodyBytes) refuse(413, "corpo_grande");
    auto map = core::read_custom_map(*text);
    if (!map) {
        const core::MapProblem& p = map.error();
        refuse_with_problems(422, std::string(core::problem_key(p)), {level_problem(core::problem_key(p), p.cell)});
    }
    auto checked = core::build_and_check_custom_map(*map);
    std::vector<protocol::LevelProblem> blocking, warnings;
    for (const core::MapProblem& p : checked ? checked->problems : checked.error())
        (p.warning ? warnings : blocking).push_back(level_problem(core::problem_key(p), p.cell, p.warning));
    if (!blocking.empty()) {
        std::string first = blocking.front().codigo;
        refuse_with_problems(422, std::move(first), std::move(blocking));
    }
    if (map->kind == core::MapKind::Desafio) {
        if (!tape || tape->empty()) refuse(422, "fita_faltando");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(c.s.options.challenge_check_ms);
        // The replay takes up to a few tenths of a second and needs nothing
        // of the store: the store is free for everyone else meanwhile.
        const auto proved = c.unlocked([&] {
            const core::MapUnderTest under_test(checked->map);
            return core::check_challenge(*tape, checked->map.id,
                                         [&] { return std::chrono::steady_clock::now() > deadline; });
        });
        if (!proved) refuse(422, core::problem_key(proved.error()));
    }
    auto canonical = core::write_custom_map(*map);
    if (!canonical) refuse(400, "corpo_invalido");
    auto facts = read_level_body(*canonical);
    if (!facts) refuse(400, "corpo_invalido");
    if (level_with_key(c.store.db(), facts->key, own_code)) refuse(409, "copia");
    return CheckedBody{std::move(*facts), std::move(canonical).value(), std::move(warnings)};
}

// The checked body and what the core read of it, into the row.
void take_body(LevelRow& row, CheckedBody& checked) {
    row.body = std::move(checked.canonical);
    row.key = std::move(checked.facts.key);
    row.kind = std::move(checked.facts.kind);
    row.modes = std::move(checked.facts.modes);
    row.tricks = std::move(checked.facts.tricks);
    row.symmetric = checked.facts.symmetric;
    row.slots = checked.facts.slots;
    row.preview = std::move(checked.facts.preview);
}

std::vector<std::string> fitting(const std::vector<std::string>& tags, std::string_view kind) {
    std::vector<std::string> out;
    for (const std::string& t : tags)
        if (protocol::level_tag_fits(t, kind)) out.push_back(t);
    return out;
}

std::string new_level_code(sql::Db& db) {
    for (;;) {
        std::uint8_t bytes[kCodeLength];
        random_bytes(bytes, sizeof bytes);
        std::string code;
        for (std::uint8_t b : bytes) code += protocol::kCodeAlphabet[b % protocol::kCodeAlphabet.size()];
        if (!level_by_code(db, code)) return code;
    }
}

void check_level_limits(Call& c) {
    if (levels_by(c.store.db(), c.me(), std::nullopt) >= kMostLevels) refuse(429, "limite_de_mapas");
    if (levels_by(c.store.db(), c.me(), c.now - kPublishDaySecs) >= kMostADay) refuse(429, "limite_do_dia");
}

// The caller's own level of the path's code, not under review.
LevelRow own_level(Call& c, Refusal as) {
    auto row = level_by_code(c.store.db(), c.params[0]);
    if (!row || (row->hidden && row->author != c.account)) fail(404, Refused::NotFound);
    if (row->author != c.account) refuse(403, Refused::NotYours, as);
    if (row->hidden) refuse(409, Refused::UnderReview, as);
    return std::move(*row);
}

peer::HttpReply published_reply(std::uint16_t status, const std::string& code,
                                std::vector<protocol::LevelProblem> warnings) {
    return answer(protocol::Published{code, std::move(warnings)}, status);
}

}  // namespace

peer::HttpReply post_level(Call& c) {
    const UploadTaken body = taken_body<UploadTaken>(c, kUploadCodes);
    sql::Db& db = c.store.db();
    const std::string name = checked_name(body.nome, true);
    const std::string description = checked_description(body.descricao).value_or("");
    const auto tags = checked_tags(body.etiquetas).value_or(std::vector<std::string>{});
    const auto difficulty = checked_difficulty(body.dificuldade);
    const auto& base = body.baseado_em;
    if (const auto created = account_created_at(db, c.me()); created && c.now - *created < c.s.options.new_account_secs)
        refuse(403, "conta_nova");
    check_level_limits(c);
    if (base) {
        const auto row = level_by_code(db, *base);
        if (!row || row->hidden) refuse(422, "base_inexistente");
    }
    CheckedBody checked = check_body(c, body.corpo, body.fita, "");
    // The store went on while the tape was replayed: another publication
    // of the same account may have reached a limit meanwhile.
    check_level_limits(c);
    for (const std::string& t : tags)
        if (!protocol::level_tag_fits(t, checked.facts.kind)) refuse(400, "etiqueta_invalida");

    LevelRow row;
    row.code = new_level_code(db);
    row.author = c.me();
    row.author_nick = c.store.account(c.me())->nick;
    row.name = name;
    row.description = description;
    take_body(row, checked);
    row.difficulty = difficulty;
    row.tags = tags;
    row.published = row.updated = c.now;
    row.based_on = base;
    insert_level(db, row);
    return published_reply(201, row.code, std::move(checked.warnings));
}

peer::HttpReply put_level(Call& c) {
    LevelRow row = own_level(c, Refusal::Problems);
    const body::LevelChanges body = taken_body<body::LevelChanges>(c, kUploadCodes);
    if (const std::string name = checked_name(body.nome, false); !name.empty()) row.name = name;
    if (auto description = checked_description(body.descricao)) row.description = std::move(*description);
    const auto& tags = checked_tags(body.etiquetas);
    if (body.dificuldade) row.difficulty = checked_difficulty(body.dificuldade);
    std::vector<protocol::LevelProblem> warnings;
    if (body.corpo) {
        CheckedBody checked = check_body(c, body.corpo, body.fita, row.code);
        own_level(c, Refusal::Problems);  // still there, and still the caller's, after the replay
        take_body(row, checked);
        warnings = std::move(checked.warnings);
    }
    if (tags) {
        for (const std::string& t : *tags)
            if (!protocol::level_tag_fits(t, row.kind)) refuse(400, "etiqueta_invalida");
        row.tags = *tags;
    } else {
        // A body of another kind keeps only the tags that still fit it.
        row.tags = fitting(row.tags, row.kind);
    }
    row.updated = c.now;
    update_level(c.store.db(), row);
    return published_reply(200, row.code, std::move(warnings));
}

peer::HttpReply delete_level_route(Call& c) {
    const LevelRow row = own_level(c, Refusal::Error);
    delete_level(c.store.db(), row.code);
    return no_content();
}

peer::HttpReply post_level_report(Call& c) {
    auto row = level_by_code(c.store.db(), c.params[0]);
    if (!row || (row->hidden && row->author != c.account)) fail(404, Refused::NotFound);
    if (row->hidden) fail(409, Refused::UnderReview);
    // The body's one member of its own code.
    static constexpr MemberCode kCodes[] = {{"motivo", "motivo_invalido"}};
    const std::string reason =
        body_of<body::LevelReported>(c, kCodes, [](std::string_view) { fail(400, Refused::ReasonInvalid); }).motivo;
    static constexpr std::string_view kReasons[] = {"ofensivo", "quebrado", "copia", "spam"};
    if (std::find(std::begin(kReasons), std::end(kReasons), reason) == std::end(kReasons)) fail(400, Refused::ReasonInvalid);
    if (!add_report(c.store.db(), row->code, c.me(), reason, c.now)) fail(409, Refused::AlreadyReported);
    // Enough players saw something wrong: held back until someone looks.
    if (report_count(c.store.db(), row->code) >= kReportsToHide)
        c.store.db().query("UPDATE levels SET hidden = 1 WHERE code = ?1").bind(1, row->code).run();
    return no_content();
}

}  // namespace kestrova::webservice
