#pragma once
// The touch layout: while the player's last input came from a touch screen,
// every screen is built at the sizes a finger needs, in its touch form. So
// are the screens outside a match (the menus, the campaign's, the editor and
// its hub) in a window taller than wide, whatever the input: the wide
// layout there is shrunk to the window's width and its texts are too small
// to read. Builders read the flags here, set by the input module as the
// device and the window change, so a screen built outside the frame's
// systems (a test, a picture) takes the same sizes.

namespace kestrova::client::ui {

// Process-wide: true exactly while the input kind is Touch. What the device
// does (a press waits for the lift, no focus ring) follows this one.
bool touch_input();
void set_touch_layout(bool on);
// Process-wide: the screens outside a match are shown in a window taller
// than wide.
void set_tall_menus(bool on);
// The layout screens are built in: touch input, or the menus of a tall window.
bool touch_layout();

// The one touch-size rule: `normal` outside the touch layout, `touch` in it.
float touch_or(float normal, float touch);
// The same rule for a builder that carries the layout it builds for, as a
// picture of the touch layout made beside the window's own does.
constexpr float touch_or(bool touch_layout, float normal, float touch) { return touch_layout ? touch : normal; }
// A text size in the touch layout reads from further away: small sizes grow
// by 1.5 (at least 7), larger ones reach at least 12.
float large_text(float size);
// `size`, or its large form in the touch layout.
float text_size(float size);

}  // namespace kestrova::client::ui
