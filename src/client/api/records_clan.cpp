/*
 * Binds the clan record types to the shared record layer: the functions taking a reader read one
 * value inside a larger answer, and the search function reads a complete body.
 */
#include "client/api/records_clan.hpp"

#include "client/api/record_read.hpp"

namespace kestrova::client::api {

using protocol::ClanBrief;
using protocol::ClanMember;
using protocol::ClanTierView;
using protocol::ClanView;
using R = JsonRead;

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
// Anything but white space after the array refuses the whole list, including the clans already
// read.
Result<std::vector<ClanBrief>, ReadError> clan_search_body_from_json(std::string_view body) {
    return read_body<std::vector<ClanBrief>>(body);
}

}  // namespace kestrova::client::api
