#include "client/menu/titles.hpp"

#include <array>

#include "client/menu/neighbours.hpp"

namespace kestrova::client::menu {

namespace {

constexpr std::array<Tri, kMenuPageCount> kTitles{{
    {"Início", "Home", "Inicio"},
    {"Nova partida", "New match", "Nueva partida"},
    {"Regras", "Rules", "Reglas"},
    {"Jogar com amigos", "Play with friends", "Jugar con amigos"},
    {"Sala privada", "Private room", "Sala privada"},
    {"Entrar", "Sign in", "Entrar"},
    {"Ranqueada", "Ranked", "Clasificatoria"},
    {"Ranqueada", "Ranked", "Clasificatoria"},
    {"Ranking", "Leaderboard", "Ranking"},
    {"", "", ""},
    {"Conta", "Account", "Cuenta"},
    {"Amigos", "Friends", "Amigos"},
    {"Loja", "Shop", "Tienda"},
    {"Clã", "Clan", "Clan"},
    {"Trilha de Troféus", "Trophy Road", "Senda de Trofeos"},
    {"Opções", "Options", "Opciones"},
    {"Controles", "Controls", "Controles"},
    {"", "", ""},
    {"Teste de som", "Sound test", "Prueba de sonido"},
}};

}  // namespace

std::string page_title(MenuPage page, std::uint64_t arg, Lang lang, std::uint8_t mode, const net::Net* net,
                       const online_menu::OnlineUi*) {
    switch (page) {
        case MenuPage::Rules: {
            std::string out{kTitles[2].pick(lang)};
            out += " - ";
            out += mode_name(lang, mode < 6 ? mode : 0);
            return out;
        }
        case MenuPage::Room:
            if (net && net->room && net->room->ranked) return std::string(kTitles[6].pick(lang));
            return std::string(kTitles[4].pick(lang));
        // The profile shows its player's nickname, which arrives with the
        // profile page's own state.
        case MenuPage::Profile:
            return {};
        case MenuPage::PlayerControls: {
            std::string out = player_label(lang, arg + 1);
            out += " (";
            out += slot_colour(lang, arg);
            out += ')';
            return out;
        }
        default: {
            const auto i = static_cast<std::size_t>(page);
            return std::string(kTitles[i < kTitles.size() ? i : 0].pick(lang));
        }
    }
}

std::string page_title_text(MenuPage page, std::uint64_t arg, Lang lang, std::uint8_t mode,
                            const TitleContext& context) {
    std::string title = page_title(page, arg, lang, mode, context.net, context.online);
    if (page == MenuPage::Rules && context.online_room) {
        const bool host =
            context.net && context.net->room && context.net->room->host == context.net->room->you;
        if (!host) {
            title += " (";
            title += menu_text(lang, MenuText::ReadOnly);
            title += ')';
        }
    }
    return title;
}

}  // namespace kestrova::client::menu
