/*
 * Spawns the contents of two dialog sheets under a given body, reading the open dialog's choices
 * and the open document without changing either. What a tap does is carried as data: each chip or
 * button holds a Community action with a code and one of two arguments, and the receiver updates
 * the dialog that the next build reads. Both builders spawn nothing unless their own dialog
 * variant is open and there is a document. A control given no action is still drawn, but faded.
 */
#include "client/editor/panels/test_publish.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/editor/editor.hpp"
#include "client/editor/hub/texts.hpp"
#include "client/editor/hub/widgets.hpp"
#include "client/editor/map_tags.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/editor/panels/problem_text.hpp"
#include "client/editor/panels/sprites.hpp"
#include "client/editor/panels/widgets.hpp"
#include "client/editor/publish.hpp"
#include "client/editor/view/frame.hpp"
#include "client/testrun/testrun.hpp"
#include "client/text_lookup.hpp"
#include "client/texts.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/text.hpp"
#include "engine/ui/ui.hpp"
#include "protocol/pass.hpp"

namespace kestrova::client::editor::panels {

namespace {

namespace eui = engine::ui;
using engine::render::Color;
using engine::render::srgb;

const Color kBody = srgb(0.925f, 0.949f, 0.988f);
const Color kPublishHint = srgb(0.659f, 0.714f, 0.824f);
const Color kBlocker = srgb(1.0f, 0.5f, 0.4f);

// The community's actions on the open dialog.
enum : std::uint8_t {
    // These values go out as the code of a CommunityCommand, so renumbering one here alone would
    // send another command. start_env.cpp keeps its own copy of 50 for publishing.
    kSetTestMode = 38,
    kSetTestBots = 39,
    kStartTest = 41,
    kSetTestPeople = 42,
    kSetPublishDifficulty = 48,
    kTogglePublishTag = 49,
    kSendPublish = 50,
};

constexpr std::uint8_t kPlayIcon = 25;
constexpr std::uint8_t kCheckIcon = 31;

// Row d - 1 names difficulty d, because 0 in the form stands for no difficulty chosen. The columns
// are Portuguese, English and Spanish.
const std::array<Names, 4> kDifficultyNames{{
    {"Fácil", "Easy", "Fácil"},
    {"Médio", "Medium", "Medio"},
    {"Difícil", "Hard", "Difícil"},
    {"Muito difícil", "Very hard", "Muy difícil"},
}};

std::string community_text(Lang lang, hub::CommunityText key) {
    return std::string(hub::community_text(lang, key));
}

// The small argument carries a count, a list index or a difficulty; the 64-bit one carries a tag
// index. The command's third field stays 0 for the actions sent from here.
EditorAction community(std::uint8_t code, std::uint8_t a = 0, std::uint64_t n = 0) {
    return action::Community{CommunityCommand{code, a, 0, n}};
}

// The floor keeps chips tall enough for their text when the frame's buttons are small: a button
// size of 18 gives 22, one of 30 gives 30.
float chip_side(const PanelContext& c) { return std::max(c.frame->button_size, 22.0f); }

// Adds a paragraph that wraps at `width`. The text is moved inside the callback through a
// reference, so the callback has to run once and before this function returns.
void spawn_line(engine::ChildSpawner& body, float width, std::string text, float size, float touch, Color colour) {
    ui::TextLook look;
    look.size = ui::touch_or(size, touch);
    look.color = colour;
    look.wrap = true;
    eui::Node box;
    box.width = eui::px(width);
    box.margin.top = eui::px(3);
    // Keeps the line at its full height when the sheet's content is taller than the room it has;
    // otherwise the layout could squeeze it.
    box.flex_shrink = 0;
    body.spawn(box, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& b) {
        ui::spawn_text(b, std::move(text), look);
    });
}

void spawn_label_row(engine::ChildSpawner& body, std::string text) {
    eui::Node row;
    row.margin.top = eui::px(4);
    row.flex_shrink = 0;
    body.spawn(row, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& r) {
        spawn_panel_label(r, std::move(text));
    });
}

// The 3 px column gap is also written into the width sum of spawn_chips, so the two must change
// together or a line will no longer hold `per_line` chips.
eui::Node chip_wrap(float width) {
    eui::Node n;
    n.width = eui::px(width);
    n.flex_direction = eui::FlexDirection::Row;
    n.flex_wrap = eui::FlexWrap::Wrap;
    n.align_items = eui::AlignItems::Center;
    n.row_gap = eui::px(3);
    n.column_gap = eui::px(3);
    n.flex_shrink = 0;
    return n;
}

// An empty action gives a chip that is shown faded, as for the tags left over once three are
// chosen.
struct Chip {
    std::string label;
    bool selected = false;
    std::optional<EditorAction> action;
};

// Chips of one width, as many a line as fit `per_line`.
void spawn_chips(engine::ChildSpawner& body, const PanelContext& c, float width, int per_line, float font,
                 const std::vector<Chip>& chips) {
    // The gaps come off before the division, so a full line fills the width exactly: 200 px with 4
    // a line gives (200 - 9) / 4 = 47.75 each, and 4 x 47.75 + 9 = 200. `per_line` must be at
    // least 1.
    const float w = (width - 3.0f * static_cast<float>(per_line - 1)) / static_cast<float>(per_line);
    body.spawn(chip_wrap(width)).with_children([&](engine::ChildSpawner& r) {
        // Chips are 2 px lower than chip_side and the closing button is 2 px higher: 20 and 24 at
        // the smallest size.
        for (const Chip& chip : chips)
            spawn_text_button(r, *c.assets, w, chip_side(c) - 2, chip.label, font, chip.selected, chip.action);
    });
}

// The sheet's closing button: icon and text, the content's width.
void spawn_wide_button(engine::ChildSpawner& body, const PanelContext& c, float width, std::uint8_t icon,
                       std::string text, const std::optional<EditorAction>& action) {
    const float height = chip_side(c) + 2;
    eui::Node gap;
    gap.height = eui::px(4);
    gap.flex_shrink = 0;
    // The space above the button is a node of its own, since the call that makes the button is
    // given only a size, with no margin.
    body.spawn(gap, eui::Pickable::ignore());
    engine::EntityCommands button = spawn_panel_sprite(body, *c.assets, width, height, false, action);
    // Icon and text share this colour, so both fade together when there is no action.
    const Color colour = action ? srgb(1, 1, 1) : srgb(1, 1, 1, 0.4f);
    ui::TextLook look;
    look.size = ui::touch_or(7.0f, 8.5f);
    look.color = colour;
    button.with_children([&](engine::ChildSpawner& b) {
        eui::Node line;
        // A sheet narrower than 6 px would otherwise ask for a negative width.
        line.width = eui::px(std::max(width - 6, 0.0f));
        line.flex_direction = eui::FlexDirection::Row;
        line.align_items = eui::AlignItems::Center;
        line.justify_content = eui::JustifyContent::Center;
        line.column_gap = eui::px(4);
        // A label too long for the button in some language is cut at the line's edge rather than
        // drawn over what lies beside it.
        line.overflow = eui::Overflow::clip();
        b.spawn(line, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& l) {
            // The height is chip_side plus 2, so the larger icon appears from a button size of 26
            // up.
            hub::spawn_icon_node(l, *c.icons, icon, height >= 28 ? 12.0f : 9.0f, colour);
            ui::spawn_text(l, std::move(text), look);
        });
    });
}

// Warnings are passed over, as they do not stop a test. The result is empty when the findings hold
// no error, and the caller's line then ends after its general sentence.
std::string first_error(const EditorDoc& doc, Lang lang) {
    for (const core::MapProblem& f : doc.findings)
        if (!f.warning) return problem_text(static_cast<std::uint8_t>(lang), f);
    return {};
}

}  // namespace

void build_test_sheet(engine::ChildSpawner& body, const PanelContext& c, float width) {
    const auto* test = std::get_if<dialog::Test>(&c.editor->dialog);
    if (!test || !c.editor->doc) return;
    const EditorDoc& doc = *c.editor->doc;
    const Lang lang = c.lang;
    // The order of the choices is fixed: place in the mode list, bots, people. dialog_named in
    // start_env.cpp fills the same three places by position.
    const std::uint8_t mode_index = test->choices[0], bots = test->choices[1], people = test->choices[2];
    const std::string play = community_text(lang, hub::CommunityText::PlayTest);

    // Filled from the request below and kept after the request itself is gone, since the Arena
    // chips are built from it.
    std::vector<core::Mode> modes;
    {
        // The request is built here only to learn whether the map can be tested and in which
        // modes; starting the test is left to the action on the button.
        const auto request = testrun::custom_map_test_request(doc.map);
        if (!request) {
            // A map that no mode accepts gets its own sentence; for another failure the first
            // error found in the map is added to the general one.
            if (request.error().no_mode)
                spawn_line(body, width, community_text(lang, hub::CommunityText::NoModeAccepts), 6.0f, 7.5f,
                           kBody);
            else
                spawn_line(body, width,
                           community_text(lang, hub::CommunityText::HasErrors) + " " + first_error(doc, lang),
                           6.0f, 7.5f, kBody);
            // The play button still closes the sheet, but without an action, so no test can start
            // from it.
            spawn_wide_button(body, c, width, kPlayIcon, play, std::nullopt);
            return;
        }
        modes = request->modes;
    }

    if (doc.map.kind == core::MapKind::Desafio) {
        spawn_label_row(body, community_text(lang, hub::CommunityText::PeopleOnDevice));
        std::vector<Chip> chips;
        // The count itself is sent and compared, so the chip for 3 people is lit exactly when
        // choices[2] is 3.
        for (std::uint8_t n = 1; n <= 4; ++n)
            chips.push_back({std::to_string(n), people == n, community(kSetTestPeople, n)});
        spawn_chips(body, c, width, 4, 7.0f, chips);
        // The hint follows the chosen count, because only the test with one person is described as
        // unlocking something.
        spawn_line(body, width,
                   community_text(lang, people == 1 ? hub::CommunityText::SoloWinUnlocks
                                                    : hub::CommunityText::GroupOnlyTest),
                   5.5f, 7.0f, kPublishHint);
    } else if (doc.map.kind == core::MapKind::Arena) {
        spawn_label_row(body, community_text(lang, hub::CommunityText::TestMode));
        std::vector<Chip> chips;
        // A chip sends its place in `modes`, not the mode's own number. With modes {Classic, X}
        // the second chip sends 1 whatever X's value is, so the receiver must read the index
        // against the same list.
        for (std::size_t i = 0; i < modes.size(); ++i)
            chips.push_back({std::string(client::kModeNames[static_cast<std::size_t>(modes[i])].pick(lang)), i == mode_index,
                             community(kSetTestMode, static_cast<std::uint8_t>(i))});
        spawn_chips(body, c, width, 2, 6.5f, chips);
        spawn_label_row(body, community_text(lang, hub::CommunityText::TestBots));
        chips.clear();
        for (std::uint8_t n = 1; n <= 3; ++n) chips.push_back({std::to_string(n), bots == n, community(kSetTestBots, n)});
        spawn_chips(body, c, width, 3, 7.0f, chips);
        // The stored index may lie past the list, for instance when the map now accepts fewer
        // modes. No chip is lit then, and the bound check keeps the lookup inside the list and
        // leaves the one-round hint.
        const bool other_length = mode_index < modes.size() && modes[mode_index] != core::Mode::Classic;
        spawn_line(body, width,
                   community_text(
                       lang, other_length ? hub::CommunityText::NormalLength : hub::CommunityText::OneRound),
                   5.5f, 7.0f, kPublishHint);
    } else {
        // The remaining kind offers no choices, so a single line takes the place of the chips.
        spawn_line(body, width, community_text(lang, hub::CommunityText::AtCapacity), 6.0f, 7.5f, kPublishHint);
    }
    // The start carries no choices of its own, because the chips above have already put them in
    // the dialog.
    spawn_wide_button(body, c, width, kPlayIcon, play, community(kStartTest));
}

void build_publish_sheet(engine::ChildSpawner& body, const PanelContext& c, float width) {
    const auto* form = std::get_if<dialog::Publish>(&c.editor->dialog);
    if (!form || !c.editor->doc) return;
    const EditorDoc& doc = *c.editor->doc;
    const Lang lang = c.lang;
    const auto kind = static_cast<std::uint8_t>(doc.map.kind);
    // The kind's number is used as the step from the Arena text, so the texts of the map kinds
    // have to stand in the order of core::MapKind.
    spawn_line(body, width,
               doc.name + "  (" +
                   std::string(hub::editor_text(lang, hub::editor_text_after(hub::EditorText::Arena, kind))) +
                   ")",
               7.5f, 9.0f, srgb(1, 1, 1));
    if (!doc.description.empty()) spawn_line(body, width, doc.description, 6.5f, 8.0f, kBody);
    spawn_line(body, width, community_text(lang, hub::CommunityText::NameFromProperties), 5.5f, 7.0f, kPublishHint);

    spawn_label_row(body, community_text(lang, hub::CommunityText::SuggestedDifficulty));
    std::vector<Chip> chips;
    // No chip is lit while the form holds 0. Tapping the lit chip sends its number again, which
    // set_publish_difficulty turns back to 0.
    for (std::uint8_t d = 1; d <= 4; ++d)
        chips.push_back({pick(kDifficultyNames[d - 1], lang), form->difficulty == d, community(kSetPublishDifficulty, d)});
    spawn_chips(body, c, width, 2, 6.5f, chips);

    spawn_label_row(body, community_text(lang, hub::CommunityText::SuggestedTags));
    chips.clear();
    // The 3 is the same limit as kMaxTags in publish.cpp. If only one changed, chips would offer a
    // tag that the toggle refuses, or withhold one it would take.
    const bool full = chosen_tag_count(form->tags) >= 3;
    for (const std::uint8_t tag : map_tag_index(core::map_kind_name(doc.map.kind))) {
        // A tag's index is both its bit in the form and its place in kLevelTags: with tags 0b1010,
        // tag 3 is chosen and tag 2 is not.
        const bool chosen = (form->tags >> tag) & 1u;
        std::optional<EditorAction> toggle;
        // With three tags chosen, only those three keep an action, so one can be taken off but no
        // fourth put on.
        if (chosen || !full) toggle = community(kTogglePublishTag, 0, tag);
        chips.push_back({std::string(map_tag_label(lang, protocol::kLevelTags[tag])), chosen, toggle});
    }
    spawn_chips(body, c, width, 2, 6.0f, chips);

    // Worked out anew at each build from the document. Besides its line of text, it decides below
    // whether the button gets an action.
    const auto blocker = publish_blocker(doc);
    if (blocker) spawn_line(body, width, community_text(lang, *blocker), 6.5f, 8.0f, kBlocker);
    // The message is shown alongside the blocker and has no say in whether the button works.
    if (form->message) spawn_line(body, width, *form->message, 6.0f, 7.5f, kBlocker);

    // While a send is under way the button has no action, whatever the blocker says, so it cannot
    // start a second one.
    if (form->sending)
        spawn_wide_button(body, c, width, kCheckIcon, community_text(lang, hub::CommunityText::Sending),
                          std::nullopt);
    else
        spawn_wide_button(body, c, width, kCheckIcon, community_text(lang, hub::CommunityText::PublishMap),
                          blocker ? std::nullopt : std::optional<EditorAction>(community(kSendPublish)));
}

}  // namespace kestrova::client::editor::panels
