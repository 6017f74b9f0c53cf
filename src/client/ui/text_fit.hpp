#pragma once
// A one-line text kept to a width: a card's name that runs past its card ends
// in "…" rather than being cut off in the middle of a letter.

#include <string>
#include <string_view>

namespace kestrova::engine::text {
class Fonts;
}

namespace kestrova::client::ui {

// `text` when it fits `width` in the UI font at `size` (both in UI pixels,
// `size` as drawn: after the touch layout's rule), else its longest start
// that fits with "…" after it, trailing spaces dropped. A width that holds
// not even the ellipsis gives the ellipsis alone.
std::string fit_with_ellipsis(engine::text::Fonts& fonts, std::string text, float size, float width);

// The width of a one-line text in the UI font at `size` (UI pixels).
float text_width(engine::text::Fonts& fonts, std::string_view text, float size);

}  // namespace kestrova::client::ui
