#pragma once
// The sheet the hub asks with before a community Challenge is played: how
// many people play on this device and at which difficulty, then Play. It
// stands along the window's bottom on a portrait screen, else along its
// right edge under the top bar; the two choices live in the editor's open
// dialog, so the sheet keeps nothing.

#include "engine/app/commands.hpp"

namespace kestrova::client::editor::panels {
struct PanelContext;
}

namespace kestrova::client::editor::hub {

struct SheetRect {
    float left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const SheetRect&, const SheetRect&) = default;
};
// `bar_bottom` is where the editor's work area begins; a tiny window still
// gives edges in order.
SheetRect challenge_sheet_rect(float width, float height, float bar_bottom, bool portrait);

// Header and chip heights for the editor's tool-button side.
struct SheetSizes {
    float header = 0, close = 0, chip = 0;
};
SheetSizes challenge_sheet_sizes(float button_size);

// Built only while the Challenge set-up is the open dialog.
void build_challenge_play_sheet(engine::ChildSpawner& root, const panels::PanelContext& context);

}  // namespace kestrova::client::editor::hub
