/*
 * Draws the season pass header: the level, the progress within it, the state of the paid track and
 * the XP earned today. spawn_pass_header settles on one outcome and returns early: nothing when
 * hidden, a message when there is no view or its season differs, else the full block. The helpers
 * that work out numbers and texts depend only on their arguments, and the bar and its text test
 * the top level alike, so they agree.
 */
#include "client/pass_menu/header.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "client/account_pages/league_widgets.hpp"
#include "client/menu/texts.hpp"
#include "client/pass_menu/tiers.hpp"
#include "client/records/online_ui.hpp"
#include "client/shop/shop_texts.hpp"
#include "client/shop_screen/widgets.hpp"
#include "client/ui/icons.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::pass_menu {
namespace {

namespace eui = engine::ui;
using engine::render::Color;
using engine::render::srgb;
using menu::Tri;

Color gold() { return srgb(1.0f, 0.8313726f, 0.2980392f); }
Color lavender() { return srgb(0.65882355f, 0.7137255f, 0.8235294f); }
Color error_red() { return srgb(1.0f, 0.55f, 0.5f); }
Color diamond() { return srgb(0.5f, 0.9f, 1.0f); }
Color grey() { return srgb(0.6f, 0.57f, 0.68f); }
constexpr Color kWhite{1, 1, 1, 1};

void paragraph(engine::ChildSpawner& parent, std::string_view text, Color colour, float width, bool touch) {
    shop_screen::spawn_shop_label(parent, std::string(text), colour, width, touch);
}

std::string_view text(Lang lang, shop::ShopText key) { return shop::shop_text(lang, key); }

void spawn_season_block(engine::ChildSpawner& parent, const assets::GameAssets& assets, Lang lang,
                        const protocol::PassView& view, float width, bool touch) {
    const float title = touch ? 10.5f : 9.0f;
    const float line = touch ? 7.5f : 6.0f;
    const float track = touch ? 8.0f : 6.5f;
    eui::Node column = ui::column(3);
    column.align_items = eui::AlignItems::Center;
    parent.spawn(column).with_children([&](engine::ChildSpawner& c) {
        // The pattern depends on the language, so fmt cannot check it while compiling. Each
        // translation needs to fit the two arguments, level first and then XP; a third placeholder
        // would throw at run time.
        ui::spawn_text(c, fmt::format(fmt::runtime(Tri{"Nível {} · {} XP", "Level {} · {} XP", "Nivel {} · {} XP"}.pick(lang)),
                                      view.level, view.xp),
                       {title, gold()});
        account_pages::spawn_progress_bar(c, std::min(width, 150.0f), 5, level_fraction(view), gold());
        ui::spawn_text(c, level_progress_text(lang, view), {line, kWhite});
        eui::Node row = ui::row(3);
        row.margin.top = eui::px(2);
        c.spawn(row).with_children([&](engine::ChildSpawner& r) {
            if (view.premium) {
                ui::spawn_sprite_icon(r, assets, 7, diamond());
                ui::spawn_text(r, std::string(text(lang, shop::ShopText::PaidTrackOn)), {track, diamond()});
            } else {
                ui::spawn_text(r, std::string(text(lang, shop::ShopText::FreeTrackOnly)), {track, grey()});
            }
        });
        ui::spawn_text(c, day_xp_text(lang, view.day_xp), {line, day_cap_reached(view.day_xp) ? gold() : kWhite});
        // The maximum width makes this long sentence break into lines instead of widening the
        // column.
        eui::Node wrap;
        wrap.max_width = eui::px(width);
        ui::spawn_text(c, std::string(text(lang, shop::ShopText::OnlyRankedXp)),
                       {touch ? 7.5f : 6.0f, lavender(), ui::Shadow::Standard, true, engine::text::Justify::Center}, wrap);
    });
}

}  // namespace

// xp keeps counting across levels, so the remainder is the part earned in the current one: two and
// a half levels' worth gives 0.5. From kTopLevel on the bar stays full, where the remainder would
// make it drop.
float level_fraction(const protocol::PassView& view) {
    if (view.level >= kTopLevel) return 1.0f;
    return static_cast<float>(view.xp % kXpPerLevel) / static_cast<float>(kXpPerLevel);
}

std::string level_progress_text(Lang lang, const protocol::PassView& view) {
    if (view.level >= kTopLevel) return std::string(text(lang, shop::ShopText::MaxLevel));
    return fmt::format("{}/{} XP", view.xp % kXpPerLevel, kXpPerLevel);
}

bool day_cap_reached(std::uint32_t day_xp) { return day_xp >= kDailyXpCap; }

std::string day_xp_text(Lang lang, std::uint32_t day_xp) {
    const Tri today{"Hoje: {}/{} XP de partidas", "Today: {}/{} match XP", "Hoy: {}/{} XP de partidas"};
    // The shown number stops at the cap, so a day above it reads as cap/cap. day_cap_reached turns
    // gold at that same point.
    return fmt::format(fmt::runtime(today.pick(lang)), std::min(day_xp, kDailyXpCap), kDailyXpCap);
}

void spawn_pass_header(engine::ChildSpawner& parent, const assets::GameAssets& assets, Lang lang,
                       const online_menu::OnlineUi& ui, bool show, float width, bool touch) {
    if (!show) return;
    const shop::PassUi& pass = ui.shop_ui.pass;
    // A loaded view wins over both flags, so a failure noted beside it does not hide the pass.
    // Without a view, unavailable is tested before failed, and neither flag means it is still
    // loading.
    if (!pass.view) {
        if (pass.unavailable) {
            paragraph(parent, text(lang, shop::ShopText::NoPassThisSeason), gold(), width, touch);
            paragraph(parent, text(lang, shop::ShopText::PassComesWithSeason), lavender(), width, touch);
        } else if (pass.failed) {
            paragraph(parent, text(lang, shop::ShopText::PassLoadFailed), error_red(), width, touch);
        } else {
            paragraph(parent, text(lang, shop::ShopText::PassLoading), lavender(), width, touch);
        }
        return;
    }
    // Past this test the view's season equals PASS_TRACKS_SEASON, so spawn_season_block never
    // draws the numbers of another season.
    if (pass.view->season != static_cast<std::int32_t>(PASS_TRACKS_SEASON)) {
        paragraph(parent, text(lang, shop::ShopText::PassFromNewerVersion), error_red(), width, touch);
        return;
    }
    spawn_season_block(parent, assets, lang, *pass.view, width, touch);
}

}  // namespace kestrova::client::pass_menu
