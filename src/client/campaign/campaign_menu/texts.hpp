#pragma once
// The campaign menu's own texts, beside the campaign's shared table
// (campaign_texts.hpp), which holds every word the campaign screens share.

#include <cstdint>
#include <string>

#include "client/texts.hpp"

namespace kestrova::client::campaign_menu {

enum class MenuText : std::uint8_t {
    Challenges,
    EasyHint,
    NormalHint,
    HardHint,
    RaceHumano,
    RaceGoblin,
    RaceAnao,
    RaceEsqueleto,
    NotCleared,
};

const std::string& menu_text(Lang lang, MenuText key);

}  // namespace kestrova::client::campaign_menu
