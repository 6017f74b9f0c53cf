#include "client/api/records_progress.hpp"

#include "client/api/record_read.hpp"

// The record readers sit in the reader's namespace, where the record
// layer's templates find them.
namespace kestrova::protocol::json {

// Declared before the tables whose members hold them.
bool read_value(JsonRead& in, protocol::MilestoneView& out);
bool read_value(JsonRead& in, protocol::TrophyRoadView& out);
bool read_value(JsonRead& in, protocol::CrateView& out);

namespace {

using protocol::ClaimResult;
using protocol::ClaimTrophyResult;
using protocol::CrateView;
using protocol::MilestoneView;
using protocol::MissionView;
using protocol::OpenCrateResult;
using protocol::TrophyRoadView;
using R = JsonRead;

// The optional members of these records may end an array form early.
constexpr Need kOptionalAtTheEnd = Need::OptionalDefaulted;

constexpr Field<R, MilestoneView> kMilestoneView[] = {
    {"trophies", Need::Required, into<&MilestoneView::trophies, R>},
    {"scope", Need::Required, into<&MilestoneView::scope, R>},
    {"reached", Need::Required, into<&MilestoneView::reached, R>},
    {"claimed", Need::Required, into<&MilestoneView::claimed, R>},
    {"race", kOptionalAtTheEnd, into<&MilestoneView::race, R>},
    {"crate_tier", kOptionalAtTheEnd, into<&MilestoneView::crate_tier, R>},
    {"coins", Need::Required, into<&MilestoneView::coins, R>},
    {"item_key", kOptionalAtTheEnd, into<&MilestoneView::item_key, R>},
};

constexpr Field<R, TrophyRoadView> kTrophyRoadView[] = {
    {"all_time_peak", Need::Required, into<&TrophyRoadView::all_time_peak, R>},
    {"season_peak", Need::Required, into<&TrophyRoadView::season_peak, R>},
    {"season_id", Need::Required, into<&TrophyRoadView::season_id, R>},
    {"races_unlocked", Need::Defaulted, into<&TrophyRoadView::races_unlocked, R>},
    {"milestones", Need::Defaulted, into<&TrophyRoadView::milestones, R>},
    {"pending_crates", Need::Defaulted, into<&TrophyRoadView::pending_crates, R>},
};

constexpr Field<R, CrateView> kCrateView[] = {
    {"id", Need::Required, into<&CrateView::id, R>},
    {"tier", Need::Required, into<&CrateView::tier, R>},
    {"source", Need::Required, into<&CrateView::source, R>},
    {"coins", Need::Required, into<&CrateView::coins, R>},
    {"item_key", kOptionalAtTheEnd, into<&CrateView::item_key, R>},
    {"race", kOptionalAtTheEnd, into<&CrateView::race, R>},
    {"created_at", Need::Required, into<&CrateView::created_at, R>},
};

constexpr Field<R, OpenCrateResult> kOpenCrateResult[] = {
    {"id", Need::Required, into<&OpenCrateResult::id, R>},
    {"tier", Need::Required, into<&OpenCrateResult::tier, R>},
    {"coins", Need::Required, into<&OpenCrateResult::coins, R>},
    {"duplicate_coins", Need::Defaulted, into<&OpenCrateResult::duplicate_coins, R>},
    {"total_coins", Need::Required, into<&OpenCrateResult::total_coins, R>},
    {"balance", Need::Required, into<&OpenCrateResult::balance, R>},
    {"item_key", kOptionalAtTheEnd, into<&OpenCrateResult::item_key, R>},
    {"duplicate_converted", Need::Defaulted, into<&OpenCrateResult::duplicate_converted, R>},
    {"race", kOptionalAtTheEnd, into<&OpenCrateResult::race, R>},
    {"already_opened", Need::Defaulted, into<&OpenCrateResult::already_opened, R>},
};

constexpr Field<R, ClaimTrophyResult> kClaimTrophyResult[] = {
    {"road", Need::Required, into<&ClaimTrophyResult::road, R>},
    {"coins", Need::Required, into<&ClaimTrophyResult::coins, R>},
    {"crate_created", kOptionalAtTheEnd, into<&ClaimTrophyResult::crate_created, R>},
    {"unlocked_race", kOptionalAtTheEnd, into<&ClaimTrophyResult::unlocked_race, R>},
    {"item_granted", kOptionalAtTheEnd, into<&ClaimTrophyResult::item_granted, R>},
    {"duplicate_coins", Need::Defaulted, into<&ClaimTrophyResult::duplicate_coins, R>},
    {"already_claimed", Need::Defaulted, into<&ClaimTrophyResult::already_claimed, R>},
};

constexpr Field<R, ClaimResult> kClaimResult[] = {
    {"gained", Need::Required, into<&ClaimResult::gained, R>},
    {"coins", Need::Required, into<&ClaimResult::coins, R>},
    {"crates_created", Need::Defaulted, into<&ClaimResult::crates_created, R>},
    {"races_unlocked", Need::Defaulted, into<&ClaimResult::races_unlocked, R>},
};

}  // namespace

bool read_value(R& in, MilestoneView& out) {
    return read_record(in, "MilestoneView", std::span(kMilestoneView), out);
}
bool read_value(R& in, TrophyRoadView& out) {
    return read_record(in, "TrophyRoadView", std::span(kTrophyRoadView), out);
}
bool read_value(R& in, CrateView& out) { return read_record(in, "CrateView", std::span(kCrateView), out); }
bool read_value(R& in, OpenCrateResult& out) {
    return read_record(in, "OpenCrateResult", std::span(kOpenCrateResult), out);
}
bool read_value(R& in, ClaimTrophyResult& out) {
    return read_record(in, "ClaimTrophyResult", std::span(kClaimTrophyResult), out);
}
bool read_value(R& in, ClaimResult& out) { return read_record(in, "ClaimResult", std::span(kClaimResult), out); }

}  // namespace kestrova::protocol::json

namespace kestrova::client::api {

Result<protocol::CrateTier, ReadError> crate_tier_variant_from_str(std::string_view name) {
    const auto& names = JsonEnum<protocol::CrateTier>::names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<protocol::CrateTier>(i);
    }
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
