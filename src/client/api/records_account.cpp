#include "client/api/records_account.hpp"

#include "client/api/record_read.hpp"

// The record readers sit in the reader's namespace, where the record
// layer's templates find them.
namespace kestrova::protocol::json {

namespace {

using protocol::Account;
using protocol::Presence;
using protocol::SeasonInfo;
using protocol::Stats;
namespace presence = protocol::presence;

template <class Src>
constexpr Field<Src, SeasonInfo> kSeasonInfo[] = {
    {"id", Need::Required, into<&SeasonInfo::id, Src>},
    {"name", Need::Required, into<&SeasonInfo::name, Src>},
    {"starts_at", Need::Required, into<&SeasonInfo::starts_at, Src>},
    {"ends_at", Need::Optional, into<&SeasonInfo::ends_at, Src>},
};

template <class Src>
constexpr Field<Src, Account> kAccount[] = {
    {"id", Need::Required, into<&Account::id, Src>},
    {"nick", Need::Required, into<&Account::nick, Src>},
    {"email", Need::Required, into<&Account::email, Src>},
    {"season", Need::Required, into<&Account::season, Src>},
    {"modes", Need::Required, into<&Account::modes, Src>},
    {"total", Need::Required, into<&Account::total, Src>},
    {"total_position", Need::Optional, into<&Account::total_position, Src>},
    {"nick_change_at", Need::Optional, into<&Account::nick_change_at, Src>},
    {"coins", Need::Defaulted, into<&Account::coins, Src>},
    {"skin", Need::Optional, into<&Account::skin, Src>},
    {"diamonds", Need::Defaulted, into<&Account::diamonds, Src>},
    {"dynamite", Need::Optional, into<&Account::dynamite, Src>},
    {"celebration", Need::Optional, into<&Account::celebration, Src>},
    {"frame", Need::Optional, into<&Account::frame, Src>},
    {"tombstone", Need::Optional, into<&Account::tombstone, Src>},
    {"emotes", Need::Defaulted, into<&Account::emotes, Src>},
    {"birth_year", Need::Optional, into<&Account::birth_year, Src>},
    {"race", Need::Defaulted, into<&Account::race, Src>},
    {"all_time_peak", Need::Defaulted, into<&Account::all_time_peak, Src>},
    {"races_unlocked", Need::Defaulted, into<&Account::races_unlocked, Src>},
    {"clan", Need::Optional, into<&Account::clan, Src>},
    {"pending_crates", Need::Defaulted, into<&Account::pending_crates, Src>},
};

template <class Src>
constexpr Field<Src, Stats> kStats[] = {
    {"games", Need::Required, into<&Stats::games, Src>},
    {"wins", Need::Required, into<&Stats::wins, Src>},
    {"kills", Need::Required, into<&Stats::kills, Src>},
    {"deaths", Need::Required, into<&Stats::deaths, Src>},
};

template <class Src>
constexpr Field<Src, presence::Lobby> kLobby[] = {
    {"code", Need::Required, into<&presence::Lobby::code, Src>},
    {"mode", Need::Required, into_with<&presence::Lobby::mode, &read_presence_mode<Src>, Src>},
    {"members", Need::Required, into<&presence::Lobby::members, Src>},
    {"capacity", Need::Required, into<&presence::Lobby::capacity, Src>},
};

template <class Src>
constexpr Field<Src, presence::Playing> kPlaying[] = {
    {"mode", Need::Required, into_with<&presence::Playing::mode, &read_presence_mode<Src>, Src>},
};

// The variant named by the tag, from the held members (object form) or from
// the rest of the array (array form); the offline and online forms have no
// members, so whatever else an object holds is skipped.
template <class Src, bool kHeld>
bool read_presence_variant(Src& in, std::size_t variant, Presence& out) {
    const auto read = [&]<class Alt>(std::string_view record, std::span<const Field<Src, Alt>> fields) {
        if constexpr (kHeld) return read_variant_members<Alt>(in, record, fields, out);
        else return read_variant_items<Alt>(in, record, fields, out);
    };
    using Offline = std::span<const Field<Src, presence::Offline>>;
    using Online = std::span<const Field<Src, presence::Online>>;
    using Lobby = std::span<const Field<Src, presence::Lobby>>;
    using Playing = std::span<const Field<Src, presence::Playing>>;
    switch (variant) {
        case 0: return read("Presence::Offline", Offline{});
        case 1: return read("Presence::Online", Online{});
        case 2: return read("Presence::Lobby", Lobby(kLobby<Src>));
        default: return read("Presence::Playing", Playing(kPlaying<Src>));
    }
}

}  // namespace

bool read_value(JsonRead& in, SeasonInfo& out) {
    return read_record(in, "SeasonInfo", std::span(kSeasonInfo<JsonRead>), out);
}
bool read_value(TreeRead& in, SeasonInfo& out) {
    return read_record(in, "SeasonInfo", std::span(kSeasonInfo<TreeRead>), out);
}
bool read_value(JsonRead& in, Account& out) { return read_record(in, "Account", std::span(kAccount<JsonRead>), out); }
bool read_value(TreeRead& in, Account& out) { return read_record(in, "Account", std::span(kAccount<TreeRead>), out); }
bool read_value(JsonRead& in, Stats& out) { return read_record(in, "Stats", std::span(kStats<JsonRead>), out); }
bool read_value(JsonRead& in, Presence& out) {
    return read_tagged<JsonRead, Presence>(in, "Presence", "state", kPresenceTags,
                                           read_presence_variant<TreeRead, true>,
                                           read_presence_variant<JsonRead, false>, out);
}

}  // namespace kestrova::protocol::json

namespace kestrova::client::api {

Result<Account, ReadError> account_from_json(std::string_view body) { return read_body<Account>(body); }
Result<Account, ReadError> account_from_json(JsonRead& in) { return read_at<Account>(in); }
Result<Account, ReadError> account_from_content(const json::Value& value) {
    TreeRead in(value);
    return read_at<Account>(in);
}

Result<SeasonInfo, ReadError> season_info_from_json(JsonRead& in) { return read_at<SeasonInfo>(in); }
Result<protocol::Race, ReadError> race_from_content(const json::Value& value) {
    TreeRead in(value);
    return read_at<protocol::Race>(in);
}

Result<Presence, ReadError> presence_from_json(JsonRead& in) { return read_at<Presence>(in); }
Result<Stats, ReadError> stats_from_json(JsonRead& in) { return read_at<Stats>(in); }
Result<protocol::MilestoneScope, ReadError> milestone_scope_from_json(JsonRead& in) {
    return read_at<protocol::MilestoneScope>(in);
}

}  // namespace kestrova::client::api
