// A co-op guest's choice of the save slot the group's levels count for: the
// three slots as cards, an empty one offering a new game at the group's
// difficulty, a used one its own difficulty, progress and samples.

#include <fmt/format.h>

#include <algorithm>

#include "client/campaign/campaign.hpp"
#include "client/campaign/campaign_menu/build.hpp"
#include "client/campaign/campaign_menu/campaign_menu.hpp"
#include "client/campaign/campaign_menu/commands.hpp"
#include "client/campaign/campaign_menu/layout.hpp"
#include "client/campaign/campaign_menu/look.hpp"
#include "client/campaign/campaign_menu/pages.hpp"
#include "client/campaign/campaign_run.hpp"
#include "client/campaign/campaign_texts.hpp"
#include "client/campaign_online/campaign_online.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/text.hpp"
#include "core/campaign/run/campaign_graph.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::campaign_menu {

namespace {

namespace eui = engine::ui;
using campaign::CampaignText;
using engine::ChildSpawner;

// Relies on the three difficulty names standing one after another in CampaignText, starting at
// Easy. Values above 2 are held at 2, so an unexpected difficulty shows the third name and not
// some unrelated text.
std::string difficulty_name(const BuildInput& in, core::Difficulty d) {
    const auto k = static_cast<std::uint8_t>(CampaignText::Easy) + std::min<std::uint8_t>(std::uint8_t(d), 2);
    return word(in, static_cast<CampaignText>(k));
}

// Gives 0 when the graph cannot be had, so the card then reads 0% and the page is still built.
std::uint32_t progress(const core::CampaignRun& run) {
    const auto graph = core::campaign_graph(core::campaign_data());
    return graph ? core::medal_totals(run, *graph.value()) : 0;
}

// An empty slot's card shows the group's difficulty because that is what a new game there would
// use. A used slot ignores `group` and shows its own.
void spawn_card(ChildSpawner& body, const BuildInput& in, std::uint8_t slot, float width,
                core::Difficulty group) {
    const bool lit = in.view->selected == slot;
    const auto& run = in.campaign->saves.slots[slot];
    eui::Node card = ui::column(3);
    card.width = eui::px(width);
    card.height = eui::px(38);
    card.flex_shrink = 0;
    card.padding = {eui::px(8), eui::px(8), eui::px(5), eui::px(7)};
    card.justify_content = eui::JustifyContent::Center;
    engine::EntityCommands e = body.spawn(card);
    e.with_children([&](ChildSpawner& c) {
        ui::spawn_frame(c, *in.assets, lit ? kCardChosen : kCard, 8);
        // Slots count from 0 in the code and from 1 on screen: slot 2 is labelled 3.
        std::string title = fmt::format("{} {}", word(in, CampaignText::Slot), slot + 1);
        if (run) title += " · " + difficulty_name(in, run->difficulty);
        page_text(c, in, std::move(title), 10.5f, 9, lit ? gold() : white());
        const std::string line =
            run ? fmt::format("{}%  ·  {} {}", progress(*run), word(in, CampaignText::Sample),
                              core::samples_collected(*run))
                : word(in, CampaignText::NewGameShort) + " · " + difficulty_name(in, group);
        page_text(c, in, line, 8.5f, 7, lavender());
    });
    // The slot is captured by value because the press comes long after this function has returned.
    // The spawning lambdas above can capture by reference, as they run during the build.
    on_press(e, button(ButtonKind::CreditSlot, slot),
             [slot](engine::World& w) { campaign_online::credit_slot_cmd(w, slot); });
}

}  // namespace

void build_credit_slot_page(ChildSpawner& root, const BuildInput& in) {
    // Going back from this page means leaving the room, both here and in the key hint at the
    // bottom.
    spawn_campaign_header(root, in, word(in, CampaignText::CreditIn),
                          [](engine::World& w) { leave_room_cmd(w); });
    // The group's difficulty is read from the active run, with Normal standing in while there is
    // none.
    const core::CampaignRun* shared = campaign::active_run(*in.campaign);
    const core::Difficulty group = shared ? shared->difficulty : core::Difficulty::Normal;
    const float width = credit_card_width(in.width);
    eui::Node body = ui::column(6);
    body.margin.top = eui::px(32);
    body.align_items = eui::AlignItems::Center;
    root.spawn(body).with_children([&](ChildSpawner& b) {
        eui::Node why;
        // The explanation gets a box as wide as the cards, so its wrapped lines keep to their
        // edges.
        why.width = eui::px(width);
        b.spawn(why, eui::Pickable::ignore()).with_children([&](ChildSpawner& w) {
            ui::TextLook look{sized(in, 8.5f, 7), lavender()};
            look.wrap = true;
            ui::spawn_text(w, word(in, CampaignText::CreditInHint), look);
        });
        for (std::uint8_t slot = 0; slot < campaign::kSlotCount; ++slot)
            spawn_card(b, in, slot, width, group);
    });
    spawn_key_hints(root, in,
                    {arrows_hint({0, 180}, word(in, CampaignText::Choose)),
                     key_hint(in.confirm_label, word(in, CampaignText::Start)),
                     key_hint(in.back_label, word(in, CampaignText::LeaveRoom))});
}

}  // namespace kestrova::client::campaign_menu
