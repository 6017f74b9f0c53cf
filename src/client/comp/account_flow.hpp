#pragma once
// The account page's answers: birth year and nickname saved, the e-mail
// change and the deletion by a code sent by e-mail, and signing out here or
// everywhere.

#include <string>
#include <string_view>

#include "client/texts.hpp"

namespace kestrova::engine {
class World;
}
namespace kestrova::client::api {
struct ApiEvent;
}

namespace kestrova::client::comp {

std::string email_code_sent_text(Lang lang, std::string_view email);
std::string delete_code_sent_text(Lang lang, std::string_view email);

// The answers of kinds 3 and 5-10, taken only as the pending form's.
void apply_account_form_answer(engine::World& world, const api::ApiEvent& event);
// Sends the code typed for the new address the flow waits on; nothing
// without that flow.
void confirm_email_change(engine::World& world, const std::string& code);
// Asks for the code that deletes the account, sent to its address; nothing
// before the account record has come.
void request_delete_code(engine::World& world);
// Back to no flow; the code answer still on its way is dropped.
void cancel_email_change(engine::World& world);

}  // namespace kestrova::client::comp
