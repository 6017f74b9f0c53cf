// The account client's answer readers on answers of a typical size, from
// the received bytes to the whole record.
#include <benchmark/benchmark.h>

#include <string>

#include "base/check.hpp"
#include "client/api/records_account.hpp"
#include "client/api/records_clan.hpp"
#include "client/api/records_levels.hpp"
#include "client/api/records_progress.hpp"
#include "client/api/records_standings.hpp"

namespace {

namespace api = kestrova::client::api;

// Ready JSON, pasted without quotes as a nested object into the account, leaderboard and profile
// answers; a profile's past seasons repeat it too.
const std::string kSeason = R"({"id": 12, "name": "Temporada do Cobre", "starts_at": 1767225600, "ends_at": 1775001600})";

// One mode's rating as a JSON object: i = 4 gives battle_royale with 1348 points at position 304.
// The remainder keeps the index within the five boards.
std::string rating(int i) {
    static const char* const boards[] = {"classic", "deathmatch", "gold", "paint", "battle_royale"};
    return "{\"mode\": \"" + std::string(boards[i % 5]) + "\", \"points\": " + std::to_string(1200 + 37 * i) +
           ", \"position\": " + std::to_string(300 + i) + ", \"peak_points\": 1500, \"floor\": 1000, \"shield\": 2, "
           "\"games\": 140, \"wins\": 61}";
}

std::string account() {
    std::string modes;
    // The comma goes before each rating but the first, since JSON allows none after the last.
    for (int i = 0; i < 5; ++i) modes += (i ? ", " : "") + rating(i);
    return R"({"id": 918273, "nick": "Mineira", "email": "mineira@example.org", "season": )" + kSeason +
           ", \"modes\": [" + modes + R"(], "total": 6210, "total_position": 88, "nick_change_at": 1769904000,
        "coins": 12450, "skin": "caramelo", "diamonds": 320, "dynamite": "pavio_azul", "celebration": "confete",
        "frame": "ouro", "tombstone": "cruz", "emotes": ["oi", "gg", "ops", "uau"], "birth_year": 1998,
        "race": "goblin", "all_time_peak": 1810, "races_unlocked": ["humano", "goblin", "anao"],
        "clan": {"icon": 14, "color": 3}, "pending_crates": 2})";
}

// Two rows in three carry a clan, so the reader meets the field both present and absent. Each
// branch also closes the row's own brace.
std::string row(int i) {
    return "{\"position\": " + std::to_string(41 + i) + ", \"nick\": \"Jogador" + std::to_string(i) +
           "\", \"points\": " + std::to_string(2400 - 9 * i) + (i % 3 ? ", \"clan\": {\"icon\": 7, \"color\": 1}}" : "}");
}

std::string leaderboard_page() {
    std::string rows;
    // Positions 41 to 60, which is what page 3 holds at 20 rows a page.
    for (int i = 0; i < 20; ++i) rows += (i ? ", " : "") + row(i);
    // The player's own entry repeats row 7 of the list: position 48, 2337 points, with a clan.
    return R"({"board": "total", "season": )" + kSeason + R"(, "page": 3, "pages": 57, "rows": [)" + rows +
           "], \"me\": " + row(7) + "}";
}

std::string profile() {
    std::string modes;
    for (int i = 0; i < 5; ++i) modes += (i ? ", " : "") + rating(i);
    std::string past;
    // Four seasons of six boards add 24 nested standings to the five current ratings.
    for (int s = 0; s < 4; ++s) {
        std::string boards;
        for (int b = 0; b < 6; ++b) {
            // The std::string is needed here: two string literals cannot be joined with +.
            boards += std::string(b ? ", " : "") + "{\"board\": \"gold\", \"position\": " + std::to_string(10 + b) +
                      ", \"points\": 1400, \"peak_points\": 1650}";
        }
        past += (s ? ", " : "") + std::string(R"({"season": )") + kSeason + ", \"boards\": [" + boards + "]}";
    }
    return R"({"nick": "Mineira", "season": )" + kSeason + ", \"modes\": [" + modes +
           R"(], "total": 6210, "total_position": 88, "past": [)" + past +
           R"(], "stats": {"games": 712, "wins": 301, "kills": 2210, "deaths": 1650},
        "clan": {"icon": 14, "color": 3}, "race": "anao"})";
}

// Times one reader over one body. The body is built by the caller before the loop, so joining the
// strings is not measured.
template <class Read>
void read_answer(benchmark::State& state, const std::string& body, Read read) {
    // Checked before timing, because a body that the reader rejects would report the cost of an
    // early failure as if it were a whole read.
    KESTROVA_CHECK(read(body).has_value(), "the benchmark's answer reads");
    for (auto _ : state) benchmark::DoNotOptimize(read(body));
    // The size of one answer, not a total over the iterations.
    state.counters["bytes"] = static_cast<double>(body.size());
}

void BM_ReadAccountFiveRatings(benchmark::State& state) {
    read_answer(state, account(), [](std::string_view b) { return api::account_from_json(b); });
}
BENCHMARK(BM_ReadAccountFiveRatings);

void BM_ReadLeaderboardPage20(benchmark::State& state) {
    read_answer(state, leaderboard_page(), api::leaderboard_page_from_json);
}
BENCHMARK(BM_ReadLeaderboardPage20);

void BM_ReadProfileFourPastSeasons(benchmark::State& state) {
    read_answer(state, profile(), api::profile_from_json);
}
BENCHMARK(BM_ReadProfileFourPastSeasons);

// A card as the browser's pages carry it: a 15 × 13 preview, and the whole
// level (about 4 KiB of map document) when `body` is set.
std::string level_card(int i, bool body) {
    std::string preview;
    // The doubled backslash writes the two characters of a JSON escape; a raw line feed inside a
    // JSON string would be invalid. The text takes 13 × 15 + 12 × 2 = 219 bytes.
    for (int row = 0; row < 13; ++row) preview += (row ? "\\n" : "") + std::string("#..1.B..*..B.2#");
    std::string corpo;
    // The heading and each added line take 32 bytes in escaped form, so the loop stops at exactly
    // 4096 after 127 lines. Unescaped, the document is shorter: 3711 bytes.
    if (body) {
        // A TOML document inside a JSON string: its quotes and line ends escaped.
        corpo = R"(versao = 2\nnome = \"Galeria\"\n)";
        while (corpo.size() < 4096) corpo += R"(linha = \"#..1.B..*..B.2#..#\"\n)";
    }
    // Without a body, corpo is a bare null and not an empty string. Only i varies between cards,
    // in the code K1000 to K1029.
    return "{\"codigo\": \"K" + std::to_string(1000 + i) +
           R"(", "nome": "Galeria das Velas", "autor": "Mineira", "chave": "b3f1c2", "tipo": "arena",
        "modos": ["classic", "deathmatch", "gold"], "truques": ["paiol", "cristal"], "simetrico": true, "vagas": 4,
        "estrelas_soma": 412, "estrelas_n": 97, "dificuldade": 2, "dificuldade_do_criador": false,
        "etiquetas": ["rapido", "bonito", "equilibrado"], "jogadores": 1204, "jogadores_semana": 88,
        "partidas": 3410, "vitorias": 1702, "destaque": false, "publicado": 1767225600, "atualizado": 1768000000,
        "corpo": )" + (body ? "\"" + corpo + "\"" : std::string("null")) + ", \"preview\": \"" + preview + "\"}";
}

// The counts agree with each other: 814 levels at 30 a page make 28 pages.
std::string level_page(bool bodies) {
    std::string cards;
    for (int i = 0; i < 30; ++i) cards += (i ? ", " : "") + level_card(i, bodies);
    return "{\"mapas\": [" + cards + "], \"pagina\": 2, \"total\": 814, \"paginas\": 28}";
}

std::string pass() {
    // Each goal is already JSON, either a quoted name or an object with a mode, so it is inserted
    // as it stands. The loop below needs six entries here.
    static const char* const goals[] = {"\"play\"", "\"win\"", "{\"play_mode\": \"Paint\"}", "\"top3\"",
                                        "\"kills\"", "{\"play_mode\": \"GoldRush\"}"};
    std::string missions;
    for (int i = 0; i < 6; ++i) {
        // Slots restart for each period: i = 4 is the weekly mission in slot 1, with the goal
        // "kills".
        missions += std::string(i ? ", " : "") + "{\"period\": \"" + (i < 3 ? "daily" : "weekly") +
                    "\", \"slot\": " + std::to_string(i % 3) + ", \"mission\": " + goals[i] +
                    ", \"goal\": 10, \"progress\": 4, \"done\": false}";
    }
    return R"({"season": 2, "xp": 18400, "level": 23, "premium": true, "day_xp": 340, "missions": [)" + missions +
           R"(], "coins": 12450, "diamonds": 320})";
}

std::string clan_view() {
    std::string members;
    for (int i = 0; i < 30; ++i) {
        // Odd members carry a race and a skin and even ones leave both out, so the optional fields
        // are read 15 times and missed 15 times.
        members += std::string(i ? ", " : "") + "{\"id\": " + std::to_string(9000 + i) + ", \"nick\": \"Membro" +
                   std::to_string(i) + "\", \"wins\": " + std::to_string(40 + i) +
                   (i % 2 ? ", \"race\": \"goblin\", \"skin\": \"caramelo\"}" : "}");
    }
    // The owner's id, 9000, is that of the first member. The three tiers cover received, reached
    // but not received, and not reached.
    return R"({"id": 77, "name": "Picaretas de Ouro", "icon": 12, "color": 4, "open": false, "owner": 9000,
        "members": [)" + members + R"(], "wins": 131, "week_ends_at": 1768176000,
        "tiers": [{"reached": true, "received": true}, {"reached": true, "received": false}, {"reached": false, "received": false}],
        "requests": [{"id": 555, "nick": "Novata"}, {"id": 556, "nick": "Novato"}]})";
}

void BM_ReadLevelPage30Previews(benchmark::State& state) {
    read_answer(state, level_page(false), api::level_page_from_body);
}
BENCHMARK(BM_ReadLevelPage30Previews);

// Set against the previews benchmark, this shows what 30 bodies add: about 120 KiB of escaped
// text.
void BM_ReadLevelPage30Bodies(benchmark::State& state) {
    read_answer(state, level_page(true), api::level_page_from_body);
}
BENCHMARK(BM_ReadLevelPage30Bodies);

void BM_ReadPassSixMissions(benchmark::State& state) { read_answer(state, pass(), api::pass_body_from_json); }
BENCHMARK(BM_ReadPassSixMissions);

void BM_ReadClanView30Members(benchmark::State& state) {
    // This reader takes a JsonRead instead of text, so a new one is made on each call and starts
    // at the beginning of the body.
    read_answer(state, clan_view(), [](std::string_view body) {
        api::JsonRead in(body);
        return api::option_clan_view_from_json(in);
    });
}
BENCHMARK(BM_ReadClanView30Members);

}  // namespace
