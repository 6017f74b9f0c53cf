// The bytes on the wire between the game and its web service, recorded: every
// request kind as the game writes it and every answer the service writes to
// it, success and refusal, in one walk over a fresh store on a fixed clock.
// The walk's record is compared with tests/webservice/fixtures/wire_bytes.txt
// byte for byte; what is random in an answer (tokens, tickets, a new level's
// code) stands there as a name in angle brackets.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "client/api/catalogue.hpp"
#include "client/api/reply.hpp"
#include "core/maps/generated.hpp"
#include "support/test_paths.hpp"
#include "webservice/web_service.hpp"

namespace kestrova::webservice::testing {
namespace {

namespace api = client::api;
using client::Lang;

// 2027-01-15, the clock's start.
constexpr std::int64_t kStart = 1'800'000'000;

// Sends the game's requests straight to a WebService in memory, with no socket between, and keeps
// a text record of each exchange. Random texts are registered through name as they become known,
// and masked swaps them out of the finished record in one go. A text may therefore be named after
// the exchange that first showed it. The service keeps its state from one request to the next, so
// the order of the calls shapes the record.
struct Walk {
    Walk() {
        WebServiceOptions o;
        o.start_time = kStart;
        o.log_requests = false;
        service = std::make_unique<WebService>(std::move(o));
    }

    // The request as the game sends it, its line and the answer's in the record.
    peer::HttpReply send(const api::ApiRequest& request, const std::optional<std::string>& token) {
        const api::ApiRoute route = api::api_route(request);
        peer::HttpRequest r;
        r.method = api::method_name(route.method);
        r.target = route.path;
        // Without a query, find gives npos and substr keeps the whole route; with one, "/x?y=1"
        // becomes "/x". The target keeps the query.
        r.path = route.path.substr(0, route.path.find('?'));
        r.remote = "127.0.0.1";
        if (route.body) r.headers.push_back({"Content-Type", "application/json"});
        if (token) r.headers.push_back({"Authorization", "Bearer " + *token});
        r.body = route.body.value_or("");
        const peer::HttpReply reply = service->handle(r);
        // One exchange takes two entries: "> kind method target body", then "< status body", with
        // an absent or empty body left out. Headers are not written, so the record does not show
        // which token a request carried.
        record << "> " << int(api::api_kind(request)) << ' ' << r.method << ' ' << r.target;
        if (route.body) record << ' ' << *route.body;
        record << "\n< " << reply.status;
        if (!reply.body.empty()) record << ' ' << reply.body;
        record << '\n';
        return reply;
    }
    // A random text, named wherever it stands in the record.
    void name(std::string text, std::string as) {
        // An empty text is dropped because find matches it at every position, and the loop in
        // masked would never finish.
        if (!text.empty()) names.emplace_back(std::move(text), std::move(as));
    }
    std::string masked(std::string text) const {
        // Pairs apply in the order they were named. The search goes on after the inserted name, so
        // it never looks again inside what it has just written.
        for (const auto& [secret, as] : names)
            for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + as.size()))
                text.replace(at, secret.size(), as);
        return text;
    }
    // Call it after the request that makes the service issue a code for this address; it reads the
    // latest one and names it for the mask.
    std::string code_for(const std::string& email) {
        const std::string code = service->last_code(email).value_or("?");
        name(code, "<code>");
        return code;
    }

    std::unique_ptr<WebService> service;
    std::ostringstream record;
    std::vector<std::pair<std::string, std::string>> names;
};

// The answer as the game reads it.
template <class Alt>
auto reply_of(const peer::HttpReply& r, std::uint8_t kind) {
    // A wrong kind of answer is a non-fatal failure and yields an empty value, because gtest's
    // fatal assertions cannot be used in a function that returns something.
    api::ApiResult read = api::parse_api_response(kind, r.status, r.body);
    const bool ok = read && std::holds_alternative<Alt>(*read);
    EXPECT_TRUE(ok) << r.body;
    return ok ? std::move(std::get<Alt>(*read).value) : decltype(Alt::value){};
}

// A clean arena of its own: the classic layout with one pillar taken out.
std::string arena_body() {
    core::CustomMap map = core::classic_layout(core::MapKind::Arena, 15, 13);
    // With 15 glyphs to a row, index 32 is column 2 of row 2. It takes the glyph of index 17, the
    // cell just above.
    map.glyphs[static_cast<std::size_t>(2 * 15 + 2)] = map.glyphs[static_cast<std::size_t>(15 + 2)];
    return *core::write_custom_map(map);
}

TEST(WireBytes, EveryRequestKindAndEveryAnswerAsRecorded) {
    // Everything below shares this one service. Adding, dropping or moving a step changes the
    // record and may change later answers too, so the fixture has to change with it.
    Walk w;
    const std::string email = "ana@example.com";
    const auto none = std::nullopt;

    // ---- signing up, in and out; the account ----
    w.send(api::SendLoginCode{email, Lang::Pt}, none);
    w.send(api::VerifyLoginCode{email, "000000"}, none);
    // The address has no account yet, so a right code brings a ticket for signing up instead of a
    // token.
    const auto need = w.send(api::VerifyLoginCode{email, w.code_for(email)}, none);
    const auto ticket = std::get<protocol::verify_response::NeedNick>(reply_of<api::reply::Verified>(need, 1));
    w.name(ticket.ticket, "<ticket>");
    // The quote and the accent show how such characters are written in JSON. The next call uses
    // the same ticket and must succeed, so this attempt may not use it up.
    w.send(api::SignUp{ticket.ticket, "Ana \"Pá\"", 1990}, none);
    const auto made = w.send(api::SignUp{ticket.ticket, "Ana", 1990}, none);
    const std::string first = reply_of<api::reply::SignedUp>(made, 2).token;
    w.name(first, "<first token>");
    w.send(api::SendLoginCode{email, Lang::En}, none);
    // The same address now has an account, so the verified code logs in. Ana holds two tokens from
    // here: the first is logged out below, the second serves the rest of the walk.
    const auto again = w.send(api::VerifyLoginCode{email, w.code_for(email)}, none);
    const std::string ana =
        std::get<protocol::verify_response::LoggedIn>(reply_of<api::reply::Verified>(again, 1)).token;
    w.name(ana, "<token>");
    // Looked up while the nick is still "Ana"; the walk changes it a few requests later.
    const std::int64_t ana_id = *w.service->account_by_nick("Ana");
    w.send(api::GetAccount{}, none);
    w.send(api::GetAccount{}, ana);
    w.send(api::SetBirthYear{1991}, ana);
    w.send(api::SetNick{"Ana Mina"}, ana);
    w.send(api::SetNick{"Ana Mó"}, ana);
    w.send(api::ChangeEmail{"ana2@example.com"}, ana);
    w.send(api::ConfirmEmail{"ana2@example.com", w.code_for("ana2@example.com")}, ana);
    w.send(api::LogOut{false}, first);

    // ---- standings, friends ----
    const DevAccount bia = *w.service->add_dev_account("Bia");
    w.name(bia.token, "<bia>");
    w.service->record_ranked_result(ana_id, "classic", 1210, true, 1, 3);
    w.service->record_ranked_result(bia.id, "classic", 990, false, 2, 1);
    w.service->record_ranked_result(bia.id, "battle_royale", 1040, true, 1, 4);
    w.send(api::GetLeaderboard{core::Mode::Classic, 1, std::nullopt}, ana);
    w.send(api::GetLeaderboard{std::nullopt, 0, std::nullopt}, none);
    w.send(api::GetProfile{"Bia"}, none);
    w.send(api::GetProfile{"Ninguém"}, none);
    w.send(api::GetSeasons{}, none);
    w.send(api::AddFriend{"Bia"}, ana);
    w.send(api::AddFriend{"Ana Mina"}, bia.token);
    w.service->set_presence(bia.id, protocol::presence::Lobby{"K7MP", core::Mode::Paint, 2, 4});
    w.send(api::GetFriends{}, ana);
    w.send(api::AcceptFriend{bia.id}, ana);
    const DevAccount caio = *w.service->add_dev_account("Caio");
    w.name(caio.token, "<caio>");
    w.send(api::AddFriend{"Caio"}, ana);
    w.send(api::AcceptFriend{ana_id}, caio.token);
    w.send(api::RemoveFriend{caio.id}, ana);

    // ---- the shop and the ads ----
    w.service->advance(kNewAccountSecs);
    w.service->grant(ana_id, 900, 120);
    w.send(api::GetShop{}, ana);
    w.send(api::BuyItem{"caramelo", 40, protocol::Currency::Diamonds}, ana);
    w.send(api::BuyItem{"caramelo", 500, protocol::Currency::Coins}, ana);
    w.send(api::BuyItem{"nao_existe", 1, protocol::Currency::Coins}, ana);
    w.send(api::EquipItem{std::nullopt, protocol::Race::Goblin, api::CosmeticKind::Frame}, ana);
    w.send(api::EquipItem{std::nullopt, std::nullopt, api::CosmeticKind::Skin}, ana);
    w.send(api::ExchangeDiamonds{10}, ana);
    w.send(api::GiftItem{"caramelo", bia.id, 40}, ana);
    w.send(api::GetAds{}, ana);
    w.send(api::ClaimAdReward{"0123456789abcdef0123456789abcdef"}, ana);
    // The same claim again, so the record also holds the answer to a repeat.
    w.send(api::ClaimAdReward{"0123456789abcdef0123456789abcdef"}, ana);

    // ---- clans ----
    w.send(api::CreateClan{"Os Brabos", 2, 5}, ana);
    w.send(api::CreateClan{"Outro", 1, 1}, ana);
    // The clan is closed before Bia asks to join, so the walk can cover a request withdrawn, made
    // again and accepted.
    w.send(api::SetClanOpen{false}, ana);
    w.send(api::SearchClans{"Brab"}, bia.token);
    const auto clans = w.send(api::SearchClans{"Os"}, bia.token);
    // The id is taken from the search answer; at(0) throws if the clan was not found.
    const std::int64_t clan = reply_of<api::reply::ClanSearch>(clans, 27).at(0).id;
    w.send(api::JoinClan{clan}, bia.token);
    w.send(api::DeleteClanRequest{clan}, bia.token);
    w.send(api::JoinClan{clan}, bia.token);
    w.send(api::GetMyClan{}, ana);
    w.send(api::AcceptClanMember{bia.id}, ana);
    w.send(api::SetClanOpen{true}, ana);
    w.send(api::RemoveClanMember{bia.id}, ana);
    w.send(api::LeaveClan{}, ana);
    w.send(api::GetMyClan{}, ana);

    // ---- the pass, the campaign, the trophy road, crates ----
    w.send(api::GetPass{}, ana);
    w.send(api::BuyPass{}, ana);
    w.send(api::ClaimCampaign{{{"1-1", false}, {"1-2", true}}, {api::Ending::Ouro}}, ana);
    w.service->grant_trophies(ana_id, 450);
    w.send(api::GetTrophyRoad{}, ana);
    w.send(api::ClaimTrophyRoad{100, protocol::MilestoneScope::Permanent}, ana);
    // A repeated claim, followed by one at 5000, far above the 450 trophies granted.
    w.send(api::ClaimTrophyRoad{100, protocol::MilestoneScope::Permanent}, ana);
    w.send(api::ClaimTrophyRoad{5000, protocol::MilestoneScope::Seasonal}, ana);
    const std::int64_t crate = w.service->give_crate(ana_id, protocol::CrateTier::Gold, "trophy_road", 30);
    w.service->give_crate(ana_id, protocol::CrateTier::Wood, "clan", 0);
    w.send(api::GetCrates{}, ana);
    w.send(api::OpenCrate{crate}, ana);
    w.send(api::OpenCrate{crate}, ana);

    // ---- community levels ----
    w.service->seed_levels();
    api::LevelsQuery query;
    query.ordem = "novos";
    query.pagina = 1;
    const auto page = w.send(api::ListLevels{query}, none);
    // This code is not named, so it stands in the record as it is, and the first level on the page
    // has to be the same in every run.
    const std::string seeded = reply_of<api::reply::LevelPage>(page, 45).mapas.at(0).codigo;
    w.send(api::GetLevel{seeded}, ana);
    api::LevelUpload upload{"não é um mapa", "Mina Funda", "Uma mina.", 2, {"labirinto"}, std::nullopt,
                            std::nullopt};
    w.send(api::PublishLevel{upload}, ana);
    // Only the map text changes between the two uploads, so the differing answers come from it
    // alone.
    upload.corpo = arena_body();
    const auto published = w.send(api::PublishLevel{upload}, ana);
    const std::string code = reply_of<api::reply::Published>(published, 47).codigo;
    w.name(code, "<level>");
    api::LevelChanges changes;
    changes.nome = "Mina Rasa";
    // Spelled out as an empty vector because, on an optional member, a bare {} would mean no value
    // instead of an empty list.
    changes.etiquetas = std::vector<std::string>{};
    w.send(api::UpdateLevel{code, changes}, ana);
    w.send(api::GetMyLevels{}, ana);
    // Bia has to have played the level before her votes are considered. The second vote's 9 stars
    // are out of range.
    w.send(api::RecordLevelPlay{seeded, "vitoria", 95}, bia.token);
    w.send(api::VoteLevel{seeded, {4, 2, {"rapido"}}}, bia.token);
    w.send(api::VoteLevel{seeded, {9, std::nullopt, {}}}, bia.token);
    w.send(api::ReportLevel{seeded, "spam"}, bia.token);
    w.send(api::ReportLevel{seeded, "copia"}, bia.token);
    // Bia tries to take down Ana's level while it is still published, so this has to come before
    // Ana's own request.
    w.send(api::UnpublishLevel{code}, bia.token);
    w.send(api::UnpublishLevel{code}, ana);

    // ---- refusals with their extra members; the account's end ----
    w.service->set_banned_until(caio.id, kStart + 86'400 * 30);
    w.send(api::GetAccount{}, caio.token);
    for (int i = 0; i < 6; ++i) w.send(api::SendLoginCode{"bia@example.com", Lang::Es}, none);
    // The code goes to the address Ana changed to earlier. A wrong code comes before the right
    // one, since the account is gone after that.
    w.send(api::SendDeleteCode{"ana2@example.com", Lang::Pt}, ana);
    w.send(api::DeleteAccount{"000000"}, ana);
    w.send(api::DeleteAccount{w.code_for("ana2@example.com")}, ana);
    w.send(api::LogOut{true}, bia.token);

    const std::string path = std::string(kestrova::testing::tests_dir()) + "/webservice/fixtures/wire_bytes.txt";
    // Binary mode keeps line endings as they are in the file, which a byte for byte comparison
    // needs.
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << path;
    std::ostringstream recorded;
    recorded << file.rdbuf();
    const std::string walked = w.masked(w.record.str());
    if (walked != recorded.str()) {
        // Line by line, so a change names the exchange it touched.
        std::istringstream a(walked), b(recorded.str());
        std::string got, want;
        for (int line = 1;; ++line) {
            // Both streams are read on every turn, neither depending on the other's result, so
            // they stay on the same line number.
            const bool more = bool(std::getline(a, got)), recorded_more = bool(std::getline(b, want));
            if (!more && !recorded_more) break;
            // If one side is shorter, its first absent line is shown as "(the end)" against the
            // line the other still has.
            if (!more) got = "(the end)";
            if (!recorded_more) want = "(the end)";
            if (got != want) {
                ADD_FAILURE() << "line " << line << "\n walked:   " << got << "\n recorded: " << want;
                break;
            }
        }
        // Reported even when the loop found no differing line: getline does not show whether the
        // last line ended in a newline, so a difference there is caught only by the whole
        // comparison.
        ADD_FAILURE() << "the walk's whole record:\n" << walked;
    }
}

}  // namespace
}  // namespace kestrova::webservice::testing
