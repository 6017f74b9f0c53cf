#include "client/bench.hpp"

#include <string>

#include "base/log.hpp"
#include "client/app/app_state.hpp"
#include "client/env.hpp"
#include "client/settings/settings.hpp"
#include "core/game/rules.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"

namespace kestrova::client::bench {

namespace {

// Acts once: the first frame the menu is up asks for the match.
void start_bench_match(engine::World& world) {
    bool& acted = world.local<bool>();
    if (acted) return;
    const auto* state = world.get_resource<engine::State<AppState>>();
    if (!state || state->value != AppState::Menu) return;
    engine::set_next_state(world, AppState::InGame);
    acted = true;
}

}  // namespace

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
    app.insert_resource(settings::NoSave{});
    {
        auto s = app.world().resource_mut<settings::Settings>();
        if (const auto text = env::env_lookup("KELMIT_EFFECTS"))
            if (const auto effects = effects_from_switch(*text)) s->effects = *effects;
        if (const auto text = env::env_lookup("KELMIT_RES"))
            if (const auto resolution = resolution_from_switch(*text)) s->resolution = *resolution;
    }
    std::optional<session::LocalSetup> setup = bench_match_setup(*value);
    if (*value == "editor") log::info("bancada: o editor ainda não faz parte do programa; fica o menu");
    if (!setup) return;
    app.insert_resource(std::move(*setup));
    app.add_systems(engine::Update, start_bench_match);
}

}  // namespace kestrova::client::bench
