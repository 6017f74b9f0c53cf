#include "server/game_server.hpp"

#include <chrono>
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "base/check.hpp"
#include "base/log.hpp"
#include "peer/open_files.hpp"
#include "protocol/hash.hpp"
#include "server/state.hpp"
#include "webservice/web_service.hpp"

namespace kestrova::server {

namespace {
using Clock = std::chrono::steady_clock;
constexpr std::chrono::nanoseconds kStep{1'000'000'000 / kStepsPerSecond};
// How long a shutdown waits for clients to answer its close frames.
constexpr std::chrono::seconds kShutdownPatience{3};
// The clock judges whether it keeps up over windows of this length.
constexpr std::chrono::milliseconds kLoadWindow{250};
// Past this share of the step threads' time, or this many steps behind in a
// room, no new room opens; below the lower share with nothing behind, rooms
// open again.
constexpr double kBusyShare = 0.85;
constexpr double kEasyShare = 0.7;
constexpr std::uint32_t kBehindSteps = 6;
// The clock waking this late has kept the links' messages waiting as long:
// their silence is its, not theirs.
constexpr double kLateSecs = 0.25;

// The serving layer's caps over the game's own, which answer first: its
// links above ours also count links still closing, and its bound on what
// waits for a link stands behind the outbox's.
void peer_caps(const GameServerOptions& o, peer::ServerOptions& po) {
    po.max_links = o.max_links + o.max_links / 8;
    po.max_links_per_address = o.max_links_per_address;
    po.max_unsent = o.max_unsent + o.max_unsent / 8;
}

std::size_t step_threads(const GameServerOptions& o) {
    if (o.step_threads != 0) return o.step_threads;
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 2 ? cores - 1 : 1;
}
}  // namespace

struct GameServer::Impl {
    explicit Impl(GameServerOptions o) : options(std::move(o)), state(options) { started = state.tickets->origin(); }

    // The server's clock in seconds; the manual one moves only in advance().
    void read_clock() {
        if (!options.manual_clock)
            state.now = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }

    void opened() {
        std::lock_guard lock(open_mutex);
        ++open_peers;
    }
    void closed() {
        std::lock_guard lock(open_mutex);
        --open_peers;
        open_changed.notify_all();
    }

    // One thread for the time-outs and the match clock: it wakes at each
    // step of the steady clock and gives every playing room the steps that
    // fell due, which the step threads take. A room that is owed more than
    // the catch-up's bound lets the rest go.
    void run_clock() {
        std::unique_lock lock(mutex);
        const Clock::time_point origin = Clock::now();
        std::uint64_t done = 0;  // steps of the clock given out or let go
        Clock::time_point window = origin;
        std::uint32_t behind = 0;  // the most a room was owed at a tick, this window
        while (!stopping) {
            const Clock::time_point at = origin + kStep * (done + 1);
            wake.wait_until(lock, at, [&] { return stopping; });
            if (stopping) break;
            read_clock();
            if (const double late = std::chrono::duration<double>(Clock::now() - at).count(); late > kLateSecs)
                detail::excuse_lateness(state, late);
            detail::tick(state);
            const auto elapsed = std::uint64_t((Clock::now() - origin) / kStep);
            const std::uint64_t due = elapsed > done ? elapsed - done : 0;
            done += due;
            for (auto& [code, live] : state.matches) {
                if (!detail::playing(*live)) continue;
                behind = std::max(behind, live->owed);
                live->owed += std::uint32_t(due);
                if (live->owed > kMaxCatchUp) {
                    if (!state.steps_lost)
                        log::warn("o relógio das partidas atrasou: {} passos perdidos na sala {} (avisado só desta vez)",
                                  live->owed - kMaxCatchUp, code);
                    state.steps_lost = true;
                    live->owed = kMaxCatchUp;
                }
                if (live->owed > 0 && !live->queued) {
                    live->queued = true;
                    ready.push_back(live);
                }
            }
            if (!ready.empty()) work.notify_all();
            if (const Clock::time_point now = Clock::now(); now - window >= kLoadWindow) {
                judge_load(now - window, behind);
                window = now;
                behind = 0;
                busy = Clock::duration{};
            }
            detail::reap(state);
        }
    }

    // Whether the step threads keep up, from the window's share of their
    // time spent stepping and how far behind a room fell.
    void judge_load(Clock::duration length, std::uint32_t behind) {
        const double share = double(busy.count()) / (double(length.count()) * double(workers.size()));
        if (!state.overloaded && (share > kBusyShare || behind >= kBehindSteps)) {
            state.overloaded = true;
            log::warn("o relógio das partidas não dá conta ({:.0f}% do tempo de {} linhas a passar, até {} passos "
                      "atrás): novas salas e partidas recusadas",
                      share * 100.0, workers.size(), behind);
        } else if (state.overloaded && share < kEasyShare && behind <= 1) {
            state.overloaded = false;
            log::info("o relógio das partidas dá conta de novo ({:.0f}%): novas salas aceitas", share * 100.0);
        }
    }

    // A step thread: takes a room the clock gave steps to, steps it once
    // outside the server's lock, and puts it back in line while it is owed
    // more, so that every room moves on a step at a time.
    void run_worker() {
        std::unique_lock lock(mutex);
        for (;;) {
            work.wait(lock, [&] { return stopping || !ready.empty(); });
            if (stopping) return;
            detail::LivePtr live = std::move(ready.front());
            ready.pop_front();
            if (live->owed == 0 || !detail::begin_step(state, *live)) {
                live->queued = false;
                continue;
            }
            --live->owed;
            lock.unlock();
            const Clock::time_point began = Clock::now();
            {
                std::lock_guard stepping(live->lock);
                detail::take_step(*live);
            }
            const Clock::duration took = Clock::now() - began;
            lock.lock();
            busy += took;
            if (const auto phase = live->match.game.phase.kind;
                phase == core::PhaseKind::Playing || phase == core::PhaseKind::Overtime) {
                const double secs = std::chrono::duration<double>(took).count();
                live->cost = live->costed++ == 0 ? secs : live->cost + (secs - live->cost) / 32.0;
            }
            read_clock();
            detail::end_step(state, *live);
            detail::reap(state);
            if (live->owed > 0 && detail::playing(*live)) ready.push_back(std::move(live));
            else live->queued = false;
        }
    }

    GameServerOptions options;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();

    mutable std::mutex mutex;  // over everything below but the open count
    detail::State state;
    bool stopping = false;
    std::condition_variable wake;
    std::thread clock;
    // Rooms owed steps, in line for the step threads.
    std::deque<detail::LivePtr> ready;
    std::condition_variable work;
    std::vector<std::thread> workers;
    Clock::duration busy{};  // the step threads' time stepping, this window

    // Websocket links the peer has open, each counted until it reports the
    // link's end: a shutdown waits for them.
    std::mutex open_mutex;
    std::condition_variable open_changed;
    std::size_t open_peers = 0;

    // Last, so that it goes first: its thread runs the handlers, which
    // touch everything above.
    std::unique_ptr<peer::Server> peer;
};

std::size_t files_needed(const GameServerOptions& options) {
    peer::ServerOptions po;
    peer_caps(options, po);
    return peer::files_needed(po);
}

GameServer::GameServer(GameServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

GameServer::~GameServer() { stop(); }

void GameServer::start() {
    Impl& m = *impl_;
    KESTROVA_CHECK(!m.peer, "game server started twice");
    peer::ServerOptions po;
    po.tls = m.options.tls;
    po.port = m.options.port;
    po.bind = m.options.bind;
    po.max_message = 262144;  // the client's own limit, both ways
    po.max_body = 65536;
    // The web service mounted beside the game answers on workers of its own,
    // and the links' TLS and frames are served on several threads.
    po.http_workers = webservice::kServiceWorkers;
    po.link_threads = peer::kProgramLinkThreads;
    peer_caps(m.options, po);
    m.peer = std::make_unique<peer::Server>(std::move(po));
    peer::WsHandlers h;
    h.on_open = [&m](const peer::WsPeerPtr& p) {
        m.opened();
        std::lock_guard lock(m.mutex);
        if (m.stopping) return;
        m.read_clock();
        detail::link_opened(m.state, p);
    };
    h.on_message = [&m](const peer::WsPeerPtr& p, std::string payload, bool binary) {
        std::lock_guard lock(m.mutex);
        m.read_clock();
        detail::link_heard(m.state, p.get(), payload, binary);
        detail::reap(m.state);
    };
    h.on_close = [&m](const peer::WsPeerPtr& p, const peer::WsCloseInfo&) {
        {
            std::lock_guard lock(m.mutex);
            m.read_clock();
            detail::link_closed(m.state, p.get());
            detail::reap(m.state);
        }
        m.closed();
    };
    m.peer->websocket(std::string(kGamePath), std::move(h));
    {
        std::lock_guard lock(m.mutex);
        m.state.own_url = m.peer->url(m.options.tls ? "wss" : "ws", kGamePath);
    }
    if (m.options.faults.stall) m.peer->stall_handshakes(true);
    if (m.options.accounts)
        m.options.accounts->watch_notices([&m](std::int64_t account, const protocol::SocialPayload& notice) {
            std::lock_guard lock(m.mutex);
            if (!m.stopping) detail::tell_account(m.state, account, protocol::server_msg::Social{notice});
        });
    if (!m.options.manual_clock) {
        {
            std::lock_guard lock(m.mutex);
            m.state.step_threads = step_threads(m.options);
        }
        for (std::size_t i = m.state.step_threads; i > 0; --i) m.workers.emplace_back([&m] { m.run_worker(); });
        m.clock = std::thread([&m] { m.run_clock(); });
    }
}

std::string GameServer::url(std::string_view scheme) const {
    KESTROVA_CHECK(impl_->peer != nullptr, "game server not started");
    return impl_->peer->url(scheme, kGamePath);
}

std::string GameServer::url() const { return url(impl_->options.tls ? "wss" : "ws"); }

std::uint16_t GameServer::port() const {
    KESTROVA_CHECK(impl_->peer != nullptr, "game server not started");
    return impl_->peer->port();
}

peer::Server& GameServer::peer() {
    KESTROVA_CHECK(impl_->peer != nullptr, "game server not started");
    return *impl_->peer;
}

void GameServer::shutdown() {
    Impl& m = *impl_;
    if (!m.peer) return;
    {
        std::lock_guard lock(m.mutex);
        m.read_clock();
        std::size_t told = 0;
        for (auto& [id, link] : m.state.links) {
            if (!link.live) continue;
            detail::end_link(m.state, link, protocol::CloseReason::ServerShutdown, 1001);
            ++told;
        }
        detail::reap(m.state);
        log::info("servidor desligando: {} ligações avisadas", told);
    }
    std::unique_lock lock(m.open_mutex);
    m.open_changed.wait_for(lock, kShutdownPatience, [&] { return m.open_peers == 0; });
    lock.unlock();
    stop();
}

void GameServer::stop() {
    Impl& m = *impl_;
    // Before the lock the sink takes: once this returns no notice comes.
    if (m.options.accounts && m.peer) m.options.accounts->watch_notices({});
    {
        std::lock_guard lock(m.mutex);
        m.stopping = true;
        // A link's websocket must go before the peer's event loop, which it
        // belongs to; handlers that still run find nothing and add nothing.
        m.state.links.clear();
        m.state.by_peer.clear();
    }
    m.wake.notify_all();
    m.work.notify_all();
    if (m.clock.joinable()) m.clock.join();
    for (std::thread& t : m.workers) t.join();
    m.workers.clear();
    {
        std::lock_guard lock(m.mutex);
        m.ready.clear();
    }
    m.peer.reset();
}

void GameServer::sign_out(std::int64_t account) {
    std::lock_guard lock(impl_->mutex);
    auto& s = impl_->state;
    impl_->read_clock();
    std::size_t ended = 0;
    for (auto& [id, link] : s.links) {
        const detail::Seat* seat = detail::seat_of(s, link);
        if (!link.live || seat == nullptr || seat->account != account) continue;
        // No Closing: the client comes back, and its token, refused, signs
        // it out there too.
        detail::end_link(s, link, std::nullopt, 1008);
        ++ended;
    }
    detail::reap(s);
    if (ended) log::info("conta {} saiu de todos os aparelhos: {} ligação(ões) encerrada(s)", account, ended);
}

std::vector<Room> GameServer::rooms() const {
    std::lock_guard lock(impl_->mutex);
    std::vector<Room> out;
    for (const auto& [code, room] : impl_->state.rooms) out.push_back(room);
    return out;
}

std::vector<LinkInfo> GameServer::links() const {
    std::lock_guard lock(impl_->mutex);
    auto& s = impl_->state;
    std::vector<LinkInfo> out;
    for (const auto& [id, link] : s.links) {
        if (!link.live) continue;
        LinkInfo info;
        info.id = id;
        info.welcomed = link.welcomed;
        info.seat = link.seat;
        if (const detail::Seat* seat = detail::seat_of(s, link)) {
            info.name = seat->name;
            info.account = seat->account;
            info.room = seat->room;
        }
        if (link.seat)
            for (const detail::QueueEntry& q : s.queue)
                if (q.seat == *link.seat) info.queued = q.modes;
        out.push_back(std::move(info));
    }
    return out;
}

bool GameServer::set_faults(LinkId id, const FaultKnobs& knobs) {
    std::lock_guard lock(impl_->mutex);
    auto& s = impl_->state;
    detail::ServerLink* link = detail::find_link(s, id);
    if (link == nullptr || !link->live) return false;
    impl_->read_clock();
    detail::set_faults(s, *link, knobs);
    detail::reap(s);
    return true;
}

bool GameServer::push(LinkId id, const protocol::ServerMsg& msg) {
    std::lock_guard lock(impl_->mutex);
    auto& s = impl_->state;
    detail::ServerLink* link = detail::find_link(s, id);
    if (link == nullptr || !link->live) return false;
    impl_->read_clock();
    detail::send(s, *link, msg);
    detail::reap(s);
    return true;
}

void GameServer::set_stall(bool on) {
    KESTROVA_CHECK(impl_->peer != nullptr, "game server not started");
    impl_->peer->stall_handshakes(on);
}

void GameServer::advance_steps(std::uint32_t n) {
    KESTROVA_CHECK(impl_->options.manual_clock, "advance_steps() needs the manual clock");
    std::lock_guard lock(impl_->mutex);
    for (std::uint32_t i = 0; i < n; ++i) detail::step_matches(impl_->state);
    detail::reap(impl_->state);
}

std::optional<MatchInfo> GameServer::last_match(std::string_view code) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->state.matches.find(std::string(code));
    if (it == impl_->state.matches.end()) return std::nullopt;
    std::lock_guard stepping(it->second->lock);
    const RoomMatch& m = it->second->match;
    return MatchInfo{m.now->game, m.seed, protocol::fnv1a_32(m.now->bytes), m.over};
}

bool GameServer::start_stage_match(std::string_view code, std::string_view stage) {
    std::lock_guard lock(impl_->mutex);
    auto& s = impl_->state;
    auto it = s.rooms.find(std::string(code));
    if (it == s.rooms.end() || it->second.status != protocol::RoomStatus::Lobby) return false;
    const bool started = detail::begin_stage_match(s, it->second, stage);
    detail::reap(s);
    return started;
}

void GameServer::advance(double seconds) {
    KESTROVA_CHECK(impl_->options.manual_clock, "advance() needs the manual clock");
    std::lock_guard lock(impl_->mutex);
    auto& s = impl_->state;
    s.now += seconds;
    detail::tick(s);
    detail::reap(s);
}

}  // namespace kestrova::server
