/*
 * Relays messages between a game host and up to four pads in each room. A link starts without a
 * role, and an accepted open or join makes it a host or a pad; from then on the room points to the
 * link's peer and the link names its room and seat. Server callbacks, the clock thread and the
 * public methods take one mutex before they touch this state. Deadlines are measured against
 * `now`, and tick() acts on them: it drops silent links, frees seats, closes rooms and answers
 * held joins.
 */
#include "pad_relay/pad_relay.hpp"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <algorithm>
#include <condition_variable>
#include <tuple>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "base/check.hpp"
#include "base/log.hpp"
#include "pad_relay/pad_page.hpp"
#include "peer/guess_budget.hpp"
#include "peer/server.hpp"
#include "protocol/pad_messages.hpp"
#include "protocol/validation.hpp"

namespace kestrova::pad_relay {
namespace {

namespace pad = protocol::pad;
using Clock = std::chrono::steady_clock;

// None stands for a link that has not joined yet and also for one that was released or lost.
enum class Role : std::uint8_t { None, Host, Pad };

// What is known of one connection. `room` and `slot` are left as they were when the role goes back
// to None, so they mean something only together with a role.
struct LinkState {
    peer::WsPeerPtr peer;
    Role role = Role::None;
    std::string room;
    std::uint8_t slot = 0;
    // The value of `now` at the last message, or at the opening until one comes.
    double heard = 0.0;
    // Room codes are guessable: this link's wrong guesses, and a join its
    // budget (or its address's) holds back, answered in turn once allowed.
    peer::GuessBudget guesses;
    std::optional<pad::pad_client::PadJoin> held;
    std::uint64_t held_turn = 0;
};

// One of a room's four places. A pad that timed out leaves it reserved, and no newcomer gets it
// until the grace ends. A pad whose link closed leaves it unreserved: it may still return by its
// token, but a newcomer who sits down first gets a new token, which shuts the old one out.
struct Seat {
    peer::WsPeer* pad = nullptr;
    // The seat's token, kept after its pad went so that the pad can take
    // the seat back while nobody else has; empty once the seat is freed.
    std::string token;
    bool reserved = false;
    double reserved_at = 0.0;
};

struct Room {
    std::string code;
    std::string token;
    bool accepting = true;
    peer::WsPeer* host = nullptr;
    // Counts only while `host` is null; the room's grace runs from here.
    double host_lost_at = 0.0;
    std::array<Seat, 4> seats;
    // The last view the host sent, or this one until it sends any. A pad receives it on joining,
    // so it need not wait for the next change.
    pad::PadView state{"menu", false, {}};
};

// Bytes from the system's source, as lowercase hex.
std::string random_hex(std::size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    KESTROVA_CHECK(RAND_bytes(raw.data(), static_cast<int>(raw.size())) == 1, "no random bytes for a relay token");
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : raw) {
        // High half first: the byte 0xA7 gives "a7", so 16 bytes make 32 characters.
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

// Tokens are compared in a time that does not tell how much of a guess was right.
bool same_token(const std::string& held, const std::string& given) {
    // A freed seat has an empty token, which an empty guess would match without the first test.
    // CRYPTO_memcmp needs equal lengths, so they are compared before it.
    return !held.empty() && held.size() == given.size() && CRYPTO_memcmp(held.data(), given.data(), held.size()) == 0;
}

}  // namespace

// The state and its rules. Except for run_clock(), the methods take no lock and expect the caller
// to hold `mutex`, which is not recursive.
struct PadRelay::Impl {
    explicit Impl(PadRelayOptions o) : options(std::move(o)) {}

    void read_clock() {
        // Seconds since the relay was built. With the manual clock `now` moves only through
        // advance().
        if (!options.manual_clock) now = std::chrono::duration<double>(Clock::now() - started).count();
    }
    double timeout_secs() const { return std::chrono::duration<double>(options.read_timeout).count(); }

    void send(peer::WsPeer* p, std::string text) {
        // Goes through `links`, so text for a peer already erased is dropped and its pointer is
        // never followed.
        if (auto it = links.find(p); it != links.end()) it->second.peer->send_text(std::move(text));
    }
    void to_host(const Room& r, const pad::HostServerMsg& m) {
        // While the host is away its messages are dropped, not queued.
        if (r.host) send(r.host, pad::to_json(m));
    }
    void to_pad(peer::WsPeer* p, const pad::PadServerMsg& m) { send(p, pad::to_json(m)); }

    // Takes the link out of its room without a word to anyone and closes it.
    void release(peer::WsPeer* p, std::uint16_t code, std::string reason) {
        auto it = links.find(p);
        if (it == links.end()) return;
        // Without a role, the close callback that follows finds nothing to report in lost(). The
        // entry itself stays until closed() or a time-out erases it.
        it->second.role = Role::None;
        it->second.peer->close(code, std::move(reason));
    }

    std::vector<pad::PadSlot> slots(const Room& r) const {
        std::vector<pad::PadSlot> out;
        for (std::uint8_t i = 0; i < 4; ++i) out.push_back({i, r.seats[i].pad != nullptr, r.seats[i].reserved});
        return out;
    }

    // A link that went (its end, a silence, a too-long message): its seat
    // or its room learns of it. `why` is the reason a host reads.
    void lost(peer::WsPeer* p, const std::string& why) {
        auto it = links.find(p);
        if (it == links.end()) return;
        LinkState& link = it->second;
        const Role role = link.role;
        // Cleared at once, so that a second call for the same link does nothing: a too-long
        // message calls lost() here, and the close that follows calls it again.
        link.role = Role::None;
        auto room_it = rooms.find(link.room);
        if (room_it == rooms.end()) return;
        Room& room = room_it->second;
        if (role == Role::Pad && room.seats[link.slot].pad == p) {
            Seat& seat = room.seats[link.slot];
            seat.pad = nullptr;
            if (why == "timeout") {
                seat.reserved = true;
                seat.reserved_at = now;
            }
            log::info("almofadas: sala {}, vaga {} saiu ({})", room.code, link.slot, why);
            to_host(room, pad::host_server::PadLeft{link.slot, why});
        } else if (role == Role::Host && room.host == p) {
            room.host = nullptr;
            // The pads keep their seats while the host is away. It has options.room_grace_secs
            // from now to come back with the room's token.
            room.host_lost_at = now;
            log::info("almofadas: sala {} sem anfitrião ({})", room.code, why);
            for (const Seat& seat : room.seats)
                if (seat.pad) to_pad(seat.pad, pad::pad_server::HostStatus{false});
        }
    }

    void opened(const peer::WsPeerPtr& p) {
        // The handlers share this state and may still be called after the relay has begun to shut
        // down, when `links` is already empty.
        if (stopping) return;
        if (links.size() >= options.max_links) {
            // A close frame at once; the link never counts.
            p->close(1013, "relay cheio");
            return;
        }
        // Counts as heard from the start, so a link that never says a word times out like any
        // other.
        links[p.get()] = LinkState{p, Role::None, {}, 0, now, {}, {}, 0};
    }

    void closed(peer::WsPeer* p) {
        if (stopping) return;
        // Before the erase, because lost() reads the role, room and seat from the entry.
        lost(p, "gone");
        links.erase(p);
    }

    void heard(peer::WsPeer* p, const std::string& text, bool binary) {
        auto it = links.find(p);
        if (stopping || it == links.end()) return;
        // Any message is a sign of life, even a binary or malformed one that is then ignored.
        it->second.heard = now;
        if (binary) return;
        if (text.size() > options.max_message) {
            // lost() has to come first: release() clears the role, and after it neither the seat
            // nor the other side would learn of the loss.
            lost(p, "gone");
            release(p, 1009, "mensagem grande demais");
            return;
        }
        // The role picks the parser, so a pad's link cannot give a host's orders. Text that does
        // not parse is dropped without an answer and the link stays open.
        switch (it->second.role) {
            case Role::None: return first_message(p, text);
            case Role::Host: {
                auto msg = pad::host_client_msg_from_json(text);
                if (msg) host_message(p, it->second, *msg.msg);
                return;
            }
            case Role::Pad: {
                auto msg = pad::pad_client_msg_from_json(text);
                if (msg) pad_message(p, it->second, *msg.msg);
                return;
            }
        }
    }

    void first_message(peer::WsPeer* p, const std::string& text) {
        if (auto host = pad::host_client_msg_from_json(text)) {
            // A valid host message other than an open, such as a ping, is dropped here and not
            // tried as a pad's.
            if (auto* open = std::get_if<pad::host_client::HostOpen>(&*host.msg)) host_open(p, *open);
            return;
        }
        if (auto pad_msg = pad::pad_client_msg_from_json(text)) {
            if (auto* join = std::get_if<pad::pad_client::PadJoin>(&*pad_msg.msg)) code_join(p, std::move(*join));
        }
    }

    // A join by code: answered at once while the link and its address have
    // guesses to spare, otherwise held until they do. A link waits for one
    // answer at a time; what it sends meanwhile is dropped.
    void code_join(peer::WsPeer* p, pad::pad_client::PadJoin join) {
        LinkState& link = links.at(p);
        if (link.held) return;
        if (!may_guess(link)) {
            link.held = std::move(join);
            // Counts upwards, so sorting by it puts the oldest held join first.
            link.held_turn = ++held_turns;
            return;
        }
        answer_join(p, link, join);
    }

    bool may_guess(LinkState& link) {
        const bool link_may = peer::guess_allowed(link.guesses, now);
        // The link's budget was asked beforehand and the address's stands first, so && skips
        // neither call. An address not seen before gets a new budget from operator[].
        return peer::guess_allowed(address_guesses[link.peer->request().remote], now) && link_may;
    }

    void answer_join(peer::WsPeer* p, LinkState& link, const pad::pad_client::PadJoin& join) {
        // Every refusal counts as a wrong guess: "closed" and "full" as much as "not_found".
        if (pad_join(p, join)) return;
        const std::string& address = link.peer->request().remote;
        peer::GuessBudget& from_address = address_guesses[address];
        // Both failures are recorded before the test, since || would skip the second once the
        // first held.
        const bool link_held = peer::guess_failed(link.guesses, now);
        const bool address_held = peer::guess_failed(from_address, now);
        if (link_held || address_held)
            log::warn("almofadas: códigos de sala errados demais de {}; a próxima tentativa espera {:.0f} s", address,
                      std::max(link.guesses.held_until, from_address.held_until) - now);
    }

    // The held joins whose turn came, oldest first; and the addresses whose
    // budgets are whole again forgotten.
    void answer_held_joins() {
        std::vector<std::pair<std::uint64_t, peer::WsPeer*>> turns;
        for (auto& [p, link] : links) {
            // A link may open a room as host while its join is held; the join then no longer
            // applies.
            if (link.held && link.role != Role::None) link.held.reset();
            if (link.held) turns.emplace_back(link.held_turn, p);
        }
        std::sort(turns.begin(), turns.end());
        for (const auto& [turn, p] : turns) {
            auto it = links.find(p);
            // The budgets are asked again for each join, because a wrong guess answered earlier in
            // this loop may hold back the next link from the same address.
            if (it == links.end() || !it->second.held || !may_guess(it->second)) continue;
            const pad::pad_client::PadJoin join = std::move(*it->second.held);
            it->second.held.reset();
            answer_join(p, it->second, join);
        }
        // Keeps the map from growing with every address that ever guessed wrong.
        std::erase_if(address_guesses, [&](auto& entry) { return peer::guess_forgiven(entry.second, now); });
    }

    std::string new_code() const {
        const std::string_view alphabet = protocol::kCodeAlphabet;
        for (;;) {
            std::string code;
            std::vector<unsigned char> raw(4);
            KESTROVA_CHECK(RAND_bytes(raw.data(), 4) == 1, "no random bytes for a room code");
            for (unsigned char b : raw) code += alphabet[b % alphabet.size()];
            // Draws again until the code is free. It stays free until host_open() stores the room,
            // as the mutex is held throughout.
            if (!rooms.contains(code)) return code;
        }
    }

    void host_open(peer::WsPeer* p, const pad::host_client::HostOpen& msg) {
        LinkState& link = links.at(p);
        Room* room = nullptr;
        // A token that fits a room reopens it with its code, seats and view. Without one, or with
        // the token of a room that has since closed, a new room is opened.
        if (msg.token) {
            for (auto& [code, r] : rooms)
                if (same_token(r.token, *msg.token)) room = &r;
        }
        if (room) {
            if (room->host && room->host != p) {
                lost(room->host, "replaced");
                release(room->host, 1000, "substituído");
            }
            // Also true after a takeover: lost() has just emptied room->host and told the pads
            // that the host went, so they hear that it is back.
            const bool was_offline = room->host == nullptr;
            room->host = p;
            log::info("almofadas: sala {} reaberta", room->code);
            if (was_offline)
                for (const Seat& seat : room->seats)
                    if (seat.pad) to_pad(seat.pad, pad::pad_server::HostStatus{true});
        } else {
            // The limit is for new rooms only; an existing one can be reopened when the relay is
            // full. A refused link keeps no role and may ask again.
            if (rooms.size() >= options.max_rooms) {
                log::info("almofadas: sala recusada, {} salas abertas", rooms.size());
                to_host_link(p, pad::host_server::Err{"busy"});
                return;
            }
            Room fresh;
            fresh.code = new_code();
            fresh.token = random_hex(16);
            fresh.host = p;
            // The pointer stays good after the insertion, because a std::map does not move its
            // elements.
            room = &rooms.emplace(fresh.code, std::move(fresh)).first->second;
            log::info("almofadas: sala {} aberta", room->code);
        }
        room->accepting = msg.accepting;
        link.role = Role::Host;
        link.room = room->code;
        to_host(*room, pad::host_server::Hosted{room->code, room->token, slots(*room)});
    }

    void to_host_link(peer::WsPeer* p, const pad::HostServerMsg& m) { send(p, pad::to_json(m)); }

    // Whether the pad took a seat.
    bool pad_join(peer::WsPeer* p, const pad::pad_client::PadJoin& msg) {
        const auto refuse = [&](const char* why) {
            to_pad(p, pad::pad_server::Err{why});
            return false;
        };
        const auto code = protocol::normalize_code(msg.code);
        auto room_it = code ? rooms.find(*code) : rooms.end();
        if (room_it == rooms.end()) return refuse("not_found");
        Room& room = room_it->second;
        std::optional<std::uint8_t> slot;
        // The token is looked at before the room's limits, so a returning pad gets its seat even
        // in a closed or full room. One that fits no seat is ignored and the pad is treated as a
        // newcomer.
        if (msg.token) {
            for (std::uint8_t i = 0; i < 4; ++i)
                if (same_token(room.seats[i].token, *msg.token)) slot = i;
        }
        if (slot) {
            Seat& seat = room.seats[*slot];
            // The former link loses its role, so its closing will not empty the seat that the new
            // link takes now.
            if (seat.pad && seat.pad != p) release(seat.pad, 1000, "substituído");
        } else {
            if (!room.accepting) return refuse("closed");
            // The lowest free seat: with 0 taken and 1 reserved, a newcomer gets 2.
            for (std::uint8_t i = 0; i < 4 && !slot; ++i)
                if (!room.seats[i].pad && !room.seats[i].reserved) slot = i;
            if (!slot) return refuse("full");
            room.seats[*slot].token = random_hex(16);
        }
        Seat& seat = room.seats[*slot];
        seat.pad = p;
        seat.reserved = false;
        LinkState& link = links.at(p);
        link.role = Role::Pad;
        link.room = room.code;
        link.slot = *slot;
        log::info("almofadas: sala {}, vaga {} ocupada", room.code, *slot);
        to_pad(p, pad::pad_server::Joined{*slot, seat.token, room.state});
        // A pad may join during the host's grace. Joined carries only the seat, the token and the
        // view, so the absence is told apart.
        if (!room.host) to_pad(p, pad::pad_server::HostStatus{false});
        to_host(room, pad::host_server::PadJoined{*slot});
        return true;
    }

    void host_message(peer::WsPeer* p, LinkState& link, const pad::HostClientMsg& msg) {
        auto room_it = rooms.find(link.room);
        if (room_it == rooms.end()) return;
        Room& room = room_it->second;
        namespace hc = pad::host_client;
        if (auto* open = std::get_if<hc::HostOpen>(&msg)) {
            // An open on a link that already hosts changes only `accepting` and repeats the room's
            // data; its token is not read.
            room.accepting = open->accepting;
            to_host(room, pad::host_server::Hosted{room.code, room.token, slots(room)});
        } else if (auto* accept = std::get_if<hc::HostAccept>(&msg)) {
            room.accepting = accept->open;
        } else if (auto* kick = std::get_if<hc::Kick>(&msg)) {
            Seat& seat = room.seats[kick->slot];
            if (seat.pad) {
                // Sent before release(), which closes the link.
                to_pad(seat.pad, pad::pad_server::Err{"kicked"});
                release(seat.pad, 1000, "removido");
            }
            // Clears the token and any reservation too, so the kicked pad can come back only as a
            // newcomer. The host gets no PadLeft for a kick of its own.
            seat = Seat{};
            log::info("almofadas: sala {}, vaga {} removida", room.code, kick->slot);
        } else if (auto* state = std::get_if<hc::State>(&msg)) {
            room.state = state->view;
            // Written out once and sent to each seated pad.
            const std::string text = pad::to_json(pad::PadServerMsg{pad::pad_server::State{room.state}});
            for (const Seat& seat : room.seats)
                if (seat.pad) send(seat.pad, text);
        } else if (auto* haptic = std::get_if<hc::Haptic>(&msg)) {
            if (const Seat& seat = room.seats[haptic->slot]; seat.pad) send(seat.pad, pad::pad_haptic_json(haptic->kind));
        } else if (auto* ping = std::get_if<hc::Ping>(&msg)) {
            to_host_link(p, pad::host_server::Pong{ping->n});
        }
    }

    void pad_message(peer::WsPeer* p, LinkState& link, const pad::PadClientMsg& msg) {
        auto room_it = rooms.find(link.room);
        if (room_it == rooms.end()) return;
        Room& room = room_it->second;
        namespace pc = pad::pad_client;
        if (auto* in = std::get_if<pc::Input>(&msg)) {
            // The seat number comes from the link, not from the message, so a pad can only play
            // for its own seat.
            to_host(room, pad::host_server::Input{link.slot, in->b, in->s});
        } else if (auto* ev = std::get_if<pc::Event>(&msg)) {
            to_host(room, pad::host_server::Event{link.slot, ev->ev, ev->arg.value_or(0)});
        } else if (auto* ping = std::get_if<pc::Ping>(&msg)) {
            to_pad(p, pad::pad_server::Pong{ping->n});
        } else if (std::holds_alternative<pc::Leave>(msg)) {
            const std::uint8_t slot = link.slot;
            // Leaving on purpose wipes the token, unlike a lost link, so the seat cannot be
            // claimed back with it.
            room.seats[slot] = Seat{};
            log::info("almofadas: sala {}, vaga {} deixada", room.code, slot);
            to_host(room, pad::host_server::PadLeft{slot, "leave"});
            release(p, 1000, "saiu");
        }
    }

    // The time-outs and graces that fell due.
    void tick() {
        // The order matters: silent links go first, then the graces are checked, and held joins
        // come last, so that they find the seats and rooms freed in this pass already gone or
        // open.
        const double limit = timeout_secs();
        // Gathered first, because dropping a link erases it from the map being walked.
        std::vector<peer::WsPeer*> silent;
        for (const auto& [p, link] : links)
            if (now - link.heard >= limit) silent.push_back(p);
        // Seat by seat, so that a host hears of its pads in their order.
        std::sort(silent.begin(), silent.end(), [&](peer::WsPeer* a, peer::WsPeer* b) {
            const LinkState& x = links.at(a);
            const LinkState& y = links.at(b);
            return std::tie(x.room, x.slot) < std::tie(y.room, y.slot);
        });
        for (peer::WsPeer* p : silent) {
            // While the entry still exists: this reserves a pad's seat or starts a room's grace at
            // `now`. The close callback that may follow finds no link and does nothing.
            lost(p, "timeout");
            links.at(p).peer->drop_now();
            links.erase(p);
        }
        std::vector<std::string> gone;
        for (auto& [code, room] : rooms) {
            for (std::uint8_t i = 0; i < 4; ++i) {
                Seat& seat = room.seats[i];
                // With a grace of 30 s, a seat reserved at 100 is still kept at 129.9 and freed at
                // 130.
                if (!seat.reserved || now - seat.reserved_at < options.seat_grace_secs) continue;
                seat = Seat{};
                log::info("almofadas: sala {}, vaga {} expirou", code, i);
                // The host hears of such a seat twice: "timeout" when the pad fell silent and
                // "expired" now that anyone may sit there.
                to_host(room, pad::host_server::PadLeft{i, "expired"});
            }
            // Only noted here, since erasing the room would break the loop over `rooms`.
            if (!room.host && now - room.host_lost_at >= options.room_grace_secs) gone.push_back(code);
        }
        for (const std::string& code : gone) {
            Room& room = rooms.at(code);
            for (Seat& seat : room.seats) {
                if (!seat.pad) continue;
                to_pad(seat.pad, pad::pad_server::Err{"host_gone"});
                // Takes the pads out while the room still exists; their later closing then reports
                // nothing.
                release(seat.pad, 1000, "sala encerrada");
            }
            log::info("almofadas: sala {} encerrada", code);
            rooms.erase(code);
        }
        answer_held_joins();
    }

    void run_clock() {
        std::unique_lock lock(mutex);
        while (!stopping) {
            // Gives up the mutex while it waits, which lets the callbacks run between passes, and
            // returns early once `stopping` is set.
            wake.wait_for(lock, std::chrono::milliseconds(50), [&] { return stopping; });
            if (stopping) break;
            read_clock();
            tick();
        }
    }

    PadRelayOptions options;
    Clock::time_point started = Clock::now();
    mutable std::mutex mutex;
    // In seconds, and the one time that `heard`, `reserved_at` and `host_lost_at` are compared
    // with.
    double now = 0.0;
    // Each entry holds the WsPeerPtr of its own key. Rooms keep bare pointers, so a link must
    // leave its room before it is erased.
    std::map<peer::WsPeer*, LinkState> links;
    std::map<std::string, Room> rooms;
    std::map<std::string, peer::GuessBudget> address_guesses;  // by the address links come from
    std::uint64_t held_turns = 0;
    bool stopping = false;
    std::condition_variable wake;
    std::thread clock;
};

PadRelay::PadRelay(PadRelayOptions options) : impl_(std::make_shared<Impl>(std::move(options))) {
    // With the manual clock there is no thread, and time-outs fall due only inside advance().
    if (!impl_->options.manual_clock) impl_->clock = std::thread([m = impl_.get()] { m->run_clock(); });
}

PadRelay::~PadRelay() {
    {
        std::lock_guard lock(impl_->mutex);
        // Set under the lock, so the clock thread cannot miss it between its test and its wait.
        impl_->stopping = true;
        for (auto& [p, link] : impl_->links) link.peer->close(1001, "relay encerrado");
        impl_->links.clear();
        impl_->rooms.clear();
    }
    impl_->wake.notify_all();
    // Outside the lock, because run_clock() needs the mutex to wake up and leave its loop.
    if (impl_->clock.joinable()) impl_->clock.join();
}

void PadRelay::advance(double seconds) {
    std::lock_guard lock(impl_->mutex);
    KESTROVA_CHECK(impl_->options.manual_clock, "advance() needs the manual clock");
    // The whole step is one pass. A pad that times out in it has its seat reserved at the new
    // `now`, so even a very long step does not also use up the seat's grace.
    impl_->now += seconds;
    impl_->tick();
}

std::vector<RelayRoom> PadRelay::rooms() const {
    std::lock_guard lock(impl_->mutex);
    // A copy made under the lock, in the order of the room codes; it does not follow later
    // changes.
    std::vector<RelayRoom> out;
    for (const auto& [code, room] : impl_->rooms) {
        RelayRoom r{code, room.host != nullptr, room.accepting, {}, {}};
        for (std::size_t i = 0; i < 4; ++i) {
            r.seated[i] = room.seats[i].pad != nullptr;
            r.reserved[i] = room.seats[i].reserved;
        }
        out.push_back(std::move(r));
    }
    return out;
}

std::size_t PadRelay::link_count() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->links.size();
}

void mount_pad_relay(peer::Server& server, PadRelay& relay) {
    // The handlers share the state, so it outlives the PadRelay if the server still calls them;
    // `stopping` then makes them return early.
    std::shared_ptr<PadRelay::Impl> m = relay.impl_;
    peer::WsHandlers h;
    h.on_open = [m](const peer::WsPeerPtr& p) {
        std::lock_guard lock(m->mutex);
        // Each handler refreshes `now` first, so that the times it stores are not as old as the
        // last clock pass.
        m->read_clock();
        m->opened(p);
    };
    h.on_message = [m](const peer::WsPeerPtr& p, std::string payload, bool binary) {
        std::lock_guard lock(m->mutex);
        m->read_clock();
        m->heard(p.get(), payload, binary);
    };
    h.on_close = [m](const peer::WsPeerPtr& p, const peer::WsCloseInfo&) {
        std::lock_guard lock(m->mutex);
        m->read_clock();
        m->closed(p.get());
    };
    server.websocket(std::string(protocol::pad::kPadPath), std::move(h));
    mount_pad_page(server);
}

}  // namespace kestrova::pad_relay
