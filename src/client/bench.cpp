/*
 * Turns a set KELMIT_BENCH into resources, overridden settings and the per-frame systems of the
 * chosen load; with the variable unset it adds nothing. A match value stores a LocalSetup and one
 * system that asks for the match from the menu. The editor value opens a generated draft from the
 * menu, then drives its zoom, view centre and painting. Those three come from pure functions of
 * the real clock and a frame counter, so equal inputs give an equal view and stroke.
 */
#include "client/bench.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "base/check.hpp"
#include "client/editor/doc.hpp"
#include "client/editor/draft_ops.hpp"
#include "client/editor/editor.hpp"
#include "client/editor/tools.hpp"
#include "client/env.hpp"
#include "client/records/app_state.hpp"
#include "client/settings/settings.hpp"
#include "client/touch/touch.hpp"
#include "core/game/rules.hpp"
#include "core/maps/generated.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::bench {

namespace {

// Acts once: the first frame the menu is up asks for the match.
void start_bench_match(engine::World& world) {
    // The flag stays false until the menu is seen, so earlier frames simply try again. Once it is
    // set, a later return to the menu starts no second match.
    bool& acted = world.local<bool>();
    if (acted) return;
    const auto* state = world.get_resource<engine::State<AppState>>();
    if (!state || state->value != AppState::Menu) return;
    engine::set_next_state(world, AppState::InGame);
    acted = true;
}

constexpr float kOpenAfter = 3.0f;  // seconds of real time

float real_seconds(const engine::World& world) {
    const auto* time = world.get_resource<engine::Time>();
    KESTROVA_CHECK(time != nullptr, "the real-time clock is there for the editor load");
    return time->raw_elapsed.as_secs_f32();
}

// Acts once, in the menu: a battle-royale world of side 63 as the draft
// "Bancada", open in the editor.
void open_bench_editor(engine::World& world) {
    bool& acted = world.local<bool>();
    if (acted || real_seconds(world) < kOpenAfter) return;
    // The flag outlasts the editor state, so coming back to the menu does not make a second draft.
    acted = true;
    editor::new_draft(world, "Bancada", "", core::br_world_layout(63, 42));
    engine::set_next_state(world, AppState::Editor);
}

// Saturating, NaN to 0, as a cell coordinate.
std::int32_t whole_cell(float v) {
    // The cast at the end is undefined for NaN and for values outside the integer's range, so
    // those are answered first. The largest int32 becomes 2147483648 as a float, which no longer
    // fits, hence >= and not >. Values in range are cut toward zero: 31.9 gives 31.
    if (std::isnan(v)) return 0;
    constexpr float lo = static_cast<float>(std::numeric_limits<std::int32_t>::min());
    constexpr float hi = static_cast<float>(std::numeric_limits<std::int32_t>::max());
    if (v <= lo) return std::numeric_limits<std::int32_t>::min();
    if (v >= hi) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v);
}

// Sets the view first, then paints at most one stroke around its centre. A frame that returns
// before the counter is raised is not counted, so n is 1 on the first frame that is really
// animated.
void animate_bench_editor(engine::World& world) {
    std::uint32_t& frames = world.local<std::uint32_t>();
    if (env::env_lookup("KELMIT_BENCH_STILL")) return;
    const auto* time = world.get_resource<engine::Time>();
    if (!time) return;
    auto ed = world.get_resource_mut<editor::Editor>();
    if (!ed || !ed.get().doc) return;
    const float t = time->raw_elapsed.as_secs_f32();
    const std::uint32_t n = ++frames;
    editor::EditorDoc& doc = *ed->doc;
    doc.zoom = bench_cell_size(t);
    const auto centre = bench_view_centre(t, doc.map.width, doc.map.height);
    doc.view_centre = {centre[0], centre[1]};
    const std::optional<BenchStroke> stroke = bench_stroke(n, t, centre);
    if (!stroke) return;
    if (doc.tool != editor::Tool::Pencil) {
        // As the editor leaves a tool: the pending edit kept, every cell redrawn.
        editor::finish_drag(doc);
        doc.scenery_dirty = true;
        doc.tool = editor::Tool::Pencil;
    }
    editor::pick_brush_glyph(doc, stroke->glyph);
    // A press that reports false ends the frame here, without a drag.
    if (!editor::apply_tool_at(doc, stroke->x, stroke->y, editor::Button::Primary)) return;
    if (stroke->rightwards) editor::drag_tool_to(doc, stroke->x + 6, stroke->y);
    else editor::drag_tool_to(doc, stroke->x, stroke->y + 6);
    // Finishing in the same frame keeps a stroke from spanning two frames, during which the view
    // would have moved.
    editor::finish_drag(doc);
}

}  // namespace

float bench_cell_size(float t) {
    // f is the position in the 12 s cycle and e a triangle wave 0, 1, 0 over it. Using e as an
    // exponent makes the zoom change by an equal ratio each second: t = 0 gives 3, t = 3 about
    // 10.95, t = 6 gives 40.
    const float f = t / 12.0f - std::floor(t / 12.0f);
    const float e = 1.0f - std::fabs(2.0f * f - 1.0f);
    return std::min(64.0f, std::max(2.0f, 3.0f * std::min(64.0f, std::pow(13.333333f, e))));
}

std::array<float, 2> bench_view_centre(float t, std::int32_t width, std::int32_t height) {
    // The sides must not be negative, since std::clamp needs its lower bound at or below the
    // upper. For side 63 each axis swings 18.9 cells around 31.5, so from 12.6 to 50.4. The axes
    // turn at different rates, about 18 s for x and 12.6 s for y.
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    return {std::clamp(0.5f * w + 0.3f * w * std::cos(0.35f * t), 0.0f, w),
            std::clamp(0.5f * h + 0.3f * h * std::sin(0.5f * t), 0.0f, h)};
}

std::optional<BenchStroke> bench_stroke(std::uint32_t n, float t, std::array<float, 2> centre) {
    if (n % 6 != 0 || !(std::fmod(t, 4.0f) < 3.0f)) return std::nullopt;
    const std::uint32_t k = n / 6;
    constexpr char32_t kGlyphs[4] = {U'#', U'.', U'b', U'_'};
    // Scatters consecutive stroke numbers over -4 to 4: the product wraps at 32 bits and its high
    // half is taken modulo 9. The xor gives y another input than x. For n = 6, k is 1 and the
    // offsets are -1 and 2, with glyph '.' drawn downwards.
    const auto spread = [](std::uint32_t v) {
        return static_cast<std::int32_t>(((v * 0x9E3779B1u) >> 16) % 9u) - 4;
    };
    return BenchStroke{whole_cell(centre[0]) + spread(k), whole_cell(centre[1]) + spread(k ^ 0x55u), kGlyphs[k % 4],
                       k % 2 == 0};
}

std::optional<settings::EffectsLevel> effects_from_switch(std::string_view text) {
    if (text == "minimal") return settings::EffectsLevel::Minimal;
    if (text == "low") return settings::EffectsLevel::Low;
    if (text == "high") return settings::EffectsLevel::High;
    return std::nullopt;
}

std::optional<settings::Resolution> resolution_from_switch(std::string_view text) {
    if (text == "high") return settings::Resolution::High;
    if (text == "medium") return settings::Resolution::Medium;
    if (text == "low") return settings::Resolution::Low;
    return std::nullopt;
}

std::optional<session::LocalSetup> bench_match_setup(std::string_view value) {
    // Only these two words mean no match; an empty or misspelt value falls through to the classic
    // one. Rules start from the mode's defaults, so just the field set below differs from them.
    if (value == "menu" || value == "editor") return std::nullopt;
    session::LocalSetup setup;
    setup.humans = 0;
    setup.bots = 4;
    if (value == "br") {
        setup.mode = core::Mode::BattleRoyale;
        core::Rules rules = core::default_rules(setup.mode);
        rules.slots = 32;
        setup.rules[setup.mode] = rules;
    } else {
        setup.mode = core::Mode::Classic;
        core::Rules rules = core::default_rules(setup.mode);
        rules.wins_to_match = 9;
        setup.rules[setup.mode] = rules;
    }
    return setup;
}

void plugin(engine::App& app) {
    const std::optional<std::string> value = env::env_lookup("KELMIT_BENCH");
    if (!value) return;
    app.insert_resource(Benchmarking{});
    app.insert_resource(touch::QualityHeld{});
    app.insert_resource(settings::NoSave{});
    {
        // Settings must already be in the world when this plugin is added. A switch that is absent
        // or not recognised leaves the current value.
        auto s = app.world().resource_mut<settings::Settings>();
        if (const auto text = env::env_lookup("KELMIT_EFFECTS"))
            if (const auto effects = effects_from_switch(*text)) s->effects = *effects;
        if (const auto text = env::env_lookup("KELMIT_RES"))
            if (const auto resolution = resolution_from_switch(*text)) s->resolution = *resolution;
    }
    if (*value == "editor") {
        app.add_systems(engine::Update,
                        engine::SystemConfigs(open_bench_editor).run_if(engine::in_state(AppState::Menu)));
        app.add_systems(engine::Update,
                        engine::SystemConfigs(animate_bench_editor).run_if(engine::in_state(AppState::Editor)));
        return;
    }
    // "menu" gives no setup, so it ends here with the resources and settings above in force and no
    // system added.
    std::optional<session::LocalSetup> setup = bench_match_setup(*value);
    if (!setup) return;
    app.insert_resource(std::move(*setup));
    app.add_systems(engine::Update, start_bench_match);
}

}  // namespace kestrova::client::bench
