/*
 * Issues random single-use tickets and redeems them for the matching account, both under one
 * mutex.
 */
#include "server/tickets.hpp"

#include <iterator>

#include "server/accounts.hpp"

namespace kestrova::server {

std::string TicketStore::issue(RankedTicket ticket, double now) {
    std::string id = new_token();
    std::lock_guard lock(mutex_);
    // Late tickets go as new ones come, so the store stays small.
    for (auto it = held_.begin(); it != held_.end();) it = it->second.expires <= now ? held_.erase(it) : std::next(it);
    held_[id] = Held{std::move(ticket), now + kTicketSecs};
    return id;
}

std::optional<RankedTicket> TicketStore::take(std::string_view ticket, std::int64_t account, double now) {
    std::lock_guard lock(mutex_);
    auto it = held_.find(ticket);
    if (it == held_.end() || it->second.ticket.account != account) return std::nullopt;
    // The ticket leaves the store before its expiry is checked, so a late one is used up too;
    // another account's attempt has already returned and left it in place.
    Held held = std::move(it->second);
    held_.erase(it);
    if (now >= held.expires) return std::nullopt;
    return std::move(held.ticket);
}

}  // namespace kestrova::server
