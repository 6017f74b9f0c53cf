/*
 * Turns game state into plain values for the campaign HUD and keeps nothing between calls.
 * objective_reading lets a boss rush win over the stage, and otherwise joins the value from
 * stage_value to the label and icon that kind_lines holds at the same objective index. boss_block
 * and boss_card derive their looks from the boss state alone, so equal input gives an equal look.
 * Times are counted in steps, 60 to the second.
 */
#include "client/hud/campaign_hud/rules.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "client/campaign/campaign_texts.hpp"
#include "core/campaign/bosses/boss_fight.hpp"
#include "core/campaign/levels/campaign_queries.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/game/game.hpp"

namespace kestrova::client::campaign_hud {
namespace {

// By objective kind, in the kinds' order; the boss arena's line is empty.
struct KindLine {
    Names label;
    sprites::SpriteId icon;
};
// The position in this table is the index of the stage's objective variant, so the entries must
// keep the order of its alternatives. Entry 3 is present only to hold the place of the boss arena.
const std::array<KindLine, 9>& kind_lines() {
    static const std::array<KindLine, 9> kLines{{
        {{"inimigos", "enemies", "enemigos"}, kHuntIcon},
        {{"chaves", "keys", "llaves"}, 2732},
        {{"interruptores", "switches", "interruptores"}, 2733},
        {{"", "", ""}, kBossIcon},
        {{"mineiros", "miners", "mineros"}, 2800},
        {{"ondas", "waves", "oleadas"}, 2801},
        {{"alvos", "targets", "blancos"}, 2802},
        {{"pepitas", "nuggets", "pepitas"}, 2803},
        {{"gás em", "gas in", "gas en"}, 2804},
    }};
    return kLines;
}
const Names kRunWord{"fuja!", "run!", "¡corre!"};
const Names kRushLabel{"Chefe", "Boss", "Jefe"};

std::string of_total(std::uint64_t done, std::uint64_t total) {
    return std::to_string(done) + "/" + std::to_string(total);
}
// Zero extra leaves the value untouched: "2/5" with 1 extra becomes "2/5 +1", with 0 it stays
// "2/5".
std::string with_extra(std::string value, std::uint64_t extra) {
    if (extra != 0) value += " +" + std::to_string(extra);
    return value;
}

std::string two_digits(std::uint64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// The value part of a stage's line, or none for the boss arena's empty line;
// `alone` marks a line that is the value by itself even with a label.
struct StageValue {
    std::string text;
    bool alone = false;
};
// The case numbers are variant indices, and cases 5, 7 and 8 then fetch the matching alternative
// with std::get, which throws on a mismatch. Reordering the objectives means changing these cases
// and kind_lines together. Index 3 has no case and ends in the default.
std::optional<StageValue> stage_value(const core::Game& game, const core::LevelState& level,
                                      const core::Stage& stage, Lang lang) {
    namespace so = core::stage_objective;
    const std::uint32_t t = game.round_steps;
    switch (stage.objective.index()) {
        case 0:
            return StageValue{std::to_string(level.enemies.size())};
        case 1:
            return StageValue{of_total(level.keys_taken, level.keys)};
        case 2: {
            const auto lit = std::count_if(level.switches.begin(), level.switches.end(),
                                           [&](const core::LevelSwitch& s) { return core::switch_lit(game, s); });
            return StageValue{of_total(std::uint64_t(lit), level.switches.size())};
        }
        case 4: {
            // Miners in state 1 are counted apart from the delivered ones: with five miners, two
            // delivered and one in state 1, the line reads "2/5 +1".
            const auto following = std::count_if(level.miners.begin(), level.miners.end(),
                                                 [](const core::StrandedMiner& m) { return m.state == 1; });
            return StageValue{with_extra(of_total(level.miners_delivered, level.miners.size()),
                                         std::uint64_t(following))};
        }
        case 5: {
            const std::size_t waiting = level.pending_waves.size();
            // next_wave still includes waves that are pending, so those are taken off: next_wave 3
            // with one waiting gives 2 released. The test keeps the unsigned subtraction from
            // wrapping.
            const std::size_t released = level.next_wave > waiting ? level.next_wave - waiting : 0;
            return StageValue{of_total(released, std::get<so::Sobreviver>(stage.objective).ondas.size())};
        }
        case 6: {
            const std::uint32_t standing = core::targets_standing(game);
            // Destroyed targets are the total less those standing, held at 0 because the
            // subtraction is unsigned.
            const std::uint32_t blown = level.targets > standing ? level.targets - standing : 0;
            return StageValue{of_total(blown, level.targets)};
        }
        case 7: {
            std::uint64_t carried = 0;
            for (const std::uint8_t n : level.carried_gold) carried += n;
            return StageValue{
                with_extra(of_total(level.gold_delivered, std::get<so::Ouro>(stage.objective).meta), carried)};
        }
        case 8: {
            const std::uint32_t gas_at = std::uint32_t{std::get<so::Fuga>(stage.objective).atraso} * 60;
            // Returning here once the delay has run out keeps the subtraction below from wrapping
            // and the countdown from showing 0. With 61 steps left it rounds up to 2, and with 1
            // to 60 it shows 1.
            if (t >= gas_at) return StageValue{pick(kRunWord, lang), true};
            return StageValue{std::to_string((gas_at - t + 59) / 60)};
        }
        default:
            return std::nullopt;
    }
}

// A whole percentage's third of the row: 2 the lowest, 0 the top.
int band(std::uint32_t percent) { return percent < 34 ? 2 : percent < 67 ? 1 : 0; }

}  // namespace

// With the default 15 by 13 view the frame is 240 by 232. On a 480 by 270 canvas that puts left at
// 120, top at 19 and the bottom box at 229.
BoxPlaces campaign_box_places(const BoxInputs& in) {
    const float w = static_cast<float>(in.cols) * 16.0f;
    const float h = static_cast<float>(in.rows) * 16.0f + 24.0f;
    const float cw = in.canvas_w, ch = in.canvas_h;
    float top = 0;
    // Portrait touch keeps at least the margin m above the frame and 132 px below it while there
    // is room, then centres it in what is left. On a 270 by 480 canvas with the default view, 58
    // px are spare, so top is 58 + 29 = 87. A canvas too short for this leaves top at m.
    if (in.touch && ch > cw) {
        const float m = in.follow_view ? 8.0f : 58.0f;
        top = m + std::round(std::max(0.0f, ch - 132.0f - m - h) * 0.5f);
    } else {
        top = std::round((ch - h) * 0.5f);
    }
    // Rounded so that the frame starts on a whole logical pixel.
    const float left = std::round((cw - w) * 0.5f);
    const float right = left + w;
    const float bottom = top + h;

    BoxPlaces p;
    p.card_left = left;
    p.card_width = w;
    p.card_top = top + 22.0f;
    p.left_left = left + 3.0f;
    p.left_top = top + 3.0f;
    // Touch screens keep the pause button in the top-right corner.
    p.right_right = (cw - right) + 3.0f + (in.touch ? 28.0f : 0.0f);
    p.right_top = top + 4.0f;
    p.bottom_left = left;
    p.bottom_width = w;
    p.bottom_top = bottom - 22.0f;
    if (in.touch) p.objective_font = in.touch_layout ? 8.5f : 7.0f;
    else p.objective_font = in.touch_layout ? 9.5f : 8.0f;
    return p;
}

std::string boss_name(Lang lang, const core::Stage* stage, bool heart_known) {
    if (!stage || !stage->boss) return {};
    return campaign::level_name(lang, *stage, heart_known);
}

// Part seconds are dropped: 215,999 steps read "59:59" and 216,000 read "1:00:00".
std::string rush_time(std::uint64_t steps) {
    constexpr std::uint64_t kHour = 216'000;
    const std::uint64_t seconds = (steps / 60) % 60;
    if (steps < kHour) return std::to_string(steps / 3600) + ":" + two_digits(seconds);
    return std::to_string(steps / kHour) + ":" + two_digits((steps / 3600) % 60) + ":" + two_digits(seconds);
}

// Outside a level, without a stage or in the boss arena, the reading returns empty with no icon
// set. The rush is tested before the stage, so it needs no stage at all.
ObjectiveReading objective_reading(const core::Game& game, const core::Stage* stage,
                                   const std::optional<RushProgress>& rush, Lang lang, bool touch) {
    ObjectiveReading out;
    const auto* level = core::mode_as<core::LevelState>(game);
    if (!level) return out;
    if (rush) {
        const std::size_t n = rush->bosses;
        // Capped at the number of bosses, so an index already moved past the last of five fights
        // still reads 5/5.
        const std::size_t i = std::min(rush->index + 1, n);
        // Once the match is over the campaign client has counted this fight
        // into the rush's steps already.
        const std::uint64_t here = game.phase.kind == core::PhaseKind::MatchOver ? 0 : game.round_steps;
        const std::string progress =
            std::to_string(i) + "/" + std::to_string(n) + " · " + rush_time(rush->steps_before + here);
        out.text = touch ? progress : pick(kRushLabel, lang) + " " + progress;
        out.icon = kBossIcon;
        out.icon_shown = touch;
        return out;
    }
    if (!stage) return out;
    const std::optional<StageValue> value = stage_value(game, *level, *stage, lang);
    if (!value) return out;
    const KindLine& kind = kind_lines()[stage->objective.index()];
    // On touch the label is dropped, since the icon takes its place. A value marked alone drops it
    // everywhere.
    out.text = touch || value->alone ? value->text : pick(kind.label, lang) + " " + value->text;
    out.icon = kind.icon;
    out.icon_shown = touch;
    return out;
}

// Without a boss both health figures are 0, which hides every block.
BlockLook boss_block(const core::BossState* boss, std::size_t index) {
    const std::uint32_t hp = boss ? boss->hp : 0;
    const std::uint32_t max = boss ? boss->hp_max : 0;
    // Kept at 1 or more because the bands below divide by it.
    const std::uint32_t d = std::max<std::uint32_t>(1, max);
    const auto i = static_cast<std::uint32_t>(index);
    BlockLook look;
    look.shown = i < max;
    const bool full = i < hp;
    look.sprite = full ? kFullBlock : kEmptyBlock;
    if (boss && boss->kind == core::BossKind::MaeKelmita) {
        static constexpr std::array<std::array<float, 4>, 3> kBands{{
            {0.9f, 1.6f, 7.0f, 1.0f},
            {1.3f, 7.0f, 1.2f, 1.0f},
            {1.4f, 0.9f, 0.7f, 1.0f},
        }};
        // A block's band comes from the percentage at its right end. With 20 blocks, index 5 gives
        // 30 and band 2, index 6 gives 35 and band 1, and index 13 gives 70 and band 0.
        const int b = band((i + 1) * 100 / d);
        // Only full blocks take the band's colour; empty ones keep the white tint.
        if (full) look.tint = kBands[std::size_t(b)];
        // i * 100 / d is the previous block's percentage, so the gap opens at the first block of a
        // new band: indices 6 and 13 in a row of 20. Empty blocks get it too, which keeps the row
        // from shifting as health drops.
        if (i > 0 && band(i * 100 / d) != b) look.margin_left = 5.0f;
    }
    return look;
}

CardLook boss_card(const core::BossState& boss) {
    CardLook card;
    if (boss.phase.kind == core::BossPhaseKind::Intro) {
        // ticks is read as the steps remaining, so t is the steps elapsed. The min stops the
        // unsigned subtraction from wrapping if ticks exceeds the intro length.
        const float t = static_cast<float>(core::kBossIntroSteps - std::min(boss.phase.ticks, core::kBossIntroSteps));
        const float steps_left = static_cast<float>(core::kBossIntroSteps) - t;
        const float a_out = std::min(1.0f, steps_left / 14.0f);
        const float a_in = std::min(1.0f, t / 24.0f);
        // The smaller fade wins: 24 steps in, 14 steps out. With 7 steps left a_out is 0.5, so the
        // card has risen 8 px.
        card.alpha = std::min(a_in, a_out);
        card.slide = -16.0f * (1.0f - a_out);
        return card;
    }
    // Stage 0 shows no card here, and neither does a dying boss.
    if (boss.phase.kind != core::BossPhaseKind::Dying && boss.stage != 0 && boss.stage_steps <= 95) {
        const float u = static_cast<float>(boss.stage_steps);
        const float g = std::min(1.0f, u * 0.125f);
        // Full after 8 steps, then fading from step 72: at step 84 alpha is 12 / 24 = 0.5. At step
        // 95, the last one let in, it is 1 / 24.
        card.alpha = std::min({1.0f, g, (96.0f - u) / 24.0f});
        card.slide = -10.0f * (1.0f - g);
        card.frame = 1;
    }
    return card;
}

}  // namespace kestrova::client::campaign_hud
