/*
 * Runs challenge edits through apply_challenge_op on small documents and compares the level, the
 * undo history and the counters with worked-out values. One table covers the bounds: a case writes
 * its starting level straight into the document, applies its steps, and undo then has to bring
 * that start back. The other tests follow state that needs its own setup, such as switch order,
 * the selected actor, brush choices and text that must read back. Steps name waves, groups and
 * switches by index, so an earlier step can move what a later index points to.
 */
#include "client/editor/challenge.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "client/editor/editor_fixture.hpp"
#include "core/campaign/read/custom_read.hpp"

namespace kestrova::core {
// Waves print as their start and groups.
inline void PrintTo(const Wave& w, std::ostream* os) {
    *os << "em " << w.em << ":";
    // Without the cast a uint8_t count would be streamed as a character, so a count of 2 would
    // come out as a control byte in a failure message.
    for (const auto& [kind, count] : w.inimigos) *os << " " << kind << " x" << int(count);
}
}  // namespace kestrova::core

namespace {

namespace core = kestrova::core;
namespace obj = kestrova::core::objective;
using namespace kestrova::client::editor;
using kestrova::client::editor::testing::blank_doc;
using kestrova::client::editor::testing::map_text;
using kestrova::client::editor::testing::put_glyph;
using K = ChallengeOpKind;

// Fills the members in the order kind, value, delta, index, index2. The value stays 0 here; steps
// that need one go through op_value, which leaves the delta and both indices at 0.
ChallengeOp op(K kind, std::int32_t delta = 0, std::uint64_t index = 0, std::uint64_t index2 = 0) {
    return {kind, 0, delta, index, index2};
}
ChallengeOp op_value(K kind, std::uint8_t value) { return {kind, value, 0, 0, 0}; }

// Groups are a vector, so their order counts when two waves are compared.
core::Wave wave(std::uint16_t em, std::vector<std::pair<std::string, std::uint8_t>> groups) {
    return {em, std::move(groups)};
}

// std::get throws when the level holds another objective, so a step that switches it by mistake
// fails the test here. The reference points into the level and is good only while that objective
// stays in place.
const obj::Sobreviver& survive(const core::CustomLevel& level) { return std::get<obj::Sobreviver>(level.objetivo); }

TEST(ChallengeEditor, OperationsKeepTheirBoundsAndRecordOnlyRealChanges) {
    // The last member is how many of the steps must leave an undo entry. It can be lower than the
    // number of steps, since a step stopped at a bound or aimed at a missing index leaves none.
    struct Case {
        const char* name;
        std::function<void(core::CustomLevel&)> setup;
        std::vector<ChallengeOp> ops;
        std::function<void(const core::CustomLevel&)> check;
        std::size_t recorded;
    };
    const Case cases[] = {
        {"time up to its bound", [](auto& l) { l.tempo = 590; }, {op(K::AdjustTime, 1000)},
         [](const auto& l) { EXPECT_EQ(l.tempo, 600); }, 1},
        {"time down to its bound", [](auto& l) { l.tempo = 40; }, {op(K::AdjustTime, -1000)},
         [](const auto& l) { EXPECT_EQ(l.tempo, 30); }, 1},
        {"time at its bound", [](auto& l) { l.tempo = 600; }, {op(K::AdjustTime, 10)},
         [](const auto& l) { EXPECT_EQ(l.tempo, 600); }, 0},
        {"target at the delta's extreme", [](auto& l) { l.alvo = 300; }, {op(K::AdjustTarget, INT32_MIN)},
         [](const auto& l) { EXPECT_EQ(l.alvo, 10); }, 1},
        {"same objective keeps its data", [](auto& l) { l.objetivo = obj::Ouro{7}; }, {op_value(K::SetObjective, 6)},
         [](const auto& l) { EXPECT_EQ(std::get<obj::Ouro>(l.objetivo).meta, 7); }, 0},
        {"objective past the last kind is a hunt", [](auto& l) { l.objetivo = obj::Ouro{7}; },
         {op_value(K::SetObjective, 9)}, [](const auto& l) { EXPECT_EQ(l.objetivo.index(), 0u); }, 1},
        {"survive, gold and back gives the default wave",
         [](auto& l) { l.objetivo = obj::Sobreviver{{wave(20, {{"rato", 4}}), wave(40, {{"rato", 1}})}}; },
         {op_value(K::SetObjective, 6)},
         [](const auto& l) { EXPECT_EQ(std::get<obj::Ouro>(l.objetivo).meta, 3); }, 1},
        {"escape defaults", [](auto&) {}, {op_value(K::SetObjective, 7)},
         [](const auto& l) {
             // The members are the side the gas comes from, its delay and its steps; a later case
             // moves the 40 alone with AdjustGasSteps.
             EXPECT_EQ(std::get<obj::Fuga>(l.objetivo), (obj::Fuga{core::Side::Direita, 10, 40}));
         },
         1},
        {"waves within a short time", [](auto& l) { l.tempo = 20;
             // The starts expected in this table agree with a latest start of tempo - 10 and never
             // under 3: a tempo of 60 gives 50, and 20 gives 10.
             l.objetivo = obj::Sobreviver{}; },
         {op(K::AddWave), op(K::AddWave)},
         [](const auto& l) {
             // Both waves land on 10, so equal starts are allowed and each added wave is its own
             // record. The kind comes from doc.wave_kind, which the loop below sets to toupeira.
             EXPECT_EQ(survive(l).ondas, (std::vector<core::Wave>{wave(10, {{"toupeira", 2}}),
                                                                 wave(10, {{"toupeira", 2}})}));
         },
         2},
        {"wave bound never under 3", [](auto& l) { l.tempo = 12;
             // 12 - 10 would be 2, so the floor of 3 decides.
             l.objetivo = obj::Sobreviver{}; }, {op(K::AddWave)},
         [](const auto& l) { EXPECT_EQ(survive(l).ondas.at(0).em, 3); }, 1},
        {"a 13th wave is ignored",
         [](auto& l) {
             // Twelve copies of one wave fill the level; the next AddWave must leave both the list
             // and the undo history alone.
             l.objetivo = obj::Sobreviver{std::vector<core::Wave>(12, wave(10, {{"rato", 1}}))};
         },
         {op(K::AddWave)}, [](const auto& l) { EXPECT_EQ(survive(l).ondas.size(), 12u); }, 0},
        {"a wave enemy up to twelve",
         [](auto& l) { l.objetivo = obj::Sobreviver{{wave(10, {{"rato", 5}, {"toupeira", 6}})}}; },
         {op(K::AddWaveEnemy, 0, 0), op(K::AddWaveEnemy, 0, 0)},
         [](const auto& l) {
             // The limit is on the sum over the groups: 5 + 6 = 11 takes one more, and the second
             // step finds 12 and does nothing. The enemy joins the toupeira group already there
             // instead of opening a second one.
             EXPECT_EQ(survive(l).ondas.at(0).inimigos,
                       (std::vector<std::pair<std::string, std::uint8_t>>{{"rato", 5}, {"toupeira", 7}}));
         },
         1},
        {"a wave enemy into an empty wave and a missing wave",
         [](auto& l) { l.objetivo = obj::Sobreviver{{wave(10, {})}}; },
         {op(K::AddWaveEnemy, 0, 0), op(K::AddWaveEnemy, 0, 1)},
         [](const auto& l) {
             // An empty wave gets a new group of one. The second step names wave 1, which is not
             // there, so only one change is recorded.
             EXPECT_EQ(survive(l).ondas.at(0).inimigos,
                       (std::vector<std::pair<std::string, std::uint8_t>>{{"toupeira", 1}}));
         },
         1},
        {"a group of one taken away",
         [](auto& l) { l.objetivo = obj::Sobreviver{{wave(10, {{"rato", 1}, {"toupeira", 3}})}}; },
         {op(K::AdjustWaveGroup, -1, 0, 0)},
         [](const auto& l) {
             // A count that falls to 0 takes its group out of the wave, so no group of zero is
             // kept and toupeira moves to index 0.
             EXPECT_EQ(survive(l).ondas.at(0).inimigos,
                       (std::vector<std::pair<std::string, std::uint8_t>>{{"toupeira", 3}}));
         },
         1},
        {"a full wave takes no more but gives",
         [](auto& l) { l.objetivo = obj::Sobreviver{{wave(10, {{"rato", 5}, {"toupeira", 7}})}}; },
         {op(K::AdjustWaveGroup, 1, 0, 1), op(K::AdjustWaveGroup, -1, 0, 1)},
         [](const auto& l) { EXPECT_EQ(survive(l).ondas.at(0).inimigos.at(1).second, 6); }, 1},
        {"waves re-sorted by start, ties in order",
         [](auto& l) {
             // A long time keeps the upper bound away from the start of 50 used below, so only the
             // sorting is at work.
             l.tempo = 120;
             l.objetivo = obj::Sobreviver{{wave(10, {{"a", 1}}), wave(30, {{"b", 1}}), wave(50, {{"c", 1}})}};
         },
         {op(K::AdjustWaveStart, 40, 0), op(K::AdjustWaveStart, -100, 2)},
         [](const auto& l) {
             // Moving a from 10 to 50 ties it with c, and a must stay ahead, giving b, a, c. Index
             // 2 is then c, and 50 - 100 stops at 3. Were the tie turned round, the second step
             // would move a instead and this list would not match.
             EXPECT_EQ(survive(l).ondas, (std::vector<core::Wave>{wave(3, {{"c", 1}}), wave(30, {{"b", 1}}),
                                                                 wave(50, {{"a", 1}})}));
         },
         2},
        {"a wave start past the bound",
         [](auto& l) { l.tempo = 60;
             // 10 + 500 stops at 50, ten short of the time. Removing wave 3 of a single wave
             // changes nothing, hence one record for two steps.
             l.objetivo = obj::Sobreviver{{wave(10, {{"a", 1}})}}; },
         {op(K::AdjustWaveStart, 500, 0), op(K::RemoveWave, 0, 3)},
         [](const auto& l) { EXPECT_EQ(survive(l).ondas.at(0).em, 50); }, 1},
        {"draw weights",
         [](auto& l) { l.sorteio = {{"fogo", 7}, {"chute", 3}}; },
         {op(K::AdjustDrawWeight, 5, 0), op(K::AdjustDrawWeight, 5, 1), op(K::AdjustDrawWeight, -9, 4),
          op(K::AdjustDrawWeight, -3, 5), op(K::AdjustDrawWeight, 5, 16)},
         [](const auto& l) {
             // fogo stops at 9 although 7 + 5 is 12, bomba enters at 1 although the step is 5, and
             // chute leaves the list once its weight is used up. Those are the three records; the
             // other two steps change nothing.
             EXPECT_EQ(l.sorteio, (std::vector<std::pair<std::string, std::uint8_t>>{{"fogo", 9}, {"bomba", 1}}));
         },
         3},
        {"floor kit", [](auto&) {},
         {op(K::AdjustFloorBombs, 20), op(K::AdjustFloorFire, -20), op(K::AdjustFloorSpeed, 3), op(K::ToggleFloorItem, 0, 8),
          op(K::ToggleFloorItem, 0, 9)},
         [](const auto& l) {
             // The step of 20 stops at the most bombs allowed, 8, and the step of -20 in the next
             // check stops at a fire of 1.
             EXPECT_EQ(l.piso.bombas, 8);
             EXPECT_EQ(l.piso.fogo, 1);
             EXPECT_EQ(l.piso.velocidade, 3);
             EXPECT_TRUE(l.piso.botas);
         },
         4},
        {"music out of range is the default", [](auto& l) { l.musica = "paiol"; },
         {op(K::SetMusic, 0, 0), op(K::SetMusic, 0, 13), op(K::SetMusic, 0, 14)},
         [](const auto& l) { EXPECT_EQ(l.musica, ""); }, 3},
        {"seed step", [](auto& l) { l.semente = 0; }, {op(K::RerollSeed), op(K::RerollSeed)},
         [](const auto& l) { EXPECT_EQ(l.semente, next_seed(1442695040888963407ull)); }, 2},
        {"gold goal", [](auto& l) { l.objetivo = obj::Ouro{3}; }, {op(K::AdjustNuggetGoal, 100)},
         [](const auto& l) { EXPECT_EQ(std::get<obj::Ouro>(l.objetivo).meta, 30); }, 1},
        {"gas on another objective", [](auto&) {}, {op(K::AdjustGasDelay, 5), op_value(K::SetGasSide, 0)},
         [](const auto& l) { EXPECT_EQ(l.objetivo.index(), 0u); }, 0},
        {"gas side beyond right", [](auto& l) { l.objetivo = obj::Fuga{core::Side::Direita, 10, 40}; },
         {op_value(K::SetGasSide, 2), op_value(K::SetGasSide, 0), op(K::AdjustGasSteps, -100)},
         [](const auto& l) {
             // Side 2 is refused and not recorded, side 0 is the left, and 40 - 100 stops at 30
             // steps. The delay of 10 must come through untouched.
             EXPECT_EQ(std::get<obj::Fuga>(l.objetivo), (obj::Fuga{core::Side::Esquerda, 10, 30}));
         },
         2},
        {"fixed item removed", [](auto& l) { l.itens_fixos = {{"vida", 3, 3}}; },
         {op(K::RemoveFixedItem, 0, 1), op(K::RemoveFixedItem, 0, 0)},
         [](const auto& l) { EXPECT_TRUE(l.itens_fixos.empty()); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorDoc doc = blank_doc(core::MapKind::Desafio, 21, 13);
        // AddWave and AddWaveEnemy use the picked kind, so it is fixed by key here; value() throws
        // if the key is unknown.
        doc.wave_kind = enemy_kind_index("toupeira").value();
        // The setup writes to the level directly and so leaves no undo entry. The copy on the next
        // line has to come after it, because that is the state undo must return to.
        c.setup(*doc.map.level);
        const core::CustomLevel start = *doc.map.level;
        for (const ChallengeOp& o : c.ops) apply_challenge_op(doc, o);
        c.check(*doc.map.level);
        // The counts and the check above must run before the undo loop, which empties the history.
        EXPECT_EQ(doc.undo.size(), c.recorded);
        EXPECT_EQ(doc.revision, c.recorded) << "one raise per recorded change";
        // undo_edit reports false once nothing is left, which ends the loop.
        while (undo_edit(doc)) {
        }
        EXPECT_EQ(*doc.map.level, start) << "undo takes every change back";
    }
}

// Switching the objective discards the old one's data. Coming back to survive therefore builds a
// fresh wave, starting at 10 with two enemies of kind 0, and not the four at 20 set up here.
TEST(ChallengeEditor, SurviveToGoldAndBackGivesTheDefaultWave) {
    EditorDoc doc = blank_doc(core::MapKind::Desafio, 21, 13);
    doc.map.level->objetivo = obj::Sobreviver{{wave(20, {{"rato", 4}})}};
    apply_challenge_op(doc, op_value(K::SetObjective, 6));
    apply_challenge_op(doc, op_value(K::SetObjective, 4));
    EXPECT_EQ(survive(*doc.map.level).ondas, (std::vector<core::Wave>{wave(10, {{enemy_kind_key(0), 2}})}));
}

TEST(ChallengeEditor, RevertingSwitches) {
    EditorDoc doc = blank_doc(core::MapKind::Desafio, 21, 13);
    // The switches are placed out of reading order. The steps below index them by row, then
    // column, so index 0 is (5, 2), 1 is (2, 4) and 2 is (9, 4).
    put_glyph(doc, 9, 4, U'S');
    put_glyph(doc, 2, 4, U'S');
    put_glyph(doc, 5, 2, U'S');
    doc.map.level->objetivo = obj::Interruptores{};
    // Returns a copy taken at the time of the call, so each check sees the level as the latest
    // step left it.
    auto data = [&] { return std::get<obj::Interruptores>(doc.map.level->objetivo); };

    apply_challenge_op(doc, op(K::AdjustRevertSeconds, 5));
    EXPECT_EQ(data().segundos, 0) << "no reverting switch yet";
    apply_challenge_op(doc, op(K::ToggleRevertingSwitch, 0, 2));
    // The first reverting switch also sets the seconds from 0 to 10; the adjustment before it had
    // nothing to act on.
    EXPECT_EQ(data(), (obj::Interruptores{{{9, 4}}, 10}));
    apply_challenge_op(doc, op(K::ToggleRevertingSwitch, 0, 0));
    apply_challenge_op(doc, op(K::ToggleRevertingSwitch, 0, 1));
    EXPECT_EQ(data(), (obj::Interruptores{{{5, 2}, {2, 4}, {9, 4}}, 10})) << "by row, then column";
    apply_challenge_op(doc, op(K::AdjustRevertSeconds, 500));
    EXPECT_EQ(data().segundos, 120);
    apply_challenge_op(doc, op(K::ToggleRevertingSwitch, 0, 3));
    // The four entries are the three switches and the change of seconds to 120. The early
    // adjustment and index 3 add none.
    EXPECT_EQ(doc.undo.size(), 4u) << "no fourth switch";
    // The indices count the map's switches, not the reverting ones, so 0, 1, 2 stay right while
    // the list shrinks. Taking the last one off puts the seconds back to 0.
    for (const std::uint64_t n : {0, 1, 2}) apply_challenge_op(doc, op(K::ToggleRevertingSwitch, 0, n));
    EXPECT_EQ(data(), (obj::Interruptores{{}, 0}));
}

TEST(ChallengeEditor, NormalFormKeepsOneActorACell) {
    core::CustomLevel level;
    // c and b share cell (4, 2). The earlier entry wins, so b is dropped along with its own
    // options.
    level.atores = {{"c", 4, 2, false, 1}, {"a", 1, 1, false, 1}, {"b", 4, 2, true, 3}, {"d", 0, 2, false, 1}};
    level.objetivo = obj::Sobreviver{{wave(30, {{"x", 1}}), wave(10, {{"y", 1}}), wave(30, {{"z", 1}})}};
    normalize_level(level);
    // Sorted by row before column: a in row 1 precedes d, although d has the smaller column.
    EXPECT_EQ(level.atores, (std::vector<core::PlacedActor>{
                                {"a", 1, 1, false, 1}, {"d", 0, 2, false, 1}, {"c", 4, 2, false, 1}}));
    // The two waves at 30 stay apart and keep their given order, x before z.
    EXPECT_EQ(survive(level).ondas,
              (std::vector<core::Wave>{wave(10, {{"y", 1}}), wave(30, {{"x", 1}}), wave(30, {{"z", 1}})}));
}

TEST(ChallengeEditor, ActorOptionsGoToTheSelectedActor) {
    EditorDoc doc = blank_doc(core::MapKind::Desafio, 21, 13);
    // Values outside 1 to 4 are pulled to the nearer end: 0 gives 1 and 9 gives 4.
    apply_challenge_op(doc, op_value(K::SetActorFrom, 0));
    EXPECT_EQ(doc.new_actor_from, 1);
    apply_challenge_op(doc, op_value(K::SetActorFrom, 9));
    EXPECT_EQ(doc.new_actor_from, 4);
    apply_challenge_op(doc, op(K::ToggleHardOnly));
    EXPECT_TRUE(doc.new_actor_hard_only);
    EXPECT_TRUE(doc.undo.empty()) << "without a selected actor only the options change";

    doc.map.level->atores = {{"rato", 3, 3, false, 1}};
    // The selection is a cell, so it must match the actor's column and row for the steps to reach
    // it.
    doc.selected_actor = Cell{3, 3};
    apply_challenge_op(doc, op_value(K::SetActorFrom, 2));
    apply_challenge_op(doc, op(K::ToggleHardOnly));
    EXPECT_EQ(doc.map.level->atores, (std::vector<core::PlacedActor>{{"rato", 3, 3, true, 2}}));
    // Still true: toggling the selected actor did not turn the option back off.
    EXPECT_TRUE(doc.new_actor_hard_only);
    EXPECT_EQ(doc.undo.size(), 2u);

    apply_challenge_op(doc, op(K::PickActorKind, 0, 1));
    apply_challenge_op(doc, op(K::PickWaveKind, 0, 2));
    // The count is one past the last index, so this pick is ignored and kind 2 stays.
    apply_challenge_op(doc, op(K::PickWaveKind, 0, enemy_kind_count()));
    EXPECT_EQ(doc.actor_kind, 1u);
    EXPECT_EQ(doc.wave_kind, 2u);
    // Index 16 is one past the last item, 15, and leaves the brush unset.
    apply_challenge_op(doc, op(K::PickFixedItem, 0, 16));
    EXPECT_FALSE(doc.item_brush);
    apply_challenge_op(doc, op(K::PickFixedItem, 0, 15));
    EXPECT_EQ(doc.item_brush, std::optional<std::uint64_t>(15));
    apply_challenge_op(doc, op(K::ClearItemBrush));
    EXPECT_FALSE(doc.item_brush);
    const auto rolls = doc.crate_rolls;
    apply_challenge_op(doc, op(K::RerollSeed));
    EXPECT_EQ(doc.crate_rolls, rolls + 1) << "a new sample is drawn";
}

TEST(ChallengeEditor, NothingChangesOnAnArenaMap) {
    EditorDoc doc = blank_doc(core::MapKind::Arena, 15, 13);
    // The arena gets a level by hand, so the steps are refused for the map's kind and not for want
    // of a level to edit.
    doc.map.level = core::CustomLevel{};
    put_glyph(doc, 3, 3, U'S');
    const std::string text = map_text(doc.map);
    // The cast relies on the kinds being numbered from 0 without gaps up to kChallengeOpCount. Two
    // sets of arguments per kind give steps in both directions and two different indices.
    for (std::size_t k = 0; k < kChallengeOpCount; ++k) {
        apply_challenge_op(doc, ChallengeOp{static_cast<K>(k), 1, 5, 0, 0});
        apply_challenge_op(doc, ChallengeOp{static_cast<K>(k), 4, -5, 1, 0});
    }
    EXPECT_EQ(map_text(doc.map), text);
    EXPECT_EQ(doc.revision, 0u);
    // The one edit is the switch placed above; put_glyph raises edits but not revision.
    EXPECT_EQ(doc.edits, 1u);
    EXPECT_FALSE(doc.actor_layer);
    EXPECT_FALSE(doc.item_brush);
    EXPECT_EQ(doc.crate_rolls, 1u);
    EXPECT_EQ(doc.new_actor_from, 1);
    EXPECT_EQ(doc.actor_kind, 0u);
    EXPECT_EQ(doc.wave_kind, 0u);
}

TEST(ChallengeEditor, ARefusedGasSideLeavesTheMapReadable) {
    EditorDoc doc = blank_doc(core::MapKind::Desafio, 21, 13);
    apply_challenge_op(doc, op_value(K::SetObjective, 7));
    // Taken after the objective is set, so the comparison covers the refused side alone.
    const auto edits = doc.edits;
    apply_challenge_op(doc, op_value(K::SetGasSide, 2));
    EXPECT_EQ(doc.edits, edits);
    const auto read = core::read_custom_map(map_text(doc.map));
    // Must stop the test on failure, since reading the value of a failed result below would be
    // undefined.
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_EQ(*read, doc.map);
}

}  // namespace
