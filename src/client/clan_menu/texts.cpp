/*
 * Turns the rows of the clan page into the words they show, in the player's language.
 * clan_row_text is the way in: it answers the rows that need no clan from the online records, and
 * passes the others to clan_rows_text once it has found a clan there. Both build their result
 * through label, where a value left out means that the row has nothing beside its label. No state
 * is kept here, so a row's text follows from the arguments and the constant tables.
 */
#include "client/clan_menu/texts.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "client/menu/formatters.hpp"
#include "client/menu/truncate.hpp"
#include "client/records/online_ui.hpp"
#include "client/shop/shop_texts.hpp"

namespace kestrova::client::clan_menu {
namespace {

using menu::MenuRowText;
using menu::Tri;
using text_input::TextField;

// A position in this table is the emblem's icon number, so reordering it renames the icons clans
// already have. The 7 in emblem_icon_name is the last position and has to follow the table's size.
constexpr std::array<Tri, 8> kIcons{{
    {"Picareta", "Pickaxe", "Pico"},
    {"Dinamite", "Dynamite", "Dinamita"},
    {"Fogo", "Fire", "Fuego"},
    {"Raio", "Bolt", "Rayo"},
    {"Escudo", "Shield", "Escudo"},
    {"Troféu", "Trophy", "Trofeo"},
    {"Portão", "Gate", "Portón"},
    {"Cadeado", "Lock", "Candado"},
}};
// Indexed by colour number in the same way, with the 7 in emblem_color_name as the last position.
constexpr std::array<Tri, 8> kColors{{
    {"Dourado", "Gold", "Dorado"},
    {"Vermelho", "Red", "Rojo"},
    {"Azul", "Blue", "Azul"},
    {"Verde", "Green", "Verde"},
    {"Roxo", "Purple", "Morado"},
    {"Laranja", "Orange", "Naranja"},
    {"Rosa", "Pink", "Rosa"},
    {"Branco", "White", "Blanco"},
}};

// Shared by both cuts in field_value, so a field keeps the same limit when typing begins or ends.
constexpr std::size_t kFieldChars = 26;

MenuRowText label(std::string text, std::optional<std::string> value = std::nullopt) {
    return MenuRowText{std::move(text), std::move(value)};
}
// Picks only the label; the value must already be in the right language.
MenuRowText label(Tri text, Lang lang, std::optional<std::string> value = std::nullopt) {
    return label(std::string(text.pick(lang)), std::move(value));
}

// What a field row shows: the text being typed (its end kept), else the
// stored one (its beginning kept), "—" for none.
std::string field_value(const menu::TextEdit* edit, TextField field, std::string_view stored) {
    // An empty buffer is handled here too, so clearing a field while typing does not bring up the
    // dash meant for an empty stored text.
    if (edit && edit->field == field) return menu::truncate_chars(edit->buffer, kFieldChars, true);
    if (stored.empty()) return "—";
    return menu::truncate_chars(stored, kFieldChars, false);
}

// The tests run from the furthest state back: a received tier is reported without asking about
// reached, and the missing wins are counted only when neither flag is set. Both flags come from
// the clan view; they are not worked out from its wins.
std::string tier_status(const protocol::ClanView& clan, std::size_t i, Lang lang) {
    // The view may carry fewer tiers than kClanTiers; a missing one is read as a default
    // ClanTierView instead of past the end.
    const protocol::ClanTierView tier = i < clan.tiers.size() ? clan.tiers[i] : protocol::ClanTierView{};
    if (tier.received) return std::string(Tri{"recebido", "received", "recibido"}.pick(lang));
    if (tier.reached)
        return std::string(Tri{"alcançada: vença uma pelo clã para receber",
                               "reached: win one for the clan to receive it",
                               "alcanzado: gana una por el clan para recibirlo"}
                               .pick(lang));
    const std::uint32_t goal = kClanTiers[i].goal;
    // The numbers are unsigned, so the comparison must come first: 25 wins towards 30 leave 5,
    // while 95 towards 90, with the tier not yet flagged as reached, give 0 instead of wrapping to
    // a huge number.
    const std::uint32_t left = clan.wins >= goal ? 0 : goal - clan.wins;
    // fmt::runtime is needed because the pattern is picked while running. Its placeholders are
    // then not checked when compiling, so every translation must keep ones that fit the arguments.
    return fmt::format(fmt::runtime(Tri{"faltam {}", "{} to go", "faltan {}"}.pick(lang)), left);
}

std::string tier_reward(std::size_t i, Lang lang) {
    const std::string coins = shop::reward_text(lang, {protocol::RewardKind::Coins, kClanTiers[i].coins, {}});
    // The sentence below names the clan frame whatever the item is, which fits the table as long
    // as Gold's is the only item. Another item would need its own wording.
    if (kClanTiers[i].item.empty()) return coins;
    return fmt::format(
        fmt::runtime(Tri{"{} e a moldura do clã", "{} and the clan frame", "{} y el marco del clan"}.pick(lang)),
        coins);
}

// Each armed flag matters to one row: armed_leave is read by Leave and armed_member by Member, and
// the other rows ignore them.
MenuRowText clan_rows_text(ClanEntry e, Lang lang, const protocol::ClanView& clan, bool armed_leave,
                           bool armed_member) {
    const std::size_t i = e.index;
    switch (e.row) {
        case ClanRow::Header:
            return label(clan.name, fmt::format("{} {} · {}/{} · {}", emblem_icon_name(clan.icon, lang),
                                                emblem_color_name(clan.color, lang), clan.members.size(),
                                                kClanMemberLimit, open_state_word(clan.open, lang)));
        case ClanRow::WeeklyGoal: {
            // Takes one day in seconds off the end, so a week ending at 00:00 on the 8th is shown
            // as lasting until the 7th.
            const std::string day = shop::format_day_month(lang, clan.week_ends_at - 86'400);
            return label(Tri{"Meta da semana", "Weekly goal", "Meta de la semana"}, lang,
                         fmt::format(fmt::runtime(Tri{"{} vitórias ranqueadas, até {}", "{} ranked wins, until {}",
                                                      "{} victorias clasificatorias, hasta el {}"}
                                                      .pick(lang)),
                                     clan.wins, day));
        }
        case ClanRow::Tier:
            // This check also covers tier_reward and tier_status, which index kClanTiers by i
            // without one of their own.
            if (i >= kClanTiers.size()) return label("");
            return label(fmt::format(fmt::runtime(Tri{"{}: {} vitórias", "{}: {} wins", "{}: {} victorias"}.pick(lang)),
                                     kClanTiers[i].name.pick(lang), kClanTiers[i].goal),
                         tier_reward(i, lang) + " · " + tier_status(clan, i, lang));
        case ClanRow::Joining:
            return label(Tri{"Entrada", "Joining", "Entrada"}, lang,
                         std::string(clan.open ? Tri{"aberto: entra quem quiser", "open: anyone can join",
                                                     "abierto: entra quien quiera"}
                                                     .pick(lang)
                                               : Tri{"fechado: você aceita os pedidos", "closed: you accept requests",
                                                     "cerrado: tú aceptas los pedidos"}
                                                     .pick(lang)));
        case ClanRow::JoinRequest:
            if (i >= clan.requests.size()) return label("");
            return label(clan.requests[i].nick,
                         std::string(Tri{"Enter aceita · Esquerda recusa", "Enter accepts · Left refuses",
                                         "Enter acepta · Izquierda rechaza"}
                                         .pick(lang)));
        case ClanRow::Member: {
            if (i >= clan.members.size()) return label("");
            const protocol::ClanMember& m = clan.members[i];
            // While a removal waits to be confirmed, the question takes the place of the wins; the
            // nick stays, to show whom it concerns.
            if (armed_member)
                return label(m.nick, std::string(Tri{"Remover do clã?", "Remove from the clan?", "¿Quitar del clan?"}
                                                     .pick(lang)));
            const Tri wins = m.id == clan.owner ? Tri{"dono · {} vitórias", "owner · {} wins", "dueño · {} victorias"}
                                                : Tri{"{} vitórias", "{} wins", "{} victorias"};
            return label(m.nick, fmt::format(fmt::runtime(wins.pick(lang)), m.wins));
        }
        case ClanRow::Leave:
            // The warning replaces the label itself and leaves the value out, so row_line shows it
            // alone on the panel's button.
            return armed_leave ? label(Tri{"Sair mesmo? 24 horas sem outro clã",
                                           "Really leave? 24 hours without another clan",
                                           "¿Salir de verdad? 24 horas sin otro clan"},
                                       lang)
                               : label(Tri{"Sair do clã", "Leave the clan", "Salir del clan"}, lang);
        default:
            return label("");
    }
}

}  // namespace

// The explicit std::size_t lets the uint8_t and the literal be compared as one type. An icon of
// 200 becomes 7, "Lock" in English.
std::string_view emblem_icon_name(std::uint8_t icon, Lang lang) { return kIcons[std::min<std::size_t>(icon, 7)].pick(lang); }

std::string_view emblem_color_name(std::uint8_t color, Lang lang) {
    return kColors[std::min<std::size_t>(color, 7)].pick(lang);
}

std::string_view open_state_word(bool open, Lang lang) {
    return open ? Tri{"aberto", "open", "abierto"}.pick(lang) : Tri{"fechado", "closed", "cerrado"}.pick(lang);
}

MenuRowText clan_row_text(ClanEntry e, Lang lang, const menu::TextEdit* edit, const online_menu::OnlineUi& online) {
    const std::size_t i = e.index;
    const auto& confirm = online.clan_confirm;
    switch (e.row) {
        case ClanRow::Loading:
            return label(Tri{"Carregando…", "Loading…", "Cargando…"}, lang);
        case ClanRow::LoadFailed:
            return label(Tri{"Não deu para carregar o seu clã", "Couldn't load your clan", "No se pudo cargar tu clan"},
                         lang,
                         std::string(Tri{"Enter tenta de novo", "Enter tries again", "Enter lo intenta de nuevo"}.pick(lang)));
        case ClanRow::WaitNotice: {
            // Stays empty when no end of the wait is known, and the notice is then shown without a
            // date.
            std::optional<std::string> until;
            if (online.my_clan && online.my_clan->wait_until)
                until = menu::format_date(lang == Lang::En, *online.my_clan->wait_until);
            return label(Tri{"Você saiu de um clã: espere para entrar em outro", "You left a clan: wait to join another",
                             "Saliste de un clan: espera para entrar en otro"},
                         lang, std::move(until));
        }
        case ClanRow::NameField:
            return label(Tri{"Nome do clã", "Clan name", "Nombre del clan"}, lang,
                         field_value(edit, TextField::ClanName, online.new_clan_name));
        case ClanRow::Emblem:
            return label(Tri{"Emblema", "Emblem", "Emblema"}, lang,
                         std::string(emblem_icon_name(online.new_clan_icon, lang)));
        case ClanRow::Color:
            return label(Tri{"Cor", "Color", "Color"}, lang, std::string(emblem_color_name(online.new_clan_color, lang)));
        case ClanRow::Create:
            return label(Tri{"Criar clã", "Create clan", "Crear clan"}, lang);
        case ClanRow::SearchField:
            return label(Tri{"Procurar clã", "Find a clan", "Buscar clan"}, lang,
                         field_value(edit, TextField::ClanSearch, online.clan_query));
        case ClanRow::SearchResult: {
            if (i >= online.clan_results.size()) return label("");
            const protocol::ClanBrief& c = online.clan_results[i];
            const Tri hint = c.open ? Tri{"Enter entra", "Enter joins", "Enter entra"}
                                    : Tri{"Enter pede", "Enter asks", "Enter pide"};
            return label(c.name, fmt::format("{}/{} · {}", c.members, kClanMemberLimit, hint.pick(lang)));
        }
        case ClanRow::MyRequest: {
            // These are the requests the player has sent, unlike clan.requests, which the clan has
            // received.
            if (!online.my_clan || i >= online.my_clan->requests.size()) return label("");
            return label(online.my_clan->requests[i].name,
                         std::string(Tri{"Enter cancela o pedido", "Enter cancels the request",
                                         "Enter cancela el pedido"}
                                         .pick(lang)));
        }
        default:
            break;
    }
    // Rows not answered by the switch describe a clan, so both levels must hold a value before the
    // dereference below.
    if (!online.my_clan || !online.my_clan->clan) return label("");
    const bool armed_leave = confirm && confirm->row == static_cast<std::uint8_t>(ClanRow::Leave);
    // Compares row and index together: with member 2 armed, only Member row 2 asks the question
    // and rows 0 and 1 keep their wins. Leave is a single row, so its test above looks at the row
    // alone.
    const bool armed_member = confirm && *confirm == comp::ClanConfirm{static_cast<std::uint8_t>(ClanRow::Member),
                                                                       static_cast<std::uint32_t>(i)};
    return clan_rows_text(e, lang, *online.my_clan->clan, armed_leave, armed_member);
}

}  // namespace kestrova::client::clan_menu
