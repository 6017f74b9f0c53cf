#include "client/ui/sizes.hpp"

namespace kestrova::client::ui {

namespace {
bool g_touch_layout = false;
}  // namespace

bool touch_layout() { return g_touch_layout; }
void set_touch_layout(bool on) { g_touch_layout = on; }

float touch_or(float normal, float touch) { return touch_or(g_touch_layout, normal, touch); }

float large_text(float size) {
    if (size <= 10.5f) return size + 1.5f < 7 ? 7 : size + 1.5f;
    return size < 12 ? 12 : size;
}

float text_size(float size) { return g_touch_layout ? large_text(size) : size; }

}  // namespace kestrova::client::ui
