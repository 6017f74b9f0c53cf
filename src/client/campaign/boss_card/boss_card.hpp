#pragma once
// The boss card: as a campaign boss level begins, a tilted band pops in over
// the dimmed arena with the boss's portrait, its title, its name in capitals
// and a tagline in quotes, and goes after a second and a half, or at a key,
// a pad button or a press once it has shown for 0.4 s. The match goes on
// beneath it.

#include <cstdint>
#include <string>

#include "client/texts.hpp"

namespace kestrova::engine {
class App;
class World;
}  // namespace kestrova::engine

namespace kestrova::client::boss_card {

// Resource.
struct CardState {
    std::uint32_t last_step = 0;  // the match's step counter on the previous frame
    float start = 0;              // clock seconds when the card was shown
    float duration = 0;           // 1.55 s, or 0.75 s at minimal effects
    std::uint8_t kind = 255;      // the boss kind whose card this match showed; 255 none
    bool showing = false;
    friend bool operator==(const CardState&, const CardState&) = default;
};

// Components: the card's full-screen layer, and its tilted band.
struct BossCardRoot {};
struct BossCardBand {};

// What the card says of a boss kind (0..10 in the kinds' order).
struct CardWords {
    std::string title, name, tagline;  // the name in capitals, the tagline in quotes
};
// `stage_name` is the boss stage's name (empty when it cannot be built: the
// id stands in); a disguised false heart reads as the Golden Heart.
CardWords card_words(std::uint8_t kind, Lang lang, const std::string& stage_name, bool disguised);
// The band's scale `d` seconds into a card of `duration`.
float band_scale(float d, float duration);

// Ends the card, once it has shown for 0.4 s.
void dismiss_boss_card_on_press(engine::World& world);

void plugin(engine::App& app);

}  // namespace kestrova::client::boss_card
