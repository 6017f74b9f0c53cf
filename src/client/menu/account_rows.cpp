/*
 * Builds the row lists of the online menu pages and, in a separate pass, turns each row into its
 * words. The list functions store only a tag and a small number in an entry; account_rows_text
 * casts the tag back and reads the values from the context it is given, so a value can change
 * while the list stays as it is. For podium and standing rows the number is an index into data
 * that may have been replaced since, so the text side checks it again before use. Both passes go
 * through podium_rows, which keeps them agreed on where the podium comes from.
 */
#include "client/menu/account_rows.hpp"

#include <algorithm>
#include <string>
#include <variant>

#include "client/menu/formatters.hpp"
#include "client/menu/texts.hpp"
#include "client/menu/truncate.hpp"
#include "client/net/net.hpp"
#include "client/records/online_ui.hpp"
#include "client/text_input.hpp"
#include "client/text_rules.hpp"
#include "protocol/wire_keys.hpp"

namespace kestrova::client::menu {
namespace {

using T = AccountRowTag;

constexpr std::string_view kNoStanding = "\u2014";

// The meaning of `value` depends on the tag: a mode's index for RankedMode, an index into the
// podium or the page's rows for Podium and StandingRow. The other tags leave it at 0.
MenuEntry account_row(T tag, std::uint64_t value = 0) {
    MenuEntry e;
    e.kind = EntryKind::AccountRow;
    e.row = RowPayload{static_cast<std::uint64_t>(tag), value};
    return e;
}

// The rows standing on the podium: page 1's own, else the kept top.
const std::vector<protocol::BoardRow>* podium_rows(const comp::BoardUi& b) {
    // The loaded page's number decides, not the page the UI stands on. With no page loaded the
    // kept top is used too, so the result is never null, though it may be empty. The pointer leads
    // into `b` and must not outlive a change of it.
    if (b.data && b.data->page == 1) return &b.data->rows;
    return &b.top;
}

std::size_t podium_count(const comp::BoardUi& b) {
    return std::min<std::size_t>(3, podium_rows(b)->size());
}

// True only when the player has a standing that neither the loaded page nor the podium shows. On
// page 2 with an own position of 2, the page scan finds nothing, but the kept top holds position
// 2, so no extra row is added.
bool own_row_shown(const comp::BoardUi& b) {
    if (!b.data || !b.data->me) return false;
    // The page carries no player ids: the own standing is told apart by its
    // position.
    const std::uint32_t at = b.data->me->position;
    const auto on = [at](const protocol::BoardRow& r) { return r.position == at; };
    if (std::ranges::any_of(b.data->rows, on)) return false;
    const auto* podium = podium_rows(b);
    // The scan ends at the podium's count because kept rows past the third are not listed and so
    // must not hide the own row.
    return !std::any_of(podium->begin(), podium->begin() + static_cast<std::ptrdiff_t>(podium_count(b)), on);
}

MenuRowText standing_text(const protocol::BoardRow* row) {
    if (!row) return MenuRowText{std::string(kNoStanding), std::nullopt};
    return MenuRowText{row->nick, std::to_string(row->points)};
}

// The order is shared with kRatingKeys: one index picks a mode's name here and its rating key
// there. Ranked mode rows use the first four, the Board row uses all six. A change of order in one
// needs the same change in the other.
constexpr Tri kBoardNames[] = {{"Clássico", "Classic", "Clásico"},
                               {"Mata-mata", "Deathmatch", "A muerte"},
                               {"Garimpo", "Gold Rush", "Fiebre del oro"},
                               {"Pintura", "Paint", "Pintura"},
                               {"Battle Royale", "Battle Royale", "Battle Royale"},
                               {"Campanha", "Campaign", "Campaña"}};

// A field of the form: what is being typed (its end kept), else what was
// typed last (its beginning kept), "—" with neither.
std::string form_field_text(const PageContext& c, text_input::TextField field, std::size_t limit) {
    // The field is compared as well, so typing in one row leaves the others showing their stored
    // text.
    if (c.edit && c.edit->field == field) return truncate_chars(c.edit->buffer, limit, true);
    // The page is fixed to SignIn, so this helper fits the sign-in form's rows only; the account
    // page's rows build their values themselves.
    const std::string stored = text_input::field_text(c.online, MenuPage::SignIn, field);
    if (stored.empty()) return std::string(kNoStanding);
    return truncate_chars(stored, limit, false);
}

MenuRowText labelled(Tri label, std::optional<std::string> value, Lang lang) {
    return MenuRowText{std::string(label.pick(lang)), std::move(value)};
}

constexpr std::size_t kFieldLimit = 26;

constexpr const auto& kRatingKeys = protocol::wire::kRankedBoards;

// A mode's standing as the row's value: its league, else "Loading…" while
// the account or the mode's record is missing.
std::string rating_value(const PageContext& c, std::string_view key, Lang lang) {
    // The first record with the key wins. An account that has come without a record for this mode
    // ends at the same "Loading" text as no account at all. A record without a position passes
    // false and 0.
    if (c.online && c.online->account)
        for (const protocol::ModeRating& r : c.online->account->modes)
            if (r.mode == key) return league_name(lang, r.points, r.position.has_value(), r.position.value_or(0));
    return std::string(account_text(lang, AccountText::Loading));
}

}  // namespace

void sign_in_rows(std::vector<MenuEntry>& out, const RowsInput& in) {
    // Without a context or online state the step counts as 0, so the form falls back to its
    // address rows, as it does for any step other than 1 or 2.
    const std::uint8_t step = in.context && in.context->online ? in.context->online->login.step : 0;
    switch (step) {
        case 1:
            for (T t : {T::Code, T::ResendCode, T::OtherEmail}) out.push_back(account_row(t));
            return;
        case 2:
            for (T t : {T::NewNickname, T::NewBirthYear, T::CreateAccount}) out.push_back(account_row(t));
            return;
        default:
            for (T t : {T::Email, T::SendCode}) out.push_back(account_row(t));
            return;
    }
}

void ranked_rows(std::vector<MenuEntry>& out, const RowsInput&) {
    // `m` is the index into both kBoardNames and kRatingKeys. Index 4, the squads' rating, has its
    // own SquadSearch row instead.
    for (std::uint64_t m = 0; m < 4; ++m) out.push_back(account_row(T::RankedMode, m));
    for (T t : {T::AnyMode, T::FindMatch, T::SquadSearch}) out.push_back(account_row(t));
}

void ranked_search_rows(std::vector<MenuEntry>& out, const RowsInput&) { out.push_back(account_row(T::CancelSearch)); }

void leaderboard_rows(std::vector<MenuEntry>& out, const RowsInput& in) {
    out.push_back(account_row(T::Board));
    out.push_back(account_row(T::Season));
    // Without online state only the board, season and page rows are listed.
    const auto* online = in.context ? in.context->online : nullptr;
    if (online) {
        const comp::BoardUi& b = online->board;
        const std::size_t podium = podium_count(b);
        // These rows do not wait for a loaded page: the kept top can fill them alone.
        for (std::size_t i = 0; i < podium; ++i) out.push_back(account_row(T::Podium, i));
        if (b.data) {
            // Page 1's first rows are already listed as the podium. With 10 rows, the podium takes
            // indexes 0 to 2 and the standings run from 3 to 9; on page 2 they start at 0. The
            // value stays an index into the page's rows, not a position on the board.
            const std::size_t first = b.data->page == 1 ? podium : 0;
            for (std::size_t i = first; i < b.data->rows.size(); ++i) out.push_back(account_row(T::StandingRow, i));
        }
        if (own_row_shown(b)) out.push_back(account_row(T::OwnRow));
    }
    out.push_back(account_row(T::PageRow));
}

void account_page_rows(std::vector<MenuEntry>& out, const RowsInput& in) {
    const auto* online = in.context ? in.context->online : nullptr;
    // Any flow state but Idle replaces the whole list, so the account's other actions cannot be
    // reached from it until the flow ends.
    if (online && !std::holds_alternative<comp::account_flow::Idle>(online->account_ui.flow)) {
        out.push_back(account_row(T::FlowCode));
        out.push_back(account_row(T::FlowCancel));
        return;
    }
    out.push_back(account_row(T::Nickname));
    out.push_back(account_row(T::AccountEmail));
    // Before the account has come it is unknown whether a birth year is set, so the row is left
    // out then too.
    if (online && online->account && !online->account->birth_year) out.push_back(account_row(T::BirthYear));
    for (T t : {T::ViewProfile, T::ClanLink, T::SignOutDevice, T::SignOutAll, T::DeleteAccount})
        out.push_back(account_row(t));
}

std::uint8_t friend_relation(const online_menu::OnlineUi& ui, std::string_view nick) {
    if (!ui.friends) return 0;
    const auto named = [nick](const auto& someone) { return same_text_loose(someone.nick, nick); };
    if (std::ranges::any_of(ui.friends->friends, named)) return 2;
    // Friends are looked up before outgoing requests, so a nickname found in both lists counts as
    // a friend.
    if (std::ranges::any_of(ui.friends->outgoing, named)) return 3;
    return 1;
}

bool own_profile(const online_menu::OnlineUi& ui, std::string_view net_name, std::string_view nick) {
    // The server's name stands in only when there is no account; an account with an empty nickname
    // does not fall back to it. The check for an empty name below keeps two empty names from
    // counting as the same player.
    const std::string_view own = ui.account ? std::string_view(ui.account->nick) : net_name;
    return !own.empty() && same_text_loose(own, nick);
}

void profile_rows(std::vector<MenuEntry>& out, const RowsInput& in) {
    const PageContext* c = in.context;
    if (!c || !c->online || !c->signed_in || !c->online->profile.data) return;
    // The view points into the net state's own string and is used only within this call.
    const std::string_view net_name = c->net ? std::string_view(c->net->name) : std::string_view();
    if (own_profile(*c->online, net_name, c->online->profile.nick)) return;
    out.push_back(account_row(T::ProfileFriend));
}

// Gives nothing for an entry of another kind, so a caller can try it on any row. Rows without a
// value carry an empty optional, while a missing value shows as a dash.
std::optional<MenuRowText> account_rows_text(const MenuEntry& entry, Lang lang, const PageContext& context) {
    if (entry.kind != EntryKind::AccountRow) return std::nullopt;
    // An empty board stands in when there is no online state, so the cases below can read `b`
    // without a null check. It is static so that the reference stays valid.
    static const comp::BoardUi kNothing;
    const comp::BoardUi& b = context.online ? context.online->board : kNothing;
    const std::size_t index = static_cast<std::size_t>(entry.row.value);
    using F = text_input::TextField;
    switch (static_cast<T>(entry.row.tag)) {
        case T::Email:
            return labelled({"E-mail", "Email", "Correo"}, form_field_text(context, F::Email, kFieldLimit), lang);
        case T::SendCode:
            return labelled({"Enviar código", "Send code", "Enviar código"}, std::nullopt, lang);
        case T::Code: {
            // The code is shown only while it is being typed; once editing ends the row goes back
            // to the dash.
            std::string value(kNoStanding);
            if (context.edit && context.edit->field == F::VerifyCode)
                value = truncate_chars(context.edit->buffer, kFieldLimit, true);
            return labelled({"Código", "Code", "Código"}, value, lang);
        }
        case T::ResendCode:
            return labelled({"Reenviar código", "Resend code", "Reenviar código"}, std::nullopt, lang);
        case T::OtherEmail:
            return labelled({"Usar outro e-mail", "Use another email", "Usar otro correo"}, std::nullopt, lang);
        case T::NewNickname:
            return labelled({"Apelido", "Nickname", "Apodo"}, form_field_text(context, F::Nickname, kFieldLimit), lang);
        case T::NewBirthYear:
            return labelled({"Ano de nascimento", "Birth year", "Año de nacimiento"},
                            form_field_text(context, F::BirthYear, kFieldLimit), lang);
        case T::CreateAccount:
            return labelled({"Criar conta", "Create account", "Crear cuenta"}, std::nullopt, lang);
        case T::RankedMode: {
            // Clamped before it indexes the tables: a value of 7 reads as mode 3.
            const std::uint8_t mode = static_cast<std::uint8_t>(std::min<std::uint64_t>(entry.row.value, 3));
            return MenuRowText{std::string(kBoardNames[mode].pick(lang)), rating_value(context, kRatingKeys[mode], lang)};
        }
        case T::AnyMode:
            return labelled({"Qualquer modo", "Any mode", "Cualquier modo"},
                            std::string(yes_no(lang, context.online && context.online->ranked.any)), lang);
        case T::FindMatch:
            return labelled({"Procurar partida", "Find match", "Buscar partida"}, std::nullopt, lang);
        case T::SquadSearch:
            return labelled({"Battle Royale em esquadrão", "Battle Royale squads", "Battle Royale en escuadrón"},
                            rating_value(context, kRatingKeys[4], lang), lang);
        case T::CancelSearch:
            return labelled({"Cancelar", "Cancel", "Cancelar"}, std::nullopt, lang);
        case T::Board:
            // Any board number from 6 up reads as "Total" and never reaches the name table.
            return MenuRowText{std::string(Tri{"Ranking", "Leaderboard", "Ranking"}.pick(lang)),
                               std::string(b.board < 6 ? kBoardNames[b.board].pick(lang) : "Total")};
        case T::Season: {
            std::string value;
            // The season number is an index into the list, with entry 0 marked as the current one.
            // When it lies outside the list, as with an empty list, the loaded page's season name
            // is used, else the dash.
            if (b.season < b.seasons.size()) {
                value = b.seasons[b.season].name;
                if (b.season == 0) value += " (" + std::string(Tri{"atual", "current", "actual"}.pick(lang)) + ")";
            } else {
                value = b.data ? b.data->season.name : std::string(kNoStanding);
            }
            return MenuRowText{std::string(Tri{"Temporada", "Season", "Temporada"}.pick(lang)), value};
        }
        case T::Podium: {
            const auto* rows = podium_rows(b);
            const bool loaded = b.data || !b.top.empty();
            return standing_text(loaded && index < rows->size() ? &(*rows)[index] : nullptr);
        }
        case T::StandingRow:
            return standing_text(b.data && index < b.data->rows.size() ? &b.data->rows[index] : nullptr);
        case T::OwnRow:
            return standing_text(b.data && b.data->me ? &*b.data->me : nullptr);
        case T::PageRow:
            // The total is held to at least 1, so a board that reports 0 pages shows "1/1" on page
            // 1 rather than "1/0".
            return MenuRowText{std::string(Tri{"Página", "Page", "Página"}.pick(lang)),
                               std::to_string(b.page) + "/" + std::to_string(b.data ? std::max(b.data->pages, 1u) : 1u)};
        case T::Nickname: {
            if (context.edit && context.edit->field == F::Nickname)
                return labelled({"Apelido", "Nickname", "Apodo"}, truncate_chars(context.edit->buffer, kFieldLimit, true),
                                lang);
            // The account's nickname comes first, then a non-empty server name, then an ellipsis
            // while neither is known.
            std::string nick = context.online && context.online->account ? context.online->account->nick
                               : context.net && !context.net->name.empty() ? context.net->name
                                                                           : std::string("\u2026");
            return labelled({"Apelido", "Nickname", "Apodo"}, truncate_chars(nick, kFieldLimit, false), lang);
        }
        case T::AccountEmail: {
            if (context.edit && context.edit->field == F::Email)
                return labelled({"E-mail", "Email", "Correo"}, truncate_chars(context.edit->buffer, kFieldLimit, true),
                                lang);
            std::string email = context.online && context.online->account
                                    ? truncate_chars(context.online->account->email, kFieldLimit, false)
                                    : std::string(kNoStanding);
            return labelled({"E-mail", "Email", "Correo"}, std::move(email), lang);
        }
        case T::BirthYear: {
            // No stored year is read, because the row is listed only while the account has none.
            std::string value(kNoStanding);
            if (context.edit && context.edit->field == F::BirthYear)
                value = truncate_chars(context.edit->buffer, kFieldLimit, true);
            return labelled({"Ano de nascimento", "Birth year", "Año de nacimiento"}, value, lang);
        }
        case T::FlowCode: {
            std::string value(kNoStanding);
            if (context.edit && context.edit->field == F::VerifyCode)
                value = truncate_chars(context.edit->buffer, kFieldLimit, true);
            return labelled({"Código", "Code", "Código"}, value, lang);
        }
        case T::ViewProfile:
            return labelled({"Ver perfil", "View profile", "Ver perfil"}, std::nullopt, lang);
        case T::ClanLink:
            return labelled({"Clã", "Clan", "Clan"}, std::nullopt, lang);
        case T::SignOutDevice:
            return labelled({"Sair deste aparelho", "Sign out of this device", "Cerrar sesión en este dispositivo"},
                            std::nullopt, lang);
        case T::SignOutAll:
            return labelled({"Sair de todos os aparelhos", "Sign out of all devices",
                             "Cerrar sesión en todos los dispositivos"},
                            std::nullopt, lang);
        case T::DeleteAccount:
            return labelled({"Excluir conta", "Delete account", "Eliminar cuenta"}, std::nullopt, lang);
        case T::FlowCancel:
            return labelled({"Cancelar", "Cancel", "Cancelar"}, std::nullopt, lang);
        case T::AddFriendField:
            return labelled({"Adicionar amigo", "Add friend", "Añadir amigo"}, std::nullopt, lang);
        case T::ProfileFriend: {
            const std::uint8_t relation =
                context.online ? friend_relation(*context.online, context.online->profile.nick) : 0;
            if (relation == 2) return labelled({"Vocês são amigos", "You are friends", "Ya son amigos"}, std::nullopt, lang);
            if (relation == 3)
                return labelled({"Pedido de amizade enviado", "Friend request sent", "Solicitud de amistad enviada"},
                                std::nullopt, lang);
            // Relations 0 and 1 share this label, so the row reads the same before the friends
            // list has come.
            return labelled({"Adicionar aos amigos", "Add to friends", "Añadir a amigos"}, std::nullopt, lang);
        }
        default:
            return std::nullopt;
    }
}

}  // namespace kestrova::client::menu
