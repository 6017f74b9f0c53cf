/*
 * Runs menu rows against a bare world, with no window or program around it. ActionWorld holds the
 * resources the rows change, and its run method performs one action and hands back the sound ids
 * asked for since the last call, so a test can check state and sound together. The pointer tests
 * call the mouse functions directly and then run a row that does nothing, just to collect the
 * sounds. Room, hook and cursor cases add what they need to the world themselves.
 */
#include "client/menu/actions.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "client/audio/audio.hpp"
#include "client/menu/hero.hpp"
#include "client/menu/input_system.hpp"
#include "client/menu/map_choices.hpp"
#include "client/menu/pointer.hpp"
#include "client/menu/systems.hpp"
#include "client/net/net.hpp"
#include "client/records/match.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "core/game/map_choice.hpp"
#include "engine/app/world.hpp"
#include "engine/window/input.hpp"

namespace {

namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace protocol = kestrova::protocol;
using namespace kestrova::client::menu;
using K = EntryKind;

// The resources the local rows act on, and the sounds they ask for.
struct ActionWorld {
    engine::World world;
    // No Net and no MapCache are put in here, so a test about a room or cached maps has to insert
    // its own.
    ActionWorld() {
        world.add_message<client::audio::PlaySfx>();
        world.add_message<client::audio::PlaySynth>();
        world.add_message<client::audio::PlayVoice>();
        world.insert_resource(client::session::LocalSetup{});
        world.insert_resource(client::settings::Settings{});
        world.insert_resource(MenuState{});
        world.insert_resource(Hooks{});
        world.insert_resource(client::audio::MusicOverride{});
        world.insert_resource(HoverGate{});
    }
    // Reading takes the messages that came since the previous read, so sounds from calls made
    // directly between two runs show up in the next one. A run whose result is ignored still
    // clears the queue for the next check. Synth and voice messages are not part of the result.
    std::vector<int> run(const MenuEntry& e, int step, bool confirm = false) {
        run_menu_action(world, e, step, confirm);
        std::vector<int> out;
        for (const auto& m : world.read_messages<client::audio::PlaySfx>()) out.push_back(m.id);
        return out;
    }
    client::session::LocalSetup& setup() { return *world.resource_mut<client::session::LocalSetup>(); }
    client::settings::Settings& settings() { return *world.resource_mut<client::settings::Settings>(); }
};

TEST(MenuActions, PeopleAndBotsKeepAMatchOfTwo) {
    struct Case {
        Crowd before;
        bool humans;
        int step;
        Crowd after;
    };
    // A match has two to four players. With all four seats taken a new person replaces a bot, {1,
    // 3} to {2, 2}. A person past the fourth wraps to one, and a bot joins to keep two players:
    // {4, 0} to {1, 1}. Bots wrap within the free seats, but a lone person never drops to none, so
    // {1, 3} goes to {1, 1} while {2, 2} may go to {2, 0}.
    const Case cases[] = {
        {{4, 0}, true, +1, {1, 1}},  {{1, 3}, true, -1, {1, 3}},  {{1, 3}, true, +1, {2, 2}},
        {{3, 1}, true, +1, {4, 0}},  {{1, 0}, false, -1, {1, 3}}, {{1, 3}, false, +1, {1, 1}},
        {{2, 2}, false, +1, {2, 0}}, {{2, 0}, false, -1, {2, 2}},
    };
    for (const Case& c : cases) {
        const Crowd got = c.humans ? step_humans(c.before, c.step) : step_bots(c.before, c.step);
        EXPECT_EQ(got, c.after) << int(c.before.humans) << "+" << int(c.before.bots)
                                << (c.humans ? " humans " : " bots ") << c.step;
    }
}

TEST(MenuActions, OptionRowsWrapAndSound) {
    ActionWorld w;
    w.settings().music_volume = 10;
    // The volume runs from 0 to 10 and wraps both ways. 17 is the sound of a step, and 18 below is
    // that of a confirm.
    EXPECT_EQ(w.run(entry(K::MusicVolume), +1), std::vector<int>{17});
    EXPECT_EQ(w.settings().music_volume, 0);
    w.run(entry(K::MusicVolume), -1);
    EXPECT_EQ(w.settings().music_volume, 10);
    EXPECT_EQ(w.run(entry(K::Flashes), +1, true), std::vector<int>{18}) << "a confirm sounds as one";
    EXPECT_TRUE(w.settings().flashes);
    // 7 is no named value of the enum. It is taken for the last one, so a step forward wraps to
    // All.
    w.settings().emotes_from = static_cast<client::settings::EmotesFrom>(7);
    w.run(entry(K::Taunts), +1);
    EXPECT_EQ(w.settings().emotes_from, client::settings::EmotesFrom::All)
        << "a stray value reads as the last";
}

TEST(MenuActions, RowsThatDoNotReact) {
    ActionWorld w;
    // A Section row stays silent even on a confirm, which is why the pointer tests can use it to
    // read out waiting sounds.
    EXPECT_TRUE(w.run(indexed(K::Section, 1), +1, true).empty());
    EXPECT_TRUE(w.run(entry(K::Start), +1).empty()) << "confirm only";
    EXPECT_TRUE(w.run(entry(K::Play), -1).empty());
    EXPECT_EQ(w.world.resource<MenuState>().page, MenuPage::Home);
}

TEST(MenuActions, SoundTestItems) {
    ActionWorld w;
    EXPECT_TRUE(w.run(numbered(K::SoundItem, 26), +1, true).empty()) << "a track, no menu sound";
    EXPECT_EQ(w.world.resource<client::audio::MusicOverride>().track, 26);
    // Item 26 is still a track. From 27 on, the sound id is the item number less 27, so item 27
    // plays 0 and item 159 plays 132.
    EXPECT_EQ(w.run(numbered(K::SoundItem, 27), +1, true), std::vector<int>{0});
    EXPECT_EQ(w.run(numbered(K::SoundItem, 159), +1, true), std::vector<int>{132});
}

TEST(MenuActions, LaterModulesRefuseUntilTheirHookIsThere) {
    ActionWorld w;
    // With no hook in its slot the row answers with 19, the sound of a refusal.
    EXPECT_EQ(w.run(entry(K::Shop), +1, true), std::vector<int>{19});
    EXPECT_TRUE(w.run(entry(K::Shop), +1).empty()) << "confirm only: a side step is silent";
    // Unlike Shop, an account row already refuses on a plain side step.
    EXPECT_EQ(w.run(row_entry(K::AccountRow, 3, 0), +1), std::vector<int>{19});
    // Hooks sit in an array indexed by the entry kind. This one changes the page itself and
    // returns true, after which the confirm sounds as 18 and no longer as 19.
    w.world.resource_mut<Hooks>()->actions[static_cast<std::size_t>(K::Shop)] =
        [](engine::World& world, const MenuEntry&, int, bool) {
            world.resource_mut<MenuState>()->page = MenuPage::Shop;
            return true;
        };
    EXPECT_EQ(w.run(entry(K::Shop), +1, true), std::vector<int>{18});
    EXPECT_EQ(w.world.resource<MenuState>().page, MenuPage::Shop);
}

// On the Rules page opened from a room the rules are the room's: a guest's
// rule rows do nothing at all, the host's answer but leave the local rules
// alone (the change is the server's), and rows that are not rules still act.
TEST(MenuActions, RoomRulesAreTheHostsAlone) {
    ActionWorld w;
    auto& state = *w.world.resource_mut<MenuState>();
    state.page = MenuPage::Rules;
    // The page beneath this one decides whose rules are shown. With Room on the back stack the
    // rule rows belong to the room and not to the local set-up.
    state.back = {BackEntry{MenuPage::Room, 0, 0}};
    client::net::Net net;
    net.room = protocol::RoomView{};
    net.room->host = 1;
    // The player is a guest because its number differs from the host's. Setting it to 1 further
    // down makes the same player the host.
    net.room->you = 2;
    w.world.insert_resource(std::move(net));
    // This is a copy, so the comparison at the end would see any change to the local rules.
    const auto before = w.setup().rules;
    for (const MenuEntry& e : {entry(K::RoundTime), indexed(K::PowerUp, 4), entry(K::Arsenal)}) {
        EXPECT_TRUE(w.run(e, +1).empty()) << entry_text(e) << ": a guest";
        EXPECT_TRUE(w.run(e, +1, true).empty()) << entry_text(e) << ": a guest's confirm";
    }
    EXPECT_TRUE(w.run(entry(K::RestoreRules), +1, true).empty());
    EXPECT_EQ(w.run(entry(K::MusicVolume), +1), std::vector<int>{17}) << "not a rule";

    // The local Net was moved into the world, so the change has to go through the resource.
    w.world.resource_mut<client::net::Net>()->room->you = 1;
    // The host hears the step sound, although the local value stays as it was.
    EXPECT_EQ(w.run(entry(K::RoundTime), +1), std::vector<int>{17}) << "the host";
    EXPECT_EQ(w.setup().rules, before) << "the room's rules are not the local set-up's";
}

TEST(MenuActions, PagesAndModes) {
    ActionWorld w;
    EXPECT_EQ(w.run(entry(K::Play), +1, true), std::vector<int>{18});
    EXPECT_EQ(w.world.resource<MenuState>().page, MenuPage::NewMatch);
    w.setup().mode = core::Mode::Campaign;
    // Two steps back lead from Campaign to Classic and then past the start to BattleRoyale. The
    // mode must be set before the rows below, since Slots and Teams change the rules of the
    // current mode.
    w.run(entry(K::Mode), -1);
    EXPECT_EQ(w.setup().mode, core::Mode::Classic) << "Campaign steps to Classic";
    w.run(entry(K::Mode), -1);
    EXPECT_EQ(w.setup().mode, core::Mode::BattleRoyale);
    w.run(entry(K::Slots), +1);
    EXPECT_EQ(w.setup().rules.at(core::Mode::BattleRoyale).slots, 8) << "32 wraps to 8";
    w.run(entry(K::Teams), -1);
    EXPECT_EQ(w.setup().rules.at(core::Mode::BattleRoyale).team_size, 4);
    // The row's number, 2, picks the player. The choices form a ring of none and pads 0 to 3, so
    // one step back from none lands on 3.
    w.settings().players[2].gamepad.reset();
    w.run(numbered(K::PadSlot, 2), -1);
    EXPECT_EQ(w.settings().players[2].gamepad, std::optional<std::uint8_t>(3))
        << "none steps back to the fourth pad";
}

TEST(MenuActions, MapChoicesOfTheLocalMatch) {
    ActionWorld w;
    // The empty second argument means no extra maps, so just the fixed choices are counted: nine
    // arenas, Random and the community item make 11.
    const auto classic = map_choices_for_mode(core::Mode::Classic, {});
    ASSERT_EQ(classic.size(), 11u) << "the nine arenas, Random, the community item";
    EXPECT_EQ(classic[9], core::MapChoice(core::map_choice::Random{}));
    EXPECT_TRUE(is_community_item(classic.back()));
    const auto br = map_choices_for_mode(core::Mode::BattleRoyale, {});
    ASSERT_EQ(br.size(), 2u);
    EXPECT_EQ(br[0], core::MapChoice(core::map_choice::Fixed{}));

    // Left from the first item picks the community item and keeps the stored pick.
    w.setup().maps[core::Mode::Classic] = core::map_choice::Fixed{};
    // The community item is kept as a flag beside the stored pick. Stepping onto it leaves the map
    // for Classic unchanged, and stepping off it clears the flag.
    EXPECT_EQ(w.run(entry(K::MapChoice), -1), std::vector<int>{17});
    EXPECT_TRUE(w.setup().community);
    EXPECT_EQ(w.setup().maps.at(core::Mode::Classic), core::MapChoice(core::map_choice::Fixed{}));
    // The Hooks resource is empty here, so confirming the community item is refused with 19.
    EXPECT_EQ(w.run(entry(K::MapChoice), +1, true), std::vector<int>{19}) << "no level browser yet";
    w.run(entry(K::MapChoice), +1);
    EXPECT_FALSE(w.setup().community) << "wraps to the first";

    // A Custom pick the mode cannot host is stored as the galeria arena.
    core::MapId unknown;
    unknown.bytes[0] = 7;
    w.setup().mode = core::Mode::Paint;
    w.world.insert_resource(client::maps_cache::MapCache{});
    pick_map_choice(w.world, 0);
    w.setup().maps[core::Mode::Paint] = core::map_choice::Custom{unknown};
    EXPECT_EQ(br_custom_pick(w.setup().maps), core::MapChoice(core::map_choice::Fixed{}));
}

TEST(MenuPointer, RowsAnswerOnlyAFreeMenuAndAMovedMouse) {
    ActionWorld w;
    // A filled edit field means that text is being typed, and a press on a row must then not
    // change the page.
    w.world.resource_mut<MenuState>()->edit.emplace();
    row_press(w.world, entry(K::Play), 0);
    EXPECT_EQ(w.world.resource<MenuState>().page, MenuPage::Home) << "a text field is open";
    w.world.resource_mut<MenuState>()->edit.reset();

    // A pointer resting over a row after a key move does not take the selection.
    row_hover(w.world, 3);
    EXPECT_EQ(w.world.resource<MenuState>().selected, 0u);
    // ActionWorld does not set up cursor messages, so the type is added before the first one is
    // written.
    w.world.add_message<engine::CursorMoved>();
    w.world.write_message(engine::CursorMoved{{10, 10}});
    engine::Schedule gate;
    gate.add(hover_gate_systems());
    // The gate opens when the position differs from an earlier one. (10, 10) has nothing to
    // compare with, while (12, 10) does. The same schedule is run both times, so what the first
    // run saw can count in the second.
    gate.run(w.world);
    EXPECT_FALSE(w.world.resource<HoverGate>().open) << "a first position is no movement";
    w.world.write_message(engine::CursorMoved{{12, 10}});
    gate.run(w.world);
    EXPECT_TRUE(w.world.resource<HoverGate>().open);
    row_hover(w.world, 3);
    EXPECT_EQ(w.world.resource<MenuState>().selected, 3u);
    // The Section row makes no sound of its own, so this 17 was left by row_hover.
    EXPECT_EQ(w.run(entry(K::Section), 0), std::vector<int>{17}) << "one select sound";
    row_hover(w.world, 3);
    EXPECT_TRUE(w.run(entry(K::Section), 0).empty()) << "hovering the selected row does nothing";

    // An arrow click selects its row and steps the value in one go, from one person to two, yet
    // just one sound is asked for.
    row_arrow(w.world, entry(K::Humans), 2, +1);
    EXPECT_EQ(w.world.resource<MenuState>().selected, 2u);
    EXPECT_EQ(w.setup().humans, 2);
    EXPECT_EQ(w.run(entry(K::Section), 0), std::vector<int>{17});
    // The card of the current mode still moves the selection back to row 0, but it stays silent
    // because the mode does not change.
    mode_card(w.world, kestrova::core::Mode::Classic);
    EXPECT_EQ(w.world.resource<MenuState>().selected, 0u);
    EXPECT_TRUE(w.run(entry(K::Section), 0).empty()) << "the mode already chosen plays nothing";
    // The back stack is empty on Home, so there is no page to return to and no sound.
    page_back(w.world);
    EXPECT_TRUE(w.run(entry(K::Section), 0).empty()) << "no back from Home";
}

TEST(HeroRace, StepsAmongTheUnlockedRaces) {
    using R = protocol::Race;
    struct Case {
        R from;
        int step;
        std::vector<R> unlocked;
        R to;
    };
    // Humano is open to everyone and stands first in the ring, followed by the unlocked races.
    // With nothing unlocked both directions stay on it, and with one race unlocked both lead to
    // that race. For Goblin and Anao the ring is Humano, Goblin, Anao, so a step forward from Anao
    // wraps to Humano and a step back gives Goblin.
    const Case cases[] = {
        {R::Humano, +1, {}, R::Humano},
        {R::Humano, -1, {}, R::Humano},
        {R::Humano, +1, {R::Esqueleto}, R::Esqueleto},
        {R::Humano, -1, {R::Esqueleto}, R::Esqueleto},
        {R::Anao, +1, {R::Goblin, R::Anao}, R::Humano},
        {R::Anao, -1, {R::Goblin, R::Anao}, R::Goblin},
    };
    for (const Case& c : cases) EXPECT_EQ(next_hero_race(c.from, c.step, c.unlocked), c.to);
}

TEST(HeroRace, AWornSkinComesOffFirst) {
    ActionWorld w;
    w.settings().unlocked_races = {protocol::Race::Goblin};
    w.settings().looks.skin = "pirata";
    // With a skin on, the first step just removes it and the race stays Humano. Only the second
    // step moves on to Goblin.
    w.run(entry(K::Race), +1);
    EXPECT_FALSE(w.settings().looks.skin);
    EXPECT_EQ(w.settings().looks.race, protocol::Race::Humano);
    w.run(entry(K::Race), +1);
    EXPECT_EQ(w.settings().looks.race, protocol::Race::Goblin);
    // run reads the sound effects alone, so the voices of both steps are still waiting here, in
    // order. Each is packed as race * 10 + kind: 4 is race 0 with kind 4, and 14 is race 1 with
    // kind 4. Each step thus speaks in the voice of the race it ends on.
    std::vector<int> voices;
    for (const auto& v : w.world.read_messages<client::audio::PlayVoice>())
        voices.push_back(v.race * 10 + v.kind);
    EXPECT_EQ(voices, (std::vector<int>{4, 14}));
}

}  // namespace
