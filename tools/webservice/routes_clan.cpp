// Clans: the player's own clan state, creating one, searching by name,
// joining an open clan or asking a closed one, the owner's answers to the
// requests, opening and closing, removing members and leaving; and the week's
// ranked wins that fill the clan's three tiers.

#include <algorithm>
#include <array>
#include <charconv>

#include "protocol/pass.hpp"
#include "protocol/validation.hpp"
#include "webservice/answer_write.hpp"
#include "webservice/body_read.hpp"

namespace kestrova::webservice {
namespace {

// Serves the clan routes and pays the clan's weekly tiers. The routes that act on the player's
// clan end in my_clan_reply, which reads the store again after the change, so the answer shows the
// new state; search answers with a plain list. Owner routes pass through owned_clan before they
// look at the account named in the path. leave_clan and clan_ranked_win take a store and a time
// instead of a Call, so they need no request. The view and the payout read one tier table and one
// week number, which keeps what is shown in step with what is paid.
constexpr std::uint32_t kClanMembers = 30;
constexpr std::size_t kClanOpenRequests = 5;  // a player's unanswered asks at once
// Added by leave_clan to the time of leaving, and tested by creating and joining through
// refuse_if_waiting.
constexpr std::int64_t kClanWaitSecs = 24 * 60 * 60;
constexpr std::uint32_t kSearchResults = 20;

// The goal is measured against the whole clan's wins of one week, while the coins and item go to a
// single member.
struct Tier {
    std::uint32_t goal;
    std::uint32_t coins;
    const char* item;  // null for none
};
// The index here is the tier number stored with each received mark, so reordering entries would
// tie old marks to other rewards. Goals are cumulative: at 95 wins the first two tiers are reached
// and the third still waits for 180.
constexpr std::array<Tier, 3> kTiers{{{30, 200, nullptr}, {90, 300, nullptr}, {180, 400, "moldura_cla"}}};

// The whole text must be one number: "12x" stops before its end, and empty or overflowing text
// sets ec, all giving 400. A negative number parses and is left to the lookups that follow.
std::int64_t clan_id_param(Call& c) {
    const std::string& text = c.params[0];
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) fail(400, Refused::BadRequest);
    return v;
}

protocol::ClanBrief brief_of(Call& c, const ClanRecord& clan) {
    return {clan.id, clan.name, clan.icon, clan.color, clan.open, c.store.clan_size(clan.id)};
}

// The view depends on who asks: the received marks are the caller's own, and the join requests are
// filled in for the owner alone.
protocol::ClanView clan_view_of(Call& c, const ClanRecord& clan) {
    const std::int64_t week = protocol::week_number(c.now);
    struct Member {
        std::int64_t id;
        std::uint32_t wins;
        AccountRow row;
    };
    std::vector<Member> members;
    // An id without an account row is skipped, so the list can be shorter than the clan's size.
    for (std::int64_t id : c.store.clan_members(clan.id))
        if (auto row = c.store.account(id)) members.push_back({id, c.store.clan_week_wins(clan.id, week, id), *row});
    // The week's best first; among equals, who joined first.
    std::stable_sort(members.begin(), members.end(), [](const Member& a, const Member& b) { return a.wins > b.wins; });
    protocol::ClanView out{clan.id, clan.name, clan.icon, clan.color, clan.open, clan.owner, {}, 0, 0, {}, {}};
    for (const Member& m : members) out.members.push_back({m.id, m.row.nick, m.wins, m.row.race, m.row.skin});
    // Taken from the store's total rather than summed over the list above, so a skipped account
    // does not lower it. clan_ranked_win tests the same total.
    out.wins = c.store.clan_week_total(clan.id, week);
    out.week_ends_at = protocol::week_end(c.now);
    // Reached and received are separate: a tier the clan has reached stays unreceived for a member
    // until that member's own next ranked win pays it.
    for (std::uint8_t t = 0; t < kTiers.size(); ++t)
        out.tiers.push_back({out.wins >= kTiers[t].goal, c.store.clan_tier_received(clan.id, week, c.me(), t)});
    // Who asks to join is the owner's to see.
    if (clan.owner == c.me())
        for (std::int64_t id : c.store.clan_requests(clan.id))
            if (auto a = c.store.account(id)) out.requests.push_back({id, a->nick});
    return out;
}

// A wait that has run out counts as none, and the bound is strict: leaving at 1000 gives 87400,
// which still blocks at 87399 and no longer at 87400.
std::optional<std::int64_t> waiting_until(Call& c, std::int64_t account) {
    const auto until = c.store.clan_wait(account);
    if (until && *until > c.now) return until;
    return std::nullopt;
}

// What every clan route answers with: the player's clan state as it now is.
peer::HttpReply my_clan_reply(Call& c) {
    protocol::MyClan out;
    const auto clan = c.store.clan_of(c.me());
    // A clan id whose record cannot be found is shown as having no clan.
    if (const auto record = clan ? c.store.clan(*clan) : std::nullopt) out.clan = clan_view_of(c, *record);
    for (std::int64_t id : c.store.requested_clans(c.me()))
        if (auto asked = c.store.clan(id)) out.requests.push_back(brief_of(c, *asked));
    out.wait_until = waiting_until(c, c.me());
    return answer(out);
}

void refuse_if_waiting(Call& c) {
    if (const auto until = waiting_until(c, c.me())) fail(409, {.error = Refused::ClanWait, .until = *until});
}

// The owner's clan, or the refusal.
ClanRecord owned_clan(Call& c) {
    const auto clan = c.store.clan_of(c.me());
    const auto record = clan ? c.store.clan(*clan) : std::nullopt;
    if (!record) fail(404, Refused::NotFound);
    if (record->owner != c.me()) fail(403, Refused::ClanNotOwner);
    return *record;
}

}  // namespace

// Does nothing for an account without a clan. The record is read before the removal because its id
// and owner are needed afterwards.
void leave_clan(ServiceStore& store, std::int64_t account, std::int64_t now) {
    const auto clan = store.clan_of(account);
    const auto record = clan ? store.clan(*clan) : std::nullopt;
    if (!record) return;
    store.remove_clan_member(account);
    store.set_clan_wait(account, now + kClanWaitSecs);
    // Read after the removal, so the one leaving is not in it; both the empty test and the choice
    // of heir rely on that.
    const std::vector<std::int64_t> rest = store.clan_members(record->id);
    if (rest.empty()) {
        store.delete_clan(record->id);
        return;
    }
    if (record->owner != account) return;
    // The clan goes to the member with most wins this week, the longest
    // member among equals.
    const std::int64_t week = protocol::week_number(now);
    // Starts from the first member and moves on only for strictly more wins, so with 4, 7 and 7
    // wins the second member inherits.
    std::int64_t heir = rest.front();
    std::uint32_t best = store.clan_week_wins(record->id, week, heir);
    for (std::int64_t id : rest) {
        const std::uint32_t wins = store.clan_week_wins(record->id, week, id);
        if (wins > best) heir = id, best = wins;
    }
    store.set_clan_owner(record->id, heir);
}

void clan_ranked_win(ServiceStore& store, std::int64_t account, std::int64_t now) {
    const auto clan = store.clan_of(account);
    if (!clan) return;
    const std::int64_t week = protocol::week_number(now);
    // Added before the total is read, so the win that reaches a goal also pays its tier.
    store.add_clan_week_win(*clan, week, account);
    const std::uint32_t wins = store.clan_week_total(*clan, week);
    for (std::uint8_t t = 0; t < kTiers.size(); ++t) {
        // Marks are kept per account and week, so each member is paid once per tier. A member
        // whose first win of the week is the clan's 95th receives tiers 0 and 1 together.
        if (wins < kTiers[t].goal || store.clan_tier_received(*clan, week, account, t)) continue;
        // Read again for each tier, because the previous round may have changed the balance: 50
        // coins become 250, then 550.
        const auto row = store.account(account);
        if (!row) return;
        store.set_balances(account, row->coins + kTiers[t].coins, row->diamonds);
        if (kTiers[t].item) store.add_owned(account, kTiers[t].item, now);
        store.mark_clan_tier_received(*clan, week, account, t);
    }
}

peer::HttpReply get_my_clan(Call& c) { return my_clan_reply(c); }

peer::HttpReply create_clan(Call& c) {
    const auto founded = body_of<body::ClanFounded>(c);
    // The validator's result is what gets compared and stored, not the text as sent.
    const auto name = protocol::validate_clan_name(founded.clan_name);
    const std::uint8_t icon = founded.icon;
    const std::uint8_t color = founded.color;
    if (!name) fail(400, Refused::ClanNameInvalid);
    if (c.store.clan_of(c.me())) fail(409, Refused::ClanAlready);
    refuse_if_waiting(c);
    if (c.store.clan_name_taken(*name)) fail(409, Refused::ClanNameTaken);
    c.store.insert_clan(*name, icon, color, c.me(), c.now);
    return my_clan_reply(c);
}

peer::HttpReply search_clans(Call& c) {
    std::vector<protocol::ClanBrief> out;
    // A missing or empty q answers an empty list without searching.
    const auto q = c.query.find("q");
    if (q != c.query.end() && !q->second.empty())
        for (const ClanRecord& clan : c.store.search_clans(q->second, kSearchResults))
            out.push_back(brief_of(c, clan));
    return answer(out);
}

peer::HttpReply join_clan(Call& c) {
    const std::int64_t id = clan_id_param(c);
    const auto clan = c.store.clan(id);
    if (!clan) fail(404, Refused::NotFound);
    if (c.store.clan_of(c.me())) fail(409, Refused::ClanAlready);
    refuse_if_waiting(c);
    // Tested before the open and closed cases part, so a full closed clan takes no requests
    // either.
    if (c.store.clan_size(id) >= kClanMembers) fail(409, Refused::ClanFull);
    if (clan->open) {
        c.store.add_clan_member(id, c.me(), c.now);
    } else if (!c.store.clan_request_exists(id, c.me())) {
        // Reached only for a new request, so asking the same clan again at the limit still answers
        // normally. The sixth open request is refused.
        if (c.store.requested_clans(c.me()).size() >= kClanOpenRequests) fail(409, Refused::ClanRequestLimit);
        c.store.add_clan_request(id, c.me(), c.now);
    }
    return my_clan_reply(c);
}

peer::HttpReply cancel_clan_request(Call& c) {
    const std::int64_t id = clan_id_param(c);
    if (!c.store.clan_request_exists(id, c.me())) fail(404, Refused::NotFound);
    c.store.delete_clan_request(id, c.me());
    return my_clan_reply(c);
}

peer::HttpReply leave_my_clan(Call& c) {
    if (!c.store.clan_of(c.me())) fail(404, Refused::NotFound);
    leave_clan(c.store, c.me(), c.now);
    return my_clan_reply(c);
}

peer::HttpReply accept_clan_member(Call& c) {
    const ClanRecord clan = owned_clan(c);
    const std::int64_t other = clan_id_param(c);
    if (!c.store.clan_request_exists(clan.id, other)) fail(404, Refused::NotFound);
    if (c.store.clan_of(other)) {
        // Joined elsewhere since asking: the request is spent.
        c.store.delete_clan_request(clan.id, other);
        fail(409, Refused::ClanAlready);
    }
    // Tested again here because the clan may have filled since the request was made.
    if (c.store.clan_size(clan.id) >= kClanMembers) fail(409, Refused::ClanFull);
    c.store.add_clan_member(clan.id, other, c.now);
    return my_clan_reply(c);
}

// Serves two answers of the owner: turning down a request and removing a member.
peer::HttpReply remove_clan_member(Call& c) {
    const ClanRecord clan = owned_clan(c);
    const std::int64_t other = clan_id_param(c);
    // Owners go out through leave_clan, which hands the clan on or deletes it; removing them here
    // would leave the clan's owner outside it.
    if (other == c.me()) fail(400, Refused::BadRequest);
    if (c.store.clan_request_exists(clan.id, other)) {
        c.store.delete_clan_request(clan.id, other);
    } else if (c.store.clan_of(other) == clan.id) {
        // Sets no wait here, unlike leave_clan.
        c.store.remove_clan_member(other);
    } else {
        fail(404, Refused::NotFound);
    }
    return my_clan_reply(c);
}

peer::HttpReply set_clan_open(Call& c) {
    const ClanRecord clan = owned_clan(c);
    c.store.set_clan_open(clan.id, body_of<body::ClanOpened>(c).open);
    return my_clan_reply(c);
}

}  // namespace kestrova::webservice
