#pragma once
// The sign-in form's state and the friends list's last request, kept by the
// online menus: light, for the pages that read them.

#include <cstdint>
#include <optional>
#include <string>

namespace kestrova::client::comp {

// The e-mail code form: 0 the address, 1 the code sent, 2 a new account's
// nickname and birth year. The ticket is the service's, opaque.
struct Login {
    std::string email;
    std::string nick;
    std::string birth;
    std::optional<std::string> ticket;
    std::uint8_t step = 0;
    friend bool operator==(const Login&, const Login&) = default;
};

// When the friends list was last asked for (application clock), and by which
// request.
struct FriendsAsk {
    float time = 0;
    std::uint64_t id = 0;
    friend bool operator==(const FriendsAsk&, const FriendsAsk&) = default;
};

}  // namespace kestrova::client::comp
