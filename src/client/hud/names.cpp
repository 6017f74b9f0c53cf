// Player display names: one rule for the cards, the feed, the team rows and
// the results, so a player is called the same everywhere.

#include <array>
#include <string_view>

#include "client/hud/hud.hpp"
#include "client/session/match.hpp"
#include "client/settings.hpp"

namespace kestrova::client::hud {
namespace {

struct Names3 {
    std::string_view pt, en, es;
};

// The return after the switch serves a value outside the three languages, which gets the Spanish
// text.
std::string_view pick3(const Names3& n, settings::Lang lang) {
    switch (lang) {
        case settings::Lang::Pt: return n.pt;
        case settings::Lang::En: return n.en;
        case settings::Lang::Es: return n.es;
    }
    return n.es;
}

constexpr std::array<Names3, 4> kColourNames{{
    {"Vermelho", "Red", "Rojo"},
    {"Azul", "Blue", "Azul"},
    {"Verde", "Green", "Verde"},
    {"Roxo", "Purple", "Morado"},
}};

constexpr Names3 kLocalHuman{"Você", "You", "Tú"};

constexpr std::array<std::string_view, 32> kBotNames{
    "Ana",  "Beto", "Caio", "Duda", "Edu",   "Fabi", "Gui",  "Helô", "Ivo", "Juca", "Kika",
    "Léo",  "Malu", "Nico", "Olga", "Pipo",  "Quim", "Rita", "Sami", "Tito", "Uli",  "Vavá",
    "Wil",  "Xande", "Yara", "Zeca", "Bia",  "Dani", "Gabi", "Lia", "Rafa", "Tati",
};

}  // namespace

std::string player_display_name(const session::Match& match, settings::Lang lang, std::size_t slot) {
    const auto* seats = match.online ? &match.online->names : nullptr;
    if (seats && slot < seats->size() && (*seats)[slot]) return *(*seats)[slot];

    std::string fallback;
    // Slots past the local players take a bot name by slot modulo 32, so slot 35 is "Duda" and
    // names repeat in larger matches. In other modes slots from 3 up share the last colour.
    if (match.game.mode == core::Mode::BattleRoyale)
        fallback = slot < match.local_players ? pick3(kLocalHuman, lang) : kBotNames[slot % kBotNames.size()];
    else
        fallback = pick3(kColourNames[slot < 3 ? slot : 3], lang);

    // A seated player may bear the very name chosen here; the prefix keeps the two apart.
    if (seats)
        for (const auto& seat : *seats)
            if (seat && *seat == fallback) return "Bot " + fallback;
    return fallback;
}

}  // namespace kestrova::client::hud
