#pragma once
// The profile page's state, kept by the online menus: light, for the pages
// that read it.

#include <cstdint>
#include <optional>
#include <string>

#include "protocol/web_records.hpp"

namespace kestrova::client::comp {

struct ProfileUi {
    std::string nick;                     // the nickname asked for
    std::optional<protocol::Profile> data;  // none until the answer
    bool loading = false;
    std::uint64_t req = 0;
    friend bool operator==(const ProfileUi&, const ProfileUi&) = default;
};
// Its diagnostic text (client/diagnostic_text.cpp).
void append_text(std::string& out, const ProfileUi& ui);

}  // namespace kestrova::client::comp
