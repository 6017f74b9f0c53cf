// Answers into replies and failures: which status is success, which record
// a kind's body must hold, how an error body is read, and when a line is
// logged.

#include "client/api/reply.hpp"

#include <gtest/gtest.h>

#include "base/log.hpp"

namespace kestrova::client::api {
namespace {

// Passes request kinds, statuses and bodies to parse_api_response and checks both the outcome and
// what was logged meanwhile. parse() wraps the call in a log capture and returns the two together
// as an Outcome. The first test covers success statuses, where the kind decides which reply
// variant the body must fill and an unreadable body turns into an Http 200 failure with one log
// line. The second covers the other statuses, where the body becomes a service error, a list of
// problems or just the status, with nothing logged.
constexpr const char* kMinimalAccount =
    R"({"id":1,"nick":"Ana","email":"a@b.c","season":{"id":1,"name":"T","starts_at":0},"modes":[],"total":0})";

struct Outcome {
    ApiResult result;
    std::string logged;
};
// Capture starts before the call and ends after the result is stored, so the logged text belongs
// to this one parse and rows don't see each other's lines.
Outcome parse(std::uint8_t kind, std::uint16_t status, std::string_view body) {
    log::begin_capture();
    ApiResult r = parse_api_response(kind, status, body);
    return {std::move(r), log::end_capture()};
}

// The fields besides the code keep their defaults, so comparing with this also checks that no
// retry time, attempts or end date was read.
ApiError only(ApiErrorCode code) {
    ApiError e;
    e.error = code;
    return e;
}

// Gives nothing for a success and for the other failure types too, so one comparison with 200
// checks both that the parse failed and that it failed as Http.
std::optional<std::uint16_t> http_status(const ApiResult& r) {
    if (r) return std::nullopt;
    if (const auto* h = std::get_if<failure::Http>(&r.error())) return h->status;
    return std::nullopt;
}

TEST(ParseApiResponse, SuccessIsTheKindsRecordAndAnUnreadableOneIsHttp200LoggedOnce) {
    struct Case {
        std::uint8_t kind;
        std::uint16_t status;
        std::string body;
        std::optional<std::size_t> variant;  // none: Http 200
    };
    // The range runs up to 299. A success whose body can't be read is reported as 200 whatever its
    // real status, as the 204 row for kind 4 shows. White space after the record is fine, but a
    // second value or a stray letter spoils it. Kind 18 needs coins, owned and disabled, and
    // dropping one of them is enough to fail.
    const Case cases[] = {
        {8, 204, "", 0},                      // Done never reads the body
        {8, 200, "<html>", 0},
        {8, 299, "", 0},
        {4, 204, "", std::nullopt},           // an account is needed
        {4, 200, kMinimalAccount, 3},
        {4, 200, std::string(kMinimalAccount) + " \n", 3},
        {4, 200, std::string(kMinimalAccount) + "{}", std::nullopt},
        {4, 200, std::string(kMinimalAccount) + "x", std::nullopt},
        {13, 200, "[]", 6},
        {25, 200, "{}", 11},
        {18, 200, R"({"owned":[],"disabled":[]})", std::nullopt},  // no coins
        {18, 200, R"({"coins":1,"disabled":[]})", std::nullopt},
        {18, 200, R"({"coins":1,"owned":[]})", std::nullopt},
        {18, 200, R"({"coins":1,"owned":["a"],"disabled":[]})", 9},
        {15, 200, R"({"accepted":"true"})", std::nullopt},
    };
    for (const Case& c : cases) {
        const Outcome o = parse(c.kind, c.status, c.body);
        const std::string row = std::to_string(c.kind) + " " + std::to_string(c.status) + " " + c.body.substr(0, 20);
        if (c.variant) {
            ASSERT_TRUE(o.result) << row;
            EXPECT_EQ(o.result->index(), *c.variant) << row;
            EXPECT_EQ(o.logged, "") << row;
        } else {
            EXPECT_EQ(http_status(o.result), 200) << row;
            EXPECT_NE(o.logged.find("resposta da API inválida: "), std::string::npos) << row;
            // Looks for a second message after the first line break. If there were no line break,
            // npos + 1 would wrap to 0, the search would find the first message again and the
            // check would fail, so the line must also end in one.
            EXPECT_EQ(o.logged.find("resposta da API inválida", o.logged.find('\n') + 1), std::string::npos)
                << row << ": one line";
        }
    }
    // The parsed Outcome is a temporary that ends with this statement, so the shop is taken by
    // value. Members absent from the body must then show their defaults.
    const auto shop = std::get<reply::Shop>(*parse(18, 200, R"({"coins":1,"owned":["a"],"disabled":[]})").result).value;
    EXPECT_EQ(shop.diamonds, 0);
    EXPECT_EQ(shop.race, protocol::Race::Humano);
    EXPECT_TRUE(shop.offers.empty());
    // Fails if even one of the three holds a value.
    EXPECT_FALSE(shop.equipped || shop.prices_change_at || shop.gifts_left);
    const auto clan = std::get<reply::Clan>(*parse(25, 200, "{}").result).value;
    EXPECT_EQ(clan, protocol::MyClan{});
}

TEST(ParseApiResponse, AnErrorAnswerIsTheServicesRecordOrItsStatusAndIsNeverLogged) {
    struct Case {
        std::uint8_t kind;
        std::uint16_t status;
        std::string body;
        ApiFailure want;
    };
    ApiError rate{ApiErrorCode::RateLimited, 30, std::nullopt, std::nullopt};
    ApiError code{ApiErrorCode::CodeInvalid, std::nullopt, 4, std::nullopt};
    ApiError banned{ApiErrorCode::Banned, std::nullopt, std::nullopt, -5};
    // A code is matched exactly, case included. One bad field drops the whole service record:
    // retry_after -1 leaves Http 429, not a rate limit without a time. Statuses 199 and 300 sit
    // just outside success, even for kind 8, which ignores its body. Problems are read at 422 for
    // kinds 47, 48, 50 and 51, and they win over an error member in the same body; kind 51 at 403
    // still gives a service error.
    const Case cases[] = {
        {4, 401, R"({"error":"unauthorized"})", failure::Service{401, only(ApiErrorCode::Unauthorized)}},
        {0, 429, R"({"error":"rate_limited","retry_after":30,"extra":[1,{"a":[2]}]})", failure::Service{429, rate}},
        {1, 400, R"({"attempts_left":4,"error":"code_invalid"})", failure::Service{400, code}},
        {4, 403, R"({"error":"banned","until":-5})", failure::Service{403, banned}},
        {2, 400, R"({"error":"birth_year_needed"})", failure::Service{400, only(ApiErrorCode::BirthYearNeeded)}},
        {4, 400, R"({"error":"no_such_code"})", failure::Http{400}},
        {4, 400, R"({"error":"Unauthorized"})", failure::Http{400}},
        {4, 429, R"({"error":"rate_limited","retry_after":-1})", failure::Http{429}},
        {1, 400, R"({"error":"code_invalid","attempts_left":256})", failure::Http{400}},
        {4, 401, R"({"error":"unauthorized","error":"unauthorized"})", failure::Http{401}},
        {4, 401, R"({"error":null})", failure::Http{401}},
        {4, 500, "<html><body>Erro</body></html>", failure::Http{500}},
        {4, 503, "", failure::Http{503}},
        {8, 199, "", failure::Http{199}},
        {8, 300, "", failure::Http{300}},
        {47, 422, R"({"problemas":[]})", failure::Problems{422, {}}},
        {47, 422, R"({"problemas":[{"codigo":"sem_saida","em":[3,4]}],"error":"bad_request"})",
         failure::Problems{422, {{"sem_saida", protocol::LevelCell{3, 4}, false}}}},
        {45, 422, R"({"problemas":[]})", failure::Http{422}},
        // Unpublishing and reporting list no problems: their bodies are service errors.
        {49, 422, R"({"problemas":[]})", failure::Http{422}},
        {52, 422, R"({"problemas":[{"codigo":"sem_saida","em":[3,4]}]})", failure::Http{422}},
        {49, 403, R"({"error":"nao_e_seu"})", failure::Service{403, only(ApiErrorCode::NotYours)}},
        {49, 409, R"({"error":"em_revisao"})", failure::Service{409, only(ApiErrorCode::UnderReview)}},
        {52, 400, R"({"error":"motivo_invalido"})", failure::Service{400, only(ApiErrorCode::ReasonInvalid)}},
        {52, 409, R"({"error":"ja_denunciou"})", failure::Service{409, only(ApiErrorCode::AlreadyReported)}},
        {50, 422, R"({"problemas":[]})", failure::Problems{422, {}}},
        {48, 422, R"({"problemas":[]})", failure::Problems{422, {}}},
        {51, 422, R"({"problemas":[]})", failure::Problems{422, {}}},
        {51, 403, R"({"error":"not_found"})", failure::Service{403, only(ApiErrorCode::NotFound)}},
    };
    for (const Case& c : cases) {
        const Outcome o = parse(c.kind, c.status, c.body);
        ASSERT_FALSE(o.result) << c.body;
        // Equality covers the failure's type as well as its contents, so Http 401 doesn't pass for
        // Service 401. The kind is cast to int because a uint8_t would print as a character.
        EXPECT_EQ(o.result.error(), c.want) << int(c.kind) << " " << c.status << " " << c.body;
        EXPECT_EQ(o.logged, "") << c.body;
    }
}

}  // namespace
}  // namespace kestrova::client::api
