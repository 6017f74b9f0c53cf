// Proving a challenge: the step budget a level allows, the set-up a fair
// run must have (first failure wins), and the replay's verdict.
#include "core/campaign/run/challenge_check.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/bots/challenge_pilot.hpp"
#include "core/campaign/run/challenge_text.hpp"
#include "core/campaign/run/tape_replay.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/game/item.hpp"
#include "core/game/player.hpp"
#include "core/maps/custom_build.hpp"
#include "core/maps/map_ids.hpp"
#include "core/modes/match_step.hpp"

namespace kestrova::core {
namespace {

// A walled room whose exit lies two cells right of spawn 1; the rows below
// are filled in by each map.
CustomMap challenge_room(std::u32string_view first_rows, Objective objective, std::uint16_t tempo) {
    // The glyphs run row by row, 15 to a row, so first_rows must hold whole rows. Five rows are 75
    // glyphs; the loop adds open rows up to 180, twelve rows, and the closing wall brings the
    // string to 195, which is 15 × 13.
    CustomMap map;
    map.kind = MapKind::Desafio;
    map.width = 15;
    map.height = 13;
    map.glyphs = std::u32string(first_rows);
    while (map.glyphs.size() < 15 * 12) map.glyphs += U"#_____________#";
    map.glyphs += U"###############";
    CustomLevel level;
    level.objetivo = std::move(objective);
    level.tempo = tempo;
    level.semente = 4;
    map.level = std::move(level);
    return map;
}

// Stops the test if the fixture does not build. The callers keep the returned reference in a
// static, so each fixture is built and registered once however many tests use it.
const MapDef& registered(CustomMap map) {
    auto built = check_custom_legend(map);
    KESTROVA_CHECK(built.has_value(), "the challenge fixture builds");
    return register_map(std::move(built).value());
}

// An escape: walking right reaches the exit; standing still lets the
// collapse catch the miner.
const MapDef& escape_map() {
    static const MapDef& def =
        registered(challenge_room(U"###############"
                                  U"#1_X__________#"
                                  U"#2____________#"
                                  U"#3____________#"
                                  U"#4____________#",
                                  objective::Fuga{Side::Esquerda, 10, 50}, 45));
    return def;
}

// A hunt for a mole walled in where no blast reaches: never decided.
const MapDef& endless_map() {
    CustomMap map = challenge_room(
        U"###############"
        U"#1_______######"
        U"#2_______#_####"
        U"#3_______######"
        U"#4____________#",
        objective::Cacada{}, 0);
    // The mole stands at column 10, row 2, the one open cell among the walls of rows 1 to 3. With
    // a time of 0 there is no clock to end the level either, so a replay on this map runs until
    // its inputs, the step cap or the stop callback ends it.
    map.level->atores = {{"toupeira", 10, 2, false, 1}};
    static const MapDef& def = registered(std::move(map));
    return def;
}

// The fair set-up on the map, with the given inputs.
Tape fair_tape(const MapDef& def, const std::vector<TapeEntry>& inputs) {
    // One person, no bots, normal difficulty and an untouched run are what the check demands, so
    // each test can spoil a single thing and know what is refused.
    Tape tape = new_map_tape(def.id, new_campaign_run(Difficulty::Normal, false, 1), 1, 0, 4);
    tape.inputs = inputs;
    return tape;
}

// Idle through the countdown, then right until the level is cleared.
Tape winning_tape(const MapDef& def) {
    // The match is made from the tape itself, so recording starts from the state that a replay of
    // the same tape starts from.
    Tape tape = fair_tape(def, {});
    std::optional<Game> g = tape_match(tape);
    KESTROVA_CHECK(g.has_value(), "the escape fixture makes a match");
    for (std::uint32_t n = 0; n < 2000; ++n) {
        const std::uint32_t word = g->phase.kind == PhaseKind::Countdown ? 0 : input::kRight;
        // The same word goes to the game and to the tape, one push for each step. If the two ever
        // differed, the replay would part from this run and the win would not be reproduced.
        set_input(*g, 0, static_cast<PlayerInput>(word));
        step(*g);
        tape_push_input(tape, word);
        if (std::get<LevelState>(g->mode_state).outcome == kLevelCleared) return tape;
    }
    ADD_FAILURE() << "walking right never clears the escape";
    return tape;
}

// Goes through the written text, so the reader is exercised along with the check. The result is
// "ok" or the problem's key and message; a refusal must concern the whole map, so it carries no
// cell and is not a mere warning.
std::string check(const Tape& tape, const MapId& expected, const ChallengeStop& stop = {}) {
    const auto result = check_challenge(write_challenge(tape), expected, stop);
    if (result) return "ok";
    const MapProblem& p = result.error();
    EXPECT_FALSE(p.cell);
    EXPECT_FALSE(p.warning);
    return std::string(problem_key(p)) + ": " + p.message;
}

TEST(ChallengeBudget, CountsTimeClocksInnerCellsAndTheCollapse) {
    Stage stage;
    stage.layout.width = 15;
    stage.layout.height = 13;
    stage.tempo = 120;
    // 120 × 60 steps of time, 1800 spare steps and 10 for each of the 13 × 11 inner cells: 7200 +
    // 1800 + 1430 = 10430.
    EXPECT_EQ(challenge_budget(stage), 10430u);
    constexpr auto kClock = static_cast<std::uint8_t>(Item::Clock);
    stage.draws = {{kClock, 1}, {static_cast<std::uint8_t>(Item::Life), 5}};
    stage.fixed_items = {{kClock, 3, 3}};
    // Two clocks, one drawn and one fixed, add 1800 steps each; the five lives add nothing.
    EXPECT_EQ(challenge_budget(stage), 10430u + 3600u);
    stage.draws.clear();
    stage.fixed_items.clear();
    stage.objective = stage_objective::Fuga{Side::Direita, 30, 100};
    // The collapse starts after 30 × 60 = 1800 steps and takes 100 for each of the 15 columns,
    // 3300 in all. That is more than the 1430 of the walk, so it replaces that term instead of
    // adding to it.
    EXPECT_EQ(challenge_budget(stage), 7200u + 1800u + 1500u + 1800u) << "the collapse outlasts the walk";
    stage.layout.width = 1;
    stage.layout.height = 1;
    stage.objective = stage_objective::Cacada{};
    stage.tempo = 0;
    // A map without inner cells must count zero of them; multiplying (1 - 2) by (1 - 2) would give
    // one cell and ten steps too many.
    EXPECT_EQ(challenge_budget(stage), 1800u);
}

TEST(ChallengeCheck, RefusesAnUnfairSetUpBeforeAnyReplay) {
    const MapDef& def = escape_map();
    const std::string key = key_hex(def.id);
    int asked = 0;
    // The comma expression counts the call and then yields false, so this callback never asks the
    // replay to stop.
    const ChallengeStop count = [&] { return ++asked, false; };
    struct Case {
        void (*spoil)(Tape&);
        std::string expected;
    };
    // Several cases break more than one rule on purpose, to pin the order of the checks: map,
    // people, bots, difficulty, lives, kits, friendly fire, pauses. Spoiling kits 2 and 3 shows
    // that the slots nobody plays must be empty too.
    const Case cases[] = {
        {[](Tape& t) {
             // With neither a map nor a stage the text fails in the reader, and its message comes
             // back under the same key as an unfair set-up.
             t.inputs = {{0, 0}};
             t.on_map = false;
         },
         "fita_invalida: fita sem fase"},
        {[](Tape& t) { t.on_map = false, t.stage = "1-1"; }, "fita_invalida: a fita não é do mapa " + key},
        {[](Tape& t) { t.map.bytes[0] ^= 1; }, "fita_invalida: a fita não é do mapa " + key},
        {[](Tape& t) { t.humans = 2, t.bots = 1, t.lives = 5, t.difficulty = Difficulty::Easy; },
         "fita_invalida: pessoas 2, precisa de 1"},
        {[](Tape& t) { t.bots = 1, t.lives = 5; }, "fita_invalida: bots 1, precisa de 0"},
        {[](Tape& t) { t.difficulty = Difficulty::Easy, t.lives = 5; },
         "fita_invalida: dificuldade facil, precisa de normal"},
        {[](Tape& t) { t.difficulty = Difficulty::Hard; },
         "fita_invalida: dificuldade dificil, precisa de normal"},
        {[](Tape& t) { t.lives = 5, t.kits[2].pickaxe = true; }, "fita_invalida: vidas 5, precisa de 3"},
        {[](Tape& t) { t.kits[3].pickaxe = true, t.friendly_fire = true; },
         "fita_invalida: o Kit precisa estar vazio"},
        {[](Tape& t) { t.kits[0].bombs = 1; }, "fita_invalida: o Kit precisa estar vazio"},
        {[](Tape& t) { t.friendly_fire = true; }, "fita_invalida: o fogo amigo precisa estar desligado"},
        {[](Tape& t) {
             // Entries of zero steps never advance the match, so the step cap alone would not
             // bound them. They are counted apart, and 5931 is one above this map's budget of
             // 5930.
             t.inputs.assign(5931, TapeEntry{0, 0});
         },
         "fita_invalida: 5931 pausas, mais que os 5930 passos do teto"},
    };
    for (const Case& c : cases) {
        Tape tape = fair_tape(def, {{10, 0}});
        c.spoil(tape);
        EXPECT_EQ(check(tape, def.id, count), c.expected);
    }
    EXPECT_EQ(asked, 0) << "no refused tape is replayed";

    const auto garbled = check_challenge("versao 2\n", def.id, {});
    ASSERT_FALSE(garbled);
    EXPECT_EQ(garbled.error().kind, ProblemKind::FitaInvalida);
    EXPECT_EQ(garbled.error().message, "fita de outra versão: 2");

    // The tape and the expected id agree here, so the check gets past the comparison of maps and
    // fails on looking the id up.
    MapId unknown = def.id;
    unknown.bytes[15] ^= 0xff;
    Tape elsewhere = fair_tape(def, {});
    elsewhere.map = unknown;
    EXPECT_EQ(check(elsewhere, unknown),
              "fita_invalida: o Desafio " + key_hex(unknown) + " não está no registro");

    CustomMap arena = challenge_room(
        U"###############"
        U"#1___________2#"
        U"#_____________#"
        U"#_____________#"
        U"#3___________4#",
        objective::Cacada{}, 0);
    // An arena is registered but has no level to win, so it gets the same answer as an unknown id.
    // The level has to go because challenge_room always sets one.
    arena.kind = MapKind::Arena;
    arena.level.reset();
    auto built = check_custom_legend(arena);
    ASSERT_TRUE(built) << built.error().front().message;
    const MapDef& plain = register_map(std::move(built).value());
    Tape on_plain = fair_tape(def, {});
    on_plain.map = plain.id;
    EXPECT_EQ(check(on_plain, plain.id),
              "fita_invalida: o Desafio " + key_hex(plain.id) + " não está no registro");
}

TEST(ChallengeCheck, ProvesAWinAndNamesHowALosingReplayEnded) {
    const MapDef& escape = escape_map();
    // 45 × 60 + 1800 + 1430 = 5930. Here the collapse needs only 10 × 60 + 50 × 15 = 1350 steps,
    // fewer than the walk, so the walk's 1430 counts.
    ASSERT_EQ(challenge_budget(*escape.stage), 5930u);
    Tape won = winning_tape(escape);
    won.check ^= 0x55;
    EXPECT_EQ(check(won, escape.id), "ok") << "a changed content check does not matter";

    // After 100 idle steps the inputs run out with the level undecided, hence None; the next tape
    // idles long enough to lose.
    EXPECT_EQ(check(fair_tape(escape, {{100, 0}}), escape.id),
              "sem_fita_de_vitoria: a fita não vence o Desafio (None)");
    EXPECT_EQ(check(fair_tape(escape, {{5000, 0}}), escape.id),
              "sem_fita_de_vitoria: a fita não vence o Desafio (Some(Failed))")
        << "the collapse or the clock ends the level before the budget";

    const MapDef& endless = endless_map();
    const std::uint32_t budget = challenge_budget(*endless.stage);
    // No time, so 1800 + 1430 = 3230. The tape below asks for 500 steps more, and the replay is
    // cut at the budget.
    ASSERT_EQ(budget, 3230u);
    EXPECT_EQ(check(fair_tape(endless, {{budget + 500, 0}}), endless.id),
              "sem_fita_de_vitoria: a fita não vence o Desafio (None, e passou do teto de 3230 passos)");

    int asked = 0;
    // The callback is asked every 1000 steps and not at step 0: stopping at the second call names
    // step 2000, at the first step 1000. The endless map keeps the level from being decided before
    // then.
    EXPECT_EQ(check(fair_tape(endless, {{budget, 0}}), endless.id, [&] { return ++asked == 2; }),
              "teste_demorado: a conferência da fita passou do prazo no passo 2000");
    EXPECT_EQ(check(fair_tape(endless, {{budget, 0}}), endless.id, [] { return true; }),
              "teste_demorado: a conferência da fita passou do prazo no passo 1000");
}

// The campaign's bot playing the person's slot records a hunt it wins; the
// check replays that run to the same win.
TEST(ChallengeCheck, AcceptsTheRunThePilotRecords) {
    CustomMap map = challenge_room(
        U"###############"
        U"#1_..........2#"
        U"#_#.#.#.#.#.#_#"
        U"#.............#"
        U"#.#.#.#.#.#.#.#",
        objective::Cacada{}, 120);
    // Puts a wall where row and column are both even in the rows below the first five, carrying on
    // the pattern of rows 2 and 4. Border cells are already walls and stay as they are. The
    // spawns, the exit and the moles set below all have odd coordinates, so none lands on a
    // pillar.
    for (std::size_t i = 15 * 5; i < 15 * 12; ++i)
        if (map.glyphs[i] == U'_' && (i / 15) % 2 == 0 && (i % 15) % 2 == 0) map.glyphs[i] = U'#';
    map.glyphs[15 * 11 + 1] = U'3';
    map.glyphs[15 * 11 + 13] = U'4';
    map.glyphs[15 * 9 + 7] = U'X';
    map.caixotes = 20;
    map.level->alvo = 60;
    map.level->atores = {{"toupeira", 9, 5, false, 1}, {"toupeira", 5, 9, false, 1}};
    const MapDef& def = registered(std::move(map));

    Tape tape = fair_tape(def, {});
    std::optional<Game> g = tape_match(tape);
    ASSERT_TRUE(g);
    // Lives outside the loop because the pilot carries its state from one step to the next.
    Pilot pilot;
    // Ends on a win, a loss or the replay cap, so a pilot that gets stuck fails the assertion
    // below instead of hanging the test.
    for (std::uint32_t n = 0;
         n < kReplayCap && std::get<LevelState>(g->mode_state).outcome == kLevelUndecided; ++n) {
        const PlayerInput input = pilot_input(*g, pilot);
        set_input(*g, 0, input);
        tape_push_input(tape, input);
        g->events.clear();
        step(*g);
    }
    ASSERT_EQ(std::get<LevelState>(g->mode_state).outcome, kLevelCleared) << "the pilot wins the hunt";
    EXPECT_GT(tape.inputs.size(), 3u) << "the pilot walked and laid dynamite";
    EXPECT_EQ(check(tape, def.id), "ok");
}

}  // namespace
}  // namespace kestrova::core
