#include "client/api/records_shop.hpp"

#include "client/api/record_read.hpp"

// The record readers sit in the reader's namespace, where the record
// layer's templates find them.
namespace kestrova::protocol::json {

// Declared before the tables whose members hold them.
bool read_value(JsonRead& in, protocol::Offer& out);
bool read_value(JsonRead& in, protocol::AdsView& out);

namespace {

using protocol::AdReward;
using protocol::AdsView;
using protocol::Offer;
using R = JsonRead;

constexpr Field<R, Offer> kOffer[] = {
    {"key", Need::Required, into<&Offer::key, R>},
    {"currency", Need::Required, into<&Offer::currency, R>},
    {"price", Need::Required, into<&Offer::price, R>},
    {"full", Need::OptionalDefaulted, into<&Offer::full, R>},
};

constexpr Field<R, AdsView> kAdsView[] = {
    {"enabled", Need::Required, into<&AdsView::enabled, R>},
    {"left", Need::Required, into<&AdsView::left, R>},
    {"coins", Need::Required, into<&AdsView::coins, R>},
};

constexpr Field<R, AdReward> kAdReward[] = {
    {"gained", Need::Required, into<&AdReward::gained, R>},
    {"coins", Need::Required, into<&AdReward::coins, R>},
    {"ads", Need::Required, into<&AdReward::ads, R>},
};

}  // namespace

bool read_value(R& in, Offer& out) { return read_record(in, "Offer", std::span(kOffer), out); }
bool read_value(R& in, AdsView& out) { return read_record(in, "AdsView", std::span(kAdsView), out); }
bool read_value(R& in, AdReward& out) { return read_record(in, "AdReward", std::span(kAdReward), out); }

}  // namespace kestrova::protocol::json

namespace kestrova::client::api {

Result<std::vector<Offer>, ReadError> offer_list_from_json(R& in) { return read_at<std::vector<Offer>>(in); }
Result<AdsView, ReadError> ads_body_from_json(std::string_view body) { return read_body<AdsView>(body); }
Result<AdReward, ReadError> ad_reward_body_from_json(std::string_view body) { return read_body<AdReward>(body); }

}  // namespace kestrova::client::api
