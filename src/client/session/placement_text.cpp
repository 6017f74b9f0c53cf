/*
 * Words the result in one of three languages; the English ending alone varies with the number, so
 * that branch alone calls ordinal_suffix.
 */
#include "client/session/placement_text.hpp"

namespace kestrova::client::session {

std::string_view ordinal_suffix(std::uint32_t n) {
    const std::uint32_t tens = n % 100;
    // Tested before the last digit: 112 leaves 12 and gets "th", where its 2 alone would give
    // "nd"; 22 goes on to "nd".
    if (tens >= 11 && tens <= 13) return "th";
    switch (n % 10) {
        case 1:
            return "st";
        case 2:
            return "nd";
        case 3:
            return "rd";
        default:
            return "th";
    }
}

std::string placement_text(Lang lang, std::uint32_t place, std::uint32_t players) {
    const std::string p = std::to_string(place);
    const std::string of = std::to_string(players);
    switch (lang) {
        case Lang::Pt:
            return "Você ficou em " + p + "º de " + of;
        case Lang::Es:
            return "Quedaste " + p + "º de " + of;
        case Lang::En:
            break;
    }
    return "You placed " + p + std::string(ordinal_suffix(place)) + " of " + of;
}

}  // namespace kestrova::client::session
