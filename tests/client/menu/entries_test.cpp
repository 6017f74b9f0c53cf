/*
 * Checks which rows page_entries lists for a menu page, in what order, and how next_selectable
 * moves over them. The fixture holds the settings and the PageContext, and tests change the
 * context or the environment switches before asking for a page again. A golden dump covers whole
 * pages, while the other tests pin single rules such as input kind, game mode, campaign and
 * account. Changes to the context last until the end of a test, so the order of steps matters.
 */
#include "client/menu/entries.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/settings_test_support.hpp"
#include "core/game/item.hpp"
#include "menu_test_support.hpp"

namespace {

using namespace kestrova::client::menu;
namespace core = kestrova::core;
using K = EntryKind;

// Keeps the order but drops indexes and arguments, so that tests can compare the layout alone.
std::vector<K> kinds(const std::vector<MenuEntry>& entries) {
    std::vector<K> out;
    for (const MenuEntry& e : entries) out.push_back(e.kind);
    return out;
}

class PageEntries : public ::testing::Test {
  protected:
    // Clears the switches under both prefixes, as a value set in the surrounding environment would
    // change Home's rows.
    void SetUp() override {
        for (const char* n :
             {"KESTROVA_CAMPAIGN_ON", "KELMIT_CAMPAIGN_ON", "KESTROVA_CAMPAIGN", "KELMIT_CAMPAIGN"})
            env_.unset(n);
        context.settings = &settings;
    }
    // Takes the mode before the argument, while page_entries takes the argument first.
    std::vector<MenuEntry> page(MenuPage p, core::Mode mode = core::Mode::Classic, std::uint64_t arg = 0,
                                bool pads = false) {
        return page_entries(p, arg, mode, context, pads);
    }
    kestrova::testing::ScopedSwitches env_;
    kestrova::client::settings::Settings settings;
    PageContext context;
};

TEST_F(PageEntries, GoldenDumpOfTheLocalPagesByKeyboardAndTouch) {
    struct Page {
        MenuPage page;
        core::Mode mode;
        std::uint64_t arg;
        const char* name;
    };
    // The order here is the order of lines in the golden file. 13 pages for two input kinds give
    // 26 lines, such as "keyboard Home:" followed by its rows, so adding or moving a page changes
    // the file.
    const Page pages[] = {
        {MenuPage::Home, core::Mode::Classic, 0, "Home"},
        {MenuPage::NewMatch, core::Mode::Classic, 0, "NewMatch classic"},
        {MenuPage::NewMatch, core::Mode::BattleRoyale, 0, "NewMatch battle royale"},
        {MenuPage::Rules, core::Mode::Classic, 0, "Rules classic"},
        {MenuPage::Rules, core::Mode::Deathmatch, 0, "Rules deathmatch"},
        {MenuPage::Rules, core::Mode::GoldRush, 0, "Rules gold rush"},
        {MenuPage::Rules, core::Mode::Paint, 0, "Rules paint"},
        {MenuPage::Rules, core::Mode::BattleRoyale, 0, "Rules battle royale"},
        {MenuPage::Rules, core::Mode::Campaign, 0, "Rules campaign"},
        {MenuPage::Options, core::Mode::Classic, 0, "Options"},
        {MenuPage::Controls, core::Mode::Classic, 0, "Controls"},
        {MenuPage::PlayerControls, core::Mode::Classic, 2, "PlayerControls slot 2"},
        {MenuPage::SoundTest, core::Mode::Classic, 0, "SoundTest"},
    };
    std::string dump;
    for (const bool touch : {false, true}) {
        context.touch = touch;
        for (const Page& p : pages) {
            dump += std::string(touch ? "touch " : "keyboard ") + p.name + ":";
            for (const MenuEntry& e : page(p.page, p.mode, p.arg)) dump += " " + entry_text(e);
            dump += "\n";
        }
    }
    menu_test::expect_golden("page_entries.txt", dump);
}

TEST_F(PageEntries, OptionsAndNewMatchFollowTheInputKind) {
    const auto keyboard = kinds(page(MenuPage::Options));
    // Both kinds of input give 16 rows because touch trades Controls for Resolution. The count
    // alone would not show the difference, so both rows are looked up too.
    EXPECT_EQ(keyboard.size(), 16u);
    EXPECT_NE(std::find(keyboard.begin(), keyboard.end(), K::Controls), keyboard.end());
    EXPECT_EQ(std::find(keyboard.begin(), keyboard.end(), K::Resolution), keyboard.end());

    context.touch = true;
    const auto touch = kinds(page(MenuPage::Options));
    ASSERT_EQ(touch.size(), 16u);
    EXPECT_EQ(std::find(touch.begin(), touch.end(), K::Controls), touch.end());
    const auto res = std::find(touch.begin(), touch.end(), K::Resolution);
    // Must stop the test when the row is absent, since its neighbours are read through this
    // iterator next.
    ASSERT_NE(res, touch.end());
    EXPECT_EQ(*(res - 1), K::Effects);
    EXPECT_EQ(*(res + 1), K::Shake);

    // The context is still set to touch here. Humans is then listed only when pads are present,
    // between the map choice and the bots.
    const auto no_phone = kinds(page(MenuPage::NewMatch));
    EXPECT_EQ(std::find(no_phone.begin(), no_phone.end(), K::Humans), no_phone.end());
    const auto phone = kinds(page(MenuPage::NewMatch, core::Mode::Classic, 0, true));
    EXPECT_EQ(phone, (std::vector<K>{K::Mode, K::MapChoice, K::Humans, K::Bots, K::Rules, K::Start}));
}

TEST_F(PageEntries, RulesRowsFollowTheModesCratePool) {
    const auto powerups = [&](core::Mode m) {
        std::vector<MenuEntry> out;
        for (const MenuEntry& e : page(MenuPage::Rules, m))
            if (e.kind == K::PowerUp) out.push_back(e);
        return out;
    };
    const auto classic = kinds(page(MenuPage::Rules));
    // The first 6 and the last 2 rows are cut out below, which needs at least 8 rows to stay
    // inside the list.
    ASSERT_GE(classic.size(), 8u);
    EXPECT_EQ(
        std::vector<K>(classic.begin(), classic.begin() + 6),
        (std::vector<K>{K::WinsToMatch, K::RoundTime, K::SuddenDeath, K::BotLevel, K::Items, K::WhichItems}));
    EXPECT_EQ(std::vector<K>(classic.end() - 2, classic.end()),
              (std::vector<K>{K::Arsenal, K::RestoreRules}));
    // The power-up rows depend on the mode: 14 in classic, 13 in gold rush and 15 in paint, where
    // the roller is among them.
    EXPECT_EQ(powerups(core::Mode::Classic).size(), 14u);
    EXPECT_EQ(powerups(core::Mode::GoldRush).size(), 13u);
    const auto paint = powerups(core::Mode::Paint);
    EXPECT_EQ(paint.size(), 15u);
    EXPECT_NE(std::find(paint.begin(), paint.end(), indexed(K::PowerUp, std::uint8_t(core::Item::Roller))),
              paint.end());
    EXPECT_EQ(page(MenuPage::Rules, core::Mode::BattleRoyale).front().kind, K::BotLevel);
}

TEST_F(PageEntries, HomeOffersTheCampaignOnlyWhenRegisteredAndNotSwitchedOff) {
    const std::vector<K> with_campaign{K::Campaign, K::Ranked, K::WithFriends, K::Play};
    const std::vector<K> without{K::Play, K::Ranked, K::WithFriends};
    // Copies the first n kinds of Home, which must have at least n rows.
    const auto first = [&](std::size_t n) {
        const auto k = kinds(page(MenuPage::Home));
        return std::vector<K>(k.begin(), k.begin() + static_cast<std::ptrdiff_t>(n));
    };
    EXPECT_EQ(first(3), without) << "no campaign client registered";

    context.campaign_registered = true;
    struct Case {
        const char* on;        // null: unset
        const char* campaign;  // null: unset
        bool offered;
    };
    // Only the exact value "0" switches the campaign off, so "00" leaves it on. Setting the second
    // switch overrides that "0", whatever its value: even an empty string counts as set, which is
    // why null and "" are separate cases.
    const Case cases[] = {
        {nullptr, nullptr, true}, {"0", nullptr, false}, {"00", nullptr, true},
        {"1", nullptr, true},     {"0", "", true},       {"0", "x", true},
    };
    for (const Case& c : cases) {
        // Each case starts from unset switches, or a null in the table would keep the value of the
        // case before.
        env_.unset("KELMIT_CAMPAIGN_ON");
        env_.unset("KELMIT_CAMPAIGN");
        if (c.on) env_.set("KELMIT_CAMPAIGN_ON", c.on);
        if (c.campaign) env_.set("KELMIT_CAMPAIGN", c.campaign);
        // An offered campaign does more than add a row: Play moves from first place to fourth, so
        // four rows are compared instead of three.
        EXPECT_EQ(first(c.offered ? 4 : 3), c.offered ? with_campaign : without)
            << "CAMPAIGN_ON=" << (c.on ? c.on : "(unset)")
            << " CAMPAIGN=" << (c.campaign ? c.campaign : "(unset)");
    }
    // Cleared so that the result below can come only from the other prefix.
    env_.unset("KELMIT_CAMPAIGN_ON");
    env_.unset("KELMIT_CAMPAIGN");
    env_.set("KESTROVA_CAMPAIGN_ON", "0");
    EXPECT_EQ(first(3), without) << "the current prefix is read too";
}

TEST_F(PageEntries, HomeRowsFollowTheAccountAndCrates) {
    kestrova::client::online_menu::OnlineUi online;
    context.online = &online;
    auto home = kinds(page(MenuPage::Home));
    EXPECT_NE(std::find(home.begin(), home.end(), K::SignIn), home.end());
    EXPECT_EQ(std::find(home.begin(), home.end(), K::Crates), home.end());
    EXPECT_EQ(home.back(), K::Quit);

    context.signed_in = true;
    // Creates the road, which was empty until now, with two crates waiting. Together with the
    // sign-in this brings the Crates row, between Race and Options.
    online.road.emplace().pending_crates = 2;
    home = kinds(page(MenuPage::Home));
    EXPECT_NE(std::find(home.begin(), home.end(), K::Account), home.end());
    const auto crates = std::find(home.begin(), home.end(), K::Crates);
    ASSERT_NE(crates, home.end());
    EXPECT_EQ(*(crates - 1), K::Race);
    EXPECT_EQ(*(crates + 1), K::Options);
}

TEST(NextSelectable, WrapsAndSkipsRowsThatCannotHoldTheSelection) {
    const std::vector<MenuEntry> sections{indexed(K::Section, 0), indexed(K::Section, 1)};
    EXPECT_EQ(next_selectable(sections, 1, 1), 1u);
    EXPECT_EQ(next_selectable({}, 3, 1), 3u);

    // Rows 1 and 4 can be selected; 0, 2 and 3 cannot. Going down from 1 skips 2 and 3 and reaches
    // 4, and going up from 1 skips 0 and wraps to 4 as well. When nothing else can be selected, as
    // in the two checks before, the starting index comes back unchanged.
    const std::vector<MenuEntry> rows{indexed(K::Section, 0), entry(K::Language),
                                      row_entry(K::MemberRow, 1, 0), row_entry(K::ClanRow, 10, 0),
                                      entry(K::Flashes)};
    EXPECT_EQ(next_selectable(rows, 4, 1), 1u) << "from the last row +1 continues at the top";
    EXPECT_EQ(next_selectable(rows, 1, 1), 4u);
    EXPECT_EQ(next_selectable(rows, 1, -1), 4u);
    // The kind alone does not decide: a MemberRow with 6 can hold the selection while the one with
    // 1 above cannot, and likewise a ClanRow with 12 against 10.
    EXPECT_TRUE(selectable(row_entry(K::MemberRow, 6, 9)));
    EXPECT_TRUE(selectable(row_entry(K::ClanRow, 12, 0)));
}

}  // namespace
