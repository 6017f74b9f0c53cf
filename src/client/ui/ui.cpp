#include "client/ui/ui.hpp"

#include <algorithm>
#include <vector>

#include "client/input/input.hpp"
#include "client/settings.hpp"
#include "client/ui/label.hpp"
#include "client/ui/style.hpp"
#include "client/ui/writes.hpp"
#include "engine/app/app.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/input.hpp"

namespace kestrova::client::ui {

namespace eui = engine::ui;
using engine::Entity;
using engine::World;

namespace {

// The screen an item belongs to: its nearest ancestor holding a Focus.
Entity screen_of(const World& world, Entity item) {
    for (Entity at = item; !at.is_null();) {
        if (world.get<Focus>(at)) return at;
        const engine::ChildOf* up = world.get<engine::ChildOf>(at);
        if (!up) break;
        at = up->parent;
    }
    return Entity::null();
}

struct Item {
    Entity screen, entity;
    std::uint16_t index = 0;
};

std::vector<Item> enabled_items(World& world) {
    std::vector<Item> items;
    world.query<const Focusable>().each([&](Entity e, const Focusable& f) {
        if (!f.enabled) return;
        if (const Entity screen = screen_of(world, e); !screen.is_null()) items.push_back({screen, e, f.index});
    });
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.screen == b.screen ? a.index < b.index : a.screen.index < b.screen.index;
    });
    return items;
}

// Up and down walk the enabled items of each screen in index order, wrapping
// at the ends; confirm presses the focused one.
void focus_by_input(World& world) {
    if (!world.has_resource<engine::KeyInput>() || !world.has_resource<engine::Gamepads>()) return;
    bool any = false;
    world.query<const Focus>().each([&](Entity, const Focus&) { any = true; });
    if (!any) return;
    const std::vector<input::NavAction> actions = input::menu_actions_this_frame(world);
    if (actions.empty()) return;
    const std::vector<Item> items = enabled_items(world);
    world.query<Focus>().each([&](Entity screen, const engine::Mut<Focus>& focus) {
        std::vector<const Item*> mine;
        for (const Item& item : items)
            if (item.screen == screen) mine.push_back(&item);
        if (mine.empty()) return;
        std::uint16_t index = focus.get().index;
        for (const input::NavAction action : actions) {
            auto at = std::find_if(mine.begin(), mine.end(), [&](const Item* i) { return i->index >= index; });
            if (action == input::NavAction::Down) {
                if (at != mine.end() && (*at)->index == index) ++at;
                index = (at == mine.end() ? mine.front() : *at)->index;
            } else if (action == input::NavAction::Up) {
                index = (at == mine.begin() ? mine.back() : *(at - 1))->index;
            } else if (action == input::NavAction::Confirm) {
                if (at != mine.end() && (*at)->index == index)
                    world.write_message(Activated{screen, (*at)->entity, index});
            }
        }
        focus.set_if_neq(Focus{index});
    });
}

void show_focus(World& world) {
    const bool touch = input::touch_layout();
    world.query<const Focusable, const FocusLook, eui::UiTransform>().each(
        [&](Entity e, const Focusable& item, const FocusLook& look, const engine::Mut<eui::UiTransform>& tf) {
            const Entity screen = screen_of(world, e);
            const Focus* focus = screen.is_null() ? nullptr : world.get<Focus>(screen);
            // On a touch screen nothing is "focused": the finger presses what it touches.
            const bool focused = item.enabled && !touch && focus && focus->index == item.index;
            if (!item.backdrop.is_null())
                if (auto image = world.get_mut<eui::ImageNode>(item.backdrop))
                    set_sprite(image, focused ? look.focused_picture : look.picture);
            if (!item.label.is_null())
                if (auto color = world.get_mut<engine::text::TextColor>(item.label))
                    set_tint(color, !item.enabled ? colors::kDisabled
                                    : focused     ? look.focused_label_color
                                                  : look.label_color);
            eui::UiTransform t = tf.get();
            t.scale[0] = t.scale[1] = focused ? look.focused_scale : 1.0f;
            tf.set_if_neq(t);
        });
}

// Scrolls a list so that its focused item lies inside it, reading the last
// layout (the list settles the frame after the focus moves).
void keep_focus_in_view(World& world) {
    world.query<const ScrollList, const eui::ComputedNode, eui::ScrollPosition>().each(
        [&](Entity list, const ScrollList&, const eui::ComputedNode& box, const engine::Mut<eui::ScrollPosition>& scroll) {
            const Entity screen = screen_of(world, list);
            const Focus* focus = screen.is_null() ? nullptr : world.get<Focus>(screen);
            if (!focus) return;
            world.query<const Focusable, const eui::ComputedNode>().each(
                [&](Entity e, const Focusable& item, const eui::ComputedNode& at) {
                    if (item.index != focus->index) return;
                    bool inside = false;
                    for (const engine::ChildOf* up = world.get<engine::ChildOf>(e); up;
                         up = world.get<engine::ChildOf>(up->parent))
                        if (up->parent == list) {
                            inside = true;
                            break;
                        }
                    if (!inside) return;
                    const float top = box.y + box.border[2] + box.padding[2];
                    const float bottom = box.y + box.height - box.border[3] - box.padding[3];
                    float shift = 0;
                    if (at.y < top) shift = at.y - top;
                    else if (at.y + at.height > bottom) shift = at.y + at.height - bottom;
                    if (shift == 0) return;
                    eui::ScrollPosition next = scroll.get();
                    next.y = std::max(0.0f, next.y + shift * box.inverse_scale_factor);
                    scroll.set_if_neq(next);
                });
        });
}

void refresh_texts(World& world) {
    const auto* settings = world.get_resource<settings::Settings>();
    const Lang lang = settings ? settings->lang : Lang::En;
    const auto* kind = world.get_resource<input::InputKind>();
    world.query<const Label, engine::text::Text>().each(
        [&](const Label& label, const engine::Mut<engine::text::Text>& text) { set_text(text, pick(label.names, lang)); });
    world.query<const InputHints, engine::text::Text>().each(
        [&](const InputHints& hints, const engine::Mut<engine::text::Text>& text) {
            set_text(text, pick(hints_for(hints, kind ? *kind : input::InputKind::Keyboard), lang));
        });
}

void on_pointer_over(engine::Trigger<eui::PointerOver>& t, World& world) {
    const Focusable* item = world.get<Focusable>(t.target());
    if (!item || !item->enabled) return;
    const Entity screen = screen_of(world, t.target());
    if (screen.is_null()) return;
    if (auto focus = world.get_mut<Focus>(screen)) focus.set_if_neq(Focus{item->index});
}

void on_activate(engine::Trigger<eui::Activate>& t, World& world) {
    const Focusable* item = world.get<Focusable>(t.target());
    if (!item || !item->enabled) return;
    const Entity screen = screen_of(world, t.target());
    if (screen.is_null()) return;
    if (auto focus = world.get_mut<Focus>(screen)) focus.set_if_neq(Focus{item->index});
    world.write_message(Activated{screen, t.target(), item->index});
}

// Every focusable item answers the pointer the same way, wherever it was built.
void watch_pointer(World& world, Entity item) {
    world.observe<eui::PointerOver>(item, on_pointer_over);
    world.observe<eui::Activate>(item, on_activate);
}

}  // namespace

void plugin(engine::App& app) {
    app.require_plugin(engine::ui::plugin, "the kit's screens are the engine's UI nodes");
    app.add_message<Activated>();
    app.world().on_add<Focusable>(watch_pointer);
    app.add_systems(engine::Update, engine::SystemConfigs(focus_by_input).in_set(UiSet::Focus));
    app.add_systems(engine::Update,
                    engine::chain(show_focus, keep_focus_in_view).in_set(UiSet::Looks).after(UiSet::Focus));
    app.add_systems(engine::Update, engine::SystemConfigs(refresh_texts).in_set(UiSet::Texts).after(UiSet::Looks));
}

}  // namespace kestrova::client::ui
