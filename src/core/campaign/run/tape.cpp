/*
 * Starts tapes from a run, appends input words to them and makes their match again. on_map decides
 * whether a tape speaks of a map or a stage, and both the match and the digest follow it. The
 * digest put into check at the start is computed the same way as tape_stage_digest computes it
 * later, so a difference between the two means changed content.
 */
#include "core/campaign/run/tape.hpp"

#include "core/campaign/run/campaign_match.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/maps/registry.hpp"

namespace kestrova::core {

namespace {

std::uint64_t map_digest(const MapId& map) {
    const MapDef* def = find_map(map);
    return def && def->stage ? def->stage->digest : 0;
}

std::uint64_t stage_digest(std::string_view stage_id) {
    const auto stage = stage_by_id(campaign_data(), stage_id);
    return stage ? (*stage)->digest : 0;
}

}  // namespace

Tape new_stage_tape(std::string stage_id, const CampaignRun& run, std::uint8_t humans, std::uint8_t bots,
                    std::uint64_t seed) {
    Tape tape;
    // Must come before the next line, which moves stage_id away.
    tape.check = stage_digest(stage_id);
    tape.stage = std::move(stage_id);
    tape.kits = run.kits;
    tape.seed = seed;
    tape.last_branch = run.last_branch;
    tape.friendly_fire = run.friendly_fire;
    tape.difficulty = run.difficulty;
    tape.lives = run.lives;
    tape.humans = humans;
    tape.bots = bots;
    return tape;
}

Tape new_map_tape(const MapId& map, const CampaignRun& run, std::uint8_t humans, std::uint8_t bots,
                  std::uint64_t seed) {
    Tape tape;
    tape.check = map_digest(map);
    tape.seed = seed;
    tape.on_map = true;
    tape.map = map;
    tape.friendly_fire = run.friendly_fire;
    tape.difficulty = run.difficulty;
    tape.humans = humans;
    tape.bots = bots;
    // Lives come from the difficulty and the number of humans, not from the run. Kits and
    // last_branch keep their empty defaults too, so the run's progress has no part in a map tape.
    tape.lives = start_lives(run.difficulty, humans);
    return tape;
}

// The words 5, 5, 7 on an empty tape become the entries {2, 5} and {1, 7}.
void tape_push_input(Tape& tape, std::uint32_t word) {
    // A full count starts a new entry: wrapping to 0 would turn a long run of
    // steps into a pause.
    if (!tape.inputs.empty() && tape.inputs.back().word == word && tape.inputs.back().count != UINT32_MAX) {
        ++tape.inputs.back().count;
        return;
    }
    tape.inputs.push_back({1, word});
}

void tape_push_pause(Tape& tape, std::uint32_t word) { tape.inputs.push_back({0, word}); }

// Whatever of a run shapes its match has to be on the tape and set here; a value left out would
// let the replay drift from the recording.
CampaignRun tape_run(const Tape& tape) {
    CampaignRun run = new_campaign_run(tape.difficulty, tape.friendly_fire, tape.humans);
    run.lives = tape.lives;
    run.kits = tape.kits;
    run.last_branch = tape.last_branch;
    return run;
}

std::optional<Game> tape_match(const Tape& tape) {
    const CampaignRun run = tape_run(tape);
    if (tape.on_map) return map_stage_match(run, tape.map, tape.humans, tape.bots, tape.seed);
    return stage_match(run, tape.stage, tape.humans, tape.bots, tape.seed);
}

std::uint64_t tape_stage_digest(const Tape& tape) {
    return tape.on_map ? map_digest(tape.map) : stage_digest(tape.stage);
}

}  // namespace kestrova::core
