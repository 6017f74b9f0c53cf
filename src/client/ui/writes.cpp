/*
 * Each setter compares through get(), which leaves the component unmarked, and touches the writing
 * side of Mut after a difference is found, by -> or by set_if_neq.
 */
#include "client/ui/writes.hpp"

#include "client/sprites/sprites.hpp"

namespace kestrova::client::ui {

void set_text(const engine::Mut<engine::text::Text>& text, std::string_view value) {
    if (text.get().value != value) text->value = std::string(value);
}

void set_shown(const engine::Mut<engine::render::Visibility>& visibility, bool shown) {
    visibility.set_if_neq(shown ? engine::render::Visibility::Inherited : engine::render::Visibility::Hidden);
}

void set_sprite(const engine::Mut<engine::ui::ImageNode>& image, sprites::SpriteId id) {
    if (!sprites::node_sprite_differs(image.get(), id)) return;
    // The sprite is set on a copy, because editing the live node would mark it changed; set_if_neq
    // then stores the result in one write.
    engine::ui::ImageNode next = image.get();
    sprites::set_node_sprite(next, id);
    image.set_if_neq(std::move(next));
}

void set_tint(const engine::Mut<engine::ui::ImageNode>& image, engine::render::Color tint) {
    if (!(image.get().color == tint)) image->color = tint;
}

void set_tint(const engine::Mut<engine::text::TextColor>& color, engine::render::Color tint) {
    if (!(color.get().color == tint)) color->color = tint;
}

}  // namespace kestrova::client::ui
