/*
 * Reads the account and the small records shared with other answers by naming the record type to
 * the common record layer. Text bodies go through read_body, which also refuses trailing text,
 * while the reader overloads continue from where their caller stands.
 */
#include "client/api/records_account.hpp"

#include "client/api/record_read.hpp"

namespace kestrova::client::api {

using protocol::Account;
using protocol::Presence;
using protocol::SeasonInfo;
using protocol::Stats;

Result<Account, ReadError> account_from_json(std::string_view body) { return read_body<Account>(body); }
Result<Account, ReadError> account_from_json(JsonRead& in) { return read_at<Account>(in); }
// Walks the already parsed value with TreeRead, so the same record description serves both text
// and buffered input.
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
