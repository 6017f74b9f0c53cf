#pragma once
// An invented community of twelve levels for the captures of the editor and
// its level browser: the web-service client's test hook answers the level
// requests from them, so the pictures show a believable community without a
// server. Nothing is stored; every answer is rebuilt from the templates and
// comes out the same in every run.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "client/api/api_request.hpp"
#include "client/api/reply.hpp"
#include "core/maps/custom.hpp"
#include "protocol/web_levels.hpp"

namespace kestrova::client::autoshot::fake_maps {

struct FakeLevel {
    std::string_view code;  // six characters
    std::string_view name;
    std::string_view author;
    std::string_view description;  // in Portuguese
    core::CustomMap (*map)();
    std::span<const std::string_view> modes;
    std::span<const std::string_view> tags;
    std::int32_t star_sum = 0;
    std::int32_t votes = 0;
    std::int32_t difficulty = 1;  // 1 to 4
    std::int32_t players = 0;
    std::int32_t matches = 0;
    bool featured = false;
};

std::span<const FakeLevel> fake_levels();

// The player's own published levels, in order.
std::span<const std::string_view> own_fake_level_codes();

// The card of template `n` as the service would send it.
protocol::LevelCard fake_level_card(std::size_t n, const FakeLevel& level);

// Takes codes from the front of `codes` up to and including the next that
// names a fake level (any letter case) and gives that level as one of the
// player's own, public and unreported; none once the codes run out.
std::optional<protocol::MyLevel> next_own_fake_level(std::span<const std::string_view>& codes);

// The hook's answer: the level lists, details, votes, plays, reports and the
// player's own levels are answered here; every other request (publishing
// among them) is none and goes to the service as usual.
std::optional<api::ApiResult> answer_fake_level_request(const api::ApiRequest& request);

}  // namespace kestrova::client::autoshot::fake_maps
