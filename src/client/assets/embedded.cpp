// The bytes the build carries inside the program (src/client/assets/deps.cmake).
#include <array>

#include "client/assets/assets.hpp"
#include "embedded/atlas_page_00.hpp"
#include "embedded/atlas_page_01.hpp"
#include "embedded/atlas_page_02.hpp"
#include "embedded/atlas_page_03.hpp"
#include "embedded/atlas_page_04.hpp"
#include "embedded/atlas_page_05.hpp"
#include "embedded/atlas_page_06.hpp"
#include "embedded/atlas_page_07.hpp"
#include "embedded/atlas_page_08.hpp"
#include "embedded/atlas_page_09.hpp"
#include "embedded/atlas_page_10.hpp"
#include "embedded/atlas_page_11.hpp"
#include "embedded/atlas_page_12.hpp"
#include "embedded/atlas_page_13.hpp"
#include "embedded/atlas_page_14.hpp"
#include "embedded/atlas_page_15.hpp"
#include "embedded/atlas_page_16.hpp"
#include "embedded/atlas_page_17.hpp"
#include "embedded/atlas_page_18.hpp"
#include "embedded/atlas_page_19.hpp"
#include "embedded/atlas_page_20.hpp"
#include "embedded/atlas_page_21.hpp"
#include "embedded/atlas_page_22.hpp"
#include "embedded/atlas_page_23.hpp"
#include "embedded/atlas_page_24.hpp"
#include "embedded/atlas_page_25.hpp"
#include "embedded/atlas_page_26.hpp"
#include "embedded/atlas_page_27.hpp"
#include "embedded/atlas_page_28.hpp"
#include "embedded/atlas_page_29.hpp"
#include "embedded/atlas_page_30.hpp"
#include "embedded/atlas_page_31.hpp"
#include "embedded/atlas_page_32.hpp"
#include "embedded/atlas_page_33.hpp"
#include "embedded/atlas_page_34.hpp"
#include "embedded/atlas_page_35.hpp"
#include "embedded/atlas_page_36.hpp"
#include "embedded/atlas_page_37.hpp"
#include "embedded/atlas_page_38.hpp"
#include "client/assets/default_picture.hpp"
#include "embedded/cave_texture.hpp"
#include "embedded/default_icon.hpp"
#include "embedded/lobby_background.hpp"
#include "embedded/lobby_background_mobile.hpp"
#include "embedded/text_font.hpp"
#include "embedded/ui_font.hpp"

namespace kestrova::client::assets {

std::span<const uint8_t> embedded_page_bytes(std::string_view name) {
    using Bytes = std::span<const uint8_t> (*)();
    namespace e = kestrova::embedded;
    static constexpr std::array<Bytes, PAGE_COUNT> pages = {
        e::atlas_page_00, e::atlas_page_01, e::atlas_page_02, e::atlas_page_03, e::atlas_page_04, e::atlas_page_05,
        e::atlas_page_06, e::atlas_page_07, e::atlas_page_08, e::atlas_page_09, e::atlas_page_10, e::atlas_page_11,
        e::atlas_page_12, e::atlas_page_13, e::atlas_page_14, e::atlas_page_15, e::atlas_page_16, e::atlas_page_17,
        e::atlas_page_18, e::atlas_page_19, e::atlas_page_20, e::atlas_page_21, e::atlas_page_22, e::atlas_page_23,
        e::atlas_page_24, e::atlas_page_25, e::atlas_page_26, e::atlas_page_27, e::atlas_page_28, e::atlas_page_29,
        e::atlas_page_30, e::atlas_page_31, e::atlas_page_32, e::atlas_page_33, e::atlas_page_34, e::atlas_page_35,
        e::atlas_page_36, e::atlas_page_37, e::atlas_page_38,
    };
    for (size_t i = 0; i < PAGE_COUNT; ++i)
        if (PAGE_SPECS[i].name == name) return pages[i]();
    return {};
}

std::span<const uint8_t> embedded_cave_texture() { return embedded::cave_texture(); }
std::span<const uint8_t> embedded_lobby_background() { return embedded::lobby_background(); }
std::span<const uint8_t> embedded_lobby_background_mobile() { return embedded::lobby_background_mobile(); }
std::span<const uint8_t> embedded_default_picture() { return embedded::default_icon(); }
std::span<const uint8_t> embedded_text_font() { return embedded::text_font(); }
std::span<const uint8_t> embedded_ui_font() { return embedded::ui_font(); }

}  // namespace kestrova::client::assets
