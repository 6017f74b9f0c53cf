#pragma once
// The accounts of our web service, mounted beside /ws: the game server
// reads accounts, friends and ratings from the service's store, so a token
// made by signing in (or by `dev-account`) works on /ws and /api/ alike.

#include "server/accounts.hpp"
#include "webservice/web_service.hpp"

namespace kestrova::server {

class ServiceAccounts final : public AccountStore {
public:
    // The service outlives this view of it.
    explicit ServiceAccounts(webservice::WebService& service) : service_(service) {}
    bool available() override { return true; }
    // The service's own clock decides a token's life, so its tests' advance()
    // holds here too; `now` is not read.
    std::optional<Account> by_token(std::string_view token, std::int64_t now) override;
    std::optional<Account> by_id(std::int64_t id) override;
    bool nick_taken(std::string_view name) override;
    std::optional<std::uint32_t> board_position(core::Mode mode, std::int32_t points) override;
    void presence_changed(std::int64_t account, const protocol::Presence& presence) override {
        service_.set_presence(account, presence);
    }

    std::optional<RankedTotals> record_ranked(const RankedRecord& record) override;
    void watch_notices(NoticeSink sink) override;
    ~ServiceAccounts() override { watch_notices({}); }

private:
    webservice::WebService& service_;
    std::optional<std::uint64_t> sink_;
};

}  // namespace kestrova::server
