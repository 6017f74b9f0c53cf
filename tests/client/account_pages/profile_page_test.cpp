// The profile page's own rules: each mode's summary, the season title, the
// win rate, the past seasons' cells, and when the friend button is listed
// and what it says.

#include "client/account_pages/profile_page.hpp"

#include <gtest/gtest.h>

#include "client/menu/entries.hpp"
#include "client/net/net.hpp"
#include "client/records/online_ui.hpp"
#include "protocol/web_records.hpp"

namespace kestrova::client::account_pages {
namespace profile_page_test {

using T = AccountRowTag;

// The defaults leave the peak at 0 and the position empty, so a row that passes neither stands for
// a player with no higher peak and no place. Fields not set here keep the record's own defaults.
protocol::ModeRating mode_rating(const char* mode, std::int32_t points, std::uint32_t games, std::int32_t peak = 0,
                            std::optional<std::uint32_t> position = std::nullopt) {
    protocol::ModeRating r;
    r.mode = mode;
    r.points = points;
    r.games = games;
    r.peak_points = peak;
    r.position = position;
    return r;
}

// The rows pin the ladder's arithmetic: 100 points to a division and three divisions to a league.
// 450 points are four full hundreds, which is league 1, second division, "Cobre II"; 590 are five,
// the third division with 90 of 100 done. Points below zero count as the bottom of the first
// division.
TEST(ProfileModes, TheSummaryOfOneMode) {
    struct Case {
        const char* what;
        // Empty stands for a mode the profile has no rating for, and is passed on as a null
        // pointer.
        std::optional<protocol::ModeRating> rating;
        Lang lang;
        std::string tier, text;
        bool played;
        // Expected only when the peak lies in a higher division than the points: 610 against 590
        // is one up, while 560 against 520 is the same division and adds nothing.
        std::optional<std::string> peak;
    };
    // Zero games decides the text even when a place is given, yet the tier still comes from the
    // points. From 1800 on there are no divisions left, so the row shows raw points and, where
    // known, the place. Code below the loop picks rows 1 and 3 by index, so a row added above them
    // has to move those indices too.
    const Case cases[] = {
        {"no rating", std::nullopt, Lang::Pt, "Cascalho I", "sem partidas", false, std::nullopt},
        {"no games, a place", mode_rating("gold", 450, 0, 0, 3), Lang::Pt, "Cobre II", "sem partidas", false, std::nullopt},
        {"last of the ladder", mode_rating("gold", 1799, 5), Lang::Pt, "Diamante III", "99/100", true, std::nullopt},
        {"the top league", mode_rating("gold", 1800, 5, 0, 4), Lang::Pt, "Diamante Negro", "1800 pontos \u00b7 #4", true,
         std::nullopt},
        {"below nothing", mode_rating("gold", -5, 2), Lang::En, "Gravel I", "0/100", true, std::nullopt},
        {"a higher peak", mode_rating("gold", 590, 2, 610), Lang::Pt, "Cobre III", "90/100", true, "pico Ferro I"},
        {"a higher peak", mode_rating("gold", 590, 2, 610), Lang::En, "Copper III", "90/100", true, "peak Iron I"},
        {"a higher peak", mode_rating("gold", 590, 2, 610), Lang::Es, "Cobre III", "90/100", true, "máximo Hierro I"},
        {"a peak in the same division", mode_rating("gold", 520, 2, 560), Lang::En, "Copper III", "20/100", true,
         std::nullopt},
    };
    for (const Case& c : cases) {
        const ModeSummary s = mode_rating_summary(c.lang, c.rating ? &*c.rating : nullptr);
        // Comparing the finished label checks league and division together, and the language of
        // the tier's name with them.
        EXPECT_EQ(league_tier_label(c.lang, {s.league, s.division}), c.tier) << c.what;
        EXPECT_EQ(s.text, c.text) << c.what;
        EXPECT_EQ(s.played, c.played) << c.what;
        EXPECT_EQ(s.peak, c.peak) << c.what;
        if (!s.played) {
            // Unplayed modes share one fixed colour whatever their points; a played mode's colour
            // is compared with its league further down.
            EXPECT_EQ(s.colour, (Srgb{0.478f, 0.525f, 0.620f})) << c.what;
        }
    }
    // Row 1 has 450 points but no games, so it has to look the same as a mode with no rating at
    // all.
    EXPECT_EQ(mode_rating_summary(Lang::En, nullptr).colour, mode_rating_summary(Lang::En, &cases[1].rating.value()).colour);
    // Row 3 is the 1800-point one, and league 6 is the top league, the one after 1799 points.
    EXPECT_EQ(mode_rating_summary(Lang::En, &cases[3].rating.value()).colour, league_info(6).colour);

    // The mode "paint" is listed twice with different points, and "Gold" differs from the wanted
    // key only by its capital.
    const std::vector<protocol::ModeRating> modes{mode_rating("paint", 100, 1), mode_rating("paint", 900, 1), mode_rating("Gold", 5, 1)};
    // Addresses are compared, not values: the lookup hands back a pointer into the caller's list,
    // which is good only while that list lives and stays unchanged.
    EXPECT_EQ(rating_of_mode(modes, "paint"), &modes[0]) << "the first of two";
    EXPECT_EQ(rating_of_mode(modes, "gold"), nullptr) << "keys match exactly";
}

// The suffix for the running season depends on the end time being empty and follows the language,
// while the season's name is shown as received: English gives "Temporada 3 (current)".
TEST(ProfileModes, SeasonTitleAndWinRate) {
    protocol::SeasonInfo season;
    season.name = "Temporada 3";
    EXPECT_EQ(season_title(Lang::Pt, season), "Temporada 3 (atual)");
    EXPECT_EQ(season_title(Lang::En, season), "Temporada 3 (current)");
    season.ends_at = 1;
    EXPECT_EQ(season_title(Lang::Es, season), "Temporada 3");

    struct Case {
        std::uint32_t games, wins;
        // Empty when no games were played, which avoids a division by zero and tells "no rate"
        // from a rate of 0.
        std::optional<std::uint64_t> rate;
    };
    // The rate is a whole percentage rounded down, 2 of 3 giving 66, and it isn't capped, so 3
    // wins in 2 games give 150. In the last row 42,949,673 times 100 is 4,294,967,300; 32 bits
    // would wrap that to 4 and the rate to 0 instead of 85.
    const Case cases[] = {{0, 0, std::nullopt}, {0, 4, std::nullopt}, {3, 2, 66}, {2, 3, 150},
                          {50'000'000, 42'949'673, 85}};  // a 32-bit product overflows here
    for (const Case& c : cases) {
        protocol::Stats st;
        st.games = c.games;
        st.wins = c.wins;
        EXPECT_EQ(win_rate(st), c.rate) << c.games << " " << c.wins;
    }
}

TEST(PastSeasons, CellsByBoard) {
    protocol::PastSeason season;
    season.season.name = "Temporada 1";
    // Two boards share the key "gold" with points in different leagues, 1250 in league 4 and 300
    // in league 1, so the expected "Ouro I" shows which one was taken.
    season.boards = {{"classic", 7, 1800, 0}, {"battle_royale", 40, -40, 0}, {"campaign", 1, 900, 0},
                     {"gold", 9, 1250, 0}, {"gold", 2, 300, 0}};
    struct Case {
        std::string_view board;
        bool narrow;
        // Empty when the season has no board of that key; the cell then shows a dash.
        std::optional<std::uint8_t> league;
        std::string text;
    };
    // Only the top league shows the place: 1800 points give "#7", while gold's place 9 stays
    // hidden behind its tier. A narrow cell keeps just the division's numeral, and negative points
    // fall to the lowest tier as they do in the live summary.
    const Case cases[] = {
        {"classic", false, 6, "#7"},        {"battle_royale", false, 0, "Cascalho I"},
        {"battle_royale", true, 0, "I"},    {"paint", false, std::nullopt, "\u2014"},
        {"gold", false, 4, "Ouro I"},       {"gold", true, 4, "I"},  // the first gold board
    };
    for (const Case& c : cases) {
        const PastCell cell = past_cell(Lang::Pt, season, c.board, c.narrow);
        EXPECT_EQ(cell.text, c.text) << c.board;
        // The league is read only if the cell has a place, so the row for a missing board compares
        // empty with empty.
        EXPECT_EQ(cell.place ? std::optional<std::uint8_t>(cell.place->league) : std::nullopt, c.league) << c.board;
    }
}

// The context points at the fixture's own `ui` and `net`, so a test changes those two and the next
// call of `listed` or `label` sees it with no further wiring.
struct ProfileRows : ::testing::Test {
    online_menu::OnlineUi ui;
    net::Net net;
    menu::PageContext context;
    // Starts from signed in, profile loaded, no name of our own. The profile data is blank but
    // present, and its presence is what counts as having arrived. The nickname is in capitals so
    // that the lowercase names in the tests prove case is ignored.
    ProfileRows() {
        context.online = &ui;
        context.net = &net;
        context.signed_in = true;
        ui.profile.nick = "ANA";
        ui.profile.data = protocol::Profile{};
    }
    // Builds the rows afresh on each call and takes a non-empty list to mean the button is there.
    bool listed() {
        menu::RowsInput in;
        in.context = &context;
        std::vector<menu::MenuEntry> out;
        menu::profile_rows(out, in);
        return !out.empty();
    }
    // Makes the entry by hand instead of taking it from `profile_rows`, so the wording can be
    // tested whether or not the row would be listed. Only the kind and the tag are filled in; the
    // text comes from the context.
    std::string label() {
        menu::MenuEntry e;
        e.kind = menu::EntryKind::AccountRow;
        e.row.tag = static_cast<std::uint64_t>(T::ProfileFriend);
        return menu::account_rows_text(e, Lang::Pt, context)->label;
    }
};

// The steps build on one another, each changing little from the state before it, so their order
// matters.
TEST_F(ProfileRows, TheFriendButtonIsListedForSomeoneElseWhileSignedIn) {
    EXPECT_TRUE(listed()) << "no name of our own: every profile is someone else's";
    net.name = "ana";
    EXPECT_FALSE(listed()) << "the game server's name, any case";
    ui.account = protocol::Account{};
    // `net.name` still matches the profile here; the button coming back shows that the account's
    // nickname replaces that name and isn't merely checked beside it.
    ui.account->nick = "Bia";
    EXPECT_TRUE(listed()) << "the account's nickname comes first";
    ui.account->nick = "Ana";
    EXPECT_FALSE(listed());
    ui.profile.nick = "Ána";  // Latin-1 letters fold as well
    ui.account->nick = "ÁNA";
    EXPECT_FALSE(listed());
    // Back to a different nickname, so that being signed out is the only reason left for the row
    // to go.
    ui.account->nick = "Bia";
    context.signed_in = false;
    EXPECT_FALSE(listed());
    // Signing in again leaves the missing profile data as the only reason for the last check.
    context.signed_in = true;
    ui.profile.data.reset();
    EXPECT_FALSE(listed()) << "not before the profile came";
}

// The friends view goes from absent to empty to holding a request and then a friend. Absent and
// empty read alike, so the button is usable before the list has come.
TEST_F(ProfileRows, TheFriendButtonSaysWhereTheyStand) {
    EXPECT_EQ(label(), "Adicionar aos amigos") << "no friends list yet";
    ui.friends = protocol::FriendsView{};
    EXPECT_EQ(label(), "Adicionar aos amigos");
    // The nickname differs from the profile's "ANA" only by case and has to match all the same.
    ui.friends->outgoing.push_back({3, "ana"});
    EXPECT_EQ(label(), "Pedido de amizade enviado");
    // The outgoing request stays in the view, so both lists now name this player and friendship
    // has to win over the pending request.
    ui.friends->friends.push_back({});
    ui.friends->friends.back().nick = "Ana";
    EXPECT_EQ(label(), "Vocês são amigos");
}

}  // namespace profile_page_test
}  // namespace kestrova::client::account_pages
