// The account page's own rules: the player panel's values (best league,
// name, balances, card and avatar), the rows listed by flow and record, the
// notes and lines with their cuts, and where the arrows go on a wide page.

#include <gtest/gtest.h>

#include "client/account_pages/player_panel.hpp"
#include "client/menu/entries.hpp"
#include "client/menu/nav_rules.hpp"
#include "client/net/net.hpp"
#include "client/records/online_ui.hpp"
#include "protocol/looks.hpp"
#include "protocol/web_records.hpp"

namespace kestrova::client::account_pages {
namespace {

using T = AccountRowTag;

// Fills just the three members the league rules are tested on; the rest keep their defaults.
protocol::ModeRating rating(const char* mode, std::int32_t points, std::uint32_t games) {
    protocol::ModeRating r;
    r.mode = mode;
    r.points = points;
    r.games = games;
    return r;
}

TEST(PlayerPanel, TheBestLeagueAndItsMode) {
    struct Case {
        const char* what;
        std::vector<protocol::ModeRating> modes;
        Lang lang;
        std::optional<std::string> label, mode;
    };
    // The highest points among modes with games decide, and only then is the mode's key looked up.
    // So paint's 1700 with no games loses to classic's 100, while "Classic", a key that differs by
    // its capital, wins with 900 and leaves no league at all instead of falling back to classic.
    const Case cases[] = {
        {"a tie goes to the later one",
         {rating("classic", 640, 3), rating("gold", 640, 1)}, Lang::En, "Iron I", "\u00b7 Gold Rush"},
        {"high points without games never count",
         {rating("classic", 100, 2), rating("paint", 1700, 0)}, Lang::Pt, "Cascalho II", "\u00b7 Clássico"},
        {"an unknown best key gives none, whatever the others",
         {rating("classic", 100, 2), rating("Classic", 900, 5)}, Lang::En, std::nullopt, std::nullopt},
        {"the top league has no numeral", {rating("deathmatch", 1800, 4)}, Lang::Es, "Diamante Negro", "\u00b7 A muerte"},
        {"campaign", {rating("campaign", 310, 1)}, Lang::Pt, "Cobre I", "\u00b7 Campanha"},
        {"campaign", {rating("campaign", 310, 1)}, Lang::En, "Copper I", "\u00b7 Campaign"},
        {"campaign", {rating("campaign", 310, 1)}, Lang::Es, "Cobre I", "\u00b7 Campaña"},
        {"squads", {rating("battle_royale", 299, 1)}, Lang::Pt, "Cascalho III", "\u00b7 Battle Royale"},
    };
    for (const Case& c : cases) {
        const auto best = best_league(c.lang, c.modes);
        ASSERT_EQ(best.has_value(), c.label.has_value()) << c.what;
        // The assertion above has shown that this case expects no league either, so there is
        // nothing to compare.
        if (!best) continue;
        EXPECT_EQ(best->label, *c.label) << c.what;
        EXPECT_EQ(best->mode, *c.mode) << c.what;
    }
}

// Walks one input through its sources in turn: the account alone, the shop over the account, the
// shop alone, then neither. The input keeps pointers, so a later change to account or shop is seen
// by the next player_panel call without setting it again.
TEST(PlayerPanel, NameLineBalancesAndAccent) {
    protocol::Account account;
    account.nick = "Ana";
    account.email = std::string(19, 'a') + "@example.com";  // 31 characters
    account.coins = 12;
    account.diamonds = -5;
    PlayerPanelInput in;
    in.lang = Lang::Pt;
    in.account = &account;
    in.net_name = "Servidor";
    PlayerPanel p = player_panel(in);
    EXPECT_EQ(p.name, "Ana");
    // 31 characters are over the panel's limit: the first 29 stay and the ellipsis makes 30.
    EXPECT_EQ(p.subtitle, account.email.substr(0, 29) + "\u2026");
    EXPECT_EQ(p.balances, (Balances{12, -5})) << "a debt stays negative";
    EXPECT_EQ(p.league, std::nullopt);
    EXPECT_EQ(p.accent, kNoLeagueAccent);

    protocol::ShopView shop;
    shop.coins = 900;
    shop.diamonds = 3;
    in.shop = &shop;
    EXPECT_EQ(player_panel(in).balances, (Balances{900, 3})) << "the shop's balances come first";
    // Without a record the name falls back to the link's, and the subtitle says that the account
    // is loading.
    in.account = nullptr;
    p = player_panel(in);
    EXPECT_EQ(p.name, "Servidor");
    EXPECT_EQ(p.subtitle, "Carregando\u2026");
    EXPECT_EQ(p.balances, (Balances{900, 3})) << "the shop state alone still shows its balances";
    // With the link's name empty as well, an ellipsis stands in for the name; balances are absent,
    // not zero, so that unknown and broke stay apart.
    in.shop = nullptr;
    in.net_name = "";
    p = player_panel(in);
    EXPECT_EQ(p.name, "\u2026");
    EXPECT_EQ(p.balances, std::nullopt);

    // The account had no modes until here, which is why the accent was the one for no league; 1300
    // points with games played take the colour of league 4.
    account.modes = {rating("gold", 1300, 2)};
    in.account = &account;
    EXPECT_EQ(player_panel(in).accent, league_info(4).colour);
}

// Frame and skin are looked up separately, each among its own kind. A null record, an unknown key
// or a key of the other kind gives the plain card or the default avatar, and a bad frame must not
// spoil a good skin.
TEST(PlayerPanel, CardAndAvatarFromTheWornLooks) {
    protocol::Looks looks;
    EXPECT_EQ(panel_card(nullptr), (PanelCard{kPlainCard, 8}));
    EXPECT_EQ(worn_avatar(nullptr), kDefaultAvatar);
    looks.frame = "moldura_trilho";
    looks.skin = "caramelo";
    EXPECT_EQ(panel_card(&looks), (PanelCard{9740, 6}));
    EXPECT_EQ(worn_avatar(&looks), 4963u);
    // Its sprite lies 8 past that of moldura_trilho, 9740, so a change in the order of the frames
    // shows up here.
    looks.frame = "moldura_trilha";  // the ninth frame
    EXPECT_EQ(panel_card(&looks).sprite, 9748u);
    looks.frame = "moldura_inexistente";
    looks.skin = "moldura_ouro";  // not a skin
    EXPECT_EQ(panel_card(&looks), (PanelCard{kPlainCard, 8}));
    EXPECT_EQ(worn_avatar(&looks), kDefaultAvatar);
    looks.frame = "caramelo";  // a skin is no frame
    EXPECT_EQ(panel_card(&looks).sprite, kPlainCard);
}

// Builds the page's rows from the online state alone and reduces them to their tags, so a test can
// compare the whole list, order included. The context and input point at locals and at ui, which
// all outlive the call.
std::vector<T> rows_of(const online_menu::OnlineUi& ui) {
    menu::PageContext context;
    context.online = &ui;
    menu::RowsInput in;
    in.context = &context;
    std::vector<menu::MenuEntry> out;
    menu::account_page_rows(out, in);
    std::vector<T> tags;
    for (const auto& e : out) tags.push_back(static_cast<T>(e.row.tag));
    return tags;
}

TEST(AccountPage, RowsByFlowAndRecord) {
    online_menu::OnlineUi ui;
    const std::vector<T> without_year{T::Nickname,      T::AccountEmail, T::ViewProfile,  T::ClanLink,
                                      T::SignOutDevice, T::SignOutAll,   T::DeleteAccount};
    EXPECT_EQ(rows_of(ui), without_year) << "no record: no birth-year row";
    ui.account = protocol::Account{};
    auto with_year = without_year;
    // Index 2 puts the year between the e-mail and the profile link. The default account has no
    // birth year, and that is what brings the row in.
    with_year.insert(with_year.begin() + 2, T::BirthYear);
    EXPECT_EQ(rows_of(ui), with_year);
    ui.account->birth_year = 1990;
    EXPECT_EQ(rows_of(ui), without_year) << "a year is set once";
    // A running flow replaces the whole list with its code and cancel rows, even though the record
    // is still there.
    for (const comp::AccountFlow& flow : {comp::AccountFlow{comp::account_flow::EmailCode{"b@example.com"}},
                                         comp::AccountFlow{comp::account_flow::DeleteCode{}}}) {
        ui.account_ui.flow = flow;
        EXPECT_EQ(rows_of(ui), (std::vector<T>{T::FlowCode, T::FlowCancel}));
    }
}

TEST(AccountPage, RowTextsFromTheRecordOrTheLink) {
    online_menu::OnlineUi ui;
    net::Net net;
    menu::PageContext context;
    context.online = &ui;
    context.net = &net;
    // Captures the context by reference, so every change below to the link, the record or the edit
    // is seen by the next call. The result is dereferenced unchecked: pass only tags that have a
    // text.
    const auto text = [&](T tag) {
        menu::MenuEntry e;
        e.kind = menu::EntryKind::AccountRow;
        e.row.tag = static_cast<std::uint64_t>(tag);
        return *menu::account_rows_text(e, Lang::En, context);
    };
    EXPECT_EQ(text(T::Nickname).value, "\u2026");
    EXPECT_EQ(text(T::AccountEmail).value, "\u2014");
    net.name = "Servidor";
    EXPECT_EQ(text(T::Nickname).value, "Servidor");
    ui.account = protocol::Account{};
    ui.account->nick = "Ana";
    ui.account->email = std::string(30, 'e') + "@x.com";
    EXPECT_EQ(text(T::Nickname).value, "Ana");
    // This row cuts sooner than the panel does: of 36 characters 25 stay, and the ellipsis makes
    // 26.
    EXPECT_EQ(text(T::AccountEmail).value, std::string(25, 'e') + "\u2026");
    text_input::TextEdit edit;
    edit.field = text_input::TextField::Nickname;
    edit.buffer = "Bia";
    // From here the typed buffer wins over the record's nickname, "Ana".
    context.edit = &edit;
    EXPECT_EQ(text(T::Nickname).value, "Bia") << "what is being typed";
    EXPECT_EQ(text(T::DeleteAccount).label, "Delete account");
}

TEST(AccountPage, NicknameNoteAndCodeLine) {
    protocol::Account a;
    // A record without a change date and no record at all read the same: the general rule, with no
    // date.
    EXPECT_EQ(nickname_note(Lang::En, &a), "How others see you; you can change it once every 30 days");
    EXPECT_EQ(nickname_note(Lang::En, nullptr), "How others see you; you can change it once every 30 days");
    // This is midnight UTC, 20519 days of 86400 seconds, so a date worked out in a zone behind UTC
    // would read 6 March. English puts the month first, the other two the day.
    a.nick_change_at = 1772841600;  // 7 March 2026, long past by the time anyone reads this
    EXPECT_EQ(nickname_note(Lang::En, &a), "You can change your nickname again on 03/07/2026");
    EXPECT_EQ(nickname_note(Lang::Pt, &a), "Você poderá trocar o apelido de novo em 07/03/2026");
    EXPECT_EQ(nickname_note(Lang::Es, &a), "Podrás cambiar el apodo de nuevo el 07/03/2026");

    const std::string longer = std::string(23, 'n') + "@example.com";  // 35 characters
    // The record's e-mail is still empty here, so the address can only come from the flow. It has
    // 35 characters, of which 33 stay before the ellipsis.
    EXPECT_EQ(code_sent_line(Lang::En, comp::account_flow::EmailCode{longer}, &a),
              "We sent a code to " + longer.substr(0, 33) + "\u2026");
    a.email = "ana@example.com";
    // A deletion carries no address of its own and takes the record's; without a record the
    // sentence ends where the address would be.
    EXPECT_EQ(code_sent_line(Lang::Pt, comp::account_flow::DeleteCode{}, &a), "Mandamos um código para ana@example.com");
    EXPECT_EQ(code_sent_line(Lang::Es, comp::account_flow::DeleteCode{}, nullptr), "Enviamos un código a ");
}

// Rows 0 to 4 form the box and rows 5 to 7 the actions. The record must be there without a birth
// year, or the year's row goes missing and every index after it moves down by one.
TEST(AccountPage, ArrowsCrossBetweenTheBoxAndTheActionsOnAWidePage) {
    online_menu::OnlineUi ui;
    ui.account = protocol::Account{};  // rows: nick, email, year, profile, clan, out, out all, delete
    menu::PageContext context;
    context.online = &ui;
    menu::RowsInput in;
    in.context = &context;
    std::vector<menu::MenuEntry> entries;
    menu::account_page_rows(entries, in);
    menu::NavContext c;
    c.page = menu::MenuPage::Account;
    c.entries = &entries;
    c.width = 1000;
    c.height = 600;
    using M = menu::NavMove;
    // Writes the selection into the shared context, so the width set last applies to each move.
    const auto go = [&](std::size_t from, M move) {
        c.selected = from;
        return account_page_rule(c, move);
    };
    const auto to = [](std::size_t i) { return menu::NavOutcome{menu::NavOutcome::Kind::Select, i, 0}; };
    // The default outcome, meaning that the rule selects nothing.
    const menu::NavOutcome none{};
    struct Case {
        std::size_t from;
        M move;
        menu::NavOutcome want;
    };
    // Left from row r goes to action 5 + r, held at the last one: 1 gives 6, while 4 would give 9
    // and stops at 7. Up and down stay within their own group and end at its edges.
    const Case cases[] = {
        {0, M::Left, to(5)},  {5, M::Right, to(0)}, {1, M::Left, to(6)}, {4, M::Left, to(7)},  // clamped
        {0, M::Right, none},  {5, M::Left, none},   {0, M::Up, none},    {4, M::Down, none},   // no wrap
        {2, M::Down, to(3)},  {7, M::Up, to(6)},    {7, M::Down, none},
    };
    for (const Case& k : cases) EXPECT_EQ(go(k.from, k.move), k.want) << k.from << " " << int(k.move);
    c.width = 300;  // narrow: the plain list
    c.height = 600;
    // In the narrow layout the groups are gone and the list wraps from its last row to the first.
    EXPECT_EQ(go(7, M::Down), to(0));
}

}  // namespace
}  // namespace kestrova::client::account_pages
