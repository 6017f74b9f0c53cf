/*
 * Chooses the one message shown over the middle of the arena, with its colour and pop-in scale.
 * center_message asks the battle-royale rules or the campaign level's rules first and falls back
 * on round_news, which serves every mode. Within each set the first rule that matches wins, so the
 * order of the tests is the priority. CenterMessageState is the only memory between calls:
 * track_revive_marks writes it and level_news reads it, so it must be kept up to date as the game
 * advances.
 */
#include "client/hud/center.hpp"

#include <algorithm>
#include <span>
#include <utility>

#include "client/hud/hud.hpp"
#include "client/records/match.hpp"
#include "client/session/placement_text.hpp"
#include "client/session/player_names.hpp"
#include "client/ui/palette.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/game/game.hpp"
#include "core/game/match_phases.hpp"
#include "core/maps/layout_in_force.hpp"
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
const Line kTakeThemOut{{"LEVE-OS À SAÍDA!", "TAKE THEM TO THE EXIT!", "¡LLÉVALOS A LA SALIDA!"},
                        CenterTone::Gold};
const Line kElevator{{"O ELEVADOR ESTÁ CHEGANDO!", "THE ELEVATOR IS COMING!", "¡EL ASCENSOR ESTÁ LLEGANDO!"},
                     CenterTone::Gold};
const Line kWave{{"ONDA CHEGANDO!", "WAVE INCOMING!", "¡LLEGA UNA OLEADA!"}, CenterTone::Red};
// The Portuguese text equals that of kGasClosing, but this one is red and belongs to the levels'
// escape objective, while the other is for the battle royale.
const Line kGasAdvancing{{"O GÁS ESTÁ AVANÇANDO!", "THE GAS IS ADVANCING!", "¡EL GAS AVANZA!"},
                         CenterTone::Red};
const Line kRun{{"CORRA PARA A SAÍDA!", "RUN FOR THE EXIT!", "¡CORRE A LA SALIDA!"}, CenterTone::Gold};
const Line kExitOpen{{"SAÍDA ABERTA!", "EXIT OPEN!", "¡SALIDA ABIERTA!"}, CenterTone::Gold};
const Line kMineClosing{{"A MINA ESTÁ FECHANDO!", "THE MINE IS CLOSING!", "¡LA MINA SE ESTÁ CERRANDO!"},
                        CenterTone::Red};
const Line kNoLives{
    {"sem vidas: levante quem caiu", "no lives left: revive the fallen", "sin vidas: levanta a los caídos"},
    CenterTone::Red};
const Line kLevelCleared{{"FASE CONCLUÍDA!", "LEVEL CLEARED!", "¡FASE COMPLETADA!"}, CenterTone::Gold};
const Line kOutOfLives{{"SEM VIDAS", "OUT OF LIVES", "SIN VIDAS"}, CenterTone::Red};

// The winner slot is left at 0, which is harmless because center_colour reads it only for the
// Winner tone.
CenterReading say(const Line& line, Lang lang) { return {pick(line.names, lang), line.tone, 0}; }

// English sits after the switch, so it also answers for a language value without a case. The line
// break is part of the text.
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

// No value passes the choice on to round_news, while an empty reading ends it with nothing shown.
// Mixing the two up would let the ordinary round lines appear in a battle royale.
std::optional<CenterReading> br_news(const session::Match& match, const core::BrState& br, Lang lang) {
    const core::Game& game = match.game;
    // The countdown number is left to round_news.
    if (game.phase.kind == PhaseKind::Countdown) return std::nullopt;
    if (const auto slot = local_slot(match); slot && *slot < game.players.size()) {
        const core::Player& p = game.players[*slot];
        // The local player's placement shows for the first 200 steps after death. It is tested
        // before the phase, so it can still show once play has ended.
        if (!p.alive && p.dead_steps <= 199) {
            const auto place = core::br_placement(br, static_cast<std::uint8_t>(*slot));
            return CenterReading{session::placement_text(lang, place, std::uint32_t(game.players.size())),
                                 CenterTone::White, 0};
        }
    }
    if (game.phase.kind != PhaseKind::Playing) return CenterReading{};
    const std::uint32_t t = game.round_steps;
    // Counts 5 down to 1 over 300 steps: step 59 gives 300 / 60 = 5, step 60 gives 299 / 60 = 4,
    // and step 299 gives 1.
    if (t < 300) return CenterReading{pick(kTruce.names, lang) + "\n" + std::to_string((359 - t) / 60)};
    if (t < 345) return CenterReading{pick(kGo.names, lang)};  // white here, not gold
    const std::span<const core::ZoneStage> stages = br.stages;
    // Without stages this is 0, which the final zone's test rejects.
    const std::uint32_t e = stages.empty() ? 0 : stages.back().shrink_end;
    // With the last shrink ending at step 7200, the final zone shows from 7200 to 7319 and the
    // danger line from 10200 to 10319.
    if (t >= e + 3000 && t < e + 3120) return say(kDanger, lang);
    if (e > 0 && t >= e && t < e + 120) return say(kFinalZone, lang);
    // Every stage is searched for a starting shrink before any reveal is looked at, so a shrink
    // wins when both fall in the same 120 steps. A start of 0 counts as not set.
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
    // Signed, as is t, so that limit - t may go below zero past the time limit.
    const std::int64_t limit = std::int64_t(game.rules.time_secs) * 60;
    switch (game.phase.kind) {
        case PhaseKind::Countdown: {
            // Rounded up: a timer of 180 shows 3, and 1 to 60 show 1.
            const std::string n = std::to_string((std::uint32_t(game.phase.timer) + 59) / 60);
            if (game.round <= 1) return {n};
            return {pick(kRoundWord.names, lang) + " " + std::to_string(game.round) + "\n" + n};
        }
        case PhaseKind::Playing: {
            if (game.mode == core::Mode::Paint && game.rules.hide_score_at_end) {
                // The same rounding as seconds_left, so the notice starts at 900 steps left, just
                // as score_text begins to hide the score, and lasts until 781 are left.
                const std::int64_t s = (std::max<std::int64_t>(0, limit - t) + 59) / 60;
                if (s == 14 || s == 15) return say(kScoreHidden, lang);
            }
            // Tested before the gold rush, so in a short match GO! keeps the first 45 steps.
            if (t < 45) return say(kGo, lang);
            if (game.mode == core::Mode::GoldRush) {
                // The last 30 seconds: a 120-second match has a limit of 7200, so the line shows
                // from step 5400 to 5489. Below 30 seconds the start would be negative, so 0 is
                // used.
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
            // A round that ends without a winner reads as a draw.
            if (const auto w = game.phase.winner)
                return {winner_line(session::player_display_name(match, lang, *w), lang), CenterTone::Winner, *w};
            return say(kDraw, lang);
        case PhaseKind::RoundEnding:
        case PhaseKind::MatchOver:
            break;
    }
    return {};
}

// One bit for each armed revive mark, bit k for mark k, and 0 outside a level. The byte has room
// for marks 0 to 7.
std::uint8_t revive_flags(const core::Game& game) {
    std::uint8_t flags = 0;
    if (const auto* level = core::mode_as<core::LevelState>(game))
        for (std::size_t k = 0; k < level->revive_marks.size(); ++k)
            if (level->revive_marks[k].armed) flags = std::uint8_t(flags | (1u << k));
    return flags;
}

// The notices of a campaign level while it is played, before the rules every
// match shares.
std::optional<CenterReading> level_news(const session::Match& match, const core::LevelState& level,
                                        const CenterMessageState& state, const core::Stage* stage,
                                        Lang lang) {
    const core::Game& game = match.game;
    const std::int64_t t = game.round_steps;
    const std::int64_t limit = std::int64_t(game.rules.time_secs) * 60;
    const bool escape = stage && std::holds_alternative<core::stage_objective::Fuga>(stage->objective);
    if (stage) {
        const bool done = level.exits_open;
        switch (stage->objective.index()) {
            case 4: {  // rescue
                const auto& miners = level.miners;
                // all_of is true for an empty list, but any_of is not, so a level without miners
                // never shows the line.
                const bool all_freed = std::all_of(miners.begin(), miners.end(),
                                                   [](const core::StrandedMiner& m) { return m.state != 0; });
                // Limits the line to the time when some miner in state 1 has walked for less than
                // 180.
                const bool fresh =
                    std::any_of(miners.begin(), miners.end(),
                                [](const core::StrandedMiner& m) { return m.state == 1 && m.walked < 180; });
                if (!done && all_freed && fresh) return say(kTakeThemOut, lang);
                break;
            }
            case 5:  // survive
                // Comes before the wave line, so the elevator's notice is not covered while waves
                // are still pending.
                if (level.elevator_steps && !done) return say(kElevator, lang);
                if (!level.pending_waves.empty()) return say(kWave, lang);
                break;
            case 8: {  // escape
                // The delay is in seconds: with 20 the gas line shows from step 1200 to 1379. It
                // is tested before the run line, so a delay under 3 seconds cuts that one short.
                const std::int64_t d =
                    std::int64_t(std::get<core::stage_objective::Fuga>(stage->objective).atraso) * 60;
                if (t >= d && t < d + 180) return say(kGasAdvancing, lang);
                if (t < 180) return say(kRun, lang);
                break;
            }
            default:
                break;
        }
    }
    // The line lasts 120 steps and needs the step at which the exits opened. An escape stage never
    // shows it.
    if (!escape && level.exits_open && level.exits_opened_at &&
        t - std::int64_t(*level.exits_opened_at) < 120)
        return say(kExitOpen, lang);
    // There is no lower bound on t - limit, so sudden_death_on alone decides when the line begins.
    if (core::sudden_death_on(game) && t - limit < 150) return say(kMineClosing, lang);
    // Shows for 180 steps from the latest newly armed mark, and only while no lives are left and a
    // mark is still armed. Reviving everyone or gaining a life removes it at once.
    if (state.no_lives_latch && level.lives == 0 && revive_flags(game) != 0 &&
        std::max<std::int64_t>(0, t - std::int64_t(state.no_lives_since)) < 180)
        return say(kNoLives, lang);
    return std::nullopt;
}

}  // namespace

// Remembers when a mark was last newly armed, which the game state passed to level_news is not
// asked for.
void track_revive_marks(CenterMessageState& state, const core::Game& game) {
    const std::uint8_t flags = revive_flags(game);
    // Picks out bits that were clear last time: seen 0001 and now 0011 leave 0010. Another fall
    // therefore restarts the 180 steps, while a mark that stays armed does not.
    if ((flags & ~state.fallen_seen) != 0) {
        state.no_lives_latch = true;
        state.no_lives_since = game.round_steps;
    }
    // The latch drops once no mark is armed. It also drops when round_steps is behind the stored
    // step, as after the count starts over, since that step would then belong to an earlier count.
    if (flags == 0)
        state.no_lives_latch = false;
    else if (state.no_lives_latch && game.round_steps < state.no_lives_since)
        state.no_lives_latch = false;
    // Must come last, because the test for new marks compares against the previous call's bits.
    state.fallen_seen = flags;
}

const core::Stage* campaign_stage(const core::Game& game) {
    const auto* level = core::mode_as<core::LevelState>(game);
    // Null outside a campaign level; level_news accepts a null stage and then skips the notices
    // tied to an objective.
    return level ? core::current_level(*level) : nullptr;
}

CenterReading center_message(const session::Match& match, Lang lang, const CenterMessageState& state,
                             const core::Stage* stage) {
    if (const auto* br = core::mode_as<core::BrState>(match.game))
        if (auto news = br_news(match, *br, lang)) return *std::move(news);
    if (const auto* level = core::mode_as<core::LevelState>(match.game)) {
        switch (match.game.phase.kind) {
            case PhaseKind::Playing:
                // Without a level notice the choice goes on to round_news, so GO! can still open a
                // level.
                if (auto news = level_news(match, *level, state, stage, lang)) return *std::move(news);
                break;
            case PhaseKind::TimeUp:
                // Any outcome other than kLevelFailed reads as cleared.
                return say(level->outcome == core::kLevelFailed ? kOutOfLives : kLevelCleared, lang);
            case PhaseKind::RoundEnding:
            case PhaseKind::MatchOver:
                return {};
            // The remaining phases, such as the countdown, use the shared lines.
            default:
                break;
        }
    }
    return round_news(match, lang);
}

// White is also the answer for a tone without a case.
std::array<float, 3> center_colour(CenterTone tone, std::uint8_t winner) {
    switch (tone) {
        case CenterTone::Gold:
            return {1.0f, 0.84f, 0.3f};
        case CenterTone::Red:
            return {1.0f, 0.42f, 0.35f};
        case CenterTone::Winner: {
            return ui::toward_white(ui::slot_rgb(winner), 0.3f);
        }
        case CenterTone::White:
            break;
    }
    return {1, 1, 1};
}

// Shrinks from 1.8 to 1 over 0.35 seconds, with an overshoot: the scale passes 1 at about 0.10 s,
// dips to about 0.86 near 0.19 s and then settles. The clamp holds 1.8 before the start and 1
// after the end.
float pop_in_scale(float seconds) {
    const float u = std::clamp(seconds / 0.35f, 0.0f, 1.0f) - 1.0f;
    const float e = 1.0f + 3.382212f * u * u * u + 2.382212f * u * u;
    return 1.8f + (1.0f - 1.8f) * e;
}

}  // namespace kestrova::client::hud
