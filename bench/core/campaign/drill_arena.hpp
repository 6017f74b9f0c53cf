#pragma once
// The drill's arena with the moves it ships with, loaded as the process's
// campaign for a benchmark run: the fight the drill benchmarks measure.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "core/campaign/enemies/enemy_spawn.hpp"
#include "core/campaign/run/trial_match.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/modes/match_step.hpp"

namespace kestrova::bench {

inline constexpr const char* kDrillEnemies = "[toupeira]\nnome = {}\nvida = 1\nvelocidade = 4\nameaca = 1\n";
inline constexpr const char* kDrillMoves =
    "investida = { tipo = \"investida\", aviso = 105, velocidade = 32 }\n"
    "atordoada = { tipo = \"atordoada\", duracao = 240 }\n"
    "atordoada_curta = { tipo = \"atordoada\", duracao = 210 }\n"
    "chuva = { tipo = \"chuva\", sombras = 6, aviso = 60 }\n"
    "invocar_toupeiras = { tipo = \"invocar\", inimigo = \"toupeira\", limite = 2, aviso = 60 }\n"
    "pausa = { tipo = \"pausa\", duracao = 60 }\n";
inline constexpr const char* kDrillArena =
    "id = \"perfuratriz\"\nnome = { pt = \"Perfuratriz\" }\nvida = 4\ncorpo = [3, 3]\ninicio = [7, 3]\nsemente = 5\n"
    "piso = { bombas = 3, fogo = 3 }\n"
    "layout = '''\n"
    "###############\n"
    "#_____________#\n"
    "#_____________#\n"
    "#_____________#\n"
    "#_____________#\n"
    "#_____________#\n"
    "#_____________#\n"
    "#_____________#\n"
    "#_____________#\n"
    "#_____________#\n"
    "#_____12______#\n"
    "#_____34______#\n"
    "###############\n"
    "'''\n"
    "[[etapa]]\nvida_ate = 100\nciclo = [\"investida\", \"atordoada\", \"pausa\", \"chuva\", \"pausa\"]\n"
    "[[etapa]]\nvida_ate = 50\nciclo = [\"investida\", \"pausa\", \"investida\", \"atordoada_curta\", \"chuva\", "
    "\"invocar_toupeiras\", \"pausa\"]\n";

// Loaded on every call: other benchmarks of the program load campaigns of
// their own.
inline void load_drill_arena() {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("kestrova-drill-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir / "chefes");
    std::ofstream(dir / "inimigos.toml") << kDrillEnemies;
    std::ofstream(dir / "golpes.toml") << kDrillMoves;
    std::ofstream(dir / "chefes" / "perfuratriz.toml") << kDrillArena;
    ::setenv("KELMIT_CAMPAIGN_DIR", dir.c_str(), 1);
    (void)core::reload_campaign_data();
    ::unsetenv("KELMIT_CAMPAIGN_DIR");
    fs::remove_all(dir);
}

// The fight a little past its intro, with `enemies` moles spread over the
// floor away from the body, nobody able to die (the same work every step).
inline core::Game drill_fight(std::uint8_t humans, std::uint8_t bots, std::size_t enemies) {
    load_drill_arena();
    std::optional<core::Game> made = core::trial_stage_match(0, humans, bots, 11);
    if (!made) std::abort();  // the arena above always builds
    core::Game game = std::move(*made);
    while (game.phase.kind == core::PhaseKind::Countdown) core::step(game);
    for (int i = 0; i < 160; ++i) core::step(game);
    for (std::int32_t k = 0; std::get<core::LevelState>(game.mode_state).enemies.size() < enemies && k < 143; ++k)
        (void)core::spawn_enemy(game, 0, 1 + (k * 5) % 13, 6 + (k / 13) % 6, core::Dir::Left);
    for (core::Player& p : game.players) p.protect_timer = 60000;
    game.events.clear();
    return game;
}

}  // namespace kestrova::bench
