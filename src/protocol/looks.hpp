#pragma once
// What a player wears: the worn cosmetics by catalogue key, and the race the
// miner is drawn as.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/encoding.hpp"

namespace kestrova::protocol {

enum class Race : std::uint8_t { Humano, Goblin, Anao, Esqueleto };

template <>
inline constexpr std::uint32_t wire_variants<Race> = 4;

struct Looks {
    std::optional<std::string> skin;
    std::optional<std::string> dynamite;
    std::optional<std::string> celebration;
    std::optional<std::string> frame;
    std::optional<std::string> tombstone;
    std::vector<std::string> emotes;  // the first four are the emote slots
    Race race = Race::Humano;

    friend bool operator==(const Looks&, const Looks&) = default;
};

template <>
struct Wire<Looks> : RecordWire<Wire<Looks>> {
    static auto fields(auto& v) {
        return std::tie(v.skin, v.dynamite, v.celebration, v.frame, v.tombstone, v.emotes, v.race);
    }
};

}  // namespace kestrova::protocol
