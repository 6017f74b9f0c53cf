// The transport against our own web service over HTTPS with its test
// authority named by KESTROVA_CA_FILE: the sign-in road, the refusals for
// an untrusted certificate and an origin without TLS, the fault knobs, and
// a log that never holds a secret.

#include <gtest/gtest.h>

#include <fstream>

#include "api_harness.hpp"
#include "base/log.hpp"
#include "peer/server.hpp"
#include "peer/test_ca.hpp"
#include "support/scoped_switches.hpp"
#include "support/scratch_dir.hpp"
#include "webservice/web_service.hpp"

namespace kestrova::client::api::testing {
namespace {

// The service in-process on a free port over TLS, its authority in a file.
struct LocalService {
    // Members are built in this order and destroyed in reverse, and the order matters. The
    // authority's file needs both the directory and the authority, and the server needs a
    // certificate issued by that authority. The server also goes away before the service mounted
    // on it.
    kestrova::testing::ScratchDir dir;
    peer::TestCa ca;
    std::string ca_file = write(ca.cert_pem());
    webservice::WebService service{[] {
        webservice::WebServiceOptions o;
        o.start_time = 1'800'000'000;
        return o;
    }()};
    peer::Server server{peer::ServerOptions{ca.issue_loopback()}};

    LocalService() { webservice::mount_web_service(server, service); }
    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // before its path is handed out.
    std::string write(const std::string& pem) {
        const auto path = (dir.path() / "ca.pem").string();
        std::ofstream(path) << pem;
        return path;
    }
    // The game-server address a player would type: the web service is the
    // same host and port.
    std::string address() const { return "wss://localhost:" + std::to_string(server.port()) + "/ws"; }
};

// The switches are restored only after the harness is gone, since members are destroyed in reverse
// order, and the service outlives both.
struct Trusting {
    LocalService local;
    kestrova::testing::ScopedSwitches env;
    std::unique_ptr<ApiHarness> h;
    Trusting() {
        // The variable must be set before the harness exists, because the authority's file is read
        // while the harness is built. That is why h is a pointer filled in here: a plain member
        // would have been built before this body ran.
        env.set("KESTROVA_CA_FILE", local.ca_file);
        h = std::make_unique<ApiHarness>();
        h->settings.server_url = local.address();
    }
};

// Gives null for a failure and also for a success of another type, so one ASSERT on the pointer
// covers both. The pointer leads into the event, which has to stay alive while it is used; the
// tests keep their events in named variables.
template <class T>
const T* reply_of(const ApiEvent& e) {
    return e.result ? std::get_if<T>(&*e.result) : nullptr;
}

TEST(ApiService, TheSignInRoadEndsVerifiedSignedUpAndWithTheAccount) {
    Trusting t;
    ApiHarness& h = *t.h;
    log::begin_capture();
    ApiEvent sent = h.one(SendLoginCode{"ana@example.com", Lang::Pt});
    ASSERT_TRUE(reply_of<reply::Done>(sent));
    // If the service issued no code, the empty text goes on to the verification and the test fails
    // there, instead of dereferencing an empty optional here.
    const std::string code = t.local.service.last_code("ana@example.com").value_or("");
    ApiEvent verified = h.one(VerifyLoginCode{"ana@example.com", code});
    const auto* v = reply_of<reply::Verified>(verified);
    ASSERT_TRUE(v);
    // The address has no account yet, so the answer must be NeedNick; std::get throws if it is
    // anything else. The ticket it carries is what SignUp needs next.
    const auto& need = std::get<protocol::verify_response::NeedNick>(v->value);
    ApiEvent signed_up = h.one(SignUp{need.ticket, "Ana", 1990});
    const auto* s = reply_of<reply::SignedUp>(signed_up);
    ASSERT_TRUE(s);
    // Requests are submitted together with the settings, so the token has to be stored here before
    // GetAccount can be made as this account.
    h.settings.account_token = s->value.token;
    ApiEvent account = h.one(GetAccount{});
    const auto* a = reply_of<reply::Account>(account);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->value.nick, "Ana");
    EXPECT_EQ(a->value.email, "ana@example.com");
    ApiEvent wrong = h.one(VerifyLoginCode{"ana@example.com", "000000"});
    // The whole text is compared, which also fixes that the email and the code appear only as two
    // dots.
    EXPECT_EQ(event_text(wrong), "#" + std::to_string(wrong.id) +
                                     " VerifyLoginCode { email: .., code: .. }: Service 410 code_expired")
        << "the address's code was used up by the sign-in";
    ApiEvent out = h.one(LogOut{false});
    ASSERT_TRUE(reply_of<reply::Done>(out));
    ApiEvent after = h.one(GetAccount{});
    // The failure is returned by value. It needs a name, because get_if points into it and a
    // temporary would be gone by the next line.
    const ApiFailure refused_failure = failure_of(after);
    const auto* refused = std::get_if<failure::Service>(&refused_failure);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 401);
    EXPECT_EQ(refused->error.error, ApiErrorCode::Unauthorized);
    const std::string logged = log::end_capture();
    // The capture began before the first request, so the search covers the whole road: the code,
    // the ticket, the token and the address.
    for (const std::string& secret : {code, need.ticket, s->value.token, std::string("ana@example.com")})
        EXPECT_EQ(logged.find(secret), std::string::npos) << "the log holds " << secret << ":\n" << logged;
}

TEST(ApiService, WithoutTheAuthorityTheCertificateIsRefusedAndNothingIsSent) {
    LocalService local;
    kestrova::testing::ScopedSwitches env;
    // Both variables are cleared before the harness is built, so that neither one set in the
    // surrounding environment can influence which authorities it accepts.
    env.unset("KESTROVA_CA_FILE").unset("KELMIT_CA_FILE");
    ApiHarness h;
    h.settings.server_url = local.address();
    const ApiEvent e = h.one(SendLoginCode{"ana@example.com", Lang::Pt});
    EXPECT_TRUE(std::holds_alternative<failure::Network>(failure_of(e)));
    // A Network failure alone does not tell whether the request arrived. The service would have a
    // code for this address if it had, so the absence of one shows that the refusal came first.
    EXPECT_FALSE(local.service.last_code("ana@example.com")) << "the request never reached the service";

    env.set("KESTROVA_CA_FILE", (local.dir.path() / "missing.pem").string());
    log::begin_capture();
    // Only the construction lies between the two capture calls, so the line naming the missing
    // file must come from there. The harness is still built, and its requests then fail as they do
    // without an authority.
    ApiHarness unreadable;
    const std::string logged = log::end_capture();
    EXPECT_NE(logged.find("missing.pem"), std::string::npos) << logged;
    unreadable.settings.server_url = local.address();
    EXPECT_TRUE(std::holds_alternative<failure::Network>(failure_of(unreadable.one(GetSeasons{}))));
}

TEST(ApiService, AnOriginWithoutTlsGetsNoSecretAndTheTokenStays) {
    ApiHarness h;
    // Names under .invalid never resolve, so a Network failure could also come from a failed
    // lookup. The log line checked below is what ties the failures to the lack of TLS.
    h.settings.server_url = "http://example.invalid";
    h.settings.account_token = "tok";
    log::begin_capture();
    const ApiEvent me = h.one(GetAccount{});
    const ApiEvent code = h.one(SendLoginCode{"ana@example.com", Lang::En});
    const std::string logged = log::end_capture();
    EXPECT_TRUE(std::holds_alternative<failure::Network>(failure_of(me)));
    EXPECT_TRUE(std::holds_alternative<failure::Network>(failure_of(code)));
    EXPECT_EQ(h.settings.account_token, "tok");
    const std::string line = "API: example.invalid sem TLS: os pedidos da conta não vão";
    ASSERT_NE(logged.find(line), std::string::npos) << logged;
    // The second search starts one character after the first hit. Two requests were refused, yet
    // the line may appear only once.
    EXPECT_EQ(logged.find(line, logged.find(line) + 1), std::string::npos) << "one line for the origin";
    EXPECT_EQ(logged.find("ana@example.com"), std::string::npos);
}

TEST(ApiService, EachFaultKnobEndsAsItsFailure) {
    Trusting t;
    ApiHarness& h = *t.h;
    const auto ana = *t.local.service.add_dev_account("Ana");
    h.settings.account_token = ana.token;
    using webservice::Fault;
    using webservice::FaultKind;
    // The last field says whether the row must log an invalid answer. It is compared in both
    // directions, so a row that leaves it false also fails if such a line turns up.
    struct Case {
        const char* what;
        Fault fault;
        std::function<void(const ApiEvent&)> check;
        bool logs_refused_answer = false;
    };
    // The number beside each kind depends on the kind: 2000 milliseconds, status 503, 9 MiB, and 0
    // where none is needed. The cut body ends as Http 200 because the status was good and only the
    // content could not be read, and it is the one row that logs an invalid answer. An answer that
    // is too large and a broken link both end as Network.
    const Case cases[] = {
        {"two seconds late", {FaultKind::Slow, 2000}, [](const ApiEvent& e) { EXPECT_TRUE(reply_of<reply::Account>(e)); }},
        {"a 503 page", {FaultKind::Status, 503},
         [](const ApiEvent& e) { EXPECT_EQ(failure_of(e), ApiFailure{failure::Http{503}}); }},
        {"a cut body", {FaultKind::Malformed, 0},
         [](const ApiEvent& e) { EXPECT_EQ(failure_of(e), ApiFailure{failure::Http{200}}); }, true},
        {"9 MiB", {FaultKind::Oversized, 9},
         [](const ApiEvent& e) { EXPECT_TRUE(std::holds_alternative<failure::Network>(failure_of(e))); }},
        {"a cut link", {FaultKind::Closed, 0},
         [](const ApiEvent& e) { EXPECT_TRUE(std::holds_alternative<failure::Network>(failure_of(e))); }},
    };
    for (const Case& c : cases) {
        t.local.service.set_fault("/api/me", c.fault);
        log::begin_capture();
        const ApiEvent e = h.one(GetAccount{});
        const std::string logged = log::end_capture();
        c.check(e);
        EXPECT_EQ(logged.find("resposta da API inválida") != std::string::npos, c.logs_refused_answer)
            << c.what << ":\n" << logged;
        // Each row starts without faults; one left in place could decide the outcome of the next
        // row.
        t.local.service.clear_faults();
    }
    // The fault is cleared before any request is made, and the next one is still answered with
    // 401. Setting this fault therefore has a lasting effect on the token, unlike those in the
    // table, which last only while they are set.
    t.local.service.set_fault("/api/", {FaultKind::ExpiredToken, 0});
    t.local.service.clear_faults();
    const ApiFailure expired_failure = failure_of(h.one(GetFriends{}));
    const auto* expired = std::get_if<failure::Service>(&expired_failure);
    ASSERT_TRUE(expired);
    EXPECT_EQ(expired->status, 401);
    EXPECT_EQ(expired->error.error, ApiErrorCode::Unauthorized);
}

}  // namespace
}  // namespace kestrova::client::api::testing
