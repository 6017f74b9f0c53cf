// The told scene's page: the picture (with a boss's badge), the dialogue row
// with the speaker's portrait on the side of its race, the line, the bar of
// skip, dots and go on, and the footer of keys. A click anywhere goes on.

#include "client/campaign/campaign_menu/story_page.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "client/campaign/campaign.hpp"
#include "client/campaign/campaign_menu/build.hpp"
#include "client/campaign/campaign_menu/campaign_menu.hpp"
#include "client/campaign/campaign_menu/look.hpp"
#include "client/campaign/campaign_menu/pages.hpp"
#include "client/campaign/campaign_run.hpp"
#include "client/campaign/campaign_story/animation.hpp"
#include "client/campaign/campaign_story/campaign_story.hpp"
#include "client/campaign/campaign_story/stories.hpp"
#include "client/campaign/campaign_texts.hpp"
#include "client/render_chefes/boss_look.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/text.hpp"
#include "core/campaign/run/campaign_graph.hpp"
#include "core/campaign/run/stories.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::campaign_menu {

namespace {

namespace eui = engine::ui;
namespace tx = engine::text;
namespace cs = campaign_story;
using campaign::CampaignText;
using engine::ChildSpawner;
using engine::render::Color;
using engine::render::srgb;

// The scene pictures by `tela`, in sprite order.
constexpr std::array<std::string_view, 11> kPictures{
    "prologo-0", "prologo-1", "ramais-0", "ramais-1", "coracao-0", "ouro-0",
    "ouro-1",    "ouro-2",    "verdadeiro-0", "verdadeiro-1", "verdadeiro-2",
};
// A picture's sprite is this number plus its place in kPictures: "ramais-0" at place 2 is 4035. A
// name inserted in the middle would shift the sprites of all later ones.
constexpr sprites::SpriteId kFirstPicture = 4033;

// The bosses a badge can show, in the order of their kinds.
constexpr std::array<std::string_view, 11> kBosses{
    "perfuratriz", "estopim",     "drusa",      "mandibula", "cupim-rei",   "maria-fumaca",
    "mao-do-poco", "salamandra",  "bagre",      "falso-coracao", "mae-kelmita",
};

// The place in kBosses is cast straight to BossKind, so "drusa" becomes kind 2. A name not in the
// list draws no badge.
void spawn_boss_badge(ChildSpawner& frame, const BuildInput& in, std::string_view boss) {
    const auto at = std::find(kBosses.begin(), kBosses.end(), boss);
    if (at == kBosses.end()) return;
    const auto kind = static_cast<core::BossKind>(at - kBosses.begin());
    // The boss's name doubles as the id of its stage, which supplies the title shown. If no stage
    // is found the badge still appears, with the portrait and an empty title.
    const auto stage = core::stage_by_id(core::campaign_data(), boss);
    const std::string name =
        stage ? campaign::level_name(in.lang, *stage.value(), campaign::false_heart_known(*in.campaign)) : std::string{};
    eui::Node badge = ui::column(1);
    // Taken out of the layout and pinned to the lower right corner, so the badge lies over the
    // picture without moving it.
    badge.position_type = eui::PositionType::Absolute;
    badge.right = eui::px(4);
    badge.bottom = eui::px(4);
    badge.align_items = eui::AlignItems::Center;
    badge.padding = {eui::px(4), eui::px(4), eui::px(3), eui::px(3)};
    frame.spawn(badge, eui::Pickable::ignore()).with_children([&](ChildSpawner& b) {
        ui::spawn_frame(b, *in.assets, kPanel, 4, srgb(1, 1, 1, 0.9f));
        ui::spawn_picture(b, *in.assets, static_cast<sprites::SpriteId>(render_chefes::boss_look(kind).portrait_sprite()),
                          32, 32);
        page_text(b, in, name, 7.5f, 6, gold());
    });
}

// Draws the frame at the size story_picture_size gives. build_story_page takes the dialogue's
// width from the same function with the same arguments, which keeps the two edges in line.
void spawn_picture_frame(ChildSpawner& root, const BuildInput& in, const core::Frame& frame) {
    const PictureSize size = story_picture_size(in.width, in.height, in.touch);
    eui::Node box = ui::fixed_node(size.width, size.height);
    box.border = eui::UiRect::all(eui::px(1.5f));
    // The picture may be zoomed inside the frame; clipping keeps what grows past the border from
    // covering the page.
    box.overflow = eui::Overflow::clip();
    root.spawn(box, eui::BorderColor{srgb(0.12f, 0.08f, 0.2f)}, eui::Pickable::ignore())
        .with_children([&](ChildSpawner& f) {
            // An unknown picture name leaves the frame empty but in place, so the layout holds and
            // a boss badge can still be shown.
            const auto picture = std::find(kPictures.begin(), kPictures.end(), frame.tela);
            if (picture != kPictures.end()) {
                // Inside the frame's border: the box the zoom works in.
                const float w = size.width - 3, h = size.height - 3;
                // The picture starts 3 pixels smaller each way, for a border of 1.5 on both sides.
                // StoryImage takes the frame's impacto and this same box along for the animation.
                f.spawn(ui::placed(0, 0, w, h),
                        sprites::sprite_image_node(*in.assets,
                                                   kFirstPicture + sprites::SpriteId(picture - kPictures.begin())),
                        cs::StoryImage{frame.impacto, w, h}, eui::Pickable::ignore());
            }
            if (frame.chefe) spawn_boss_badge(f, in, *frame.chefe);
        });
}

// One filled language is enough: a speaker whose name lacks a translation still gets a name chip,
// while a frame with no name at all gets none.
bool named(const core::Names& names) { return !names.pt.empty() || !names.en.empty() || !names.es.empty(); }

// Side 0 puts the portrait left of the text and side 1 right of it, with the text aligned towards
// the portrait. The line must arrive with its placeholders already filled, since its length is
// counted here.
void spawn_dialogue(ChildSpawner& root, const BuildInput& in, const core::Frame& frame, std::string line,
                    std::uint8_t side, float width) {
    // A frame without a portrait has no race, which speaker_colour's default answers with gold; it
    // also spawns no portrait, and the text takes the whole row.
    const std::uint8_t race = frame.retrato ? campaign_story::portrait_race(*frame.retrato) : campaign_story::kNoRace;
    const Color colour = speaker_colour(race);
    const auto sprites = frame.retrato ? campaign_story::portrait_sprites(*frame.retrato) : std::nullopt;
    eui::Node row = ui::row(9);
    row.width = eui::px(width);
    row.min_height = eui::px(62);
    row.margin.top = eui::px(4);
    row.padding = {eui::px(8), eui::px(8), eui::px(7), eui::px(7)};
    root.spawn(row, eui::Pickable::ignore()).with_children([&](ChildSpawner& r) {
        ui::spawn_frame(r, *in.assets, kSpeakerChip, 6, colour);
        if (side == 0) spawn_story_portrait(r, sprites, colour, *in.assets);
        eui::Node column = ui::column(3);
        column.flex_grow = 1;
        // Growing from a basis of 0, the column gets the width left beside the portrait instead of
        // one set by its text. A long line then wraps rather than pushing the portrait out.
        column.flex_basis = eui::px(0);
        column.align_items = side == 0 ? eui::AlignItems::Start : eui::AlignItems::End;
        r.spawn(column, eui::Pickable::ignore()).with_children([&](ChildSpawner& c) {
            if (named(frame.quem)) {
                eui::Node chip;
                chip.padding = {eui::px(6), eui::px(6), eui::px(1), eui::px(1)};
                chip.border = eui::UiRect::all(eui::px(1));
                c.spawn(chip, eui::BorderColor{colour}, eui::BackgroundColor{srgb(0.05f, 0.07f, 0.13f, 0.92f)},
                        eui::Pickable::ignore())
                    .with_children([&](ChildSpawner& n) {
                        ui::spawn_text(n, name_in(frame.quem, in.lang), {sized(in, 10, 8.5f), colour})
                            .insert(tx::TextShadow{srgb(0.04f, 0.03f, 0.09f, 0.95f), {0, 1.4f}});
                    });
            }
            // Counted in characters and not with line.size(): an accented letter takes two bytes
            // in UTF-8, and a reveal counted in bytes could cut it in half.
            const std::size_t total = cs::utf8_length(line);
            const bool whole = in.view->story->revealed;
            ui::TextLook look{sized(in, 9.7f, 8.2f), white()};
            look.wrap = true;
            eui::Node text_node;
            text_node.max_width = eui::percent(100);
            // An unrevealed line starts as empty text, and StoryText carries the full line, its
            // length and the count shown so far. If the page is built again after the reveal, the
            // count starts at the total and the line does not play a second time.
            ui::spawn_text(c, whole ? line : std::string{}, look, text_node)
                .insert(cs::StoryText{line, total, whole ? total : 0});
        });
        if (side == 1) spawn_story_portrait(r, sprites, colour, *in.assets);
    });
}

// Reads the story from the view without a test; build_story_page has returned by then if there is
// none.
void spawn_bottom_bar(ChildSpawner& root, const BuildInput& in, Color colour, const std::string& go_on) {
    const StoryView& story = *in.view->story;
    eui::Node bar = ui::row(8);
    bar.margin.top = eui::px(4);
    root.spawn(bar, eui::Pickable::ignore()).with_children([&](ChildSpawner& b) {
        spawn_skip_button(b, in, word(in, CampaignText::Skip));
        b.spawn(ui::row(3), eui::Pickable::ignore()).with_children([&](ChildSpawner& d) {
            // One dot for each frame of this telling. At index 2 of 5 there are two pale gold
            // dots, a wide one in the speaker's colour, two dim ones and the text 3/5.
            for (std::size_t i = 0; i < story.frames.size(); ++i) {
                const bool here = i == story.index;
                const Color c = here ? colour
                                : i < story.index ? srgb(0.95f, 0.85f, 0.55f, 0.65f)
                                                  : srgb(0.45f, 0.42f, 0.56f, 0.55f);
                d.spawn(ui::fixed_node(here ? 10 : 4.5f, 4.5f), eui::BackgroundColor{c}, eui::Pickable::ignore());
            }
            page_text(d, in, std::to_string(story.index + 1) + "/" + std::to_string(story.frames.size()), 8.5f, 7,
                      lavender());
        });
        eui::Node go = ui::fixed_node(66, in.touch ? 26 : 20);
        go.justify_content = eui::JustifyContent::Center;
        go.align_items = eui::AlignItems::Center;
        engine::EntityCommands e = b.spawn(go);
        e.with_children([&](ChildSpawner& c) {
            ui::spawn_frame(c, *in.assets, kChipFocused, 4);
            page_text(c, in, go_on, 10.5f, 9, white());
        });
        // Runs the same command as a click on the open page, so button and page cannot differ in
        // what going on means.
        on_press(e, button(ButtonKind::StoryGoOn), [](engine::World& w) { cs::story_advance_cmd(w); });
    });
}

}  // namespace

// Fits a 200 by 112 picture into the page, by width less 16 or by the height left over, whichever
// is smaller. A page of 640 by 360 without touch leaves 360 - 122 = 238, which allows a width of
// 425; that is below 624, so the result is 425 by 238.
PictureSize story_picture_size(float width, float height, bool touch) {
    // Height kept for everything but the picture: the dialogue, the bar and the footer. The bar's
    // buttons are taller with touch, so more is kept; a change to those heights has to be matched
    // here.
    const float room = touch ? 148 : 122;
    const float by_height = (height - room) * 200 / 112;
    // A height that is not a number would make the comparison meaningless, so the width alone
    // decides then.
    float s = std::isnan(by_height) ? width - 16 : std::min(width - 16, by_height);
    // The lower limit wins over both bounds: however small the page, the picture stays at least
    // 120 by 67.
    s = std::max(s, 120.0f);
    return {std::floor(s), std::floor(s * 112 / 200)};
}

// Replays the telling from its first frame up to index and changes sides whenever the race differs
// from the last one that spoke. Races 1, 1, 2, none, 1 give sides 0, 0, 1, 1, 0. Nothing is
// remembered between calls, so the result depends on the arguments alone.
std::uint8_t portrait_side(const core::Story& story, const std::vector<std::size_t>& frames, std::size_t index) {
    std::uint8_t side = 0, last = campaign_story::kNoRace;
    for (std::size_t i = 0; i <= index && i < frames.size(); ++i) {
        // The entries are indices into story.quadro and are checked before use. A frame without a
        // portrait, or one without a race below, leaves both the side and the last race as they
        // were.
        if (frames[i] >= story.quadro.size() || !story.quadro[frames[i]].retrato) continue;
        const std::uint8_t race = campaign_story::portrait_race(*story.quadro[frames[i]].retrato);
        if (race == campaign_story::kNoRace) continue;
        // The first race heard has nothing to differ from, so it stays on side 0.
        if (last != campaign_story::kNoRace && race != last) side ^= 1;
        last = race;
    }
    return side;
}

// Used for the dialogue's frame, name and portrait border and for the current dot, so they change
// together. Any value besides 1, 2 and 3 gets gold.
Color speaker_colour(std::uint8_t race) {
    switch (race) {
        case 1:
            return srgb(0.45f, 0.92f, 0.42f);
        case 2:
            return srgb(0.42f, 0.84f, 0.98f);
        case 3:
            return srgb(0.84f, 0.64f, 1.0f);
        default:
            return gold();
    }
}

// What follows the story matters only on its last frame. There a run about to be played reads
// GoDown, the credits still read GoOn because another page comes next, and whatever else reads
// Close.
CampaignText continue_label(const StoryThen& then, bool last) {
    if (!last) return CampaignText::GoOn;
    switch (then.kind) {
        case StoryThen::Kind::Play:
            return CampaignText::GoDown;
        case StoryThen::Kind::Credits:
            return CampaignText::GoOn;
        default:
            return CampaignText::Close;
    }
}

void spawn_story_portrait(ChildSpawner& parent, const std::optional<std::pair<std::uint32_t, std::uint32_t>>& sprites,
                          Color frame, const assets::GameAssets& assets) {
    // Having no portrait is a normal case: nothing is spawned, not even an empty box.
    if (!sprites) return;
    eui::Node box = ui::fixed_node(42, 42);
    box.padding = eui::UiRect::all(eui::px(3));
    box.border = eui::UiRect::all(eui::px(1.5f));
    box.align_items = eui::AlignItems::Center;
    box.justify_content = eui::JustifyContent::Center;
    parent.spawn(box, eui::BorderColor{frame}, eui::BackgroundColor{srgb(0.06f, 0.08f, 0.14f, 0.96f)},
                 eui::Pickable::ignore())
        .with_children([&](ChildSpawner& b) {
            // Shows the first sprite of the pair to begin with, while StoryPortrait keeps both for
            // the animation to use.
            b.spawn(ui::fixed_node(36, 36), sprites::sprite_image_node(assets, sprites->first), eui::UiTransform{},
                    campaign_story::StoryPortrait{sprites->first, sprites->second}, eui::Pickable::ignore());
        });
}

// Has a press of its own, which skips instead of going on. Its size equals that of the go-on
// button at the bar's other end, so the dots stay in the middle.
void spawn_skip_button(ChildSpawner& parent, const BuildInput& in, std::string label) {
    eui::Node box = ui::fixed_node(66, in.touch ? 26 : 20);
    box.justify_content = eui::JustifyContent::Center;
    box.align_items = eui::AlignItems::Center;
    engine::EntityCommands e = parent.spawn(box);
    e.with_children([&](ChildSpawner& c) {
        ui::spawn_frame(c, *in.assets, kChip, 4);
        page_text(c, in, std::move(label), 10.5f, 9, white());
    });
    on_press(e, button(ButtonKind::StorySkip), [](engine::World& w) { campaign_story::skip_button_cmd(w); });
}

// Checks the view, resolves the current frame and its texts, then spawns the page from top to
// bottom. If anything needed is absent or out of range, it returns before the first spawn, so a
// page is never half built.
void build_story_page(ChildSpawner& root, const BuildInput& in) {
    const StoryView* view = in.view->story ? &*in.view->story : nullptr;
    const auto graph = core::campaign_graph(core::campaign_data());
    if (!view || !graph) return;
    const core::Story* story = core::story_by_id(*graph.value(), view->id);
    // The order counts: view->index must be known to lie within frames before frames is read with
    // it, and that entry within quadro before the frame is taken below.
    if (!story || view->index >= view->frames.size() || view->frames[view->index] >= story->quadro.size()) return;
    const core::Frame& frame = story->quadro[view->frames[view->index]];

    const core::CampaignRun* run = campaign::active_run(*in.campaign);
    // Capped before the narrowing cast, as 65536 would otherwise turn into 0. Without an active
    // run the count is 0.
    const auto have = static_cast<std::uint16_t>(run ? std::min<std::uint32_t>(core::samples_collected(*run), 0xFFFF) : 0);
    const std::string line =
        core::fill_sample_placeholders(name_in(frame.texto, in.lang), have, core::max_samples_needed(*graph.value()));
    const std::uint8_t race = frame.retrato ? campaign_story::portrait_race(*frame.retrato) : campaign_story::kNoRace;
    // Adding on the left avoids size() - 1, which would wrap round for an empty list.
    const bool last = view->index + 1 >= view->frames.size();
    // Worked out once and handed to both the button and the footer, so the two name the same
    // action.
    const std::string go_on = word(in, continue_label(view->then, last));

    // Spawned before the rest, so the two buttons lie over it and take their own presses. The
    // picture, dialogue and bar ignore picking, which lets a click on them reach this node.
    engine::EntityCommands page = root.spawn(ui::fill());
    on_press(page, button(ButtonKind::StoryPage), [](engine::World& w) { campaign_story::story_advance_cmd(w); });
    // This node and its twin at the end grow equally and so centre the content between them. Their
    // minimums, 6 above and 14 below, remain when the page has no height to spare.
    eui::Node top = ui::column(0);
    top.flex_grow = 1;
    top.min_height = eui::px(6);
    root.spawn(top, eui::Pickable::ignore());
    spawn_picture_frame(root, in, frame);
    spawn_dialogue(root, in, frame, line, portrait_side(*story, view->frames, view->index),
                   story_picture_size(in.width, in.height, in.touch).width);
    spawn_bottom_bar(root, in, speaker_colour(race), go_on);
    eui::Node bottom = ui::column(0);
    bottom.flex_grow = 1;
    bottom.min_height = eui::px(14);
    root.spawn(bottom, eui::Pickable::ignore());
    spawn_key_hints(root, in, {key_hint(in.confirm_label, go_on), key_hint(in.back_label, word(in, CampaignText::Skip))});
}

}  // namespace kestrova::client::campaign_menu
