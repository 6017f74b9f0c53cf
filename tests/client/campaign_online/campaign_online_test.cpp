/*
 * Drives the shared campaign through its functions in an App without a server, and then through
 * its plugin. A link held in the connecting state keeps outgoing messages in a queue, and the
 * tests compare that queue, the campaign's slots, the menu page and the requested app state. The
 * usual path joins a room first and then applies a shared state, which fills the view that later
 * answers and credits depend on. The last tests turn wire messages into that view and check a
 * number parser, with no App at all.
 */
#include "client/campaign_online/campaign_online.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <variant>

#include "client/audio/audio.hpp"
#include "client/campaign/campaign.hpp"
#include "client/campaign/campaign_menu/campaign_menu.hpp"
#include "client/campaign/campaign_run.hpp"
#include "client/campaign/campaign_story/campaign_story.hpp"
#include "client/campaign/campaign_texts.hpp"
#include "client/net/net.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings_test_support.hpp"
#include "core/campaign/run/campaign_graph.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "protocol/server_msg.hpp"

namespace kestrova::client::campaign_online {
namespace {

namespace cm = protocol::client_msg;
using campaign::Campaign;
using campaign_menu::CampaignPage;
using campaign_menu::MenuView;

// Relies on the loaded campaign having a valid graph: value() throws if it has none.
const core::CampaignFile& graph() { return *core::campaign_graph(core::campaign_data()).value(); }
std::string start_node() { return graph().inicio; }

// A campaign with a link that is under way but not welcomed: whatever the
// operations send waits in the link's queue, where the tests read it.
class CoopCampaignTest : public kestrova::testing::DataFolderTest {
  protected:
    // Saving is switched off before anything runs, and the resources the functions reach for are
    // inserted by hand because the plugin isn't added here.
    void SetUp() override {
        DataFolderTest::SetUp();
        env_.set("KELMIT_CAMPAIGN_NO_SAVE", "1");
        app.init_state(AppState::Campaign);
        app.insert_resource(engine::Time{});
        app.add_message<audio::PlaySfx>();
        app.insert_resource(Campaign{});
        // The hooks the plugin fills, for the screens' commands tried here.
        app.insert_resource(campaign::CoopHooks{host_coop_campaign, leave_coop_campaign, send_coop_decision});
        app.insert_resource(MenuView{});
        app.insert_resource(online_menu::OnlineUi{});
        net::Net net;
        // Connecting is neither idle nor welcomed. Hosting accepts it as a link, yet nothing
        // leaves the queue.
        net.state = net::Connecting;
        app.insert_resource(std::move(net));
    }

    engine::World& w() { return app.world(); }
    Campaign& campaign() { return w().resource_mut<Campaign>().bypass_change_detection(); }
    net::Net& net() { return w().resource_mut<net::Net>().bypass_change_detection(); }
    MenuView& view() { return w().resource_mut<MenuView>().bypass_change_detection(); }
    // Gathers the ids of the sound messages, so a test can check both which sounds were asked for
    // and that a refused action asked for none.
    std::vector<std::uint8_t> sounds() {
        std::vector<std::uint8_t> out;
        for (const auto& m : w().read_messages<audio::PlaySfx>()) out.push_back(m.id);
        return out;
    }
    // Gives the state asked for, not the current one. Without an update the request stays pending,
    // which is enough for these tests.
    std::optional<AppState> requested() { return w().resource<engine::NextState<AppState>>().pending; }

    // host and you are seats in the room: the client is the host when they are equal and a guest
    // otherwise. Compare (2, 0, 0) with (2, 0, 1).
    static protocol::RoomView room(std::string code, std::size_t members, std::uint8_t host, std::uint8_t you) {
        protocol::RoomView r;
        r.code = std::move(code);
        r.settings.mode = core::Mode::Campaign;
        r.members.resize(members);
        r.host = host;
        r.you = you;
        return r;
    }
    // The room goes into the link as well as into the join, because host-only actions later look
    // at the link's copy to see who the host is.
    void in_room(const protocol::RoomView& r) {
        net().room = r;
        join_coop_room(w(), r);
    }
    // A state that this client will accept: its fingerprint is that of the loaded levels and its
    // node exists in the graph. The number 7 comes back in the answers sent for it. Repeated calls
    // give equal runs, so a test can compare against a new one.
    CoopView shared(CoopPhase::Kind kind = CoopPhase::Kind::Map) {
        CoopView v;
        v.run = core::new_campaign_run(core::Difficulty::Hard, true, 2);
        v.run.node = start_node();
        v.selected = start_node();
        v.phase.kind = kind;
        v.fingerprint = core::campaign_data().fingerprint;
        v.state_no = 7;
        return v;
    }

    engine::App app;
};

// The three refusals differ: with no slot selected, or an empty one, nothing happens at all, while
// a usable run without a link sets a notice. None of them queues a message or plays a sound.
TEST_F(CoopCampaignTest, HostingNeedsARunAndALink) {
    host_coop_campaign(w());
    campaign().selected = 1;
    host_coop_campaign(w());
    EXPECT_TRUE(net().queue.empty()) << "no slot selected, then an empty slot";
    EXPECT_TRUE(sounds().empty());
    EXPECT_FALSE(campaign().pending_host);

    campaign().saves.slots[1] = core::new_campaign_run(core::Difficulty::Normal, false, 1);
    net().state = net::Idle;
    host_coop_campaign(w());
    EXPECT_EQ(campaign().notice, kCouldNotConnect);
    EXPECT_TRUE(net().queue.empty());
    EXPECT_TRUE(sounds().empty());
}

TEST_F(CoopCampaignTest, HostingLeavesTheRoomFirstAndSendsTheFixedCampaignRules) {
    campaign().saves.slots[1] = core::new_campaign_run(core::Difficulty::Hard, false, 1);
    campaign().selected = 1;
    // A leftover notice, which a successful request has to clear.
    campaign().notice = 40;
    net().room = room("ZZZZ", 2, 0, 1);
    host_coop_campaign(w());
    ASSERT_EQ(net().queue.size(), 2u);
    // The order matters: the client still sits in room ZZZZ, so the Leave has to go out ahead of
    // the CreateRoom.
    EXPECT_TRUE(std::holds_alternative<cm::Leave>(net().queue[0]));
    const auto& create = std::get<cm::CreateRoom>(net().queue[1]);
    EXPECT_EQ(create.settings.mode, core::Mode::Campaign);
    EXPECT_EQ(create.settings.campaign, campaign().saves.slots[1]);
    EXPECT_FALSE(create.settings.bots);
    EXPECT_EQ(create.settings.rules.wins_to_match, 3);
    EXPECT_EQ(create.settings.rules.time_secs, 90);
    EXPECT_EQ(create.settings.rules.slots, 32);
    // The slot is remembered until the room arrives, because joining uses it to link the shared
    // run to that slot.
    EXPECT_EQ(campaign().pending_host, 1);
    EXPECT_EQ(campaign().notice, campaign::kNone);
    EXPECT_EQ(sounds(), (std::vector<std::uint8_t>{18}));
}

TEST_F(CoopCampaignTest, HostingWhileInCoopUploadsTheSharedRun) {
    campaign().saves.slots[0] = core::new_campaign_run(core::Difficulty::Normal, false, 1);
    campaign().selected = 0;
    campaign().pending_host = 0;
    in_room(room("ABCD", 2, 0, 0));
    apply_coop_state(w(), shared());
    net().queue.clear();
    host_coop_campaign(w());
    ASSERT_FALSE(net().queue.empty());
    // Looks at the last message, since a Leave for the current room may stand before it.
    EXPECT_EQ(std::get<cm::CreateRoom>(net().queue.back()).settings.campaign, shared().run);
}

TEST_F(CoopCampaignTest, RefusalsAnswerOnlyAPendingRequest) {
    // With no pending request, a refusal belongs to something else and must not put a notice on
    // the campaign screen.
    coop_request_refused(w(), static_cast<std::uint16_t>(protocol::ServerErrorKind::CampaignOff));
    EXPECT_EQ(campaign().notice, campaign::kNone) << "nothing was asked";
    struct Case {
        protocol::ServerErrorKind kind;
        std::uint8_t notice;
    };
    for (const Case c : {Case{protocol::ServerErrorKind::CampaignOff, kCoopOff},
                         Case{protocol::ServerErrorKind::BadCampaign, kSaveRefused}}) {
        // Set again in each round, because the refusal clears it.
        campaign().pending_host = 2;
        coop_request_refused(w(), static_cast<std::uint16_t>(c.kind));
        EXPECT_EQ(campaign().notice, c.notice);
        EXPECT_FALSE(campaign().pending_host);
    }
}

// The first view of a room stores the party of 2 and links the pending slot. The second must not
// store again, or the head count taken from the room would replace the player's own 2. Member
// counts are held between one and four, so 0 becomes 1 and 6 becomes 4.
TEST_F(CoopCampaignTest, ASecondViewOfTheRoomOnlyCountsThePeople) {
    campaign().people = 2;
    campaign().bots = 1;
    campaign().pending_host = 0;
    in_room(room("ABCD", 0, 0, 0));
    EXPECT_EQ(campaign().people, 1) << "no members counts as one";
    ASSERT_TRUE(campaign().coop);
    EXPECT_EQ(campaign().coop->linked_slot, 0);
    EXPECT_EQ(campaign().coop->stashed_people, 2);
    apply_coop_state(w(), shared());
    in_room(room("ABCD", 6, 0, 0));
    EXPECT_EQ(campaign().people, 4) << "at most four";
    EXPECT_TRUE(campaign().coop->view) << "the game goes on";
    EXPECT_EQ(campaign().coop->stashed_people, 2);
}

// The room code and the slot are kept after leaving, so the same host can come back to the same
// slot without a new request. The code alone is not enough: the client must also be the host.
TEST_F(CoopCampaignTest, ARememberedRoomRelinksItsSlotOnlyForItsHost) {
    campaign().saves.slots[2] = core::new_campaign_run(core::Difficulty::Normal, false, 1);
    campaign().pending_host = 2;
    in_room(room("ABCD", 2, 0, 0));
    ASSERT_EQ(campaign().last_coop_room, (LastCoopRoom{"ABCD", 2}));
    leave_coop_campaign(w());

    in_room(room("ABCD", 2, 0, 0));
    EXPECT_EQ(campaign().coop->linked_slot, 2) << "rejoined as host with no request";
    leave_coop_campaign(w());

    // The code came back for another group: this client is a guest there.
    const core::CampaignRun mine = *campaign().saves.slots[2];
    in_room(room("ABCD", 3, 1, 2));
    EXPECT_FALSE(campaign().coop->linked_slot);
    CoopView theirs = shared();
    // Makes their run differ from ours, so a wrong write to the slot would show.
    theirs.run.cleared.insert(start_node());
    apply_coop_state(w(), theirs);
    EXPECT_EQ(campaign().saves.slots[2], mine) << "another group's run never lands in our slot";
}

TEST_F(CoopCampaignTest, TheHostsSlotTakesTheSharedRun) {
    campaign().pending_host = 1;
    in_room(room("ABCD", 2, 0, 0));
    CoopView v = shared();
    v.bots = 2;
    apply_coop_state(w(), v);
    // For the host the shared run is also the saved one, so the linked slot takes a full copy,
    // cleared nodes and all.
    EXPECT_EQ(campaign().saves.slots[1], v.run);
    EXPECT_EQ(campaign().bots, 2);
    // Compares addresses: while a shared state is present, the active run is the one inside the
    // view and not the copy in the slot.
    EXPECT_EQ(campaign::active_run(campaign()), &campaign().coop->view->run);
    EXPECT_EQ(view().page, CampaignPage::Map);
    EXPECT_EQ(view().node, start_node());
}

TEST_F(CoopCampaignTest, AGuestWithoutRunsGetsSlotZeroAndOneWithRunsIsAsked) {
    in_room(room("ABCD", 2, 0, 1));
    apply_coop_state(w(), shared());
    // With no run saved there is nothing to choose between, so slot 0 is picked and gets a new
    // run. Difficulty and friendly fire come from the shared run, but the party size is 1 and not
    // the shared 2.
    EXPECT_EQ(campaign().coop->credit_slot, 0);
    EXPECT_FALSE(campaign().coop->ask_credit);
    ASSERT_TRUE(campaign().saves.slots[0]);
    EXPECT_EQ(campaign().saves.slots[0]->difficulty, core::Difficulty::Hard);
    EXPECT_TRUE(campaign().saves.slots[0]->friendly_fire);
    EXPECT_EQ(campaign().saves.slots[0]->people, 1);
    leave_coop_campaign(w());

    // Slot 0 was filled by the first half of the test. Emptying it leaves slot 2 as the first one
    // with a run.
    campaign().saves.slots[0].reset();
    campaign().saves.slots[2] = core::new_campaign_run(core::Difficulty::Easy, false, 1);
    in_room(room("WXYZ", 2, 0, 1));
    apply_coop_state(w(), shared());
    EXPECT_TRUE(campaign().coop->ask_credit);
    EXPECT_EQ(view().page, CampaignPage::CoopSlot);
    EXPECT_EQ(view().selected, 2u) << "the first slot that holds a run";
}

// A guest earns medals for the group's result but keeps their own progress: cleared nodes and
// position stay as they were. A result that comes before the guest has answered the question
// settles it, with the first slot that holds a run.
TEST_F(CoopCampaignTest, AResultCreditsTheGuestsSlotWithoutChangingItsRoute) {
    const core::CampaignRun route = core::new_campaign_run(core::Difficulty::Easy, false, 1);
    campaign().saves.slots[1] = route;
    in_room(room("ABCD", 2, 0, 1));
    apply_coop_state(w(), shared());
    ASSERT_TRUE(campaign().coop->ask_credit);
    const std::string node = start_node();
    credit_coop_result(w(), node, core::Medals{true, false, true});
    EXPECT_EQ(campaign().coop->credit_slot, 1) << "before the choice: the first slot with a run";
    EXPECT_FALSE(campaign().coop->ask_credit);
    const core::CampaignRun& got = *campaign().saves.slots[1];
    EXPECT_EQ(got.medals.at(node), (core::Medals{true, false, true}));
    EXPECT_EQ(got.cleared, route.cleared) << "the route is the guest's own";
    EXPECT_EQ(got.node, route.node);

    // A node that isn't in the graph adds no medal entry.
    credit_coop_result(w(), "no-such-node", core::Medals{true, true, true});
    EXPECT_FALSE(campaign().saves.slots[1]->medals.contains("no-such-node"));
}

TEST_F(CoopCampaignTest, ChoosingTheCreditSlotStartsARunInAnEmptyOne) {
    campaign().saves.slots[0] = core::new_campaign_run(core::Difficulty::Easy, false, 1);
    in_room(room("ABCD", 2, 0, 1));
    apply_coop_state(w(), shared());
    (void)sounds();
    // Slot 2 is empty, so choosing it creates a run at the shared difficulty, Hard, although the
    // guest's other run is Easy.
    choose_credit_slot(w(), 2);
    EXPECT_EQ(campaign().coop->credit_slot, 2);
    ASSERT_TRUE(campaign().saves.slots[2]);
    EXPECT_EQ(campaign().saves.slots[2]->difficulty, core::Difficulty::Hard);
    EXPECT_EQ(sounds(), (std::vector<std::uint8_t>{18}));
    EXPECT_EQ(view().page, CampaignPage::Map) << "the shared state shows once chosen";
}

// People and bots share four places, so the bot count wraps within what is left. With four people
// only 0 is possible. With one person the range is 0 to 3, and a step of -1 from 0 lands on 3.
TEST_F(CoopCampaignTest, BotsWrapAndOnlyTheHostAsks) {
    campaign().people = 4;
    campaign().bots = 0;
    cycle_bots(w(), 1);
    EXPECT_EQ(campaign().bots, 0) << "four people leave room for no bot";
    campaign().people = 1;
    cycle_bots(w(), -1);
    EXPECT_EQ(campaign().bots, 3);

    in_room(room("ABCD", 1, 0, 0));
    apply_coop_state(w(), shared());
    net().queue.clear();
    cycle_bots(w(), -1);
    ASSERT_EQ(net().queue.size(), 1u);
    // In a shared game the new count goes to the server as a request.
    EXPECT_EQ(std::get<cm::CoopBots>(net().queue[0]).bots, 3);

    // The client sits in seat 0, so moving the host to seat 1 turns it into a guest without a new
    // join.
    net().room->host = 1;
    net().queue.clear();
    cycle_bots(w(), 1);
    send_coop_select_node(w(), start_node());
    send_coop_play_node(w(), start_node());
    EXPECT_TRUE(net().queue.empty()) << "a guest's host-only actions go nowhere";
    send_coop_decision(w(), kGoOn);
    ASSERT_EQ(net().queue.size(), 1u);
    // A decision is open to guests too. It carries the number of the state it answers, here 7.
    EXPECT_EQ(std::get<cm::CoopAnswer>(net().queue[0]), (cm::CoopAnswer{7, kGoOn}));
}

// The credits ask to close on every frame once rolled past the top: the
// server hears it once for each shared state.
TEST_F(CoopCampaignTest, AnAnswerGoesOncePerStateAndCode) {
    // The host is in seat 1 and this client in seat 0, so the answers below are a guest's.
    in_room(room("ABCD", 2, 1, 0));
    apply_coop_state(w(), shared(CoopPhase::Kind::Credits));
    net().queue.clear();
    ASSERT_EQ(view().page, CampaignPage::Credits);
    for (int frame = 0; frame < 60; ++frame) campaign_story::credits_close_cmd(w());
    send_coop_decision(w(), kSkip);
    send_coop_decision(w(), kSkip);
    // Sixty closes leave one kForward and two skips leave one kSkip, both tied to state 7.
    EXPECT_EQ(net().queue, (std::deque<protocol::ClientMsg>{cm::CoopAnswer{7, kForward}, cm::CoopAnswer{7, kSkip}}))
        << "another code goes at once, a repeat not";
    EXPECT_EQ(view().page, CampaignPage::Credits) << "nothing changes here before the server says so";

    CoopView next = shared(CoopPhase::Kind::Credits);
    // Only the state number differs from before, so it alone must be what allows the same code to
    // go out again.
    next.state_no = 8;
    apply_coop_state(w(), next);
    net().queue.clear();
    campaign_story::credits_close_cmd(w());
    campaign_story::credits_close_cmd(w());
    EXPECT_EQ(net().queue, (std::deque<protocol::ClientMsg>{cm::CoopAnswer{8, kForward}})) << "a new state asks again";
}

// Joining puts the player's own party aside and uses the room's. Leaving puts it back, with 0
// people raised to 1 and the 2 bots as they were. The host lands on the map at the point where the
// saved run resumes, even from a story page.
TEST_F(CoopCampaignTest, LeavingRestoresTheParty) {
    campaign().people = 0;
    campaign().bots = 2;
    campaign().saves.slots[1] = core::new_campaign_run(core::Difficulty::Normal, false, 1);
    campaign().pending_host = 1;
    in_room(room("ABCD", 3, 0, 0));
    apply_coop_state(w(), shared());
    view().page = CampaignPage::Story;
    leave_coop_campaign(w());
    EXPECT_FALSE(campaign().coop);
    EXPECT_EQ(campaign().people, 1) << "clamped";
    EXPECT_EQ(campaign().bots, 2);
    EXPECT_EQ(campaign().selected, 1);
    EXPECT_EQ(view().page, CampaignPage::Map);
    EXPECT_EQ(view().node, core::resume_node(core::campaign_data(), *campaign().saves.slots[1]));

    // A guest's selection is dropped on leaving, because the shared run was never a slot of theirs
    // to return to.
    campaign().selected = 0;
    in_room(room("EFGH", 3, 0, 1));
    leave_coop_campaign(w());
    EXPECT_FALSE(campaign().selected) << "a guest leaves with no slot";
    EXPECT_EQ(requested(), AppState::Menu);
}

// A lost link is tested in both places where it can strike: while a request waits for its room,
// and inside a room already joined.
TEST_F(CoopCampaignTest, ALostLinkEndsThePendingRequestAndTheGame) {
    campaign().pending_host = 0;
    coop_link_lost(w());
    EXPECT_EQ(campaign().notice, kCouldNotConnect);
    EXPECT_FALSE(campaign().pending_host);
    in_room(room("ABCD", 2, 0, 1));
    coop_link_lost(w());
    EXPECT_FALSE(campaign().coop);
}

TEST_F(CoopCampaignTest, OtherLevelsLeaveTheRoom) {
    in_room(room("ABCD", 2, 0, 1));
    CoopView v = shared();
    // Flipping one bit guarantees a fingerprint that differs from the loaded levels, whatever
    // their value.
    v.fingerprint ^= 1;
    apply_coop_state(w(), v);
    EXPECT_FALSE(campaign().coop);
    EXPECT_EQ(campaign().notice, kLevelsDiffer);
    // The client gives up the room by itself: it queues a Leave, drops the shared game and leaves
    // a version error for the online screens to show.
    EXPECT_TRUE(std::holds_alternative<cm::Leave>(net().queue.back()));
    const auto* error = std::get_if<net::reason::Server>(&*net().last_error);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->error.kind, protocol::ServerErrorKind::VersionMismatch);
    EXPECT_EQ(error->error.server, 24);
    EXPECT_EQ(sounds().back(), 19);
}

TEST_F(CoopCampaignTest, ALeaveOnItsWayDropsLateViews) {
    // Once the player has left, a room view that was still under way must not pull them back into
    // the game.
    w().resource_mut<online_menu::OnlineUi>()->left_room = true;
    in_room(room("ABCD", 2, 0, 0));
    EXPECT_FALSE(campaign().coop);
}

TEST_F(CoopCampaignTest, AFinishedMatchKeepsItsResultsUntilThePhaseMoves) {
    in_room(room("ABCD", 2, 0, 1));
    // The current state is written directly, so no transition runs and no request is left pending
    // to confuse the checks.
    w().resource_mut<engine::State<AppState>>()->value = AppState::InGame;
    CoopView v = shared(CoopPhase::Kind::Playing);
    apply_coop_state(w(), v);
    EXPECT_FALSE(requested()) << "playing";
    v.phase.kind = CoopPhase::Kind::Finished;
    v.phase.id = start_node();
    core::Game over;
    over.phase = core::Phase::match_over(std::nullopt);
    // A match that is over is what holds the results on screen. The Finished phase by itself
    // doesn't ask for the campaign screen, but the move to Map does.
    w().insert_resource(session::Match{over, std::nullopt, 1});
    apply_coop_state(w(), v);
    EXPECT_FALSE(requested()) << "the results stay";
    v.phase.kind = CoopPhase::Kind::Map;
    apply_coop_state(w(), v);
    EXPECT_EQ(requested(), AppState::Campaign);
}

TEST_F(CoopCampaignTest, TheFalseHeartFallsForTheGroup) {
    in_room(room("ABCD", 2, 0, 1));
    CoopView v = shared(CoopPhase::Kind::Finished);
    // The ending is already in the shared run, yet the secret counts as known only after the phase
    // has moved on from that finished level.
    v.run.endings.insert(core::Ending::FoolsGold);
    v.phase.id = "falso-coracao";
    v.phase.won = true;
    apply_coop_state(w(), v);
    EXPECT_FALSE(campaign::false_heart_known(campaign())) << "its scene has not been told yet";
    v.phase.kind = CoopPhase::Kind::Map;
    apply_coop_state(w(), v);
    EXPECT_TRUE(campaign::false_heart_known(campaign()));
}

// The plugin in the App: its reactions to the link's events and the
// development autopilot, stepped by the clock the test sets.
class CoopPluginTest : public CoopCampaignTest {
  protected:
    // The switch is set before the plugin is added, so it is in place whenever the plugin reads
    // it. The update then runs the plugin's first frame.
    void start(bool autopilot) {
        if (autopilot) env_.set("KELMIT_ONLINE_AUTOJOIN", "");
        app.add_plugin(plugin);
        app.update();
    }
    // Sets the elapsed time by hand before the update. Delays in the plugin therefore depend on
    // the seconds given here and not on the speed of the machine.
    void step(double secs) {
        clock += secs;
        w().resource_mut<engine::Time>()->elapsed = engine::Duration::from_secs_f64(clock);
        app.update();
    }
    void send(net::NetEvent e) { w().write_message(std::move(e)); }
    // The node goes into the run and into the message itself. Passing an unknown name gives a
    // message that is well formed but doesn't fit the graph.
    protocol::server_msg::Coop wire(std::string node) {
        protocol::server_msg::Coop msg;
        msg.run = core::new_campaign_run(core::Difficulty::Normal, false, 1);
        msg.run.node = std::move(node);
        msg.node = msg.run.node;
        msg.fingerprint = core::campaign_data().fingerprint;
        return msg;
    }
    double clock = 0;
};

TEST_F(CoopPluginTest, EventsJoinApplyAndRefuseAnUnknownNode) {
    start(false);
    const core::CampaignRun before = core::new_campaign_run(core::Difficulty::Easy, false, 1);
    campaign().saves.slots[0] = before;
    campaign().pending_host = 0;
    net().room = room("ABCD", 2, 0, 0);
    // The room and the bad state arrive in the same frame. The join has to take effect while the
    // state is refused, which leaves a shared game without a view.
    send({net::event::Room{*net().room}});
    send({wire("nowhere")});
    step(0.1);
    ASSERT_TRUE(campaign().coop);
    EXPECT_FALSE(campaign().coop->view);
    EXPECT_EQ(campaign().saves.slots[0], before) << "the slot is left as it was";

    // The refused state doesn't block the next one: a valid node fills the view and reaches the
    // linked slot.
    send({wire(start_node())});
    step(0.1);
    ASSERT_TRUE(campaign().coop->view);
    EXPECT_EQ(campaign().saves.slots[0]->node, start_node());

    send({net::event::Disconnected{net::reason::Lost{}}});
    step(0.1);
    EXPECT_FALSE(campaign().coop);
}

// Offline the link is never up: its first failure is the server out of
// reach, and the request waiting on it ends with the notice Home gives.
TEST_F(CoopPluginTest, AServerOutOfReachEndsThePendingRequestWithItsNotice) {
    start(false);
    campaign().saves.slots[0] = core::new_campaign_run(core::Difficulty::Easy, false, 1);
    campaign().pending_host = 0;
    send({net::event::Disconnected{net::reason::Unreachable{}}});
    step(0.1);
    EXPECT_FALSE(campaign().pending_host);
    EXPECT_EQ(campaign().notice, kCouldNotConnect);
    // The campaign has its own text for this case, and it must read the same as the link's text
    // for an unreachable server.
    EXPECT_EQ(campaign::campaign_text(Lang::En, static_cast<campaign::CampaignText>(kCouldNotConnect)),
              net::disconnect_text(Lang::En, net::reason::Unreachable{}));
}

TEST_F(CoopPluginTest, TheAutopilotPicksOnceAndAnswersWhenSkipping) {
    env_.unset("KELMIT_CAMPAIGN_AUTOPICK");
    env_.set("KELMIT_CAMPAIGN_AUTOSKIP", "1");
    start(true);
    in_room(room("ABCD", 2, 0, 0));
    apply_coop_state(w(), shared());
    net().queue.clear();
    // Four steps of 1.5 seconds give the autopilot several chances to pick again, yet the queue
    // must hold one message.
    for (int i = 0; i < 4; ++i) step(1.5);
    ASSERT_EQ(net().queue.size(), 1u);
    EXPECT_EQ(std::get<cm::CoopPlay>(net().queue[0]).node, "") << "one empty id, once";

    net().queue.clear();
    // A won level waits for a decision, and with skipping on the autopilot gives it after one more
    // step.
    CoopView v = shared(CoopPhase::Kind::Finished);
    v.phase.won = true;
    apply_coop_state(w(), v);
    step(1.5);
    ASSERT_EQ(net().queue.size(), 1u);
    EXPECT_EQ(std::get<cm::CoopAnswer>(net().queue[0]).choice, kGoOn);
}

TEST(SharedState, TheRunIsCheckedAgainstTheGraph) {
    protocol::server_msg::Coop msg;
    msg.run = core::new_campaign_run(core::Difficulty::Normal, false, 1);
    msg.run.node = start_node();
    // One known and one unknown id: only the unknown one may go. Unlocked nodes and medals that
    // name unknown ids are dropped in the same way, without refusing the message.
    msg.run.cleared = {start_node(), "nowhere"};
    msg.run.unlocked = {"elsewhere"};
    msg.run.medals["nowhere"] = core::Medals{true, true, true};
    msg.view = protocol::coop_view::View1{"historia", {0, 2}, 1, protocol::coop_view::Text{"x"}};
    msg.serial = 9;
    msg.mark = 2;
    msg.flag = true;
    const auto view = read_coop_view(msg, graph());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->run.cleared, (std::set<std::string>{start_node()}));
    EXPECT_TRUE(view->run.unlocked.empty());
    EXPECT_TRUE(view->run.medals.empty());
    EXPECT_EQ(view->phase.kind, CoopPhase::Kind::Story);
    EXPECT_EQ(view->phase.frames, (std::vector<std::uint8_t>{0, 2}));
    EXPECT_EQ(view->phase.frame, 1);
    // A Text after the story means play the level with that id, here "x".
    EXPECT_EQ(view->phase.after, (StoryAfter{StoryAfter::Kind::Play, "x", 0}));
    // Serial 9, mark 2 and the flag arrive as the state number, the bot count and a depth reset of
    // 1.
    EXPECT_EQ(view->state_no, 9u);
    EXPECT_EQ(view->bots, 2);
    EXPECT_EQ(view->depth_reset, 1);

    // Unknown ids in the lists can be left out, but a run has to stand somewhere, so an unknown
    // position gives no view at all.
    msg.run.node = "nowhere";
    EXPECT_FALSE(read_coop_view(msg, graph())) << "a run at an unknown node is refused whole";
}

TEST(SharedState, PhasesFromTheWire) {
    namespace cv = protocol::coop_view;
    protocol::server_msg::Coop msg;
    msg.run.node = start_node();
    msg.view = cv::View2{protocol::Choice::Second};
    // Choice::Second arrives as 1 in the phase, while the story case below turns Choice::First
    // into 0.
    EXPECT_EQ(read_coop_view(msg, graph())->phase, (CoopPhase{CoopPhase::Kind::Credits, {}, {}, 0, {}, 1, false}));
    msg.view = cv::View4{"perfuratriz", true};
    // The phase is copied out, because the optional it comes from is a temporary that ends with
    // the statement.
    const CoopPhase finished = read_coop_view(msg, graph())->phase;
    EXPECT_EQ(finished.kind, CoopPhase::Kind::Finished);
    EXPECT_EQ(finished.id, "perfuratriz");
    EXPECT_TRUE(finished.won);
    // A Pick after the story leads to the credits, where the Text of the test above led to a
    // level.
    msg.view = cv::View1{"s", {}, 0, cv::Pick{protocol::Choice::First}};
    EXPECT_EQ(read_coop_view(msg, graph())->phase.after, (StoryAfter{StoryAfter::Kind::Credits, {}, 0}));
}

// One leading plus is allowed, a minus never, and each character after the sign must be a digit.
// The largest 64-bit value parses and the next one gives no value instead of wrapping to 0.
// Leading zeros don't count as overflow, even when the text is longer than the twenty digits of
// that largest value.
TEST(SwitchCount, ReadsDecimalsOnly) {
    struct Case {
        const char* text;
        std::optional<std::size_t> value;
    };
    for (const Case c : {Case{"", std::nullopt}, Case{"+", std::nullopt}, Case{"-", std::nullopt},
                         Case{"-1", std::nullopt}, Case{"+3", 3}, Case{"2", 2}, Case{"2x", std::nullopt},
                         Case{"++2", std::nullopt}, Case{"18446744073709551615", 18446744073709551615u},
                         Case{"18446744073709551616", std::nullopt}, Case{"00000000000000000000042", 42}})
        EXPECT_EQ(parse_owned_usize(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace kestrova::client::campaign_online
