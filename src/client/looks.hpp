#pragma once
// What every player slot of the running match looks like: its race, the
// outfit (skin) it wears and its worn dynamite, celebration and tombstone.
// One system recomputes the three records every frame from the match, the
// player's own settings, the campaign run and the room; drawing, HUD, feed
// and sound read them by slot and never write them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/game/mode.hpp"

namespace kestrova::core {
struct Game;
}
namespace kestrova::protocol {
struct Looks;
}
namespace kestrova::engine {
class App;
class World;
}  // namespace kestrova::engine

namespace kestrova::client::looks {

// Race codes: 0 humano, 1 goblin, 2 anao, 3 esqueleto.
using RaceCode = std::uint8_t;
// A row of the cosmetic catalogue, 0..105.
using Row = std::size_t;

// Cosmetic kinds as the catalogue numbers them.
inline constexpr std::uint8_t kSkinKind = 0, kDynamiteKind = 1, kCelebrationKind = 2, kFrameKind = 3,
                              kEmoteKind = 4, kTombstoneKind = 5;

// Resource: one race code per player slot.
struct Races {
    std::vector<RaceCode> codes;
    friend bool operator==(const Races&, const Races&) = default;
};

// Resource: per player slot the skin it wears; none is the race's plain look.
struct Outfits {
    std::vector<std::optional<Row>> rows;
    friend bool operator==(const Outfits&, const Outfits&) = default;
};

// One worn kind: per player slot the item worn; none is the default item.
struct WornSlot {
    std::uint8_t kind = 0;
    std::vector<std::optional<Row>> items;
    friend bool operator==(const WornSlot&, const WornSlot&) = default;
};

// Resource: once a match has been seen, exactly three slots in the order
// dynamite, celebration, tombstone.
struct Worn {
    std::vector<WornSlot> slots;
    friend bool operator==(const Worn&, const Worn&) = default;
};

// Readers' look-ups. A slot past the races list is drawn as race slot mod 4.
RaceCode race_of(const Races& races, std::size_t slot);
std::optional<Row> outfit_of(const Outfits& outfits, std::size_t slot);
// The item of the first entry of that kind, if that entry has one for the slot.
std::optional<Row> worn_item(const Worn& worn, std::uint8_t kind, std::size_t slot);

// The seats of an online match: one `Looks` per seat and, per seat, whether a
// person holds it (non-zero) or a computer player does.
struct Seats {
    std::span<const protocol::Looks> looks;
    std::span<const std::uint8_t> people;
};

// Races when the campaign decides the race set: the allowed races in turn
// from the preferred one; seated people keep their own race online.
std::vector<RaceCode> assign_races(std::size_t count, const Seats* seats, std::span<const RaceCode> allowed,
                                   RaceCode preferred);
// Races everywhere else: fixed formulas by slot (and by team in battle
// royale), people online in their own race.
std::vector<RaceCode> assign_races_from_players(const core::Game& game, std::size_t local_humans,
                                                const Seats* seats, const protocol::Looks* own);
// Skins: people wear their own; about half the computer players draw one of
// the sold skins 0..51 by the seed, never two alike and never one a person
// wears; none in the campaign.
std::vector<std::optional<Row>> assign_outfits(std::size_t count, core::Mode mode, std::size_t local_humans,
                                               const Seats* seats, const protocol::Looks* own,
                                               std::uint64_t seed, std::span<const std::string> disabled);
// The dynamite, celebration and tombstone slots, in that order.
std::vector<WornSlot> assign_look_slots(std::size_t count, std::size_t local_humans, const Seats* seats,
                                        const protocol::Looks* own, std::span<const std::string> disabled);

// The campaign's race set from the races a run has unlocked and the save
// slot's party race: never empty, and a party race the run has not unlocked
// falls back to race 0.
struct CampaignRaceSet {
    std::vector<RaceCode> allowed;
    RaceCode preferred = 0;
};
CampaignRaceSet campaign_race_set(std::span<const RaceCode> unlocked, std::optional<RaceCode> party_race);

// Resource: what the campaign, later in the plugin order, lends the looks:
// the race set of the run whose level `game` plays, none for a player-made
// level or without a run. While empty, races follow the players.
struct CampaignRaces {
    std::optional<CampaignRaceSet> (*of)(const engine::World&, const core::Game&) = nullptr;
};

// The outfit seed of the next match at this machine, from the last one and a
// reading of the real-time clock in nanoseconds.
std::uint64_t reseed(std::uint64_t seed, std::uint64_t now_ns);
// The outfit seed every client of one room derives alike: the room code, the
// map and the arena's spawn points; 0 outside a room.
std::uint64_t online_seed(std::optional<std::string_view> room_code, const core::Game& game);

// Resource: while present, a new match draws its outfit seed from the match's
// own seed instead of the clock, so that a scripted capture given the same
// switches gives the same pictures. The capture inserts it.
struct SeedFromMatch {};

// The point after which Races, Outfits and Worn hold this frame's match:
// recomputed from the running match, written only where they changed.
enum class LooksSet : std::uint8_t { Update };

// Inserts the three records empty and recomputes them every frame.
void plugin(engine::App& app);

}  // namespace kestrova::client::looks
