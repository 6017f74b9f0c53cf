// Made-up players for a store to look lived in: three seasons (the last
// running), ratings on every board, past results and statistics, drawn from
// a fixed seed so every demo store looks the same.

#include <cstdint>

#include "webservice/service_impl.hpp"

namespace kestrova::webservice {
namespace {

// Fills a store with invented accounts in one transaction, drawing every number from a single
// SplitMix sequence. seed_demo lays out the seasons, then for each player inserts an account,
// rates it season by season and derives its statistics from those ratings. Each draw advances the
// shared state, so adding, removing or reordering one changes all the data after it.
struct SplitMix {
    std::uint64_t state;
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1; n must not be 0, since it divides.
    std::uint32_t below(std::uint32_t n) { return static_cast<std::uint32_t>(next() % n); }
};

constexpr const char* kFirst[] = {"Ana", "Bia", "Caio", "Duda", "Enzo", "Fê", "Gabi", "Hugo", "Iara", "Juca",
                                  "Kiko", "Lia", "Malu", "Nino", "Otto", "Pipa", "Rafa", "Sol", "Teco", "Vavá"};
constexpr const char* kSecond[] = {"Mineiro", "Pavio", "Brasa", "Rocha", "Veio", "Faísca", "Cascalho", "Lampião",
                                   "Trilho", "Carvão"};
constexpr std::int64_t kDay = 24 * 3600;

}  // namespace

void WebService::seed_demo(std::size_t players) {
    std::lock_guard lock(impl_->mutex);
    ServiceStore& store = *impl_->store;
    // A marked store is left as it is, even when another number of players is asked for.
    if (store.meta("demo")) return;
    const std::int64_t now = impl_->now();
    sql::Transaction tx(store.db());
    // The season made at opening becomes the first of three.
    const protocol::SeasonInfo first = store.current_season(now);
    // The seasons meet end to start, at 60 and 10 days ago, so now falls inside the third.
    store.db().query("UPDATE seasons SET name = 'Temporada 1', starts_at = ?2, ends_at = ?3 WHERE id = ?1")
        .bind(1, std::int64_t{first.id})
        .bind(2, now - 120 * kDay)
        .bind(3, now - 60 * kDay)
        .run();
    const std::int32_t second = store.add_season("Temporada 2", now - 60 * kDay, now - 10 * kDay);
    const std::int32_t third = store.add_season("Temporada 3", now - 10 * kDay, now + 50 * kDay);
    SplitMix rng{0x6B657374726F7661ull};
    std::size_t made = 0;
    // i counts the names tried and made the accounts inserted, so a skipped name does not cost a
    // player.
    for (std::size_t i = 0; made < players; ++i) {
        // The first name turns fastest: i = 23 gives "DudaPavio". After all 200 pairs a number is
        // added, so i = 203 gives "DudaMineiro1".
        std::string nick = std::string(kFirst[i % std::size(kFirst)]) + kSecond[(i / std::size(kFirst)) % std::size(kSecond)];
        if (i >= std::size(kFirst) * std::size(kSecond)) nick += std::to_string(i / (std::size(kFirst) * std::size(kSecond)));
        // The size is in bytes, so an accented letter in UTF-8 counts as two.
        if (nick.size() > 16 || store.account_by_nick(nick)) continue;
        const std::int64_t id = store.insert_account(nick, std::nullopt, std::nullopt, now - 130 * kDay, third);
        protocol::Stats stats{};
        for (std::int32_t season : {first.id, second, third}) {
            // A past season is missed one time in three; the running one is never skipped and
            // makes no draw here.
            if (season != third && rng.below(3) == 0) continue;
            for (std::string_view board : kModeBoards) {
                if (rng.below(4) == 0) continue;
                RatingRow r{std::string(board)};
                r.games = 1 + rng.below(80);
                // The + 1 lets wins reach games but not pass it.
                r.wins = rng.below(r.games + 1);
                r.points = static_cast<std::int32_t>(rng.below(2400));
                r.peak = r.points + static_cast<std::int32_t>(rng.below(200));
                // Rounds down to a step of 300 and stops at 1800: 1000 points give 900, 2399 give
                // 1800.
                r.floor = std::min(r.points / 300, 6) * 300;
                store.put_rating(id, season, r);
                stats.games += r.games;
                stats.wins += r.wins;
            }
            store.update_total(id, season);
        }
        stats.kills = stats.games * (1 + rng.below(3));
        // Half the wins, rounded down, count as survived: 10 games with 5 wins make 8 deaths.
        stats.deaths = stats.games - stats.wins / 2;
        store.add_stats(id, stats);
        store.db().query("UPDATE accounts SET race = ?2, coins = ?3 WHERE id = ?1")
            .bind(1, id)
            .bind(2, std::int64_t{rng.below(4)})
            .bind(3, std::int64_t{rng.below(5000)})
            .run();
        ++made;
    }
    // Written inside the transaction, so the mark is committed together with the players it stands
    // for.
    store.set_meta("demo", static_cast<std::int64_t>(players));
    tx.commit();
}

}  // namespace kestrova::webservice
