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
struct WireEnum<Race> {
    static constexpr std::array<std::string_view, 4> names{"Humano", "Goblin", "Anao", "Esqueleto"};
    static constexpr std::uint32_t variants = names.size();
    static constexpr std::string_view name(Race v) { return enum_name(names, v); }
};

struct Looks {
    std::optional<std::string> skin;
    std::optional<std::string> dynamite;
    std::optional<std::string> celebration;
    std::optional<std::string> frame;
    std::optional<std::string> tombstone;
    std::vector<std::string> emotes;  // the first four are the emote slots
    Race race = Race::Humano;

    // Made, copied and ended in looks.cpp, once, not in every file that copies the record.
    Looks();
    Looks(const Looks&);
    Looks(Looks&&) noexcept;
    Looks& operator=(const Looks&);
    Looks& operator=(Looks&&) noexcept;
    ~Looks();

    friend bool operator==(const Looks&, const Looks&) = default;
};

template <>
struct Wire<Looks> : RecordWire<Wire<Looks>> {
    static constexpr std::string_view name = "Looks";
    static constexpr std::array<std::string_view, 7> names{"skin",      "dynamite", "celebration", "frame",
                                                           "tombstone", "emotes",   "race"};
    static auto fields(auto& v) {
        return std::tie(v.skin, v.dynamite, v.celebration, v.frame, v.tombstone, v.emotes, v.race);
    }
};

}  // namespace kestrova::protocol
