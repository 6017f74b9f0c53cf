// The Mine Journal (page 3): every told scene of the campaign as a chapter,
// the seen ones with their first speaker's portrait and Replay, the others a
// locked line; a page of rows around the selection (six, more on an upright
// screen), a page bar under a longer list, the count of chapters seen.

#include "client/campaign/campaign_menu/journal_page.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "client/campaign/campaign.hpp"
#include "client/campaign/campaign_menu/build.hpp"
#include "client/campaign/campaign_menu/campaign_menu.hpp"
#include "client/campaign/campaign_menu/commands.hpp"
#include "client/campaign/campaign_menu/look.hpp"
#include "client/campaign/campaign_menu/pages.hpp"
#include "client/campaign/campaign_menu/story_page.hpp"
#include "client/campaign/campaign_run.hpp"
#include "client/campaign/campaign_story/stories.hpp"
#include "client/campaign/campaign_texts.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/list.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/text.hpp"
#include "core/campaign/read/names.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::campaign_menu {

namespace {

namespace eui = engine::ui;
using campaign::CampaignText;
using engine::ChildSpawner;
using engine::render::Color;
using engine::render::srgb;

// The row count on a wide or square window, and the least that journal_rows gives on an upright
// one.
constexpr std::size_t kRows = 6;
// A row's 28 px and the list's 4 px gap; the list's top; the page bar and
// the footer's key hints below it.
constexpr float kRowPitch = 32, kListTop = 34, kBarRoom = 26, kFooterRoom = 22, kTouchFooterRoom = 44;
constexpr sprites::SpriteId kChipOff = 2467, kArrow = 147, kLock = 2735;

// `story` is compared with the role that story_role gives for a story, not with the story's id
// itself.
struct Chapter {
    std::string_view story;
    core::Names title;
};
// The order here has no effect on the page, whose rows follow the graph's own list of stories. A
// role missing from this table is titled with question marks. The fool's-gold ending is absent on
// purpose, as chapter_title handles it by id.
const std::array<Chapter, 15> kChapters{{
    {"prologo", {"Prólogo · Queda no Poço", "Prologue · Down the Shaft", "Prólogo · Caída al Pozo"}},
    {"boca-fim", {"Boca da Mina · A Trégua", "Mine Mouth · The Truce", "Boca de la Mina · La Tregua"}},
    {"paiol", {"2A · O Paiol", "2A · Powder Magazine", "2A · El Polvorín"}},
    {"cristal", {"2B · Gruta de Cristal", "2B · Crystal Grotto", "2B · Gruta de Cristal"}},
    {"recruta-anao", {"Prof. 2 · O Velho Engenheiro", "Depth 2 · The Old Engineer", "Prof. 2 · El Viejo Ingeniero"}},
    {"britagem", {"3A · A Britagem", "3A · Crushing Plant", "3A · La Trituradora"}},
    {"escorada", {"3B · Mina Escorada", "3B · Shored Mine", "3B · Mina Apuntalada"}},
    {"recruta-esqueleto", {"Prof. 3 · Turno de 30 Anos", "Depth 3 · 30-Year Shift", "Prof. 3 · Turno de 30 Años"}},
    {"ramal", {"4A · O Ramal", "4A · Rail Spur", "4A · El Ramal"}},
    {"gaiolas", {"4B · Poço das Gaiolas", "4B · Cage Shaft", "4B · Pozo de las Jaulas"}},
    {"termal", {"5A · Fonte Termal", "5A · Hot Spring", "5A · Fuente Termal"}},
    {"alagada", {"5B · Gruta Alagada", "5B · Flooded Grotto", "5B · Gruta Anegada"}},
    {"coracao", {"6 · Coração da Mina", "6 · Heart of the Mine", "6 · Corazón de la Mina"}},
    {"final-verdadeiro", {"Final Verdadeiro · Amanhecer", "True Ending · Daybreak", "Final Verdadero · Amanecer"}},
    // The carried content's scene after depth 4, which the table above lacks.
    {"profundidade-4", {"Prof. 4 · Mais Fundo", "Depth 4 · Deeper Down", "Prof. 4 · Más Hondo"}},
}};
// The fool's-gold ending, as the Golden Heart until the heart is known.
const core::Names kGoldDisguised{"Final · Coração Dourado", "Ending · Golden Heart", "Final · Corazón Dorado"};
const core::Names kGoldKnown{"Final · Ouro de Tolo", "Ending · Fool's Gold", "Final · Oro de Tontos"};

// `enabled` changes only the frame and the colour. The press is registered either way, and the
// paging commands themselves stop at the ends of the list. One arrow picture serves both
// directions, turned by `degrees`.
void spawn_page_arrow(ChildSpawner& bar, const BuildInput& in, bool enabled, float degrees, Button which,
                      Command command) {
    eui::Node box = ui::fixed_node(28, in.touch ? 22 : 15);
    box.justify_content = eui::JustifyContent::Center;
    box.align_items = eui::AlignItems::Center;
    engine::EntityCommands e = bar.spawn(box);
    e.with_children([&](ChildSpawner& b) {
        ui::spawn_frame(b, *in.assets, enabled ? kChip : kChipOff, 4);
        ui::spawn_picture(b, *in.assets, kArrow, 7, 7, enabled ? gold() : lavender(), degrees);
    });
    on_press(e, which, std::move(command));
}

// `index` is the chapter's place in the whole list, not in the visible window: the third row of a
// window starting at 4 is chapter 6. The press handler passes it on unchanged.
void spawn_row(ChildSpawner& list, const BuildInput& in, const core::Story& story, std::size_t index, bool open,
               bool focused, bool heart_known) {
    // A story may have no frames, and its first frame may have no portrait. Both cases give an
    // empty portrait name, so front() is not called on an empty list.
    const core::Frame* first = story.quadro.empty() ? nullptr : &story.quadro.front();
    const std::string portrait = first && first->retrato ? *first->retrato : std::string{};
    const Color colour = speaker_colour(campaign_story::portrait_race(portrait));
    eui::Node row = ui::row(7);
    // Leaves 12 px on either side of a narrow window and stops at 320: a width of 300 gives 276, a
    // width of 400 gives 320.
    row.width = eui::px(std::min(in.width - 24, 320.0f));
    row.height = eui::px(28);
    row.padding = {eui::px(7), eui::px(7), eui::px(3), eui::px(3)};
    engine::EntityCommands e = list.spawn(row);
    e.with_children([&](ChildSpawner& r) {
        ui::spawn_frame(r, *in.assets, focused ? kCardChosen : kCard, 6);
        // The portrait is looked up for seen chapters only, so a locked row does not give away who
        // speaks in it.
        const auto sprites = open ? campaign_story::portrait_sprites(portrait) : std::nullopt;
        if (sprites) {
            eui::Node frame = ui::fixed_node(20, 20);
            frame.padding = eui::UiRect::all(eui::px(1));
            frame.border = eui::UiRect::all(eui::px(1));
            r.spawn(frame, eui::BorderColor{colour}, eui::BackgroundColor{srgb(0.06f, 0.08f, 0.14f, 0.95f)},
                    eui::Pickable::ignore())
                .with_children([&](ChildSpawner& f) { ui::spawn_picture(f, *in.assets, sprites->first, 16, 16); });
        } else {
            eui::Node slot = ui::fixed_node(20, 20);
            slot.justify_content = eui::JustifyContent::Center;
            slot.align_items = eui::AlignItems::Center;
            r.spawn(slot, eui::Pickable::ignore()).with_children([&](ChildSpawner& s) {
                ui::spawn_picture(s, *in.assets, kLock, 12, 12, srgb(0.70f, 0.68f, 0.78f, 0.70f));
            });
        }
        eui::Node title = ui::row(0);
        // The title takes all the free width, which pushes Replay to the row's right edge.
        title.flex_grow = 1;
        r.spawn(title, eui::Pickable::ignore()).with_children([&](ChildSpawner& t) {
            if (open)
                page_text(t, in, chapter_title(in.lang, story.id, heart_known), 9.5f, 8, focused ? gold() : white());
            else page_text(t, in, word(in, CampaignText::NotDiscovered), 9.5f, 8, lavender());
        });
        if (open) page_text(r, in, word(in, CampaignText::Replay), 8.5f, 7, colour);
    });
    on_press(e, button(ButtonKind::Chapter, index), [index](engine::World& w) { journal_click_cmd(w, index); });
}

}  // namespace

// The result is a reference, so the names it is taken from have to outlive the call: the unknown
// title is static for that reason, like the tables above.
const std::string& chapter_title(Lang lang, std::string_view story, bool heart_known) {
    static const core::Names kUnknown{"???", "???", "???"};
    // Checked by id ahead of the role lookup because this title depends on what the player knows:
    // in English it reads "Ending · Golden Heart" at first and "Ending · Fool's Gold" once the
    // heart is known.
    if (story == "final-ouro") return name_in(heart_known ? kGoldKnown : kGoldDisguised, lang);
    const std::string_view role = campaign_story::story_role(story);
    for (const Chapter& c : kChapters)
        if (c.story == role) return name_in(c.title, lang);
    return name_in(kUnknown, lang);
}

// The selection is clamped before the window is placed: with 16 chapters a selection of 40 becomes
// 15. `last` is one past the final visible row. An empty list returns early, as `count - 1` would
// wrap.
JournalWindow journal_window(std::size_t count, std::size_t selected, std::size_t rows) {
    if (count == 0) return {};
    const std::size_t s = std::min(selected, count - 1);
    const ui::ListWindow w = ui::list_window(count, std::max<std::size_t>(rows, 1), s);
    return {s, w.first, w.first + w.count};
}

// Written as a negated comparison so that square windows, and sizes that are not numbers, also get
// the plain six rows.
std::size_t journal_rows(float width, float height, bool touch) {
    if (!(height > width)) return kRows;
    const float room = height - kListTop - kBarRoom - (touch ? kTouchFooterRoom : kFooterRoom);
    // The 4 is added because the last row has no gap after it: n rows need 32n - 4 px. At 360 by
    // 640 without touch, 558 px are free, 562 / 32 is 17.56, and 17 rows fit. With touch, 536 px
    // are free and 16 fit.
    const float fit = std::floor((room + 4) / kRowPitch);
    // The comparison is made in floats before the cast, so a very low window with negative room
    // falls back to six and is never converted to an unsigned number.
    return fit > static_cast<float>(kRows) ? static_cast<std::size_t>(fit) : kRows;
}

void build_journal_page(ChildSpawner& root, const BuildInput& in) {
    // The header comes before the checks below, so the page keeps its way back to the map even
    // when there is no run or graph to list.
    spawn_campaign_header(root, in, word(in, CampaignText::MineJournal), [](engine::World& w) { map_from_list_cmd(w); });
    const core::CampaignRun* run = campaign::active_run(*in.campaign);
    const auto graph = core::campaign_graph(core::campaign_data());
    if (!run || !graph) return;
    const auto& stories = graph.value()->historia;
    const std::size_t n = stories.size();
    std::size_t seen = 0;
    // The bool adds as 0 or 1, which makes this the count of unlocked chapters.
    for (const core::Story& s : stories) seen += campaign::story_unlocked(run->story_seen, s.id);
    const bool known = campaign::false_heart_known(*in.campaign);

    eui::Node counter;
    counter.position_type = eui::PositionType::Absolute;
    counter.right = eui::px(10);
    counter.top = eui::px(8);
    root.spawn(counter, eui::Pickable::ignore()).with_children([&](ChildSpawner& c) {
        page_text(c, in, std::to_string(seen) + "/" + std::to_string(n), 10.5f, 9, gold());
    });

    // Computed once and used for the window, the paging step and the test for the page bar, which
    // have to agree. The arrows move half a page: 3 for six rows, 8 for seventeen.
    const std::size_t rows = journal_rows(in.width, in.height, in.touch);
    const std::size_t step = rows / 2;
    const JournalWindow window = journal_window(n, in.view->selected, rows);
    eui::Node list = ui::column(4);
    list.align_items = eui::AlignItems::Center;
    list.margin.top = eui::px(34);
    root.spawn(list, eui::Pickable::ignore()).with_children([&](ChildSpawner& l) {
        // The hint is an addition, not a replacement: the locked rows are still listed under it.
        if (seen == 0) page_text(l, in, word(in, CampaignText::JournalHint), 9, 7.5f, lavender());
        for (std::size_t i = window.first; i < window.last; ++i)
            spawn_row(l, in, stories[i], i, campaign::story_unlocked(run->story_seen, stories[i].id), i == window.selected,
                      known);
        // Returns from this lambda only, so a list that fits on one page gets no bar while the key
        // hints below are still spawned.
        if (n <= rows) return;
        eui::Node bar = ui::row(8);
        bar.margin.top = eui::px(2);
        l.spawn(bar, eui::Pickable::ignore()).with_children([&](ChildSpawner& b) {
            spawn_page_arrow(b, in, window.first > 0, 0, button(ButtonKind::PageUp),
                             [step](engine::World& w) { list_page_up_cmd(w, step); });
            // The position of the selected chapter, counted from 1, unlike the corner counter,
            // which tells how many are seen. Selection 4 of 16 reads 5/16.
            page_text(b, in, std::to_string(window.selected + 1) + "/" + std::to_string(n), 8.5f, 7, lavender());
            // The count and the step are captured by value, because the command runs after these
            // locals are gone.
            spawn_page_arrow(b, in, window.last < n, 180, button(ButtonKind::PageDown),
                             [n, step](engine::World& w) { list_page_down_cmd(w, n, step); });
        });
    });

    std::vector<Hint> hints{arrows_hint({0, 180}, word(in, CampaignText::Choose))};
    // The index test must come first: with no stories it fails at once and the empty list is not
    // read. Replay is offered only while the selected chapter is unlocked.
    if (window.selected < n && campaign::story_unlocked(run->story_seen, stories[window.selected].id))
        hints.push_back(key_hint(in.confirm_label, word(in, CampaignText::Replay)));
    hints.push_back(key_hint(in.back_label, word(in, CampaignText::Map)));
    spawn_key_hints(root, in, hints);
}

}  // namespace kestrova::client::campaign_menu
