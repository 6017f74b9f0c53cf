/*
 * Sends requests to the in-process service through the engine's HTTPS client and builds the
 * sign-in steps on top of that. call() is the single road to the server: it fills a request, waits
 * for its outcome and folds it into an Answer. sign_up and sign_in carry the code, and for a new
 * account the ticket, from one step to the next, taking the code from the service itself. The
 * fixture must be open, since both server and service are used.
 */
#include "service_fixture.hpp"

#include <nlohmann/json.hpp>

#include "client/api/reply.hpp"

namespace kestrova::webservice::testing {

namespace net = engine::net;

std::string error_of(const std::string& body) {
    // Read as the game reads it: a body its reader refuses is no error
    // record at all.
    auto e = client::api::api_error_from_body(body);
    if (!e) return "";
    return std::string(client::api::api_error_code_name(e->error));
}

Answer ServiceFixture::call(const std::string& method, const std::string& path, const std::string& body,
                            const std::optional<std::string>& token,
                            const std::optional<std::string>& idempotency_key) const {
    net::HttpRequest r;
    static const std::pair<const char*, net::HttpMethod> kMethods[] = {
        {"GET", net::HttpMethod::Get},     {"POST", net::HttpMethod::Post},   {"PUT", net::HttpMethod::Put},
        {"DELETE", net::HttpMethod::Delete}, {"PATCH", net::HttpMethod::Patch}};
    for (const auto& [name, m] : kMethods)
        if (method == name) r.method = m;
    r.url = server->url("https", path);
    r.headers.push_back({"Accept", "application/json"});
    if (!body.empty()) r.headers.push_back({"Content-Type", "application/json"});
    if (token) r.headers.push_back({"Authorization", "Bearer " + *token});
    if (idempotency_key) r.headers.push_back({"Idempotency-Key", *idempotency_key});
    r.body = body;
    r.timeout = std::chrono::seconds(20);
    auto [tx, rx] = net::channel<net::HttpOutcome>();
    net::start_http_exchange(std::move(r), net::HttpOptions{ca_file}, std::move(tx));
    // The wait is longer than the request's own 20 seconds, so a request that times out can still
    // arrive as an outcome with its message; an exchange that reports nothing at all ends in the
    // failure below.
    auto outcome = rx.recv_for(std::chrono::seconds(30));
    if (!outcome) {
        ADD_FAILURE() << "no outcome for " << method << " " << path;
        return {};
    }
    // A failed link is an ordinary Answer with status 0, not a test failure, because tests that
    // cut the link on purpose check for it.
    if (!*outcome) return Answer{0, {}, outcome->error().message};
    return Answer{(*outcome)->status, (*outcome)->body, {}};
}

std::string ServiceFixture::sign_up(const std::string& email, const std::string& nick, int birth_year) const {
    // EXPECT is used throughout because gtest's ASSERT macros return without a value and do not
    // compile in a function that returns a string.
    EXPECT_EQ(call("POST", "/api/auth/code", R"({"email":")" + email + R"(","lang":"pt"})").status, 204);
    const auto code = service->last_code(email);
    EXPECT_TRUE(code);
    const Answer verified = call("POST", "/api/auth/verify", R"({"email":")" + email + R"(","code":")" + code.value_or("") + R"("})");
    EXPECT_EQ(verified.status, 200) << verified.body;
    const auto ticket = nlohmann::json::parse(verified.body, nullptr, false).value("ticket", "");
    const Answer made = call("POST", "/api/auth/signup",
                             nlohmann::json{{"ticket", ticket}, {"nick", nick}, {"birth_year", birth_year}}.dump());
    EXPECT_EQ(made.status, 200) << made.body;
    return nlohmann::json::parse(made.body, nullptr, false).value("token", "");
}

std::string ServiceFixture::sign_in(const std::string& email) const {
    EXPECT_EQ(call("POST", "/api/auth/code", R"({"email":")" + email + R"(","lang":"en"})").status, 204);
    const Answer verified = call("POST", "/api/auth/verify",
                                 R"({"email":")" + email + R"(","code":")" + service->last_code(email).value_or("") + R"("})");
    EXPECT_EQ(verified.status, 200) << verified.body;
    return nlohmann::json::parse(verified.body, nullptr, false).value("token", "");
}

}  // namespace kestrova::webservice::testing
