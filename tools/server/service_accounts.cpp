/*
 * Answers the game server's account questions out of the web service. A lookup asks the service,
 * hands an absent record on as nullopt and copies a found one into an Account. The notice sink is
 * the one piece of state kept here, and replacing it unsubscribes the old one.
 */
#include "server/service_accounts.hpp"

namespace kestrova::server {
namespace {

Account account_of(const webservice::PlayerInfo& p) {
    Account a;
    a.id = p.id;
    a.nick = p.nick;
    for (std::size_t m = 0; m < kRankedModes; ++m) a.points[m] = p.points[m];
    a.friends = p.friends;
    a.looks = p.looks;
    // An absent ban becomes 0.
    a.banned_until = p.banned_until.value_or(0);
    a.coins = p.coins;
    a.pass_xp = p.pass_xp;
    return a;
}

}  // namespace

std::optional<Account> ServiceAccounts::by_token(std::string_view token, std::int64_t) {
    auto p = service_.player_by_token(token);
    if (!p) return std::nullopt;
    Account a = account_of(*p);
    // Hash and expiry are filled in on this path alone; by_id leaves both at Account's defaults.
    a.token_sha256 = webservice::secret_hash(token);
    a.token_expires = p->token_expires;
    return a;
}

std::optional<Account> ServiceAccounts::by_id(std::int64_t id) {
    auto p = service_.player_by_id(id);
    if (!p) return std::nullopt;
    return account_of(*p);
}

bool ServiceAccounts::nick_taken(std::string_view name) { return service_.account_by_nick(name).has_value(); }

std::optional<std::uint32_t> ServiceAccounts::board_position(core::Mode mode, std::int32_t points) {
    const auto index = static_cast<std::size_t>(mode);
    // Too few points or an unranked mode gets no position, and the service is not asked.
    if (points < kBoardPoints || index >= kRankedModes) return std::nullopt;
    return service_.board_position(index, points);
}

std::optional<RankedTotals> ServiceAccounts::record_ranked(const RankedRecord& r) {
    const auto mode = static_cast<std::size_t>(r.mode);
    if (mode >= kRankedModes) return std::nullopt;
    const auto totals = service_.record_ranked_match(
        webservice::RankedMatch{r.match, r.account, mode, r.points_after, r.won, r.coins, r.pass_xp});
    if (!totals) return std::nullopt;
    return RankedTotals{totals->coins, totals->pass_xp};
}

void ServiceAccounts::watch_notices(NoticeSink sink) {
    // Removing first keeps at most one sink registered; an empty sink just unsubscribes, as the
    // destructor does.
    if (sink_) service_.remove_notice_sink(*sink_);
    sink_.reset();
    if (sink) sink_ = service_.add_notice_sink(std::move(sink));
}

}  // namespace kestrova::server
