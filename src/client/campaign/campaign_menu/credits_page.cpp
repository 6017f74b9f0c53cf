// The closing credits (page 4): a column of 22 lines rising at 24 px a second
// over the mine's mouth at daybreak; a press anywhere, a key or the end of
// the roll goes back to the mine map.

#include "client/campaign/campaign_menu/credits_page.hpp"

#include <algorithm>
#include <cmath>

#include "client/campaign/campaign_menu/build.hpp"
#include "client/campaign/campaign_menu/campaign_menu.hpp"
#include "client/campaign/campaign_menu/look.hpp"
#include "client/campaign/campaign_menu/pages.hpp"
#include "client/campaign/campaign_menu/story_page.hpp"
#include "client/campaign/campaign_story/animation.hpp"
#include "client/campaign/campaign_story/campaign_story.hpp"
#include "client/campaign/campaign_texts.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/text.hpp"
#include "core/campaign/read/names.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::campaign_menu {

namespace {

namespace eui = engine::ui;
namespace tx = engine::text;
using campaign::CampaignText;
using engine::ChildSpawner;

constexpr sprites::SpriteId kDaybreak = 4044;
// Behind the picture where it does not reach: the sky at its top edge.
const engine::render::Color kNight = engine::render::srgb(0.06f, 0.05f, 0.12f, 1.0f);

// Pinning all four sides to 0 stretches the node over its parent without stating a size, so
// callers can pull in one side, as the roll's viewport does with its bottom.
eui::Node covering() {
    eui::Node n;
    n.position_type = eui::PositionType::Absolute;
    n.left = n.right = n.top = n.bottom = eui::px(0);
    return n;
}

}  // namespace

std::vector<CreditLine> credit_lines(Lang lang, std::uint8_t ending) {
    const auto text = [&](CampaignText key) { return campaign::campaign_text(lang, key); };
    const auto in_lang = [&](const core::Names& n) { return name_in(n, lang); };
    const auto gold_c = gold(), grey = lavender(), white_c = white();
    // Spacers are ordinary lines with empty text. At size 8 each takes the minimum height of 13
    // px.
    const CreditLine space{{}, 8, white_c};
    // The second ending's text must directly follow FoolsGoldEnding in CampaignText. Ending 0
    // picks the first, 1 the next, and larger values are held at 1.
    const auto end_key = static_cast<CampaignText>(static_cast<std::uint8_t>(CampaignText::FoolsGoldEnding) +
                                                   std::min<std::uint8_t>(ending, 1));
    return {
        {"Kestrova", 20, gold_c},
        {text(end_key), 9, grey},
        space,
        space,
        {text(CampaignText::GameBy), 7, grey},
        {"Estúdio Kelmita", 13, white_c},
        space,
        {text(CampaignText::MadeWith), 7, grey},
        {"SDL · Vulkan · Cairo", 13, white_c},
        space,
        {text(CampaignText::CreditsGame), 7, grey},
        {in_lang({"em C++20, num motor nosso", "in C++20, on an engine of our own", "en C++20, sobre un motor propio"}), 10,
         white_c},
        space,
        {text(CampaignText::CreditsArt), 7, grey},
        {text(CampaignText::CreditsArtHow), 10, white_c},
        space,
        {text(CampaignText::CreditsSound), 7, grey},
        {text(CampaignText::CreditsSoundHow), 10, white_c},
        space,
        space,
        {text(CampaignText::Thanks), 11, gold_c},
        {text(CampaignText::MineStaysOpen), 8, grey},
    };
}

// Four pixels of leading with a floor of 13: size 7 gives 13, size 10 gives 14 and size 20 gives
// 24.
float credits_line_height(float size) { return std::max(size + 4, 13.0f); }

// Must add up the same heights the page gives its rows. The column has no gap, so this sum is also
// its real height, which the scrolling is told.
float credits_height(const std::vector<CreditLine>& lines) {
    float h = 0;
    for (const CreditLine& l : lines) h += credits_line_height(l.size);
    return h;
}

// Small text grows by 1.5 and larger text is only lifted to 12: 7 becomes 8.5, 10 becomes 11.5, 11
// becomes 12 and 20 stays 20. Both sides meet at 12 around the limit, so a larger plain size never
// ends up smaller than a lesser one.
float credits_touch_size(float size) { return size <= 10.5f ? std::max(size + 1.5f, 7.0f) : std::max(size, 12.0f); }

// A 300 by 600 window takes the first branch: 168 px high, 216 px from the top. A 400 by 200
// window needs scale 2 for its width and about 1.79 for its height. The larger one wins, giving
// 400 by 224 with the top at -12. A square window is covered as well.
PictureFit credits_picture(float width, float height) {
    if (height > width) {
        const float h = 112 * width / 200;
        return {0, (height - h) / 2, width, h};
    }
    const float by_height = height / 112;
    // A height that is not a number fails the comparison above and lands here, where the scale
    // then comes from the width alone.
    const float k = std::isnan(by_height) ? width / 200 : std::max(width / 200, by_height);
    const float w = 200 * k, h = 112 * k;
    return {(width - w) / 2, (height - h) / 2, w, h};
}

// The layers go in from back to front: picture, press area, roll, then the touch button and key
// hints. The roll is rebuilt from the view's start time, so building the page again in mid-roll
// does not start it over.
void build_credits_page(ChildSpawner& root, const BuildInput& in) {
    const PictureFit fit = credits_picture(in.width, in.height);
    eui::Node background = covering();
    // The fitted picture can be larger than the window and start at a negative offset, so the
    // overhang is cut here.
    background.overflow = eui::Overflow::clip();
    root.spawn(background, eui::BackgroundColor{kNight}, eui::Pickable::ignore()).with_children([&](ChildSpawner& b) {
        b.spawn(ui::placed(fit.left, fit.top, fit.width, fit.height), sprites::sprite_image_node(*in.assets, kDaybreak),
                eui::Pickable::ignore());
    });
    // This layer takes the press for the whole window. The roll spawned over it is set to ignore
    // the pointer, otherwise its lines would swallow presses meant to close the page.
    engine::EntityCommands whole = root.spawn(covering());
    on_press(whole, button(ButtonKind::CreditsPage), [](engine::World& w) { campaign_story::credits_close_cmd(w); });

    const std::vector<CreditLine> lines = credit_lines(in.lang, in.view->ending);
    const float total = credits_height(lines);
    eui::Node viewport = covering();
    // The roll stops short of the bottom edge, with more room on touch for the Skip button.
    // Clipping makes lines appear and vanish at the viewport's edges instead of running over that
    // strip.
    viewport.bottom = eui::px(in.touch ? 38 : 14);
    viewport.overflow = eui::Overflow::clip();
    root.spawn(viewport, eui::Pickable::ignore()).with_children([&](ChildSpawner& v) {
        eui::Node column = ui::column(0);
        column.position_type = eui::PositionType::Absolute;
        column.left = column.right = eui::px(0);
        // Places the column for the time already elapsed. CreditsScroll carries the total height
        // along with the node for the later movement.
        column.top = eui::px(campaign_story::credits_top(in.height, in.touch, in.now - in.view->credits_started));
        column.align_items = eui::AlignItems::Center;
        v.spawn(column, campaign_story::CreditsScroll{total}, eui::Pickable::ignore()).with_children([&](ChildSpawner& c) {
            for (const CreditLine& line : lines) {
                eui::Node slot = ui::row(0);
                // The height uses the plain size even when the text is enlarged for touch, so the
                // column matches `total` in both layouts.
                slot.height = eui::px(credits_line_height(line.size));
                slot.justify_content = eui::JustifyContent::Center;
                c.spawn(slot, eui::Pickable::ignore()).with_children([&](ChildSpawner& s) {
                    // A spacer leaves only this inner lambda: its row has been spawned and keeps
                    // its height, it just gets no text.
                    if (line.text.empty()) return;
                    ui::TextLook look{in.touch ? credits_touch_size(line.size) : line.size, line.colour};
                    ui::spawn_text(s, line.text, look).insert(tx::TextShadow{{0, 0, 0, 0.85f}, {1, 1}});
                });
            }
        });
    });
    if (in.touch) {
        eui::Node corner;
        corner.position_type = eui::PositionType::Absolute;
        corner.right = eui::px(8);
        corner.bottom = eui::px(10);
        root.spawn(corner).with_children(
            [&](ChildSpawner& c) { spawn_skip_button(c, in, word(in, CampaignText::Skip)); });
    }
    spawn_key_hints(root, in, {key_hint(in.back_label, word(in, CampaignText::Skip))});
}

}  // namespace kestrova::client::campaign_menu
