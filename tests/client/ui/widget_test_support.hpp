#pragma once
// Builds a widget under a bare root node of a world without the program and
// walks what it spawned: the widgets only queue commands, so building and
// reading back needs no renderer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/assets/assets.hpp"
#include "client/ui/sizes.hpp"
#include "engine/app/commands.hpp"
#include "engine/app/hierarchy.hpp"
#include "engine/app/world.hpp"
#include "engine/render/color.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace widget_test {

namespace engine = kestrova::engine;
namespace eui = kestrova::engine::ui;
namespace ui = kestrova::client::ui;

class WidgetWorld : public ::testing::Test {
  protected:
    template <typename F>
    engine::Entity build(F&& fill) {
        const engine::Entity root = world.spawn(eui::Node{});
        engine::ChildSpawner parent(world, root);
        fill(parent);
        world.apply_commands();
        return root;
    }
    std::vector<engine::Entity> kids(engine::Entity e) const {
        const auto* c = world.get<engine::Children>(e);
        return c ? c->list : std::vector<engine::Entity>{};
    }
    engine::Entity only_child(engine::Entity e) const {
        const auto list = kids(e);
        EXPECT_EQ(list.size(), 1u);
        return list.empty() ? engine::Entity{} : list[0];
    }
    const eui::Node& node(engine::Entity e) const { return *world.get<eui::Node>(e); }
    std::string text(engine::Entity e) const {
        const auto* t = world.get<engine::text::Text>(e);
        return t ? t->value : "<no text>";
    }
    // Every text under `e`, depth first.
    std::vector<std::string> texts(engine::Entity e) const {
        std::vector<std::string> out;
        if (const auto* t = world.get<engine::text::Text>(e)) out.push_back(t->value);
        for (const engine::Entity k : kids(e))
            for (std::string& s : texts(k)) out.push_back(std::move(s));
        return out;
    }

    engine::World world;
    kestrova::client::assets::GameAssets assets;
};

inline float px(const eui::Val& v) { return v.kind == eui::Val::Kind::Px ? v.value : -1.0f; }

}  // namespace widget_test

namespace kestrova::engine::gpu {
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
}  // namespace kestrova::engine::gpu
