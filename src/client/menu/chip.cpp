/*
 * Works out the player card from plain inputs and flattens it to text for comparison. player_chip
 * picks the pictures from the worn looks first, then returns early with an invitation for a guest,
 * or fills in balances, name, trophies and league from whatever records are loaded. chip_key
 * writes the finished card as one string, so a field left out of it could change without the page
 * noticing.
 */
#include "client/menu/chip.hpp"

#include <algorithm>

#include "client/menu/texts.hpp"
#include "client/menu/truncate.hpp"
#include "client/service_texts.hpp"
#include "protocol/cosmetics.hpp"
#include "protocol/web_records.hpp"

namespace kestrova::client::menu {

namespace {

constexpr Tri kGuestName{"Convidado", "Guest", "Invitado"};
constexpr Tri kGuestLine{"Entrar ou criar conta", "Sign in or sign up", "Entrar o crear cuenta"};
constexpr Tri kAccountName{"Conta", "Account", "Cuenta"};
constexpr Tri kOfflineLine{"Conta (sem conexão)", "Account (offline)", "Cuenta (sin conexión)"};
constexpr Tri kLoadingLine{"Carregando…", "Loading…", "Cargando…"};
constexpr Tri kNoGamesLine{"sem partidas", "no games yet", "sin partidas"};

// Returns a view into the argument. Text of nothing but blanks gives an empty view, which
// player_chip replaces with the guest name.
std::string_view trim(std::string_view s) {
    constexpr std::string_view ws = " \t\n\r\f\v";
    const auto a = s.find_first_not_of(ws);
    if (a == std::string_view::npos) return {};
    return s.substr(a, s.find_last_not_of(ws) - a + 1);
}

// The catalogue's picture index of a worn key of `slot`, if it is listed.
std::optional<std::uint8_t> picture_index(const std::optional<std::string>& key,
                                          protocol::CosmeticSlot slot) {
    // A key that is listed but belongs to another slot counts as not listed, so a frame key can
    // never choose a face.
    if (!key) return std::nullopt;
    const auto number = protocol::cosmetic_exists(*key);
    if (!number || protocol::cosmetic_catalogue()[*number].slot != slot) return std::nullopt;
    return protocol::cosmetic_kind_index(*number);
}

}  // namespace

Chip player_chip(const ChipInput& in) {
    Chip c;
    const protocol::Looks empty;
    const protocol::Looks& looks = in.looks ? *in.looks : empty;
    // Picture index 70 is capped to sprite 9587 + 67 = 9654. Without a listed skin the race
    // decides: race 2 gives 9958 + 2 × 161 = 10280.
    if (const auto skin = picture_index(looks.skin, protocol::CosmeticSlot::Skin))
        c.face = kSkinFaceSprite + std::min<std::uint32_t>(*skin, 67);
    else
        c.face = kRaceFaceSprite + kRaceFaceStride * static_cast<std::uint32_t>(looks.race);
    if (const auto frame = picture_index(looks.frame, protocol::CosmeticSlot::Frame); frame && *frame <= 8)
        c.frame = kFrameSprite + *frame;

    // A guest's card leaves here, so balances, trophies and clan stay at their defaults even if an
    // account record was passed in.
    if (!in.signed_in) {
        const auto name = trim(in.player_name);
        c.name = name.empty() ? std::string(kGuestName.pick(in.lang))
                              : truncate_chars(name, kChipNameChars, false);
        c.line = kGuestLine.pick(in.lang);
        c.invite = true;
        return c;
    }

    // One known shop balance is enough to use the shop's pair; the two sources are never mixed.
    if (in.shop_coins || in.shop_diamonds) {
        c.coins = in.shop_coins;
        c.diamonds = in.shop_diamonds;
    } else if (in.account) {
        c.coins = in.account->coins;
        // Clamped before the cast, as a negative count would wrap to a huge unsigned number.
        c.diamonds = static_cast<std::uint32_t>(std::max(in.account->diamonds, 0));
    }
    if (const protocol::Account* a = in.account) {
        c.name = truncate_chars(a->nick, kChipNameChars, false);
        c.trophies = a->all_time_peak;
        // Stays empty until a mode with games is met. Modes at 300 points with 5 games and 900
        // points with none give 300, while trophies take the peak of both.
        std::optional<std::int32_t> best;
        for (const auto& m : a->modes) {
            c.trophies = std::max(c.trophies, m.peak_points);
            if (m.games != 0) best = std::max(best.value_or(m.points), m.points);
        }
        c.clan = a->clan;
        if (!best) {
            c.line = kNoGamesLine.pick(in.lang);
        } else {
            c.league = league_of_points(*best).league;
            c.line = league_label(in.lang, *best);
        }
    } else {
        c.name = in.server_name ? truncate_chars(*in.server_name, kChipNameChars, false)
                                : std::string(kAccountName.pick(in.lang));
        c.line = (in.offline ? kOfflineLine : kLoadingLine).pick(in.lang);
    }
    return c;
}

std::string chip_key(const Chip& c) {
    std::string out;
    const auto num = [&out](auto v) {
        out += std::to_string(v);
        out += ',';
    };
    // An absent value writes a dash, so unknown coins and 0 coins give different keys: coins 5
    // without diamonds reads "5,-,".
    const auto opt = [&out, &num](const auto& v) {
        if (v)
            num(*v);
        else
            out += "-,";
    };
    num(c.face);
    out += c.name;
    out += '\x1f';
    out += c.line;
    out += '\x1f';
    opt(c.league);
    num(c.invite ? 1 : 0);
    opt(c.coins);
    opt(c.diamonds);
    opt(c.frame);
    if (c.clan) {
        num(c.clan->icon);
        num(c.clan->color);
    } else {
        out += "-,";
    }
    num(c.trophies);
    return out;
}

}  // namespace kestrova::client::menu
