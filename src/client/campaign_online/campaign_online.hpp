#pragma once
// The co-op campaign: up to four people at different machines play one run
// through the game server. The host uploads a save slot's run when the room
// is made; from then on the server owns the shared run, and every client
// follows the shared state it sends (the mine map and the host's cursor, the
// told scenes, the credits, the level and its result). The host's slot takes
// the shared run; a guest's credit slot takes the medals of the levels the
// group finished, its route left alone.
//
// Only the host moves the cursor, plays a node and sets the bots; anyone may
// answer the shared run's questions (decisions), and the server settles them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client/records/coop.hpp"
#include "core/campaign/run/campaign_run.hpp"

namespace kestrova::engine {
class App;
class World;
}  // namespace kestrova::engine
namespace kestrova::protocol {
struct RoomView;
namespace server_msg {
struct Coop;
}
}  // namespace kestrova::protocol
namespace kestrova::core {
struct CampaignFile;
}

namespace kestrova::client::campaign_online {

// Campaign notices (campaign text keys).
inline constexpr std::uint8_t kCouldNotConnect = 93, kCoopOff = 94, kSaveRefused = 95, kLevelsDiffer = 96;

// ---- the shared state off the wire --------------------------------------------

// The client's view of the server's co-op message, its run checked against
// the campaign graph: ids the graph does not hold are dropped (with a
// warning) and the lists bounded by the graph's node count. None (with a
// warning) when the run's own node is not in the graph: such a run never
// reaches a save slot.
std::optional<CoopView> read_coop_view(const protocol::server_msg::Coop& msg, const core::CampaignFile& graph);
// The same over the process's campaign graph; none without one.
std::optional<CoopView> read_coop_view(const protocol::server_msg::Coop& msg);

// ---- operations (world access, main thread) ----------------------------------

void host_coop_campaign(engine::World& world);
void coop_request_refused(engine::World& world, std::uint16_t error_code);
void send_coop_select_node(engine::World& world, std::string_view node);
void send_coop_play_node(engine::World& world, std::string_view node);
void send_coop_decision(engine::World& world, std::uint8_t code);
// Local: the campaign's bots; co-op host: asks the server; a guest: nothing.
void cycle_bots(engine::World& world, int step);
void choose_credit_slot(engine::World& world, std::uint8_t slot);
bool is_coop_host(const engine::World& world);
void follow_coop_run(engine::World& world);
void leave_coop_campaign(engine::World& world);
void join_coop_room(engine::World& world, const protocol::RoomView& room);
void apply_coop_state(engine::World& world, const CoopView& view);
void credit_coop_result(engine::World& world, std::string_view node, const core::Medals& medals);
void coop_link_lost(engine::World& world);

// The campaign screens' button commands: one operation, then the deferred
// commands applied.
void host_with_friends_cmd(engine::World& world);
void leave_room_cmd(engine::World& world);
void follow_cmd(engine::World& world);
void bots_step_cmd(engine::World& world, int step);
void select_node_cmd(engine::World& world, std::string_view node);
void credit_slot_cmd(engine::World& world, std::uint8_t slot);

// A decimal count of a switch: one leading "+", digits only; none for an
// empty text, a lone sign, anything else, or a value past 64 bits.
std::optional<std::size_t> parse_owned_usize(std::string text);

void plugin(engine::App& app);

}  // namespace kestrova::client::campaign_online
