// The HTTP form of the requests: method, path and query, body bytes and
// token use per kind, and the level list's query string.

#include "client/api/catalogue.hpp"
#include "client/api/request_text.hpp"

#include <gtest/gtest.h>

#include <set>

namespace kestrova::client::api {
namespace {

// One request and the whole HTTP form expected of it.
struct Row {
    ApiRequest request;
    const char* method;
    // The full path with its query, already percent-encoded.
    std::string path;
    // Empty means that no body is sent at all, which differs from a body whose members are null.
    std::optional<std::string> body;
    // Signing in, public profiles and seasons never send the token. The leaderboard and reading
    // levels send it if there is one, so they also work signed out. The other requests need it.
    TokenUse token;
};

TEST(Catalogue, EachKindHasItsMethodPathBodyAndTokenUse) {
    // The quotes in the description and its accented letters show that a JSON body escapes the
    // former and leaves the latter as UTF-8.
    LevelUpload upload{"#.#", "Nome", "Descrição \"x\"", std::nullopt, {}, std::nullopt, std::nullopt};
    // Some rows pin a choice that is easy to break. Page 0 is sent as page 1, while a negative
    // season goes out as it is. An empty race is left out of an equip body, but an empty skin is
    // written as null. Publishing writes missing tags as an empty list and names the level it is
    // based on; updating writes null tags and has no such member. Asking for a login code and for
    // a deletion code are two kinds with the same route.
    const Row rows[] = {
        {SendLoginCode{"ana@example.com", Lang::Es}, "POST", "/api/auth/code",
         R"({"email":"ana@example.com","lang":"es"})", TokenUse::Never},
        {VerifyLoginCode{"ana@example.com", "123456"}, "POST", "/api/auth/verify",
         R"({"email":"ana@example.com","code":"123456"})", TokenUse::Never},
        {SignUp{"t", "Ana", 1990}, "POST", "/api/auth/signup", R"({"ticket":"t","nick":"Ana","birth_year":1990})",
         TokenUse::Never},
        {SetBirthYear{2001}, "POST", "/api/me/birth-year", R"({"year":2001})", TokenUse::Required},
        {GetAccount{}, "GET", "/api/me", std::nullopt, TokenUse::Required},
        {SetNick{"Zé"}, "PATCH", "/api/me", R"({"nick":"Zé"})", TokenUse::Required},
        {ChangeEmail{"b@example.com"}, "POST", "/api/me/email", R"({"email":"b@example.com"})", TokenUse::Required},
        {ConfirmEmail{"b@example.com", "000001"}, "POST", "/api/me/email/verify",
         R"({"email":"b@example.com","code":"000001"})", TokenUse::Required},
        {LogOut{true}, "POST", "/api/logout", R"({"all_devices":true})", TokenUse::Required},
        {SendDeleteCode{"ana@example.com", Lang::Pt}, "POST", "/api/auth/code",
         R"({"email":"ana@example.com","lang":"pt"})", TokenUse::Never},
        {DeleteAccount{"654321"}, "POST", "/api/me/delete", R"({"code":"654321"})", TokenUse::Required},
        {GetLeaderboard{std::nullopt, 0, std::nullopt}, "GET", "/api/leaderboard?board=total&page=1", std::nullopt,
         TokenUse::IfPresent},
        {GetLeaderboard{core::Mode::GoldRush, 3, -2}, "GET", "/api/leaderboard?board=gold&page=3&season=-2",
         std::nullopt, TokenUse::IfPresent},
        {GetLeaderboard{core::Mode::BattleRoyale, 7, std::nullopt}, "GET",
         "/api/leaderboard?board=battle_royale&page=7", std::nullopt, TokenUse::IfPresent},
        {GetProfile{"Cão Mineiro"}, "GET", "/api/profile/C%C3%A3o%20Mineiro", std::nullopt, TokenUse::Never},
        {GetSeasons{}, "GET", "/api/seasons", std::nullopt, TokenUse::Never},
        {GetFriends{}, "GET", "/api/friends", std::nullopt, TokenUse::Required},
        {AddFriend{"Bia"}, "POST", "/api/friends", R"({"nick":"Bia"})", TokenUse::Required},
        {AcceptFriend{-7}, "POST", "/api/friends/-7/accept", std::nullopt, TokenUse::Required},
        {RemoveFriend{42}, "DELETE", "/api/friends/42", std::nullopt, TokenUse::Required},
        {GetShop{}, "GET", "/api/shop", std::nullopt, TokenUse::Required},
        {BuyItem{"caramelo", 40, protocol::Currency::Diamonds}, "POST", "/api/shop/buy",
         R"({"skin":"caramelo","currency":"diamonds","price":40})", TokenUse::Required},
        {GiftItem{"k", 5, 40}, "POST", "/api/shop/gift", R"({"skin":"k","to":5,"price":40})", TokenUse::Required},
        {EquipItem{std::nullopt, std::nullopt, CosmeticKind::Frame}, "POST", "/api/shop/equip",
         R"({"skin":null,"kind":"frame"})", TokenUse::Required},
        {EquipItem{std::nullopt, protocol::Race::Goblin, CosmeticKind::Frame}, "POST", "/api/shop/equip",
         R"({"skin":null,"kind":"frame","race":"goblin"})", TokenUse::Required},
        {ExchangeDiamonds{3}, "POST", "/api/shop/exchange", R"({"diamonds":3})", TokenUse::Required},
        {ClaimAdReward{"0f\"1"}, "POST", "/api/ads/reward", R"({"view":"0f\"1"})", TokenUse::Required},
        {GetAds{}, "GET", "/api/ads", std::nullopt, TokenUse::Required},
        {GetMyClan{}, "GET", "/api/clan", std::nullopt, TokenUse::Required},
        {CreateClan{"Os Brabos", 2, 9}, "POST", "/api/clan", R"({"name":"Os Brabos","icon":2,"color":9})",
         TokenUse::Required},
        {SearchClans{"a&b=c"}, "GET", "/api/clan/search?q=a%26b%3Dc", std::nullopt, TokenUse::Required},
        {JoinClan{8}, "POST", "/api/clan/8/join", std::nullopt, TokenUse::Required},
        {DeleteClanRequest{8}, "DELETE", "/api/clan/requests/8", std::nullopt, TokenUse::Required},
        {LeaveClan{}, "POST", "/api/clan/leave", std::nullopt, TokenUse::Required},
        {AcceptClanMember{9}, "POST", "/api/clan/members/9/accept", std::nullopt, TokenUse::Required},
        {RemoveClanMember{9}, "DELETE", "/api/clan/members/9", std::nullopt, TokenUse::Required},
        {SetClanOpen{false}, "PATCH", "/api/clan", R"({"open":false,"owner":null})", TokenUse::Required},
        {GetPass{}, "GET", "/api/pass", std::nullopt, TokenUse::Required},
        {BuyPass{}, "POST", "/api/pass/buy", std::nullopt, TokenUse::Required},
        {ClaimCampaign{}, "POST", "/api/campaign/claim", R"({"nodes":[],"endings":[]})", TokenUse::Required},
        {ClaimCampaign{{{"1-1", true}}, {Ending::Verdadeiro}}, "POST", "/api/campaign/claim",
         R"({"nodes":[{"node":"1-1","sample":true}],"endings":["verdadeiro"]})", TokenUse::Required},
        {GetTrophyRoad{}, "GET", "/api/trophy-road", std::nullopt, TokenUse::Required},
        {ClaimTrophyRoad{-3, protocol::MilestoneScope::Seasonal}, "POST", "/api/trophy-road/claim",
         R"({"trophies":-3,"scope":"seasonal"})", TokenUse::Required},
        {GetCrates{}, "GET", "/api/crates", std::nullopt, TokenUse::Required},
        {OpenCrate{12}, "POST", "/api/crates/12/open", std::nullopt, TokenUse::Required},
        {ListLevels{}, "GET", "/api/levels", std::nullopt, TokenUse::IfPresent},
        {GetLevel{"AB CD"}, "GET", "/api/levels/AB%20CD", std::nullopt, TokenUse::IfPresent},
        {PublishLevel{upload}, "POST", "/api/levels",
         R"({"corpo":"#.#","nome":"Nome","descricao":"Descrição \"x\"","dificuldade":null,"etiquetas":[],"fita":null,"baseado_em":null})",
         TokenUse::Required},
        {UpdateLevel{"X/1", {}}, "PUT", "/api/levels/X%2F1",
         R"({"corpo":null,"nome":null,"descricao":null,"dificuldade":null,"etiquetas":null,"fita":null})",
         TokenUse::Required},
        {UnpublishLevel{"X1"}, "DELETE", "/api/levels/X1", std::nullopt, TokenUse::Required},
        {RecordLevelPlay{"X1", "vitoria", 95}, "POST", "/api/levels/X1/play",
         R"({"resultado":"vitoria","segundos":95})", TokenUse::Required},
        {VoteLevel{"X1", {4, std::nullopt, {}}}, "POST", "/api/levels/X1/vote",
         R"({"estrelas":4,"dificuldade":null,"etiquetas":[]})", TokenUse::Required},
        {VoteLevel{"X1", {5, 3, {"rapido"}}}, "POST", "/api/levels/X1/vote",
         R"({"estrelas":5,"dificuldade":3,"etiquetas":["rapido"]})", TokenUse::Required},
        {ReportLevel{"X1", "spam"}, "POST", "/api/levels/X1/report", R"({"motivo":"spam"})", TokenUse::Required},
        {GetMyLevels{}, "GET", "/api/me/levels", std::nullopt, TokenUse::Required},
    };
    // Gathers the distinct kinds met in the table, so several rows for one kind count once.
    std::set<std::uint8_t> kinds;
    for (const Row& r : rows) {
        const ApiRoute route = api_route(r.request);
        // Kept as an int because an 8-bit value would be printed as a character in the failure
        // message.
        const int kind = api_kind(r.request);
        kinds.insert(api_kind(r.request));
        // Compares the text; a plain equality on two C strings would compare their addresses.
        EXPECT_STREQ(method_name(route.method), r.method) << kind;
        // Values put into a path are encoded, slash included: the level code "X/1" becomes "X%2F1"
        // and stays one segment, and the "ã" of a nickname becomes its two UTF-8 bytes, "%C3%A3".
        EXPECT_EQ(route.path, r.path) << kind;
        // The whole text is compared, so the order of the members is fixed as well as their
        // values.
        EXPECT_EQ(route.body, r.body) << kind;
        EXPECT_EQ(route.token, r.token) << kind;
    }
    // A kind added to the variant without a row here fails this check, as would two kinds that
    // share a number.
    EXPECT_EQ(kinds.size(), std::variant_size_v<ApiRequest>) << "every kind has its row";
    // The numbers have gaps: 34 and 37 must stay unused, so a kind's number is not simply its
    // index in the variant.
    EXPECT_EQ(kinds.count(34) + kinds.count(37), 0u);
}

// Lets a table row build its query in place: the lambda gets a default query and sets just the
// fields that row is about.
template <class F>
LevelsQuery q(F fill) {
    LevelsQuery v;
    fill(v);
    return v;
}

// Parameters come out in alphabetical order whatever order they were set in, so the same filters
// always give the same text.
TEST(Catalogue, TheLevelQueryIsSortedByNameWithEveryValueEncoded) {
    struct Case {
        LevelsQuery query;
        const char* text;
    };
    // Sets every field, in an order that isn't alphabetical: `ordem` is first here but sixth in
    // the expected text.
    LevelsQuery all;
    all.ordem = "em_alta";
    all.periodo = "semana";
    all.tipo = "t";
    all.modo = "m";
    all.dificuldade = "1,2";
    all.etiquetas = "e";
    all.truques = "r";
    all.simetrico = true;
    all.vagas = 2;
    all.estrelas = 1;
    // A flag set to false is written, as "nao_joguei=false"; only an unset one is left out.
    all.nao_joguei = false;
    all.q = "x";
    all.pagina = 1;
    // An empty query gives an empty string, without even the question mark. A field set to an
    // empty string still appears, as "tipo=". Values are encoded byte by byte, so a comma becomes
    // "%2C" and "é" becomes "%C3%A9", and an ampersand or equals sign inside a value can't start
    // another parameter.
    const Case cases[] = {
        {{}, ""},
        {q([](LevelsQuery& v) { v.pagina = 1; }), "?pagina=1"},
        {q([](LevelsQuery& v) { v.ordem = "em_alta"; v.pagina = 2; }), "?ordem=em_alta&pagina=2"},
        {q([](LevelsQuery& v) { v.ordem = "em_alta"; v.estrelas = 3; v.pagina = 2; }), "?estrelas=3&ordem=em_alta&pagina=2"},
        {q([](LevelsQuery& v) { v.q = "pedra rosa"; v.pagina = 1; }), "?pagina=1&q=pedra%20rosa"},
        {q([](LevelsQuery& v) { v.q = "é"; }), "?q=%C3%A9"},
        {q([](LevelsQuery& v) { v.q = "a&b=c"; }), "?q=a%26b%3Dc"},
        {q([](LevelsQuery& v) { v.etiquetas = "apertado,rapido"; }), "?etiquetas=apertado%2Crapido"},
        {q([](LevelsQuery& v) { v.simetrico = false; }), "?simetrico=false"},
        {q([](LevelsQuery& v) { v.vagas = -1; }), "?vagas=-1"},
        {q([](LevelsQuery& v) { v.pagina = 4294967295u; }), "?pagina=4294967295"},
        {q([](LevelsQuery& v) { v.tipo = ""; }), "?tipo="},
        {all,
         "?dificuldade=1%2C2&estrelas=1&etiquetas=e&modo=m&nao_joguei=false&ordem=em_alta&pagina=1&periodo=semana"
         "&q=x&simetrico=true&tipo=t&truques=r&vagas=2"},
    };
    for (const Case& c : cases) EXPECT_EQ(levels_query_string(c.query), c.text) << c.text;
    // The question mark belongs to the query string, so the route can simply append it to the
    // path.
    EXPECT_EQ(api_route(ListLevels{q([](LevelsQuery& v) { v.pagina = 1; })}).path, "/api/levels?pagina=1");
    // Letters, digits and these four marks pass through unchanged.
    EXPECT_EQ(percent_encode("Az09-._~"), "Az09-._~");
    // A space becomes "%20" and not a plus sign, so one encoding serves both paths and queries.
    EXPECT_EQ(percent_encode("a/b c"), "a%2Fb%20c");
}

// An unset difficulty is written as null instead of being left out, and a set one goes out
// unclamped, down to the smallest 32-bit number.
TEST(Catalogue, TheDifficultyIsAlwaysWritten) {
    for (const auto& [value, text] : {std::pair{std::optional<std::int32_t>{}, R"({"dificuldade":null})"},
                                      std::pair{std::optional<std::int32_t>{3}, R"({"dificuldade":3})"},
                                      std::pair{std::optional<std::int32_t>{INT32_MIN}, R"({"dificuldade":-2147483648})"}}) {
        // Every body that carries it: a level published, changed, voted on.
        LevelUpload level;
        // Only the difficulty is set in the three records; everything else stays at its default.
        level.dificuldade = value;
        LevelChanges changes;
        changes.dificuldade = value;
        protocol::LevelVote vote;
        vote.dificuldade = value;
        // Drops the outer braces, since the member is looked for inside a larger object: the 17
        // characters of {"dificuldade":3} become the 15 between the braces.
        const std::string member = std::string(text).substr(1, std::string_view(text).size() - 2);
        for (const ApiRequest& r : {ApiRequest{PublishLevel{level}}, ApiRequest{UpdateLevel{"C", changes}},
                                    ApiRequest{VoteLevel{"C", vote}}}) {
            const auto body = write_request_body(r);
            // Fatal if it fails, because the next line dereferences the body.
            ASSERT_TRUE(body);
            EXPECT_NE(body->find(member), std::string::npos) << *body;
        }
    }
    // A quote, a backslash and a line break each have to be escaped, or the nickname would end the
    // string early or make the JSON invalid.
    EXPECT_EQ(write_request_body(SetNick{"a\"b\\c\nd"}), R"({"nick":"a\"b\\c\nd"})");
}

}  // namespace
}  // namespace kestrova::client::api

namespace kestrova::client::api {
namespace {

// Addresses, codes and tickets are replaced by two dots, while nicknames, birth years and ids are
// shown. A new request that carries any of the hidden kinds needs the same treatment and a row
// here.
TEST(RequestText, ShowsTheKindAndHidesAddressesCodesAndTickets) {
    struct Case {
        ApiRequest request;
        const char* text;
    };
    // The language of a login code request isn't shown at all, and a request without fields is
    // just its name, with no braces.
    const Case cases[] = {
        {SendLoginCode{"ana@example.com", Lang::Pt}, "SendLoginCode { email: .. }"},
        {VerifyLoginCode{"ana@example.com", "123456"}, "VerifyLoginCode { email: .., code: .. }"},
        {SignUp{"secret-ticket", "Ana", 1990}, "SignUp { ticket: .., nick: \"Ana\", birth_year: 1990 }"},
        {ConfirmEmail{"b@example.com", "654321"}, "ConfirmEmail { email: .., code: .. }"},
        {DeleteAccount{"111111"}, "DeleteAccount { code: .. }"},
        {RemoveFriend{42}, "RemoveFriend { id: 42 }"},
        {GetMyLevels{}, "GetMyLevels"},
    };
    for (const Case& c : cases) EXPECT_EQ(request_text(c.request), c.text);
    ApiError e;
    e.error = ApiErrorCode::RateLimited;
    // A refusal by the service shows the HTTP status and then the error's code word; a bare HTTP
    // failure has only the status.
    EXPECT_EQ(result_text(Err(ApiFailure{failure::Service{429, e}})), "Service 429 rate_limited");
    EXPECT_EQ(result_text(Err(ApiFailure{failure::Http{503}})), "Http 503");
    // A success says nothing about the reply it carries.
    EXPECT_EQ(result_text(ApiResult{ApiReply{reply::Done{}}}), "ok");
}

}  // namespace
}  // namespace kestrova::client::api
