#pragma once
// The top-level application state. It gates the client's systems and scopes
// screen entities: an entity spawned with StateScoped<AppState> of a value
// goes when the application leaves that value.

#include <cstdint>

namespace kestrova::client {

enum class AppState : std::uint8_t { Menu, InGame, Campaign, Editor };

}  // namespace kestrova::client
