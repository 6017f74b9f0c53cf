/*
 * Builds the head of the Pass tab under the caller's parent, reading the pass state afresh on each
 * call and keeping nothing between calls. The entry function at the end settles which state
 * applies and takes one path: a short notice when there is no view or its season is not the one
 * the tracks are for, otherwise the season block. The block takes level, XP, the paid flag and the
 * day's XP from the view, while the shop helpers supply the wording, the bar's fraction and the
 * day cap.
 */
#include "client/shop_screen/pass_header.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "client/account_pages/league_widgets.hpp"
#include "client/menu/texts.hpp"
#include "client/records/online_ui.hpp"
#include "client/shop/pass_texts.hpp"
#include "client/shop/pass_tiers.hpp"
#include "client/shop/shop_texts.hpp"
#include "client/shop_screen/widgets.hpp"
#include "client/ui/icons.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::shop_screen {
namespace {

namespace eui = engine::ui;
using engine::render::Color;
using engine::render::srgb;
using menu::Tri;
using shop::shop_text;
using shop::ShopText;

Color title_gold() { return srgb(1.0f, 0.8313726f, 0.2980392f); }
Color note_lavender() { return srgb(0.65882355f, 0.7137255f, 0.8235294f); }
Color failure_red() { return srgb(1.0f, 0.55f, 0.5f); }
Color paid_blue() { return srgb(0.5f, 0.9f, 1.0f); }
Color free_grey() { return srgb(0.6f, 0.57f, 0.68f); }
constexpr Color kLineWhite{1, 1, 1, 1};

void paragraph(engine::ChildSpawner& parent, std::string_view text, Color colour, float width, bool touch) {
    spawn_shop_label(parent, std::string(text), colour, width, touch);
}

void spawn_season_block(engine::ChildSpawner& parent, const assets::GameAssets& assets, Lang lang,
                        const protocol::PassView& view, float width, bool touch) {
    const float title = touch ? 10.5f : 9.0f;
    const float line = touch ? 7.5f : 6.0f;
    const float track = touch ? 8.0f : 6.5f;
    eui::Node column = ui::column(3);
    column.align_items = eui::AlignItems::Center;
    parent.spawn(column).with_children([&](engine::ChildSpawner& c) {
        // The format string is picked by language at run time, so the compiler can't check it:
        // each translation must keep its two places in the order level, then XP, since a third
        // would throw when drawn.
        ui::spawn_text(
            c,
            fmt::format(
                fmt::runtime(Tri{"Nível {} · {} XP", "Level {} · {} XP", "Nivel {} · {} XP"}.pick(lang)),
                view.level, view.xp),
            {title, title_gold()});
        // The bar follows the column up to 150: a width of 120 gives 120, a width of 200 gives
        // 150.
        account_pages::spawn_progress_bar(c, std::min(width, 150.0f), 5, shop::level_fraction(view),
                                          title_gold());
        ui::spawn_text(c, shop::level_progress_text(lang, view), {line, kLineWhite});
        eui::Node row = ui::row(3);
        row.margin.top = eui::px(2);
        c.spawn(row).with_children([&](engine::ChildSpawner& r) {
            if (view.premium) {
                ui::spawn_sprite_icon(r, assets, 7, paid_blue());
                ui::spawn_text(r, std::string(shop_text(lang, ShopText::PaidTrackOn)), {track, paid_blue()});
            } else {
                ui::spawn_text(r, std::string(shop_text(lang, ShopText::FreeTrackOnly)),
                               {track, free_grey()});
            }
        });
        ui::spawn_text(c, shop::day_xp_text(lang, view.day_xp),
                       {line, shop::day_cap_reached(view.day_xp) ? title_gold() : kLineWhite});
        // The width limit lets this long sentence break into lines inside the column instead of
        // widening it.
        eui::Node wrap;
        wrap.max_width = eui::px(width);
        ui::spawn_text(
            c, std::string(shop_text(lang, ShopText::OnlyRankedXp)),
            {touch ? 7.5f : 6.0f, note_lavender(), ui::Shadow::Standard, true, engine::text::Justify::Center},
            wrap);
    });
}

}  // namespace

void spawn_pass_header(engine::ChildSpawner& parent, const assets::GameAssets& assets, Lang lang,
                       const online_menu::OnlineUi& ui, bool show, float width, bool touch) {
    if (!show) return;
    const shop::PassUi& pass = ui.shop_ui.pass;
    // A loaded view wins over both flags, so a pass already held stays on screen even if `failed`
    // is set. Without a view, `unavailable` is tested before `failed`, and neither flag set means
    // the answer is still awaited.
    if (!pass.view) {
        if (pass.unavailable) {
            paragraph(parent, shop_text(lang, ShopText::NoPassThisSeason), title_gold(), width, touch);
            paragraph(parent, shop_text(lang, ShopText::PassComesWithSeason), note_lavender(), width, touch);
        } else if (pass.failed) {
            paragraph(parent, shop_text(lang, ShopText::PassLoadFailed), failure_red(), width, touch);
        } else {
            paragraph(parent, shop_text(lang, ShopText::PassLoading), note_lavender(), width, touch);
        }
        return;
    }
    // This has to come before the season block, whose figures belong to the view's own season.
    if (pass.view->season != static_cast<std::int32_t>(shop::PASS_TRACKS_SEASON)) {
        paragraph(parent, shop_text(lang, ShopText::PassFromNewerVersion), failure_red(), width, touch);
        return;
    }
    spawn_season_block(parent, assets, lang, *pass.view, width, touch);
}

}  // namespace kestrova::client::shop_screen
