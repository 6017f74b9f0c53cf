/*
 * Drives the text-entry systems through a small headless app: a test opens a field, injects
 * characters, keys or pointer presses, steps a frame and then looks at what is left. The results
 * are read from four places: the edit held in MenuState, the stored settings, the sounds played
 * and a log written by fake hooks. Injected input has no effect until a frame runs, so each check
 * comes after an update. The commit tests install the hooks before the Enter that would call them.
 * Some rules are tested without an app, by calling the filter or the code check directly.
 */
#include "client/text_input.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/audio/audio.hpp"
#include "client/menu/menu.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/ui/anim.hpp"
#include "engine/app/app.hpp"
#include "engine/text/text.hpp"
#include "engine/window/inject.hpp"
#include "engine/window/window_plugin.hpp"

namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace ti = kestrova::client::text_input;
using client::menu::MenuPage;
using client::menu::MenuState;
using engine::KeyCode;
using ti::TextField;

namespace {

// The two text-entry systems in a headless app with the devices injected
// frame by frame, on a clock of 0.1 s a frame.
struct TypingApp {
    engine::App app;
    TypingApp() {
        app.add_plugin(engine::WindowPlugin{.primary = {}, .headless = true});
        app.insert_resource(client::settings::default_settings());
        app.init_resource<MenuState>();
        app.add_message<client::audio::PlaySfx>();
        auto clock = app.world().resource_mut<engine::Clock>();
        // With a manual clock each update moves time by exactly one step, however slow the machine
        // is. The caret test counts frames and relies on this.
        clock->mode = engine::ClockMode::Manual;
        clock->manual_delta = engine::Duration::millis(100);
        // Typing is chained before the caret, so a key handled in a frame already shows in the
        // caret's colour at the end of that same frame.
        app.add_systems(engine::Update, engine::chain(ti::typing_systems(), ti::caret_systems()));
        frame();
    }
    engine::World& world() { return app.world(); }
    engine::InjectedInput& in() { return engine::injected_input(world()); }
    void frame() { app.update(); }

    // Opens the field and runs the frame whose keys the opening drops.
    void open(TextField field, MenuPage page = MenuPage::Home, std::uint8_t follow_up = ti::kNoFollowUp) {
        // The page is set before opening because the commit depends on it as well as on the field:
        // a VerifyCode confirmed on SignIn sends a form, while on Account it follows the account
        // flow.
        world().resource_mut<MenuState>()->page = page;
        ti::open_text_field(world(), field, follow_up);
        frame();
    }
    // Each string is injected as its own piece of text, but all of them arrive in a single frame,
    // so a whole word costs one step of the clock.
    void type(const std::vector<std::string>& chars) {
        for (const auto& c : chars) engine::inject_text(in(), c);
        frame();
    }
    void tap(KeyCode key) {
        engine::inject_key_tap(in(), key);
        frame();
    }
    const std::optional<ti::TextEdit>& edit() { return world().resource<MenuState>().edit; }
    // The marker tells a closed field from an open one with nothing in it, which gives "".
    std::string buffer() { return edit() ? edit()->buffer : "<closed>"; }
    // Tests compare the whole list, so an extra sound fails them just as a wrong one does. In the
    // cases here 18 goes with a confirmed field, 19 with a cancelled or refused one.
    std::vector<std::uint8_t> sounds() {
        std::vector<std::uint8_t> out;
        for (const auto& m : world().read_messages<client::audio::PlaySfx>()) out.push_back(m.id);
        return out;
    }
    client::settings::Settings& settings() {
        return world().resource_mut<client::settings::Settings>().bypass_change_detection();
    }
};

// What the hooks were called with, for the commit cases.
struct Calls {
    std::vector<std::string> log;
};
// The hook lambdas capture nothing and find their log through this pointer. It refers to a local
// of the running test, so it is good only while that Calls lives, and each app with hooks installs
// its own again.
Calls* g_calls = nullptr;

void install_hooks(engine::World& world, Calls& calls) {
    g_calls = &calls;
    ti::Hooks h;
    h.create_or_join_room = [](engine::World&, bool join) {
        g_calls->log.push_back(join ? "join" : "create");
    };
    h.request_level_page = [](engine::World&, const std::string& s) {
        g_calls->log.push_back("search " + s);
    };
    h.open_level_by_code = [](engine::World&, const std::string& s) { g_calls->log.push_back("open " + s); };
    h.send_form_request = [](engine::World&, const ti::FormRequest& r) {
        // Text and number are joined without a space, which explains the odd expected strings:
        // kind 1 with text "123456" and number 0 logs "form 1 1234560", and kind 3 with empty text
        // and number 1990 logs "form 3 1990".
        g_calls->log.push_back("form " + std::to_string(r.kind) + " " + r.text + std::to_string(r.number));
    };
    h.confirm_email_change = [](engine::World&, const std::string& s) {
        g_calls->log.push_back("confirm " + s);
    };
    h.show_status = [](engine::World&, const std::string& s) { g_calls->log.push_back("status " + s); };
    world.insert_resource(h);
}

}  // namespace

TEST(TextEntry, TypedCharactersFollowTheFieldsRules) {
    struct Case {
        TextField field;
        std::vector<std::string> typed;
        std::string want;
    };
    // Refused characters are dropped and typing goes on. For a room code "a", "b", "1", "o" gives
    // "AB": letters are raised to capitals, the digit and the o are skipped, and a fifth letter
    // finds the code full. In a player name the leading space and the second of two spaces in a
    // row are dropped.
    const Case cases[] = {
        {TextField::RoomCode, {"a", "b", "1", "o"}, "AB"},
        {TextField::RoomCode, {"a", "b", "c", "d", "e"}, "ABCD"},
        {TextField::PlayerName, {" ", "J", "o", " ", " ", "e"}, "Jo e"},
        {TextField::Nickname, {"Z", "o", "\u00eb", "\u00d7", "\u20ac"}, "Zo\u00eb"},
        {TextField::Email, {"a", " ", "+", "b", "@", "c"}, "a+b@c"},
        {TextField::BirthYear, {"1", "x", "9", "9", "0", "7"}, "1990"},
        {TextField::LevelSearch, {"@", "m", "\u00e9"}, "@m\u00e9"},
        {TextField::MapName, {"@", "a"}, "a"},
        {TextField::ServerAddress, {"w", "s", ":", "/", "/", "\u00e9", " "}, "ws://"},
        // Control characters that arrive as text are never typed.
        {TextField::ClanName, {"a", "\t", "\x7f", "\u0085", "b"}, "ab"},
    };
    for (const auto& c : cases) {
        TypingApp t;
        t.open(c.field);
        // The address field opens holding the stored server address, so it is emptied first;
        // otherwise the typed characters would be added to that.
        if (c.field == TextField::ServerAddress) t.world().resource_mut<MenuState>()->edit->buffer.clear();
        t.type(c.typed);
        EXPECT_EQ(t.buffer(), c.want) << static_cast<int>(c.field);
    }
}

TEST(TextEntry, EachCharacterCountsOnceTowardsTheLimit) {
    ti::TextEdit edit;
    edit.field = TextField::PlayerName;
    // The limit counts characters, not bytes. Of 20 attempts 16 are kept, and since this letter
    // takes two bytes in UTF-8 the buffer ends at 32 bytes.
    for (int i = 0; i < 20; ++i) ti::filter_typed_char(edit, U'\u00e9', 1.0f);
    EXPECT_EQ(edit.buffer.size(), 32u) << "sixteen two-byte letters";
    EXPECT_EQ(edit.last_key_time, 1.0f);
}

TEST(TextEntry, KeysConfirmCancelAndEdit) {
    {
        // The key of the opening frame is dropped.
        TypingApp t;
        t.world().resource_mut<MenuState>()->page = MenuPage::Options;
        // Called directly instead of through open(), which would run the opening frame before the
        // "x" could be injected into it.
        ti::open_text_field(t.world(), TextField::PlayerName, ti::kNoFollowUp);
        engine::inject_text(t.in(), "x");
        t.frame();
        EXPECT_EQ(t.buffer(), "");
        EXPECT_TRUE(t.edit()->opened);
    }
    {
        // Backspace on empty does nothing; after "né" it takes the whole é.
        TypingApp t;
        t.open(TextField::Nickname);
        t.tap(KeyCode::Backspace);
        EXPECT_EQ(t.buffer(), "");
        t.type({"n", "\u00e9"});
        // The letter is two bytes long. Removing only the last byte would leave broken UTF-8 in
        // the buffer.
        t.tap(KeyCode::Backspace);
        EXPECT_EQ(t.buffer(), "n");
    }
    {
        // Escape and Enter in one frame cancel, and nothing is stored.
        TypingApp t;
        t.settings().player_name = "Ana";
        t.open(TextField::PlayerName);
        t.type({"x"});
        // Enter is injected first and Escape still wins, so the outcome does not come from the
        // order in which the keys arrive.
        engine::inject_key_tap(t.in(), KeyCode::Enter);
        engine::inject_key_tap(t.in(), KeyCode::Escape);
        t.frame();
        EXPECT_FALSE(t.edit());
        EXPECT_EQ(t.settings().player_name, "Ana");
        EXPECT_EQ(t.sounds(), std::vector<std::uint8_t>{19});
    }
    {
        // The sixth digit of a sign-in code confirms by itself.
        TypingApp t;
        t.open(TextField::VerifyCode, MenuPage::Account);
        t.type({"1", "2", "3", "4", "5"});
        EXPECT_TRUE(t.edit());
        t.type({"6"});
        EXPECT_FALSE(t.edit());
        EXPECT_EQ(t.sounds(), std::vector<std::uint8_t>{18}) << "no flow: closes with the confirm sound";
    }
}

TEST(TextEntry, PointersEndTheEdit) {
    {
        // A tap commits a valid value ...
        TypingApp t;
        t.open(TextField::PlayerName);
        t.type({"B", "o", "b"});
        engine::inject_touch(t.in(), engine::TouchPhase::Started, 4, {10, 10});
        t.frame();
        EXPECT_FALSE(t.edit());
        EXPECT_EQ(t.settings().player_name, "Bob");
    }
    {
        // ... and cancels an invalid one.
        TypingApp t;
        t.open(TextField::Email);
        t.type({"n", "o"});
        // A touch closes the field whatever it holds: a valid value is stored, an invalid one is
        // thrown away. A mouse click on a refused value leaves the field open instead, as the next
        // case shows.
        engine::inject_touch(t.in(), engine::TouchPhase::Started, 4, {10, 10});
        t.frame();
        EXPECT_FALSE(t.edit());
        EXPECT_EQ(t.sounds(), std::vector<std::uint8_t>{19});
    }
    {
        // A click commits; a refused value keeps the field open with sound 19.
        TypingApp t;
        t.open(TextField::MapName);
        t.type({" "});
        // Written straight into the buffer, past the typing rules, so that the check made at
        // commit is the one that meets a value of nothing but spaces.
        t.world().resource_mut<MenuState>()->edit->buffer = "   ";
        engine::inject_mouse_button(t.in(), engine::MouseButton::Left, true);
        t.frame();
        ASSERT_TRUE(t.edit());
        EXPECT_EQ(t.buffer(), "   ");
        EXPECT_EQ(t.sounds(), std::vector<std::uint8_t>{19});
    }
}

TEST(TextEntry, CodeCheck) {
    struct Case {
        const char* text;
        bool want;
    };
    // A code is six characters, in capitals or small letters, without o or 1. The accented case is
    // two bytes plus four letters: six bytes but only five characters, so a check of the byte
    // length alone would not catch it. Its literal is split because a hex escape takes in every
    // hex digit that follows, and "bcde" are all hex digits.
    const Case cases[] = {
        {"abc234", true},
        {"ABCDEF", true},
        {"abcd2", false},
        {"abcdo2", false},
        {"\xc3\x80"
         "bcde",
         false},
        {"abcde1", false},
        {"abcdefg", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ti::is_valid_code(c.text), c.want) << c.text;
}

TEST(TextEntry, CaretBlinksFromTheLastKey) {
    TypingApp t;
    const engine::Entity caret = t.world().spawn(kestrova::client::ui::Caret{},
                                                 engine::text::TextColor{engine::render::Color{1, 1, 1, 1}});
    auto alpha = [&] { return t.world().get<engine::text::TextColor>(caret)->color.a; };
    // Opened between frames, so the opening frame is already 0.1 s in.
    t.open(TextField::PlayerName);
    // Samples are taken 0.1 s to 1.0 s after opening. The caret is visible up to 0.4 s, hidden
    // from 0.5 s to 0.9 s and visible again at 1.0 s: half a second each way.
    std::vector<float> seen;
    for (int i = 0; i < 10; ++i) {
        seen.push_back(alpha());
        t.frame();
    }
    EXPECT_EQ(seen, (std::vector<float>{1, 1, 1, 1, 0, 0, 0, 0, 0, 1}));
    // The loop above ended at 1.1 s, so four more frames reach 1.5 s, inside the next hidden half.
    // Only from there can the typed key prove that it restarts the blink.
    for (int i = 0; i < 4; ++i) t.frame();
    ASSERT_EQ(alpha(), 0.0f);
    t.type({"a"});
    EXPECT_EQ(alpha(), 1.0f) << "a key shows the caret at once";
}

TEST(TextCommit, StoresTheFinishedValueAndStartsWhatTheFieldIsFor) {
    struct Case {
        TextField field;
        MenuPage page;
        std::string typed;  // set as the buffer, then Enter
        std::vector<std::string> calls;
        bool closed;
    };
    // A level search always sends the text as typed, and also opens the level, in capitals, when
    // the text is a valid code: "abc234" does both, "abc23" only searches. The sign-in code loses
    // its hyphen before it is sent. A three-letter room code closes the field without joining,
    // while a three-digit year is refused and the field stays open.
    const Case cases[] = {
        {TextField::LevelSearch, MenuPage::Home, "abc234", {"search abc234", "open ABC234"}, true},
        {TextField::LevelSearch, MenuPage::Home, "abc23", {"search abc23"}, true},
        {TextField::BirthYear, MenuPage::Account, "199", {}, false},
        {TextField::BirthYear, MenuPage::Account, "1990", {"form 3 1990"}, true},
        {TextField::VerifyCode, MenuPage::Account, "123456", {}, true},
        {TextField::VerifyCode,
         MenuPage::SignIn,
         "123-456",
         {"status Checking\u2026", "form 1 1234560"},
         true},
        {TextField::Nickname, MenuPage::Account, "Zoe", {"form 5 Zoe0"}, true},
        {TextField::RoomCode, MenuPage::Players, "ABCD", {"join"}, true},
        {TextField::RoomCode, MenuPage::Players, "ABC", {}, true},
        {TextField::MapName, MenuPage::Home, " Mina ", {}, true},
    };
    for (const auto& c : cases) {
        TypingApp t;
        Calls calls;
        install_hooks(t.world(), calls);
        t.open(c.field, c.page);
        // Set directly for two reasons: some values here could not be typed, and a sign-in code
        // typed to its sixth digit would confirm itself before the Enter under test.
        t.world().resource_mut<MenuState>()->edit->buffer = c.typed;
        t.tap(KeyCode::Enter);
        EXPECT_EQ(calls.log, c.calls) << c.typed;
        EXPECT_EQ(!t.edit(), c.closed) << c.typed;
        EXPECT_EQ(t.sounds(), std::vector<std::uint8_t>{static_cast<std::uint8_t>(c.closed ? 18 : 19)})
            << c.typed;
    }
}

// Confirming the nickname the account already has would spend the month
// the service makes a player wait between changes.
TEST(TextCommit, TheAccountsOwnNicknameSendsNoChange) {
    // "Zoa" is the counterpart that must still send its form. Without it, a commit that never sent
    // a nickname would pass too.
    for (const std::string typed : {"Zoe", "Zoa"}) {
        TypingApp t;
        Calls calls;
        install_hooks(t.world(), calls);
        client::online_menu::OnlineUi online;
        online.account.emplace().nick = "Zoe";
        t.world().insert_resource(std::move(online));
        t.open(TextField::Nickname, MenuPage::Account);
        t.world().resource_mut<MenuState>()->edit->buffer = typed;
        t.tap(KeyCode::Enter);
        EXPECT_EQ(calls.log, typed == "Zoe" ? std::vector<std::string>{} : std::vector<std::string>{"form 5 Zoa0"})
            << typed;
        EXPECT_FALSE(t.edit()) << typed;
    }
}

TEST(TextCommit, SettingsFieldsAndFollowUps) {
    TypingApp t;
    Calls calls;
    install_hooks(t.world(), calls);
    t.open(TextField::ServerAddress);
    t.world().resource_mut<MenuState>()->edit->buffer.clear();
    // Confirming an empty address is accepted and puts the default back, so the stored address
    // does not become empty.
    t.tap(KeyCode::Enter);
    EXPECT_EQ(t.settings().server_url, client::settings::kDefaultServerUrl);

    t.open(TextField::ServerAddress);
    EXPECT_EQ(t.buffer(), client::settings::kDefaultServerUrl) << "opens with the stored value";
    t.world().resource_mut<MenuState>()->edit->buffer = "ws://lan:7/ws";
    t.tap(KeyCode::Enter);
    EXPECT_EQ(t.settings().server_url, "ws://lan:7/ws");

    // A new name outside a room only changes the settings; one asked for by
    // "create a room" resumes it.
    t.open(TextField::PlayerName);
    t.type({"Z", "e"});
    t.tap(KeyCode::Enter);
    EXPECT_EQ(t.settings().player_name, "Ze");
    EXPECT_TRUE(calls.log.empty());
    t.open(TextField::PlayerName, MenuPage::Players, ti::kCreateRoom);
    // The field opens with the stored "Ze", so this one character makes "Ze!". The name is saved
    // as before, and the follow-up then calls the room hook with join false, logged as "create".
    t.type({"!"});
    t.tap(KeyCode::Enter);
    EXPECT_EQ(t.settings().player_name, "Ze!");
    EXPECT_EQ(calls.log, std::vector<std::string>{"create"});
}

TEST(TextCommit, TheAccountPagesCodeGoesWhereItsFlowWaits) {
    namespace flow = client::comp::account_flow;
    struct Case {
        client::comp::AccountFlow flow;
        std::vector<std::string> calls;
    };
    // The same six digits go to different places by flow: an email change uses its own hook, a
    // deletion sends form 10, and with no flow waiting nothing is sent. The field closes in all
    // three.
    const Case cases[] = {
        {flow::Idle{}, {}},
        {flow::EmailCode{"new@example.com"}, {"confirm 123456"}},
        {flow::DeleteCode{}, {"form 10 1234560"}},
    };
    for (const Case& c : cases) {
        TypingApp t;
        Calls calls;
        install_hooks(t.world(), calls);
        t.world().insert_resource(client::online_menu::OnlineUi{});
        t.world().resource_mut<client::online_menu::OnlineUi>()->account_ui.flow = c.flow;
        t.open(TextField::VerifyCode, MenuPage::Account);
        t.world().resource_mut<MenuState>()->edit->buffer = "123456";
        t.tap(KeyCode::Enter);
        EXPECT_EQ(calls.log, c.calls) << c.flow.index();
        EXPECT_FALSE(t.edit());
    }
    // The new address is kept before it is sent.
    TypingApp t;
    Calls calls;
    install_hooks(t.world(), calls);
    t.world().insert_resource(client::online_menu::OnlineUi{});
    t.open(TextField::Email, MenuPage::Account);
    t.world().resource_mut<MenuState>()->edit->buffer = "bia@example.com";
    t.tap(KeyCode::Enter);
    // The address must be in the account state as well as in the request, so both are checked
    // after the one Enter.
    EXPECT_EQ(t.world().resource<client::online_menu::OnlineUi>().account_ui.new_email, "bia@example.com");
    EXPECT_EQ(calls.log, std::vector<std::string>{"form 6 bia@example.com0"});
}
