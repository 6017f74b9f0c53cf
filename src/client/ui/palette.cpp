#include "client/ui/palette.hpp"

namespace kestrova::client::ui {

engine::render::Color palette_colour(std::size_t index) {
    const Rgb& c = palette_rgb(index);
    return engine::render::srgb(c[0], c[1], c[2], 1);
}

engine::render::Color slot_colour(std::size_t slot) {
    const Rgb& c = slot_rgb(slot);
    return engine::render::srgb(c[0], c[1], c[2], 1);
}

Rgb toward_white(Rgb c, float amount) {
    for (float& v : c) v += (1 - v) * amount;
    return c;
}

Rgb toward_black(Rgb c, float amount) {
    for (float& v : c) v *= 1 - amount;
    return c;
}

}  // namespace kestrova::client::ui
