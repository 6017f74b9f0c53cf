#pragma once
// The menu's state: which page is open, how the player got there, which row
// is selected, and whether a text field or a control binding is being
// listened for. The menu registers it; the text field and the screens that
// send the player back to a page write it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "client/records/menu_page.hpp"
#include "client/records/text_edit.hpp"

namespace kestrova::client::menu {

// A page the player came from, with the row that was selected there.
struct BackEntry {
    MenuPage page = MenuPage::Home;
    std::uint64_t arg = 0;
    std::size_t selected = 0;
    friend bool operator==(const BackEntry&, const BackEntry&) = default;
};

using text_input::TextEdit;

// A control binding being listened for.
struct BindCapture {
    std::uint8_t device = 0;  // 0 a keyboard key, 1 a gamepad button
    std::uint8_t action = 0;  // keys 0..7 (Up .. Taunt), buttons 0..3 (Bomb .. Taunt)
    std::uint64_t slot = 0;   // player slot 0..3
    float started_at = 0;     // elapsed seconds when listening began
    bool armed = false;       // the capture system arms it on its first frame
    friend bool operator==(const BindCapture&, const BindCapture&) = default;
};

// Resource. `selected` is not kept in range by its writers: the draw system
// clamps it and moves past rows that cannot hold the selection.
struct MenuState {
    MenuPage page = MenuPage::Home;
    std::uint64_t arg = 0;
    std::vector<BackEntry> back;  // oldest first
    std::optional<TextEdit> edit;
    std::optional<BindCapture> capture;
    std::size_t selected = 0;
    friend bool operator==(const MenuState&, const MenuState&) = default;
};

}  // namespace kestrova::client::menu
