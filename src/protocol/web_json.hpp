#pragma once
// The JSON form of the web service's answers, by the records' own
// descriptions (`Wire<T>`: name, names, fields): the service writes an
// answer and the program reads it through the same keys, so a member is
// named, kept or defaulted in one place. The one writer and reader of
// described records (protocol/json/body_json.hpp) walk them, Wire<T> named
// here as an answer's description: written compact, members in their
// listed order, an empty optional as null, or not at all where its key is
// `unsent_when_empty()`; enumerations by their JSON names (web_names.hpp).
// Read strictly as an object (any order, unknown members skipped) or as an
// array of the values in order; a member whose key is `or_default()` may be
// absent. A record member whose key is `flattened_in()` has no key of its
// own: its members stand among its owner's, written after those before it
// and read from whatever the owner's object holds beside its own, so such an
// owner is an object only. A record whose description says `as_array` is an
// array of its values only, never an object. A variant tagged by a member
// names the member and its tags in `JsonTags<V>`; its alternatives are
// written after the tag. Included by the files that write or read answers,
// not by headers.

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "protocol/debug_text.hpp"
#include "protocol/json/body_json.hpp"
#include "protocol/web_names.hpp"

namespace kestrova::protocol::json {

// A record described by `Wire<T>` rather than by members of its own (the
// request bodies).
template <class T>
concept AnswerRecord = DescribedRecord<T> && !requires { T::names; };

template <class V>
concept TaggedVariant = requires {
    JsonTags<V>::key;
    JsonTags<V>::tags;
};

template <AnswerRecord T>
struct DescriptionOf<T> {
    using type = Wire<T>;
};

namespace detail {

// The place of the member flattened in, or the count of members when none.
template <class T>
constexpr std::size_t flattened_index() {
    constexpr auto& names = Wire<T>::names;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (as_key(names[i]).flattened) return i;
    return names.size();
}

template <class T>
constexpr bool has_flattened() {
    return flattened_index<T>() < Wire<T>::names.size();
}

}  // namespace detail

// The reader's table of an answer record, for a reader that needs its keys.
template <AnswerRecord T, class Src = JsonRead>
inline constexpr auto kAnswerFields = detail::fields_of<Wire<T>, T, Src, Reading::Answer>();

template <class Src, AnswerRecord T>
bool read_value(Src& in, T& out) {
    const std::span<const Field<Src, T>> fields(kAnswerFields<T, Src>);
    constexpr std::string_view record = Wire<T>::name;
    if constexpr (detail::as_array<Wire<T>>()) {
        Kind kind;
        if (!in.peek(kind)) return false;
        if (kind != Kind::Array) return wrong_type(in, kind, std::string(record) + " (an array)");
        return in.begin_array() && read_items(in, record, fields, out);
    } else if constexpr (detail::has_flattened<T>()) {
        // The owner's own members as they come, the others set aside (their
        // nesting counted as they are read) and, once the owner's required
        // members are known to be there, read as the flattened record; one
        // of its members missing is named at the owner's closing brace.
        Kind kind;
        if (!in.peek(kind)) return false;
        if (kind != Kind::Object) return wrong_type(in, kind, std::string(record) + " (an object)");
        if (!in.begin_object()) return false;
        std::vector<Member> aside;
        if (!read_members(in, record, fields, out, &aside)) return false;
        auto& inner = std::get<detail::flattened_index<T>()>(Wire<T>::fields(out));
        using Inner = std::remove_cvref_t<decltype(inner)>;
        static_assert(AnswerRecord<Inner> && !detail::as_array<Wire<Inner>>() && !detail::has_flattened<Inner>(),
                      "what is flattened in is a plain described record");
        TreeRead rest(aside, in.position(At::Close));
        if (!rest.begin_object() ||
            !read_members(rest, Wire<Inner>::name,
                          std::span<const Field<TreeRead, Inner>>(kAnswerFields<Inner, TreeRead>), inner))
            return adopt(in, rest.error());
        return true;
    } else {
        return read_record(in, record, fields, out);
    }
}

template <TaggedVariant V>
void write_json(JsonWrite& w, const V& v) {
    const Tag tag{JsonTags<V>::key, JsonTags<V>::tags[v.index()]};
    w.begin_object();
    std::visit([&]<class Alt>(const Alt& alt) { write_members<Wire<Alt>>(w, alt, &tag); }, v);
    w.end_object();
}

// A mission's goal: its name, or an object of the name holding the mode.
inline void write_json(JsonWrite& w, const MissionGoal& goal) {
    const std::string_view name = kMissionGoalNames[goal.index()];
    if (const auto* mode = std::get_if<mission_goal::PlayMode>(&goal)) {
        w.begin_object();
        w.key(name);
        write_member(w, mode->mode);
        w.end_object();
    } else {
        w.value(name);
    }
}

namespace detail {
inline MissionGoal goal_of(std::size_t index) {
    switch (index) {
        case 0: return mission_goal::Play{};
        case 1: return mission_goal::Win{};
        case 2: return mission_goal::Top3{};
        default: return mission_goal::Kills{};
    }
}
}  // namespace detail

template <class Src>
bool read_value(Src& in, MissionGoal& out) {
    constexpr std::string_view expected = "MissionGoal (a string or an object of one member)";
    constexpr const auto& names = kMissionGoalNames;
    constexpr std::size_t kPlayMode = 4;
    const auto find = [&](std::string_view met) {
        std::size_t i = 0;
        while (i < names.size() && names[i] != met) ++i;
        return i;
    };
    Kind kind;
    if (!in.peek(kind)) return false;
    if (kind == Kind::String) {
        std::string met;
        if (!in.string(met)) return false;
        const std::size_t i = find(met);
        if (i == kPlayMode)
            return in.fail(ReadErrorKind::WrongType, "found the bare \"play_mode\", expected {\"play_mode\": <Mode>}");
        if (i == names.size()) return in.fail(ReadErrorKind::UnlistedValue, unlisted_detail(met, names));
        out = detail::goal_of(i);
        return true;
    }
    if (kind != Kind::Object) return wrong_type(in, kind, expected);
    if (!in.begin_object()) return false;
    std::string_view key;
    Step step = in.next_key(key);
    if (step == Step::Failed) return false;
    if (step == Step::End)
        return in.fail(ReadErrorKind::WrongType, "found an empty object, expected " + std::string(expected));
    const std::size_t i = find(key);
    if (i == names.size()) return in.fail(ReadErrorKind::UnlistedValue, unlisted_detail(key, names), At::Key);
    if (i == kPlayMode) {
        mission_goal::PlayMode goal;
        if (!read_value(in, goal.mode)) return false;
        out = goal;
    } else {
        if (!in.peek(kind)) return false;
        if (kind != Kind::Null) return wrong_type(in, kind, "null");
        if (!in.null()) return false;
        out = detail::goal_of(i);
    }
    step = in.next_key(key);
    if (step == Step::Failed) return false;
    if (step == Step::Item)
        return in.fail(ReadErrorKind::WrongType,
                       "found an object of more than one member, expected " + std::string(expected), At::Key);
    return true;
}

// ---- tagged answers ----

// The mode of a presence, which may also stand as {"Paint": {}}.
template <class Src>
bool read_presence_mode(Src& in, core::Mode& out) {
    std::size_t index = 0;
    if (!read_variant_name(in, "Mode", JsonEnum<core::Mode>::names, index, true)) return false;
    out = static_cast<core::Mode>(index);
    return true;
}

namespace detail {

// A presence's mode is read by its own rule, so the alternatives that hold
// one have tables of their own.
template <class Src>
constexpr Field<Src, presence::Lobby> kLobby[] = {
    {"code", Need::Required, into<&presence::Lobby::code, Src>},
    {"mode", Need::Required, into_with<&presence::Lobby::mode, &read_presence_mode<Src>, Src>},
    {"members", Need::Required, into<&presence::Lobby::members, Src>},
    {"capacity", Need::Required, into<&presence::Lobby::capacity, Src>},
};
template <class Src>
constexpr Field<Src, presence::Playing> kPlaying[] = {
    {"mode", Need::Required, into_with<&presence::Playing::mode, &read_presence_mode<Src>, Src>},
};

template <class Alt, class Src>
constexpr std::span<const Field<Src, Alt>> alternative_fields() {
    if constexpr (std::is_same_v<Alt, presence::Lobby>) return kLobby<Src>;
    else if constexpr (std::is_same_v<Alt, presence::Playing>) return kPlaying<Src>;
    else return kAnswerFields<Alt, Src>;
}

// The alternative named by the tag, from the members held beside it
// (object form) or from the rest of the array (array form); an alternative
// without members skips whatever else an object holds.
template <class V, class Src, bool kHeld>
bool read_alternative(Src& in, std::size_t variant, V& out) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        bool ok = false;
        const auto one = [&]<std::size_t K>(std::integral_constant<std::size_t, K>) {
            using Alt = std::variant_alternative_t<K, V>;
            const std::string_view record = JsonTags<V>::records[K];
            if constexpr (kHeld) ok = read_variant_members<Alt>(in, record, alternative_fields<Alt, Src>(), out);
            else ok = read_variant_items<Alt>(in, record, alternative_fields<Alt, Src>(), out);
        };
        ((I == variant ? one(std::integral_constant<std::size_t, I>{}) : void()), ...);
        return ok;
    }(std::make_index_sequence<std::variant_size_v<V>>{});
}

}  // namespace detail

template <class Src, TaggedVariant V>
bool read_value(Src& in, V& out) {
    return read_tagged<Src, V>(in, JsonTags<V>::type, JsonTags<V>::key, JsonTags<V>::tags,
                               detail::read_alternative<V, TreeRead, true>, detail::read_alternative<V, Src, false>,
                               out);
}

// A whole answer: a record, a list of them, a tagged variant.
template <class T>
std::string write_answer(const T& answer) {
    JsonWrite w;
    write_member(w, answer);
    return std::move(w).take();
}

}  // namespace kestrova::protocol::json
