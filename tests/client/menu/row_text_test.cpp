/*
 * Checks the label and value texts that menu rows show, both through golden dumps of whole local
 * pages and through single rows with chosen settings. The fixture owns the settings, the match
 * setup, the key capture and the page context, and each test changes these before asking for a
 * row. The context points at the fixture's own settings, so an edit shows in the next row built.
 * The later checks cover shortened, empty and absent values.
 */
#include "client/menu/row_text.hpp"

#include <gtest/gtest.h>

#include <string>

#include "client/menu/entries.hpp"
#include "client/records/match.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "menu_test_support.hpp"

namespace {

using namespace kestrova::client::menu;
using kestrova::client::settings::Lang;
namespace core = kestrova::core;
namespace session = kestrova::client::session;
namespace text_input = kestrova::client::text_input;
using K = EntryKind;

class RowText : public ::testing::Test {
  protected:
    // The context keeps a pointer, not a copy, so settings must live as long as context does; as
    // members of one fixture they do.
    RowText() { context.settings = &settings; }
    MenuRowText row(const MenuEntry& e, MenuPage page = MenuPage::Home) {
        return menu_row_text(e, settings, setup, capture, context, page, 0);
    }
    std::string value(const MenuEntry& e) { return row(e).value.value_or("(none)"); }

    kestrova::client::settings::Settings settings;
    session::LocalSetup setup;
    std::optional<BindCapture> capture;
    PageContext context;
};

TEST_F(RowText, GoldenDumpOfTheLocalPagesInThreeLanguages) {
    struct Page {
        MenuPage page;
        core::Mode mode;
        std::uint64_t arg;
        const char* name;
    };
    std::vector<Page> pages{{MenuPage::Home, core::Mode::Classic, 0, "Home"}};
    const char* modes[] = {"classic", "deathmatch", "gold rush", "paint", "battle royale"};
    // The loop index is both cast to a mode and used to pick the name, so the names must stay in
    // the order of the enum's values.
    for (int m = 0; m < 5; ++m) pages.push_back({MenuPage::NewMatch, core::Mode(m), 0, modes[m]});
    for (int m = 0; m < 5; ++m) pages.push_back({MenuPage::Rules, core::Mode(m), 0, modes[m]});
    pages.push_back({MenuPage::Options, core::Mode::Classic, 0, "Options"});
    pages.push_back({MenuPage::Controls, core::Mode::Classic, 0, "Controls"});
    pages.push_back({MenuPage::PlayerControls, core::Mode::Classic, 1, "PlayerControls slot 1"});
    pages.push_back({MenuPage::SoundTest, core::Mode::Classic, 0, "SoundTest"});

    settings.player_name = "Tonho";
    for (const Lang lang : {Lang::Pt, Lang::En, Lang::Es}) {
        settings.lang = lang;
        std::string dump;
        for (const Page& p : pages) {
            // page_entries gets the mode as an argument but menu_row_text reads it from setup, so
            // both must name the same mode or the rows and their values would disagree.
            setup.mode = p.mode;
            dump += "== " + std::string(p.name) +
                    (p.page == MenuPage::Rules      ? " rules"
                     : p.page == MenuPage::NewMatch ? " new match"
                                                    : "") +
                    "\n";
            for (const MenuEntry& e : page_entries(p.page, p.arg, p.mode, context, false)) {
                const MenuRowText t = menu_row_text(e, settings, setup, capture, context, p.page, p.arg);
                dump += t.label + (t.value ? ": " + *t.value : "") + "\n";
            }
        }
        // The files are picked by lang_column, so their order here must follow its columns and not
        // the order of the loop above.
        const char* file[] = {"row_texts_pt.txt", "row_texts_en.txt", "row_texts_es.txt"};
        menu_test::expect_golden(file[lang_column(lang)], dump);
    }
}

TEST_F(RowText, ValuesOfTheSetUpAndTheControls) {
    settings.lang = Lang::En;
    session::LocalSetup& s = setup;
    s.rules[core::Mode::Classic].time_secs = 300;
    EXPECT_EQ(value(entry(K::RoundTime)), "5:00");
    // 65 seconds is one minute and 5 seconds, and the seconds are padded to two digits.
    s.rules[core::Mode::Classic].time_secs = 65;
    EXPECT_EQ(value(entry(K::RoundTime)), "1:05");
    // Slots count from 0 and labels from 1, so slot 4 reads as player 5.
    EXPECT_EQ(row(numbered(K::PlayerControls, 4)).label, "Player 5 (Purple)");
    EXPECT_EQ(row(numbered(K::SoundItem, 200)).label, "Ending: chord");
    EXPECT_EQ(value(entry(K::Items)), "normal");
    EXPECT_EQ(value(entry(K::WhichItems)), "all");
    EXPECT_EQ(value(entry(K::Respawn)), "3 s");
    // The volume is stored in steps of ten percent: 6 reads as 60%.
    settings.music_volume = 6;
    EXPECT_EQ(value(entry(K::MusicVolume)), "60%");
    EXPECT_EQ(value(entry(K::Resolution)), "high");

    capture = BindCapture{};
    capture->slot = 1;
    capture->action = 2;
    // Of the 32 pairs of slot and action, just slot 1 with action 2 may show the waiting mark.
    for (std::uint64_t slot = 0; slot < 4; ++slot)
        for (std::uint8_t a = 0; a < 8; ++a)
            EXPECT_EQ(value(binding(K::KeyBinding, a, slot)) == "…", slot == 1 && a == 2)
                << slot << " " << int(a);
    EXPECT_NE(value(binding(K::PadBinding, 2, 1)), "…") << "the gamepad rows keep their names";
    settings.players[0].keys[4] = kestrova::engine::KeyCode::Space;
    EXPECT_EQ(value(binding(K::KeyBinding, 4, 0)), "Space");

    s.mode = core::Mode::BattleRoyale;
    EXPECT_EQ(value(entry(K::MapChoice)), "Generated");
    EXPECT_EQ(value(entry(K::Slots)), "32");
    // The community flag wins over the generated map that the same mode showed a moment ago.
    s.community = true;
    EXPECT_EQ(value(entry(K::MapChoice)), "Community...");
}

TEST_F(RowText, FieldValuesFitTheirText) {
    const std::string thirty = "abcdefghijklmnopqrstuvwxyz1234";
    settings.player_name = thirty;
    const auto name = [&](const TextEdit* edit) {
        return field_value_text(edit, nullptr, text_input::TextField::PlayerName, settings,
                                MenuPage::Players);
    };
    // A closed field keeps the first 25 of the 30 characters and marks the cut at the end.
    EXPECT_EQ(name(nullptr), thirty.substr(0, 25) + "…");
    TextEdit typing;
    typing.buffer = thirty;
    // An open field keeps the last 25 instead, since 30 less the 5 dropped leaves the end, where
    // the typing happens.
    EXPECT_EQ(name(&typing), "…" + thirty.substr(5));
    settings.server_url.clear();
    EXPECT_EQ(
        field_value_text(nullptr, nullptr, text_input::TextField::ServerAddress, settings, MenuPage::Options),
        "—");
    EXPECT_EQ(
        field_value_text(nullptr, nullptr, text_input::TextField::VerifyCode, settings, MenuPage::SignIn),
        "—");
    TextEdit code;
    // The edit must name the field being drawn to count as open for it.
    code.field = text_input::TextField::VerifyCode;
    EXPECT_EQ(field_value_text(&code, nullptr, text_input::TextField::VerifyCode, settings, MenuPage::SignIn),
              "")
        << "an open field shows what is typed, even nothing";

    kestrova::client::online_menu::OnlineUi online;
    online.account.emplace().nick = thirty;
    context.online = &online;
    EXPECT_EQ(value(entry(K::Account)), thirty.substr(0, 25) + "…");
    // The context still points at the same record, now without an account, so the row falls back
    // to the bare mark.
    online.account.reset();
    EXPECT_EQ(value(entry(K::Account)), "…");

    // A labelled row holds an empty string as its value, while a plain row holds no value at all.
    EXPECT_EQ(labelled_row_text(Lang::En, MenuText::YourName, "").value, std::string());
    EXPECT_FALSE(plain_row_text("x").value);
}

}  // namespace
