/*
 * Turns a room's members into plain rows of name, head and colours, then spawns them in a framed
 * box pinned near the top left. The rows are worked out apart from the spawning, so room_box_rows
 * needs nothing but the room view. The box and its rows ignore picking and so take no presses
 * themselves.
 */
#include "client/campaign/campaign_menu/room_box.hpp"

#include <algorithm>

#include "client/campaign/campaign_menu/build.hpp"
#include "client/campaign/campaign_menu/look.hpp"
#include "client/campaign/campaign_texts.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/nodes.hpp"
#include "engine/ui/ui.hpp"
#include "protocol/room_records.hpp"

namespace kestrova::client::campaign_menu {

namespace eui = engine::ui;
using engine::render::srgb;

std::vector<MemberRow> room_box_rows(const protocol::RoomView& room) {
    // The head follows the place in the member list: member 0 wears 2324, member 3 wears 2327.
    constexpr sprites::SpriteId kHeads = 2324;
    std::vector<MemberRow> rows;
    for (std::size_t i = 0; i < room.members.size(); ++i) {
        const protocol::MemberView& m = room.members[i];
        MemberRow row;
        row.name = m.name;
        // Four heads drawn: a fifth member and later wear the fourth's.
        row.head = static_cast<sprites::SpriteId>(kHeads + std::min<std::size_t>(i, 3));
        row.head_tint = m.connected ? white() : srgb(0.6f, 0.6f, 0.65f, 0.6f);
        // The dropped link is tested first, so this client's own name also turns lavender while
        // its member counts as disconnected; gold needs both the link and the index room.you.
        row.name_colour = !m.connected ? lavender() : i == room.you ? gold() : white();
        rows.push_back(std::move(row));
    }
    return rows;
}

void spawn_room_box(engine::ChildSpawner& root, const BuildInput& in, const protocol::RoomView& room) {
    eui::Node box = ui::column(2);
    box.position_type = eui::PositionType::Absolute;
    box.left = eui::px(6);
    box.top = eui::px(26);
    box.padding = {eui::px(5), eui::px(5), eui::px(3), eui::px(4)};
    root.spawn(box, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& b) {
        ui::spawn_frame(b, *in.assets, kPanel, 6);
        page_text(b, in, word(in, campaign::CampaignText::Room) + " " + room.code, 8.5f, 7, gold());
        for (const MemberRow& row : room_box_rows(room)) {
            b.spawn(ui::row(3), eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& r) {
                ui::spawn_picture(r, *in.assets, row.head, 9, 9, row.head_tint);
                page_text(r, in, row.name, 8, 6.5f, row.name_colour);
            });
        }
    });
}

}  // namespace kestrova::client::campaign_menu
