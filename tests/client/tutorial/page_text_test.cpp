// The words of the pages as the match's rules, the device and the bindings
// make them, the trick sentences, and the page shapes that follow the
// window and the page list.
#include <gtest/gtest.h>

#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "client/tutorial/lights.hpp"
#include "client/tutorial/overlay.hpp"
#include "client/tutorial/page_text.hpp"
#include "client/tutorial/pages.hpp"
#include "client/tutorial/texts.hpp"
#include "client/tutorial/tutorial.hpp"

namespace {

namespace client = kestrova::client;
namespace core = kestrova::core;
namespace tut = kestrova::client::tutorial;
using client::Lang;
using client::input::InputKind;
using client::pause::HelpTopic;
using tut::KeyCap;

// Builds bare matches and settings by hand and checks the words, keys and shapes the tutorial
// derives from them, with no program running. The page text depends on the topic, the match's
// rules, the language and the device, so the tests change one of these at a time and compare the
// result. The later tests cover the fixed sentences, the panel's measures, the key that tells one
// drawn page from another, and the timing of the lit step.
client::session::Match match_of(core::Mode mode) {
    client::session::Match m;
    m.game.mode = mode;
    m.local_players = 1;
    return m;
}

// Leaves the key chips out, so a whole list of hints can be compared at once, its length included.
std::vector<std::string> hint_texts(const tut::TutorialPageText& t) {
    std::vector<std::string> out;
    for (const auto& h : t.hints) out.push_back(h.text);
    return out;
}

TEST(TutorialPageText, ModePagesPutTheRulesIntoTheirWords) {
    client::settings::Settings s;
    s.lang = Lang::En;
    auto classic = match_of(core::Mode::Classic);
    classic.game.rules.wins_to_match = 3;
    classic.game.rules.sudden_death = true;
    auto page = tut::tutorial_page_text({0, 0}, classic, s, InputKind::Keyboard);
    EXPECT_EQ(page.caption, "How to play");
    EXPECT_EQ(page.title, "Classic");
    // The 3 in the first sentence is wins_to_match, and the second sentence is there only because
    // of sudden death; without it a single hint is left.
    EXPECT_EQ(hint_texts(page), (std::vector<std::string>{"Last one standing wins the round. Win 3 to take the match.",
                                                          "When time runs out, walls start falling."}));
    ASSERT_EQ(page.steps.size(), 4u);
    EXPECT_EQ(page.steps[0].keys.size(), 1u) << "the bomb chip";
    EXPECT_TRUE(tut::tutorial_page_text({0, 0}, classic, s, InputKind::Touch).steps[0].keys.empty())
        << "no key named on a touch screen";
    classic.game.rules.sudden_death = false;
    EXPECT_EQ(tut::tutorial_page_text({0, 0}, classic, s, InputKind::Keyboard).hints.size(), 1u);

    s.lang = Lang::Pt;
    auto dm = match_of(core::Mode::Deathmatch);
    dm.game.rules.respawn_secs = 3;
    // Whole minutes are written as such, 180 s as 3 min. Otherwise the seconds always take two
    // digits: 65 s is 1:05, not 1:5.
    for (const auto& [secs, shown] : {std::pair{180, "3 min"}, {150, "2:30"}, {65, "1:05"}}) {
        dm.game.rules.time_secs = static_cast<std::uint16_t>(secs);
        page = tut::tutorial_page_text({1, 0}, dm, s, InputKind::Keyboard);
        EXPECT_EQ(page.hints.at(0).text, std::string("Partida de ") + shown + ". Quem tiver mais pontos no fim vence.");
    }
    EXPECT_EQ(page.steps.at(2).text, "Quem cai volta em 3 s, piscando e protegido");

    s.lang = Lang::Es;
    const auto br = match_of(core::Mode::BattleRoyale);
    // The second hint names a key to hold for the map, so a touch screen goes without it.
    EXPECT_EQ(tut::tutorial_page_text({4, 0}, br, s, InputKind::Touch).hints.size(), 1u);
    page = tut::tutorial_page_text({4, 0}, br, s, InputKind::Keyboard);
    ASSERT_EQ(page.hints.size(), 2u);
    EXPECT_EQ(page.hints[1].text, "Mantén para ver el mapa entero");
    EXPECT_EQ(page.hints[1].key, KeyCap::text("Tab"));
    // The key follows the device: Tab on a keyboard, Select on a gamepad.
    EXPECT_EQ(tut::tutorial_page_text({4, 0}, br, s, InputKind::Gamepad).hints[1].key, KeyCap::text("Select"));
}

TEST(TutorialPageText, ControlsPageNamesThePauseKeyAndTheGlove) {
    client::settings::Settings s;
    s.lang = Lang::En;
    // Slot 2 of the pad's bindings is the pause button, as the hint's key below shows.
    s.players[0].pad[2] = kestrova::engine::GamepadButton::Start;
    auto m = match_of(core::Mode::Paint);
    auto page = tut::tutorial_page_text({5, 1}, m, s, InputKind::Gamepad);
    EXPECT_EQ(page.caption, "Paint");
    EXPECT_EQ(page.steps.at(0).text, "Move: D-pad or stick");
    EXPECT_EQ(page.hints.at(0).key, KeyCap::text("Start"));
    ASSERT_EQ(page.hints.size(), 2u);
    EXPECT_EQ(page.hints[1].text, "With the glove: tap twice to lift dynamite, let go to throw");
    // With the glove among the items switched off, its hint goes and the pause hint stays.
    m.game.rules.items_off.insert(core::Item::Glove);
    EXPECT_EQ(tut::tutorial_page_text({5, 1}, m, s, InputKind::Gamepad).hints.size(), 1u);

    // An empty binding in slot 6, the keyboard's pause key, keeps its hint and shows a dash on the
    // chip.
    s.players[0].keys[6] = std::nullopt;
    page = tut::tutorial_page_text({5, 0}, match_of(core::Mode::Classic), s, InputKind::Keyboard);
    EXPECT_EQ(page.hints.at(0).key, KeyCap::text("—"));
    // One chip for each of the four directions.
    EXPECT_EQ(page.steps.at(0).keys.size(), 4u);
    EXPECT_TRUE(tut::tutorial_page_text({5, 2}, m, s, InputKind::Touch).steps.at(1).keys.empty());
}

TEST(TutorialPageText, GoalPagesEndOnTheirOwnThirdStep) {
    client::settings::Settings s;
    s.lang = Lang::En;
    const auto m = match_of(core::Mode::Classic);
    auto survive = tut::tutorial_page_text({6, 4}, m, s, InputKind::Keyboard);
    EXPECT_EQ(survive.steps.at(2).text, "Step into the elevator to go down");
    // The match is classic and no stage is passed, so there is nothing to make a caption from.
    EXPECT_EQ(survive.caption, "") << "no campaign level, no caption";
    auto boss = tut::tutorial_page_text({6, 8}, m, s, InputKind::Keyboard);
    EXPECT_EQ(boss.steps.at(2).text, "Hit the boss with blasts until its life runs out");
    EXPECT_EQ(boss.steps.at(2).keys.size(), 1u);
    // On touch no step may name a key, not just the last one.
    for (const auto& step : tut::tutorial_page_text({6, 8}, m, s, InputKind::Touch).steps)
        EXPECT_TRUE(step.keys.empty()) << step.text;
    EXPECT_EQ(tut::tutorial_page_text({6, 7}, m, s, InputKind::Keyboard).steps.at(2).text,
              "The exit opens: step on it to go down");
    EXPECT_EQ(tut::tutorial_page_text({200, 4}, m, s, InputKind::Keyboard).title, "Propped Mine");
}

TEST(TutorialTexts, TrickSentences) {
    EXPECT_EQ(tut::trick_sentence(Lang::Pt, 0), "A arena de sempre, sem surpresas.");
    EXPECT_EQ(tut::trick_sentence(Lang::En, 0), "The usual arena, no surprises.");
    EXPECT_EQ(tut::trick_sentence(Lang::Es, 0), "La arena de siempre, sin sorpresas.");
    EXPECT_EQ(tut::trick_sentence(Lang::En, 1), "Powder kegs blow up when fire reaches them.");
    EXPECT_EQ(tut::trick_sentence(Lang::Pt, 8), "Água rasa atrasa o passo e molha o estopim.");
    // The capital of ß is SS, so the result is a letter longer than the text given and cannot be
    // made by swapping one character in place.
    EXPECT_EQ(tut::upper_first("ßtraße"), "SStraße") << "a capital of two letters";
    // Players count from 0 in the code and from 1 on the screen, and the letter follows the
    // language.
    EXPECT_EQ(tut::player_label(Lang::En, 0), "P1");
    EXPECT_EQ(tut::player_label(Lang::Es, 2), "J3");
    EXPECT_EQ(tut::button_label(Lang::Es, tut::Button::Play), "¡A jugar!");
}

TEST(TutorialPages, ShapesFollowTheWindowAndThePages) {
    // On the tall layout the panel takes all but 8 of a window 300 wide; on the wide one it is 470
    // even with 1000 to fill.
    EXPECT_EQ(tut::panel_width(300, true), 292);
    EXPECT_EQ(tut::panel_width(1000, false), 470);
    EXPECT_EQ(tut::scene_scale(375, true), 2);
    // The scale steps up between 375 and 376 on the tall layout, while the wide one is still at 2
    // with 1440.
    EXPECT_EQ(tut::scene_scale(376, true), 3);
    EXPECT_EQ(tut::scene_scale(1440, false), 2);
    EXPECT_EQ(tut::item_columns(false), 2u);
    EXPECT_EQ(tut::item_columns(true), 1u);

    auto m = match_of(core::Mode::Classic);
    // On the last page the button says Play, or GotIt when the third argument is true; on an
    // earlier page it says Next.
    EXPECT_EQ(tut::main_button(0, 1, false, m), tut::Button::Play);
    EXPECT_EQ(tut::main_button(0, 1, true, m), tut::Button::GotIt);
    EXPECT_EQ(tut::main_button(0, 3, false, m), tut::Button::Next);
    // Once the match has run a step there is nothing left to start, so the last page of three says
    // GotIt even with the flag false.
    m.game.total_steps = 1;
    EXPECT_EQ(tut::main_button(2, 3, false, m), tut::Button::GotIt);

    tut::Tutorial t{.pages = {{0, 0}, {5, 0}}, .open = true};
    const auto key = tut::page_key(t, Lang::En, InputKind::Keyboard, 480, 270, false);
    ASSERT_TRUE(key);
    // Language, device, window shape and the last flag are changed one at a time, and each has to
    // change the key, or two pages that look different would pass for the same one.
    for (const auto& other : {tut::page_key(t, Lang::Pt, InputKind::Keyboard, 480, 270, false),
                              tut::page_key(t, Lang::En, InputKind::Touch, 480, 270, false),
                              tut::page_key(t, Lang::En, InputKind::Keyboard, 270, 480, false),
                              tut::page_key(t, Lang::En, InputKind::Keyboard, 480, 270, true)})
        EXPECT_NE(other, key);
    t.page = 1;
    EXPECT_NE(tut::page_key(t, Lang::En, InputKind::Keyboard, 480, 270, false), key);
    // A closed tutorial has no page and so no key.
    EXPECT_FALSE(tut::page_key(tut::Tutorial{}, Lang::En, InputKind::Keyboard, 480, 270, false));
}

TEST(TutorialLights, TheStepTheSceneShowsIsLit) {
    EXPECT_TRUE(tut::step_lit(0, 0, 2, 4.0f)) << "classic: 3.6 <= 4 < 5.5";
    EXPECT_FALSE(tut::step_lit(0, 0, 1, 4.0f));
    // The time is past the end of the loop, so it wraps round to the first step.
    EXPECT_TRUE(tut::step_lit(0, 0, 0, 11.5f)) << "the loop starts again";
    EXPECT_EQ(tut::scene_length(6, 7), 6.5f);
    EXPECT_EQ(tut::scene_length(6, 0), 9.5f);
    // This scene lasts 6.5 s, so 6.6 is 0.1 s into the second round.
    EXPECT_TRUE(tut::step_lit(6, 7, 0, 6.6f));
    EXPECT_EQ(tut::bob_offset(0, 0), 0);
    // A quarter of a sine's turn gives the full swing; the negative offset lifts the picture, as y
    // grows downwards.
    EXPECT_EQ(tut::bob_offset(0, 3.14159f / 2), -2);
}

}  // namespace
