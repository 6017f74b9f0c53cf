#pragma once
// Our web service in-process on a free loopback port over TLS signed by a
// test authority, asked through the engine's HTTPS client as the game asks
// it; and the steps of signing in that most tests start from.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/net/channel.hpp"
#include "engine/net/https.hpp"
#include "peer/server.hpp"
#include "peer/test_ca.hpp"
#include "support/scratch_dir.hpp"
#include "webservice/web_service.hpp"

namespace kestrova::webservice::testing {

// 2027-01-15, a fixed start for the service's clock.
inline constexpr std::int64_t kStart = 1'800'000'000;

struct Answer {
    std::uint16_t status = 0;  // 0: no answer (the link failed)
    std::string body;
    std::string failure;
};

// The codes an error body may carry.
inline bool known_error_code(const std::string& code) {
    static const std::set<std::string> codes{
        "nick_taken", "nick_invalid", "nick_cooldown", "email_invalid", "email_taken", "code_invalid",
        "code_expired", "ticket_invalid", "rate_limited", "banned", "unauthorized", "not_found", "bad_request",
        "unavailable", "internal", "friend_limit", "already_friends", "self_friend", "not_enough_coins",
        "skin_unavailable", "skin_not_owned", "not_enough_diamonds", "price_changed", "pass_unavailable",
        "gift_not_allowed", "gift_limit", "gift_friend_too_new", "gift_owned", "birth_year_invalid",
        "birth_year_needed", "clan_name_taken", "clan_name_invalid", "clan_already", "clan_wait", "clan_full",
        "clan_request_limit", "clan_not_owner", "milestone_not_reached", "race_locked", "nao_e_seu", "em_revisao",
        "motivo_invalido", "ja_denunciou"};
    return codes.count(code) > 0;
}

// The "error" member of an error body as the game's reader of the service's
// error record reads it, or "" when the body is not one.
std::string error_of(const std::string& body);

class ServiceFixture {
public:
    // Without a folder the store lives in memory.
    explicit ServiceFixture(std::optional<std::filesystem::path> folder = std::nullopt) { open(std::move(folder)); }
    ~ServiceFixture() { close(); }

    void open(std::optional<std::filesystem::path> folder) {
        WebServiceOptions o;
        o.folder = std::move(folder);
        o.start_time = kStart;
        if (tune) tune(o);
        service = std::make_unique<WebService>(std::move(o));
        server = std::make_unique<peer::Server>(peer::ServerOptions{ca.issue_loopback()});
        mount_web_service(*server, *service);
    }
    void close() {
        server.reset();
        service.reset();
    }

    Answer call(const std::string& method, const std::string& path, const std::string& body = {},
                const std::optional<std::string>& token = std::nullopt,
                const std::optional<std::string>& idempotency_key = std::nullopt) const;

    // The whole road of a new account: code, verify (need_nick), signup.
    // Returns the token.
    std::string sign_up(const std::string& email, const std::string& nick, int birth_year = 1990) const;
    // A known address signed in again: code, verify (logged_in).
    std::string sign_in(const std::string& email) const;
    std::int64_t id_of(const std::string& nick) const { return *service->account_by_nick(nick); }

    // Changes the options of the next open().
    std::function<void(WebServiceOptions&)> tune;
    kestrova::testing::ScratchDir dir;
    peer::TestCa ca;
    std::string ca_file = write_ca();
    std::unique_ptr<WebService> service;
    std::unique_ptr<peer::Server> server;

private:
    std::string write_ca() const {
        const auto path = (dir.path() / "ca.pem").string();
        std::ofstream(path) << ca.cert_pem();
        return path;
    }
};

}  // namespace kestrova::webservice::testing
