// The answers the account client applies for the screens beside it: the
// clan page's, the trophy road's and the crates', the rewarded ad's, and the
// shop's and the level browser's, which it hands on whole.

#include <gtest/gtest.h>

#include "account_world.hpp"
#include "client/comp/clan.hpp"

namespace kestrova::client::comp {
namespace neighbour_answers_test {

using testing::AccountWorld;
using testing::failed;
using testing::ok;
using testing::service_error;

// Filling the optional clan makes the answer read as "in a clan"; a MyClan left as built holds
// none. Only the name is set, so the tests tell one answer from another by the name that ends up
// on the page.
protocol::MyClan clan_named(std::string name) {
    protocol::MyClan c;
    c.clan.emplace().name = std::move(name);
    return c;
}

std::vector<protocol::ClanBrief> two_results() {
    return {protocol::ClanBrief{1, "Pó"}, protocol::ClanBrief{2, "Pedra"}};
}

TEST(ClanAnswers, OneActionAtATimeAndOnlyTheAwaitedAnswersTaken) {
    AccountWorld w;
    // Only the join is given an answer, and it is not applied until settle() runs. The checks
    // before that call therefore see the action still on its way.
    w.answer = [](const api::ApiRequest& r) -> std::optional<api::ApiResult> {
        if (api::api_kind(r) == api::JoinClan::kind) return ok(api::reply::Clan{clan_named("Pedra")});
        return std::nullopt;
    };
    // The confirmation, the old status and the results are filled beforehand. The first two must
    // be gone once the requests are sent, while the results go only with the join's successful
    // answer.
    w.ui().clan_confirm = ClanConfirm{14, 2};
    w.ui().status = online_menu::Status{"old", false};
    w.ui().clan_results = two_results();
    send_clan_request(w.world(), api::JoinClan{2});
    // A second action is dropped, not queued: its count stays 0 and nothing sends it later when
    // the join is done.
    send_clan_request(w.world(), api::LeaveClan{});
    EXPECT_EQ(w.count(api::JoinClan::kind), 1u);
    EXPECT_EQ(w.count(api::LeaveClan::kind), 0u) << "dropped while the join is on its way";
    EXPECT_TRUE(w.ui().clan_pending);
    EXPECT_FALSE(w.ui().clan_confirm);
    EXPECT_FALSE(w.ui().status);
    request_my_clan(w.world());
    EXPECT_EQ(w.count(api::GetMyClan::kind), 1u) << "asking for the own clan is never blocked";
    w.settle();
    EXPECT_FALSE(w.ui().clan_pending) << "the join's answer ends the action";
    ASSERT_TRUE(w.ui().my_clan && w.ui().my_clan->clan);
    EXPECT_EQ(w.ui().my_clan->clan->name, "Pedra");
    EXPECT_TRUE(w.ui().clan_results.empty()) << "after a join the search results go";

    // A stale id, and an action's answer while none is on its way: dropped.
    w.ui().my_clan_req = 40;
    // The page awaits request 40, so an answer numbered 39 belongs to an older request. Matching
    // on the kind alone would let it put the older clan back over the newer one.
    w.apply(39, api::GetMyClan{}, ok(api::reply::Clan{clan_named("Velho")}));
    EXPECT_EQ(w.ui().my_clan->clan->name, "Pedra");
    // The join's answer emptied clan_pending above, so there is no number for 41 to match and the
    // clan shown stays "Pedra".
    w.apply(41, api::JoinClan{3}, ok(api::reply::Clan{clan_named("Tarde")}));
    EXPECT_EQ(w.ui().my_clan->clan->name, "Pedra") << "no action was on its way";

    // The own clan and the search are no actions: they leave the flag set.
    w.ui().clan_pending = 41;
    // Three numbers are now awaited side by side: 40 for the own clan, 41 for the action and 42
    // for the search. Each answer is checked against its own, so one may arrive without ending the
    // others.
    w.ui().clan_search_req = 42;
    w.apply(40, api::GetMyClan{}, ok(api::reply::Clan{clan_named("Mina")}));
    w.apply(42, api::SearchClans{"p"}, ok(api::reply::ClanSearch{two_results()}));
    EXPECT_TRUE(w.ui().clan_pending);
    EXPECT_EQ(w.ui().my_clan->clan->name, "Mina");
    EXPECT_EQ(w.ui().clan_results.size(), 2u);
    w.ui().new_clan_name = "Nova";
    // Number 41 matches the pending action, so this answer is taken. A successful creation also
    // empties the typed name and the search results, which were both filled just before.
    w.apply(41, api::CreateClan{"Nova", 1, 2}, ok(api::reply::Clan{clan_named("Nova")}));
    EXPECT_FALSE(w.ui().clan_pending);
    EXPECT_TRUE(w.ui().new_clan_name.empty());
    EXPECT_TRUE(w.ui().clan_results.empty());
    EXPECT_EQ(w.ui().my_clan->clan->name, "Nova");
}

TEST(ClanAnswers, AnEmptySearchSaysSoAndAFailedActionAsksForTheClanAgain) {
    const std::pair<Lang, const char*> empty[] = {{Lang::Pt, "Nenhum clã com esse nome"},
                                                  {Lang::En, "No clan with that name"},
                                                  {Lang::Es, "Ningún clan con ese nombre"}};
    for (const auto& [lang, text] : empty) {
        AccountWorld w(true, lang);
        // Starting from two old results shows that an empty answer replaces the list; otherwise
        // the status would say nothing was found above clans from an earlier search.
        w.ui().clan_results = two_results();
        w.ui().clan_search_req = 5;
        w.apply(5, api::SearchClans{"zz"}, ok(api::reply::ClanSearch{{}}));
        EXPECT_EQ(w.status(), text);
        EXPECT_FALSE(w.status_is_error()) << "information, not an error";
        EXPECT_TRUE(w.ui().clan_results.empty());
    }

    AccountWorld w;
    w.ui().clan_pending = 7;
    // A refused action has three effects: the flag is freed so another action can start, the
    // status shows an error, and the own clan is asked for again.
    w.apply(7, api::LeaveClan{}, service_error(api::ApiErrorCode::ClanNotOwner));
    EXPECT_FALSE(w.ui().clan_pending);
    EXPECT_TRUE(w.status_is_error());
    EXPECT_NE(w.status(), "<none>");
    EXPECT_EQ(w.count(api::GetMyClan::kind), 1u) << "the page shows the service's state";
    // The new request's number is stored as the awaited one. Without it the answer would be taken
    // for a stale one and dropped.
    EXPECT_NE(w.ui().my_clan_req, 0u);

    // Failures of the own clan and of a search only speak.
    const std::uint64_t asked = w.ui().my_clan_req;
    // The number really awaited is used, so the failure is not dropped as stale. The count of 1
    // afterwards is still the request made by the failed leave: a failed read does not ask again,
    // which could repeat for as long as the network is down.
    w.apply(asked, api::GetMyClan{}, failed(api::failure::Network{}));
    w.ui().clan_search_req = 9;
    w.apply(9, api::SearchClans{"x"}, failed(api::failure::Http{500}));
    EXPECT_EQ(w.count(api::GetMyClan::kind), 1u);
    EXPECT_TRUE(w.status_is_error());
}

protocol::CrateView crate(std::int64_t id) {
    protocol::CrateView c;
    c.id = id;
    return c;
}

// The peak is fixed at 640 so that a test can recognise it once copied into the account; only the
// waiting crates and the races differ between callers.
protocol::TrophyRoadView road(std::uint32_t pending, std::vector<protocol::Race> races = {}) {
    protocol::TrophyRoadView r;
    r.all_time_peak = 640;
    r.pending_crates = pending;
    r.races_unlocked = std::move(races);
    return r;
}

// Collects the voice messages as pairs of race and kind, in the order they are read, so a test can
// compare both numbers at once.
std::vector<std::pair<std::uint8_t, std::uint8_t>> voices(AccountWorld& w) {
    std::vector<std::pair<std::uint8_t, std::uint8_t>> out;
    for (const auto& v : w.world().read_messages<audio::PlayVoice>()) out.emplace_back(v.race, v.kind);
    return out;
}

TEST(TrophyRoadAnswers, AClaimShowsItsCrateOnceListedAndUnlocksItsRaceOnce) {
    AccountWorld w;
    // The account and the shop each keep a balance of their own, and both must follow the claim.
    // Its coins are the new total, not a gain: 10 becomes 260, not 270.
    w.ui().account.emplace().coins = 10;
    w.ui().shop.emplace().coins = 10;
    // Crate 7 is in the list before the claim that reports it, as when the crate list is answered
    // first. The claim must then find it by id and not add it again.
    w.ui().crates = {crate(7)};
    w.ui().trophy_claiming = true;
    protocol::ClaimTrophyResult claim;
    claim.road = road(1, {protocol::Race::Goblin});
    claim.coins = 260;
    claim.crate_created = crate(7);
    claim.unlocked_race = protocol::Race::Goblin;
    w.apply(3, api::ClaimTrophyRoad{300, protocol::MilestoneScope::Permanent},
            ok(api::reply::TrophyClaim{claim}));
    // The same answer applied twice must leave the same state: one crate 7, Goblin unlocked once
    // and 260 coins. Only showing the crate repeats, hence the two 7s in the record.
    w.apply(4, api::ClaimTrophyRoad{300, protocol::MilestoneScope::Permanent},
            ok(api::reply::TrophyClaim{claim}));

    EXPECT_EQ(w.ui().crates.size(), 1u) << "the crate was listed already";
    EXPECT_EQ(w.record().crates_shown, (std::vector<std::int64_t>{7, 7})) << "but it is shown each time";
    EXPECT_EQ(w.settings().unlocked_races, std::vector<protocol::Race>{protocol::Race::Goblin});
    const auto spoken = voices(w);
    // Stops the test here if nothing was spoken, because front() on an empty vector is undefined.
    ASSERT_FALSE(spoken.empty());
    EXPECT_EQ(spoken.front(), (std::pair<std::uint8_t, std::uint8_t>{1, 3}));
    EXPECT_FALSE(w.ui().trophy_claiming);
    EXPECT_EQ(w.ui().account->coins, 260u);
    EXPECT_EQ(w.ui().shop->coins, 260u);
    EXPECT_EQ(w.ui().account->pending_crates, 1u);
    EXPECT_EQ(w.ui().account->races_unlocked, claim.road.races_unlocked);
    ASSERT_TRUE(w.ui().road);
    EXPECT_EQ(*w.ui().road, claim.road);

    // A new crate is listed; a failed claim ends the claiming and speaks.
    claim.crate_created = crate(8);
    claim.unlocked_race.reset();
    // Crate 8 is not in the list yet, so it joins crate 7 and makes two. With no unlocked race in
    // the result, this claim brings crate and coins only.
    w.apply(5, api::ClaimTrophyRoad{}, ok(api::reply::TrophyClaim{claim}));
    EXPECT_EQ(w.ui().crates.size(), 2u);
    w.ui().trophy_claiming = true;
    // A failure has to end the claiming as a success does, or the flag would stay set with no
    // answer left to clear it.
    w.apply(6, api::ClaimTrophyRoad{}, service_error(api::ApiErrorCode::MilestoneNotReached));
    EXPECT_FALSE(w.ui().trophy_claiming);
    EXPECT_TRUE(w.status_is_error());
}

TEST(TrophyRoadAnswers, TheRoadMergesItsRacesInOrderAndCopiesIntoTheAccount) {
    AccountWorld w;
    // One race is unlocked beforehand, and the road names it again among its four. The merge must
    // hold Anao once, add Esqueleto and Goblin, and leave Humano out of the settings, while the
    // account takes the road's list whole, Humano included.
    w.settings().unlocked_races = {protocol::Race::Anao};
    w.ui().account.emplace();
    const auto view = road(
        3, {protocol::Race::Humano, protocol::Race::Esqueleto, protocol::Race::Anao, protocol::Race::Goblin});
    w.apply(1, api::GetTrophyRoad{}, ok(api::reply::TrophyRoad{view}));
    EXPECT_EQ(w.settings().unlocked_races,
              (std::vector<protocol::Race>{protocol::Race::Anao, protocol::Race::Esqueleto,
                                           protocol::Race::Goblin}));
    EXPECT_EQ(w.ui().account->all_time_peak, 640);
    EXPECT_EQ(w.ui().account->pending_crates, 3u);
    EXPECT_EQ(w.ui().account->races_unlocked, view.races_unlocked);
    EXPECT_EQ(w.ui().road, view);

    // The crate list sets both counts; its failure changes nothing.
    w.apply(2, api::GetCrates{}, ok(api::reply::Crates{{crate(1), crate(2)}}));
    // The road had set both counts to 3. The list of two crates is the later word, so its length
    // replaces the count in the account and in the road alike.
    EXPECT_EQ(w.ui().account->pending_crates, 2u);
    EXPECT_EQ(w.ui().road->pending_crates, 2u);
    // This failure is silent: the two crates stay and no status appears, unlike a failed claim or
    // opening.
    w.apply(3, api::GetCrates{}, failed(api::failure::Network{}));
    EXPECT_EQ(w.ui().crates.size(), 2u);
    EXPECT_EQ(w.status(), "<none>");
}

TEST(CrateAnswers, AnOpeningTakesTheCrateOutAndAFailureClosesTheResult) {
    AccountWorld w;
    w.ui().account.emplace();
    w.ui().shop.emplace();
    w.ui().road = road(3);
    // Crate 4 is listed twice, so removing only the first match would leave a crate that is
    // already open. Every entry with the id must go, which leaves crate 5 alone.
    w.ui().crates = {crate(4), crate(5), crate(4)};
    protocol::OpenCrateResult opened;
    opened.id = 4;
    opened.balance = 900;
    opened.race = protocol::Race::Esqueleto;
    w.apply(1, api::OpenCrate{4}, ok(api::reply::CrateOpened{opened}));
    ASSERT_EQ(w.ui().crates.size(), 1u) << "no stale copy stays";
    EXPECT_EQ(w.ui().crates.front().id, 5);
    // The count is the length of the list that remains, not the old count less one: the road said
    // 3, and 3 - 1 would give 2, but one crate is left.
    EXPECT_EQ(w.ui().account->pending_crates, 1u);
    EXPECT_EQ(w.ui().road->pending_crates, 1u);
    EXPECT_EQ(w.ui().account->coins, 900u);
    EXPECT_EQ(w.ui().shop->coins, 900u);
    EXPECT_EQ(w.settings().unlocked_races, std::vector<protocol::Race>{protocol::Race::Esqueleto});
    EXPECT_EQ(w.record().calls, std::vector<std::string>{"crate opened 4"});

    // The screen showing the opening has to be closed, since no result will come to fill it. Crate
    // 5 stays listed, because a network failure does not tell whether the service opened it.
    w.apply(2, api::OpenCrate{5}, failed(api::failure::Network{}));
    EXPECT_EQ(w.record().calls.back(), "close crate");
    EXPECT_EQ(w.status(), "Cannot reach the server");
    EXPECT_TRUE(w.status_is_error());
    EXPECT_EQ(w.ui().crates.size(), 1u);
}

TEST(AdsAnswer, OnlyTheAwaitedAnswerAndOnlyAnUsableOfferMovesTheFlow) {
    // The id is the answer's own number, compared with the awaited 9. An answer can be stored
    // without moving the state, which is why the two outcomes are separate columns.
    struct Case {
        std::uint64_t id;
        bool enabled;
        std::uint8_t left;
        std::uint8_t state_before;
        bool stored;
        std::uint8_t state_after;
    };
    const Case cases[] = {
        {8, true, 3, 0, false, 0},  // another request's answer
        {9, true, 3, 0, true, 1},  {9, true, 0, 0, true, 0},
        {9, false, 3, 0, true, 0}, {9, true, 3, 2, true, 2},  // only idle moves
    };
    for (const Case& c : cases) {
        AccountWorld w;
        // The offer starts empty and awaits request 9. With number 8 nothing is stored; with 9 the
        // view is stored, and state 0 becomes 1 only if ads are enabled and at least one is left.
        w.ui().rewarded = RewardedOffer{std::nullopt, 9, c.state_before};
        w.apply(c.id, api::GetAds{}, ok(api::reply::Ads{protocol::AdsView{c.enabled, c.left, 50}}));
        EXPECT_EQ(w.ui().rewarded.ads.has_value(), c.stored) << c.id << " " << int(c.left);
        EXPECT_EQ(w.ui().rewarded.state, c.state_after) << c.id << " " << int(c.left);
    }
    AccountWorld w;
    // An offer already held survives a failed refresh, so the two ads left stay known.
    w.ui().rewarded = RewardedOffer{protocol::AdsView{true, 2, 50}, 9, 1};
    w.apply(9, api::GetAds{}, failed(api::failure::Network{}));
    EXPECT_TRUE(w.ui().rewarded.ads);
    // These fields are given values other than their defaults, so that the checks after signing
    // out show each one being emptied. Anything left over would carry into the next account signed
    // in.
    w.ui().kept_invites = {{1, "Bia", "ABCD", core::Mode::Classic, 0.0f}};
    w.ui().sent_invites = {{11, 0.0f}};
    w.ui().action_index = 2;
    w.ui().remove_confirm = 7;
    sign_out(w.world(), "bye", false);
    // Comparing with a fresh offer covers the view, the awaited number and the state in one check.
    EXPECT_EQ(w.ui().rewarded, RewardedOffer{});
    EXPECT_TRUE(w.ui().kept_invites.empty());
    EXPECT_TRUE(w.ui().sent_invites.empty());
    EXPECT_EQ(w.ui().action_index, 0);
    EXPECT_FALSE(w.ui().remove_confirm);
}

TEST(HandedOnAnswers, LevelKindsTellTheBrowserWhetherTheServiceAnsweredAndShopKindsGoWhole) {
    AccountWorld w;
    // No answer at all marks the browser offline. The failure is still handed on, and the refresh
    // follows it, in that order.
    w.apply(1, api::ListLevels{}, failed(api::failure::Network{}));
    EXPECT_EQ(w.record().offline, true);
    EXPECT_EQ(w.record().calls, (std::vector<std::string>{"level answer 45", "explore refreshed"}));
    w.apply(2, api::GetMyLevels{}, failed(api::failure::Http{502}));
    EXPECT_EQ(w.record().offline, false) << "an answer came, even a bad one";
    w.record().offline = true;
    w.apply(3, api::GetLeaderboard{}, failed(api::failure::Network{}));
    EXPECT_EQ(w.record().offline, true) << "the leaderboard is no level kind";

    w.record().calls.clear();
    // All five fail, yet each is handed on, in the order applied: the shop receives failures as
    // well as successes and deals with them itself.
    for (const api::ApiRequest& r : std::vector<api::ApiRequest>{
             api::GetShop{}, api::GetPass{}, api::BuyPass{}, api::ClaimCampaign{}, api::ExchangeDiamonds{}})
        w.apply(4, r, failed(api::failure::Network{}));
    EXPECT_EQ(w.record().calls,
              (std::vector<std::string>{"shop answer 18", "shop answer 38", "shop answer 39",
                                        "shop answer 40", "shop answer 22"}));

    // With the slots empty every one of them is dropped.
    *w.world().resource_mut<Neighbours>() = Neighbours{};
    w.record().calls.clear();
    w.apply(5, api::ListLevels{}, failed(api::failure::Network{}));
    w.apply(6, api::GetPass{}, failed(api::failure::Network{}));
    protocol::ClaimTrophyResult claim;
    claim.crate_created = crate(2);
    // No slot is there to show the crate, but the claim must still list it, so an empty slot may
    // skip only its own step and not end the handling of the answer.
    w.apply(7, api::ClaimTrophyRoad{}, ok(api::reply::TrophyClaim{claim}));
    EXPECT_TRUE(w.record().calls.empty());
    EXPECT_EQ(w.ui().crates.size(), 1u) << "the account's own part still applies";
}

}  // namespace neighbour_answers_test
}  // namespace kestrova::client::comp
