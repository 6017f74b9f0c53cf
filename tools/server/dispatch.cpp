// A welcomed link's messages, each to what answers it. The match messages
// wait for a match to exist.

#include "base/overload.hpp"
#include "server/state.hpp"

namespace kestrova::server::detail {
namespace {

namespace cm = protocol::client_msg;
using protocol::ServerErrorKind;

bool fits(const std::string& text) { return text.size() <= kMaxText; }
bool fits(const std::optional<std::string>& text) { return !text || fits(*text); }

}  // namespace

bool texts_within_bounds(const protocol::ClientMsg& msg) {
    return std::visit(Overload{
                          [](const cm::Hello& m) { return fits(m.name) && fits(m.token); },
                          [](const cm::JoinRoom& m) { return fits(m.code); },
                          [](const cm::Claim& m) { return fits(m.ticket); },
                          [](const cm::SetName& m) { return fits(m.name); },
                          [](const cm::CoopPlay& m) { return fits(m.node); },
                          [](const cm::CoopSelect& m) { return fits(m.node); },
                          [](const cm::RoomLevel& m) { return fits(m.code); },
                          [](const cm::Emote& m) { return fits(m.key); },
                          // A map's text is bounded by the message's size alone.
                          [](const auto&) { return true; },
                      },
                      msg);
}

void dispatch(State& s, ServerLink& link, protocol::ClientMsg&& msg) {
    auto refuse = [&](ServerErrorKind kind) { send_error(s, link, kind); };
    std::visit(Overload{
                   [&](cm::Hello&) { refuse(ServerErrorKind::BadMessage); },
                   [&](cm::CreateRoom& m) { create_room(s, link, std::move(m.settings)); },
                   [&](cm::JoinRoom& m) { join_room(s, link, m.code); },
                   [&](cm::Leave&) { leave_room(s, link); },
                   [&](cm::Ready& m) { set_ready(s, link, m.ready); },
                   [&](cm::UpdateSettings& m) { update_settings(s, link, std::move(m.settings)); },
                   [&](cm::SetName& m) { set_name(s, link, m.name); },
                   [&](cm::SetTeam& m) { set_team(s, link, m.team); },
                   [&](cm::Start&) { start_match(s, link); },
                   [&](cm::Ping& m) { send(s, link, protocol::server_msg::Pong{m.t}); },
                   [&](cm::SearchRanked& m) { search_ranked(s, link, m.modes); },
                   [&](cm::StopSearch&) { stop_search(s, link); },
                   [&](cm::SearchAsTeam&) { search_as_team(s, link); },
                   [&](cm::Claim& m) { claim_ticket(s, link, m.ticket); },
                   [&](cm::InviteFriend& m) { invite_friend(s, link, m.account); },
                   [&](cm::CoopPlay& m) { coop_play(s, link, m.node); },
                   [&](cm::CoopSelect& m) { coop_select(s, link, m.node); },
                   [&](cm::CoopBots& m) { coop_bots(s, link, m.bots); },
                   [&](cm::CoopAnswer& m) { coop_answer(s, link, m.serial, m.choice); },
                   [&](cm::RoomLevel& m) { room_level(s, link, m.code); },
                   [&](cm::UploadMap& m) { upload_map(s, link, std::move(m.body)); },
                   // The match messages may still arrive just after a
                   // match, or before the match has taken up a link that
                   // came back: outside a match they answer nothing.
                   [&](cm::Input& m) { take_input(s, link, m); },
                   [&](cm::Pause&) { pause_match(s, link); },
                   [&](cm::Resume&) { resume_match(s, link); },
                   [&](cm::Watch& m) { watch_slot(s, link, m.slot); },
                   [&](cm::RequestState&) { request_state(s, link); },
                   [&](cm::Emote& m) { relay_emote(s, link, m.key); },
                   // A room's own match ends in its lobby; a squad's ranked
                   // match goes back to the squad's room.
                   [&](cm::BackToRoom&) { back_to_room(s, link); },
               },
               msg);
}

}  // namespace kestrova::server::detail
