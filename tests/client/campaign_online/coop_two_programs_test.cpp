// Two whole programs, headless, in one group on our game server run
// in-process over loopback, on the small test mine: the host hosts from a
// save, the guest joins by code and chooses its credit slot, the guest's map
// follows the host's cursor and shows the guest's set, and the level the
// host goes down into is played by both and won by the server's pilot. The
// host's slot then holds the shared run and the guest's credit slot the
// level's medals, its own route left as it was.
//
// Both programs share the process's environment and so its data folder:
// saving is off, and each program's slots are read from its own memory.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "client/app/app.hpp"
#include "client/audio/audio.hpp"
#include "client/campaign/campaign.hpp"
#include "client/campaign/campaign_menu/build.hpp"
#include "client/campaign/campaign_menu/campaign_menu.hpp"
#include "client/campaign/campaign_menu/commands.hpp"
#include "client/headless_program.hpp"
#include "client/input/input.hpp"
#include "client/net/net.hpp"
#include "client/online_link/room_entry.hpp"
#include "client/records/app_state.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/settings_test_support.hpp"
#include "client/ui/sizes.hpp"
#include "core/campaign/mine_fixture.hpp"
#include "core/campaign/run/campaign_graph.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/render/render.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/inject.hpp"
#include "engine/window/window_plugin.hpp"
#include "server/server_fixture.hpp"

namespace {

namespace client = kestrova::client;
namespace cc = kestrova::client::campaign;
namespace cm = kestrova::client::campaign_menu;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace server = kestrova::server;
using client::AppState;
using engine::KeyCode;

// One program as `run` builds it, headless, on a manual clock.
struct Program {
    // The world's clock and settings are changed right after the build and before the first
    // update, so no frame runs on real time or with another server or name.
    explicit Program(const std::string& url, const std::string& name) {
        client::app::build(app, {.headless = true, .before_plugin = {}});
        kestrova::testing::draw_no_pictures(app);
        auto clock = w().resource_mut<engine::Clock>();
        clock->mode = engine::ClockMode::Manual;
        // Each update is worth one fixed timestep of engine time, however long the frame really
        // took, so the tests count frames and not seconds.
        clock->manual_delta = w().resource<engine::FixedTime>().timestep;
        auto s = w().resource_mut<client::settings::Settings>();
        s->server_url = url;
        s->player_name = name;
        // The tests compare shown text with English literals such as "The host chooses", so the
        // language can't be left to the environment.
        s->lang = client::Lang::En;
    }
    // The body runs before the app member is destroyed, so the world that holds the connection
    // still exists while it is dropped.
    ~Program() {
        client::net::net_drop_connection(w().resource_mut<client::net::Net>().bypass_change_detection());
    }
    engine::World& w() { return app.world(); }
    // Gives write access without marking the resource as changed, so a test may look at the
    // campaign every frame, or plant a run in a slot, and set off no change-driven work.
    cc::Campaign& campaign() { return w().resource_mut<cc::Campaign>().bypass_change_detection(); }
    const cm::MenuView& view() { return w().resource<cm::MenuView>(); }
    const client::net::Net& net() { return w().resource<client::net::Net>(); }
    AppState state() { return w().resource<engine::State<AppState>>().get(); }
    // Only queues the tap. Nothing reacts until a frame runs, which is why the tests go through
    // press.
    void key(KeyCode k) { engine::inject_key_tap(engine::injected_input(w()), k); }
    // Returns the sounds played since the last call, in order. Reading uses them up, so a call
    // whose result is dropped serves to clear older sounds before a check.
    std::vector<std::uint8_t> sounds() {
        std::vector<std::uint8_t> out;
        for (const auto& m : w().read_messages<client::audio::PlaySfx>()) out.push_back(m.id);
        return out;
    }
    // Matches the whole string, not a part of it: "Invite" alone does not find "Invite " followed
    // by a code. Only text on a UI node counts.
    bool shows(const std::string& wanted) {
        bool found = false;
        w().query<const engine::text::Text, engine::With<engine::ui::Node>>().each(
            [&](const engine::text::Text& t) { found = found || t.value == wanted; });
        return found;
    }
    // Compares with the complete value that cm::button builds from the kind, not with the kind
    // alone.
    bool has_button(cm::ButtonKind kind) {
        bool found = false;
        w().query<const cm::Button>().each(
            [&](const cm::Button& b) { found = found || b == cm::button(kind); });
        return found;
    }
    engine::App app;
};

// Owns the server and both programs for one test and moves them forward together. Tests advance
// time through frame, directly or by until and press, so that none of the three runs ahead of the
// others.
class TwoPrograms : public kestrova::testing::DataFolderTest {
  protected:
    // The order matters: the environment is settled first, then the server starts, then the
    // programs are built, because they need the server's address and certificate file.
    void SetUp() override {
        DataFolderTest::SetUp();
        // Cleared so that values left in the shell of whoever runs the tests can't change the
        // window, the input kind or the course of a campaign.
        for (const char* n :
             {"KESTROVA_WINDOW", "KELMIT_WINDOW", "KESTROVA_TOUCH", "KELMIT_TOUCH", "KELMIT_SEED",
              "KELMIT_ONLINE_AUTOJOIN", "KELMIT_CAMPAIGN_PILOT", "KELMIT_CAMPAIGN_AUTOSKIP"})
            env_.unset(n);
        env_.set("KESTROVA_TUTORIAL", "0");
        env_.set("KELMIT_CAMPAIGN_NO_SAVE", "1");
        // Read from a member so that a derived fixture can pick another size before it calls this
        // SetUp.
        env_.set("KESTROVA_WINDOW", window);
        server::GameServerOptions o;
        // Server time then moves by the advances made in frame, in step with the programs' own
        // manual clocks.
        o.manual_clock = true;
        o.campaign_pilot = true;
        srv = std::make_unique<server::testing::ServerFixture>(std::move(o));
        // The path comes from the running server, and it must be in the environment before a
        // program opens its wss connection.
        env_.set("KESTROVA_CA_FILE", srv->ca_file());
        host = std::make_unique<Program>(srv->server->url("wss"), "Ana");
        guest = std::make_unique<Program>(srv->server->url("wss"), "Bia");
    }
    // The programs go first, so their destructors drop their connections while the server still
    // runs. Resetting an empty pointer does nothing, so this also holds when SetUp stopped early.
    void TearDown() override {
        host.reset();
        guest.reset();
        srv.reset();
        DataFolderTest::TearDown();
    }
    // One frame of both programs, the server a step and a frame's time on.
    void frame() {
        // The server moves first, then the host, then the guest. The sleep at the end gives the
        // loopback traffic a little real time, which the manual clocks can't provide.
        srv->server->advance(1.0 / 60);
        srv->server->advance_steps(1);
        host->app.update();
        guest->app.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Bounded by the wall clock, generously: each frame draws two programs,
    // which a loaded machine can slow to a few frames a second.
    template <typename Pred>
    bool until(Pred pred, int seconds = 30) {
        // A frame always runs before the condition is looked at, so even a condition that already
        // holds costs one frame. On running out of time the result is false, and the caller
        // decides whether that ends the test.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < end) {
            frame();
            if (pred()) return true;
        }
        return false;
    }
    // Clears older sounds, taps the key and runs two frames, so a later call to sounds hears just
    // what this key caused. It does not wait for the server: a change that must travel to the
    // other program needs until.
    void press(Program& p, KeyCode k) {
        p.sounds();
        p.key(k);
        frame();
        frame();
    }
    // The host on its map with slot 0's run, then in a campaign room of its
    // own; the room's code.
    std::string host_room(const core::CampaignRun& run) {
        // The run is planted straight into memory, so the host needs no save file and no clicks
        // through the slot page.
        host->campaign().saves.slots[0] = run;
        host->campaign().selected = 0;
        kestrova::engine::set_next_state(host->w(), AppState::Campaign);
        EXPECT_TRUE(until([&] {
            return host->view().page == cm::CampaignPage::Map &&
                   host->has_button(cm::ButtonKind::WithFriends);
        }));
        // Called only once the button is on screen, that is, with the map page built and in local
        // mode.
        cm::with_friends_cmd(host->w());
        // The room, the co-op mode and its first view may come in different frames. The tests read
        // through coop->view later, so all three are awaited here.
        EXPECT_TRUE(until([&] {
            return host->net().room && host->campaign().coop && host->campaign().coop->view;
        })) << "With friends hosts a room of the campaign";
        // ASSERT can't be used in a function that returns a value, so a failure comes back as an
        // empty code and each caller asserts that it isn't empty.
        return host->net().room ? host->net().room->code : std::string{};
    }

    const char* window = "800x450";
    // Declared before the programs, so that implicit destruction, which runs in reverse order,
    // would also end them before the server.
    std::unique_ptr<server::testing::ServerFixture> srv;
    std::unique_ptr<Program> host, guest;
};

class CoopTwoPrograms : public TwoPrograms {
  protected:
    // Runs once, ahead of the first SetUp, so the server and both programs are built with the test
    // mine already loaded.
    static void SetUpTestSuite() { (void)core::testing::load_campaign_from(core::testing::mine_dir()); }
    // The campaign data belongs to the process, so it is loaded anew for the suites that run after
    // this one.
    static void TearDownTestSuite() { (void)core::reload_campaign_data(); }
};

TEST_F(CoopTwoPrograms, TheGroupPlaysTheHostsRunAndEachSlotKeepsItsShare) {
    // The group's run is Hard and the guest's own is Easy, so the slot labels and the final check
    // can tell which run a difficulty came from.
    core::CampaignRun hosted = core::new_campaign_run(core::Difficulty::Hard, false, 1);
    hosted.cleared.insert("1-1");
    hosted.node = "1-1";
    // The guest's own game, elsewhere in the mine: its route must stay.
    core::CampaignRun own = core::new_campaign_run(core::Difficulty::Easy, false, 1);
    own.cleared.insert("1-1");
    own.cleared.insert("1-segredo");
    own.node = "1-segredo";
    // Index 1, with index 0 left empty: the page must then skip a slot to preselect this one, and
    // it shows both an empty and a used slot. Labels count from one, so index 1 reads "Slot 2".
    guest->campaign().saves.slots[1] = own;

    const std::string code = host_room(hosted);
    ASSERT_FALSE(code.empty());
    ASSERT_TRUE(until([&] { return host->shows("Room " + code) && host->shows("Invite " + code); }));
    EXPECT_TRUE(host->has_button(cm::ButtonKind::GoDown));
    EXPECT_TRUE(host->has_button(cm::ButtonKind::Bots));
    EXPECT_TRUE(host->has_button(cm::ButtonKind::LeaveRoom));
    EXPECT_FALSE(host->has_button(cm::ButtonKind::WithFriends)) << "the host's set, not the local one";

    client::online_menu::join_room_by_code(guest->w(), code);
    ASSERT_TRUE(until([&] { return guest->view().page == cm::CampaignPage::CoopSlot; }))
        << "a guest with a run of its own chooses its credit slot";
    EXPECT_EQ(guest->view().selected, 1u) << "the first slot that holds a run";
    EXPECT_TRUE(until([&] { return guest->shows("GET THE CREDIT IN"); }));
    EXPECT_TRUE(guest->shows("New game · Hard")) << "an empty slot offers the group's difficulty";
    EXPECT_TRUE(guest->shows("Slot 2 · Easy")) << "a used slot its own";
    // Enter takes the slot already selected, index 1, which credit_slot confirms below.
    press(*guest, KeyCode::Enter);
    ASSERT_TRUE(until(
        [&] { return guest->view().page == cm::CampaignPage::Map && guest->shows("The host chooses"); }));
    EXPECT_EQ(guest->campaign().coop->credit_slot, 1);
    EXPECT_FALSE(guest->has_button(cm::ButtonKind::GoDown));
    EXPECT_FALSE(guest->has_button(cm::ButtonKind::Bots));
    EXPECT_TRUE(guest->has_button(cm::ButtonKind::Invite));
    EXPECT_TRUE(until([&] { return host->shows("Bia") && guest->shows("Ana"); }))
        << "both names in both room boxes";
    EXPECT_EQ(host->campaign().people, 2);

    // The host's cursor moves both maps; the guest's keys move nothing.
    const std::string before = host->view().node;
    press(*host, KeyCode::ArrowLeft);
    const std::string moved = host->view().node;
    // Without this check the wait below could pass at once, with both maps still on the old node.
    ASSERT_NE(moved, before);
    ASSERT_TRUE(until([&] { return guest->view().node == moved; })) << "the guest follows the host";
    press(*guest, KeyCode::ArrowRight);
    // Still the host's node: the guest's Right neither moves the shared cursor nor shifts its own
    // focus.
    EXPECT_EQ(guest->view().node, moved);
    EXPECT_EQ(guest->view().focus, cm::MapItem::Map);

    // Onto the hunt 1-2, and down into it: both play it, the pilot wins it.
    cm::node_click_cmd(host->w(), "1-2");
    // The guest's map showing 1-2 proves that the host's choice has gone through the server before
    // Enter asks to go down.
    ASSERT_TRUE(until([&] { return guest->view().node == "1-2"; }));
    press(*host, KeyCode::Enter);
    ASSERT_TRUE(until([&] {
        return host->state() == AppState::InGame && guest->state() == AppState::InGame;
    })) << "Go down moves both into the level";
    // The two slots may be written in different frames, and either could be empty, so each is
    // tested before it is read. The host must have 1-2 among its cleared nodes, the guest only a
    // medal for it.
    ASSERT_TRUE(until(
        [&] {
            const auto& h = host->campaign().saves.slots[0];
            const auto& g = guest->campaign().saves.slots[1];
            return h && h->cleared.contains("1-2") && g && g->medals.contains("1-2");
        },
        30))
        << "the level's result reached both";
    EXPECT_TRUE(host->campaign().saves.slots[0]->medals.at("1-2").cleared)
        << "the host's slot takes the shared run";
    const core::CampaignRun& credited = *guest->campaign().saves.slots[1];
    EXPECT_TRUE(credited.medals.at("1-2").cleared) << "the guest's credit slot the level's medals";
    EXPECT_EQ(credited.node, "1-segredo") << "its route unchanged";
    EXPECT_EQ(credited.difficulty, core::Difficulty::Easy);
    // Slot 0 was offered as a new game and not chosen, so it must still hold nothing.
    EXPECT_FALSE(guest->campaign().saves.slots[0]) << "no other slot touched";
}

TEST_F(CoopTwoPrograms, AGuestsKeysTheInviteLabelAndTheWaysOut) {
    const std::string code = host_room(core::new_campaign_run(core::Difficulty::Normal, false, 1));
    ASSERT_FALSE(code.empty());
    // Values for the guest's local party, set before joining. The room has its own party
    // meanwhile, and the end of the test expects exactly 2 people and 1 bot again.
    guest->campaign().people = 2;
    guest->campaign().bots = 1;
    client::online_menu::join_room_by_code(guest->w(), code);
    ASSERT_TRUE(until([&] {
        return guest->view().page == cm::CampaignPage::Map && guest->shows("The host chooses");
    })) << "a guest without runs is never asked";
    // With no run to choose from, the credit goes to the first slot, although that slot is empty.
    EXPECT_EQ(guest->campaign().coop->credit_slot, 0);
    EXPECT_TRUE(guest->shows("Invite " + code));
    const std::string node = guest->view().node;

    press(*guest, KeyCode::ArrowRight);
    EXPECT_EQ(guest->view().node, node);
    EXPECT_EQ(guest->view().focus, cm::MapItem::Map) << "a guest's Right does nothing";
    // press cleared the earlier sounds, so an empty list means that this key itself was silent.
    EXPECT_TRUE(guest->sounds().empty());
    press(*guest, KeyCode::ArrowDown);
    EXPECT_EQ(guest->view().focus, cm::MapItem::Invite);
    press(*guest, KeyCode::Escape);
    EXPECT_EQ(guest->view().focus, cm::MapItem::Map) << "back on an item returns to the map";
    // Back now has a different effect, because the focus is on the map and no longer on an item:
    // it points at the way out without taking it.
    press(*guest, KeyCode::Escape);
    EXPECT_EQ(guest->view().focus, cm::MapItem::LeaveRoom);
    // Exactly one sound, the same id that the host's first step back gives further down.
    EXPECT_EQ(guest->sounds(), (std::vector<std::uint8_t>{17}));
    press(*guest, KeyCode::Escape);
    EXPECT_EQ(guest->view().focus, cm::MapItem::Map) << "Esc again: back to the map";
    EXPECT_TRUE(guest->net().room) << "still in the room";

    // The link copied, or not, for a moment on the invite button.
    struct Notice {
        std::uint8_t hint;
        const char* label;
    };
    for (const Notice& n : {Notice{client::online_menu::kNoticeLinkCopied, "Link copied!"},
                            Notice{client::online_menu::kNoticeLinkNotCopied, "Could not copy the link"}}) {
        auto ui = guest->w().resource_mut<client::online_menu::OnlineUi>();
        // The notice is set by hand, so the test doesn't depend on a clipboard. Its time is taken
        // from the guest's own engine clock, the manual one, and not from the wall clock.
        ui->notice = n.hint;
        ui->notice_at = guest->w().resource<engine::Time>().elapsed_secs();
        frame();
        frame();
        EXPECT_TRUE(guest->shows(n.label)) << n.label;
        // The notice takes the place of the invite label and is not shown beside it.
        EXPECT_FALSE(guest->shows("Invite " + code));
    }

    // The focus was left on the map, so the first Down reaches Invite and the second LeaveRoom.
    press(*guest, KeyCode::ArrowDown);
    press(*guest, KeyCode::ArrowDown);
    ASSERT_EQ(guest->view().focus, cm::MapItem::LeaveRoom);
    press(*guest, KeyCode::Enter);
    ASSERT_TRUE(until([&] { return guest->state() == AppState::Menu; })) << "a guest goes home";
    EXPECT_FALSE(guest->net().room);
    EXPECT_FALSE(guest->campaign().coop) << "the campaign back in local mode";
    EXPECT_EQ(guest->campaign().people, 2) << "the local party restored";
    EXPECT_EQ(guest->campaign().bots, 1);

    // The host's header back: the first press points at the way out, the second takes it.
    ASSERT_TRUE(until([&] { return host->net().room && host->net().room->members.size() == 1; }));
    // The commands below are called directly and not through press, so older sounds have to be
    // cleared here.
    host->sounds();
    cm::map_back_cmd(host->w());
    // No frame has run since the call: the command moves the focus and plays its sound at once.
    EXPECT_EQ(host->view().focus, cm::MapItem::LeaveRoom);
    EXPECT_EQ(host->sounds(), (std::vector<std::uint8_t>{17}));
    EXPECT_TRUE(host->campaign().coop);
    // The focus is already on LeaveRoom, so the same command now leaves, with sound 19 in place of
    // 17. The change to local mode takes some frames and is awaited.
    cm::map_back_cmd(host->w());
    EXPECT_EQ(host->sounds(), (std::vector<std::uint8_t>{19}));
    ASSERT_TRUE(until([&] {
        return !host->campaign().coop && host->has_button(cm::ButtonKind::WithFriends);
    })) << "the host's own map, in local mode";
    EXPECT_EQ(host->campaign().selected, 0);
    EXPECT_EQ(host->state(), AppState::Campaign);
}

// A scene the server tells: it opens at its frame for both, a guest's keys
// answer it (Up on the first frame asks all the same, Enter while the line
// types completes it here alone), and one answer moves everyone on.
TEST_F(CoopTwoPrograms, OneAnswerMovesTheSceneForEveryone) {
    core::CampaignRun run = core::new_campaign_run(core::Difficulty::Normal, false, 1);
    // The run has to be far enough along for the host to go down into 2a-1, the first step into
    // the next depth.
    for (const char* id : {"1-1", "1-2", "chefe-1"}) run.cleared.insert(id);
    run.node = "chefe-1";
    const std::string code = host_room(run);
    ASSERT_FALSE(code.empty());
    client::online_menu::join_room_by_code(guest->w(), code);
    ASSERT_TRUE(until(
        [&] { return guest->view().page == cm::CampaignPage::Map && guest->shows("The host chooses"); }));

    cm::node_click_cmd(host->w(), "2a-1");
    ASSERT_TRUE(until([&] { return guest->view().node == "2a-1"; }));
    cm::go_down_cmd(host->w());
    ASSERT_TRUE(until([&] {
        return host->view().page == cm::CampaignPage::Story && guest->view().page == cm::CampaignPage::Story;
    })) << "entering the depth tells its scene to both first";
    // The story is optional, and the lines below read through it.
    ASSERT_TRUE(guest->view().story);
    EXPECT_EQ(guest->view().story->id, host->view().story->id);
    EXPECT_EQ(guest->view().story->index, 0u);
    // A decision is sent with the number of the state it answers. The number is kept before the
    // keys are pressed, so the checks can demand answers to this very scene.
    const std::uint32_t serial = guest->campaign().coop->view->state_no;

    press(*guest, KeyCode::ArrowUp);
    using Sent = client::campaign_online::SentDecision;
    EXPECT_EQ(guest->campaign().coop->sent, (Sent{serial, 1})) << "back on the first frame asks all the same";
    EXPECT_EQ(guest->view().page, cm::CampaignPage::Story) << "the server keeps the scene where it is";
    // Frames have passed since the scene opened, so the line is set back to typing to make sure
    // that the next Enter finds it unfinished.
    guest->w().resource_mut<cm::MenuView>()->story->revealed = false;
    press(*guest, KeyCode::Enter);
    EXPECT_TRUE(guest->view().story && guest->view().story->revealed)
        << "Enter while typing completes the line here";
    // Had that Enter been sent, the last decision would now be 0. It is still the 1 from Up, which
    // is what lets this check tell the two apart.
    EXPECT_EQ(guest->campaign().coop->sent, (Sent{serial, 1})) << "and sends nothing";
    press(*guest, KeyCode::Enter);
    // The line is complete now, so the same key sends decision 0. The host presses nothing, and
    // yet both programs go on into the level.
    EXPECT_EQ(guest->campaign().coop->sent, (Sent{serial, 0}));
    ASSERT_TRUE(until([&] {
        return host->state() == AppState::InGame && guest->state() == AppState::InGame;
    })) << "the scene's one frame told, the level starts for both";
}

// Pictures of the group's screens on the carried mine, when a folder is
// named: the host's and the guest's maps with four members (one whose link
// dropped), the credit slot page and a scene the server tells.
class CoopScreenPictures : public TwoPrograms {
  protected:
    // The skip returns before a server or a program is made. GoogleTest still calls TearDown,
    // which copes with the empty pointers.
    void SetUp() override {
        const char* shots = std::getenv("KESTROVA_RENDER_SHOTS");
        if (!shots || !*shots) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
        folder = shots;
        std::filesystem::create_directories(folder);
        // The layout hangs on the test's name: a renamed PortraitTouch would be drawn wide.
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        portrait = name == "PortraitTouch";
        // Must come before the base SetUp, which copies the size into the environment that the
        // programs are built under.
        window = portrait ? "810x1440" : "1440x810";
        TwoPrograms::SetUp();
        if (portrait) {
            client::ui::set_touch_layout(true);
            // The input kind lives in each program's world, so it can be set only after the base
            // SetUp has built both.
            for (Program* p : {host.get(), guest.get()})
                p->w().insert_resource(client::input::InputKind::Touch);
        }
    }
    void TearDown() override {
        // The flag belongs to the process and would otherwise carry over into the tests that
        // follow.
        client::ui::set_touch_layout(false);
        TwoPrograms::TearDown();
    }
    // Saves one program's screen in the given language. That program keeps the language
    // afterwards, so each picture names its own. "guest-map" becomes coop-1440-guest-map.png, or
    // coop-portrait-guest-map.png in portrait.
    void shot(Program& p, client::Lang lang, const std::string& what) {
        // A key pressed on the way made that program a keyboard's, and the
        // layout flag is the process's.
        if (portrait) {
            for (Program* each : {host.get(), guest.get()})
                each->w().insert_resource(client::input::InputKind::Touch);
            client::ui::set_touch_layout(true);
        }
        p.w().resource_mut<client::settings::Settings>()->lang = lang;
        // A few frames for the new language and layout to reach the screen before the picture is
        // asked for.
        for (int i = 0; i < 6; ++i) frame();
        const std::string name = std::string("coop-") + (portrait ? "portrait-" : "1440-") + what + ".png";
        engine::render::screenshot(p.w(), (std::filesystem::path(folder) / name).string());
        // The request is followed by two frames, so the picture is dealt with before the caller
        // changes the screen.
        frame();
        frame();
    }
    // The languages are indexed by screen and not by the order of the pictures: 0 is the host's
    // map, 1 the guest's map, 2 the credit slot page and 3 the scene. The credit slot page is
    // drawn first, because it shows only while the guest is joining.
    void every_screen(const std::array<client::Lang, 4>& langs) {
        core::CampaignRun run = core::new_campaign_run(core::Difficulty::Hard, false, 1);
        for (const char* id : {"1-1", "1-2", "1-3", "1-4", "1-5", "1-6", "1-7", "perfuratriz"}) {
            run.cleared.insert(id);
            run.medals[id] = {.cleared = true};
        }
        run.node = "perfuratriz";
        const std::string code = host_room(run);
        ASSERT_FALSE(code.empty());
        // Without a run of its own the guest would go straight to the map and there would be no
        // credit slot page to draw.
        guest->campaign().saves.slots[1] = core::new_campaign_run(core::Difficulty::Easy, false, 1);
        client::online_menu::join_room_by_code(guest->w(), code);
        ASSERT_TRUE(until([&] { return guest->view().page == cm::CampaignPage::CoopSlot; }));
        shot(*guest, langs[2], "credit-slot");
        press(*guest, KeyCode::Enter);
        // These two are plain connections to the server without a program behind them: enough to
        // fill the room to four.
        auto cai = server::testing::person(*srv, "Cai");
        auto duda = server::testing::person(*srv, "Duda");
        cai->send(kestrova::protocol::client_msg::JoinRoom{code});
        duda->send(kestrova::protocol::client_msg::JoinRoom{code});
        // All four must be in before one connection closes, since the checks below look for the
        // dropped member at index 3.
        ASSERT_TRUE(until([&] { return host->net().room && host->net().room->members.size() == 4; }));
        duda->close();
        ASSERT_TRUE(until([&] { return host->net().room && !host->net().room->members[3].connected; }));
        // A dropped member stays listed with connected false. Both programs must have heard of it,
        // as each draws its own map next.
        ASSERT_TRUE(until([&] { return guest->net().room && !guest->net().room->members[3].connected; }));
        shot(*host, langs[0], "host-map");
        shot(*guest, langs[1], "guest-map");

        // Down into depth 2: the server tells its scene to everyone first.
        std::string entry;
        // The first playable node of depth 2a is looked up and not named, so the pictures don't
        // depend on the node ids of that depth. Playable is judged on the same run that the host
        // was given.
        for (const core::Node& n : core::campaign_graph(core::campaign_data()).value()->no)
            if (entry.empty() && n.profundidade == "2a" &&
                core::node_playable(run, *core::campaign_graph(core::campaign_data()).value(), n.id))
                entry = n.id;
        ASSERT_FALSE(entry.empty());
        cm::node_click_cmd(host->w(), entry);
        ASSERT_TRUE(until([&] { return guest->view().node == entry; }));
        cm::go_down_cmd(host->w());
        // Waits up to 60 seconds, twice the usual. The details in the message are worked out only
        // if the wait fails.
        ASSERT_TRUE(until(
            [&] {
                return host->view().page == cm::CampaignPage::Story &&
                       guest->view().page == cm::CampaignPage::Story;
            },
            60))
            << "the scene opens for both; host page " << int(host->view().page) << " guest page "
            << int(guest->view().page) << " host phase " << int(host->campaign().coop->view->phase.kind)
            << " node " << host->view().node;
        shot(*guest, langs[3], "scene");
    }
    std::string folder;
    // Chosen in SetUp, then used by shot for the file name and for setting touch again before each
    // picture.
    bool portrait = false;
};

TEST_F(CoopScreenPictures, Wide) {
    // The host's map in Portuguese, the guest's in English, the credit slot page in Spanish and
    // the scene in English.
    every_screen({client::Lang::Pt, client::Lang::En, client::Lang::Es, client::Lang::En});
}
TEST_F(CoopScreenPictures, PortraitTouch) {
    // Other languages than in the wide set for each of the four screens, so the two tests together
    // draw each screen in two languages.
    every_screen({client::Lang::Es, client::Lang::Pt, client::Lang::En, client::Lang::Pt});
}

}  // namespace
