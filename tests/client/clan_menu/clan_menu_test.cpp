// The clan page's rows for each state, their words, and what the presses
// on them send.

#include <gtest/gtest.h>

#include "client/clan_menu/clan_menu.hpp"
#include "client/clan_menu/texts.hpp"
#include "client/comp/clan.hpp"
#include "client/text_input.hpp"
#include "client/comp/account_world.hpp"

namespace kestrova::client::clan_menu {
namespace {

using comp::testing::AccountWorld;
using comp::testing::ok;
using R = ClanRow;

// Clan states are written straight into the online UI's data, without a server, and then read back
// three ways: the rows the page lists, the words of each row, and what a press on a row sends. The
// signed-in account has id 1, so the owner id given to `clan_of` picks the side under test: 1
// makes the player the owner, 2 makes the other member the owner. Sent requests gather in `sent`,
// and a test that sends several clan actions resets `clan_pending` between them, so that the next
// press finds none under way.
protocol::ClanView clan_of(std::int64_t owner) {
    protocol::ClanView c;
    c.id = 9;
    c.name = "Mineiros do Sul";
    c.icon = 7;
    c.color = 2;
    c.open = true;
    c.owner = owner;
    c.members = {{1, "Ana", 12, protocol::Race::Humano, {}}, {2, "Bia", 3, protocol::Race::Goblin, {}}};
    c.requests = {{3, "Caio"}};
    c.week_ends_at = 1'800'000'000;
    return c;
}

// Signs in account 1 by hand, since owner rights on the page depend on comparing that id with the
// clan's owner.
struct ClanWorld : AccountWorld {
    explicit ClanWorld(Lang lang = Lang::En) : AccountWorld(true, lang) {
        ui().account = protocol::Account{};
        ui().account->id = 1;
    }
    // Replaces the whole of `my_clan`, so one's own requests or a wait set by an earlier step do
    // not leak into the clan's rows.
    void in_clan(std::int64_t owner) { ui().my_clan = protocol::MyClan{clan_of(owner), {}, {}}; }
    // The context points at the live online data, so each call lists the rows of the state at that
    // moment; call it again after a change.
    std::vector<menu::MenuEntry> rows() {
        menu::PageContext context;
        context.online = &world().resource<online_menu::OnlineUi>();
        context.signed_in = true;
        std::vector<menu::MenuEntry> out;
        clan_page_entries(out, {0, core::Mode::Classic, &context});
        return out;
    }
    // Drops entries that are not clan rows, such as the crates, so positions in this list may
    // differ from positions on the page.
    std::vector<ClanEntry> clan_rows() {
        std::vector<ClanEntry> out;
        for (const auto& e : rows())
            if (auto c = clan_entry_of(e)) out.push_back(*c);
        return out;
    }
    // The defaults mean Enter; an arrow passes a step of -1 or +1 with `enter` false. True means
    // the row made use of the press, not that a request went out: a rejected name also returns
    // true.
    bool press(ClanRow row, std::uint32_t index = 0, int step = 0, bool enter = true) {
        return run_clan_entry(world(), {row, index}, step, enter);
    }
    // Joins label and value with a bar, or gives the label alone when the row has no value. That
    // is how a row with an index outside its list comes out as an empty string.
    std::string text(ClanRow row, std::uint32_t index = 0, Lang lang = Lang::En) {
        const auto t = clan_row_text({row, index}, lang, nullptr, ui());
        return t.value ? t.label + " | " + *t.value : t.label;
    }
};

TEST(ClanRows, ListedForEachState) {
    ClanWorld w;
    EXPECT_EQ(w.clan_rows(), (std::vector<ClanEntry>{{R::Loading, 0}})) << "before any answer";

    // An answer without a clan is a different state from no answer at all: it lists the rows for
    // founding, searching and one's own requests instead of the loading row.
    w.ui().my_clan = protocol::MyClan{};
    w.ui().clan_results = {{4, "Pedra"}, {5, "Pó"}};
    w.ui().my_clan->requests = {{6, "Carvão"}};
    // Indexes count within a kind of row, not down the page: the two results are 0 and 1, and the
    // request after them starts at 0 again.
    EXPECT_EQ(w.clan_rows(), (std::vector<ClanEntry>{{R::NameField, 0},
                                                     {R::Emblem, 0},
                                                     {R::Color, 0},
                                                     {R::Create, 0},
                                                     {R::SearchField, 0},
                                                     {R::SearchResult, 0},
                                                     {R::SearchResult, 1},
                                                     {R::MyRequest, 0}}));
    w.ui().my_clan->wait_until = 1'800'000'000;
    EXPECT_EQ(w.clan_rows().front().row, R::WaitNotice);

    w.in_clan(1);
    // `clan_of` leaves `tiers` empty, yet the three tier rows are listed: their number does not
    // depend on what the clan's answer holds.
    EXPECT_EQ(w.clan_rows(), (std::vector<ClanEntry>{{R::Header, 0},
                                                     {R::WeeklyGoal, 0},
                                                     {R::Tier, 0},
                                                     {R::Tier, 1},
                                                     {R::Tier, 2},
                                                     {R::Joining, 0},
                                                     {R::JoinRequest, 0},
                                                     {R::Member, 0},
                                                     {R::Member, 1},
                                                     {R::Leave, 0}}));
    w.in_clan(2);
    const auto member = w.clan_rows();
    EXPECT_EQ(std::ranges::count_if(member, [](ClanEntry e) { return e.row == R::Joining || e.row == R::JoinRequest; }),
              0)
        << "only the owner opens, closes and answers";

    w.ui().crates = {protocol::CrateView{}};
    const auto rows = w.rows();
    EXPECT_EQ(rows.back().kind, menu::EntryKind::Crates) << "waiting crates come last";
    // Positions here are those of the full page: the header is 0, the goal 1, the tiers 2 to 4, so
    // without the joining rows the two members stand at 5 and 6.
    EXPECT_EQ(clan_list_positions(rows), (std::vector<std::size_t>{5, 6}));
}

TEST(ClanRows, AFailedFirstLoadSaysSoAndEnterAsksAgain) {
    ClanWorld w(Lang::Pt);
    comp::request_my_clan(w.world());
    // The failure is applied under the id kept in `my_clan_req`, as the answer to the request just
    // made.
    w.apply(w.ui().my_clan_req, api::GetMyClan{}, comp::testing::failed(api::failure::Network{}));
    EXPECT_EQ(w.clan_rows(), (std::vector<ClanEntry>{{R::LoadFailed, 0}})) << "not \"Carregando…\" for ever";
    EXPECT_EQ(w.text(R::LoadFailed, 0, Lang::Pt), "Não deu para carregar o seu clã | Enter tenta de novo");
    EXPECT_EQ(w.text(R::LoadFailed, 0, Lang::Es), "No se pudo cargar tu clan | Enter lo intenta de nuevo");
    EXPECT_TRUE(w.status_is_error()) << "the failure's own text on the status line";

    EXPECT_FALSE(w.press(R::LoadFailed, 0, +1, false)) << "only Enter asks again";
    // Set only now, so that the first ask could be failed by hand; kinds other than this one get
    // no answer.
    w.answer = [](const api::ApiRequest& r) -> std::optional<api::ApiResult> {
        if (api::api_kind(r) != api::GetMyClan::kind) return std::nullopt;
        return ok(api::reply::Clan{protocol::MyClan{}});
    };
    EXPECT_TRUE(w.press(R::LoadFailed));
    // One from the direct call at the top, one from Enter; the arrow press added none.
    EXPECT_EQ(w.count(api::GetMyClan::kind), 2u);
    EXPECT_EQ(w.clan_rows(), (std::vector<ClanEntry>{{R::Loading, 0}})) << "while the new ask is on its way";
    w.settle();
    // Stops the test here if the list is empty, because `front()` on an empty vector is undefined.
    ASSERT_FALSE(w.clan_rows().empty());
    EXPECT_EQ(w.clan_rows().front().row, R::NameField) << "the answer's rows";

    // A later ask that fails keeps the clan the page holds.
    comp::request_my_clan(w.world());
    w.apply(w.ui().my_clan_req, api::GetMyClan{}, comp::testing::failed(api::failure::Network{}));
    EXPECT_EQ(w.clan_rows().front().row, R::NameField);
}

TEST(ClanRows, TheirWords) {
    ClanWorld w;
    EXPECT_EQ(w.text(R::Loading, 0, Lang::Pt), "Carregando…");
    w.ui().new_clan_icon = 200;  // stored out of range: the last names
    w.ui().new_clan_color = 9;
    EXPECT_EQ(w.text(R::Emblem), "Emblem | Lock");
    EXPECT_EQ(w.text(R::Color, 0, Lang::Es), "Color | Blanco");

    w.in_clan(1);
    auto& clan = *w.ui().my_clan->clan;
    // 35 wins pass Bronze's 30 and leave 90 - 35 = 55 for Silver and 180 - 35 = 145 for Gold. Only
    // Bronze has an entry in `tiers`.
    clan.wins = 35;
    clan.tiers = {{true, false}};
    EXPECT_EQ(w.text(R::Tier, 0, Lang::Pt), "Bronze: 30 vitórias | 200 moedas · alcançada: vença uma pelo clã para receber");
    EXPECT_EQ(w.text(R::Tier, 1, Lang::Pt), "Prata: 90 vitórias | 300 moedas · faltam 55") << "a missing tier is not reached";
    EXPECT_EQ(w.text(R::Tier, 2), "Gold: 180 wins | 400 coins and the clan frame · 145 to go");
    // 400 is 220 past Gold's 180, and the number to go stops at 0. The row still reads as not
    // reached, because that comes from the clan's `tiers` and not from comparing wins.
    clan.wins = 400;
    EXPECT_EQ(w.text(R::Tier, 2, Lang::Es), "Oro: 180 victorias | 400 monedas y el marco del clan · faltan 0");
    EXPECT_EQ(w.text(R::Member, 0), "Ana | owner · 12 wins");
    EXPECT_EQ(w.text(R::Member, 1, Lang::Pt), "Bia | 3 vitórias");
    EXPECT_EQ(w.text(R::Header), "Mineiros do Sul | Lock Blue · 2/30 · open");
    EXPECT_EQ(w.text(R::Joining, 0, Lang::Pt), "Entrada | aberto: entra quem quiser");
    EXPECT_EQ(w.text(R::Member, 7), "") << "an index outside its list";
    EXPECT_EQ(w.text(R::JoinRequest, 3), "");

    // The confirmation names one row by kind and index, and only that row changes its words; once
    // it moves to the member, the leave row reads as before.
    w.ui().clan_confirm = comp::ClanConfirm{static_cast<std::uint8_t>(R::Leave), 0};
    EXPECT_EQ(w.text(R::Leave), "Really leave? 24 hours without another clan");
    w.ui().clan_confirm = comp::ClanConfirm{static_cast<std::uint8_t>(R::Member), 1};
    EXPECT_EQ(w.text(R::Member, 1, Lang::Es), "Bia | ¿Quitar del clan?");
    EXPECT_EQ(w.text(R::Leave), "Leave the clan");
}

TEST(ClanActions, TheNewClansChoicesAndItsCreation) {
    ClanWorld w;
    w.ui().my_clan = protocol::MyClan{};
    // Eight icons, 0 to 7, in a ring: a step left from 0 lands on 7, and a step right from there
    // returns to 0. The colors wrap the same way.
    EXPECT_TRUE(w.press(R::Emblem, 0, -1, false));
    EXPECT_EQ(w.ui().new_clan_icon, 7) << "Left from 0";
    EXPECT_TRUE(w.press(R::Emblem, 0, +1, false));
    EXPECT_EQ(w.ui().new_clan_icon, 0) << "Right from 7";
    EXPECT_TRUE(w.press(R::Color, 0, -1, false));
    EXPECT_EQ(w.ui().new_clan_color, 7);
    // Emblem and color change by arrows alone, and the other rows here only inform, so Enter is
    // left unused on each.
    for (const R r : {R::Emblem, R::Color, R::Header, R::WeeklyGoal, R::Tier, R::Loading, R::WaitNotice})
        EXPECT_FALSE(w.press(r)) << "Enter on row " << int(r);

    w.ui().new_clan_name = "  ab  ";
    EXPECT_TRUE(w.press(R::Create));
    EXPECT_TRUE(w.sent.empty()) << "a rejected name is not sent";
    ASSERT_TRUE(w.menu_state().edit);
    EXPECT_EQ(w.menu_state().edit->field, text_input::TextField::ClanName);
    w.menu_state().edit.reset();

    // The run of four spaces inside the name is sent as a single one.
    w.ui().new_clan_name = "Mina    Velha";
    w.press(R::Create);
    w.press(R::Create);
    ASSERT_EQ(w.sent.size(), 1u) << "two quick presses send one request";
    // Icon 0 and color 7 are where the arrow presses above left the choices.
    EXPECT_EQ(std::get<api::CreateClan>(w.sent[0]), (api::CreateClan{"Mina Velha", 0, 7}));
}

TEST(ClanActions, TheOwnersAnswersAndTheTwoPressRows) {
    ClanWorld w;
    w.in_clan(1);
    // Gives -1 while nothing has been sent, so a press that sent nothing fails the comparison
    // instead of reading the back of an empty vector.
    const auto last_sent = [&] { return w.sent.empty() ? -1 : api::api_kind(w.sent.back()); };
    EXPECT_FALSE(w.press(R::JoinRequest, 0, +1, false)) << "Right on a request";
    EXPECT_TRUE(w.press(R::JoinRequest, 0, -1, false));
    // Refusing has no request of its own: it removes by the requester's account id, 3, not by the
    // row's index, 0.
    EXPECT_EQ(std::get<api::RemoveClanMember>(w.sent.back()).id, 3) << "Left refuses";
    w.ui().clan_pending.reset();
    EXPECT_TRUE(w.press(R::JoinRequest));
    EXPECT_EQ(std::get<api::AcceptClanMember>(w.sent.back()).id, 3) << "Enter accepts";
    w.ui().clan_pending.reset();

    EXPECT_FALSE(w.press(R::Member, 0)) << "the owner's own row";
    // Arming shows only in `clan_confirm`, so the count of sent requests is what proves that
    // nothing left yet.
    const std::size_t before = w.sent.size();
    EXPECT_TRUE(w.press(R::Member, 1));
    EXPECT_EQ(w.sent.size(), before) << "the first press only arms";
    EXPECT_TRUE(w.press(R::Leave));
    EXPECT_EQ(w.ui().clan_confirm, (comp::ClanConfirm{static_cast<std::uint8_t>(R::Leave), 0}))
        << "a newer confirmation replaces the older";
    EXPECT_TRUE(w.press(R::Joining, 0, +1, false));
    EXPECT_EQ(last_sent(), api::SetClanOpen::kind);
    // `clan_of` makes an open clan, so the press asks for the opposite, closed.
    EXPECT_FALSE(std::get<api::SetClanOpen>(w.sent.back()).open);
    EXPECT_FALSE(w.ui().clan_confirm) << "an action sent disarms";
    w.ui().clan_pending.reset();
    // The joining press cleared the confirmation, so it takes both presses again: the first arms,
    // the second sends.
    w.press(R::Leave);
    w.press(R::Leave);
    EXPECT_EQ(last_sent(), api::LeaveClan::kind);

    // Account 1 is now a plain member and row 1 is Bia, the owner. The press is refused before
    // anything is armed.
    ClanWorld member;
    member.in_clan(2);
    EXPECT_FALSE(member.press(R::Member, 1)) << "only the owner removes";
    EXPECT_FALSE(member.ui().clan_confirm);
}

}  // namespace
}  // namespace kestrova::client::clan_menu
