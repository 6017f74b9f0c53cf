// Opening a crate. What a crate holds is drawn once, at its first opening,
// from a sequence seeded by the crate's id, and its answer is kept: opening
// it again answers the same with `already_opened` and pays nothing more.

#include <algorithm>
#include <charconv>
#include <vector>

#include "protocol/cosmetics.hpp"
#include "protocol/wire_keys.hpp"
#include "webservice/answer_write.hpp"

namespace kestrova::webservice {
namespace {

using protocol::CrateTier;

constexpr std::uint32_t kTierCoins[] = {100, 200, 400, 800};
// A cosmetic the player already owns is paid as coins instead.
constexpr std::uint32_t kDuplicateCoins = 400;

// splitmix64: a crate's draws depend on its id alone.
struct Draw {
    std::uint64_t state;
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    template <class T>
    const T& pick(const std::vector<T>& from) {
        return from[static_cast<std::size_t>(next() % from.size())];
    }
};

std::int64_t crate_id(Call& c) {
    std::int64_t id = 0;
    const std::string& text = c.params.at(0);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (ec != std::errc() || end != text.data() + text.size() || id <= 0) fail(404, Refused::NotFound);
    return id;
}

// A sold item of the rarity or above that the player lacks; when the player
// has them all, one of those (paid as a duplicate).
std::optional<std::string> draw_item(Call& c, Draw& draw, std::uint8_t min_rarity) {
    std::vector<std::string> lacking, all;
    for (const protocol::Cosmetic& entry : protocol::cosmetic_catalogue()) {
        if (!entry.sold || entry.rarity < min_rarity) continue;
        all.emplace_back(entry.key);
        if (!c.store.owns(c.me(), entry.key)) lacking.emplace_back(entry.key);
    }
    if (all.empty()) return std::nullopt;
    return lacking.empty() ? draw.pick(all) : draw.pick(lacking);
}

std::optional<protocol::Race> draw_race(Call& c, Draw& draw) {
    std::vector<protocol::Race> locked;
    const auto unlocked = c.store.races_unlocked(c.me());
    for (protocol::Race r : {protocol::Race::Goblin, protocol::Race::Anao, protocol::Race::Esqueleto})
        if (std::find(unlocked.begin(), unlocked.end(), r) == unlocked.end()) locked.push_back(r);
    if (locked.empty()) return std::nullopt;
    return draw.pick(locked);
}

}  // namespace

peer::HttpReply open_crate(Call& c) {
    const std::int64_t id = crate_id(c);
    sql::Transaction tx(c.store.db());
    const auto row = c.store.crate_of(c.me(), id);
    if (!row) fail(404, Refused::NotFound);
    if (row->opened && row->answer) {
        protocol::json::JsonRead in(*row->answer);
        protocol::OpenCrateResult kept;
        if (!protocol::json::read_value(in, kept) || !in.finish()) fail(500, Refused::Internal);
        kept.already_opened = true;
        if (const auto a = c.store.account(c.me())) kept.balance = a->coins;
        return answer(kept);
    }
    Draw draw{static_cast<std::uint64_t>(id)};
    const auto tier = static_cast<std::size_t>(row->tier);
    const std::uint32_t coins = row->coins != 0 ? row->coins : kTierCoins[tier];
    std::optional<std::string> item;
    bool duplicate = false;
    if (row->tier == CrateTier::Gold || row->tier == CrateTier::Kelmit) {
        item = draw_item(c, draw, row->tier == CrateTier::Gold ? 1 : 2);
        duplicate = item && c.store.owns(c.me(), *item);
        if (item && !duplicate) c.store.add_owned(c.me(), *item, c.now);
    }
    std::optional<protocol::Race> race;
    if (row->tier == CrateTier::Kelmit) {
        race = draw_race(c, draw);
        if (race) c.store.unlock_race(c.me(), *race);
    }
    const auto a = c.store.account(c.me());
    if (!a) fail(401, Refused::Unauthorized);
    const std::uint32_t duplicate_coins = duplicate ? kDuplicateCoins : 0;
    const std::uint64_t total = std::uint64_t{coins} + duplicate_coins;
    const auto balance = static_cast<std::uint32_t>(std::min<std::uint64_t>(a->coins + total, 0xffffffffu));
    c.store.set_balances(c.me(), balance, a->diamonds);
    const protocol::OpenCrateResult out{id,      row->tier, coins,    duplicate_coins, static_cast<std::uint32_t>(total),
                                        balance, item,      duplicate, race,           false};
    peer::HttpReply reply = answer(out);
    c.store.mark_crate_opened(id, reply.body);
    tx.commit();
    return reply;
}

}  // namespace kestrova::webservice
