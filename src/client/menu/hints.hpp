#pragma once
// The hints bar of a menu page: which keys or buttons do what here, in the
// captions of the device in use, or a notice while a key or text is awaited.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "client/menu/menu.hpp"
#include "client/menu/texts.hpp"

namespace kestrova::client::input {
enum class InputKind : std::uint8_t;
}

namespace kestrova::client::menu {

struct ExtraPages;

// An arrow by its rotation in degrees (up 0, right 90, down 180, left 270),
// or a key by its caption.
struct HintPiece {
    std::variant<float, std::string_view> piece;
    friend bool operator==(const HintPiece&, const HintPiece&) = default;
};

struct Hint {
    std::vector<HintPiece> pieces;
    MenuText label{};
    friend bool operator==(const Hint&, const Hint&) = default;
};

// Gamepad captions only for a gamepad; touch uses the keyboard's.
std::vector<Hint> page_hints(MenuPage page, input::InputKind kind, bool exchange_dialog_open,
                             const ExtraPages* extra = nullptr);

// The waiting text of a capture (two lines), else the typing line while a
// field is open, else none.
std::optional<std::string> hints_notice(Lang lang, const std::optional<BindCapture>& capture,
                                        const std::optional<TextEdit>& edit);

}  // namespace kestrova::client::menu
