#include "client/autoshot/drive.hpp"

#include <charconv>
#include <cmath>
#include <utility>

#include "base/log.hpp"
#include "client/autoshot/helpers.hpp"
#include "client/env.hpp"
#include "client/menu/menu.hpp"
#include "client/records/match.hpp"
#include "client/session/session.hpp"
#include "core/game/match_phases.hpp"
#include "core/modes/match_step.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "engine/os/env.hpp"
#include "engine/render/render.hpp"
#include "engine/window/window_plugin.hpp"

namespace kestrova::client::autoshot::drive {

namespace {

bool match_over(const session::Match& match) { return match.game.phase.kind == core::PhaseKind::MatchOver; }

// A decimal number as "m" takes it: all of the text, nothing left over.
std::optional<float> parse_number(std::string_view text) {
    float value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || at != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// "m:x:y": the pointer goes to logical (x, y). The window layer takes the
// position in logical pixels, the physical one (x, y) times the scale
// factor divided back by it.
void move_pointer(engine::World& world, std::string_view arg) {
    const std::size_t colon = arg.find(':');
    if (colon == std::string_view::npos) return;
    const std::optional<float> x = parse_number(arg.substr(0, colon));
    const std::optional<float> y = parse_number(arg.substr(colon + 1));
    const auto* window = world.get_resource<engine::Window>();
    if (!x || !y || !window) return;
    const float scale = window->scale_factor;
    engine::inject_cursor(engine::injected_input(world), {*x * scale / scale, *y * scale / scale});
}

// Runs one step. False while it must run again ("until" waiting).
bool run_step(engine::World& world, DriveScript& script, std::string_view step) {
    const std::size_t colon = step.find(':');
    const std::string_view name = step.substr(0, colon);
    const std::string_view arg = colon == std::string_view::npos ? std::string_view{} : step.substr(colon + 1);
    if (name == "k" || name == "h" || name == "u") {
        const std::optional<engine::KeyCode> key = key_code_by_name(arg);
        if (!key) {
            log::warn("roteiro: tecla desconhecida {}", arg);
            return true;
        }
        auto keys = world.resource_mut<engine::KeyInput>();
        if (name == "u") {
            keys->release(*key);
        } else {
            keys->press(*key);
            if (name == "k") script.pending = *key;
        }
    } else if (name == "w") {
        script.wait = parse_count(arg).value_or(1);
    } else if (name == "f") {
        script.fast = parse_count(arg).value_or(0);
    } else if (name == "m") {
        move_pointer(world, arg);
    } else if (name == "s") {
        engine::render::screenshot(world, std::string(arg));
    } else if (name == "x") {
        if (auto match = world.get_resource_mut<session::Match>()) core::player_quit(match->game, 0);
    } else if (name == "q") {
        world.request_exit(0);
    } else if (name == "sel") {
        const std::uint32_t row = parse_count(arg).value_or(0);
        if (auto menu = world.get_resource_mut<menu::MenuState>()) menu->selected = row;
    } else if (name == "until") {
        const auto* match = world.get_resource<session::Match>();
        return match && match_over(*match);
    } else {
        log::warn("roteiro: passo desconhecido {}", step);
    }
    return true;
}

void run_drive_script(engine::World& world) {
    auto script_mut = world.resource_mut<DriveScript>();
    DriveScript& script = *script_mut;
    if (script.pending) {
        world.resource_mut<engine::KeyInput>()->release(*script.pending);
        script.pending.reset();
    }
    // An online match is stepped by the netcode from the server's inputs:
    // steps taken beside it would part it from the server's. A local match
    // held still (its help pages open, its picture held for its pages) is
    // not played on behind what holds it.
    if (script.fast > 0 && session::local_match_steps(world))
        if (auto match = world.get_resource_mut<session::Match>()) {
            core::Game& game = match->game;
            for (std::uint32_t i = 0; i < script.fast && !match_over(*match); ++i) {
                core::step(game);
                game.events.clear();
            }
        }
    if (script.wait > 0) {
        --script.wait;
        return;
    }
    if (script.cursor >= script.steps.size()) return;
    const std::string step = script.steps[script.cursor];
    const std::uint64_t frame = world.resource<engine::Time>().frame;
    const bool wait_step = step.starts_with("w:") || step == "w";
    if (!wait_step && script.acted_frame == frame) return;
    if (!run_step(world, script, step)) return;
    if (!wait_step) script.acted_frame = frame;
    log::info("roteiro: {}", step);
    ++script.cursor;
}

}  // namespace

std::vector<std::string> split_script(std::string_view text) {
    std::vector<std::string> steps;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view piece = env::trim_white_space(text.substr(0, comma));
        if (!piece.empty()) steps.emplace_back(piece);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return steps;
}

std::optional<std::uint32_t> parse_count(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + std::uint64_t(c - '0');
        if (value > UINT32_MAX) return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

void plugin(engine::App& app) {
    // Read under this name only: a script is a developer's, never a setting.
    const std::optional<std::string> text = engine::os::env_var("KELMIT_DRIVE");
    if (!text) return;
    DriveScript script;
    script.steps = split_script(*text);
    app.insert_resource(std::move(script));
    // The window plugin refreshes the keys in PreUpdate, before any fixed
    // step, so a press made here reaches this frame's Update systems.
    app.add_systems(engine::FixedUpdate, run_drive_script);
}

}  // namespace kestrova::client::autoshot::drive
