/*
 * Specialises the wire and debug templates for the core's types, so that one description serves
 * both the encoding and the log text. Record types derive from RecordWire and supply a name, a
 * list of field names and a tie of references to the fields. The debug printer pairs the two lists
 * by position, so they must keep the same length and order. The item mask and the map identifier
 * have no field list; they write and read themselves and bring their own Debug.
 */
#pragma once
// How the core's own records travel: the game mode, the match rules, the map
// choice of a room, and a campaign run with its kits and medals. The records
// stay the core's; this only describes their wire form (field order is
// declaration order) and their debug text.

#include <array>
#include <string>
#include <string_view>

#include "core/campaign/run/campaign_run.hpp"
#include "core/game/level_state.hpp"
#include "core/game/map_choice.hpp"
#include "core/game/map_id.hpp"
#include "core/game/mode.hpp"
#include "core/game/rules.hpp"
#include "core/game/trick.hpp"
#include "protocol/debug_text.hpp"
#include "protocol/encoding.hpp"

namespace kestrova::protocol {

template <>
struct WireEnum<core::Mode> {
    // Taken from the core's own count, so a new mode changes it without an edit here.
    static constexpr std::uint32_t variants = core::kModeCount;
    static std::string_view name(core::Mode v) { return core::mode_name(v); }
};
template <>
struct WireEnum<core::ItemAmount> {
    // A literal, unlike the count for modes, so it has to be kept in step with the enumeration by
    // hand.
    static constexpr std::uint32_t variants = 4;
    static std::string_view name(core::ItemAmount v) { return core::item_amount_name(v); }
};
template <>
struct WireEnum<core::BotLevel> {
    static constexpr std::uint32_t variants = 4;
    static std::string_view name(core::BotLevel v) { return core::bot_level_name(v); }
};
template <>
struct WireEnum<core::Trick> {
    // The array length comes from the core. Too many names fail to compile, but too few compile
    // and leave empty texts at the end, so a new trick needs its name added here.
    static constexpr std::array<std::string_view, core::kTrickCount> names{
        "Galeria", "Paiol", "Cristal", "Britagem", "Escorada", "Ramal", "Gaiolas", "Termal", "Alagada"};
    static constexpr std::uint32_t variants = names.size();
    static constexpr std::string_view name(core::Trick v) { return enum_name(names, v); }
};
template <>
struct WireEnum<core::Difficulty> {
    static constexpr std::array<std::string_view, 3> names{"Easy", "Normal", "Hard"};
    // Derived from the list above, so names and count cannot drift apart. The three values are the
    // same 0 to 2 that fresh_run in coop_copies.cpp accepts before it falls back to Normal.
    static constexpr std::uint32_t variants = names.size();
    static constexpr std::string_view name(core::Difficulty v) { return enum_name(names, v); }
};
template <>
struct WireEnum<core::Ending> {
    static constexpr std::array<std::string_view, 2> names{"FoolsGold", "True"};
    static constexpr std::uint32_t variants = names.size();
    static constexpr std::string_view name(core::Ending v) { return enum_name(names, v); }
};

// The bit mask of switched-off items is one unsigned 32-bit number.
template <>
struct Wire<core::ItemSet> {
    static void write(Writer& w, const core::ItemSet& v) { w.varint(v.bits); }
    static void read(Reader& r, core::ItemSet& v) { v.bits = r.u32(); }
};
template <>
struct Debug<core::ItemSet> {
    static void append(std::string& out, const core::ItemSet& v) {
        // The generic record printer needs a name and a field list, which the Wire of this type
        // lacks, hence this separate one. The mask prints in decimal: bits 0 and 2 set give
        // "ItemSet(5)".
        out += "ItemSet(" + std::to_string(v.bits) + ")";
    }
};

template <>
struct Wire<core::Rules> : RecordWire<Wire<core::Rules>> {
    static constexpr std::string_view name = "Rules";
    // Names and tied members are matched by index alone. A field added in the middle must go at
    // the same index in both lists, or the log shows values under the wrong names.
    static constexpr std::array<std::string_view, 12> names{
        "wins_to_match", "time_secs", "sudden_death",      "respawn_secs", "items",     "curses",
        "items_off",     "arsenal",   "hide_score_at_end", "slots",        "team_size", "bot_level"};
    // Taking `auto&` lets one function serve both directions: a const record yields const
    // references for writing and printing, a mutable one yields references that reading can fill.
    // Changing the order here changes the wire form, so both ends have to agree on it.
    static auto fields(auto& v) {
        return std::tie(v.wins_to_match, v.time_secs, v.sudden_death, v.respawn_secs, v.items, v.curses,
                        v.items_off, v.arsenal, v.hide_score_at_end, v.slots, v.team_size, v.bot_level);
    }
};

// A map identifier is its 16 bytes, with no count.
template <>
struct Wire<core::MapId> {
    static void write(Writer& w, const core::MapId& v) { w.raw(v.bytes); }
    static void read(Reader& r, core::MapId& v) { read_value(r, v.bytes); }
};
template <>
struct Debug<core::MapId> {
    static void append(std::string& out, const core::MapId& v) {
        static constexpr char digits[] = "0123456789abcdef";
        out += "MapId(";
        for (std::uint8_t b : v.bytes) {
            // High half first, then low half: 0x3a gives 3 and 10, printed as "3a". A byte below
            // 16 keeps its leading zero, so 16 bytes come out as 32 digits.
            out += digits[b >> 4];
            out += digits[b & 15];
        }
        out += ')';
    }
};

template <>
struct Wire<core::map_choice::Fixed> : RecordWire<Wire<core::map_choice::Fixed>> {
    static constexpr std::string_view name = "Fixed";
    static constexpr std::array<std::string_view, 1> names{"trick"};
    static auto fields(auto& v) { return std::tie(v.trick); }
};
template <>
struct Wire<core::map_choice::Random> : RecordWire<Wire<core::map_choice::Random>> {
    static constexpr std::string_view name = "Random";
    // With no names the debug printer leaves out the braces and prints just "Random"; the empty
    // tie below matches the empty list.
    static constexpr std::array<std::string_view, 0> names{};
    static auto fields(auto&) { return std::tie(); }
};
template <>
struct Wire<core::map_choice::Custom> : RecordWire<Wire<core::map_choice::Custom>> {
    static constexpr std::string_view name = "Custom";
    static constexpr std::array<std::string_view, 1> names{"id"};
    static auto fields(auto& v) { return std::tie(v.id); }
};

template <>
struct Wire<core::Kit> : RecordWire<Wire<core::Kit>> {
    static constexpr std::string_view name = "Kit";
    // Twelve names for the twelve members tied below, in the same order.
    static constexpr std::array<std::string_view, 12> names{"bombs",   "fire",   "speed",  "kick",
                                                            "glove",   "remote", "pierce", "powder",
                                                            "pickaxe", "helmet", "canary", "boots"};
    static auto fields(auto& v) {
        return std::tie(v.bombs, v.fire, v.speed, v.kick, v.glove, v.remote, v.pierce, v.powder, v.pickaxe,
                        v.helmet, v.canary, v.boots);
    }
};

template <>
struct Wire<core::Medals> : RecordWire<Wire<core::Medals>> {
    static constexpr std::string_view name = "Medals";
    static constexpr std::array<std::string_view, 3> names{"cleared", "target", "sample"};
    // The same three flags that merge_party_progress combines; a new medal needs a line there as
    // well as here.
    static auto fields(auto& v) { return std::tie(v.cleared, v.target, v.sample); }
};

template <>
struct Wire<core::CampaignRun> : RecordWire<Wire<core::CampaignRun>> {
    static constexpr std::string_view name = "CampaignRun";
    static constexpr std::array<std::string_view, 14> names{
        "difficulty",   "friendly_fire", "node",       "cleared", "unlocked",
        "medals",       "kits",          "lives",      "people",  "continues_used",
        "ticks_played", "last_branch",   "story_seen", "endings"};
    // Nested values go through their own descriptions, such as the ones for Difficulty and Medals
    // above. A specialisation must be declared before its first use, so those belong ahead of code
    // that encodes or prints a run.
    static auto fields(auto& v) {
        return std::tie(v.difficulty, v.friendly_fire, v.node, v.cleared, v.unlocked, v.medals, v.kits,
                        v.lives, v.people, v.continues_used, v.ticks_played, v.last_branch, v.story_seen,
                        v.endings);
    }
};

}  // namespace kestrova::protocol
