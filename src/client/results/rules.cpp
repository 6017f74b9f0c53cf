/*
 * Turns match data and ages in seconds into the pictures, words, sizes and motion of the results
 * screen. Nothing here keeps state between calls, so equal input gives an equal result, and
 * step_confetto alone changes its argument. The sprite functions clamp indices or fall back to a
 * default picture, so odd input still gives a picture. The animation functions take their age from
 * animate_results, which calls them once per frame.
 */
#include "client/results/rules.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "client/menu/texts.hpp"
#include "client/session/placement_text.hpp"
#include "core/game/game.hpp"
#include "protocol/cosmetics.hpp"

namespace kestrova::client::results {

namespace {

// The race sheets the match draws from, and the first face of each race's
// HUD card.
constexpr SpriteId kRaceSheets = 9803, kRaceFaces = 9958, kRaceStride = 161;

using menu::MenuText;

std::string said(MenuText text, Lang lang) { return std::string(menu::menu_text(lang, text)); }

std::uint8_t team_size_of(const core::Game& game) {
    // A stored size of 0 is raised to 1, so callers can rely on at least 1.
    if (const auto* br = std::get_if<core::BrState>(&game.mode_state)) return std::max<std::uint8_t>(br->team_size, 1);
    return 1;
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Whole frames of an animation running `fps` frames a second; before the
// start (a negative age) it shows the first frame.
std::uint64_t whole_frames(float age, float fps) {
    const float f = std::floor(age * fps);
    // Written as a negated comparison so that NaN also gives 0 and never reaches the cast.
    if (!(f > 0)) return 0;
    // Casting a float beyond the 64-bit range is undefined; the limit lies just below 2^64, about
    // 1.845e19.
    if (f >= 1.8e19f) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(f);
}

}  // namespace

std::string subtitle_text(core::Mode mode, Lang lang) {
    // A mode value past the last one shows the last mode's name.
    const auto kind = std::min<std::uint8_t>(static_cast<std::uint8_t>(mode), core::kModeCount - 1);
    return fmt::format("{} - {}", menu::mode_name(lang, kind), said(MenuText::Final, lang));
}

const ScoreWords& score_words(core::Mode mode) {
    static constexpr ScoreWords kWins{MenuText::Win, MenuText::Wins};
    static constexpr ScoreWords kNuggets{MenuText::Nugget, MenuText::Nuggets};
    static constexpr ScoreWords kPoints{MenuText::Point, MenuText::Points};
    switch (mode) {
        case core::Mode::Classic:
            return kWins;
        case core::Mode::GoldRush:
            return kNuggets;
        default:
            return kPoints;
    }
}

// Puts the winner beside second place: three rows give {1, 0, 2}. Rows after the fourth are left
// out, and zero rows give an empty list.
std::vector<std::size_t> podium_order(std::size_t rows) {
    if (rows == 1) return {0};
    std::vector<std::size_t> out;
    for (const std::size_t i : {1, 0, 2, 3})
        if (i < rows) out.push_back(i);
    return out;
}

float block_height(std::uint8_t place) {
    switch (place) {
        case 1:
            return 34;
        case 2:
            return 24;
        case 3:
            return 16;
        default:
            return 10;
    }
}

float podium_row_width(bool touch, bool landscape, bool online, bool any_badge) {
    // Touch decides first, so badges and online play widen the row on the other layouts alone: 276
    // instead of 250.
    if (touch) return landscape ? 222 : 236;
    return online && any_badge ? 276 : 250;
}

std::size_t skin_portrait(std::size_t row) { return protocol::cosmetic_kind_index(row); }

SpriteId podium_miner_sprite(std::optional<std::size_t> skin, std::size_t slot) {
    // Each miner takes 68 consecutive pictures. Slots from 3 up share one strip: slot 5 gives 148
    // + 204 = 352.
    if (!skin) return 148 + 68 * SpriteId(std::min<std::size_t>(slot, 3));
    if (*skin > 105) return 4963;
    // The cap of 67 keeps the highest strip at 9519 to 9586, just below the list portraits that
    // start at 9587.
    return 4963 + 68 * SpriteId(std::min<std::size_t>(skin_portrait(*skin), 67));
}

SpriteId celebration_sprite(std::size_t row) {
    if (row > 105) return 9749;
    // Six pictures per outfit; the cap of 5 makes 9779 the highest base, so its six end just
    // before the emote icons at 9785.
    return 9749 + 6 * SpriteId(std::min<std::size_t>(skin_portrait(row), 5));
}

std::array<FigureLayer, 5> race_figure(std::uint8_t race, bool cheering) {
    // The race sheets of the match: 161 pictures a race, frames laid out as
    // in an outfit sheet, so the podium's idle and cheer frames apply.
    const SpriteId r = kRaceSheets + kRaceStride * SpriteId(std::min<std::uint8_t>(race, 3));
    // Body and clothing get their cheer from miner_frame, since they are animated. Face and hat
    // have one frame each, so cheering picks another picture here: the face moves from r + 139 to
    // r + 149, the hat from r + 151 to r + 154.
    constexpr SpriteId kCheerFace = 5;
    return {{{r, false, false},
             {r + 3, true, false},
             {r + 71, true, true},
             {r + 139 + (cheering ? 2 * kCheerFace : 0), false, false},
             {r + 151 + (cheering ? 3 : 0), false, false}}};
}

SpriteId list_portrait_sprite(std::optional<std::size_t> skin, std::uint8_t race) {
    // The first face lies 155 into the first race's block of 161, so the same stride reaches the
    // others: race 2 gives 9958 + 322 = 10280.
    if (!skin) return kRaceFaces + kRaceStride * SpriteId(std::min<std::uint8_t>(race, 3));
    if (*skin > 105) return 9587;
    return 9587 + SpriteId(std::min<std::size_t>(skin_portrait(*skin), 67));
}

SpriteId slot_portrait_sprite(const core::Game& game, std::optional<std::size_t> skin, std::size_t slot) {
    if (skin) return *skin < 106 ? 9587 + SpriteId(std::min<std::size_t>(skin_portrait(*skin), 67)) : 9587;
    if (game.mode != core::Mode::BattleRoyale) return 2324 + SpriteId(std::min<std::size_t>(slot, 3));
    const std::size_t size = team_size_of(game);
    if (size < 2) return 2324 + SpriteId(slot & 31);
    // A slot without a player entry gets the team it would have if teams were filled in slot
    // order.
    const std::size_t team = slot < game.players.size() ? game.players[slot].team : slot / size;
    const std::size_t member = slot % size;
    // The low three bits pick one of eight pictures by team, the next two a band by member. Each
    // further eight teams shift the band by the team size: size 2, slot 17, team 8 gives member 1,
    // band (1 + 2) & 3 = 3, so 2324 + 24 = 2348.
    return 2324 + SpriteId((((member + size * (team >> 3)) & 3) << 3) | (team & 7));
}

SpriteId emote_icon_sprite(std::string_view key) {
    const auto row = protocol::cosmetic_exists(key);
    if (!row) return 9785;
    const std::size_t p = skin_portrait(*row);
    // Positions 0 to 12 have their own icon; later ones share 9798, the picture right after them.
    return p < 13 ? 9785 + SpriteId(p) : 9798;
}

std::string podium_stats_text(core::Mode mode, Lang lang, const core::Standing& row) {
    const std::string deaths = said(MenuText::Deaths, lang);
    if (mode == core::Mode::GoldRush)
        return fmt::format("{} {} · {} {} · {} {} · {} {}", said(MenuText::InBag, lang), row.gold_carried,
                           said(MenuText::Picked, lang), row.gold_picked, said(MenuText::Spilled, lang),
                           row.gold_spilled, deaths, row.deaths);
    return fmt::format("{} {} · {} {} · {} {}", said(MenuText::Kos, lang), row.kills, deaths, row.deaths,
                       said(MenuText::SelfKos, lang), row.self_kills);
}

// A team's first row creates its entry and fixes its placement and position in the result. Later
// rows add a member and their kills, and can raise best_step.
std::vector<TeamResult> team_results(const core::Game& game, const std::vector<core::Standing>& rows) {
    std::vector<TeamResult> out;
    for (const core::Standing& row : rows) {
        if (row.slot >= game.players.size()) continue;  // the rows come from this game
        const std::uint8_t team = game.players[row.slot].team;
        auto it = std::find_if(out.begin(), out.end(), [&](const TeamResult& t) { return t.team == team; });
        if (it == out.end()) {
            out.push_back({{row.slot}, row.last_step, row.kills, team, row.placement});
            continue;
        }
        it->members.push_back(row.slot);
        // The sum is computed as int and cut back to 16 bits, so it wraps above 65535.
        it->kills = static_cast<std::uint16_t>(it->kills + row.kills);
        it->best_step = std::max(it->best_step, row.last_step);
    }
    for (TeamResult& t : out) std::sort(t.members.begin(), t.members.end());
    return out;
}

std::vector<std::size_t> shown_entries(std::size_t count, std::size_t shown, std::optional<std::size_t> local) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < std::min(count, shown); ++i) out.push_back(i);
    // With 10 entries, 4 shown and the local one at 7, the result is {0, 1, 2, 7}. With shown at 0
    // the local entry is still listed.
    if (local && *local < count && *local >= shown) {
        if (out.size() == shown && !out.empty()) out.back() = *local;
        else out.push_back(*local);
    }
    return out;
}

std::string br_stats_text(Lang lang, std::uint32_t kills, std::uint32_t step) {
    // Minutes don't roll over into hours: 3720 steps read 1:02 and 270000 read 75:00.
    return fmt::format("{} {}  ·  {}:{:02}", kills, said(MenuText::Kos, lang), step / 3600, (step / 60) % 60);
}

std::string rank_label(Lang lang, std::uint32_t place) {
    if (lang == Lang::En) return fmt::format("{}{}", place, session::ordinal_suffix(place));
    return fmt::format("{}º", place);
}

std::string team_placement_text(Lang lang, std::uint32_t place, std::uint32_t teams) {
    // The pattern depends on the language, so fmt can't check it when compiling. Translations must
    // accept the rank label first and the team count second; a pattern that doesn't fit throws.
    return fmt::format(fmt::runtime(menu::menu_text(lang, MenuText::YourTeamPlaced)), rank_label(lang, place), teams);
}

std::int32_t count_up_value(std::int32_t target, float age) {
    // Counts fast at first and slows down towards 0.9 seconds: target 8 at 0.45 seconds has k =
    // 0.5, so 8 * 0.875 = 7.
    const float t = clamp01(age / 0.9f);
    const float k = 1 - t;
    const double v = std::round(static_cast<double>(target) * static_cast<double>(1 - k * k * k));
    // NaN and values outside the range must be caught before the cast, which is undefined for
    // them.
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (v <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

std::string count_up_text(const CountUp& count, float age) {
    const std::int32_t v = count_up_value(count.target, age);
    // Number and word are joined without a space, so the word must bring its own. Zero takes the
    // plural.
    return fmt::format("{}{}", v, v == 1 ? count.singular : count.plural);
}

float headline_scale(float age) {
    // u runs from -1 to 0 over 0.4 seconds. The scale falls from 2, dips to about 0.8 halfway
    // through and settles at 1.
    const float u = clamp01(age / 0.4f) - 1;
    return 2 - (1 + 3.55237f * u * u * u + 2.55237f * u * u);
}

float balloon_scale(float age) {
    if (age < 0.14f) {
        // Pops from 0.2 up to about 1.14 before it settles at 1.
        const float u = clamp01(age / 0.14f) - 1;
        return std::max(0.2f, 0.2f + 0.8f * (1 + 3.382212f * u * u * u + 2.382212f * u * u));
    }
    // Shrinks from 1 to 0 between 1.32 and 1.5 seconds; at 1.41 it is 0.5.
    if (age > 1.32f) return clamp01((1.5f - age) / 0.18f);
    return 1;
}

MinerFrame miner_frame(const PodiumMiner& miner, float age) {
    static constexpr std::array<float, 6> kHop{0, -2.5f, -5.0f, -4.0f, 0.5f, 0};
    if (miner.cheering) {
        // The frame also picks the hop height, so picture and jump stay in step, and still layers
        // move with the rest. At 0.5 seconds floor(4.75) = 4 gives picture 58 of the sheet and
        // offset 0.5.
        const std::uint64_t f6 = whole_frames(age, 9.5f) % 6;
        return {miner.sprite_base + (miner.still ? 0 : 54 + f6), kHop[f6]};
    }
    return {miner.sprite_base + (miner.still ? 0 : whole_frames(age, 6.5f) % 8), 0};
}

ConfettoStart confetto_start(std::size_t index) {
    static constexpr std::array<std::uint32_t, 6> kColours{0xFF5959, 0xFFD64D, 0x66E680, 0x66A6FF, 0xE680FF, 0xFFFFFF};
    // The product scatters neighbouring indices over 32 bits, and the fields below read different
    // bits of it. A given index starts the same way on every screen: index 0 gives position (0,
    // -10), velocity (-20, 30) and spin -6.
    const std::uint32_t a = static_cast<std::uint32_t>(index * 2654435761u);
    const auto unit = [](std::uint32_t bits) { return static_cast<float>(bits & 0xFF) / 255.0f; };
    ConfettoStart out;
    out.piece.pos[0] = 480 * unit(a);
    out.piece.pos[1] = -10 - 120 * unit(a >> 8);
    out.piece.vel[0] = (unit(a >> 16) - 0.5f) * 40;
    out.piece.vel[1] = 30 + 40 * unit(a >> 24);
    out.piece.spin = (unit(a >> 4) - 0.5f) * 12;
    out.colour = kColours[index % kColours.size()];
    return out;
}

void step_confetto(Confetto& piece, float dt, float elapsed) {
    piece.pos[0] += piece.vel[0] * dt;
    piece.pos[1] += piece.vel[1] * dt;
    // The sideways push swings with height and clock, so pieces at different heights sway out of
    // step.
    piece.vel[0] += std::sin(piece.pos[1] * 0.05f + elapsed * 3.0f) * 20 * dt;
    // Subtracting keeps the overshoot, so pieces don't bunch up at the top: 302 becomes -28.
    if (piece.pos[1] > 300) piece.pos[1] -= 330;
}

float round_pixel(float v) { return std::round(v); }

}  // namespace kestrova::client::results
