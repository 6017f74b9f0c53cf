#include "protocol/pad_messages.hpp"

#include <limits>
#include <utility>

#include "protocol/json/json_read.hpp"
#include "protocol/json/json_write.hpp"

namespace kestrova::protocol::pad {
namespace {

using json::JsonRead;
using json::JsonWrite;
using json::Step;

// ---- reading ----

// The members of one object beside its tag, buffered, and the first reason
// the message is refused.
struct Fields {
    const std::vector<json::Member>& members;
    std::string& why;

    bool fail(std::string reason) {
        if (why.empty()) why = std::move(reason);
        return false;
    }

    // The member's value; null when it is missing. A key given twice
    // refuses the message.
    const json::Value* find(std::string_view key) {
        const json::Value* hit = nullptr;
        for (const json::Member& m : members) {
            if (m.key != key) continue;
            if (hit) {
                fail("member given twice: " + std::string(key));
                return nullptr;
            }
            hit = &m.value;
        }
        return hit;
    }
    bool ok() const { return why.empty(); }

    const json::Value* required(std::string_view key) {
        const json::Value* v = find(key);
        if (!v && ok()) fail("missing member: " + std::string(key));
        return v;
    }

    bool u64(std::string_view key, std::uint64_t max, std::uint64_t& out) {
        const json::Value* v = required(key);
        return v && integer(key, *v, max, out);
    }
    template <typename T>
    bool uint(std::string_view key, std::uint64_t max, T& out) {
        std::uint64_t wide = 0;
        if (!u64(key, max, wide)) return false;
        out = static_cast<T>(wide);
        return true;
    }
    // Absent when missing or null.
    template <typename T>
    bool optional_uint(std::string_view key, std::uint64_t max, std::optional<T>& out) {
        const json::Value* v = find(key);
        if (!ok()) return false;
        if (!v || v->kind == json::Kind::Null) {
            out.reset();
            return true;
        }
        std::uint64_t wide = 0;
        if (!integer(key, *v, max, wide)) return false;
        out = static_cast<T>(wide);
        return true;
    }
    bool integer(std::string_view key, const json::Value& v, std::uint64_t max, std::uint64_t& out) {
        if (v.kind != json::Kind::Number || !v.integer || v.negative || v.overflow || v.magnitude > max)
            return fail("not an integer in range: " + std::string(key));
        out = v.magnitude;
        return true;
    }
    bool boolean(std::string_view key, bool& out, std::optional<bool> fallback = std::nullopt) {
        const json::Value* v = fallback ? find(key) : required(key);
        if (!ok()) return false;
        if (!v) {
            out = *fallback;
            return true;
        }
        if (v->kind != json::Kind::Bool) return fail("not a boolean: " + std::string(key));
        out = v->boolean;
        return true;
    }
    bool string(std::string_view key, std::string& out) {
        const json::Value* v = required(key);
        if (!v) return false;
        if (v->kind != json::Kind::String) return fail("not a string: " + std::string(key));
        out = v->text;
        return true;
    }
    bool optional_string(std::string_view key, std::optional<std::string>& out) {
        const json::Value* v = find(key);
        if (!ok()) return false;
        if (!v || v->kind == json::Kind::Null) {
            out.reset();
            return true;
        }
        if (v->kind != json::Kind::String) return fail("not a string: " + std::string(key));
        out = v->text;
        return true;
    }
    // An object's members, for a nested record.
    const std::vector<json::Member>* object(const json::Value* v, std::string_view key) {
        if (!v) return nullptr;
        if (v->kind != json::Kind::Object) {
            fail("not an object: " + std::string(key));
            return nullptr;
        }
        return &v->members;
    }
    const std::vector<json::Value>* array(const json::Value* v, std::string_view key) {
        if (!v) return nullptr;
        if (v->kind != json::Kind::Array) {
            fail("not an array: " + std::string(key));
            return nullptr;
        }
        return &v->items;
    }
};

constexpr std::uint64_t kU64 = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint64_t kU32 = std::numeric_limits<std::uint32_t>::max();

bool read_slot(const std::vector<json::Member>& members, std::string& why, PadSlot& out) {
    Fields f{members, why};
    return f.u64("slot", kU64, out.slot) && f.boolean("connected", out.connected) &&
           f.boolean("reserved", out.reserved);
}

bool read_slot_view(const std::vector<json::Member>& members, std::string& why, PadSlotView& out) {
    Fields f{members, why};
    if (!(f.boolean("active", out.active) && f.string("color", out.color) &&
          f.boolean("detonator", out.detonator) && f.boolean("alive", out.alive) &&
          f.boolean("holding", out.holding) && f.boolean("can_emote", out.can_emote)))
        return false;
    const auto* emotes = f.array(f.required("emotes"), "emotes");
    if (!emotes) return false;
    for (const json::Value& e : *emotes) {
        if (e.kind != json::Kind::String) return f.fail("not a string: emotes");
        out.emotes.push_back(e.text);
    }
    return true;
}

// The members of a screen state, beside "t" or inside "joined".
bool read_view(const std::vector<json::Member>& members, std::string& why, PadView& out) {
    Fields f{members, why};
    if (!f.string("ui", out.ui) || !f.boolean("br", out.br, false)) return false;
    const json::Value* slots = f.find("slots");
    if (!f.ok()) return false;
    if (!slots) return true;
    const auto* items = f.array(slots, "slots");
    if (!items) return false;
    for (const json::Value& item : *items) {
        const auto* seat = f.object(&item, "slots");
        if (!seat) return false;
        PadSlotView view;
        if (!read_slot_view(*seat, why, view)) return false;
        out.slots.push_back(std::move(view));
    }
    return true;
}

// One object: its tag, and every other member buffered. Only white space
// may follow it.
bool split(std::string_view text, std::string& tag, std::vector<json::Member>& members, std::string& why) {
    JsonRead in(text);
    bool tagged = false;
    if (in.begin_object()) {
        std::string_view key;
        for (;;) {
            const Step step = in.next_key(key);
            if (step != Step::Item) break;
            if (key == "t") {
                json::Kind kind{};
                if (tagged) {
                    why = "member given twice: t";
                    return false;
                }
                if (!in.peek(kind)) break;
                if (kind != json::Kind::String) {
                    why = "the tag is not a string";
                    return false;
                }
                if (!in.string(tag)) break;
                tagged = true;
                continue;
            }
            json::Member m;
            m.key = std::string(key);
            if (!json::buffer_value(in, m.value)) break;
            members.push_back(std::move(m));
        }
    }
    if (!in.failed()) in.finish();
    if (in.failed()) {
        why = "not one JSON object: " + json::describe(in.error());
        return false;
    }
    if (!tagged) {
        why = "no tag";
        return false;
    }
    return true;
}

template <typename Msg>
Decoded<Msg> refused(std::string why) {
    Decoded<Msg> out;
    out.error.what = std::move(why);
    return out;
}

template <typename Msg, typename Read>
Decoded<Msg> decode(std::string_view text, Read read) {
    std::string tag, why;
    std::vector<json::Member> members;
    if (!split(text, tag, members, why)) return refused<Msg>(std::move(why));
    Fields f{members, why};
    std::optional<Msg> msg = read(tag, f);
    if (!msg) return refused<Msg>(why.empty() ? "unknown tag" : std::move(why));
    Decoded<Msg> out;
    out.msg = std::move(msg);
    return out;
}

// ---- writing ----

void write_view_members(JsonWrite& w, const PadView& v, bool tagged) {
    w.key("br");
    w.value(v.br);
    w.key("slots");
    w.begin_array();
    for (const PadSlotView& s : v.slots) {
        w.begin_object();
        w.key("active");
        w.value(s.active);
        w.key("alive");
        w.value(s.alive);
        w.key("can_emote");
        w.value(s.can_emote);
        w.key("color");
        w.value(s.color);
        w.key("detonator");
        w.value(s.detonator);
        w.key("emotes");
        w.value(s.emotes);
        w.key("holding");
        w.value(s.holding);
        w.end_object();
    }
    w.end_array();
    if (tagged) {
        w.key("t");
        w.value("state");
    }
    w.key("ui");
    w.value(v.ui);
}

void tag(JsonWrite& w, std::string_view t) {
    w.key("t");
    w.value(t);
}

// One object written by `body`, which writes the members in key order.
template <typename Body>
std::string object(Body body) {
    JsonWrite w;
    w.begin_object();
    body(w);
    w.end_object();
    return std::move(w).take();
}

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

std::optional<std::uint8_t> menu_event_code(std::string_view name) {
    for (std::size_t i = 0; i < kMenuEvents.size(); ++i)
        if (kMenuEvents[i] == name) return static_cast<std::uint8_t>(i);
    return std::nullopt;
}

std::string_view haptic_kind_name(HapticKind kind) {
    switch (kind) {
        case HapticKind::Bomb: return "bomb";
        case HapticKind::Death: return "death";
        case HapticKind::Win: return "win";
    }
    return "bomb";
}

std::optional<HapticKind> haptic_kind_from_name(std::string_view name) {
    for (HapticKind k : {HapticKind::Bomb, HapticKind::Death, HapticKind::Win})
        if (haptic_kind_name(k) == name) return k;
    return std::nullopt;
}

Decoded<HostServerMsg> host_server_msg_from_json(std::string_view text) {
    return decode<HostServerMsg>(text, [](const std::string& t, Fields& f) -> std::optional<HostServerMsg> {
        if (t == "hosted") {
            host_server::Hosted m;
            if (!f.string("code", m.code) || !f.string("token", m.token)) return std::nullopt;
            const auto* slots = f.array(f.required("slots"), "slots");
            if (!slots) return std::nullopt;
            for (const json::Value& item : *slots) {
                const auto* seat = f.object(&item, "slots");
                PadSlot slot;
                if (!seat || !read_slot(*seat, f.why, slot)) return std::nullopt;
                m.slots.push_back(slot);
            }
            return m;
        }
        if (t == "pad_joined") {
            host_server::PadJoined m;
            if (!f.u64("slot", kU64, m.slot)) return std::nullopt;
            return m;
        }
        if (t == "pad_left") {
            host_server::PadLeft m;
            if (!f.u64("slot", kU64, m.slot) || !f.string("reason", m.reason)) return std::nullopt;
            return m;
        }
        if (t == "in") {
            host_server::Input m;
            if (!f.u64("slot", kU64, m.slot) || !f.uint("b", 255, m.b) || !f.optional_uint("s", kU32, m.s))
                return std::nullopt;
            return m;
        }
        if (t == "ev") {
            host_server::Event m;
            if (!f.u64("slot", kU64, m.slot) || !f.string("ev", m.ev)) return std::nullopt;
            // A default, not an optional: null is refused.
            const json::Value* a = f.find("arg");
            if (!f.ok()) return std::nullopt;
            std::uint64_t wide = 0;
            if (a && !f.integer("arg", *a, 255, wide)) return std::nullopt;
            m.arg = static_cast<std::uint8_t>(wide);
            return m;
        }
        if (t == "pong") {
            host_server::Pong m;
            if (!f.u64("n", kU64, m.n)) return std::nullopt;
            return m;
        }
        if (t == "err") {
            host_server::Err m;
            if (!f.string("code", m.code)) return std::nullopt;
            return m;
        }
        return std::nullopt;
    });
}

Decoded<PadServerMsg> pad_server_msg_from_json(std::string_view text) {
    return decode<PadServerMsg>(text, [](const std::string& t, Fields& f) -> std::optional<PadServerMsg> {
        if (t == "joined") {
            pad_server::Joined m;
            if (!f.u64("slot", kU64, m.slot) || !f.string("token", m.token)) return std::nullopt;
            const auto* state = f.object(f.required("state"), "state");
            if (!state || !read_view(*state, f.why, m.state)) return std::nullopt;
            return m;
        }
        if (t == "state") {
            pad_server::State m;
            if (!read_view(f.members, f.why, m.view)) return std::nullopt;
            return m;
        }
        if (t == "host_status") {
            pad_server::HostStatus m;
            if (!f.boolean("online", m.online)) return std::nullopt;
            return m;
        }
        if (t == "pong") {
            pad_server::Pong m;
            if (!f.u64("n", kU64, m.n)) return std::nullopt;
            return m;
        }
        if (t == "err") {
            pad_server::Err m;
            if (!f.string("code", m.code)) return std::nullopt;
            return m;
        }
        return std::nullopt;
    });
}

Decoded<HostClientMsg> host_client_msg_from_json(std::string_view text) {
    return decode<HostClientMsg>(text, [](const std::string& t, Fields& f) -> std::optional<HostClientMsg> {
        if (t == "host_open") {
            host_client::HostOpen m;
            if (!f.optional_string("token", m.token) || !f.boolean("accepting", m.accepting)) return std::nullopt;
            return m;
        }
        if (t == "host_accept") {
            host_client::HostAccept m;
            if (!f.boolean("open", m.open)) return std::nullopt;
            return m;
        }
        if (t == "kick") {
            host_client::Kick m;
            if (!f.uint("slot", 3, m.slot)) return std::nullopt;
            return m;
        }
        if (t == "state") {
            host_client::State m;
            if (!read_view(f.members, f.why, m.view)) return std::nullopt;
            return m;
        }
        if (t == "haptic") {
            host_client::Haptic m;
            std::string kind;
            if (!f.uint("slot", 3, m.slot) || !f.string("kind", kind)) return std::nullopt;
            const auto k = haptic_kind_from_name(kind);
            if (!k) {
                f.fail("unknown haptic kind");
                return std::nullopt;
            }
            m.kind = *k;
            return m;
        }
        if (t == "ping") {
            host_client::Ping m;
            if (!f.u64("n", kU64, m.n)) return std::nullopt;
            return m;
        }
        return std::nullopt;
    });
}

Decoded<PadClientMsg> pad_client_msg_from_json(std::string_view text) {
    return decode<PadClientMsg>(text, [](const std::string& t, Fields& f) -> std::optional<PadClientMsg> {
        if (t == "pad_join") {
            pad_client::PadJoin m;
            if (!f.string("code", m.code) || !f.optional_string("token", m.token)) return std::nullopt;
            return m;
        }
        if (t == "in") {
            pad_client::Input m;
            if (!f.uint("b", 127, m.b) || !f.optional_uint("s", kU32, m.s)) return std::nullopt;
            return m;
        }
        if (t == "ev") {
            pad_client::Event m;
            if (!f.string("ev", m.ev) || !f.optional_uint("arg", 255, m.arg)) return std::nullopt;
            return m;
        }
        if (t == "ping") {
            pad_client::Ping m;
            if (!f.u64("n", kU64, m.n)) return std::nullopt;
            return m;
        }
        if (t == "leave") return pad_client::Leave{};
        return std::nullopt;
    });
}

std::string to_json(const HostClientMsg& msg) {
    return std::visit(
        Overloaded{
            [](const host_client::HostOpen& m) {
                return object([&](JsonWrite& w) {
                    w.key("accepting");
                    w.value(m.accepting);
                    tag(w, "host_open");
                    w.key("token");
                    w.value(m.token);
                });
            },
            [](const host_client::HostAccept& m) {
                return object([&](JsonWrite& w) {
                    w.key("open");
                    w.value(m.open);
                    tag(w, "host_accept");
                });
            },
            [](const host_client::Kick& m) {
                return object([&](JsonWrite& w) {
                    w.key("slot");
                    w.value(m.slot);
                    tag(w, "kick");
                });
            },
            [](const host_client::State& m) {
                return object([&](JsonWrite& w) { write_view_members(w, m.view, true); });
            },
            [](const host_client::Haptic& m) {
                return object([&](JsonWrite& w) {
                    w.key("kind");
                    w.value(haptic_kind_name(m.kind));
                    w.key("slot");
                    w.value(m.slot);
                    tag(w, "haptic");
                });
            },
            [](const host_client::Ping& m) {
                return object([&](JsonWrite& w) {
                    w.key("n");
                    w.value(m.n);
                    tag(w, "ping");
                });
            },
        },
        msg);
}

std::string to_json(const PadClientMsg& msg) {
    return std::visit(Overloaded{
                          [](const pad_client::PadJoin& m) {
                              return object([&](JsonWrite& w) {
                                  w.key("code");
                                  w.value(m.code);
                                  tag(w, "pad_join");
                                  w.key("token");
                                  w.value(m.token);
                              });
                          },
                          [](const pad_client::Input& m) {
                              return object([&](JsonWrite& w) {
                                  w.key("b");
                                  w.value(m.b);
                                  if (m.s) {
                                      w.key("s");
                                      w.value(*m.s);
                                  }
                                  tag(w, "in");
                              });
                          },
                          [](const pad_client::Event& m) {
                              return object([&](JsonWrite& w) {
                                  if (m.arg) {
                                      w.key("arg");
                                      w.value(*m.arg);
                                  }
                                  w.key("ev");
                                  w.value(m.ev);
                                  tag(w, "ev");
                              });
                          },
                          [](const pad_client::Ping& m) {
                              return object([&](JsonWrite& w) {
                                  w.key("n");
                                  w.value(m.n);
                                  tag(w, "ping");
                              });
                          },
                          [](const pad_client::Leave&) { return object([&](JsonWrite& w) { tag(w, "leave"); }); },
                      },
                      msg);
}

std::string to_json(const HostServerMsg& msg) {
    return std::visit(Overloaded{
                          [](const host_server::Hosted& m) {
                              return object([&](JsonWrite& w) {
                                  w.key("code");
                                  w.value(m.code);
                                  w.key("slots");
                                  w.begin_array();
                                  for (const PadSlot& s : m.slots) {
                                      w.begin_object();
                                      w.key("connected");
                                      w.value(s.connected);
                                      w.key("reserved");
                                      w.value(s.reserved);
                                      w.key("slot");
                                      w.value(s.slot);
                                      w.end_object();
                                  }
                                  w.end_array();
                                  tag(w, "hosted");
                                  w.key("token");
                                  w.value(m.token);
                              });
                          },
                          [](const host_server::PadJoined& m) {
                              return object([&](JsonWrite& w) {
                                  w.key("slot");
                                  w.value(m.slot);
                                  tag(w, "pad_joined");
                              });
                          },
                          [](const host_server::PadLeft& m) {
                              return object([&](JsonWrite& w) {
                                  w.key("reason");
                                  w.value(m.reason);
                                  w.key("slot");
                                  w.value(m.slot);
                                  tag(w, "pad_left");
                              });
                          },
                          [](const host_server::Input& m) {
                              return object([&](JsonWrite& w) {
                                  w.key("b");
                                  w.value(m.b);
                                  if (m.s) {
                                      w.key("s");
                                      w.value(*m.s);
                                  }
                                  w.key("slot");
                                  w.value(m.slot);
                                  tag(w, "in");
                              });
                          },
                          [](const host_server::Event& m) {
                              return object([&](JsonWrite& w) {
                                  w.key("arg");
                                  w.value(m.arg);
                                  w.key("ev");
                                  w.value(m.ev);
                                  w.key("slot");
                                  w.value(m.slot);
                                  tag(w, "ev");
                              });
                          },
                          [](const host_server::Pong& m) {
                              return object([&](JsonWrite& w) {
                                  w.key("n");
                                  w.value(m.n);
                                  tag(w, "pong");
                              });
                          },
                          [](const host_server::Err& m) {
                              return object([&](JsonWrite& w) {
                                  w.key("code");
                                  w.value(m.code);
                                  tag(w, "err");
                              });
                          },
                      },
                      msg);
}

std::string to_json(const PadServerMsg& msg) {
    return std::visit(Overloaded{
                          [](const pad_server::Joined& m) {
                              return object([&](JsonWrite& w) {
                                  w.key("slot");
                                  w.value(m.slot);
                                  w.key("state");
                                  w.begin_object();
                                  write_view_members(w, m.state, false);
                                  w.end_object();
                                  tag(w, "joined");
                                  w.key("token");
                                  w.value(m.token);
                              });
                          },
                          [](const pad_server::State& m) {
                              return object([&](JsonWrite& w) { write_view_members(w, m.view, true); });
                          },
                          [](const pad_server::HostStatus& m) {
                              return object([&](JsonWrite& w) {
                                  w.key("online");
                                  w.value(m.online);
                                  tag(w, "host_status");
                              });
                          },
                          [](const pad_server::Pong& m) {
                              return object([&](JsonWrite& w) {
                                  w.key("n");
                                  w.value(m.n);
                                  tag(w, "pong");
                              });
                          },
                          [](const pad_server::Err& m) {
                              return object([&](JsonWrite& w) {
                                  w.key("code");
                                  w.value(m.code);
                                  tag(w, "err");
                              });
                          },
                      },
                      msg);
}

std::string pad_haptic_json(HapticKind kind) {
    return object([&](JsonWrite& w) {
        w.key("kind");
        w.value(haptic_kind_name(kind));
        tag(w, "haptic");
    });
}

}  // namespace kestrova::protocol::pad
