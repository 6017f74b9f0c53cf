/*
 * Instantiates the record layer's templates for the shop: offers are read at the position of a
 * reader passed in, the two ad answers from a whole body.
 */
#include "client/api/records_shop.hpp"

#include "client/api/record_read.hpp"

namespace kestrova::client::api {

Result<std::vector<protocol::Offer>, ReadError> offer_list_from_json(JsonRead& in) {
    return read_at<std::vector<protocol::Offer>>(in);
}
Result<protocol::AdsView, ReadError> ads_body_from_json(std::string_view body) {
    return read_body<protocol::AdsView>(body);
}
Result<protocol::AdReward, ReadError> ad_reward_body_from_json(std::string_view body) {
    return read_body<protocol::AdReward>(body);
}

}  // namespace kestrova::client::api
