// The records the answers carry, made from the store (answer_write.hpp
// writes them).

#include <limits>

#include "protocol/wire_keys.hpp"
#include "webservice/service_impl.hpp"

namespace kestrova::webservice {

// Turns percent-encoded text back into bytes, and gathers an account's row, season, ratings and
// crates from the store into the records that answers carry. account_of builds on mode_ratings and
// refuses through fail when the account is gone.
std::optional<std::string> percent_decode(std::string_view text, bool plus_is_space) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            // Both digits must be there: "%4" at the end is refused, while "%41" passes and gives
            // 4 * 16 + 1 = 65, the letter A.
            if (i + 2 >= text.size()) return std::nullopt;
            const int hi = hex(text[i + 1]), lo = hex(text[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            // The decoded byte is not looked at again, so "%2B" stays a plus even when
            // plus_is_space is set.
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else if (c == '+' && plus_is_space) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<protocol::ModeRating> mode_ratings(ServiceStore& store, std::int64_t account, std::int32_t season) {
    std::vector<protocol::ModeRating> out;
    // Each board costs a further lookup for the player's position on it.
    for (const RatingRow& r : store.mode_ratings(account, season))
        out.push_back({r.board, r.points, store.position(account, season, r.board), r.peak, r.floor, r.shield,
                       r.games, r.wins});
    return out;
}

protocol::Account account_of(Call& c, std::int64_t id) {
    auto a = c.store.account(id);
    if (!a) fail(401, Refused::Unauthorized);
    protocol::Account out;
    out.id = a->id;
    out.nick = a->nick;
    out.email = a->email.value_or("");
    // Set before the ratings, which are all read for this season's id.
    out.season = c.store.current_season(c.now);
    out.modes = mode_ratings(c.store, id, out.season.id);
    // An account with no total rating yet gets the points of a default RatingRow.
    out.total = c.store.rating(id, out.season.id, kTotalBoard).value_or(RatingRow{}).points;
    out.total_position = c.store.position(id, out.season.id, kTotalBoard);
    out.nick_change_at = a->nick_change_at;
    out.coins = a->coins;
    out.skin = a->skin;
    out.diamonds = a->diamonds;
    out.dynamite = a->dynamite;
    out.celebration = a->celebration;
    out.frame = a->frame;
    out.tombstone = a->tombstone;
    out.birth_year = a->birth_year;
    out.race = a->race;
    out.all_time_peak = c.store.all_time_peak(id);
    out.pending_crates = static_cast<std::uint32_t>(c.store.unopened_crates(id).size());
    return out;
}

}  // namespace kestrova::webservice
