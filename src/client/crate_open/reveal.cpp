/*
 * Works out what the reveal screen shows from plain values, with no access to the world. The phase
 * and tap count choose the picture, the words and the crate's pose; the reward chooses captions
 * and sprite numbers. Enum values are bounded before they index a table, and catalogue positions
 * before they are added to a sprite base. Confetti is computed from its piece number and then
 * moved frame by frame, so it needs no random source.
 */
#include "client/crate_open/reveal.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "client/shop/cosmetic_names.hpp"
#include "protocol/cosmetics.hpp"

namespace kestrova::client::crate_open {
namespace {

struct Words {
    std::string_view pt, en, es;
    // Any language other than Pt and En reads the Spanish text.
    std::string_view pick(Lang lang) const { return lang == Lang::Pt ? pt : lang == Lang::En ? en : es; }
};

// In CrateTier order. Each tier owns three sprites in a row, to which crate_picture's 0 to 2 is
// added: open gold is 10471 + 2 = 10473, just before iron's first at 10474. A larger picture
// number would show another tier's crate.
constexpr TierLook kTiers[4] = {
    {"CAIXOTE DE MADEIRA", "WOOD MINE CRATE", "CAJA DE MADERA", {216, 152, 86}, 10480},
    {"CAIXOTE DE FERRO", "IRON MINE CRATE", "CAJA DE HIERRO", {168, 198, 232}, 10474},
    {"CAIXOTE DE OURO", "GOLD MINE CRATE", "CAJA DE ORO", {255, 214, 82}, 10471},
    {"CAIXOTE DE KELMITA", "KELMIT MINE CRATE", "CAJA DE KELMITA", {78, 232, 206}, 10477},
};

constexpr Words kTapFirst{"TOQUE NO CAIXOTE! (1/3)", "TAP THE CRATE! (1/3)", "¡TOCA LA CAJA! (1/3)"};
constexpr Words kTapSecond{"QUASE LÁ! TOQUE DE NOVO! (2/3)", "ALMOST THERE! TAP AGAIN! (2/3)",
                           "¡CASI LISTO! ¡TOCA OTRA VEZ! (2/3)"};
constexpr Words kTapThird{"ESTÁ RACHANDO! ABRA AGORA! (3/3)", "IT'S CRACKING! OPEN IT! (3/3)",
                          "¡SE AGRIETA! ¡ÁBRELA YA! (3/3)"};
constexpr Words kOpening{"ABRINDO…", "OPENING…", "ABRIENDO…"};
constexpr Words kOpened{"RECOMPENSA DA MINA!", "MINE REWARD!", "¡RECOMPENSA DE LA MINA!"};
constexpr Words kSkip{"PULAR", "SKIP", "SALTAR"};
constexpr Words kNext{"PRÓXIMO CAIXOTE", "NEXT CRATE", "SIGUIENTE CAJA"};
constexpr Words kContinue{"CONTINUAR", "CONTINUE", "CONTINUAR"};
constexpr Words kDuplicate{"Repetido (+400)", "Duplicate (+400)", "Repetido (+400)"};
constexpr Words kCoins{"Moedas", "Coins", "Monedas"};
constexpr Words kNewRace{"Nova Raça!", "New Race!", "¡Nueva Raza!"};
constexpr Words kCosmetic{"Cosmético!", "Cosmetic!", "¡Cosmético!"};
constexpr Words kRaces[4] = {{"Mineiro", "Sapper", "Minero"},
                             {"Goblin", "Goblin", "Goblin"},
                             {"Anão", "Dwarf", "Enano"},
                             {"Esqueleto", "Skeleton", "Esqueleto"}};

// Values above 3 read as the last row, which keeps both kRaces and the chip icon in range.
std::size_t race_index(protocol::Race race) { return std::min<std::size_t>(static_cast<std::size_t>(race), 3); }

}  // namespace

const TierLook& tier_look(protocol::CrateTier tier) {
    const auto i = static_cast<std::size_t>(tier);
    return kTiers[i < 4 ? i : 0];
}

std::string_view tier_name(protocol::CrateTier tier, Lang lang) {
    const TierLook& t = tier_look(tier);
    return Words{t.pt, t.en, t.es}.pick(lang);
}

std::uint8_t crate_picture(CratePhase phase, std::uint8_t taps) {
    switch (phase) {
        case CratePhase::Sealed: return taps == 0 ? 0 : 1;
        case CratePhase::Opening: return 1;
        case CratePhase::Opened: return 2;
        default: return 0;
    }
}

std::string_view instruction_text(CratePhase phase, std::uint8_t taps, Lang lang) {
    switch (phase) {
        // The number in the text is the tap to come, not the taps made: with taps at 1 it says
        // 2/3.
        case CratePhase::Sealed: return (taps == 0 ? kTapFirst : taps == 1 ? kTapSecond : kTapThird).pick(lang);
        case CratePhase::Opening: return kOpening.pick(lang);
        case CratePhase::Opened: return kOpened.pick(lang);
        default: return {};
    }
}

std::string_view skip_text(Lang lang) { return kSkip.pick(lang); }

// With 2 left the English text is "NEXT CRATE (2)"; with 0 there is no number.
std::string continue_text(Lang lang, std::size_t left) {
    if (left == 0) return std::string(kContinue.pick(lang));
    return std::string(kNext.pick(lang)) + " (" + std::to_string(left) + ")";
}

std::string_view coins_caption(Lang lang, bool duplicate) { return (duplicate ? kDuplicate : kCoins).pick(lang); }
std::string_view race_caption(Lang lang) { return kNewRace.pick(lang); }
std::string_view cosmetic_caption(Lang lang) { return kCosmetic.pick(lang); }
std::string_view race_name(protocol::Race race, Lang lang) { return kRaces[race_index(race)].pick(lang); }

// The races' faces lie 161 sprites apart: 9963, 10124, 10285 and 10446.
std::uint16_t race_chip_icon(protocol::Race race) { return static_cast<std::uint16_t>(9963 + 161 * race_index(race)); }

// Each slot has its own run of sprites, and the item's position within its kind picks one. The
// position is capped at the run's last picture, so an item added beyond it repeats that picture
// instead of showing one from another run. Dynamite steps by 3: position 2 gives 9731, and 4 or
// more gives 9737.
std::uint16_t cosmetic_chip_icon(std::string_view key) {
    const auto number = protocol::cosmetic_exists(key);
    if (!number) return kUnknownItemIcon;
    const std::uint32_t pos = protocol::cosmetic_kind_index(*number);
    switch (protocol::cosmetic_catalogue()[*number].slot) {
        case protocol::CosmeticSlot::Skin: return static_cast<std::uint16_t>(9587 + std::min<std::uint32_t>(pos, 67));
        case protocol::CosmeticSlot::Dynamite: return static_cast<std::uint16_t>(9725 + 3 * std::min<std::uint32_t>(pos, 4));
        case protocol::CosmeticSlot::Frame: return static_cast<std::uint16_t>(9740 + std::min<std::uint32_t>(pos, 8));
        case protocol::CosmeticSlot::Emote: return static_cast<std::uint16_t>(9785 + std::min<std::uint32_t>(pos, 13));
        case protocol::CosmeticSlot::Tombstone: return static_cast<std::uint16_t>(9799 + std::min<std::uint32_t>(pos, 3));
        default: return kUnknownItemIcon;  // celebrations show the star
    }
}

std::string cosmetic_chip_value(std::string_view key, Lang lang) {
    const menu::Tri* name = shop::worded_cosmetic_name(key);
    return name ? std::string(name->pick(lang)) : std::string("?");
}

// Takes start values from the bytes of a hash of the piece number; the unsigned product wraps,
// which is well defined. x falls in 150 to 330, y in 90 to 150, vx within 70 either way, and vy in
// -190 to -90, so each piece starts upwards. Piece 0 hashes to 0 and gets the low x, y, vx and
// spin: 150, 90, -70 and -7.
CrateConfetto confetto_start(std::size_t i) {
    const std::uint32_t h = static_cast<std::uint32_t>(i) * 2654435761u;
    const auto byte = [](std::uint32_t v) { return static_cast<float>(v & 0xFFu) / 255.0f; };
    CrateConfetto c;
    c.x = (byte(h) - 0.5f) * 180.0f + 240.0f;
    c.y = (byte(h >> 8) - 0.5f) * 60.0f + 120.0f;
    c.vx = (byte(h >> 16) - 0.5f) * 140.0f;
    c.vy = -byte(h >> 24) * 100.0f - 90.0f;
    // These bits overlap the bytes used for x and y, so spin is not independent of the starting
    // place.
    c.spin = (byte(h >> 4) - 0.5f) * 14.0f;
    return c;
}

std::size_t confetto_colour(std::size_t i) { return i % 5; }

void fly_confetto(CrateConfetto& piece, float frame_secs) {
    // Without the cap, a long stall would throw the pieces far in one step; a negative time counts
    // as 0.
    const float dt = std::clamp(frame_secs, 0.0f, 0.05f);
    // Gravity is added before the move, so the new speed already counts in this frame: from vy
    // -90, a 0.05 s frame gives -79 and lifts the piece by 3.95 pixels. Spin is not applied here.
    piece.vy += 220.0f * dt;
    piece.x += piece.vx * dt;
    piece.y += piece.vy * dt;
}

// Idle, and each motion that has run out, gives the resting pose of scale 1 and no turn.
HeroPose hero_pose(CratePhase phase, std::uint8_t taps, float t, float clock) {
    constexpr float kPi = std::numbers::pi_v<float>;
    t = std::max(t, 0.0f);
    HeroPose p;
    if (phase == CratePhase::Sealed && taps == 0) {
        // One squash and stretch lasting 0.25 s; q then stays at 1 and the factor 1 - q holds the
        // crate still. At 0.0625 s, q is 0.25 and w is 0.12, so the crate is 1.12 wide and 0.88
        // high.
        const float q = std::min(1.0f, 4.0f * t);
        const float w = std::sin(2.0f * kPi * q) * (1.0f - q) * 0.16f;
        p.sx = 1 + w;
        p.sy = 1 - w;
    } else if (phase == CratePhase::Sealed && taps == 1) {
        // A fast shake that dies away, down to about 1% after half a second. The turn follows the
        // sign of s, while the scale uses its size, so the crate widens on both swings.
        const float s = std::sin(55.0f * t) * std::exp(-9.0f * t);
        const float a = std::abs(s);
        p.sx = 1 + 0.14f * a;
        p.sy = 1 - 0.10f * a;
        p.angle = 0.18f * s;
    } else if (phase == CratePhase::Sealed || phase == CratePhase::Opening) {
        // Runs on the absolute clock because send_crate_open resets since: timed by t, the shake
        // would jump when the third tap turns Sealed into Opening. It goes on until the phase
        // changes.
        p.angle = 0.16f * std::sin(42.0f * clock);
        p.sx = p.sy = 1.08f + 0.05f * std::sin(16.0f * clock);
    } else if (phase == CratePhase::Opened) {
        // Pops in at 1.25 and shrinks to 1 over 0.2 s; at 0.1 s the scale is 1.125.
        p.sx = p.sy = t < 0.2f ? 1 + 0.25f * (1 - t / 0.2f) : 1.0f;
    }
    return p;
}

}  // namespace kestrova::client::crate_open
