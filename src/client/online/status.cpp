/*
 * Picks one text for the online pages by going down a fixed ladder, where the first rung that
 * applies wins: a page's own request, then the link's state, its last error, the room, and last
 * the ping. Nothing is stored or changed, so the label can be asked for anew at any time from the
 * same Net and OnlineUi. The order of the tests is the priority, so moving one changes what
 * players see.
 */
#include "client/online/status.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

#include "protocol/room_rules.hpp"

namespace kestrova::client::online_menu {
namespace {

using P = menu::MenuPage;

// Language 0 takes the first text and 1 the second; any other value falls to the third.
const char* pick(std::uint8_t lang, const char* pt, const char* en, const char* es) {
    return lang == 0 ? pt : lang == 1 ? en : es;
}

std::optional<StatusLabel> own_status(const OnlineUi& ui) {
    if (!ui.status) return std::nullopt;
    return StatusLabel{ui.status->text, ui.status->error ? StatusStyle::Error : StatusStyle::Plain};
}

// Reads last_error without a test, so callers must have seen that it is set.
StatusLabel error_label(const net::Net& net, std::uint8_t lang) {
    return {net::disconnect_text(lang, *net.last_error), StatusStyle::Error};
}

constexpr P kOwnStatusPages[] = {P::Home,        P::Players, P::SignIn,  P::Ranked, P::Leaderboard,
                                  P::Profile,     P::Account, P::Shop,    P::Friends};

}  // namespace

std::optional<StatusLabel> connection_status_label(const net::Net& net, const OnlineUi& ui, std::uint8_t lang,
                                                   menu::MenuPage page, bool rooms) {
    // The account's pages say their own request's state first; the friends
    // page leads with a lost link, since its list lives on the server.
    if (page == P::Friends && net.last_error) return error_label(net, lang);
    if (std::find(std::begin(kOwnStatusPages), std::end(kOwnStatusPages), page) != std::end(kOwnStatusPages))
        if (auto own = own_status(ui)) return own;
    const bool room_pages = page == P::Room || (page == P::Rules && rooms);
    // A quiet link outside a room hides the connecting text and the ping, but its errors and a
    // resume still show.
    const bool unseen = net.quiet && !net.room;
    if (net.state == net::Connecting) {
        if (unseen) return net.last_error ? std::optional(error_label(net, lang)) : std::nullopt;
        return StatusLabel{pick(lang, "Conectando…", "Connecting…", "Conectando…")};
    }
    if (net.state == net::Resuming) return StatusLabel{pick(lang, "Reconectando…", "Reconnecting…", "Reconectando…")};
    if (net.last_error) return error_label(net, lang);
    if (unseen) return std::nullopt;
    if (room_pages && net.room) {
        const protocol::RoomView& room = *net.room;
        if (room.status == protocol::RoomStatus::Playing)
            return StatusLabel{pick(lang, "Partida em andamento…", "Match in progress…", "Partida en curso…")};
        if (room.searching) {
            // Until a queue status arrives the clock reads 0:00; 75 seconds waited gives 1:15.
            const std::uint32_t s = net.queue_status ? net.queue_status->waited_secs : 0;
            return StatusLabel{fmt::format("{}: {}:{:02}",
                                           pick(lang, "Procurando adversários", "Looking for opponents",
                                                "Buscando rivales"),
                                           s / 60, s % 60)};
        }
        // Only the host of an unranked squad-of-four room gets this hint, and it gives way to the
        // ping once room_quick_ready holds.
        if (!room.ranked && room.settings.mode == core::Mode::BattleRoyale && room.settings.rules.team_size == 4 &&
            room.host == room.you && !protocol::room_quick_ready(room))
            return StatusLabel{pick(lang, "Para buscar: todos com conta e prontos, até 4",
                                    "To search: everyone signed in and ready, up to 4",
                                    "Para buscar: todos con cuenta y listos, hasta 4"),
                               StatusStyle::Hint};
    }
    if (net.ping) return StatusLabel{fmt::format("Ping: {} ms", *net.ping), StatusStyle::Hint};
    return std::nullopt;
}

}  // namespace kestrova::client::online_menu
