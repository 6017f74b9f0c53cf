#pragma once
// The atlas pages the program carries, in page order: the index is the page
// number every sprite lookup uses. The art generator reads the same list, so
// the pages it draws and the pages the program loads cannot drift apart.

#include <array>
#include <cstdint>
#include <string_view>

namespace kestrova::client::assets {

struct PageSpec {
    std::string_view name;   // selects the carried image
    std::string_view sheet;  // the name without its trailing "_<number>"
    uint32_t width = 2048;
    uint32_t height = 0;
    // Texel density against the normal one. The campaign's creatures are
    // drawn at twice it and carried at it: a level shows a world unit on
    // fewer than four pixels up to a 1920 x 1080 window, and a level with
    // every kind on screen held 90 MiB more at the drawn density.
    float scale = 1.0f;
};

inline constexpr size_t PAGE_COUNT = 39;

inline constexpr std::array<PageSpec, PAGE_COUNT> PAGE_SPECS = {{
    {"ui_hd_0", "ui_hd", 2048, 1384, 1.0f},
    {"world_base_0", "world_base", 2048, 2019, 1.0f},
    {"world_base_1", "world_base", 2048, 2039, 1.0f},
    {"world_base_2", "world_base", 2048, 1178, 1.0f},
    {"lobby_heroes_0", "lobby_heroes", 2048, 1735, 1.0f},
    {"tiles_regions_0", "tiles_regions", 2048, 1235, 1.0f},
    {"skins_pack_0", "skins_pack", 2048, 2039, 1.0f},
    {"skins_pack_1", "skins_pack", 2048, 2039, 1.0f},
    {"skins_pack_2", "skins_pack", 2048, 2039, 1.0f},
    {"skins_pack_3", "skins_pack", 2048, 2039, 1.0f},
    {"skins_pack_4", "skins_pack", 2048, 2039, 1.0f},
    {"skins_pack_5", "skins_pack", 2048, 2039, 1.0f},
    {"skins_pack_6", "skins_pack", 2048, 2039, 1.0f},
    {"skins_pack_7", "skins_pack", 2048, 292, 1.0f},
    {"campaign_enemies_0", "campaign_enemies", 2048, 1858, 1.0f},
    {"campaign_enemies_1", "campaign_enemies", 2048, 1972, 1.0f},
    {"campaign_enemies_2", "campaign_enemies", 2048, 1924, 1.0f},
    {"campaign_enemies_3", "campaign_enemies", 2048, 1981, 1.0f},
    {"campaign_enemies_4", "campaign_enemies", 2048, 1933, 1.0f},
    {"campaign_enemies_5", "campaign_enemies", 2048, 1950, 1.0f},
    {"campaign_enemies_6", "campaign_enemies", 2048, 1992, 1.0f},
    {"campaign_enemies_7", "campaign_enemies", 2048, 1631, 1.0f},
    {"boss_perfuratriz_0", "boss_perfuratriz", 2048, 451, 1.0f},
    {"boss_estopim_0", "boss_estopim", 2048, 340, 1.0f},
    {"boss_drusa_0", "boss_drusa", 2048, 734, 1.0f},
    {"boss_mandibula_0", "boss_mandibula", 2048, 1151, 1.0f},
    {"boss_cupim_rei_0", "boss_cupim_rei", 2048, 1030, 1.0f},
    {"boss_maria_fumaca_0", "boss_maria_fumaca", 2048, 1623, 1.0f},
    {"boss_mao_do_poco_0", "boss_mao_do_poco", 2048, 1224, 1.0f},
    {"boss_salamandra_0", "boss_salamandra", 2048, 1897, 1.0f},
    {"boss_bagre_0", "boss_bagre", 2048, 1160, 1.0f},
    {"boss_falso_coracao_0", "boss_falso_coracao", 2048, 1125, 1.0f},
    {"boss_mae_kelmita_0", "boss_mae_kelmita", 2048, 1414, 1.0f},
    {"boss_mae_kelmita_1", "boss_mae_kelmita", 2048, 1767, 1.0f},
    {"boss_mae_kelmita_2", "boss_mae_kelmita", 2048, 1286, 1.0f},
    {"story_0", "story", 2048, 1798, 1.0f},
    {"story_1", "story", 2048, 899, 1.0f},
    {"campaign_enemies_8", "campaign_enemies", 2048, 1372, 1.0f},
    {"campaign_enemies_9", "campaign_enemies", 2048, 1098, 1.0f},
}};

// How many cells each page's cell list holds (8,714 in all).
inline constexpr std::array<uint16_t, PAGE_COUNT> PAGE_CELL_COUNTS = {
    388, 383, 537, 432, 56, 531, 651, 651, 651, 651, 651, 651, 651, 67, 82, 107, 110, 116, 130,
    146, 163, 149, 20, 51, 58, 34, 54, 58, 43, 63, 46, 32, 20, 20, 46, 8, 4, 111, 92,
};

// World units per texel of a page drawn in the world; 0.25 for a page
// number beyond the list.
constexpr float page_world_scale(size_t page) {
    return page < PAGE_COUNT ? PAGE_SPECS[page].scale * 0.25f : 0.25f;
}

}  // namespace kestrova::client::assets
