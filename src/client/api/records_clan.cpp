#include "client/api/records_clan.hpp"

#include "client/api/record_read.hpp"

// The record readers sit in the reader's namespace, where the record
// layer's templates find them.
namespace kestrova::protocol::json {

// Declared before the tables whose members hold them.
bool read_value(JsonRead& in, protocol::ClanMember& out);
bool read_value(JsonRead& in, protocol::ClanTierView& out);
bool read_value(JsonRead& in, protocol::ClanView& out);
bool read_value(JsonRead& in, protocol::ClanBrief& out);

namespace {

using protocol::ClanBrief;
using protocol::ClanMember;
using protocol::ClanTierView;
using protocol::ClanView;
using R = JsonRead;

constexpr Field<R, ClanView> kClanView[] = {
    {"id", Need::Required, into<&ClanView::id, R>},
    {"name", Need::Required, into<&ClanView::name, R>},
    {"icon", Need::Required, into<&ClanView::icon, R>},
    {"color", Need::Required, into<&ClanView::color, R>},
    {"open", Need::Required, into<&ClanView::open, R>},
    {"owner", Need::Required, into<&ClanView::owner, R>},
    {"members", Need::Required, into<&ClanView::members, R>},
    {"wins", Need::Required, into<&ClanView::wins, R>},
    {"week_ends_at", Need::Required, into<&ClanView::week_ends_at, R>},
    {"tiers", Need::Required, into<&ClanView::tiers, R>},
    {"requests", Need::Defaulted, into<&ClanView::requests, R>},
};

constexpr Field<R, ClanMember> kClanMember[] = {
    {"id", Need::Required, into<&ClanMember::id, R>},
    {"nick", Need::Required, into<&ClanMember::nick, R>},
    {"wins", Need::Required, into<&ClanMember::wins, R>},
    {"race", Need::Defaulted, into<&ClanMember::race, R>},
    {"skin", Need::OptionalDefaulted, into<&ClanMember::skin, R>},
};

constexpr Field<R, ClanTierView> kClanTierView[] = {
    {"reached", Need::Required, into<&ClanTierView::reached, R>},
    {"received", Need::Required, into<&ClanTierView::received, R>},
};

constexpr Field<R, ClanBrief> kClanBrief[] = {
    {"id", Need::Required, into<&ClanBrief::id, R>},
    {"name", Need::Required, into<&ClanBrief::name, R>},
    {"icon", Need::Required, into<&ClanBrief::icon, R>},
    {"color", Need::Required, into<&ClanBrief::color, R>},
    {"open", Need::Required, into<&ClanBrief::open, R>},
    {"members", Need::Required, into<&ClanBrief::members, R>},
};

}  // namespace

bool read_value(R& in, ClanView& out) { return read_record(in, "ClanView", std::span(kClanView), out); }
bool read_value(R& in, ClanMember& out) { return read_record(in, "ClanMember", std::span(kClanMember), out); }
bool read_value(R& in, ClanTierView& out) {
    return read_record(in, "ClanTierView", std::span(kClanTierView), out);
}
bool read_value(R& in, ClanBrief& out) { return read_record(in, "ClanBrief", std::span(kClanBrief), out); }

}  // namespace kestrova::protocol::json

namespace kestrova::client::api {

Result<std::optional<ClanView>, ReadError> option_clan_view_from_json(R& in) {
    return read_at<std::optional<ClanView>>(in);
}
Result<std::vector<ClanMember>, ReadError> clan_member_list_from_json(R& in) {
    return read_at<std::vector<ClanMember>>(in);
}
Result<std::vector<ClanTierView>, ReadError> clan_tier_list_from_json(R& in) {
    return read_at<std::vector<ClanTierView>>(in);
}
Result<ClanBrief, ReadError> clan_brief_from_json(R& in) { return read_at<ClanBrief>(in); }
Result<std::vector<ClanBrief>, ReadError> clan_search_body_from_json(std::string_view body) {
    return read_body<std::vector<ClanBrief>>(body);
}

}  // namespace kestrova::client::api
