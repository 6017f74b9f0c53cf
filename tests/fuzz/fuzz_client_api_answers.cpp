// Any bytes as the body of every answer the account client reads: each
// reader gives a whole record or an error that describes itself, never a
// crash; the answer parser keeps success, refusal and status apart for
// every kind; and an account read straight from the text is the account read
// from the same body buffered first, refusals included.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/check.hpp"
#include "base/log.hpp"
#include "client/api/records_account.hpp"
#include "client/api/records_clan.hpp"
#include "client/api/records_friends.hpp"
#include "client/api/records_levels.hpp"
#include "client/api/records_progress.hpp"
#include "client/api/records_shop.hpp"
#include "client/api/records_sign_in.hpp"
#include "client/api/records_standings.hpp"
#include "client/api/reply.hpp"
#include "protocol/json/json_read.hpp"

namespace api = kestrova::client::api;
namespace json = kestrova::protocol::json;

namespace {

template <class T>
void check(const kestrova::Result<T, api::ReadError>& r) {
    if (!r) KESTROVA_CHECK(!api::describe(r.error()).empty(), "a refusal describes itself");
}

// The readers that the answers' own readers (the shop's, the clan's) will
// call, over the whole body.
template <auto Read>
void check_at(std::string_view body) {
    api::JsonRead in(body);
    auto r = Read(in);
    if (r) (void)in.finish();
    check(r);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A refused body is logged; the log's cost is not what is fuzzed.
    kestrova::log::set_level(kestrova::log::Level::Off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    check(api::verify_response_from_json(body));
    check(api::auth_response_from_json(body));
    check(api::friends_view_from_json(body));
    check(api::friend_added_from_json(body));
    check(api::leaderboard_page_from_json(body));
    check(api::profile_from_json(body));
    check(api::season_list_body_from_json(body));
    check(api::clan_search_body_from_json(body));
    check(api::claim_result_body_from_json(body));
    check(api::trophy_road_body_from_json(body));
    check(api::claim_trophy_body_from_json(body));
    check(api::crate_list_body_from_json(body));
    check(api::open_crate_body_from_json(body));
    check(api::pass_body_from_json(body));
    check(api::ads_body_from_json(body));
    check(api::level_page_from_body(body));
    check(api::level_detail_from_body(body));
    check(api::published_from_body(body));
    check(api::my_levels_from_body(body));
    check_at<api::offer_list_from_json>(body);
    check_at<api::option_clan_view_from_json>(body);
    check_at<api::level_problem_list_from_json>(body);
    check(api::shop_view_from_json(body));
    check(api::my_clan_from_json(body));
    check(api::api_error_from_body(body));
    check(api::level_problems_from_body(body));
    // Every kind's answer, as a success and as a refusal: a 2xx is a reply or
    // Http 200; an error status is always a failure carrying that status;
    // the parser never claims Network, which only the transport knows.
    for (std::uint8_t kind : {0, 1, 2, 4, 11, 12, 13, 14, 15, 18, 25, 27, 38, 41, 43, 45, 46, 47, 51, 53}) {
        auto ok = api::parse_api_response(kind, 200, body);
        if (!ok) {
            const auto* http = std::get_if<api::failure::Http>(&ok.error());
            KESTROVA_CHECK(http && http->status == 200, "an unreadable 2xx is Http 200");
        }
        auto refused = api::parse_api_response(kind, 409, body);
        KESTROVA_CHECK(!refused, "an error status is never a success");
        KESTROVA_CHECK(!std::holds_alternative<api::failure::Network>(refused.error()), "the parser never says Network");
    }

    auto direct = api::account_from_json(body);
    check(direct);
    api::JsonRead in(body);
    json::Value tree;
    if (!json::buffer_value(in, tree) || !in.finish()) return 0;
    auto held = api::account_from_content(tree);
    KESTROVA_CHECK(direct.has_value() == held.has_value(), "both readings accept the same bodies");
    if (direct) {
        KESTROVA_CHECK(*direct == *held, "both readings give the same account");
    } else {
        KESTROVA_CHECK(direct.error().kind == held.error().kind && direct.error().key == held.error().key &&
                           direct.error().record == held.error().record,
                       "both readings refuse alike");
    }
    return 0;
}
