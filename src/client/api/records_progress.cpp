/*
 * Reads seasons, trophy road, crates, missions, claims and the pass through the shared record
 * layer. Functions with body in their name take a complete answer and log a refusal; those taking
 * a reader read one value within an answer. The crate tier can also be found from a bare name,
 * with no reader involved.
 */
#include "client/api/records_progress.hpp"

#include "client/api/record_read.hpp"

namespace kestrova::client::api {

using protocol::ClaimResult;
using protocol::ClaimTrophyResult;
using protocol::CrateView;
using protocol::MilestoneView;
using protocol::MissionView;
using protocol::OpenCrateResult;
using protocol::TrophyRoadView;
using R = JsonRead;

// Compares exactly, including case, and uses the position of the match as the enumerator: the
// third name gives the value 2. The name table must therefore keep the order of CrateTier.
Result<protocol::CrateTier, ReadError> crate_tier_variant_from_str(std::string_view name) {
    const auto& names = JsonEnum<protocol::CrateTier>::names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<protocol::CrateTier>(i);
    }
    // With no reader to supply an error, it is built here. Only the kind and the detail are filled
    // in, so the error tells no place in a text.
    ReadError e;
    e.kind = ReadErrorKind::UnlistedValue;
    e.detail = unlisted_detail(name, names);
    return Err(std::move(e));
}

Result<protocol::CrateTier, ReadError> crate_tier_from_json(R& in) { return read_at<protocol::CrateTier>(in); }
Result<std::optional<protocol::CrateTier>, ReadError> option_crate_tier_from_json(R& in) {
    return read_at<std::optional<protocol::CrateTier>>(in);
}
Result<std::optional<protocol::Race>, ReadError> option_race_from_json(R& in) {
    return read_at<std::optional<protocol::Race>>(in);
}
Result<CrateView, ReadError> crate_view_from_json(R& in) { return read_at<CrateView>(in); }
Result<std::optional<CrateView>, ReadError> option_crate_view_from_json(R& in) {
    return read_at<std::optional<CrateView>>(in);
}
Result<std::vector<MilestoneView>, ReadError> milestone_list_from_json(R& in) {
    return read_at<std::vector<MilestoneView>>(in);
}
Result<TrophyRoadView, ReadError> trophy_road_view_from_json(R& in) { return read_at<TrophyRoadView>(in); }
Result<std::vector<MissionView>, ReadError> mission_list_from_json(R& in) {
    return read_at<std::vector<MissionView>>(in);
}

Result<std::vector<protocol::SeasonInfo>, ReadError> season_list_body_from_json(std::string_view body) {
    return read_body<std::vector<protocol::SeasonInfo>>(body);
}
Result<ClaimResult, ReadError> claim_result_body_from_json(std::string_view body) {
    return read_body<ClaimResult>(body);
}
// Reads the same record as trophy_road_view_from_json, but as the complete answer, so text left
// after it is an error here.
Result<TrophyRoadView, ReadError> trophy_road_body_from_json(std::string_view body) {
    return read_body<TrophyRoadView>(body);
}
Result<ClaimTrophyResult, ReadError> claim_trophy_body_from_json(std::string_view body) {
    return read_body<ClaimTrophyResult>(body);
}
Result<std::vector<CrateView>, ReadError> crate_list_body_from_json(std::string_view body) {
    return read_body<std::vector<CrateView>>(body);
}
Result<OpenCrateResult, ReadError> open_crate_body_from_json(std::string_view body) {
    return read_body<OpenCrateResult>(body);
}
Result<protocol::PassView, ReadError> pass_body_from_json(std::string_view body) {
    return read_body<protocol::PassView>(body);
}

}  // namespace kestrova::client::api
