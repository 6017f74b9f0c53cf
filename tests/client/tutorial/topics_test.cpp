// Topic ids, the key chips made from bindings, and the gate's rules over the
// switches and the seen list.
#include <gtest/gtest.h>

#include <map>

#include "client/settings/settings.hpp"
#include "client/tutorial/gate.hpp"
#include "client/tutorial/topics.hpp"

namespace {

namespace client = kestrova::client;
namespace tut = kestrova::client::tutorial;
using client::pause::HelpTopic;
using kestrova::engine::GamepadButton;
using kestrova::engine::KeyCode;
using tut::KeyCap;

// The ids are what the seen list stores, so changing a string here makes a page already seen count
// as new. Kind 0 gives the same id for arguments 0 and 200, while kinds 5, 6 and 9 choose by
// argument; 10 and 254 name a map just as 9 does.
TEST(TutorialTopics, IdsByKindAndArgument) {
    const std::pair<HelpTopic, const char*> cases[] = {
        {{0, 0}, "classic"},         {{0, 200}, "classic"},        {{1, 0}, "deathmatch"},
        {{2, 0}, "gold"},            {{3, 0}, "paint"},            {{4, 9}, "battle-royale"},
        {{5, 0}, "controls-keys"},   {{5, 1}, "controls-pad"},     {{5, 2}, "controls-touch"},
        {{6, 0}, "goal-hunt"},       {{6, 4}, "goal-survive"},     {{6, 7}, "goal-escape"},
        {{6, 8}, "goal-boss"},       {{7, 0}, "team"},             {{8, 0}, "items"},
        {{9, 0}, "map-galeria"},     {{9, 2}, "map-cristal"},      {{9, 8}, "map-alagada"},
        {{10, 2}, "map-cristal"},    {{254, 2}, "map-cristal"},
    };
    for (const auto& [topic, id] : cases) EXPECT_EQ(tut::help_topic_id(topic), id) << int(topic.kind) << "/" << int(topic.arg);
}

TEST(TutorialTopics, KeyChipsFollowTheBindings) {
    client::settings::Settings s;
    auto& keys = s.players[0].keys;
    // Slots 0 to 3 are up, down, left and right; 4 and up are actions. Slots 2 and 5 are left
    // unbound to reach both fallbacks, one for a direction and one for an action.
    keys = {KeyCode::KeyW, KeyCode::KeyS, std::nullopt, KeyCode::KeyD, KeyCode::ArrowDown, std::nullopt,
            KeyCode::Escape, std::nullopt};
    const tut::KeyHints k = tut::key_hints(client::Lang::En, s, client::input::InputKind::Keyboard);
    EXPECT_EQ(k.caps[0], KeyCap::text("W"));
    // Angles run clockwise from up, so left is 270 and down is 180.
    EXPECT_EQ(k.caps[2], KeyCap::arrow(270)) << "an unbound direction points its own way";
    EXPECT_EQ(k.caps[4], KeyCap::arrow(180)) << "the arrow-down key is an arrow in any slot";
    EXPECT_EQ(k.caps[5], KeyCap::text("—")) << "an unbound action is the unbound chip";

    // A pad's first four chips are fixed direction arrows, so binding i appears at chip 4 + i:
    // pad[0] at caps[4], pad[1] at caps[5]. Mode has no label and falls back to "?".
    s.players[0].pad[0] = GamepadButton::Mode;
    s.players[0].pad[1] = GamepadButton::RightTrigger2;
    const tut::KeyHints pad = tut::key_hints(client::Lang::En, s, client::input::InputKind::Gamepad);
    EXPECT_EQ(pad.caps[0], KeyCap::arrow(0));
    EXPECT_EQ(pad.caps[1], KeyCap::arrow(180));
    EXPECT_EQ(pad.caps[2], KeyCap::arrow(270));
    EXPECT_EQ(pad.caps[3], KeyCap::arrow(90));
    EXPECT_EQ(pad.caps[4], KeyCap::text("?"));
    EXPECT_EQ(pad.caps[5], KeyCap::text("RT"));
    // Fresh settings are used because `s` now has its first pad action rebound.
    EXPECT_EQ(tut::key_hints(client::Lang::En, client::settings::Settings{}, client::input::InputKind::Gamepad).caps[4],
              KeyCap::text("A"));
}

TEST(TutorialGate, SwitchesFromTheEnvironment) {
    using Env = std::map<std::string, std::string>;
    struct Case {
        Env env;
        bool allowed, forced;
    };
    const Case cases[] = {
        {{}, true, false},
        {{{"KELMIT_TUTORIAL", "1"}}, true, true},
        {{{"KELMIT_TUTORIAL", ""}}, true, true},
        {{{"KELMIT_TUTORIAL", "0"}}, false, false},
        {{{"KELMIT_AUTOSHOT", "0"}}, false, false},
        {{{"KELMIT_BENCH", "1"}}, false, false},
        {{{"KELMIT_CAMPAIGN_PILOT", ""}}, false, false},
        {{{"KELMIT_AUTOSHOT", "1"}, {"KELMIT_TUTORIAL", "1"}}, true, true},
    };
    for (const Case& c : cases) {
        // The lookup is passed in, so the table stands in for the process environment. Returning
        // nullopt keeps an unset variable distinct from one set to any text.
        const tut::Switches s = tut::read_switches([&](std::string_view name) -> std::optional<std::string> {
            const auto it = c.env.find(std::string(name));
            if (it == c.env.end()) return std::nullopt;
            return it->second;
        });
        // The inner parentheses stop the macro from splitting its arguments at the comma inside
        // the braces.
        EXPECT_EQ(s, (tut::Switches{c.allowed, c.forced})) << c.env.size() << " " << (c.env.empty() ? "" : c.env.begin()->first);
    }
}

TEST(TutorialGate, SeenTopicsStayShutAndClosingRecordsOnlyNewOnes) {
    // As ids these are classic, controls-keys, items and map-britagem; the middle two are already
    // seen.
    const std::vector<HelpTopic> topics = {{0, 0}, {5, 0}, {8, 0}, {9, 3}};
    const std::vector<std::string> seen = {"controls-keys", "items"};
    EXPECT_EQ(tut::unseen_topics(topics, seen, false), (std::vector<HelpTopic>{{0, 0}, {9, 3}}));
    // The last argument lifts the seen filter, so the list comes back whole and in order.
    EXPECT_EQ(tut::unseen_topics(topics, seen, true), topics);
    EXPECT_EQ(tut::ids_to_record(topics, seen), (std::vector<std::string>{"classic", "map-britagem"}));
    EXPECT_TRUE(tut::ids_to_record({{5, 0}}, seen).empty());
}

}  // namespace
