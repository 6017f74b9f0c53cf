/*
 * Names a slot from its seat when it has one, else from fixed tables in the caller's language,
 * then checks that fallback against the online seats.
 */
#include "client/session/player_names.hpp"

#include <array>
#include <string_view>

#include "client/records/match.hpp"

namespace kestrova::client::session {
namespace {

const std::array<Names, 4>& colour_names() {
    static const std::array<Names, 4> kNames{{
        {"Vermelho", "Red", "Rojo"},
        {"Azul", "Blue", "Azul"},
        {"Verde", "Green", "Verde"},
        {"Roxo", "Purple", "Morado"},
    }};
    return kNames;
}

const Names& local_human() {
    static const Names kName{"Você", "You", "Tú"};
    return kName;
}

// Picked by slot modulo 32, so slots 0 to 31 differ and slot 32 would be "Ana" again.
constexpr std::array<std::string_view, 32> kBotNames{
    "Ana", "Beto",  "Caio", "Duda", "Edu",  "Fabi", "Gui",  "Helô", "Ivo",  "Juca", "Kika",
    "Léo", "Malu",  "Nico", "Olga", "Pipo", "Quim", "Rita", "Sami", "Tito", "Uli",  "Vavá",
    "Wil", "Xande", "Yara", "Zeca", "Bia",  "Dani", "Gabi", "Lia",  "Rafa", "Tati",
};

}  // namespace

std::string player_display_name(const session::Match& match, Lang lang, std::size_t slot) {
    if (const std::string* seated = seat_name(match, slot)) return *seated;
    const auto* seats = match.online ? &match.online->names : nullptr;

    std::string fallback;
    // Local humans hold the lowest slots here. In the other modes any slot from 3 up takes the
    // fourth colour.
    if (match.game.mode == core::Mode::BattleRoyale)
        fallback = slot < match.local_players ? std::string(pick(local_human(), lang))
                                              : std::string(kBotNames[slot % kBotNames.size()]);
    else
        fallback = pick(colour_names()[slot < 3 ? slot : 3], lang);

    // An online player may be called "Blue"; the unnamed slot 1 then shows as "Bot Blue".
    if (seats)
        for (const auto& seat : *seats)
            if (seat && *seat == fallback) return "Bot " + fallback;
    return fallback;
}

}  // namespace kestrova::client::session
