/*
 * Builds the toast's sentences, hints and button labels from tables of three languages. Each
 * public function picks a pattern with in() by language, and toast_message then puts the names or
 * amounts into it with fill().
 */
#include <array>
#include <string_view>

#include "client/input/input.hpp"
#include "client/invite_toast/invite_toast.hpp"
#include "client/menu/texts.hpp"
#include "client/shop/shop_texts.hpp"

namespace kestrova::client::invite_toast {

namespace {

namespace sn = protocol::social_notice;

using Tri = std::array<std::string_view, 3>;

// The order in each table is Portuguese, English, Spanish, and must follow the numeric values of
// Lang, since in() uses them as the index.
constexpr Tri kInvited{"{} te chamou: {}", "{} invited you: {}", "{} te invitó: {}"};
constexpr Tri kRequest{"{} quer ser seu amigo", "{} wants to be your friend", "{} quiere ser tu amigo"};
constexpr Tri kAccepted{"{} aceitou seu pedido de amizade", "{} accepted your friend request",
                        "{} aceptó tu solicitud de amistad"};
constexpr Tri kGift{"{} te deu: {}", "{} gave you: {}", "{} te regaló: {}"};
constexpr Tri kCoins{"+{} moedas pelo anúncio", "+{} coins for the ad", "+{} monedas por el anuncio"};
constexpr Tri kFinishMatch{"termine a partida para entrar", "finish the match to join",
                           "termina la partida para entrar"};
constexpr Tri kLeaveQueue{"saia da fila para entrar", "leave the queue to join", "sal de la cola para entrar"};
constexpr Tri kJoin{"Entrar", "Join", "Unirse"};
constexpr Tri kDismiss{"Ignorar", "Dismiss", "Ignorar"};

// A language outside the table reads index 1, the English text, instead of running past the array.
std::string_view in(const Tri& t, Lang lang) { return t[static_cast<std::size_t>(lang) < 3 ? static_cast<std::size_t>(lang) : 1]; }

// The pattern with its "{}" marks filled in order; a value never counts as
// a mark, so a nickname holding "{}" prints as typed.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string out;
    auto next = values.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Once the values run out, a further "{}" is copied as plain text.
        if (pattern[i] == '{' && i + 1 < pattern.size() && pattern[i + 1] == '}' && next != values.end()) {
            out += *next++;
            // Steps over the closing brace; the loop's own ++i passes the opening one.
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace

std::string toast_message(Lang lang, const Toast& t) {
    if (const auto* i = std::get_if<sn::Invite>(&t))
        return fill(in(kInvited, lang), {i->from, menu::mode_name(lang, static_cast<std::uint8_t>(i->mode))});
    if (const auto* r = std::get_if<sn::Request>(&t)) return fill(in(kRequest, lang), {r->nick});
    if (const auto* a = std::get_if<sn::Accepted>(&t)) return fill(in(kAccepted, lang), {a->nick});
    if (const auto* g = std::get_if<sn::Gift>(&t)) return fill(in(kGift, lang), {g->nick, shop::cosmetic_name(lang, g->skin)});
    // Coins is what remains after the four tests above. A new kind of notice needs its own test
    // before this line, or std::get throws.
    const auto& c = std::get<sn::Coins>(t);
    // The temporary number string lives until the whole expression ends, and fill has copied it by
    // then, so the view into it stays valid.
    return fill(in(kCoins, lang), {std::to_string(c.coins)});
}

std::string toast_hint(Lang lang, JoinState state) {
    if (state == JoinState::Joinable) return {};
    // Joinable has already returned, so any state but InMatch gives the queue text.
    std::string text(in(state == JoinState::InMatch ? kFinishMatch : kLeaveQueue, lang));
    // Every hint begins with an unaccented letter.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

// Touch has no key to name. The gamepad shows Y or X, and any other device gets the keyboard's F2
// or F3.
std::string chip_label(Lang lang, bool join, input::InputKind device) {
    std::string label(in(join ? kJoin : kDismiss, lang));
    if (device == input::InputKind::Touch) return label;
    const bool pad = device == input::InputKind::Gamepad;
    return label + " [" + (join ? (pad ? "Y" : "F2") : (pad ? "X" : "F3")) + "]";
}

}  // namespace kestrova::client::invite_toast
