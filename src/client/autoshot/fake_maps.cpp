/*
 * Answers the client's level requests from a fixed table of twelve invented levels, without a
 * server. `answer_fake_level_request` picks the answer by request type; the list, the detail and
 * the player's own levels are then built on `fake_level_card`, which lays out the level's map
 * afresh on every call and derives the card from it. Nothing here changes at run time, so votes
 * and plays leave no trace and the same request gets the same answer.
 */
#include "client/autoshot/fake_maps.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "client/text_rules.hpp"
#include "core/game/trick.hpp"
#include "core/maps/generated.hpp"
#include "core/maps/map_ids.hpp"

namespace kestrova::client::autoshot::fake_maps {

namespace {

using std::string_view_literals::operator""sv;

// These keys end up in a card's `modos`, where `kept_by` compares them letter for letter with the
// query's mode.
constexpr std::array kArenaModes = {"classic"sv, "deathmatch"sv, "gold"sv, "paint"sv};
constexpr std::array kClassicDeathmatch = {"classic"sv, "deathmatch"sv};
constexpr std::array kClassicGold = {"classic"sv, "gold"sv};
constexpr std::array kCampaign = {"campaign"sv};
constexpr std::array kRoyale = {"br"sv};

constexpr std::array kTags0 = {"caotico"sv, "bonito"sv};
constexpr std::array kTags1 = {"quebra_cabeca"sv, "bom_em_grupo"sv};
constexpr std::array kTags2 = {"campo_aberto"sv, "caotico"sv};
constexpr std::array kTags3 = {"rapido"sv, "estrategico"sv};
constexpr std::array kTags4 = {"equilibrado"sv};
constexpr std::array kTags5 = {"equilibrado"sv, "campo_aberto"sv};
constexpr std::array kTags6 = {"sobrevivencia"sv, "contra_o_relogio"sv};
constexpr std::array kTags7 = {"criativo"sv, "caotico"sv};
constexpr std::array kTags8 = {"estrategico"sv};
constexpr std::array kTags9 = {"labirinto"sv, "apertado"sv};
constexpr std::array kTags10 = {"criativo"sv};
constexpr std::array kTags11 = {"bonito"sv, "estrategico"sv};

// The three templates turn layout arguments into functions without parameters, so a table row can
// hold the function itself and the map is built only when it is called.
template <core::Trick T>
core::CustomMap trick_sample() {
    return core::sample_custom_map(T);
}
template <core::MapKind K, std::int32_t W, std::int32_t H>
core::CustomMap classic() {
    return core::classic_layout(K, W, H);
}
template <std::int32_t Side, std::uint64_t Seed>
core::CustomMap world() {
    return core::br_world_layout(Side, Seed);
}

// Published three days apart, the newest first.
constexpr std::int64_t kNewest = 1792740800;
constexpr std::int64_t kApart = 259200;

// A row's position matters as well as its contents: `fake_level_card` derives the publishing date
// and the symmetry flag from it, so inserting a row shifts both for the rows after it. Codes must
// differ even when case is ignored, because lookup stops at the first match.
const std::array<FakeLevel, 12> kLevels = {{
    {"KR7PZD", "Encruzilhada", "Zeca",
     "Barris no meio e quatro corredores de água: quem atravessa primeiro manda na rodada.",
     trick_sample<core::Trick::Paiol>, kArenaModes, kTags0, 142, 31, 3, 1284, 5310, true},
    {"MNA4QE", "Mina Velha", "Duda", "Ache a saída antes que o gás tome a galeria. Dá para jogar em dupla.",
     classic<core::MapKind::Desafio, 21, 13>, kCampaign, kTags1, 88, 21, 2, 402, 977, false},
    {"BRX9LT", "Garimpo Sem Fim", "Tito",
     "Clareiras grandes para trinta e dois mineiros e um anel de pilares no centro.", world<45, 11>, kRoyale, kTags2,
     51, 12, 3, 733, 1210, true},
    {"TRM3VH", "Caldeirão", "Rafa", "Gêiseres que jogam a dinamite longe. Fique de olho no aviso do chão.",
     trick_sample<core::Trick::Termal>, kArenaModes, kTags3, 60, 15, 4, 518, 1840, false},
    {"GLR8WA", "Ponte de Gelo", "Juca", "Água rasa por toda parte: a dinamite molhada não explode.",
     trick_sample<core::Trick::Alagada>, kClassicDeathmatch, kTags4, 38, 9, 2, 260, 702, false},
    {"XDZ2PK", "Xadrez", "Lelo", "Pilares a cada duas casas e nada mais. O clássico dos clássicos.",
     classic<core::MapKind::Arena, 15, 13>, kArenaModes, kTags5, 9, 2, 1, 41, 77, false},
    {"FRN6YC", "Fornalha", "Nina", "Sobreviva às ondas de vagalumes até o elevador chegar.",
     classic<core::MapKind::Desafio, 15, 13>, kCampaign, kTags6, 33, 8, 4, 188, 640, false},
    {"ESM5RB", "Esteira Maluca", "Caju", "Tudo anda. A alavanca inverte as esteiras quando a chama passa por ela.",
     trick_sample<core::Trick::Britagem>, kArenaModes, kTags7, 70, 17, 3, 655, 2104, true},
    {"GAJ7NU", "Gaiola de Ouro", "Beto", "Gaiolas que fecham sozinhas e muito ouro solto no meio.",
     trick_sample<core::Trick::Gaiolas>, kClassicGold, kTags8, 45, 11, 2, 301, 812, false},
    {"BRL4MS", "Labirinto Real", "Mel", "Corredores estreitos para oito: não há onde se esconder por muito tempo.",
     world<31, 5>, kRoyale, kTags9, 20, 6, 2, 97, 150, false},
    {"RML3KQ", "Trem das Onze", "Kiko", "O carrinho do ramal passa pelo meio. Pegue carona com a dinamite.",
     trick_sample<core::Trick::Ramal>, kArenaModes, kTags10, 27, 7, 3, 144, 389, false},
    {"CRS8DV", "Cristalina", "Zeca", "Os cristais dobram a chama: mire na quina.",
     trick_sample<core::Trick::Cristal>, kArenaModes, kTags11, 12, 4, 3, 66, 120, false},
}};

// The order is the order of the player's own list, and `own_levels` shows the third entry as
// hidden.
constexpr std::array kOwnCodes = {"MNA4QE"sv, "BRL4MS"sv, "XDZ2PK"sv};

std::vector<std::string> strings(std::span<const std::string_view> list) {
    return {list.begin(), list.end()};
}

std::string_view kind_key(core::MapKind kind) {
    switch (kind) {
        case core::MapKind::Arena: return "arena";
        case core::MapKind::Desafio: return "desafio";
        default: return "br";
    }
}

// Arena and Desafio maps have fixed seats; for other kinds the width decides, so a map 31 wide
// seats 8. A width not listed gives 0, so a new side length in the table needs a case here.
std::int32_t seats_of(const core::CustomMap& map) {
    switch (map.kind) {
        case core::MapKind::Arena: return 4;
        case core::MapKind::Desafio: return 2;
        default: break;
    }
    switch (map.width) {
        case 31: return 8;
        case 45: return 16;
        case 55: return 24;
        case 63: return 32;
        default: return 0;
    }
}

// Every s-th cell of every s-th row, s the step that brings the longer side
// to 32 cells or fewer.
std::string text_picture(const core::CustomMap& map) {
    const std::int32_t longest = std::max(map.width, map.height);
    // Division by 32 rounded up: a side of 31 gives 1 and keeps each cell, while 45 gives 2 and
    // leaves 23 cells.
    const std::int32_t s = std::max<std::int32_t>(1, (longest + 31) / 32);
    std::string out;
    for (std::int32_t row = 0; row < map.height; row += s) {
        if (row > 0) out += '\n';
        // Collected as UTF-32 so that each cell is one element, then encoded a row at a time.
        std::u32string line;
        for (std::int32_t col = 0; col < map.width; col += s) {
            const std::size_t at = static_cast<std::size_t>(row) * static_cast<std::size_t>(map.width) +
                                   static_cast<std::size_t>(col);
            // Glyphs are stored row by row; a cell beyond their end is drawn as '#' instead of
            // being read.
            line += at < map.glyphs.size() ? map.glyphs[at] : U'#';
        }
        out += core::utf8_of(line);
    }
    return out;
}

bool same_code(std::string_view a, std::string_view b) {
    // The sizes are compared first because `std::equal` reads as many characters of `b` as `a`
    // has. Only the letters a to z are folded.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
               return up(x) == up(y);
           });
}

std::optional<std::size_t> level_index(std::string_view code) {
    for (std::size_t i = 0; i < kLevels.size(); ++i)
        if (same_code(kLevels[i].code, code)) return i;
    return std::nullopt;
}

bool is_own(std::string_view code) {
    return std::any_of(kOwnCodes.begin(), kOwnCodes.end(), [&](std::string_view c) { return same_code(c, code); });
}

// The filters add up: a card must pass each one that is set. A text starting with '@' searches the
// author, any other the name, both as a substring in lower case: "@ze" keeps the two levels by
// Zeca. A lone '@' leaves an empty search, which matches every author.
bool kept_by(const protocol::LevelCard& card, const api::LevelsQuery& query) {
    if (query.tipo && *query.tipo != card.tipo) return false;
    if (query.modo && std::find(card.modos.begin(), card.modos.end(), *query.modo) == card.modos.end()) return false;
    const std::string q = lower_text(query.q.value_or(""));
    if (q.empty()) return true;
    if (q.front() == '@') return lower_text(card.autor).find(q.substr(1)) != std::string::npos;
    return lower_text(card.nome).find(q) != std::string::npos;
}

api::ApiResult level_page(const api::LevelsQuery& query) {
    protocol::LevelPage page;
    for (std::size_t i = 0; i < kLevels.size(); ++i) {
        protocol::LevelCard card = fake_level_card(i, kLevels[i]);
        if (kept_by(card, query)) page.mapas.push_back(std::move(card));
    }
    const bool unfiltered = !query.tipo && !query.modo && query.q.value_or("").empty();
    // The unfiltered list claims 128 levels though it carries twelve, which makes the page count
    // 2. A filtered list counts its real matches: mode "br" gives two cards, a total of 2 and one
    // page.
    page.total = unfiltered ? 128 : static_cast<std::int64_t>(page.mapas.size());
    page.pagina = 1;
    page.paginas = static_cast<std::int64_t>(page.mapas.size()) < page.total ? 2 : 1;
    return api::ApiReply{api::reply::LevelPage{std::move(page)}};
}

api::ApiResult level_detail(std::string_view code) {
    const std::optional<std::size_t> n = level_index(code);
    // An unknown code is a failure with status 404, not an empty optional, so the request still
    // counts as answered.
    if (!n) {
        api::ApiError missing;
        missing.error = api::ApiErrorCode::NotFound;
        return Err{api::ApiFailure{api::failure::Service{404, missing}}};
    }
    const FakeLevel& level = kLevels[*n];
    protocol::LevelDetail detail;
    detail.card = fake_level_card(*n, level);
    // Royale cards carry only a preview, so the full map text is written here for the detail.
    if (!detail.card.corpo) detail.card.corpo = core::write_custom_map(level.map()).value();
    detail.descricao = std::string(level.description);
    detail.dificuldade_sugerida = level.difficulty;
    // Compares the table's own spelling, so a code requested in lower case gets the reference too.
    if (level.code == "KR7PZD") detail.baseado_em = protocol::LevelRef{"PAYLKX", "Paiol"};
    detail.estado = "public";
    detail.sou_autor = is_own(level.code);
    detail.ja_joguei = !detail.sou_autor;
    return api::ApiReply{api::reply::LevelDetail{std::move(detail)}};
}

api::ApiResult own_levels() {
    protocol::MyLevels mine;
    // A local view, because `next_own_fake_level` shortens the span it is given.
    std::span<const std::string_view> codes = kOwnCodes;
    while (auto level = next_own_fake_level(codes)) mine.mapas.push_back(std::move(*level));
    // The check keeps the index valid if the own list gets shorter.
    if (mine.mapas.size() >= 3) {
        mine.mapas[2].estado = "hidden";
        mine.mapas[2].denuncias = 1;
    }
    return api::ApiReply{api::reply::MyLevels{std::move(mine)}};
}

}  // namespace

std::span<const FakeLevel> fake_levels() { return kLevels; }

std::span<const std::string_view> own_fake_level_codes() { return kOwnCodes; }

protocol::LevelCard fake_level_card(std::size_t n, const FakeLevel& level) {
    const core::CustomMap map = level.map();
    // The templates are fixed maps the writer always takes.
    std::string text = core::write_custom_map(map).value();
    const bool royale = map.kind == core::MapKind::Br;
    protocol::LevelCard card;
    card.codigo = std::string(level.code);
    card.nome = std::string(level.name);
    card.autor = std::string(level.author);
    // The key comes from the written text, so changing a template's layout changes it. It must be
    // taken before the text is moved into `corpo` below.
    card.chave = core::key_hex(core::map_id_of(text));
    card.tipo = std::string(kind_key(map.kind));
    card.modos = strings(level.modes);
    card.etiquetas = strings(level.tags);
    card.vagas = seats_of(map);
    // A card has either a reduced picture or the full text, never both.
    if (royale) card.preview = text_picture(map);
    else card.corpo = std::move(text);
    card.estrelas_soma = level.star_sum;
    card.estrelas_n = level.votes;
    card.dificuldade = level.difficulty;
    card.jogadores = level.players;
    // Whole-number shares of the player count: 1284 players give 183 this week and 428 wins.
    card.jogadores_semana = level.players / 7;
    card.vitorias = level.players / 3;
    card.partidas = level.matches;
    card.destaque = level.featured;
    // Set by position, not measured on the map: entries 0, 3 and 6 get it, while entry 9 is a
    // royale map and does not.
    card.simetrico = n % 3 == 0 && !royale;
    // True below five votes, which in this table means "Xadrez" with 2 and "Cristalina" with 4.
    card.dificuldade_do_criador = level.votes < 5;
    // Entry 0 has the newest date and entry 11 lies 33 days before it.
    card.publicado = card.atualizado = kNewest - kApart * static_cast<std::int64_t>(n);
    return card;
}

// Takes codes off the front of the caller's span until one is found in the table, skipping unknown
// ones. The span then starts after that code, so repeated calls walk the list; an empty result
// means it is used up.
std::optional<protocol::MyLevel> next_own_fake_level(std::span<const std::string_view>& codes) {
    while (!codes.empty()) {
        const std::string_view code = codes.front();
        codes = codes.subspan(1);
        if (const auto n = level_index(code)) return protocol::MyLevel{"public", 0, fake_level_card(*n, kLevels[*n])};
    }
    return std::nullopt;
}

// An empty result means the request is not one of the level requests handled here, and the caller
// has to deal with it.
std::optional<api::ApiResult> answer_fake_level_request(const api::ApiRequest& request) {
    if (const auto* list = std::get_if<api::ListLevels>(&request)) return level_page(list->query);
    if (const auto* get = std::get_if<api::GetLevel>(&request)) return level_detail(get->code);
    // A vote gets the level's detail with its star sum and vote count unchanged.
    if (const auto* vote = std::get_if<api::VoteLevel>(&request)) return level_detail(vote->code);
    if (std::holds_alternative<api::RecordLevelPlay>(request) || std::holds_alternative<api::ReportLevel>(request))
        return api::ApiResult{api::ApiReply{api::reply::Done{}}};
    if (std::holds_alternative<api::GetMyLevels>(request)) return own_levels();
    return std::nullopt;
}

}  // namespace kestrova::client::autoshot::fake_maps
