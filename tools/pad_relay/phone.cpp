/*
 * Plays both ends of a pad room for scripts: PadPhone and ScriptedHost turn calls into protocol
 * messages, and a ScriptLink carries them as text frames over one websocket. Received texts come
 * from the link's event queue through next_text(). sync() sets aside in pending_ what arrives
 * before its pong, and next_msg() and wait_end() empty pending_ before they read the link again,
 * which keeps the order of arrival. A second thread sends the keep-alives and shares the sending
 * side under a lock, while reading is left to the script's own thread. The parsers at the end turn
 * an address or a list of steps into values and touch no link.
 */
#include "pad_relay/phone.hpp"

#include <charconv>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/net/websocket.hpp"
#include "engine/net/ws_url.hpp"
#include "pad_relay/cut_proxy.hpp"

namespace kestrova::pad_relay {

namespace pad = protocol::pad;
namespace net = engine::net;

namespace {

// Counts from the steady clock's own epoch, so the number means nothing as a time of day; it only
// tells one ping from another.
std::uint64_t clock_ms() {
    return std::uint64_t(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

// Compares exact spellings. Another name for this machine counts as remote, which matters for wss
// alone, since plain ws takes the forwarder whatever the host.
bool loopback(std::string_view host) { return host == "127.0.0.1" || host == "localhost" || host == "::1"; }

}  // namespace

// One websocket of a script, with its forwarder and its keep-alive.
class ScriptLink {
public:
    ScriptLink(const std::string& url, const ScriptOptions& options, std::chrono::milliseconds ping_every,
               std::string (*ping_text)(std::uint64_t))
        : patience_(options.patience) {
        auto address = net::parse_ws_url(url);
        if (!address) throw ScriptError("not a relay address: " + url + " (" + address.error() + ")");
        std::string target = url;
        // Over TLS the certificate names the host, so only a loopback relay
        // goes through the forwarder (whose address the test authority's
        // certificate names too).
        if (!address->host.empty() && (!address->secure || loopback(address->host))) {
            proxy_ = std::make_unique<CutProxy>(address->host, address->port);
            target = std::string(address->secure ? "wss" : "ws") + "://127.0.0.1:" + std::to_string(proxy_->port()) +
                     address->target;
        }
        net::WsOptions o;
        o.thread_name = "pad-script";
        o.carry = net::WsCarry::Text;
        o.max_message = 65536;
        // The link itself sets no limit on silence; next_event() bounds each wait with patience_
        // instead.
        o.read_timeout = std::nullopt;
        o.extra_ca_file = options.ca_file;
        o.end_log = "roteiro encerrado";
        auto link = net::ws_connect(target, o);
        if (!link) throw ScriptError("no link to " + url + ": " + link.error());
        link_.emplace(std::move(*link));
        // The connection counts as usable only once WsOpened has come, and it must be the first
        // event. Taking it here means next_text() never has to expect it.
        auto first = next_event();
        if (!std::holds_alternative<net::WsOpened>(first)) {
            const auto* closed = std::get_if<net::WsClosed>(&first);
            throw ScriptError("the link to " + url + " did not open: " +
                              (closed && closed->error ? *closed->error : std::string("closed")));
        }
        // Started as the last step, because a constructor that throws does not run ~ScriptLink(),
        // and destroying a std::thread that is still joinable ends the program.
        if (options.pings) {
            pinger_ = std::thread([this, ping_every, ping_text] {
                std::unique_lock lock(ping_mutex_);
                while (!ping_stop_) {
                    // The wait comes before the send, so the first ping leaves one full interval
                    // after opening. The predicate sends a spurious wake-up back to waiting and
                    // ends the thread as soon as ping_stop_ is set.
                    if (ping_wake_.wait_for(lock, ping_every, [&] { return ping_stop_; })) break;
                    send(ping_text(clock_ms()));
                }
            });
        }
    }

    ~ScriptLink() { close(); }

    // Called from the script's thread and from the pinger, hence the lock. A failure does not
    // throw: it is noted in ended_send_, which is never cleared, and an empty link_ after drop()
    // counts as one too.
    void send(std::string text) {
        std::lock_guard lock(send_mutex_);
        if (!link_ || !link_->outgoing.send(std::move(text))) ended_send_ = true;
    }
    bool send_failed() const { return ended_send_; }

    // The next text frame; none once the link ended.
    std::optional<std::string> next_text() {
        // Without this check a read after the end would ask for an event from a link that has
        // finished or been let go.
        if (ended_) return std::nullopt;
        auto event = next_event();
        if (auto* m = std::get_if<net::WsMessage>(&event)) return std::move(m->payload);
        if (std::holds_alternative<net::WsClosed>(event)) return std::nullopt;
        throw ScriptError("the link opened twice");
    }

    // With a forwarder, link_ stays in place, so texts that had already arrived can still be read
    // before the end shows. Without one, drop() closes the link and discards whatever was unread.
    void cut() {
        stop_pings();
        if (proxy_) proxy_->cut();
        else drop();
    }

    // Falls silent: no pings, and the forwarder passes nothing more either
    // way. Without a forwarder (wss to another host) the link is cut.
    void stall() {
        stop_pings();
        if (proxy_) {
            proxy_->stall();
            // Remembered for close(), which must cut a stalled forwarder before it waits for the
            // link's end.
            stalled_ = true;
        } else {
            drop();
        }
    }

    // May be called again, as the destructor does after an explicit close(): the pinger is no
    // longer joinable and drop() finds no link. The pings stop first because the pinger may need
    // send_mutex_ to finish a send, and drop() holds that lock while it waits.
    void close() {
        stop_pings();
        // A stalled forwarder would hold the close frame's answer back.
        if (stalled_) proxy_->cut();
        drop();
    }

private:
    // The one place where a read marks the link as ended. Silence becomes a ScriptError, while a
    // WsClosed is handed back as an ordinary event for the caller to judge.
    net::WsEvent next_event() {
        if (!link_) throw ScriptError("the script let go of its link");
        auto event = link_->events.recv_for(patience_);
        if (!event) throw ScriptError("the relay said nothing within the patience");
        if (std::holds_alternative<net::WsClosed>(*event)) ended_ = true;
        return std::move(*event);
    }

    void stop_pings() {
        {
            // The flag changes under the mutex the pinger waits with. Otherwise the notice could
            // fall between its check of the flag and its sleep, and the join would last until the
            // next interval.
            std::lock_guard lock(ping_mutex_);
            ping_stop_ = true;
        }
        ping_wake_.notify_all();
        // Not joinable when pings are switched off or an earlier call has already joined it.
        if (pinger_.joinable()) pinger_.join();
    }

    // Letting go of the outgoing end sends a close frame; the worker's end
    // is waited for, so that it never outlives the script.
    void drop() {
        std::lock_guard lock(send_mutex_);
        if (!link_) return;
        link_->outgoing.reset();
        // Reads events and throws them away until recv_for() gives nothing more. The loop is
        // skipped when next_event() has already seen the end.
        while (!ended_ && link_->events.recv_for(patience_)) {
        }
        link_.reset();
        ended_ = true;
    }

    std::chrono::seconds patience_;
    // Declared before link_, so it is destroyed after it: the link never outlives the forwarder it
    // runs through, even when the constructor throws.
    std::unique_ptr<CutProxy> proxy_;
    bool stalled_ = false;
    std::optional<net::WsLink> link_;
    bool ended_ = false;
    bool ended_send_ = false;
    std::mutex send_mutex_;
    std::mutex ping_mutex_;
    std::condition_variable ping_wake_;
    bool ping_stop_ = false;
    std::thread pinger_;
};

namespace {

// The signature must match ScriptLink's ping_text pointer. sync() builds its own pings with these
// functions as well.
std::string pad_ping(std::uint64_t n) { return pad::to_json(pad::PadClientMsg{pad::pad_client::Ping{n}}); }
std::string host_ping(std::uint64_t n) { return pad::to_json(pad::HostClientMsg{pad::host_client::Ping{n}}); }

// Sync pings carry numbers far from any clock's.
constexpr std::uint64_t kSyncBase = std::uint64_t(1) << 62;

}  // namespace

// ---- PadPhone ----

PadPhone::PadPhone(std::string relay_url, ScriptOptions options) : url_(std::move(relay_url)), options_(std::move(options)) {
    open();
}

// Defaulted here, where ScriptLink is a complete type; the header only declares it, and unique_ptr
// cannot delete an incomplete type.
PadPhone::~PadPhone() = default;

// The old link is fully closed before the new one is made. If opening throws, link_ stays empty,
// so a rejoin() must succeed before anything else is sent or read. haptics_ and syncs_ carry over,
// so sync numbers are not reused on the new link.
void PadPhone::open() {
    link_.reset();
    // What the old link brought and nobody read is no answer on the new one.
    pending_.clear();
    link_ = std::make_unique<ScriptLink>(url_, options_, std::chrono::milliseconds(2000), &pad_ping);
}

// An Err forgets token and seat, so the next rejoin() goes out without a token. An answer of
// another kind leaves both as they were.
pad::PadServerMsg PadPhone::answer_to_join() {
    pad::PadServerMsg msg = next_msg();
    if (auto* joined = std::get_if<pad::pad_server::Joined>(&msg)) {
        token_ = joined->token;
        slot_ = joined->slot;
    } else if (std::holds_alternative<pad::pad_server::Err>(msg)) {
        token_.reset();
        slot_.reset();
    }
    return msg;
}

pad::PadServerMsg PadPhone::join(std::string code, std::optional<std::string> token) {
    code_ = std::move(code);
    // Leaving the token out keeps the one already held, so a second join() still presents it.
    if (token) token_ = std::move(token);
    sequence_ = 1;
    held_ = 0;
    link_->send(pad::to_json(pad::PadClientMsg{pad::pad_client::PadJoin{code_, token_}}));
    return answer_to_join();
}

pad::PadServerMsg PadPhone::rejoin() {
    open();
    sequence_ = 1;
    held_ = 0;
    link_->send(pad::to_json(pad::PadClientMsg{pad::pad_client::PadJoin{code_, token_}}));
    return answer_to_join();
}

void PadPhone::hold(std::uint8_t bits) {
    held_ = bits;
    // Sends the current number and then steps it: the first hold after a join carries 1, the
    // second 2.
    link_->send(pad::to_json(pad::PadClientMsg{pad::pad_client::Input{bits, sequence_++}}));
}

// With 1 held, tap(2) sends 3 and then 1, as two inputs with consecutive numbers.
void PadPhone::tap(std::uint8_t bits) {
    const std::uint8_t before = held_;
    hold(before | bits);
    hold(before);
}

void PadPhone::event(std::string name, std::optional<std::uint8_t> arg) {
    link_->send(pad::to_json(pad::PadClientMsg{pad::pad_client::Event{std::move(name), arg}}));
}

void PadPhone::leave() { link_->send(pad::to_json(pad::PadClientMsg{pad::pad_client::Leave{}})); }

void PadPhone::cut() { link_->cut(); }

void PadPhone::fall_silent() { link_->stall(); }

void PadPhone::send_text(std::string text) { link_->send(std::move(text)); }

void PadPhone::sync() {
    const std::uint64_t n = kSyncBase + ++syncs_;
    link_->send(pad_ping(n));
    for (;;) {
        auto text = link_->next_text();
        if (!text) throw ScriptError("the link ended before the pong of a sync");
        // Compared as whole text with what our own serializer writes, so the relay must write its
        // pong in exactly the same form. Pongs of keep-alives fail the comparison, go to pending_
        // and are skipped by its readers.
        if (*text == pad::to_json(pad::PadServerMsg{pad::pad_server::Pong{n}})) return;
        // Anything else before it is kept for next_msg().
        if (!take_haptic(*text)) pending_.push_back(std::move(*text));
    }
}

pad::PadServerMsg PadPhone::next_msg() {
    for (;;) {
        std::optional<std::string> text;
        if (!pending_.empty()) {
            text = std::move(pending_.front());
            pending_.pop_front();
        } else {
            text = link_->next_text();
        }
        if (!text) throw ScriptError("the link ended instead of a message");
        // Asked before parsing, so a cue is recorded in haptics_ and never returned as a message.
        if (take_haptic(*text)) continue;
        auto msg = pad::pad_server_msg_from_json(*text);
        if (!msg) throw ScriptError("the relay sent a text that does not read: " + *text);
        if (std::holds_alternative<pad::pad_server::Pong>(*msg.msg)) continue;
        return std::move(*msg.msg);
    }
}

// Matches the exact text of each kind listed here. A kind missing from the list would go on to the
// message parser like any other text.
bool PadPhone::take_haptic(const std::string& text) {
    for (pad::HapticKind k : {pad::HapticKind::Bomb, pad::HapticKind::Death, pad::HapticKind::Win})
        if (text == pad::pad_haptic_json(k)) {
            haptics_.push_back(k);
            return true;
        }
    return false;
}

void PadPhone::wait_end() {
    for (;;) {
        std::optional<std::string> text;
        if (!pending_.empty()) {
            text = std::move(pending_.front());
            pending_.pop_front();
        } else {
            text = link_->next_text();
        }
        if (!text) return;
        if (text->find("\"t\":\"pong\"") != std::string::npos) continue;
        throw ScriptError("a message came instead of the end: " + *text);
    }
}

// ---- ScriptedHost ----

ScriptedHost::ScriptedHost(std::string relay_url, ScriptOptions options)
    : url_(std::move(relay_url)), options_(std::move(options)) {
    link_ = std::make_unique<ScriptLink>(url_, options_, std::chrono::milliseconds(3000), &host_ping);
}

ScriptedHost::~ScriptedHost() = default;

// Sends on the link that is already there, unlike PadPhone::open(). An Err drops the token, so the
// next call asks without one, while code_ keeps the last room's code.
pad::HostServerMsg ScriptedHost::open(bool accepting) {
    link_->send(pad::to_json(pad::HostClientMsg{pad::host_client::HostOpen{token_, accepting}}));
    pad::HostServerMsg msg = next_msg();
    if (auto* hosted = std::get_if<pad::host_server::Hosted>(&msg)) {
        code_ = hosted->code;
        token_ = hosted->token;
    } else if (std::holds_alternative<pad::host_server::Err>(msg)) {
        token_.reset();
    }
    return msg;
}

pad::HostServerMsg ScriptedHost::reopen(bool accepting) {
    // Closed first, so that this host never has two links at once; open() then presents the token
    // kept from before.
    link_.reset();
    pending_.clear();
    link_ = std::make_unique<ScriptLink>(url_, options_, std::chrono::milliseconds(3000), &host_ping);
    return open(accepting);
}

void ScriptedHost::send(const pad::HostClientMsg& msg) { link_->send(pad::to_json(msg)); }
void ScriptedHost::send_text(std::string text) { link_->send(std::move(text)); }
void ScriptedHost::cut() { link_->cut(); }
void ScriptedHost::close() { link_->close(); }

void ScriptedHost::sync() {
    const std::uint64_t n = kSyncBase + ++syncs_;
    link_->send(host_ping(n));
    for (;;) {
        auto text = link_->next_text();
        if (!text) throw ScriptError("the link ended before the pong of a sync");
        if (*text == pad::to_json(pad::HostServerMsg{pad::host_server::Pong{n}})) return;
        pending_.push_back(std::move(*text));
    }
}

pad::HostServerMsg ScriptedHost::next_msg() {
    for (;;) {
        std::optional<std::string> text;
        if (!pending_.empty()) {
            text = std::move(pending_.front());
            pending_.pop_front();
        } else {
            text = link_->next_text();
        }
        if (!text) throw ScriptError("the link ended instead of a message");
        auto msg = pad::host_server_msg_from_json(*text);
        if (!msg) throw ScriptError("the relay sent a text that does not read: " + *text);
        if (std::holds_alternative<pad::host_server::Pong>(*msg.msg)) continue;
        return std::move(*msg.msg);
    }
}

void ScriptedHost::wait_end() {
    for (;;) {
        std::optional<std::string> text;
        if (!pending_.empty()) {
            text = std::move(pending_.front());
            pending_.pop_front();
        } else {
            text = link_->next_text();
        }
        if (!text) return;
        if (text->find("\"t\":\"pong\"") != std::string::npos) continue;
        throw ScriptError("a message came instead of the end: " + *text);
    }
}

// ---- addresses and scripts ----

std::optional<PadAddress> parse_pad_address(std::string_view url) {
    std::string_view scheme;
    if (url.starts_with("http://")) scheme = "ws";
    else if (url.starts_with("https://")) scheme = "wss";
    else return std::nullopt;
    const std::string_view rest = url.substr(scheme == "ws" ? 7 : 8);
    const std::size_t c = rest.rfind("/c/");
    if (c == std::string_view::npos || c == 0) return std::nullopt;
    const std::string_view authority = rest.substr(0, c);
    const std::string_view code = rest.substr(c + 3);
    // The last mark is the one found, so an earlier path would end up in the authority; the slash
    // it brings is refused here.
    if (authority.find('/') != std::string_view::npos || code.empty() || code.find('/') != std::string_view::npos)
        return std::nullopt;
    return PadAddress{std::string(scheme) + "://" + std::string(authority) + std::string(pad::kPadPath),
                      std::string(code)};
}

std::optional<std::vector<PhoneStep>> parse_phone_script(std::string_view text, std::string& error) {
    std::vector<PhoneStep> steps;
    auto number = [](std::string_view digits, std::uint32_t max, std::uint32_t& out) {
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
        // The digits must be used up to the end: "1x" stops early, an empty string reads nothing,
        // and a number too large for 32 bits sets ec.
        return ec == std::errc() && end == digits.data() + digits.size() && !digits.empty() && out <= max;
    };
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        std::string_view step = text.substr(0, comma);
        // A trailing comma leaves an empty text and ends the loop quietly, but an empty step
        // between two commas is refused as unknown. An empty script gives an empty list.
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        while (!step.empty() && step.front() == ' ') step.remove_prefix(1);
        while (!step.empty() && step.back() == ' ') step.remove_suffix(1);
        PhoneStep s;
        bool ok = true;
        if (step == "cut") s.kind = PhoneStep::Kind::Cut;
        else if (step == "rejoin") s.kind = PhoneStep::Kind::Rejoin;
        else if (step == "leave") s.kind = PhoneStep::Kind::Leave;
        else if (step.starts_with("hold:")) s.kind = PhoneStep::Kind::Hold, ok = number(step.substr(5), 127, s.value);
        else if (step.starts_with("tap:")) s.kind = PhoneStep::Kind::Tap, ok = number(step.substr(4), 127, s.value);
        else if (step.starts_with("wait:")) s.kind = PhoneStep::Kind::Wait, ok = number(step.substr(5), 3600000, s.value);
        else if (step.starts_with("ev:") && step.size() > 3) s.kind = PhoneStep::Kind::Event, s.name = std::string(step.substr(3));
        else ok = false;
        if (!ok) {
            error = "passo desconhecido: \"" + std::string(step) + "\"";
            return std::nullopt;
        }
        steps.push_back(std::move(s));
    }
    return steps;
}

}  // namespace kestrova::pad_relay
