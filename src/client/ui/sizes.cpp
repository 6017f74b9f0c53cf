/*
 * Holds the two process-wide layout flags and derives sizes from them; either flag turns the touch
 * layout on.
 */
#include "client/ui/sizes.hpp"

namespace kestrova::client::ui {

namespace {
bool g_touch_input = false;
bool g_tall_menus = false;
}  // namespace

bool touch_input() { return g_touch_input; }
void set_touch_layout(bool on) { g_touch_input = on; }
void set_tall_menus(bool on) { g_tall_menus = on; }
bool touch_layout() { return g_touch_input || g_tall_menus; }

float touch_or(float normal, float touch) { return touch_or(touch_layout(), normal, touch); }

float large_text(float size) {
    // The branches meet at 12, so order is kept: 4 becomes 7, 10.5 becomes 12, 11 becomes 12, and
    // 14 stays.
    if (size <= 10.5f) return size + 1.5f < 7 ? 7 : size + 1.5f;
    return size < 12 ? 12 : size;
}

float text_size(float size) { return touch_layout() ? large_text(size) : size; }

}  // namespace kestrova::client::ui
