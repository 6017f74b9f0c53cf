/*
 * Supplies the help pages' short words in the language asked for: captions from a local table,
 * trick names and sentences through the menu's formatters once the number is in range, and player
 * labels from a zero-based index.
 */
#include "client/tutorial/texts.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "client/menu/formatters.hpp"
#include "client/texts.hpp"
#include "client/ui/header.hpp"

namespace kestrova::client::tutorial {

namespace {

// Indexed by Button's numeric value, so the rows must keep the enum's order.
constexpr client::Tri kButtons[] = {
    {"Pular", "Skip", "Saltar"},
    {"Voltar", "Back", "Atrás"},
    {"Próximo", "Next", "Siguiente"},
    {"Jogar!", "Play!", "¡A jugar!"},
    {"Entendi", "Got it", "Entendido"},
};

std::uint8_t trick_row(std::uint8_t trick) { return trick < 9 ? trick : 0; }

}  // namespace

std::string_view button_label(Lang lang, Button button) { return kButtons[static_cast<std::size_t>(button)].pick(lang); }
std::string_view trick_name(Lang lang, std::uint8_t trick) {
    return menu::trick_name(lang, static_cast<core::Trick>(trick_row(trick)));
}
std::string_view trick_description(Lang lang, std::uint8_t trick) {
    return menu::trick_description(lang, static_cast<core::Trick>(trick_row(trick)));
}

std::string upper_first(std::string_view text) {
    if (text.empty()) return {};
    const auto lead = static_cast<unsigned char>(text[0]);
    // The lead byte gives the character's UTF-8 length, so an accented first letter such as "á"
    // (two bytes, the first 0xC3) reaches upper_case whole. The clamp below keeps a cut-off
    // character inside the text.
    std::size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    n = std::min(n, text.size());
    return ui::upper_case(text.substr(0, n)) + std::string(text.substr(n));
}

std::string trick_sentence(Lang lang, std::uint8_t trick) { return upper_first(trick_description(lang, trick)) + "."; }

std::string player_label(Lang lang, std::size_t player) {
    return fmt::format("{}{}", lang == Lang::En ? 'P' : 'J', player + 1);
}

}  // namespace kestrova::client::tutorial
