#pragma once
// The UI kit every screen is built from: the records its builders put on
// nodes, the message a pressed button or row sends, and the points other
// modules order against. The builders are in panel.hpp, label.hpp,
// button.hpp, icon.hpp, list.hpp and screen.hpp; the setters in writes.hpp.

#include <cstdint>

#include "client/sprites/sprite_table.hpp"
#include "client/texts.hpp"
#include "engine/app/entity.hpp"
#include "engine/render/color.hpp"

namespace kestrova::engine {
class App;
}

namespace kestrova::client::ui {

// Focus moves and presses are read in Focus; the focused look is drawn in
// Looks; texts are re-picked in Texts (after a language change or a change
// of input device). Screens that rebuild on a press run after Focus.
enum class UiSet : std::uint8_t { Focus, Looks, Texts };

// Component: a text in the three languages, shown in the player's language.
struct Label {
    Names names;
    friend bool operator==(const Label&, const Label&) = default;
};

// Component: a text that depends on the device the player uses last (the
// keys to press, the buttons of a pad, or what to touch), in the three
// languages. It takes the place of a Label.
struct InputHints {
    Names keyboard, gamepad, touch;
    friend bool operator==(const InputHints&, const InputHints&) = default;
};

// Component on a screen root: which of its focusable items is focused.
struct Focus {
    std::uint16_t index = 0;
    friend bool operator==(const Focus&, const Focus&) = default;
};

// Component: a button or row that takes focus, `index` in its screen's
// order (up and down walk it), and the parts its focused look changes.
struct Focusable {
    std::uint16_t index = 0;
    bool enabled = true;
    engine::Entity backdrop;  // a nine-slice picture, none for a bare button
    engine::Entity label;     // a text whose colour follows the focus; none when it keeps its colour
};

// Component beside Focusable: what focus changes.
struct FocusLook {
    sprites::SpriteId picture = 0, focused_picture = 0;
    engine::render::Color label_color{1, 1, 1, 1}, focused_label_color{1, 1, 1, 1};
    float focused_scale = 1.03f;
};

// Component of a list that scrolls (overflow scroll on y): the focused item
// inside it is kept in view.
struct ScrollList {};

// Message: a focusable item was pressed (confirm on the focused one, or a
// click or touch on it).
struct Activated {
    engine::Entity screen;
    engine::Entity item;
    std::uint16_t index = 0;
};

void plugin(engine::App& app);

}  // namespace kestrova::client::ui
