// The records the answers carry, written as the client's readers read them:
// members in declaration order, null for an optional without value.

#include <limits>

#include "protocol/wire_keys.hpp"
#include "webservice/service_impl.hpp"

namespace kestrova::webservice {
namespace {

Json opt(const std::optional<std::string>& v) { return v ? Json(*v) : Json(nullptr); }

template <typename T>
Json opt_number(const std::optional<T>& v) {
    return v ? Json(*v) : Json(nullptr);
}

}  // namespace

const char* race_name(protocol::Race race) {
    // The keys are literals, so each view ends where its text does.
    return protocol::wire::kRaces[static_cast<std::size_t>(race)].data();
}

const Json& Call::body() {
    if (!body_) {
        Json parsed = Json::parse(http.body, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) fail(400, "bad_request");
        body_ = std::move(parsed);
    }
    return *body_;
}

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
            if (i + 2 >= text.size()) return std::nullopt;
            const int hi = hex(text[i + 1]), lo = hex(text[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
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

Json season_json(const protocol::SeasonInfo& s) {
    return Json{{"id", s.id}, {"name", s.name}, {"starts_at", s.starts_at}, {"ends_at", opt_number(s.ends_at)}};
}

Json mode_ratings_json(ServiceStore& store, std::int64_t account, std::int32_t season) {
    Json out = Json::array();
    for (const RatingRow& r : store.mode_ratings(account, season)) {
        out.push_back(Json{{"mode", r.board},
                           {"points", r.points},
                           {"position", opt_number(store.position(account, season, r.board))},
                           {"peak_points", r.peak},
                           {"floor", r.floor},
                           {"shield", r.shield},
                           {"games", r.games},
                           {"wins", r.wins}});
    }
    return out;
}

Json account_json(Call& c, std::int64_t id) {
    auto a = c.store.account(id);
    if (!a) fail(401, "unauthorized");
    const protocol::SeasonInfo season = c.store.current_season(c.now);
    const auto total = c.store.rating(id, season.id, kTotalBoard).value_or(RatingRow{});
    Json out;
    out["id"] = a->id;
    out["nick"] = a->nick;
    out["email"] = a->email.value_or("");
    out["season"] = season_json(season);
    out["modes"] = mode_ratings_json(c.store, id, season.id);
    out["total"] = total.points;
    out["total_position"] = opt_number(c.store.position(id, season.id, kTotalBoard));
    out["nick_change_at"] = opt_number(a->nick_change_at);
    out["coins"] = a->coins;
    out["skin"] = opt(a->skin);
    out["diamonds"] = a->diamonds;
    out["dynamite"] = opt(a->dynamite);
    out["celebration"] = opt(a->celebration);
    out["frame"] = opt(a->frame);
    out["tombstone"] = opt(a->tombstone);
    out["emotes"] = Json::array();
    out["birth_year"] = opt_number(a->birth_year);
    out["race"] = race_name(a->race);
    out["all_time_peak"] = c.store.all_time_peak(id);
    out["races_unlocked"] = Json::array();
    out["clan"] = nullptr;
    out["pending_crates"] = c.store.unopened_crates(id).size();
    return out;
}

Json board_row_json(std::uint32_t position, const std::string& nick, std::int32_t points) {
    return Json{{"position", position}, {"nick", nick}, {"points", points}, {"clan", nullptr}};
}

Json presence_json(const protocol::Presence& p) {
    static constexpr const char* kModes[] = {"Classic", "Deathmatch", "GoldRush", "Paint", "BattleRoyale", "Campaign"};
    auto mode = [](core::Mode m) { return kModes[static_cast<std::size_t>(m)]; };
    if (const auto* lobby = std::get_if<protocol::presence::Lobby>(&p))
        return Json{{"state", "lobby"},
                    {"code", lobby->code},
                    {"mode", mode(lobby->mode)},
                    {"members", lobby->members},
                    {"capacity", lobby->capacity}};
    if (const auto* playing = std::get_if<protocol::presence::Playing>(&p))
        return Json{{"state", "playing"}, {"mode", mode(playing->mode)}};
    if (std::holds_alternative<protocol::presence::Online>(p)) return Json{{"state", "online"}};
    return Json{{"state", "offline"}};
}

Json crate_json(const protocol::CrateView& c) {
    return Json{{"id", c.id},
                {"tier", std::string(protocol::wire::kCrateTiers[static_cast<std::size_t>(c.tier)])},
                {"source", c.source},
                {"coins", c.coins},
                {"item_key", opt(c.item_key)},
                {"race", c.race ? Json(race_name(*c.race)) : Json(nullptr)},
                {"created_at", c.created_at}};
}

}  // namespace kestrova::webservice
