/*
 * Works out what each player slot looks like in the running match: race, skin, and worn dynamite,
 * celebration and tombstone. Each frame update_looks gathers who sits where, from the online room,
 * a capture or this machine, and hands it to the assign functions, which depend on their arguments
 * alone. The results go into Races, Outfits and Worn, which race_of, outfit_of and worn_item read
 * by slot. Online, nothing here is sent: clients agree because they compute the same draws from
 * the same seed.
 */
#include "client/looks.hpp"

#include <algorithm>
#include <array>

#include "client/net/net.hpp"
#include "client/records/match.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "core/game/game.hpp"
#include "core/game/level_state.hpp"
#include "core/game/rng.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "protocol/cosmetics.hpp"
#include "protocol/looks.hpp"

namespace kestrova::client::looks {

namespace {

// Added to the input of the splitmix64_mix calls below. Clients with different values would draw
// different skins for the same room.
constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ull;
// Computer players draw only from the coin-priced skins.
constexpr Row kDrawnSkinRows = 52;
// The worn kinds shown in play, in the order of Worn, with the key each is
// worn under.
struct WornKind {
    std::uint8_t kind;
    std::optional<std::string> protocol::Looks::*key;
};
// Each key is a pointer to a member, so one loop in assign_look_slots can read all three fields of
// a Looks record.
const std::array<WornKind, 3> kWornKinds{{{kDynamiteKind, &protocol::Looks::dynamite},
                                          {kCelebrationKind, &protocol::Looks::celebration},
                                          {kTombstoneKind, &protocol::Looks::tombstone}}};

// With seats the people list alone decides and local_humans is ignored, which is why some callers
// pass 0 for it.
bool is_person(std::size_t slot, std::size_t local_humans, const Seats* seats) {
    if (seats) return slot < seats->people.size() && seats->people[slot] != 0;
    return slot < local_humans;
}

// Online a seat's own record, at this machine the player's record on slot 0.
const protocol::Looks* looks_for(std::size_t slot, std::size_t local_humans, const Seats* seats,
                                 const protocol::Looks* own) {
    if (seats) {
        const bool seated =
            slot < seats->people.size() && slot < seats->looks.size() && seats->people[slot] != 0;
        return seated ? &seats->looks[slot] : nullptr;
    }
    // A second player at this machine gets no record, and so no skin or worn items from here.
    return slot == 0 && local_humans > 0 ? own : nullptr;
}

RaceCode race_code(protocol::Race race) { return static_cast<RaceCode>(race); }

bool is_disabled(std::span<const std::string> disabled, std::string_view key) {
    return std::find(disabled.begin(), disabled.end(), key) != disabled.end();
}

// A worn item is usable only below its kind's variant limit (the number of
// pictures drawn for it); skins have none.
std::optional<std::uint32_t> variant_limit(std::uint8_t kind) {
    switch (kind) {
        case kDynamiteKind:
            return 5;
        case kCelebrationKind:
            return 6;
        case kTombstoneKind:
            return 4;
        default:
            return std::nullopt;
    }
}

// The catalogue row of a worn key when it may be shown as an item of `kind`.
std::optional<Row> usable_row(std::string_view key, std::uint8_t kind,
                              std::span<const std::string> disabled) {
    if (is_disabled(disabled, key)) return std::nullopt;
    const auto row = protocol::cosmetic_exists(key);
    if (!row || static_cast<std::uint8_t>(protocol::cosmetic_catalogue()[*row].slot) != kind)
        return std::nullopt;
    // The index counts from 0, so a limit of 4 admits tombstones 0 to 3.
    if (const auto limit = variant_limit(kind); limit && protocol::cosmetic_kind_index(*row) >= *limit) {
        return std::nullopt;
    }
    return row;
}

}  // namespace

RaceCode race_of(const Races& races, std::size_t slot) {
    // Slots not assigned yet still get a race: slot 5 gives 5 % 4 = 1.
    return slot < races.codes.size() ? races.codes[slot] : static_cast<RaceCode>(slot % 4);
}

std::optional<Row> outfit_of(const Outfits& outfits, std::size_t slot) {
    return slot < outfits.rows.size() ? outfits.rows[slot] : std::nullopt;
}

std::optional<Row> worn_item(const Worn& worn, std::uint8_t kind, std::size_t slot) {
    for (const WornSlot& w : worn.slots) {
        if (w.kind != kind) continue;
        // The first entry of the kind settles the answer, even when its list is too short for the
        // slot.
        return slot < w.items.size() ? w.items[slot] : std::nullopt;
    }
    return std::nullopt;
}

// Deals races from the allowed set, for the campaign. Without seats the slots go round the set
// from the preferred race: allowed {0, 2, 3} with 2 preferred gives 2, 3, 0, 2. With seats the
// preferred race plays no part.
std::vector<RaceCode> assign_races(std::size_t count, const Seats* seats, std::span<const RaceCode> allowed,
                                   RaceCode preferred) {
    // Static because the span below points into it. It also keeps n above zero for the remainders.
    static constexpr RaceCode kOnlyFirst[] = {0};
    const std::span<const RaceCode> a = allowed.empty() ? std::span<const RaceCode>(kOnlyFirst) : allowed;
    const std::size_t n = a.size();
    const auto at = std::find(a.begin(), a.end(), preferred);
    const std::size_t q = at == a.end() ? 0 : static_cast<std::size_t>(at - a.begin());

    std::vector<RaceCode> out(count);
    std::size_t others = 0;
    for (std::size_t j = 0; j < count; ++j) {
        if (!seats) {
            out[j] = a[(q + j) % n];
        } else if (is_person(j, 0, seats)) {
            // A seat's own race stands even when the run has not unlocked it.
            out[j] = j < seats->looks.size() ? race_code(seats->looks[j].race) : a[j % n];
        } else {
            // The count rises before use, so the first computer takes the second allowed race, or
            // the sole one when n is 1. People do not advance it.
            out[j] = a[++others % n];
        }
    }
    return out;
}

// Deals races outside the campaign set. In a battle royale they go by team, or by blocks of eight
// slots when there are no teams; in other modes by seat record or slot number. The remainder by 4
// keeps computed races within 0 to 3.
std::vector<RaceCode> assign_races_from_players(const core::Game& game, std::size_t local_humans,
                                                const Seats* seats, const protocol::Looks* own) {
    const std::size_t count = game.players.size();
    const std::uint32_t c = game.rules.team_size;
    const std::uint32_t r0 = own ? race_code(own->race) : 0;
    const auto team = [&](std::size_t i) { return std::uint32_t{game.players[i].team}; };
    const auto team_race = [&](std::size_t i) {
        // Takes i % c, so it must not run with a team size of 0; the callers below use it just for
        // sizes of 2 and up. With c = 2, a team value of 8 and i = 3 it gives 2 * 1 + 1 = 3.
        return static_cast<RaceCode>((c * (team(i) >> 3) + static_cast<std::uint32_t>(i % c)) % 4);
    };
    // Empty for a computer, for a seat without a record, and whenever seats is null.
    const auto seat_race = [&](std::size_t i) -> std::optional<RaceCode> {
        if (is_person(i, 0, seats) && i < seats->looks.size()) return race_code(seats->looks[i].race);
        return std::nullopt;
    };

    std::vector<RaceCode> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (game.mode == core::Mode::BattleRoyale) {
            if (seats) {
                if (is_person(i, 0, seats)) {
                    out[i] = seat_race(i).value_or(static_cast<RaceCode>(i % 4));
                } else {
                    out[i] = c <= 1 ? static_cast<RaceCode>((i >> 3) % 4) : team_race(i);
                }
            } else if (i == 0) {
                if (local_humans > 0)
                    out[i] = static_cast<RaceCode>(r0 % 4);
                else
                    out[i] = c < 2 ? 0 : static_cast<RaceCode>((c * (team(0) >> 3)) % 4);
            } else {
                // Without teams slots 0 to 7 share race 0, 8 to 15 race 1, and slot 32 is back at
                // 0.
                out[i] = c >= 2 ? team_race(i) : static_cast<RaceCode>((i >> 3) % 4);
            }
        } else if (seats) {
            out[i] = seat_race(i).value_or(static_cast<RaceCode>(i % 4));
        } else {
            // Counts on from the player's own race: with r0 = 2, slot 3 gets 5 % 4 = 1.
            out[i] = static_cast<RaceCode>((r0 + i) % 4);
        }
    }
    return out;
}

// Dresses people first, from their records, then computers from a seeded draw. The order matters:
// the draw leaves out skins that people already wear.
std::vector<std::optional<Row>> assign_outfits(std::size_t count, core::Mode mode, std::size_t local_humans,
                                               const Seats* seats, const protocol::Looks* own,
                                               std::uint64_t seed, std::span<const std::string> disabled) {
    std::vector<std::optional<Row>> out(count);
    std::vector<std::size_t> computer;
    for (std::size_t s = 0; s < count; ++s) {
        if (!is_person(s, local_humans, seats)) {
            computer.push_back(s);
            continue;
        }
        const protocol::Looks* looks = looks_for(s, local_humans, seats, own);
        // A skin that is withdrawn, unknown or of another kind leaves the slot without one;
        // nothing is drawn in its place.
        if (looks != nullptr && looks->skin) out[s] = usable_row(*looks->skin, kSkinKind, disabled);
    }
    if (mode == core::Mode::Campaign || computer.empty()) return out;

    const auto catalogue = protocol::cosmetic_catalogue();
    std::vector<Row> candidates;
    // Reads the first kDrawnSkinRows rows by index, so the catalogue must not become shorter than
    // that.
    for (Row row = 0; row < kDrawnSkinRows; ++row) {
        const protocol::Cosmetic& c = catalogue[row];
        if (c.slot != protocol::CosmeticSlot::Skin || c.sold == 0 || is_disabled(disabled, c.key)) continue;
        // At this point out holds people's skins alone, as no computer has been dressed yet.
        if (std::find(out.begin(), out.end(), std::optional<Row>(row)) != out.end()) continue;
        candidates.push_back(row);
    }
    // A Fisher-Yates shuffle from the last index down to 1, with j between 0 and i. Lists of no or
    // one candidate skip it. The step number enters the hash, so no generator state is kept.
    for (std::size_t i = candidates.size(); i-- > 1;) {
        const std::uint64_t j = core::splitmix64_mix((seed ^ (std::uint64_t{i} << 8)) + kGolden) % (i + 1);
        std::swap(candidates[i], candidates[static_cast<std::size_t>(j)]);
    }
    std::size_t next = 0;
    for (const std::size_t s : computer) {
        // A hash of slot and seed decides whether this computer wears a skin: an even result does.
        // The unsigned arithmetic wraps the same way on all machines.
        const std::uint64_t b = core::splitmix64_mix(std::uint64_t{s} * 7919u + seed + kGolden);
        // next moves on just when a skin is given, so no two computers share one. When the
        // candidates run out, the rest stay without.
        if ((b & 1u) == 0 && next < candidates.size()) out[s] = candidates[next++];
    }
    return out;
}

// Returns one list per worn kind, each with count entries. Computers keep empty entries, since
// looks_for finds no record for them.
std::vector<WornSlot> assign_look_slots(std::size_t count, std::size_t local_humans, const Seats* seats,
                                        const protocol::Looks* own, std::span<const std::string> disabled) {
    std::vector<WornSlot> out;
    out.reserve(kWornKinds.size());
    for (const WornKind& k : kWornKinds) {
        WornSlot w{k.kind, std::vector<std::optional<Row>>(count)};
        for (std::size_t s = 0; s < count; ++s) {
            const protocol::Looks* looks = looks_for(s, local_humans, seats, own);
            if (looks != nullptr && looks->*k.key)
                w.items[s] = usable_row(*(looks->*k.key), k.kind, disabled);
        }
        out.push_back(std::move(w));
    }
    return out;
}

CampaignRaceSet campaign_race_set(std::span<const RaceCode> unlocked, std::optional<RaceCode> party_race) {
    CampaignRaceSet set;
    set.allowed.assign(unlocked.begin(), unlocked.end());
    if (set.allowed.empty()) set.allowed.push_back(0);
    const RaceCode p = party_race.value_or(0);
    // Race 0 may itself be missing from the allowed set: unlocked {1, 2} with party race 3 prefers
    // 0, and assign_races then starts from the first allowed race, 1.
    set.preferred = std::find(set.allowed.begin(), set.allowed.end(), p) != set.allowed.end() ? p : 0;
    return set;
}

// The old seed goes into the new one, so the draw also depends on the matches played before it.
std::uint64_t reseed(std::uint64_t seed, std::uint64_t now_ns) {
    return core::splitmix64_mix((now_ns ^ (seed + 1)) + kGolden);
}

// Hashes the room code, the map and the spawn cells in the FNV-1a manner. The order of the folds
// is part of the result, so all clients must keep the same one. Without a room code the seed is 0.
std::uint64_t online_seed(std::optional<std::string_view> room_code, const core::Game& game) {
    if (!room_code) return 0;
    std::uint64_t h = 0xCBF29CE484222325ull;
    const auto fold = [&h](std::uint64_t v) { h = (h ^ v) * 0x100000001B3ull; };
    // The cast keeps bytes from 0x80 up from being sign-extended where char is signed, which would
    // give clients different seeds.
    for (const char ch : *room_code) fold(static_cast<unsigned char>(ch));
    // A campaign level names its community map itself; its stages are not
    // player-made maps whatever the map choice says.
    const core::MapId* custom = nullptr;
    if (const auto* level = core::mode_as<core::LevelState>(game)) {
        if (level->from_map) custom = &level->map_id;
    } else if (const auto* c = std::get_if<core::map_choice::Custom>(&game.map_choice)) {
        custom = &c->id;
    }
    if (custom) {
        for (const std::uint8_t b : custom->bytes) fold(b);
    } else {
        fold(static_cast<std::uint8_t>(game.trick));
    }
    // Spawns are folded in list order, so the same cells in another order give another seed.
    for (const core::GridCell& cell : game.spawns) {
        // Whole values, sign-extended: every client folds the same words.
        fold(static_cast<std::uint64_t>(static_cast<std::int64_t>(cell.col)));
        fold(static_cast<std::uint64_t>(static_cast<std::int64_t>(cell.row)));
    }
    return h;
}

namespace {

// The outfit seed of matches at this machine; kept between frames.
struct LocalSeed {
    std::uint64_t seed = 0;
};

// Compares through get() and writes through *r just on a difference, so a frame without news
// leaves the resource unwritten.
template <typename T, typename V>
void store_if_changed(engine::World& world, V&& value) {
    auto r = world.resource_mut<T>();
    if (r.get() != value) *r = std::forward<V>(value);
}

// Recomputes Races, Outfits and Worn from the running match; writes only what
// changed. Does nothing while no match runs.
void update_looks(engine::World& world) {
    const auto* match = world.get_resource<session::Match>();
    // The three resources keep the last match's looks until another match replaces them.
    if (match == nullptr) return;
    auto& seed = world.local<LocalSeed>().seed;
    // Drawn once, on the frame the match appears. Drawing it each frame would make the computers
    // change skins all the time.
    if (world.resource_added<session::Match>()) {
        const auto* time = world.get_resource<engine::Time>();
        // With SeedFromMatch the seed comes from the game's own rng value instead of the clock.
        const std::uint64_t now = world.has_resource<SeedFromMatch>() ? match->game.rng
                                  : time ? static_cast<std::uint64_t>(time->raw_elapsed.ns) : 0;
        seed = reseed(seed, now);
    }
    // What the shop withdrew is worn by no one.
    const auto* online = world.get_resource<online_menu::OnlineUi>();
    const std::span<const std::string> disabled =
        online && online->shop ? std::span<const std::string>(online->shop->disabled) : std::span<const std::string>{};
    const core::Game& game = match->game;
    const auto* races_of = world.get_resource<CampaignRaces>();
    const std::optional<CampaignRaceSet> campaign =
        races_of && races_of->of ? races_of->of(world, game) : std::nullopt;

    const std::size_t count = game.players.size();
    // At this machine the first local players sit in the first slots and
    // slot 0 wears the settings' record; online every seat is read from the
    // match and the computers draw from the seed all clients share.
    const Seats* seats = nullptr;
    // Declared out here because seats points to it until the end of the function.
    Seats online_seats;
    std::size_t humans = static_cast<std::size_t>(match->local_players);
    const protocol::Looks* own = nullptr;
    std::uint64_t draw_seed = seed;
    if (match->online) {
        const session::Online& online = *match->online;
        // Kept in the world and not in this block, because online_seats still views it after the
        // block ends. It is refilled each frame, so players who leave lose their seat's mark.
        auto& people = world.local<std::vector<std::uint8_t>>();
        people.resize(online.names.size());
        for (std::size_t i = 0; i < people.size(); ++i) people[i] = online.names[i].has_value() ? 1 : 0;
        online_seats = {online.looks, people};
        seats = &online_seats;
        humans = 1;
        // Every client of the room folds the same room code, map and spawns.
        const auto* net = world.get_resource<net::Net>();
        // Replaces the local seed, which comes from this machine's clock and would differ between
        // clients.
        draw_seed = online_seed(net && net->room ? std::optional<std::string_view>(net->room->code) : std::nullopt, game);
    } else if (match->shown) {
        // A capture's invented online players wear their own looks in the
        // first four seats, as seated members would.
        static constexpr std::array<std::uint8_t, 4> kSeated{1, 1, 1, 1};
        online_seats = {match->shown->looks, kSeated};
        seats = &online_seats;
        humans = 1;
    } else if (const auto* settings = world.get_resource<settings::Settings>()) {
        own = &settings->looks;
    }
    // A campaign party of another race shows the player without a skin.
    const bool own_skin = !campaign || campaign->preferred == 0;

    Races races;
    // A campaign deals from its allowed set and never looks at own; other matches start from the
    // player's recorded race.
    races.codes = campaign ? assign_races(count, seats, campaign->allowed, campaign->preferred)
                           : assign_races_from_players(game, humans, seats, own);
    Outfits outfits;
    outfits.rows =
        assign_outfits(count, game.mode, humans, seats, own_skin ? own : nullptr, draw_seed, disabled);
    Worn worn;
    // Gets own even when the skin was withheld above, so the player's dynamite, celebration and
    // tombstone still show.
    worn.slots = assign_look_slots(count, humans, seats, own, disabled);
    store_if_changed<Races>(world, std::move(races));
    store_if_changed<Outfits>(world, std::move(outfits));
    store_if_changed<Worn>(world, std::move(worn));
}

}  // namespace

void plugin(engine::App& app) {
    // The resources must exist before update_looks writes to them. While they are empty, readers
    // get slot % 4 as the race and no skin or worn item.
    app.insert_resource(Outfits{});
    app.insert_resource(Worn{});
    app.insert_resource(Races{});
    // The drawing orders itself after LooksSet::Update, so a new match shows
    // its looks from its first frame.
    app.add_systems(engine::Update, engine::SystemConfigs(update_looks).in_set(LooksSet::Update));
}

}  // namespace kestrova::client::looks
