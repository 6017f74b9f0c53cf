// The card of the node selected on the mine map: the level's picture, its
// name, what it asks or that it is locked, the depths whose bosses are still
// missing, the true exit's samples, the medals and the campaign's notice; on
// the Boss Rush button the rush's description and best time instead.

#include <fmt/format.h>

#include "client/campaign/campaign.hpp"
#include "client/campaign/campaign_map/campaign_map.hpp"
#include "client/campaign/campaign_map/level_picture.hpp"
#include "client/campaign/campaign_menu/boss_rush.hpp"
#include "client/campaign/campaign_menu/campaign_menu.hpp"
#include "client/campaign/campaign_menu/layout.hpp"
#include "client/campaign/campaign_menu/look.hpp"
#include "client/campaign/campaign_menu/map_body.hpp"
#include "client/campaign/campaign_menu/texts.hpp"
#include "client/campaign/campaign_run.hpp"
#include "client/campaign/campaign_texts.hpp"
#include "client/render_chefes/boss_look.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/text.hpp"
#include "core/campaign/run/campaign_graph.hpp"
#include "core/campaign/run/campaign_match.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/campaign/stages/stage_build.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::campaign_menu {

namespace {

namespace eui = engine::ui;
using campaign::CampaignText;
using engine::ChildSpawner;
using engine::render::Color;
using engine::render::srgb;

// The frame is spawned before the picture inside it in both picture functions below, and with the
// same border of 4.
constexpr sprites::SpriteId kPictureFrame = 2470, kLockIcon = 2735, kPanelSample = 2738;
constexpr sprites::SpriteId kMedalCleared = 2736, kMedalTarget = 2737, kRegionIcons = 4016;
// Looked up by the index() of the stage's objective, so the icons must stand in the same order as
// the objective's alternatives. A new alternative needs its icon at the matching place.
constexpr std::array<sprites::SpriteId, 9> kObjectiveIcons{2731, 2732, 2733, 2734, 2800, 2801, 2802, 2803, 2804};

const Color kGreen = srgb(0.5f, 0.95f, 0.6f);
const Color kSalmon = srgb(1.0f, 0.55f, 0.45f);

// Carries the map's state and the text helpers through the spawn functions. It holds a reference,
// and the child lambdas capture the panel by reference too, so neither may be kept for use after
// build_mine_map_panel returns.
struct Panel {
    const MapBody& b;
    // The touch size comes first here and in text(), while ui::touch_or takes the normal size
    // first. That is why the two are swapped in the call.
    float size(float touch, float normal) const { return ui::touch_or(b.touch, normal, touch); }
    const std::string& say(CampaignText key) const { return campaign::campaign_text(b.lang, key); }
    engine::EntityCommands text(ChildSpawner& p, std::string v, float touch, float normal, const Color& c,
                                bool wrap = false) const {
        ui::TextLook look{size(touch, normal), c};
        look.wrap = wrap;
        return ui::spawn_text(p, std::move(v), look);
    }
};

// A boss arena is bare floor and wall (its boss is no actor of the layout),
// so its card shows the boss's portrait where a level shows its picture.
void spawn_boss_portrait(ChildSpawner& row, const MapBody& b) {
    // The stage and its boss are dereferenced below without a check, so spawn_picture tests both
    // before it calls this. A portrait 40 wide in a box of 48 leaves 4 pixels on each side, 2 of
    // them the padding.
    eui::Node box = ui::fixed_node(48, 48);
    box.padding = eui::UiRect::all(eui::px(2));
    // Without this a long text column beside the box could squeeze it.
    box.flex_shrink = 0;
    box.align_items = eui::AlignItems::Center;
    box.justify_content = eui::JustifyContent::Center;
    const auto portrait =
        static_cast<sprites::SpriteId>(render_chefes::boss_look(b.stage->boss->cerebro).portrait_sprite());
    row.spawn(box, eui::BackgroundColor{srgb(0.06f, 0.08f, 0.14f, 0.95f)}, eui::Pickable::ignore())
        .with_children([&](ChildSpawner& f) {
            ui::spawn_frame(f, *b.assets, kPictureFrame, 4);
            ui::spawn_picture(f, *b.assets, portrait, 40, 40, b.playable ? Color{1, 1, 1, 1} : srgb(0.55f, 0.55f, 0.6f));
        });
}

void spawn_picture(ChildSpawner& row, const MapBody& b) {
    // With no stage or no thumbnails the row gets no picture box at all, and the text column takes
    // the whole width. The stage has to be tested before its boss is read on the next line.
    if (!b.stage || !b.thumbs) return;
    if (b.stage->boss) return spawn_boss_portrait(row, b);
    const engine::render::ImageId image = campaign_map::level_picture(*b.thumbs, *b.stage);
    // At least 1, because the picture's width is divided by it.
    const float rows = float(std::max(b.stage->layout.height, 1));
    eui::Node box;
    box.padding = eui::UiRect::all(eui::px(2));
    box.flex_shrink = 0;
    row.spawn(box, eui::Pickable::ignore()).with_children([&](ChildSpawner& f) {
        ui::spawn_frame(f, *b.assets, kPictureFrame, 4);
        eui::ImageNode picture;
        picture.image = image;
        picture.color = b.playable ? Color{1, 1, 1, 1} : srgb(0.55f, 0.55f, 0.6f);
        // The height is fixed at 44 and the width follows the layout's proportions: 60 columns by
        // 30 rows give 60 * 44 / 30 = 88. With the padding of 2 above and below, the box is 48
        // tall like the boss portrait's.
        f.spawn(ui::fixed_node(float(b.stage->layout.width) * 44 / rows, 44), picture, eui::Pickable::ignore());
    });
}

void spawn_objective(ChildSpawner& col, const Panel& p) {
    col.spawn(ui::row(4), eui::Pickable::ignore()).with_children([&](ChildSpawner& r) {
        if (p.b.stage && p.b.playable) {
            // An index past the icon list falls back to the last icon instead of reading outside
            // the array.
            const std::size_t kind = std::min<std::size_t>(p.b.stage->objective.index(), kObjectiveIcons.size() - 1);
            ui::spawn_picture(r, *p.b.assets, kObjectiveIcons[kind], 10, 10);
            p.text(r, campaign::objective_line(p.b.lang, *p.b.stage), 9.5f, 8, white());
        } else {
            ui::spawn_picture(r, *p.b.assets, kLockIcon, 10, 10);
            p.text(r, p.say(CampaignText::StillLocked), 9.5f, 8, lavender());
        }
    });
}

void spawn_boss_rush_part(ChildSpawner& col, const Panel& p) {
    const campaign::Campaign& c = *p.b.campaign;
    // With no slot selected the first one is used, so the index below is always set.
    const std::size_t slot = c.selected.value_or(0);
    const bool unlocked = boss_rush_unlocked(c, slot);
    p.text(col, p.say(unlocked ? CampaignText::RushHint : CampaignText::RushLocked), 8.5f, 7,
           unlocked ? white() : lavender(), true);
    if (!unlocked) return;
    // An empty slot has no run. The pointer is then null and the boss count stays 0.
    const core::CampaignRun* run = c.saves.slots[slot] ? &*c.saves.slots[slot] : nullptr;
    const std::size_t bosses = run ? core::boss_rush_nodes(*p.b.graph, *run).size() : 0;
    const auto& records = c.saves.rush[slot];
    // A best time belongs to one number of bosses and one number of people. When either changes,
    // another record is looked up, and if there is none the card ends with the hint.
    const auto best = records.find(campaign::rush_key(bosses, c.people));
    if (best == records.end()) return;
    p.text(col,
           fmt::format("{} {} · {} {}", p.say(CampaignText::Best), rush_time(best->second.ticks), bosses,
                       p.say(CampaignText::Bosses)),
           8.5f, 7, kGreen);
}

void spawn_missing(ChildSpawner& col, const Panel& p) {
    // The list answers why a node is closed, so a playable node has no use for it.
    if (p.b.playable) return;
    const std::vector<std::string> missing = core::missing_requirements(*p.b.run, *p.b.graph, p.b.node->id);
    if (missing.empty()) return;
    eui::Node row = ui::row(3);
    // Several names may not fit beside the picture; they run on to further lines instead of
    // overflowing.
    row.flex_wrap = eui::FlexWrap::Wrap;
    col.spawn(row, eui::Pickable::ignore()).with_children([&](ChildSpawner& r) {
        p.text(r, p.say(CampaignText::DefeatFirst), 8.5f, 7, kSalmon);
        for (const std::string& id : missing) {
            const core::Depth* depth = core::depth_by_id(*p.b.graph, id);
            // An id that names no depth of the graph is left out of the list without a message.
            if (!depth) continue;
            // 255 means no theme here. Such a depth is still listed by name, only without an icon.
            const std::uint8_t theme = depth->regiao ? core::theme_from_str(*depth->regiao) : 255;
            // The region icons are spaced two sprites apart: theme 0 is 4016, and theme 3 is 4016
            // + 6 = 4022.
            if (theme != 255) ui::spawn_picture(r, *p.b.assets, kRegionIcons + 2 * theme, 10, 10);
            p.text(r, name_in(depth->nome, p.b.lang), 8.5f, 7, lavender());
        }
    });
}

void spawn_true_exit(ChildSpawner& col, const Panel& p) {
    // Only a node that asks for samples gets this line; amostras is both the switch and the number
    // needed.
    if (!p.b.node->amostras) return;
    const std::uint32_t have = core::samples_collected(*p.b.run);
    const std::uint32_t need = *p.b.node->amostras;
    col.spawn(ui::row(3), eui::Pickable::ignore()).with_children([&](ChildSpawner& r) {
        ui::spawn_picture(r, *p.b.assets, kPanelSample, 8, 8);
        p.text(r, fmt::format("{} {}/{}", p.say(CampaignText::TrueExit), have, need), 8.5f, 7,
               have >= need ? kGreen : lavender());
    });
}

// An unearned medal keeps its place in the row, with a dimmed icon and a lavender label. The label
// is moved out inside the lambda, which is fine only because the lambda runs once.
void spawn_medal(ChildSpawner& row, const Panel& p, sprites::SpriteId icon, std::string label, bool earned) {
    row.spawn(ui::row(2), eui::Pickable::ignore()).with_children([&](ChildSpawner& m) {
        ui::spawn_picture(m, *p.b.assets, icon, 8, 8, earned ? Color{1, 1, 1, 1} : srgb(0.45f, 0.42f, 0.5f, 0.6f));
        p.text(m, std::move(label), 8, 6.5f, earned ? kGreen : lavender());
    });
}

void spawn_medals(ChildSpawner& col, const Panel& p) {
    col.spawn(ui::row(8), eui::Pickable::ignore()).with_children([&](ChildSpawner& r) {
        // Greyed "cleared" on a level never played read as though it was.
        spawn_medal(r, p, kMedalCleared,
                    p.b.cleared ? p.say(CampaignText::Cleared) : menu_text(p.b.lang, MenuText::NotCleared), p.b.cleared);
        // A boss stage shows no target time, so its row has two medals instead of three. A node
        // without a stage has two as well.
        if (p.b.stage && !p.b.stage->boss) spawn_medal(r, p, kMedalTarget, target_time(p.b.stage->alvo), p.b.target);
        spawn_medal(r, p, kPanelSample, p.say(CampaignText::Sample), p.b.sample);
    });
}

// The boss at the end of what the mine holds so far: cleared, and none of
// its exits leads to a node that shows or that has a level.
bool end_of_mine(const MapBody& b) {
    const core::Node& node = *b.node;
    // A node with no exits must be turned away here: the loop below would find nothing against it
    // and report the end of the mine.
    if (!b.run->cleared.contains(node.id) || !node.chefe || node.saidas.a.empty()) return false;
    const core::CampaignData& data = core::campaign_data();
    for (const std::string& id : core::node_exits(node)) {
        const core::Node* next = core::node_by_id(*b.graph, id);
        // One exit that is discovered or has a level is enough to say the mine goes on. An exit id
        // missing from the graph does not count against the end.
        if (next && (core::node_discovered(*b.run, *b.graph, *next) || core::node_has_stage(data, *next))) return false;
    }
    return true;
}

// Shows at most one message, by rank: the campaign's own notice, then the hint about continues,
// then the end of the mine.
void spawn_notice(ChildSpawner& col, const Panel& p) {
    const campaign::Campaign& c = *p.b.campaign;
    const bool notice = c.notice != campaign::kNone;
    // The notice is a plain number, so its range is tested before the cast to a text key. A number
    // out of range falls through to the other messages.
    if (notice && c.notice < campaign::kCampaignTextCount) {
        p.text(col, p.say(static_cast<CampaignText>(c.notice)), 8.5f, 7, kSalmon, true);
        return;
    }
    // In a group the server's shared state says whether the run went back.
    const bool shared_reset = p.b.coop && c.coop && c.coop->view && c.coop->view->depth_reset == 1;
    if (c.depth_reset || shared_reset) {
        p.text(col, p.say(CampaignText::NoContinuesHint), 8.5f, 7, kSalmon, true);
        return;
    }
    if (end_of_mine(p.b)) p.text(col, p.say(CampaignText::MineEndsHere), 8.5f, 7, lavender(), true);
}

}  // namespace

void build_mine_map_panel(const MapBody& b, ChildSpawner& row) {
    const Panel p{b};
    spawn_picture(row, b);
    eui::Node column = ui::column(3);
    column.flex_grow = 1;
    // A flex item does not shrink below its content's width by default. Zero lets the column
    // narrow, so that the long hints wrap inside it.
    column.min_width = eui::px(0);
    row.spawn(column, eui::Pickable::ignore()).with_children([&](ChildSpawner& col) {
        const std::string title =
            b.stage ? campaign::level_name(b.lang, *b.stage, campaign::false_heart_known(*b.campaign)) : std::string{};
        p.text(col, title, 12, 11, gold());
        spawn_objective(col, p);
        // The rush's part takes the place of the node's details, but the title and the objective
        // above stay. In a group the node's details are shown even with the focus on this item.
        if (b.view->focus == MapItem::BossRush && !b.coop) {
            spawn_boss_rush_part(col, p);
            return;
        }
        spawn_missing(col, p);
        spawn_true_exit(col, p);
        spawn_medals(col, p);
        spawn_notice(col, p);
    });
}

}  // namespace kestrova::client::campaign_menu
