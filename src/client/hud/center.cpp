#include "client/hud/center.hpp"

#include <algorithm>
#include <span>
#include <utility>

#include "client/hud/hud.hpp"
#include "client/session/match.hpp"
#include "client/session/placement_text.hpp"
#include "core/game/game.hpp"
#include "core/game/match_phases.hpp"
#include "core/modes/br_placement.hpp"

namespace kestrova::client::hud {
namespace {

using core::PhaseKind;

struct Line {
    Names names;
    CenterTone tone;
};

const Line kRoundWord{{"Rodada", "Round", "Ronda"}, CenterTone::White};
const Line kGo{{"VAI!", "GO!", "¡YA!"}, CenterTone::Gold};
const Line kTruce{{"TRÉGUA", "TRUCE", "TREGUA"}, CenterTone::White};
const Line kDanger{{"PERIGO!", "DANGER!", "¡PELIGRO!"}, CenterTone::White};
const Line kFinalZone{{"ZONA FINAL!", "FINAL ZONE!", "ZONA FINAL!"}, CenterTone::White};
const Line kGasClosing{{"O GÁS ESTÁ AVANÇANDO!", "THE GAS IS CLOSING IN!", "¡EL GAS AVANZA!"},
                       CenterTone::White};
const Line kNewZone{{"NOVA ZONA!", "NEW ZONE!", "¡NUEVA ZONA!"}, CenterTone::White};
const Line kScoreHidden{{"PLACAR ESCONDIDO!", "SCORE HIDDEN!", "¡MARCADOR OCULTO!"}, CenterTone::Gold};
const Line kGoldRush{{"CORRIDA DO OURO!", "GOLD RUSH!", "¡FIEBRE DEL ORO!"}, CenterTone::Gold};
const Line kOvertime{{"PRORROGAÇÃO!", "OVERTIME!", "¡PRÓRROGA!"}, CenterTone::Red};
const Line kTime{{"TEMPO!", "TIME!", "¡TIEMPO!"}, CenterTone::Red};
const Line kDraw{{"Empate!", "Draw!", "¡Empate!"}, CenterTone::White};

CenterReading say(const Line& line, Lang lang) { return {pick(line.names, lang), line.tone, 0}; }

std::string winner_line(const std::string& name, Lang lang) {
    switch (lang) {
        case Lang::Pt:
            return name + " venceu\na rodada!";
        case Lang::Es:
            return "¡" + name + " gana\nla ronda!";
        case Lang::En:
            break;
    }
    return name + " wins\nthe round!";
}

// The local player: this machine's seat online, else slot 0 when a person
// plays here.
std::optional<std::size_t> local_slot(const session::Match& match) {
    if (match.online) return match.online->seat;
    if (match.local_players > 0) return 0;
    return std::nullopt;
}

std::optional<CenterReading> br_news(const session::Match& match, const core::BrState& br, Lang lang) {
    const core::Game& game = match.game;
    if (game.phase.kind == PhaseKind::Countdown) return std::nullopt;
    if (const auto slot = local_slot(match); slot && *slot < game.players.size()) {
        const core::Player& p = game.players[*slot];
        if (!p.alive && p.dead_steps <= 199) {
            const auto place = core::br_placement(br, static_cast<std::uint8_t>(*slot));
            return CenterReading{session::placement_text(lang, place, std::uint32_t(game.players.size())),
                                 CenterTone::White, 0};
        }
    }
    if (game.phase.kind != PhaseKind::Playing) return CenterReading{};
    const std::uint32_t t = game.round_steps;
    if (t < 300) return CenterReading{pick(kTruce.names, lang) + "\n" + std::to_string((359 - t) / 60)};
    if (t < 345) return CenterReading{pick(kGo.names, lang)};  // white here, not gold
    const std::span<const core::ZoneStage> stages = br.stages;
    const std::uint32_t e = stages.empty() ? 0 : stages.back().shrink_end;
    if (t >= e + 3000 && t < e + 3120) return say(kDanger, lang);
    if (e > 0 && t >= e && t < e + 120) return say(kFinalZone, lang);
    for (const core::ZoneStage& z : stages)
        if (z.shrink_start != 0 && t >= z.shrink_start && t < z.shrink_start + 120)
            return say(kGasClosing, lang);
    for (const core::ZoneStage& z : stages)
        if (z.reveal != 0 && t >= z.reveal && t < z.reveal + 120) return say(kNewZone, lang);
    return CenterReading{};
}

CenterReading round_news(const session::Match& match, Lang lang) {
    const core::Game& game = match.game;
    const std::int64_t t = game.round_steps;
    const std::int64_t limit = std::int64_t(game.rules.time_secs) * 60;
    switch (game.phase.kind) {
        case PhaseKind::Countdown: {
            const std::string n = std::to_string((std::uint32_t(game.phase.timer) + 59) / 60);
            if (game.round <= 1) return {n};
            return {pick(kRoundWord.names, lang) + " " + std::to_string(game.round) + "\n" + n};
        }
        case PhaseKind::Playing: {
            if (game.mode == core::Mode::Paint && game.rules.hide_score_at_end) {
                const std::int64_t s = (std::max<std::int64_t>(0, limit - t) + 59) / 60;
                if (s == 14 || s == 15) return say(kScoreHidden, lang);
            }
            if (t < 45) return say(kGo, lang);
            if (game.mode == core::Mode::GoldRush) {
                const std::int64_t w = game.rules.time_secs < 30 ? 0 : limit - 1800;
                if (t >= w && t <= w + 89) return say(kGoldRush, lang);
            }
            return {};
        }
        case PhaseKind::Overtime:
            if (std::max<std::int64_t>(0, t - limit) <= 89) return say(kOvertime, lang);
            return {};
        case PhaseKind::TimeUp:
            return say(kTime, lang);
        case PhaseKind::RoundOver:
            if (const auto w = game.phase.winner)
                return {winner_line(player_display_name(match, lang, *w), lang), CenterTone::Winner, *w};
            return say(kDraw, lang);
        case PhaseKind::RoundEnding:
        case PhaseKind::MatchOver:
            break;
    }
    return {};
}

}  // namespace

CenterReading center_message(const session::Match& match, Lang lang) {
    if (const auto* br = core::mode_as<core::BrState>(match.game))
        if (auto news = br_news(match, *br, lang)) return *std::move(news);
    // The campaign's own notices (exit open, waves, the elevator, miners,
    // gas, level cleared, out of lives) come with the campaign HUD; until
    // then a level reads the rules every match shares.
    return round_news(match, lang);
}

std::array<float, 3> center_colour(CenterTone tone, std::uint8_t winner) {
    static constexpr std::array<std::array<float, 3>, 4> kSlot{{
        {0.84f, 0.25f, 0.25f},
        {0.24f, 0.47f, 0.86f},
        {0.27f, 0.67f, 0.31f},
        {0.66f, 0.33f, 0.78f},
    }};
    switch (tone) {
        case CenterTone::Gold:
            return {1.0f, 0.84f, 0.3f};
        case CenterTone::Red:
            return {1.0f, 0.42f, 0.35f};
        case CenterTone::Winner: {
            const auto& c = kSlot[std::min<std::size_t>(winner, 3)];
            return {c[0] + (1 - c[0]) * 0.3f, c[1] + (1 - c[1]) * 0.3f, c[2] + (1 - c[2]) * 0.3f};
        }
        case CenterTone::White:
            break;
    }
    return {1, 1, 1};
}

float pop_in_scale(float seconds) {
    const float u = std::clamp(seconds / 0.35f, 0.0f, 1.0f) - 1.0f;
    const float e = 1.0f + 3.382212f * u * u * u + 2.382212f * u * u;
    return 1.8f + (1.0f - 1.8f) * e;
}

}  // namespace kestrova::client::hud
