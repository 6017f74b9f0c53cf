/*
 * Takes the open draft through a test, from the choice of settings to the way back. The dialog's
 * three numbers live in the `Editor` resource; the launch reads them, saves the drafts, registers
 * the map and hands over to the test run according to the map's kind. A won test comes back as a
 * challenge text and is kept in the document. The offer registered at the end supplies the options
 * and the way back for matches played as a test.
 */
#include "client/editor/test_play.hpp"

#include <utility>
#include <variant>
#include <vector>

#include "base/check.hpp"
#include "client/custom_meta.hpp"
#include "client/editor/doc.hpp"
#include "client/editor/draft_ops.hpp"
#include "client/editor/editor.hpp"
#include "client/records/match.hpp"
#include "client/results/match_offers.hpp"
#include "client/session/session.hpp"
#include "client/testrun/testrun.hpp"
#include "core/maps/modes.hpp"
#include "core/maps/registry.hpp"
#include "engine/app/app.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::editor {

// The defaults are mode 0, three bots and one person, in the order `launch_test_run` reads them.
// With no document, no page or a read-only document the dialog stays as it was.
void open_test_dialog(engine::World& world) {
    auto ed = world.get_resource_mut<Editor>();
    KESTROVA_CHECK(static_cast<bool>(ed), "the editor is there when its test dialog opens");
    const Editor& e = ed.get();
    if (!e.doc || !e.doc_page || e.doc->read_only) return;
    ed->dialog = dialog::Test{{0, 3, 1}};
}

void launch_test_run(engine::World& world) {
    KESTROVA_CHECK(world.has_resource<Editor>(), "the editor is there when its test starts");
    KESTROVA_CHECK(world.has_resource<custom_meta::CustomMeta>(), "the custom map names are there when a test starts");
    const Editor& ed = world.resource<Editor>();
    const auto* test = std::get_if<dialog::Test>(&ed.dialog);
    if (!test || !ed.doc) return;
    // The choices are copied out because closing the dialog further down replaces the variant that
    // `test` points into.
    const std::uint8_t mode_index = test->choices[0], bots = test->choices[1], people = test->choices[2];
    const core::MapKind kind = ed.doc->map.kind;
    const std::string name = ed.doc->name;
    // The request is built before anything is changed, so a map it refuses leaves the drafts, the
    // registry and the dialog untouched.
    auto prep = testrun::custom_map_test_request(ed.doc->map);
    if (!prep) return;

    save_drafts(world);
    const std::vector<core::Mode> modes = prep->modes;
    // The map is moved out of the request here and goes by its id from now on; the name is filed
    // under that id before the test starts.
    const core::MapId id = core::register_map(std::move(prep->map)).id;
    world.resource_mut<custom_meta::CustomMeta>()->names[id] = name;
    world.resource_mut<Editor>()->dialog = dialog::None{};

    // A level uses the number of people, an arena the mode and the bots, and the remaining kinds
    // none of the three choices.
    switch (kind) {
        case core::MapKind::Desafio:
            testrun::start_test_run(world, id, people, testrun::kNormalDifficulty, true, testrun::TestOrigin::Editor);
            break;
        case core::MapKind::Arena:
            testrun::enter_test_run(world, testrun::plan::Local{testrun::arena_test_setup(id, modes, mode_index, bots)},
                                    testrun::TestOrigin::Editor);
            break;
        default:
            testrun::royale_test_request(world, id, testrun::TestOrigin::Editor);
            break;
    }
}

// The tape goes into the document first, because its state is worked out from the stored text and
// the map together. With no document open the text is dropped, but the drafts are still saved.
void store_victory_tape(engine::World& world, std::string challenge) {
    KESTROVA_CHECK(world.has_resource<Editor>(), "the editor is there when a won test's tape is stored");
    if (auto ed = world.resource_mut<Editor>(); ed.get().doc) {
        EditorDoc& doc = *ed->doc;
        doc.tape = std::move(challenge);
        doc.tape_state = draft_tape_state(doc.map, doc.tape);
    }
    save_drafts(world);
}

namespace {

using menu::MenuText;

bool player_made_level(const core::Game& game) {
    const auto* level = core::mode_as<core::LevelState>(game);
    return level && level->stage == core::kStageFromMap;
}

// A test is played at this machine, on an arena or as a player-made level;
// its matches are the test's until it ends.
bool owns_test_play(const engine::World& world, const session::Match& match) {
    // A campaign match passes when its level was player-made, so a built-in level is not taken for
    // the test's.
    return testrun::test_run_active(world) && session::is_local(match) &&
           (!session::is_campaign(match) || player_made_level(match.game));
}

// Where the test returns, by where it began.
MenuText way_back_words(const engine::World&) {
    const std::uint8_t origin = testrun::test_play_origin();
    return origin == 0 ? MenuText::QuitToMenu : origin == 1 ? MenuText::BackToEditor : MenuText::BackToMaps;
}

// The order matters: `test_option` reads index 0 as play again and any other index as the way
// back.
std::array<MenuText, 2> test_options(const engine::World& world) {
    return {MenuText::PlayAgain, way_back_words(world)};
}

// Play again, and after a level's win its only option: back where the test
// began.
void test_option(engine::World& world, std::size_t index) {
    const core::Game& game = world.resource<session::Match>().game;
    bool again = index == 0;
    if (player_made_level(game)) {
        // A restart of a player-made level needs a result that is not a win. After a loss index 0
        // restarts; after a win the same index leads back.
        const auto result = core::end_kits(game);
        again = again && result && !result->won;
    }
    if (again) session::restart_session_command()(world);
    else return_from_test_play(world);
}

}  // namespace

void add_test_play_offers(engine::App& app) {
    results::add_match_offer(app, {.name = "test play",
                                   .precedence = 40,
                                   .owns = owns_test_play,
                                   .options = test_options,
                                   .option = test_option,
                                   .way_back = way_back_words,
                                   .leave = return_from_test_play,
                                   .leave_unasked = true});
}

}  // namespace kestrova::client::editor
