/*
 * Gathers what builders need from the world into one small value; language and input kind are
 * copied, but `assets` points into the world and is good only while that resource stays in place.
 */
#include "client/ui/context.hpp"

#include "client/assets/assets.hpp"
#include "client/input/input.hpp"
#include "client/settings.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::ui {

Context context(const engine::World& world) {
    Context ctx;
    ctx.assets = &world.resource<assets::GameAssets>();
    if (const auto* s = world.get_resource<settings::Settings>()) ctx.lang = s->lang;
    if (const auto* kind = world.get_resource<input::InputKind>()) ctx.input = *kind;
    return ctx;
}

}  // namespace kestrova::client::ui
