// The account client's answer readers on answers of a typical size, from
// the received bytes to the whole record.
#include <benchmark/benchmark.h>

#include <string>

#include "base/check.hpp"
#include "client/api/records_account.hpp"
#include "client/api/records_standings.hpp"

namespace {

namespace api = kestrova::client::api;

const std::string kSeason = R"({"id": 12, "name": "Temporada do Cobre", "starts_at": 1767225600, "ends_at": 1775001600})";

std::string rating(int i) {
    static const char* const boards[] = {"classic", "deathmatch", "gold", "paint", "battle_royale"};
    return "{\"mode\": \"" + std::string(boards[i % 5]) + "\", \"points\": " + std::to_string(1200 + 37 * i) +
           ", \"position\": " + std::to_string(300 + i) + ", \"peak_points\": 1500, \"floor\": 1000, \"shield\": 2, "
           "\"games\": 140, \"wins\": 61}";
}

std::string account() {
    std::string modes;
    for (int i = 0; i < 5; ++i) modes += (i ? ", " : "") + rating(i);
    return R"({"id": 918273, "nick": "Mineira", "email": "mineira@example.org", "season": )" + kSeason +
           ", \"modes\": [" + modes + R"(], "total": 6210, "total_position": 88, "nick_change_at": 1769904000,
        "coins": 12450, "skin": "caramelo", "diamonds": 320, "dynamite": "pavio_azul", "celebration": "confete",
        "frame": "ouro", "tombstone": "cruz", "emotes": ["oi", "gg", "ops", "uau"], "birth_year": 1998,
        "race": "goblin", "all_time_peak": 1810, "races_unlocked": ["humano", "goblin", "anao"],
        "clan": {"icon": 14, "color": 3}, "pending_crates": 2})";
}

std::string row(int i) {
    return "{\"position\": " + std::to_string(41 + i) + ", \"nick\": \"Jogador" + std::to_string(i) +
           "\", \"points\": " + std::to_string(2400 - 9 * i) + (i % 3 ? ", \"clan\": {\"icon\": 7, \"color\": 1}}" : "}");
}

std::string leaderboard_page() {
    std::string rows;
    for (int i = 0; i < 20; ++i) rows += (i ? ", " : "") + row(i);
    return R"({"board": "total", "season": )" + kSeason + R"(, "page": 3, "pages": 57, "rows": [)" + rows +
           "], \"me\": " + row(7) + "}";
}

std::string profile() {
    std::string modes;
    for (int i = 0; i < 5; ++i) modes += (i ? ", " : "") + rating(i);
    std::string past;
    for (int s = 0; s < 4; ++s) {
        std::string boards;
        for (int b = 0; b < 6; ++b) {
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

template <class Read>
void read_answer(benchmark::State& state, const std::string& body, Read read) {
    KESTROVA_CHECK(read(body).has_value(), "the benchmark's answer reads");
    for (auto _ : state) benchmark::DoNotOptimize(read(body));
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

}  // namespace
