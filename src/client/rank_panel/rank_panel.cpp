/*
 * Keeps the content of the single RankPanel node in step with the net link's last outcome, and
 * moves its badge and sparks. The refresh makes a key of what should be shown, compares it with
 * the key of the last build and replaces the node's children when the two differ. The animation
 * then works out scale, place and tint from the real-time clock and the start stored in each
 * component, so it keeps no progress of its own.
 */
#include "client/rank_panel/rank_panel.hpp"

#include <optional>
#include <vector>

#include "client/assets/assets.hpp"
#include "client/net/net.hpp"
#include "client/records/match.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/app.hpp"
#include "engine/app/hierarchy.hpp"
#include "engine/app/query.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::rank_panel {

namespace {

namespace eui = engine::ui;

// The defaulted comparison covers each field, so a change in the outcome, the panel or the wait is
// enough to set off a rebuild.
struct Built {
    std::optional<protocol::server_msg::RankedResult> result;
    engine::Entity panel;
    bool waited_out = false;
    friend bool operator==(const Built&, const Built&) = default;
};

// What the refresh keeps between frames: the panel it waits on, since when,
// and what it built last.
struct Memory {
    std::optional<engine::Entity> panel;
    float seen_at = 0;
    std::optional<Built> built;
};

// Needs the Time resource; both systems check for it before they call this.
float real_now(const engine::World& world) { return world.resource<engine::Time>().raw_elapsed.as_secs_f32(); }

void refresh_rank_panel(engine::World& world) {
    auto& memory = world.local<Memory>();
    const std::vector<engine::Entity> panels = world.query<const eui::Node, engine::With<RankPanel>>().entities();
    if (panels.size() != 1) {
        // Without exactly one panel the memory is cleared, so the next panel starts its own wait
        // and gets built.
        memory = Memory{};
        return;
    }
    const auto* net = world.get_resource<net::Net>();
    const auto* settings = world.get_resource<settings::Settings>();
    const auto* assets = world.get_resource<assets::GameAssets>();
    if (!net || !settings || !assets || !world.get_resource<engine::Time>()) return;
    const engine::Entity panel = panels.front();
    const float now = real_now(world);
    // A new entity restarts the wait. The old built key may stay, because the panel is part of it
    // and the comparison fails anyway.
    if (memory.panel != panel) {
        memory.panel = panel;
        memory.seen_at = now;
    }
    // The balance the panel shows is the one held now: an ad watched on the
    // results pays its coins after the server's outcome came.
    std::optional<protocol::server_msg::RankedResult> shown = net->rank_result;
    if (const auto* online = world.get_resource<online_menu::OnlineUi>(); shown && online && online->account)
        shown->balance = online->account->coins;
    // A panel first seen at 42 s has waited_out set just past 52 s, which changes the key once and
    // brings one rebuild. An outcome that comes later clears it again.
    Built key{std::move(shown), panel, now - memory.seen_at > kOutcomeWaitSecs && !net->rank_result};
    if (memory.built == key) return;
    memory.built = key;
    if (const auto* children = world.get<engine::Children>(panel))
        for (const engine::Entity child : children->list) world.commands().despawn(child);
    engine::ChildSpawner parent(world, panel);
    build_rank_panel_content(parent, key.result, key.waited_out, settings->lang, *assets,
                             static_cast<std::uint8_t>(settings->effects), now);
}

void animate_rank_panel(engine::World& world) {
    if (!world.get_resource<engine::Time>()) return;
    const float now = real_now(world);
    // The Without filters keep the two queries apart; an entity with both components would be
    // moved by neither.
    world.query<const PopBadge, eui::UiTransform, engine::Without<Spark>>().each(
        [&](const PopBadge& pop, const engine::Mut<eui::UiTransform>& transform) {
            const float s = pop_scale(now - pop.start);
            // The scale is written only when it differs, so a badge that has settled is left
            // alone.
            if (transform.get().scale[0] != s || transform.get().scale[1] != s) {
                transform->scale[0] = s;
                transform->scale[1] = s;
            }
        });
    world.query<const Spark, eui::Node, eui::ImageNode, engine::Without<PopBadge>>().each(
        [&](const Spark& spark, const engine::Mut<eui::Node>& node, const engine::Mut<eui::ImageNode>& image) {
            const SparkPlace at = spark_place(now - spark.start, spark.angle);
            node->left = eui::px(at.left);
            node->top = eui::px(at.top);
            engine::render::Color tint = engine::render::srgb(1.0f, 0.9f, 0.5f, at.alpha);
            if (!(image.get().color == tint)) image->color = tint;
        });
}

}  // namespace

void plugin(engine::App& app) {
    app.add_systems(engine::Update, engine::chain(refresh_rank_panel, animate_rank_panel)
                                        .run_if(engine::resource_exists<session::Match>()));
}

}  // namespace kestrova::client::rank_panel
