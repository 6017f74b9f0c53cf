/*
 * Builds a campaign match, either for a node of the slot's or co-op run or for a stage named in
 * the environment. Starting a node settles old attempts, copies the run, makes the seeded game and
 * saves the new attempt, then moves to the match screen or announces a restart. The environment
 * start needs no saved run: it makes a fresh one and returns the match to its caller, which is how
 * a content reload replaces a level in play. Both ways share the seed, pilot and record switches.
 */
#include "client/campaign/level_start.hpp"

#include <charconv>
#include <string>

#include "base/check.hpp"
#include "base/log.hpp"
#include "client/records/app_state.hpp"
#include "client/campaign/campaign.hpp"
#include "client/campaign/campaign_run.hpp"
#include "client/campaign/tapes.hpp"
#include "client/env.hpp"
#include "client/records/match.hpp"
#include "core/campaign/run/campaign_match.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/campaign/run/tape.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/game/game.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/maps/modes.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"
#include "engine/os/env.hpp"

namespace kestrova::client::campaign {

namespace {

std::optional<std::uint64_t> seed_switch() {
    const auto text = env::env_lookup("KELMIT_SEED");
    return text ? parse_seed(*text) : std::nullopt;
}

// A decimal 0..255 with an optional "+"; 1 otherwise.
std::uint8_t people_switch() {
    const auto text = env::env_lookup("KELMIT_CAMPAIGN_PEOPLE");
    if (!text) return 1;
    std::string_view s = *text;
    // std::from_chars takes no leading plus, so it is dropped first. "+4" gives 4, while "3x"
    // stops before the end, "-1" does not parse and "256" is out of range, so those three give 1.
    // "0" is accepted as 0.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc{} || end != s.data() + s.size() || value > 255) return 1;
    return static_cast<std::uint8_t>(value);
}

// The match is exact, case included; an unset variable or other text falls through to Normal.
core::Difficulty difficulty_switch() {
    const auto text = env::env_lookup("KELMIT_CAMPAIGN_DIFFICULTY");
    if (text == "facil") return core::Difficulty::Easy;
    if (text == "dificil") return core::Difficulty::Hard;
    return core::Difficulty::Normal;
}

// Set to any value, a bot plays the party's people (unattended runs).
bool pilot_switch() { return env::env_lookup("KELMIT_CAMPAIGN_PILOT").has_value(); }

// Set to any value, every campaign level is recorded; the value is the
// folder the tapes go to, so it is read under that one name.
bool record_switch() { return engine::os::env_var("KELMIT_RECORD").has_value(); }

// The id of the stage the game plays: a campaign stage's, or the stage of
// the player-made map it was built from; empty when neither exists.
std::string played_stage_id(const core::Game& game) {
    const auto* level = core::mode_as<core::LevelState>(game);
    const core::Stage* stage = level ? core::current_level(*level) : nullptr;
    return stage ? stage->id : std::string{};
}

}  // namespace

std::uint64_t level_seed(const engine::World& world, std::uint8_t players) {
    if (const auto seed = seed_switch()) return *seed;
    const engine::Duration now = world.resource<engine::Time>().raw_elapsed;
    // Seconds and leftover nanoseconds join into one count: 2 s and 5 ns give 2000000005. The
    // player count is then mixed in above the low 16 bits, which the multiplier leaves at zero.
    const std::uint64_t t = static_cast<std::uint64_t>(now.whole_secs()) * 1'000'000'000u + now.subsec_nanos();
    return t ^ (std::uint64_t{players} * 0xC0A15EED0000u);
}

bool start_campaign_level(engine::World& world, std::string_view node_id) {
    KESTROVA_CHECK(world.has_resource<Campaign>(), "the campaign resource exists before a level starts");
    // A co-op level's run belongs to the server: it records no attempt.
    const bool record = !world.resource<Campaign>().rush.has_value() && !world.resource<Campaign>().coop;
    // Settling comes before the run is read, so the copy below includes any change it makes, and
    // before this slot's attempt is overwritten, which would lose the old one.
    if (record) settle_pending_attempts(world.resource_mut<Campaign>().bypass_change_detection());

    const Campaign& campaign = world.resource<Campaign>();
    const core::CampaignRun* slot = campaign.coop ? active_run(campaign) : slot_run(campaign);
    if (!slot) return false;
    const core::CampaignRun run = *slot;
    const std::uint8_t people = campaign.people;
    const std::uint8_t bots = campaign.bots;
    const std::uint64_t seed = level_seed(world, static_cast<std::uint8_t>(people + bots));
    // The same run, party and seed go into the tape below; they must stay in step for the tape to
    // describe this match.
    std::optional<core::Game> game = core::node_match(run, node_id, people, bots, seed);
    if (!game) {
        log::warn("fase {} não existe", node_id);
        return false;
    }
    if (pilot_switch()) core::enable_pilot(*game);
    // The tape is made while the game is still held here, because played_stage_id reads it and the
    // match below takes it over. `record` governs the saved attempt alone, so a co-op or rush
    // level can still be taped.
    if (record_switch())
        world.insert_resource(Recorder{core::new_stage_tape(played_stage_id(*game), run, people, bots, seed), std::nullopt, false});

    const auto* level = core::mode_as<core::LevelState>(*game);
    // Asked before the new match goes in; afterwards a match would be found every time.
    const bool restart = world.has_resource<session::Match>();
    core::Attempt attempt;
    // `level` points into the game, so its values are copied out before the game is moved.
    if (level) {
        attempt.node = std::string(node_id);
        attempt.people = level->player_count;
        attempt.start_lives = attempt.lives = level->lives;
        attempt.start_kits = attempt.kits = level->kits;
    }
    world.insert_resource(session::Match{std::move(*game), std::nullopt, people});

    auto c = world.resource_mut<Campaign>();
    c->level_node = std::string(node_id);
    c->level_over = false;
    c->depth_reset = false;
    if (record && c->selected) {
        c->saves.attempts[*c->selected] = std::move(attempt);
        // Written before the first step: a level the program never finishes
        // still counts at the next start.
        save_campaign(c->saves);
    }

    if (restart)
        session::announce_match_started(world, true);
    else
        engine::set_next_state(world, AppState::InGame);
    return true;
}

std::optional<CampaignStart> start_campaign_from_env(engine::World&) {
    const auto stage = env::env_lookup("KELMIT_CAMPAIGN");
    if (!stage) return std::nullopt;
    const std::uint8_t people = people_switch();
    // With no seed given this start uses 1, so repeated runs share a seed, unlike level_seed,
    // which falls back to the clock.
    const std::uint64_t seed = seed_switch().value_or(1);
    core::CampaignRun run = core::new_campaign_run(difficulty_switch(), false, people);
    if (const auto rota = env::env_lookup("KELMIT_CAMPAIGN_ROTA")) {
        std::string_view rest = *rota;
        while (true) {
            const std::size_t comma = rest.find(',');
            const std::string_view piece = rest.substr(0, comma);
            std::size_t digits = 0;
            while (digits < piece.size() && piece[digits] >= '0' && piece[digits] <= '9') ++digits;
            // Filed under the leading digits: "3a,7b" gives "3" the branch "3a" and "7" the branch
            // "7b". A later piece with the same number replaces the earlier one.
            run.last_branch[std::string(piece.substr(0, digits))] = std::string(piece);
            // Leaving here matters: npos + 1 wraps to 0, so nothing would be removed and the loop
            // would not end.
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
    }
    std::optional<core::Game> game = core::stage_match(run, *stage, people, 0, seed);
    if (!game) return std::nullopt;
    if (pilot_switch()) core::enable_pilot(*game);
    std::optional<Recorder> recorder;
    if (record_switch()) recorder = Recorder{core::new_stage_tape(std::string(*stage), run, people, 0, seed), std::nullopt, false};
    return CampaignStart{std::move(*game), people, std::move(recorder)};
}

void reload_campaign(engine::World& world) {
    const core::CampaignData& data = core::reload_campaign_data();
    log::info("campanha recarregada de {}", data.source);
    const auto* match = world.get_resource<session::Match>();
    if (!match || !core::mode_as<core::LevelState>(match->game)) return;
    // When the environment names no stage, or one without a match, the current match stays in
    // place.
    std::optional<CampaignStart> start = start_campaign_from_env(world);
    if (!start) return;
    // A reload never records: a tape that came with it is dropped here.
    world.insert_resource(session::Match{std::move(start->game), std::nullopt, start->local_players});
    session::announce_match_started(world, true);
}

}  // namespace kestrova::client::campaign
