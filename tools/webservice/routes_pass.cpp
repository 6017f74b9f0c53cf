// The season pass: the player's pass of the service's pass season (XP and
// level, the paid track, today's match XP, the day's and the week's
// missions) and the paid track's purchase; the XP a ranked match, a
// finished mission and the development grant add, with each level's
// rewards delivered as it is reached.

#include <algorithm>
#include <array>
#include <cstdio>

#include "protocol/cosmetics.hpp"
#include "protocol/pass.hpp"
#include "webservice/answer_write.hpp"

namespace kestrova::webservice {
namespace {

using protocol::PassReward;

// Turns play into pass XP, XP into levels and levels into rewards. Every gain runs through add_xp,
// which changes the caller's PassRow in place and stores it; callers load the row once and hand
// the same one to advance_missions, whose finished missions call add_xp again. Missions are stored
// under the names made by periods, so a new day or week starts on fresh entries without a reset.
// Without a configured season the routes refuse and the recording functions do nothing.
constexpr std::int64_t kBrasiliaOffsetSecs = -3 * 3600;
constexpr std::int64_t kDaySecs = 24 * 3600;

struct Civil {
    std::int64_t year;
    unsigned month, day;
};

// The proleptic Gregorian date of a day count from 1970-01-01.
Civil civil_from_days(std::int64_t z) {
    // Moves the origin to 1 March of year 0. With years that begin in March the leap day comes
    // last and does not shift the months before it.
    z += 719468;
    // Eras are 400 years of 146097 days. Negative counts are lowered first because C++ division
    // truncates towards zero.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0. For day 0 the steps give doe 135080, yoe 369, doy 306 and mp
    // 10, which is January.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the March year that began before them, so they take one more:
    // 369 + 4 * 400 + 1 is 1970.
    return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

// The inverse of civil_from_days, for a month of 1 to 12: 1970, 1, 1 gives back 0.
std::int64_t days_from_civil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Rounds down where C++ truncates: -10800 seconds over a day is 0 by plain division but -1 here.
std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0); }

// The day changes at 03:00 UTC: a time of 10799 is still day -1 and 10800 is day 0.
std::int64_t brasilia_day(std::int64_t now) { return floor_div(now + kBrasiliaOffsetSecs, kDaySecs); }

// Missions of the pass: its kind, the goal of a day and of a week.
std::uint16_t mission_goal(std::uint8_t kind, bool weekly) {
    // The kinds here must agree with mission_of and with the switch in pass_record_match, or a
    // mission would show one task and count another.
    switch (kind) {
        case 6: return weekly ? 15 : 3;  // play
        case 7: return weekly ? 5 : 1;   // win
        case 8: return weekly ? 8 : 2;   // top 3
        case 9: return weekly ? 50 : 10;  // kills
        default: return weekly ? 6 : 2;  // a mode
    }
}

struct Period {
    std::string name;
    bool weekly;
};

// The day comes first, which today relies on. The names are storage keys and also choose the
// missions, so changing their format would cut players off from their progress.
std::array<Period, 2> periods(std::int64_t now) {
    const std::int64_t day = brasilia_day(now);
    const Civil date = civil_from_days(day);
    char d[32];
    std::snprintf(d, sizeof d, "d:%04lld-%02u-%02u", static_cast<long long>(date.year), date.month, date.day);
    // The ISO week: the one holding this week's Thursday (1970-01-01 was one).
    const std::int64_t weekday = ((day % 7) + 7 + 3) % 7;  // Monday 0
    // The Thursday decides the week's year. When 1 January is a Friday, its Thursday is 31
    // December, so that day still belongs to the last week of the year before.
    const std::int64_t thursday = day - weekday + 3;
    const Civil t = civil_from_days(thursday);
    // A Thursday 0 to 6 days after 1 January is in week 1, and one 7 days after is in week 2.
    const std::int64_t week = (thursday - days_from_civil(t.year, 1, 1)) / 7 + 1;
    char w[32];
    std::snprintf(w, sizeof w, "w:%04lld-W%02lld", static_cast<long long>(t.year), static_cast<long long>(week));
    return {Period{d, false}, Period{w, true}};
}

std::string today(std::int64_t now) { return periods(now)[0].name; }

// 999 XP is level 0, 2500 is level 2, and from 50000 on it stays 50. The limit is applied before
// the cast, which could otherwise wrap.
std::uint8_t level_of(std::uint32_t xp) { return static_cast<std::uint8_t>(std::min<std::uint32_t>(xp / 1000, 50)); }

protocol::MissionGoal mission_of(std::uint8_t kind) {
    namespace goal = protocol::mission_goal;
    switch (kind) {
        case 6: return goal::Play{};
        case 7: return goal::Win{};
        case 8: return goal::Top3{};
        case 9: return goal::Kills{};
        default: return goal::PlayMode{static_cast<core::Mode>(std::min<std::uint8_t>(kind, 5))};
    }
}

// The account must exist. Its row is read on every call, so several rewards in a row add up
// instead of overwriting each other.
void give(ServiceStore& store, std::int64_t account, const PassReward& r, std::int64_t now) {
    auto a = *store.account(account);
    switch (r.kind) {
        case protocol::RewardKind::Coins:
            // Summed in 64 bits and held at the largest value, so a full balance does not wrap to
            // a small one.
            store.set_balances(account, static_cast<std::uint32_t>(std::min<std::uint64_t>(std::uint64_t{a.coins} + r.amount, 0xffffffffu)),
                               a.diamonds);
            return;
        case protocol::RewardKind::Diamonds:
            store.set_balances(account, a.coins,
                               static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{a.diamonds} + r.amount, INT32_MAX)));
            store.mark_diamonds_received(account, now);
            return;
        case protocol::RewardKind::Item:
            // A key that is not in the catalogue gives nothing.
            if (protocol::find_cosmetic(r.key)) store.add_owned(account, r.key, now);
            return;
    }
}

// XP added to the pass; every level passed gives its free reward and, with
// the paid track, its paid one.
void add_xp(ServiceStore& store, std::int64_t account, std::uint32_t season, PassRow& row, std::uint32_t xp,
            std::int64_t now) {
    // Taken before the XP is added, since rewards cover the levels above this one up to the new
    // one. From 1900 XP, 1200 more makes 3100: before is 1, after is 3, and levels 2 and 3 pay.
    const std::uint8_t before = level_of(row.xp);
    row.xp = static_cast<std::uint32_t>(std::min<std::uint64_t>(std::uint64_t{row.xp} + xp, 0xffffffffu));
    const std::uint8_t after = level_of(row.xp);
    store.put_pass(account, season, row);
    const auto def = protocol::season_definition(season);
    // XP goes on growing past level 50, but the level no longer changes, so nothing more is given.
    if (!def || after == before) return;
    for (const PassReward& r : def->first)
        if (r.level > before && r.level <= after) give(store, account, r, now);
    if (row.premium)
        for (const PassReward& r : def->second)
            if (r.level > before && r.level <= after) give(store, account, r, now);
}

// Moves every mission of the day and the week by what `step` says of its
// kind; a mission that reaches its goal is done and pays its XP.
template <typename Step>
void advance_missions(ServiceStore& store, std::int64_t account, std::uint32_t season, PassRow& row,
                      std::int64_t now, Step&& step) {
    for (const Period& p : periods(now)) {
        const auto kinds = protocol::daily_missions(p.name);
        for (std::uint8_t slot = 0; slot < kinds.size(); ++slot) {
            MissionRow m = store.mission(account, season, p.name, slot);
            const std::uint32_t more = step(kinds[slot]);
            // A finished mission is skipped for the rest of its period, so its XP is paid once.
            if (m.done || more == 0) continue;
            const std::uint16_t goal = mission_goal(kinds[slot], p.weekly);
            // Held at the 16-bit limit before narrowing. Progress may pass the goal: 46 kills plus
            // 6 is kept as 52 of 50.
            m.progress = static_cast<std::uint16_t>(std::min<std::uint32_t>(m.progress + more, 0xffff));
            if (m.progress >= goal) m.done = true;
            store.put_mission(account, season, p.name, slot, m);
            // Paid outside the day's match count, so the daily cap does not limit mission XP.
            if (m.done) add_xp(store, account, season, row, p.weekly ? kPassWeeklyMissionXp : kPassDailyMissionXp, now);
        }
    }
}

std::uint32_t season_of(const Call& c) {
    if (!c.s.options.pass_season) fail(404, Refused::PassUnavailable);
    return *c.s.options.pass_season;
}

protocol::PassView pass_view_of(Call& c, std::uint32_t season) {
    const auto a = c.store.account(c.me());
    if (!a) fail(401, Refused::Unauthorized);
    const PassRow row = c.store.pass(c.me(), season);
    protocol::PassView out;
    out.season = static_cast<std::int32_t>(season);
    out.xp = row.xp;
    out.level = level_of(row.xp);
    out.premium = row.premium;
    // A count left from an earlier day reads as 0 here; the stored row is reset only when match XP
    // is next recorded.
    out.day_xp = row.day == today(c.now) ? row.day_xp : 0;
    for (const Period& p : periods(c.now)) {
        const auto kinds = protocol::daily_missions(p.name);
        for (std::uint8_t slot = 0; slot < kinds.size(); ++slot) {
            const MissionRow m = c.store.mission(c.me(), season, p.name, slot);
            out.missions.push_back({p.weekly ? protocol::MissionPeriod::Weekly : protocol::MissionPeriod::Daily, slot,
                                    mission_of(kinds[slot]), mission_goal(kinds[slot], p.weekly), m.progress,
                                    m.done});
        }
    }
    out.coins = a->coins;
    out.diamonds = a->diamonds;
    return out;
}

std::string pass_view(Call& c) { return protocol::json::write_answer(pass_view_of(c, season_of(c))); }

void apply_pass_buy(Call& c) {
    const std::uint32_t season = season_of(c);
    PassRow row = c.store.pass(c.me(), season);
    // An owned paid track is not charged again.
    if (row.premium) return;
    auto a = *c.store.account(c.me());
    if (std::int64_t{a.diamonds} < kPassPrice) fail(409, Refused::NotEnoughDiamonds);
    // Written before the rewards below, because give reads the balance again and adds to it;
    // writing it later would undo coins or diamonds just given.
    c.store.set_balances(c.me(), a.coins, a.diamonds - static_cast<std::int32_t>(kPassPrice));
    // From here add_xp pays the paid track as well, but only for levels above the current one, so
    // the levels already reached are paid below.
    row.premium = true;
    c.store.put_pass(c.me(), season, row);
    // What the paid track holds at the levels already reached comes at once.
    if (const auto def = protocol::season_definition(season))
        for (const PassReward& r : def->second)
            if (r.level <= level_of(row.xp)) give(c.store, c.me(), r, c.now);
}

}  // namespace

peer::HttpReply get_pass(Call& c) {
    const std::uint32_t season = season_of(c);
    sql::Transaction tx(c.store.db());
    peer::HttpReply reply = answer(pass_view_of(c, season));
    tx.commit();
    return reply;
}

peer::HttpReply pass_buy(Call& c) { return once(c, apply_pass_buy, pass_view); }

void pass_record_match(WebService::Impl& s, std::int64_t account, const PassMatch& match, std::int64_t now) {
    if (!s.options.pass_season) return;
    const std::uint32_t season = *s.options.pass_season;
    ServiceStore& store = *s.store;
    PassRow row = store.pass(account, season);
    const std::string day = today(now);
    // The reset is stored by the add_xp call further down, even when no XP is gained.
    if (row.day != day) row.day = day, row.day_xp = 0;
    const std::uint32_t earned = kPassMatchXp + (match.won ? kPassWinXp : 0);
    // The test keeps the unsigned subtraction from wrapping when the count is already at the cap
    // or above it.
    const std::uint32_t room = row.day_xp >= kPassDailyXpCap ? 0 : kPassDailyXpCap - row.day_xp;
    const std::uint32_t gained = std::min(earned, room);
    row.day_xp += gained;
    add_xp(store, account, season, row, gained, now);
    // A win counts whatever the place says, and a place of 0 without a win does not.
    const bool top3 = match.won || (match.place >= 1 && match.place <= 3);
    advance_missions(store, account, season, row, now, [&](std::uint8_t kind) -> std::uint32_t {
        switch (kind) {
            case 6: return 1;
            case 7: return match.won ? 1 : 0;
            case 8: return top3 ? 1 : 0;
            case 9: return match.kills;
            // The remaining kinds are mode numbers, compared directly with the mode played.
            default: return kind == match.mode ? 1 : 0;
        }
    });
}

void pass_grant(WebService::Impl& s, std::int64_t account, std::uint32_t xp, std::uint16_t progress,
                std::int64_t now) {
    if (!s.options.pass_season || (xp == 0 && progress == 0)) return;
    const std::uint32_t season = *s.options.pass_season;
    ServiceStore& store = *s.store;
    PassRow row = store.pass(account, season);
    // Leaves day_xp alone, so a grant neither uses up the day's room nor is limited by it.
    add_xp(store, account, season, row, xp, now);
    // Every mission moves by the same amount whatever its kind; a progress of 0 moves none.
    advance_missions(store, account, season, row, now, [progress](std::uint8_t) -> std::uint32_t { return progress; });
}

// Adds XP without advancing any missions.
void pass_grant_match(WebService::Impl& s, std::int64_t account, std::uint32_t xp, std::int64_t now) {
    if (!s.options.pass_season || xp == 0) return;
    const std::uint32_t season = *s.options.pass_season;
    ServiceStore& store = *s.store;
    PassRow row = store.pass(account, season);
    // The game server's figure is paid whole; the day's count, which the
    // pass page shows, takes it up to the cap.
    const std::string day = today(now);
    if (row.day != day) row.day = day, row.day_xp = 0;
    // Only the count is capped: 50 below the cap, a figure of 200 brings the count to the cap
    // while the pass still gains 200.
    row.day_xp = std::min(kPassDailyXpCap, row.day_xp + xp);
    add_xp(store, account, season, row, xp, now);
}

}  // namespace kestrova::webservice
