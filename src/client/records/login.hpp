#pragma once
// The sign-in form's state and the friends list's last request, kept by the
// online menus: light, for the pages that read them.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace kestrova::client::comp {

// The e-mail code form: 0 the address, 1 the code sent, 2 a new account's
// nickname and birth year. The ticket is the service's, opaque.
struct Login {
    std::uint8_t step = 0;
    std::string email;
    std::string nick;
    std::string birth;
    std::optional<std::string> ticket;
    friend bool operator==(const Login&, const Login&) = default;
};

// When the friends list was last asked for (application clock), and by which
// request.
struct FriendsAsk {
    float time = 0;
    std::uint64_t id = 0;
    friend bool operator==(const FriendsAsk&, const FriendsAsk&) = default;
};

// The account page's code flows: none, a new address waiting for the code
// sent to it, or the deletion waiting for the code sent to the account's.
namespace account_flow {
struct Idle {
    friend bool operator==(const Idle&, const Idle&) = default;
};
struct EmailCode {
    std::string email;
    friend bool operator==(const EmailCode&, const EmailCode&) = default;
};
struct DeleteCode {
    friend bool operator==(const DeleteCode&, const DeleteCode&) = default;
};
}  // namespace account_flow
using AccountFlow = std::variant<account_flow::Idle, account_flow::EmailCode, account_flow::DeleteCode>;

struct AccountUi {
    AccountFlow flow;
    std::string new_email;  // the address typed on the account page
    friend bool operator==(const AccountUi&, const AccountUi&) = default;
};

// Their diagnostic text (client/diagnostic_text.cpp): addresses keep only
// their first letter and their domain, the ticket shows as "..".
void append_text(std::string& out, const Login& login);
namespace account_flow {
void append_text(std::string& out, const AccountFlow& flow);  // found beside its alternatives
}
void append_text(std::string& out, const AccountUi& ui);

}  // namespace kestrova::client::comp
