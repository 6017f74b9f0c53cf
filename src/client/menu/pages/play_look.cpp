/*
 * Supplies the fixed colours, blurbs and icons of the play tab, with the per-mode ones looked up
 * by the numeric value of core::Mode. Accent and blurb lookups go through playable(), which sends
 * an out-of-range mode to row 0, while mode_icon does its own range test and answers with a
 * separate sprite. Nothing here keeps mutable state.
 */
#include "client/menu/pages/play_look.hpp"

#include <array>

#include "client/menu/formatters.hpp"
#include "client/menu/texts.hpp"

namespace kestrova::client::play_tab {

using engine::render::srgb;

namespace look {
Color primary() { return srgb(0.925f, 0.949f, 0.988f); }
Color secondary() { return srgb(0.659f, 0.714f, 0.824f); }
Color gold() { return srgb(1.0f, 0.831f, 0.298f); }
Color section() { return srgb(0.95f, 0.80f, 0.45f); }
Color disabled() { return srgb(0.55f, 0.52f, 0.62f); }
Color panel_dark() { return srgb(0.047f, 0.063f, 0.110f); }
Color white() { return engine::render::linear(1, 1, 1, 1); }
}  // namespace look

namespace {

std::size_t playable(core::Mode mode) {
    const auto m = static_cast<std::size_t>(mode);
    return m < kPlayableModes ? m : 0;
}

// Rows follow the numeric order of core::Mode, and each row holds Portuguese, English, then
// Spanish. Reordering the enum without these rows would pair modes with the wrong text.
constexpr std::array<menu::Tri, kPlayableModes> kBlurbs{{
    {"o último de pé vence a rodada", "last standing wins the round", "gana la ronda el último en pie"},
    {"mais eliminações vence", "most knockouts wins", "más eliminaciones gana"},
    {"quem guardar mais ouro vence", "most gold banked wins", "gana quien guarde más oro"},
    {"quem pintar mais chão vence", "most floor painted wins", "gana quien pinte más suelo"},
    {"até 32: o último de pé vence", "up to 32: last standing wins", "hasta 32: gana el último"},
}};

}  // namespace

Color mode_accent(core::Mode mode) {
    static constexpr float kAccents[kPlayableModes][3] = {
        {0.92f, 0.36f, 0.30f}, {0.70f, 0.48f, 0.94f}, {0.98f, 0.78f, 0.32f},
        {0.96f, 0.46f, 0.76f}, {0.32f, 0.80f, 0.86f},
    };
    const auto& a = kAccents[playable(mode)];
    return srgb(a[0], a[1], a[2]);
}

std::string_view mode_blurb(Lang lang, core::Mode mode) { return kBlurbs[playable(mode)].pick(lang); }

std::string_view mode_summary(Lang lang, core::Mode mode) { return menu::mode_description(lang, mode); }

// Playable modes use consecutive sprites, so mode 0 gives 2483 and mode 4 gives 2487; anything
// beyond shares 2731.
sprites::SpriteId mode_icon(core::Mode mode) {
    const auto m = static_cast<sprites::SpriteId>(mode);
    return m < kPlayableModes ? 2483 + m : 2731;
}

}  // namespace kestrova::client::play_tab
