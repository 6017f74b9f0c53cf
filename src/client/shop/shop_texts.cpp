#include "client/shop/shop_texts.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "client/menu/texts.hpp"
#include "protocol/cosmetics.hpp"

namespace kestrova::client::shop {
namespace {

struct KeyedText {
    ShopText key;
    menu::Tri text;
};

using T = ShopText;
// Sorted by key.
constexpr std::array kTexts{
    KeyedText{T::Shop, {"Loja", "Shop", "Tienda"}},
    KeyedText{T::UsualSkin, {"O de sempre", "The usual", "El de siempre"}},
    KeyedText{T::Yours, {"Seu", "Yours", "Tuyo"}},
    KeyedText{T::InUse, {"Em uso", "In use", "En uso"}},
    KeyedText{T::Prize, {"Prêmio", "Prize", "Premio"}},
    KeyedText{T::UsualDynamite, {"A de sempre", "The usual", "La de siempre"}},
    KeyedText{T::UsualCelebration, {"A de sempre", "The usual", "La de siempre"}},
    KeyedText{T::NoFrame, {"Sem moldura", "No frame", "Sin marco"}},
    KeyedText{T::UsualWheel, {"Roda de sempre", "The usual wheel", "La rueda de siempre"}},
    KeyedText{T::Taunts, {"Provocações", "Taunts", "Provocaciones"}},
    KeyedText{T::Looks, {"Visuais", "Looks", "Aspectos"}},
    KeyedText{T::Dynamite, {"Dinamites", "Dynamite", "Dinamitas"}},
    KeyedText{T::Celebrations, {"Comemorações", "Celebrations", "Celebraciones"}},
    KeyedText{T::Frames, {"Molduras", "Frames", "Marcos"}},
    KeyedText{T::Tombstones, {"Lápides", "Tombstones", "Lápidas"}},
    KeyedText{T::NoTombstone, {"Sem lápide", "No tombstone", "Sin lápida"}},
    KeyedText{T::Offline,
              {"Sem conexão: a loja abre quando o servidor responder", "Offline: the shop opens when the server answers",
               "Sin conexión: la tienda abre cuando el servidor responda"}},
    KeyedText{T::TabLooks, {"Visuais", "Looks", "Aspectos"}},
    KeyedText{T::TabShowcase, {"Vitrine", "Showcase", "Vitrina"}},
    KeyedText{T::TabPass, {"Passe", "Pass", "Pase"}},
    KeyedText{T::TabDiamonds, {"Diamantes", "Diamonds", "Diamantes"}},
    KeyedText{T::SignInToBuy, {"Entre na conta para comprar", "Sign in to buy", "Inicia sesión para comprar"}},
    KeyedText{T::ExchangeForCoins, {"Trocar por moedas", "Exchange for coins", "Cambiar por monedas"}},
    KeyedText{T::RewardedAd, {"Anúncio com recompensa", "Rewarded ad", "Anuncio con recompensa"}},
    KeyedText{T::Cancel, {"Cancelar", "Cancel", "Cancelar"}},
    KeyedText{T::NotEnoughBalance, {"Saldo insuficiente", "Not enough balance", "Saldo insuficiente"}},
    KeyedText{T::AllRarities, {"Todos", "All", "Todos"}},
    KeyedText{T::RarityCommon, {"Comum", "Common", "Común"}},
    KeyedText{T::RarityRare, {"Rara", "Rare", "Rara"}},
    KeyedText{T::RarityEpic, {"Épica", "Epic", "Épica"}},
    KeyedText{T::RarityLegendary, {"Lendária", "Legendary", "Legendaria"}},
};

static_assert(std::is_sorted(kTexts.begin(), kTexts.end(),
                             [](const KeyedText& a, const KeyedText& b) { return a.key < b.key; }));

}  // namespace

std::string_view shop_text(Lang lang, ShopText key) {
    const auto it = std::lower_bound(kTexts.begin(), kTexts.end(), key,
                                     [](const KeyedText& t, ShopText k) { return t.key < k; });
    return it != kTexts.end() && it->key == key ? it->text.pick(lang) : std::string_view{};
}

ShopText slot_name_key(std::uint8_t slot) {
    constexpr std::array<ShopText, 6> keys{T::Looks, T::Dynamite, T::Celebrations, T::Frames, T::Taunts, T::Tombstones};
    return keys[std::min<std::size_t>(slot, 5)];
}

ShopText usual_name_key(std::uint8_t slot) {
    constexpr std::array<ShopText, 6> keys{T::UsualSkin, T::UsualDynamite, T::UsualCelebration,
                                           T::NoFrame,   T::UsualWheel,    T::NoTombstone};
    return keys[std::min<std::size_t>(slot, 5)];
}

std::string buy_confirm_question(Lang lang, std::uint32_t amount, bool diamonds) {
    const menu::Tri with{"Comprar por {} diamantes?", "Buy for {} diamonds?", "¿Comprar por {} diamantes?"};
    const menu::Tri plain{"Comprar por {}?", "Buy for {}?", "¿Comprar por {}?"};
    return fmt::format(fmt::runtime((diamonds ? with : plain).pick(lang)), amount);
}

std::string cosmetic_name(Lang, std::string_view key) {
    if (!protocol::find_cosmetic(key)) return "?";
    // Until the catalogue carries worded names, the key read as words:
    // "capacete_temporada" is "Capacete temporada".
    std::string name(key);
    std::replace(name.begin(), name.end(), '_', ' ');
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

}  // namespace kestrova::client::shop
