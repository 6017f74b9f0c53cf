/*
 * Builds the wording of the Pass tab in Portuguese, English and Spanish from the pass view and the
 * row's kind. pass_row_text is the entry for rows and draws on the mission and level helpers here,
 * on the mission sorting and on the tier window; the remaining public functions word or measure
 * the tab's head. Nothing here changes state, and a row whose data is absent gets empty text.
 */
#include "client/shop/pass_texts.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "client/menu/texts.hpp"
#include "client/records/online_ui.hpp"
#include "client/shop/pass_tiers.hpp"
#include "client/shop/purchase.hpp"
#include "client/shop/shop_texts.hpp"

namespace kestrova::client::shop {
namespace {

using menu::Tri;
using K = ShopRowKind;

// The pattern is picked at run time, so fmt checks its placeholders only then and throws on a
// mismatch. The three texts stand in the order Portuguese, English, Spanish, and each must take
// the arguments in the same order.
std::string format(Lang lang, const Tri& t, auto&&... args) {
    return fmt::format(fmt::runtime(t.pick(lang)), std::forward<decltype(args)>(args)...);
}

std::string_view match_noun(Lang lang, bool one) {
    if (lang == Lang::En) return one ? "match" : "matches";
    return one ? "partida" : "partidas";
}

std::string_view miner_noun(Lang lang, bool one) {
    switch (lang) {
        case Lang::En: return one ? "miner" : "miners";
        case Lang::Es: return one ? "minero" : "mineros";
        case Lang::Pt: break;
    }
    return one ? "mineiro" : "mineiros";
}

std::string mission_value(Lang lang, const protocol::MissionView& m) {
    if (m.done) return std::string(shop_text(lang, ShopText::MissionDone));
    // Progress is capped at the goal, so 7 of 5 reads "5/5". A daily mission at 2 of 3 reads "2/3
    // · +250 XP".
    return fmt::format("{}/{} · +{} XP", std::min(m.progress, m.goal), m.goal, mission_xp(m.period));
}

}  // namespace

std::uint32_t mission_xp(protocol::MissionPeriod period) {
    // Any period other than Weekly earns the daily amount.
    return period == protocol::MissionPeriod::Weekly ? kWeeklyMissionXp : kDailyMissionXp;
}

std::string pass_mission_text(Lang lang, const protocol::MissionGoal& mission, std::uint16_t goal) {
    namespace g = protocol::mission_goal;
    // Only 1 is singular; a goal of 0 takes the plural.
    const bool one = goal == 1;
    const std::string_view match = match_noun(lang, one);
    if (std::holds_alternative<g::Play>(mission)) {
        switch (lang) {
            case Lang::En: return fmt::format("Play {} ranked {}", goal, match);
            // In Spanish and Portuguese the adjective follows the noun and agrees with it: "Juega
            // 1 partida clasificatoria", "Juega 3 partidas clasificatorias".
            case Lang::Es: return fmt::format("Juega {} {} clasificatoria{}", goal, match, one ? "" : "s");
            case Lang::Pt: break;
        }
        return fmt::format("Jogue {} {} ranqueada{}", goal, match, one ? "" : "s");
    }
    if (std::holds_alternative<g::Win>(mission)) return format(lang, {"Vença {} {}", "Win {} {}", "Gana {} {}"}, goal, match);
    if (std::holds_alternative<g::Top3>(mission))
        return format(lang, {"Termine {} {} entre os 3 primeiros", "Finish {} {} in the top 3", "Termina {} {} entre los 3 primeros"},
                      goal, match);
    if (std::holds_alternative<g::Kills>(mission))
        return format(lang, {"Elimine {} {}", "Eliminate {} {}", "Elimina a {} {}"}, goal, miner_noun(lang, one));
    // Play, Win, Top3 and Kills have returned by now. A new kind of goal needs its own branch
    // above, or std::get throws here.
    const auto& play_mode = std::get<g::PlayMode>(mission);
    // A mode beyond the last index takes the sixth name instead of reading past the table.
    const std::string_view mode = client::kModeNames[std::min<std::size_t>(static_cast<std::size_t>(play_mode.mode), 5)].pick(lang);
    // English puts the mode before the noun and returns here, which is why its text in the next
    // line can be empty.
    if (lang == Lang::En) return fmt::format("Play {} {} {}", goal, mode, match);
    return format(lang, {"Jogue {} {} de {}", "", "Juega {} {} de {}"}, goal, match, mode);
}

std::string level_label(Lang lang, std::uint8_t level) {
    return fmt::format("{}{}", lang == Lang::En ? "Lv " : "Nv ", level);
}

// What `arg` means depends on the kind: the mission's position for PassMission, the level for
// PassTier; the other kinds ignore it.
ShopRowText pass_row_text(ShopRowKind kind, std::uint8_t arg, Lang lang, const online_menu::OnlineUi& ui) {
    const PassUi& pass = ui.shop_ui.pass;
    switch (kind) {
        case K::PassBuy: {
            ShopRowText out{std::string(shop_text(lang, ShopText::PaidTrack))};
            // A purchase under way outranks the question, and the question outranks the plain
            // price.
            if (pass.buying)
                out.value = "\u2026";
            else if (pass.confirm)
                out.value = format(lang, {"Comprar por {} diamantes?", "Buy for {} diamonds?", "¿Comprar por {} diamantes?"}, kPassPrice);
            else
                out.value = fmt::format("{}", kPassPrice);
            return out;
        }
        case K::PassMission: {
            if (!pass.view) return {};
            // `arg` counts in this sorted order, not in the view's own, so whoever builds the rows
            // must number them the same way.
            const auto missions = sorted_missions(pass.view->missions);
            // A row built for a longer list than the present one gets empty text.
            if (arg >= missions.size()) return {};
            const protocol::MissionView& m = missions[arg];
            return {pass_mission_text(lang, m.mission, m.goal), mission_value(lang, m)};
        }
        case K::PassTrackHeader:
            return {std::string(shop_text(lang, ShopText::PassTrack))};
        case K::PassPastToggle: {
            std::size_t passed = 0;
            // Asked with the past hidden even while it is shown, because the window's start is 0
            // otherwise and the label would lose its count.
            if (pass.view && pass.view->season == static_cast<std::int32_t>(PASS_TRACKS_SEASON))
                passed = pass_tiers_window(pass_tracks(), pass.view->level, false).start;
            const Tri earlier{"Níveis anteriores ({})", "Earlier levels ({})", "Niveles anteriores ({})"};
            return {format(lang, earlier, passed),
                    std::string(shop_text(lang, pass.show_past ? ShopText::Hide : ShopText::Show))};
        }
        case K::PassTier:
            return {level_label(lang, arg)};
        default:
            return {};
    }
}

float level_fraction(const protocol::PassView& view) {
    // The top level is tested first, since the remainder below would show a full thousand as an
    // empty bar. Below the top, 12300 XP gives 300 / 1000 = 0.3.
    if (view.level >= kTopLevel) return 1.0f;
    return static_cast<float>(view.xp % kXpPerLevel) / static_cast<float>(kXpPerLevel);
}

std::string level_progress_text(Lang lang, const protocol::PassView& view) {
    if (view.level >= kTopLevel) return std::string(shop_text(lang, ShopText::MaxLevel));
    return fmt::format("{}/{} XP", view.xp % kXpPerLevel, kXpPerLevel);
}

bool day_cap_reached(std::uint32_t day_xp) { return day_xp >= kDailyXpCap; }

std::string day_xp_text(Lang lang, std::uint32_t day_xp) {
    const Tri today{"Hoje: {}/{} XP de partidas", "Today: {}/{} match XP", "Hoy: {}/{} XP de partidas"};
    // XP above the cap is shown as the cap: 1300 reads 1000/1000.
    return fmt::format(fmt::runtime(today.pick(lang)), std::min(day_xp, kDailyXpCap), kDailyXpCap);
}

}  // namespace kestrova::client::shop
