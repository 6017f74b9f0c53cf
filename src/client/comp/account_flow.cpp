/*
 * Takes the answers to the account page's forms and turns each into a new account record, a step
 * of the code flow or a sign-out, with a status line for the player. An answer counts only while
 * its form is the pending one. `account_ui.flow` carries the state between two requests: asking
 * for a new address leads to waiting for a code with that address kept, and confirming sends both
 * together. The request that comes back inside the event tells which answer this is and supplies
 * the address for the texts.
 */
#include "client/comp/account_flow.hpp"

#include <variant>

#include "client/api/transport/api.hpp"
#include "client/comp/comp.hpp"
#include "client/comp/sign_in.hpp"
#include "client/menu/menu.hpp"
#include "client/net/net.hpp"
#include "client/records/online_ui.hpp"
#include "client/service_texts.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::comp {

namespace {

// The settings may not be there yet; English stands in until they are.
Lang account_lang(const engine::World& world) {
    const auto* s = world.get_resource<settings::Settings>();
    return s ? s->lang : Lang::En;
}

// Only the first {} is replaced, and after the language is picked, so each translation can put the
// address where its grammar wants it. A text without {} comes back unchanged.
std::string with_address(const Names& form, Lang lang, std::string_view email) {
    std::string text = pick(form, lang);
    if (const auto at = text.find("{}"); at != std::string::npos) text.replace(at, 2, email);
    return text;
}

void say_account(engine::World& world, const Names& text, bool error = false) {
    show_status_text(world, pick(text, account_lang(world)), error);
}

// Call it only once the result is known to hold a value, as it is read here without a check. A
// reply that is no account leaves the record as it was.
void store_account_record(engine::World& world, const api::ApiEvent& event) {
    if (const auto* a = std::get_if<api::reply::Account>(&*event.result))
        world.resource_mut<online_menu::OnlineUi>()->account = a->value;
}

// The code box takes the page's place: the selection goes to its code, so
// the next Enter types it rather than pressing "Cancel".
void select_the_code(engine::World& world) {
    // Entry 0 is the code box while a code is awaited. On another page the selection is left
    // alone, since the answer may arrive after the player has moved on.
    auto state = world.get_resource_mut<menu::MenuState>();
    if (state && state->page == menu::MenuPage::Account && state->selected != 0) state->selected = 0;
}

// The game server knows the player by the account's nickname as it was at
// the link's hello: it is asked to read the new one, so the room, the
// match and its results show it at once.
void tell_link_new_nick(engine::World& world) {
    // The nickname is read from the stored record, so store_account_record has to run first;
    // otherwise the old one would be sent again.
    const auto& account = world.resource<online_menu::OnlineUi>().account;
    auto net = world.get_resource_mut<net::Net>();
    if (!account || !net || net.get().state == net::Idle) return;
    // The link keeps the nickname in its own name and, when it has one, in its copy of the
    // account; both change along with the message so that they agree.
    net->name = account->nick;
    if (net.get().account) net->account->nick = account->nick;
    net::net_send(*net, protocol::client_msg::SetName{account->nick});
}

}  // namespace

std::string email_code_sent_text(Lang lang, std::string_view email) {
    static const Names form{"Mandamos um código para {}: digite-o para confirmar o novo e-mail",
                            "We sent a code to {}: type it to confirm the new email",
                            "Enviamos un código a {}: escríbelo para confirmar el nuevo correo"};
    return with_address(form, lang, email);
}

std::string delete_code_sent_text(Lang lang, std::string_view email) {
    static const Names form{"Mandamos um código para {}: digite-o para excluir a conta. Não tem volta!",
                            "We sent a code to {}: type it to delete the account. This cannot be undone!",
                            "Enviamos un código a {}: escríbelo para eliminar la cuenta. ¡No hay vuelta atrás!"};
    return with_address(form, lang, email);
}

// Failures are dealt with first and leave through their own branch, so each case of the switch can
// count on a result that holds a value.
void apply_account_form_answer(engine::World& world, const api::ApiEvent& event) {
    // Matching the id also ends the wait for that form. Once cancel_email_change has cleared the
    // pending form, a late answer stops here.
    if (!take_pending_form(world, event.id)) return;
    const std::uint8_t kind = api::api_kind(event.request);
    AccountUi& ui = world.resource_mut<online_menu::OnlineUi>()->account_ui;
    if (!event.result) {
        const api::ApiFailure& failure = event.result.error();
        const std::string text = api_error_text(account_lang(world), failure);
        // Only signing out of this device goes through despite a failure. Signing out everywhere
        // needs the service, so its failure falls through to the error text and the session stays.
        if (kind == api::LogOut::kind && !std::get<api::LogOut>(event.request).all_devices) {
            // This device forgets the session whatever the service said.
            sign_out(world, pick(Names{"Você saiu da conta", "You signed out", "Cerraste la sesión"}, account_lang(world)),
                     false);
            return;
        }
        // An expired code can no longer be used, so the flow ends and a new one must be asked for.
        // After another failure the flow stays, and the player can type the code again.
        if (kind == api::ConfirmEmail::kind) {
            const auto* service = std::get_if<api::failure::Service>(&failure);
            if (service && service->error.error == api::ApiErrorCode::CodeExpired) ui.flow = account_flow::Idle{};
        }
        show_status_text(world, text, true);
        return;
    }
    switch (kind) {
        case api::SetBirthYear::kind:
            store_account_record(world, event);
            say_account(world, {"Ano de nascimento salvo", "Birth year saved", "Año de nacimiento guardado"});
            return;
        case api::SetNick::kind:
            store_account_record(world, event);
            tell_link_new_nick(world);
            say_account(world, {"Apelido alterado", "Nickname changed", "Apodo cambiado"});
            return;
        case api::ChangeEmail::kind: {
            const std::string& email = std::get<api::ChangeEmail>(event.request).email;
            // The address is taken from the request and kept in the flow, because
            // confirm_email_change must send it along with the code.
            ui.flow = account_flow::EmailCode{email};
            select_the_code(world);
            show_status_text(world, email_code_sent_text(account_lang(world), email), false);
            return;
        }
        case api::ConfirmEmail::kind:
            // The record in the answer replaces the held one before the flow ends, so the page
            // comes back with the account as it now stands.
            store_account_record(world, event);
            world.resource_mut<online_menu::OnlineUi>()->account_ui.flow = account_flow::Idle{};
            say_account(world, {"E-mail alterado", "Email changed", "Correo cambiado"});
            return;
        case api::LogOut::kind:
            sign_out(world, pick(Names{"Você saiu da conta", "You signed out", "Cerraste la sesión"}, account_lang(world)),
                     false);
            return;
        case api::SendDeleteCode::kind: {
            // No address is kept here, unlike in the e-mail change: the flow only marks that the
            // deletion code is awaited.
            ui.flow = account_flow::DeleteCode{};
            select_the_code(world);
            // A warning: what follows cannot be undone.
            show_status_text(world,
                             delete_code_sent_text(account_lang(world), std::get<api::SendDeleteCode>(event.request).email),
                             true);
            return;
        }
        case api::DeleteAccount::kind:
            sign_out(world, pick(Names{"Conta excluída", "Account deleted", "Cuenta eliminada"}, account_lang(world)), false);
            return;
        default:
            return;
    }
}

// The address comes from the flow and not from the account record, which holds the old one until
// the confirmation is answered.
void confirm_email_change(engine::World& world, const std::string& code) {
    const auto* waiting =
        std::get_if<account_flow::EmailCode>(&world.resource<online_menu::OnlineUi>().account_ui.flow);
    if (!waiting) return;
    send_form_request(world, api::ConfirmEmail{waiting->email, code});
}

// Clearing the pending form is what drops the late answer; with only the flow reset, it would
// still be applied. A request already sent is not called back.
void cancel_email_change(engine::World& world) {
    auto ui = world.resource_mut<online_menu::OnlineUi>();
    ui->account_ui.flow = account_flow::Idle{};
    ui->status.reset();
    ui->pending_form.reset();
}

// The address travels in the request, and the answer's text reads it from there, so it names the
// one the code was asked for even if the record has changed.
void request_delete_code(engine::World& world) {
    const auto& account = world.resource<online_menu::OnlineUi>().account;
    if (!account) return;
    send_form_request(world, api::SendDeleteCode{account->email, account_lang(world)});
}

}  // namespace kestrova::client::comp
