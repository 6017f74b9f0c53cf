#pragma once
// The hub's and the editor panels' fixed wording in three languages, and the
// text nodes every hub screen writes with: one style (the hub's shadow, the
// larger sizes of the touch layout), boxes that cut what does not fit.

#include <cstdint>
#include <string>
#include <string_view>

#include "client/texts.hpp"
#include "engine/app/commands.hpp"
#include "engine/render/color.hpp"

namespace kestrova::engine::text {
class Fonts;
}

namespace kestrova::client::editor::hub {

inline constexpr std::uint8_t kEditorTextCount = 188;

// Language 0 is Portuguese, 1 English, any other Spanish. Keys from 188 on
// give the empty text. The texts are constants: nothing is allocated.
std::string_view editor_text(std::uint8_t lang, std::uint8_t key);
std::string_view editor_text(Lang lang, std::uint8_t key);

// The level browser's text of `key` (text_lookup's table) in `lang`.
std::string_view community_text(Lang lang, int key);

// The size a hub text is drawn at: as asked, or larger in the touch layout.
float hub_text_size(float size);

// A one-line text of `size` kept to `width`, ending in "…" when it runs
// longer; as it is without fonts to measure it with.
std::string fit_hub_text(engine::text::Fonts* fonts, std::string text, float size, float width);

// A `width`-wide box that cuts its one-line text at its edges.
engine::EntityCommands spawn_hub_text(engine::ChildSpawner& parent, std::string text, float size,
                                      engine::render::Color color, float width);
// As spawn_hub_text, wrapping at `width` and cut below `lines` lines.
engine::EntityCommands spawn_hub_text_marked(engine::ChildSpawner& parent, std::string text, float size,
                                             engine::render::Color color, float width, float lines);
engine::EntityCommands spawn_hub_text_owned(engine::ChildSpawner& parent, std::string_view text, float size,
                                            engine::render::Color color, float width, float lines);
// As spawn_hub_text_owned, each line centred in `width`.
engine::EntityCommands spawn_hub_text_centred(engine::ChildSpawner& parent, std::string_view text, float size,
                                              engine::render::Color color, float width, float lines);
// A bare text node in the hub's style.
engine::EntityCommands spawn_hub_label(engine::ChildSpawner& parent, std::string_view text, float size,
                                       engine::render::Color color);

}  // namespace kestrova::client::editor::hub
