/*
 * Holds the campaign menu's own words as one row per MenuText, with Portuguese, English and
 * Spanish in that order.
 */
#include "client/campaign/campaign_menu/texts.hpp"

#include <array>

namespace kestrova::client::campaign_menu {

namespace {

// In the order of MenuText.
const std::array<Names, 9> kTexts{{
    {"Desafios da comunidade", "Community Challenges", "Desafíos de la comunidad"},
    {"mais tempo\nchefes com menos vida", "more time\nweaker bosses", "más tiempo\njefes con menos vida"},
    {"como foi pensado", "as intended", "como fue pensado"},
    {"mais inimigos\nchefes mais fortes", "more enemies\nstronger bosses", "más enemigos\njefes más fuertes"},
    {"Mineiro", "Sapper", "Minero"},
    {"Goblin", "Goblin", "Goblin"},
    {"Anão", "Dwarf", "Enano"},
    {"Esqueleto", "Skeleton", "Esqueleto"},
    {"não concluída", "not cleared", "sin completar"},
}};

}  // namespace

// The key's value is the row index, unchecked: RaceHumano is 4 and finds the fifth row. A new key
// needs its row at the same position.
const std::string& menu_text(Lang lang, MenuText key) { return pick(kTexts[static_cast<std::size_t>(key)], lang); }

}  // namespace kestrova::client::campaign_menu
