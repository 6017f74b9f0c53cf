#pragma once
// Inside the results module: the two extra options the screen may offer,
// opening a waiting crate and, after a ranked online match, watching a
// rewarded ad for coins. Each button lives while its condition holds.

#include <cstdint>
#include <string>

#include "client/texts.hpp"
#include "engine/app/schedule.hpp"

namespace kestrova::engine {
class World;
}

namespace kestrova::client::results {

// Markers: the crate button, an option the keys and pads reach like the
// others, after the ad's when both show; and the option button of index 2
// that offers the ad.
struct CrateOption {
    std::size_t index = 2;
};
struct AdOption {};

inline constexpr std::size_t kAdOptionIndex = 2;

// "OPEN CRATE! (3)"
std::string crate_option_text(Lang lang, std::uint32_t count);
// "Watch ad: +50 coins"
std::string ad_option_text(Lang lang, std::uint32_t coins);

// The ad option's press: true when the option is on screen and the ad was
// asked for.
bool press_ad_option(engine::World& world, std::size_t index);
// The crate option's: true when it is on screen and a crate's opening began.
bool press_crate_option(engine::World& world, std::size_t index);

// The two offers' systems, run only while an options box exists.
engine::SystemConfigs offer_systems();

}  // namespace kestrova::client::results
