/*
 * Tests the functions that step a setting's value or change a Settings record in place, with no
 * app or file around them. The steppers take a value and a signed distance and return the new
 * value, while the other functions work on the record passed in. A pad or a key has one holder at
 * a time, so the tests check the old holder as well as the new one. Expected values build on a
 * fresh record, where slot 1 holds pad 1 and slot 3 holds pad 3.
 */
#include <gtest/gtest.h>

#include "client/settings/ops.hpp"

namespace {

using namespace kestrova::client::settings;
using kestrova::client::controls::ControlAction;
using kestrova::client::controls::default_bindings;
using kestrova::engine::KeyCode;
using kestrova::protocol::Race;

TEST(SettingsOps, Steppers) {
    struct LangCase {
        Lang from;
        int delta;
        Lang to;
    };
    // The order is En, Es, Pt with a wrap in both directions: from Pt at position 2, +4 reaches 6
    // and -5 reaches -3, and both are En modulo 3.
    for (const auto& c : {LangCase{Lang::Es, 1, Lang::Pt}, LangCase{Lang::Pt, -1, Lang::Es},
                          LangCase{Lang::En, 1, Lang::Es}, LangCase{Lang::En, 0, Lang::En},
                          LangCase{Lang::Pt, 4, Lang::En}, LangCase{Lang::Pt, -5, Lang::En}})
        EXPECT_EQ(next_lang(c.from, c.delta), c.to) << int(c.from) << " " << c.delta;

    struct EffectsCase {
        EffectsLevel from;
        int delta;
        EffectsLevel to;
    };
    // Stepping back from the first level must give the last one; a bare % would leave -1 at -1 in
    // C++.
    for (const auto& c : {EffectsCase{EffectsLevel::Minimal, -1, EffectsLevel::High},
                          EffectsCase{EffectsLevel::High, 1, EffectsLevel::Minimal},
                          EffectsCase{EffectsLevel::Low, 1, EffectsLevel::High}})
        EXPECT_EQ(next_effects_level(c.from, c.delta), c.to);

    struct ResolutionCase {
        std::optional<Resolution> from;
        int delta;
        Resolution to;
    };
    // An unset resolution steps as High does: -1 gives Low from either of them.
    for (const auto& c : {ResolutionCase{std::nullopt, 1, Resolution::Medium},
                          ResolutionCase{std::nullopt, -1, Resolution::Low},
                          ResolutionCase{Resolution::Low, 1, Resolution::High},
                          ResolutionCase{Resolution::High, -1, Resolution::Low}})
        EXPECT_EQ(next_resolution(c.from, c.delta), c.to);
}

TEST(SettingsOps, AssignPadFreesItElsewhere) {
    Settings s;
    // A move, not a swap: slot 0 ends with no pad instead of getting slot 2's old one.
    assign_pad_to_slot(s, 2, 0);
    EXPECT_EQ(s.players[0].gamepad, std::nullopt);
    EXPECT_EQ(s.players[1].gamepad, 1);
    EXPECT_EQ(s.players[2].gamepad, 0);
    EXPECT_EQ(s.players[3].gamepad, 3);
    assign_pad_to_slot(s, 1, std::nullopt);  // giving none frees nothing else
    EXPECT_EQ(s.players[1].gamepad, std::nullopt);
    EXPECT_EQ(s.players[2].gamepad, 0);
    EXPECT_EQ(s.players[3].gamepad, 3);
    // Giving a slot the pad it already holds must not free it from that same slot.
    assign_pad_to_slot(s, 3, 3);
    EXPECT_EQ(s.players[3].gamepad, 3);
}

TEST(SettingsOps, BindLeavesTheKeyOnOneActionOnly) {
    Settings s;
    bind_control(s, 0, ControlAction::Bomb, KeyCode::Enter);
    EXPECT_EQ(s.players[0].keys[4], KeyCode::Enter);
    EXPECT_EQ(s.players[1].keys[4], std::nullopt);
    bind_control(s, 0, ControlAction::Up, KeyCode::KeyW);  // the key it already has
    EXPECT_EQ(s.players[0].keys[0], KeyCode::KeyW);
    bind_control(s, 3, ControlAction::Taunt, KeyCode::KeyW);
    EXPECT_EQ(s.players[0].keys[0], std::nullopt);
    EXPECT_EQ(s.players[3].keys[7], KeyCode::KeyW);
    EXPECT_EQ(s.players[3].pad, default_bindings()[3].pad);
    EXPECT_EQ(s.players[3].gamepad, 3);

    // Dirties a pad button and an unrelated setting, so the reset has to restore the bindings and
    // leave the volume alone.
    s.players[1].pad[0] = kestrova::engine::GamepadButton::West;
    s.music_volume = 1;
    reset_default_controls(s);
    EXPECT_EQ(s.players, default_bindings());
    EXPECT_EQ(s.music_volume, 1);
}

TEST(SettingsOps, SlotOutOfRangeStops) {
    Settings s;
    EXPECT_DEATH(assign_pad_to_slot(s, 4, 0), "slot");
    EXPECT_DEATH(bind_control(s, 4, ControlAction::Up, KeyCode::KeyA), "slot");
}

TEST(SettingsOps, UnlockRace) {
    Settings s;
    EXPECT_TRUE(unlock_race(s, Race::Anao));
    EXPECT_FALSE(unlock_race(s, Race::Anao));
    // The result says whether the list grew: Humano gives false on its first call and stays out of
    // the list.
    EXPECT_FALSE(unlock_race(s, Race::Humano));
    EXPECT_TRUE(unlock_race(s, Race::Goblin));
    EXPECT_EQ(s.unlocked_races, (std::vector<Race>{Race::Anao, Race::Goblin}));
}

}  // namespace
