/*
 * Turns a server error into wire bytes, back again and into readable text, and encodes whole
 * messages. Writing, reading and the debug text each switch on the error's kind, so a kind that
 * gains a figure must be handled in all three.
 */
#include "protocol/server_msg.hpp"

namespace kestrova::protocol {

namespace {
// Looked up by the kind's number, so the order must match the enum. A missing entry still compiles
// and leaves an empty name at the end.
constexpr std::array<std::string_view, kServerErrorCount> kServerErrorNames{
    "VersionMismatch", "BadName",       "BadMessage",    "RoomNotFound",    "RoomFull",     "MatchInProgress",
    "TooManyRooms",    "AlreadyInRoom", "NotInRoom",     "NotHost",         "NotReady",     "PauseNotAllowed",
    "ResumeExpired",   "NeedAccount",   "BadToken",      "TicketInvalid",   "QueueCooldown", "Banned",
    "NickTaken",       "Unavailable",   "NotFriends",    "FriendOffline",   "CampaignOff",  "BadCampaign",
    "BadMap",          "MapNotFound",   "MapNotAllowed"};
}  // namespace

std::string_view server_error_name(ServerErrorKind kind) { return enum_name(kServerErrorNames, kind); }

void Wire<ServerError>::write(Writer& w, const ServerError& v) {
    // Goes first because the reader picks the figure by it.
    w.variant_index(std::uint32_t(v.kind));
    switch (v.kind) {
        case ServerErrorKind::VersionMismatch: w.varint(v.server); break;
        case ServerErrorKind::QueueCooldown: w.varint(v.secs); break;
        case ServerErrorKind::Banned: w.zigzag64(v.until); break;
        default: break;
    }
}

void Wire<ServerError>::read(Reader& r, ServerError& v) {
    // Clears figures left from earlier use, since equality compares them all, even those the kind
    // does not carry.
    v = ServerError{};
    v.kind = ServerErrorKind(r.variant_index(kServerErrorCount));
    if (!r.ok()) return;
    switch (v.kind) {
        case ServerErrorKind::VersionMismatch: v.server = r.u16(); break;
        case ServerErrorKind::QueueCooldown: v.secs = r.u32(); break;
        case ServerErrorKind::Banned: v.until = r.zigzag64(); break;
        default: break;
    }
}

void Debug<ServerError>::append(std::string& out, const ServerError& v) {
    // A cooldown of 30 seconds reads `QueueCooldown { secs: 30 }`.
    out += server_error_name(v.kind);
    switch (v.kind) {
        case ServerErrorKind::VersionMismatch: out += " { server: " + std::to_string(v.server) + " }"; break;
        case ServerErrorKind::QueueCooldown: out += " { secs: " + std::to_string(v.secs) + " }"; break;
        case ServerErrorKind::Banned: out += " { until: " + std::to_string(v.until) + " }"; break;
        default: break;
    }
}

std::vector<std::uint8_t> encode_server_msg(const ServerMsg& msg) { return encode(msg); }

}  // namespace kestrova::protocol
