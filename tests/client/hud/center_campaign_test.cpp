// A campaign level's centre notices, its revive-marker latch, and the
// level's title on the banner.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "client/campaign/campaign_texts.hpp"
#include "client/hud/banner.hpp"
#include "client/hud/center.hpp"
#include "client/records/match.hpp"
#include "core/arena/setup.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/game/game.hpp"

namespace hud = kestrova::client::hud;
namespace core = kestrova::core;
namespace session = kestrova::client::session;
namespace texts = kestrova::client::campaign;
using kestrova::client::Lang;

namespace {

// Pins down the text and tone of the centre message on campaign levels, and the stage title shown
// on the banner. Helpers build a playing two-player match and a stage with a chosen objective; the
// tests then move the step counter, the phase and the level state by hand and read the message
// back. Nothing simulates a step, so each expected notice follows from the fields set just before
// it. The revive notice also needs a state object that is carried from one reading to the next.
core::Stage stage_of(core::StageObjective objective) {
    core::Stage stage;
    stage.id = "galeria-funda";
    stage.nome = {"Galeria Funda", "Deep Gallery", "Galería Honda"};
    stage.objective = std::move(objective);
    return stage;
}

// The mode and its state are put in after the match is made, because the setup names no mode. Both
// must agree: level_of reads the state as a LevelState and std::get throws on any other
// alternative.
session::Match level_match() {
    core::MatchSetup setup;
    setup.players = 2;
    setup.bots = 0;
    session::Match m;
    m.game = core::new_match(setup, 5);
    m.game.mode = core::Mode::Campaign;
    core::LevelState level;
    level.lives = 3;
    m.game.mode_state = level;
    m.game.rules.time_secs = 600;
    m.game.phase = core::Phase::playing();
    // Late enough that GO! has passed, so a test starts from an empty message.
    m.game.round_steps = 1000;
    m.local_players = 2;
    return m;
}

// Returns a reference into the match, so writes through it change what the next message reads.
core::LevelState& level_of(session::Match& m) { return std::get<core::LevelState>(m.game.mode_state); }

std::string say(const session::Match& m, const core::Stage& stage, const hud::CenterMessageState& s = {},
                Lang lang = Lang::En) {
    return hud::center_message(m, lang, s, &stage).text;
}

}  // namespace

TEST(CenterCampaign, ExitOpenLevelEndAndTheRoundRules) {
    const core::Stage hunt = stage_of(core::stage_objective::Cacada{});
    session::Match m = level_match();
    EXPECT_EQ(say(m, hunt), "");
    level_of(m).exits_open = true;
    level_of(m).exits_opened_at = 900;
    EXPECT_EQ(say(m, hunt), "EXIT OPEN!");
    EXPECT_EQ(say(m, hunt, {}, Lang::Pt), "SAÍDA ABERTA!");
    EXPECT_EQ(hud::center_message(m, Lang::En, {}, &hunt).tone, hud::CenterTone::Gold);
    // The exit opened at 900: at step 1000 the notice was 100 steps old and showing, at 1020 it is
    // 120 steps old and gone.
    m.game.round_steps = 1020;
    EXPECT_EQ(say(m, hunt), "");
    level_of(m).exits_open = false;
    m.game.round_steps = 10;
    EXPECT_EQ(say(m, hunt), "GO!");  // the shared rules follow the level's own

    m.game.phase = core::Phase::time_up(150, std::nullopt);
    EXPECT_EQ(say(m, hunt), "LEVEL CLEARED!");
    // The same time-up phase reads as a win until the outcome is marked as failed.
    level_of(m).outcome = core::kLevelFailed;
    EXPECT_EQ(say(m, hunt, {}, Lang::Es), "SIN VIDAS");
    EXPECT_EQ(hud::center_message(m, Lang::En, {}, &hunt).tone, hud::CenterTone::Red);
    // The outcome is still failed here, yet the countdown shows its digit: the phase decides
    // first. 120 steps at 60 a second give 2.
    m.game.phase = core::Phase::countdown(120);
    EXPECT_EQ(say(m, hunt), "2");
    m.game.phase = core::Phase::round_ending(30);
    EXPECT_EQ(say(m, hunt), "");
}

TEST(CenterCampaign, EscapeSurviveAndRescueNotices) {
    core::stage_objective::Fuga gas;
    // In seconds: 20 * 60 = 1200, the step at which the gas notice starts below.
    gas.atraso = 20;
    const core::Stage escape = stage_of(gas);
    session::Match m = level_match();
    struct Case {
        std::uint32_t t;
        const char* text;
    };
    // No exit-open notice on an escape level.
    level_of(m).exits_open = true;
    level_of(m).exits_opened_at = 0;
    // Both notices last 180 steps, from 0 to 179 and from 1200 to 1379. Step 0 also shows that the
    // level's own text wins over GO! and over an exit that opened on that very step.
    for (const Case c :
         {Case{0, "RUN FOR THE EXIT!"}, Case{179, "RUN FOR THE EXIT!"}, Case{180, ""},
          Case{1200, "THE GAS IS ADVANCING!"}, Case{1379, "THE GAS IS ADVANCING!"}, Case{1380, ""}}) {
        m.game.round_steps = c.t;
        EXPECT_EQ(say(m, escape), c.text) << c.t;
    }
    m.game.round_steps = 1200;
    EXPECT_EQ(say(m, escape, {}, Lang::Pt), "O GÁS ESTÁ AVANÇANDO!");

    const core::Stage survive = stage_of(core::stage_objective::Sobreviver{});
    m = level_match();
    EXPECT_EQ(say(m, survive), "");
    level_of(m).pending_waves.push_back({});
    EXPECT_EQ(say(m, survive), "WAVE INCOMING!");
    EXPECT_EQ(hud::center_message(m, Lang::En, {}, &survive).tone, hud::CenterTone::Red);
    // The wave is still pending, so the elevator notice outranks it. Zero counts as a set value
    // here, unlike the untouched default, which gave no elevator text above.
    level_of(m).elevator_steps = 0;
    EXPECT_EQ(say(m, survive, {}, Lang::Es), "¡EL ASCENSOR ESTÁ LLEGANDO!");

    const core::Stage rescue = stage_of(core::stage_objective::Resgate{});
    m = level_match();
    level_of(m).miners.assign(2, core::StrandedMiner{});
    level_of(m).miners[0].state = 2;
    level_of(m).miners[1].state = 1;
    level_of(m).miners[1].walked = 179;
    EXPECT_EQ(say(m, rescue), "TAKE THEM TO THE EXIT!");
    // The notice ends at 180 walked steps. The other miner, in state 2, does not keep it up.
    level_of(m).miners[1].walked = 180;
    EXPECT_EQ(say(m, rescue), "");
    // Back inside the 180 steps, so the blank below can come from the added miner alone.
    level_of(m).miners[1].walked = 10;
    level_of(m).miners.push_back(core::StrandedMiner{});  // one still trapped
    EXPECT_EQ(say(m, rescue), "");
}

TEST(CenterCampaign, NoLivesNoticeFollowsNewReviveMarkers) {
    const core::Stage hunt = stage_of(core::stage_objective::Cacada{});
    session::Match m = level_match();
    level_of(m).lives = 0;
    hud::CenterMessageState state;
    // One frame in order: set the step, update the latch from the markers, then read the message.
    // Reading before tracking would miss a marker armed in this frame.
    const auto frame = [&](std::uint32_t t) {
        m.game.round_steps = t;
        hud::track_revive_marks(state, m.game);
        return say(m, hunt, state);
    };
    EXPECT_EQ(frame(1000), "");
    level_of(m).revive_marks[1].armed = true;
    EXPECT_EQ(frame(1000), "no lives left: revive the fallen");
    // Armed at 1000, the notice holds for 180 steps: 1179 is the last, 1180 is blank.
    EXPECT_EQ(frame(1179), "no lives left: revive the fallen");
    EXPECT_EQ(frame(1180), "");
    // A second marker restarts the notice.
    level_of(m).revive_marks[3].armed = true;
    // Marker 1 is still armed, so it is the newly armed one that counts, not whether some marker
    // is up.
    EXPECT_EQ(frame(1300), "no lives left: revive the fallen");
    EXPECT_EQ(hud::center_message(m, Lang::Pt, state, &hunt).text, "sem vidas: levante quem caiu");
    // Lives left: no notice, though the latch stays.
    level_of(m).lives = 1;
    // One step after the restart at 1300, so the blank is due to the life and not to the notice
    // running out.
    EXPECT_EQ(frame(1301), "");
    level_of(m).lives = 0;
    // Clearing every marker clears the latch.
    level_of(m).revive_marks = {};
    EXPECT_EQ(frame(1302), "");
    EXPECT_FALSE(state.no_lives_latch);
    // A marker that was cleared and armed again counts as new, and the start moves to this frame's
    // step.
    level_of(m).revive_marks[3].armed = true;
    EXPECT_EQ(frame(1303), "no lives left: revive the fallen");
    EXPECT_EQ(state.no_lives_since, 1303u);
    // Sudden death closes the mine, for 150 steps, before that notice.
    m.game.rules.sudden_death = true;
    // The level's 600 seconds at 60 steps each, plus 10. The start of the revive notice is moved
    // to the same step, so both notices are due and the order between them is tested.
    m.game.round_steps = 600 * 60 + 10;
    state.no_lives_since = m.game.round_steps;
    EXPECT_EQ(say(m, hunt, state), "THE MINE IS CLOSING!");
    m.game.round_steps = 600 * 60 + 150;
    state.no_lives_since = m.game.round_steps;
    EXPECT_EQ(say(m, hunt, state), "no lives left: revive the fallen");
}

TEST(CampaignTitle, NameOverObjectiveAndTheDisguisedHeart) {
    core::Stage stage = stage_of(core::stage_objective::Cacada{});
    EXPECT_EQ(texts::node_title(Lang::En, stage, false), "Deep Gallery\ndefeat every enemy");
    EXPECT_EQ(texts::node_title(Lang::Pt, stage, false), "Galeria Funda\nelimine todos os inimigos");

    core::Stage heart = stage_of(core::stage_objective::Chefe{});
    // This id alone swaps the shown name: the stage still carries the Deep Gallery names, which
    // come back below when the last argument is true.
    heart.id = "falso-coracao";
    EXPECT_EQ(texts::node_title(Lang::Pt, heart, false), "Coração Dourado\nderrube o chefe");
    EXPECT_EQ(texts::node_title(Lang::En, heart, false), "Golden Heart\nbring down the boss");
    EXPECT_EQ(texts::node_title(Lang::Es, heart, false), "Corazón Dorado\nderriba al jefe");
    EXPECT_EQ(texts::node_title(Lang::En, heart, true), "Deep Gallery\nbring down the boss");

    struct Case {
        core::StageObjective objective;
        const char* en;
    };
    const Case lines[] = {
        {core::stage_objective::Chaves{}, "find the keys"},
        {core::stage_objective::Interruptores{}, "hit the switches with fire"},
        {core::stage_objective::Resgate{}, "free the miners, take them out"},
        {core::stage_objective::Sobreviver{}, "hold out until the elevator arrives"},
        {core::stage_objective::Demolicao{}, "blow up every marked target"},
        {core::stage_objective::Ouro{}, "fill the cart with nuggets"},
        {core::stage_objective::Fuga{}, "run for the exit before the gas"},
    };
    // The same stage is reused with its objective replaced, since the line depends on the
    // objective and not on the name.
    for (const Case& c : lines) {
        stage.objective = c.objective;
        EXPECT_EQ(texts::objective_line(Lang::En, stage), c.en);
    }

    // The banner shows the stage's title during the countdown, the disguise
    // included.
    session::Match m = level_match();
    m.game.phase = core::Phase::countdown(170);
    EXPECT_EQ(hud::map_banner(m.game, Lang::En, nullptr, &heart, false).text,
              "Golden Heart\nbring down the boss");
    // Without a stage the banner falls back to the arena's own name.
    EXPECT_EQ(hud::map_banner(m.game, Lang::En, nullptr, nullptr, false).text, "Gallery");
}
