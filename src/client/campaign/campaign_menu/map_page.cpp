// The mine map's page over the map: the header with the depth's name, in a
// co-op game the room box (its code and members), the progress strip
// (completion, samples, lives, the Journal button and the phone counter), a
// told frame over the map while one is shown, the body with the selected
// level's card and the options, and the footer of the focused element's keys.

#include <fmt/format.h>

#include <algorithm>

#include "client/campaign/campaign.hpp"
#include "client/campaign/campaign_menu/build.hpp"
#include "client/campaign/campaign_menu/campaign_menu.hpp"
#include "client/campaign/campaign_menu/commands.hpp"
#include "client/campaign/campaign_menu/layout.hpp"
#include "client/campaign/campaign_menu/look.hpp"
#include "client/campaign/campaign_menu/map_body.hpp"
#include "client/campaign/campaign_menu/pages.hpp"
#include "client/campaign/campaign_menu/room_box.hpp"
#include "client/campaign/campaign_menu/story_page.hpp"
#include "client/campaign/campaign_run.hpp"
#include "client/campaign/campaign_story/campaign_story.hpp"
#include "client/campaign/campaign_story/stories.hpp"
#include "client/campaign/campaign_texts.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/text.hpp"
#include "core/campaign/run/campaign_graph.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "engine/ui/ui.hpp"
#include "protocol/room_records.hpp"

namespace kestrova::client::campaign_menu {

namespace {

namespace eui = engine::ui;
using campaign::CampaignText;
using engine::ChildSpawner;
using engine::render::Color;
using engine::render::srgb;

constexpr sprites::SpriteId kSample = 2738, kLives = 2660;
// spawn_progress_strip adds this button in a solo game alone. Focus shows in the chip and in gold
// text, and the frame is spawned before the word.
void spawn_journal_button(ChildSpawner& s, const BuildInput& in) {
    const bool focused = in.view->focus == MapItem::Journal;
    eui::Node journal = ui::row(0);
    journal.height = eui::px(16);
    journal.padding = {eui::px(6), eui::px(6), eui::px(0), eui::px(0)};
    journal.justify_content = eui::JustifyContent::Center;
    engine::EntityCommands j = s.spawn(journal);
    j.with_children([&](ChildSpawner& b) {
        ui::spawn_frame(b, *in.assets, focused ? kChipFocused : kChip, 4);
        page_text(b, in, word(in, CampaignText::Journal), 8.5f, 7, focused ? gold() : white());
    });
    on_press(j, button(ButtonKind::Journal), [](engine::World& w) { open_journal_cmd(w); });
}

void spawn_progress_strip(ChildSpawner& root, const BuildInput& in, const core::CampaignRun& run,
                          const core::CampaignFile& graph) {
    // Below 380 the strip drops to 32 px from the top; map_layout turns narrow at the same width,
    // so header and body change together.
    eui::Node strip = ui::row(6);
    strip.position_type = eui::PositionType::Absolute;
    strip.right = eui::px(8);
    // A narrow header has no room beside its title: the strip goes under it.
    strip.top = eui::px(in.width < 380 ? 32 : 8);
    root.spawn(strip).with_children([&](ChildSpawner& s) {
        page_text(s, in, fmt::format("{}%", core::medal_totals(run, graph)), 10.5f, 9, white());
        s.spawn(ui::row(3), eui::Pickable::ignore()).with_children([&](ChildSpawner& g) {
            ui::spawn_picture(g, *in.assets, kSample, 8, 8);
            page_text(g, in, std::to_string(core::samples_collected(run)), 10.5f, 9, white());
        });
        s.spawn(ui::row(3), eui::Pickable::ignore()).with_children([&](ChildSpawner& g) {
            ui::spawn_picture(g, *in.assets, kLives, 11, 11);
            page_text(g, in, std::to_string(run.lives), 10.5f, 9, white());
        });
        if (!in.campaign->coop) spawn_journal_button(s, in);
        spawn_phone_counter(s, in);
    });
}

// A single told frame over the map (a boss's last words, a race joining the
// crew, a sample milestone); a press dismisses it.
void spawn_extra_frame(ChildSpawner& root, const BuildInput& in, const ShownFrame& frame) {
    // The portrait's race gives one colour for the box frame, the picture's border and the
    // speaker's name.
    const Color colour = speaker_colour(campaign_story::portrait_race(frame.portrait));
    eui::Node band = ui::row(0);
    band.position_type = eui::PositionType::Absolute;
    band.left = band.right = eui::px(0);
    band.top = eui::px(in.campaign->coop ? 26 : 28);
    band.justify_content = eui::JustifyContent::Center;
    // The band spans the whole width to centre the box. It ignores the pointer, so a press beside
    // the box is not caught by it and does not dismiss the frame.
    root.spawn(band, eui::Pickable::ignore()).with_children([&](ChildSpawner& b) {
        eui::Node box = ui::row(7);
        // The box is at most the canvas less 16 px, held between 180 and 320: width 300 allows
        // 284, width 480 allows 320. The lower bound wins on a canvas under 196.
        box.max_width = eui::px(std::min(std::max(in.width - 16, 180.0f), 320.0f));
        box.padding = {eui::px(7), eui::px(7), eui::px(5), eui::px(5)};
        engine::EntityCommands e = b.spawn(box);
        e.with_children([&](ChildSpawner& f) {
            ui::spawn_frame(f, *in.assets, kSpeakerChip, 6, colour);
            // A portrait without sprites leaves the picture out, and the words then stand alone in
            // the box.
            if (const auto sprites = campaign_story::portrait_sprites(frame.portrait)) {
                eui::Node picture = ui::fixed_node(28, 28);
                picture.padding = eui::UiRect::all(eui::px(2));
                picture.border = eui::UiRect::all(eui::px(1));
                f.spawn(picture, eui::BorderColor{colour}, eui::BackgroundColor{srgb(0.06f, 0.08f, 0.14f, 0.95f)},
                        eui::Pickable::ignore())
                    .with_children([&](ChildSpawner& p) { ui::spawn_picture(p, *in.assets, sprites->first, 24, 24); });
            }
            eui::Node words = ui::column(1);
            // Lets the words shrink beside the picture, so that the wrapped text breaks inside the
            // box's maximum width.
            words.flex_shrink = 1;
            f.spawn(words, eui::Pickable::ignore()).with_children([&](ChildSpawner& w) {
                page_text(w, in, name_in(frame.speaker, in.lang), 9, 7.5f, colour);
                ui::TextLook look{sized(in, 8.7f, 7.2f), white()};
                look.wrap = true;
                ui::spawn_text(w, name_in(frame.text, in.lang), look);
            });
        });
        on_press(e, button(ButtonKind::ExtraFrame), [](engine::World& w) { campaign_story::dismiss_frame_cmd(w); });
    });
}

// Picks the footer by the focused element. host matters in the Map case alone, where it parts a
// host's keys from a guest's.
std::vector<Hint> map_footer(const BuildInput& in, bool host) {
    const auto w = [&](CampaignText k) { return word(in, k); };
    // The numbers are the arrows' directions in degrees: 0 up, 90 right, 180 down, 270 left.
    const auto choose_updown = arrows_hint({0, 180}, w(CampaignText::Choose));
    const auto back_map = key_hint(in.back_label, w(CampaignText::Map));
    switch (in.view->focus) {
        case MapItem::Map:
            // A guest's footer offers neither the choice of a level nor going down, and its back
            // key reads as leaving the room.
            if (in.campaign->coop && !host)
                return {arrows_hint({180}, w(CampaignText::Options)), key_hint(in.back_label, w(CampaignText::LeaveRoom))};
            return {arrows_hint({270, 90}, w(CampaignText::Choose)), arrows_hint({180}, w(CampaignText::Options)),
                    key_hint(in.confirm_label, w(CampaignText::GoDown)),
                    key_hint(in.back_label, w(CampaignText::Back))};
        case MapItem::GoDown:
            return {arrows_hint({0}, w(CampaignText::Map)), arrows_hint({180}, w(CampaignText::Options)),
                    key_hint(in.confirm_label, w(CampaignText::GoDown)), back_map};
        case MapItem::Character:
        case MapItem::People:
        case MapItem::Bots:
            return {choose_updown, arrows_hint({270, 90}, w(CampaignText::Change)), back_map};
        case MapItem::Journal:
            return {choose_updown, key_hint(in.confirm_label, w(CampaignText::Journal)), back_map};
        case MapItem::BossRush:
            return {choose_updown, key_hint(in.confirm_label, w(CampaignText::BossRushTitle)), back_map};
        case MapItem::WithFriends:
            return {choose_updown, key_hint(in.confirm_label, w(CampaignText::WithFriends)), back_map};
        case MapItem::Invite:
            return {choose_updown, key_hint(in.confirm_label, w(CampaignText::Invite)), back_map};
        case MapItem::LeaveRoom:
            // Leave room is the last option in both co-op lists, so its arrow hint points up only.
            return {arrows_hint({0}, w(CampaignText::Choose)), key_hint(in.confirm_label, w(CampaignText::LeaveRoom)),
                    back_map};
    }
    // Reached when the focus matches no case; a new MapItem without one gets an empty footer.
    return {};
}

}  // namespace

// Builds from the top down: header, room box, strip, told frame, then the body and its footer.
// Each early return leaves out what would follow, so the order also decides what survives missing
// data.
void build_map_page(ChildSpawner& root, const BuildInput& in) {
    const bool coop = in.campaign->coop.has_value();
    const core::CampaignRun* run = coop ? campaign::active_run(*in.campaign) : campaign::slot_run(*in.campaign);
    const auto graph_result = core::campaign_graph(core::campaign_data());
    // Without a run or a graph nothing has been spawned yet, so the page stays empty, header
    // included.
    if (!run || !graph_result) return;
    const core::CampaignFile& graph = *graph_result.value();
    const core::Node* node = core::node_by_id(graph, in.view->node);
    const core::Depth* depth = node ? core::depth_by_id(graph, node->profundidade) : nullptr;
    spawn_campaign_header(root, in, depth ? name_in(depth->nome, in.lang) : std::string{},
                          [](engine::World& w) { map_back_cmd(w); });
    if (coop && in.room) spawn_room_box(root, in, *in.room);
    spawn_progress_strip(root, in, *run, graph);
    if (in.view->frame) spawn_extra_frame(root, in, *in.view->frame);
    // The page needs no node up to here: with an unknown one the header with its back command
    // remains, under an empty title, but there is no body and no key hints.
    if (!node) return;

    const auto stage = core::stage_by_id(core::campaign_data(), core::node_stage_id(*node));
    const auto medals = run->medals.find(node->id);
    // A level with no medal entry yet is read as a default core::Medals; nothing is inserted into
    // the run, which is const here.
    const core::Medals m = medals == run->medals.end() ? core::Medals{} : medals->second;
    const MapLayout layout = map_layout(in.width, in.touch);
    // Outside a room a co-op client is no host: it gets the guest's set.
    const bool host = coop && in.room && in.room->host == in.room->you;
    // The body borrows its pointers from the run, the graph and the build input, and is read while
    // the page is built. The character row asks for a solo game with at least two unlocked races,
    // since one leaves nothing to choose.
    MapBody body{
        .stage = stage ? stage.value() : nullptr,
        .thumbs = in.thumbs,
        .assets = in.assets,
        .playable = core::node_playable(*run, graph, node->id),
        .lang = in.lang,
        .campaign = in.campaign,
        .view = in.view,
        .coop = coop,
        .run = run,
        .graph = &graph,
        .node = node,
        .cleared = m.cleared,
        .target = m.target,
        .sample = m.sample,
        .show_character = !coop && campaign::unlocked_races(*in.campaign).size() >= 2,
        .touch = in.touch,
        .narrow = layout.narrow,
        .width = in.width,
        .wide_touch = layout.wide_touch,
        .column = layout.column,
        .tile = layout.tile,
        .phones = in.phones,
        .host = host,
        .room = in.room,
        .touch_input = in.touch_input,
    };
    eui::Node container = layout.narrow ? ui::column(4) : ui::row(8);
    container.position_type = eui::PositionType::Absolute;
    // The 6 px margin and 6 px padding on each side leave width - 24 for the content. map_layout's
    // narrow tiles count on it: at width 360 two tiles of 166 and their 4 px gap make 336. Change
    // these together.
    container.left = container.right = eui::px(6);
    container.bottom = eui::px(in.touch ? 4 : 13);
    container.padding = {eui::px(6), eui::px(6), eui::px(4), eui::px(5)};
    container.row_gap = eui::px(4);
    container.column_gap = eui::px(8);
    // Stretch gives the stacked children the full width, which the wrapping options need to fit
    // two tiles in a line.
    container.align_items = layout.narrow ? eui::AlignItems::Stretch : eui::AlignItems::Center;
    root.spawn(container).with_children([&](ChildSpawner& c) {
        ui::spawn_frame(c, *in.assets, kPanel, 6);
        build_mine_map_body(body, c);
    });
    // The same host value goes to body and footer, so the keys shown match the options built.
    spawn_key_hints(root, in, map_footer(in, host));
}

}  // namespace kestrova::client::campaign_menu
