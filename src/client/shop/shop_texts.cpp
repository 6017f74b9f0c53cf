/*
 * Turns the shop's keys, numbers, names and dates into sentences in Portuguese, English or
 * Spanish. Fixed sentences sit in one compile-time table ordered by key, which shop_text searches;
 * the slot functions only choose a key, so their result still has to go through shop_text to
 * become words. Sentences with values in them are templates picked by language and filled in by
 * with, and longer ones are built from shorter ones, as rewards_summary_label does with
 * reward_text. No state is kept between calls, so the functions can be called in any order.
 */
#include "client/shop/shop_texts.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "client/menu/texts.hpp"
#include "client/shop/cosmetic_names.hpp"
#include "protocol/cosmetics.hpp"
#include "protocol/web_records.hpp"

namespace kestrova::client::shop {
namespace {

using menu::Tri;

struct KeyedText {
    ShopText key;
    Tri text;
};

using T = ShopText;
// Sorted by key.
constexpr std::array kTexts{
    KeyedText{T::Shop, {"Loja", "Shop", "Tienda"}},
    KeyedText{T::UsualSkin, {"O de sempre", "The usual", "El de siempre"}},
    KeyedText{T::UsualSkinInfo, {"O mineiro de capacete amarelo, sem fantasia", "The miner in the yellow helmet, no costume", "El minero de casco amarillo, sin disfraz"}},
    KeyedText{T::Yours, {"Seu", "Yours", "Tuyo"}},
    KeyedText{T::InUse, {"Em uso", "In use", "En uso"}},
    KeyedText{T::Prize, {"Prêmio", "Prize", "Premio"}},
    KeyedText{T::CoinsOrigin, {"As moedas vêm da Ranqueada e da Campanha e ficam na sua conta", "Coins come from Ranked and the Campaign and stay on your account", "Las monedas vienen de la Clasificatoria y de la Campaña y quedan en tu cuenta"}},
    KeyedText{T::CoinsSources, {"Moedas: Ranqueada (10 a 80 por partida) e Campanha (cada fase, chefe e Amostra paga uma vez)", "Coins: Ranked (10 to 80 a match) and the Campaign (each level, boss and Sample pays once)", "Monedas: Clasificatoria (10 a 80 por partida) y Campaña (cada fase, jefe y Muestra paga una vez)"}},
    KeyedText{T::ParodyNote, {"Paródias. Nenhuma pessoa citada tem relação com o jogo.", "Parodies. No one referenced is affiliated with the game.", "Parodias. Ninguna persona citada tiene relación con el juego."}},
    KeyedText{T::SeasonGoldReward, {"Prêmio de quem chega a Ouro numa temporada da Ranqueada", "Reward for reaching Gold in a Ranked season", "Premio para quien llega a Oro en una temporada de la Clasificatoria"}},
    KeyedText{T::LookGone, {"Esse visual saiu da loja", "That look is no longer in the shop", "Ese aspecto salió de la tienda"}},
    KeyedText{T::NotOwnedYet, {"Você ainda não tem esse visual", "You don't own that look yet", "Aún no tienes ese aspecto"}},
    KeyedText{T::BackToUsualSkin, {"De volta ao mineiro de sempre", "Back to the usual miner", "De vuelta al minero de siempre"}},
    KeyedText{T::UsualDynamite, {"A de sempre", "The usual", "La de siempre"}},
    KeyedText{T::UsualDynamiteInfo, {"A dinamite vermelha, amarrada com corda", "The red dynamite, tied with rope", "La dinamita roja, atada con cuerda"}},
    KeyedText{T::BackToUsualDynamite, {"De volta à dinamite de sempre", "Back to the usual dynamite", "De vuelta a la dinamita de siempre"}},
    KeyedText{T::UsualCelebration, {"A de sempre", "The usual", "La de siempre"}},
    KeyedText{T::UsualCelebrationInfo, {"O mineiro pula de alegria no fim da rodada", "The miner jumps for joy at the end of the round", "El minero salta de alegría al final de la ronda"}},
    KeyedText{T::BackToUsualCelebration, {"De volta à comemoração de sempre", "Back to the usual celebration", "De vuelta a la celebración de siempre"}},
    KeyedText{T::NoFrame, {"Sem moldura", "No frame", "Sin marco"}},
    KeyedText{T::NoFrameInfo, {"O cartão do jogador com a borda de sempre", "The player card with the usual border", "La tarjeta del jugador con el borde de siempre"}},
    KeyedText{T::BackToNoFrame, {"Cartão sem moldura", "Card without a frame", "Tarjeta sin marco"}},
    KeyedText{T::UsualWheel, {"Roda de sempre", "The usual wheel", "La rueda de siempre"}},
    KeyedText{T::UsualWheelInfo, {"Oi, Boa!, Ops e Bom jogo, que todo mundo tem", "Hi, Nice!, Oops and Good game, which everyone has", "Hola, ¡Bien!, Uy y Buen juego, que todos tienen"}},
    KeyedText{T::BackToUsualWheel, {"De volta às provocações de sempre", "Back to the usual taunts", "De vuelta a las provocaciones de siempre"}},
    KeyedText{T::WheelHoldsFour, {"A roda tem 4: a que você põe entra no lugar da mais antiga", "Your wheel holds 4: the one you add replaces the oldest", "La rueda tiene 4: la que pones reemplaza a la más antigua"}},
    KeyedText{T::Taunts, {"Provocações", "Taunts", "Provocaciones"}},
    KeyedText{T::Looks, {"Visuais", "Looks", "Aspectos"}},
    KeyedText{T::Dynamite, {"Dinamites", "Dynamite", "Dinamitas"}},
    KeyedText{T::Celebrations, {"Comemorações", "Celebrations", "Celebraciones"}},
    KeyedText{T::Frames, {"Molduras", "Frames", "Marcos"}},
    KeyedText{T::Tombstones, {"Lápides", "Tombstones", "Lápidas"}},
    KeyedText{T::NoTombstone, {"Sem lápide", "No tombstone", "Sin lápida"}},
    KeyedText{T::NoTombstoneInfo, {"Quem morre não deixa nada no chão", "Nothing is left on the ground when you fall", "Quien muere no deja nada en el suelo"}},
    KeyedText{T::BackToNoTombstone, {"Sem lápide na arena", "No tombstone in the arena", "Sin lápida en la arena"}},
    KeyedText{T::TombstoneInfo, {"Fica no chão onde você caiu, só de enfeite: não bloqueia nada", "Stays on the ground where you fell, just for show: it blocks nothing", "Queda en el suelo donde caíste, solo de adorno: no bloquea nada"}},
    KeyedText{T::DynamiteInfo, {"Muda só a dinamite comum: a remota, a de broca e a de pólvora continuam iguais", "Only changes the regular dynamite: remote, drill and black powder stay the same", "Solo cambia la dinamita común: la remota, la de taladro y la de pólvora siguen igual"}},
    KeyedText{T::Offline, {"Sem conexão: a loja abre quando o servidor responder", "Offline: the shop opens when the server answers", "Sin conexión: la tienda abre cuando el servidor responda"}},
    KeyedText{T::ClanGoalPrize, {"Prêmio da faixa Ouro da meta do clã", "Prize of the clan goal's Gold tier", "Premio del nivel Oro de la meta del clan"}},
    KeyedText{T::SeasonPassReward, {"Prêmio do Passe de Temporada", "Season Pass reward", "Premio del Pase de Temporada"}},
    KeyedText{T::TabLooks, {"Visuais", "Looks", "Aspectos"}},
    KeyedText{T::TabShowcase, {"Vitrine", "Showcase", "Vitrina"}},
    KeyedText{T::TabPass, {"Passe", "Pass", "Pase"}},
    KeyedText{T::TabDiamonds, {"Diamantes", "Diamonds", "Diamantes"}},
    KeyedText{T::ShowcaseExclusives, {"Exclusivos da vitrine: só diamantes, nunca moedas", "Showcase exclusives: diamonds only, never coins", "Exclusivos de la vitrina: solo diamantes, nunca monedas"}},
    KeyedText{T::ShowcaseEmpty, {"A vitrine está vazia por enquanto", "The showcase is empty for now", "La vitrina está vacía por ahora"}},
    KeyedText{T::SignInToBuy, {"Entre na conta para comprar", "Sign in to buy", "Inicia sesión para comprar"}},
    KeyedText{T::BalancesStay, {"Moedas e diamantes ficam na sua conta", "Coins and diamonds stay on your account", "Las monedas y los diamantes quedan en tu cuenta"}},
    KeyedText{T::PassLoading, {"Carregando o passe…", "Loading the pass…", "Cargando el pase…"}},
    KeyedText{T::NoPassThisSeason, {"Esta temporada não tem passe", "This season has no pass", "Esta temporada no tiene pase"}},
    KeyedText{T::PassComesWithSeason, {"O passe vem junto com a temporada da Ranqueada. Quando houver um, ele aparece aqui", "The pass comes with the Ranked season. When there is one, it shows up here", "El pase viene con la temporada de la Clasificatoria. Cuando haya uno, aparece aquí"}},
    KeyedText{T::PassLoadFailed, {"Não deu para carregar o passe. Tente de novo daqui a pouco", "Couldn't load the pass. Try again in a moment", "No se pudo cargar el pase. Inténtalo de nuevo en un momento"}},
    KeyedText{T::MaxLevel, {"Nível máximo", "Max level", "Nivel máximo"}},
    KeyedText{T::PaidTrackOn, {"Trilha paga ativa", "Paid track on", "Pista de pago activa"}},
    KeyedText{T::FreeTrackOnly, {"Só a trilha grátis", "Free track only", "Solo la pista gratis"}},
    KeyedText{T::OnlyRankedXp, {"Só a Ranqueada dá XP. Missões não entram no teto do dia", "Only Ranked gives XP. Missions don't count toward the daily cap", "Solo la Clasificatoria da XP. Las misiones no cuentan para el tope del día"}},
    KeyedText{T::PassFromNewerVersion, {"Este passe é de uma versão mais nova do jogo. Atualize para vê-lo", "This pass is from a newer version of the game. Update to see it", "Este pase es de una versión más nueva del juego. Actualiza para verlo"}},
    KeyedText{T::PassMainLook, {"Visual principal do passe: nunca volta à loja", "The pass's main look: it never comes back to the shop", "El aspecto principal del pase: no vuelve nunca a la tienda"}},
    KeyedText{T::PaidTrack, {"Trilha paga", "Paid track", "Pista de pago"}},
    KeyedText{T::PaidTrackInfo, {"Libera a trilha paga e entrega agora o que você já alcançou. Enter pergunta; Enter de novo compra", "Unlocks the paid track and delivers what you've already reached. Enter asks; Enter again buys", "Desbloquea la pista de pago y entrega ya lo que alcanzaste. Enter pregunta; Enter otra vez compra"}},
    KeyedText{T::PaidTrackUnlocked, {"Trilha paga liberada!", "Paid track unlocked!", "¡Pista de pago desbloqueada!"}},
    KeyedText{T::Daily, {"Diária", "Daily", "Diaria"}},
    KeyedText{T::Weekly, {"Semanal", "Weekly", "Semanal"}},
    KeyedText{T::DailyMissionInfo, {"Missão diária: vira à meia-noite (horário de Brasília). Só partidas da Ranqueada contam", "Daily mission: resets at midnight (Brasília time). Only Ranked matches count", "Misión diaria: cambia a medianoche (hora de Brasilia). Solo cuentan las partidas de la Clasificatoria"}},
    KeyedText{T::WeeklyMissionInfo, {"Missão semanal: vira na segunda-feira (horário de Brasília). Só partidas da Ranqueada contam", "Weekly mission: resets on Monday (Brasília time). Only Ranked matches count", "Misión semanal: cambia el lunes (hora de Brasilia). Solo cuentan las partidas de la Clasificatoria"}},
    KeyedText{T::MissionDone, {"Feita", "Done", "Hecha"}},
    KeyedText{T::PassTrack, {"Trilha do passe", "Pass track", "Pista del pase"}},
    KeyedText{T::Free, {"Grátis", "Free", "Gratis"}},
    KeyedText{T::Paid, {"Paga", "Paid", "De pago"}},
    KeyedText{T::TrackInfo, {"Grátis à esquerda, paga à direita. A recompensa cai na conta sozinha quando o nível sobe", "Free on the left, paid on the right. Each reward lands on your account when the level goes up", "Gratis a la izquierda, de pago a la derecha. La recompensa llega sola al subir de nivel"}},
    KeyedText{T::TierInfo, {"A recompensa cai na conta sozinha quando o nível sobe", "The reward lands on your account when the level goes up", "La recompensa llega sola a la cuenta al subir de nivel"}},
    KeyedText{T::Show, {"Ver", "Show", "Ver"}},
    KeyedText{T::Hide, {"Ocultar", "Hide", "Ocultar"}},
    KeyedText{T::PastToggleInfo, {"Mostra ou esconde os níveis que você já passou", "Shows or hides the levels you've already passed", "Muestra u oculta los niveles que ya pasaste"}},
    KeyedText{T::DailyXpCap, {"Você chegou ao limite de XP de partidas de hoje", "You hit today's match XP cap", "Llegaste al límite de XP de partidas de hoy"}},
    KeyedText{T::ExchangeForCoins, {"Trocar por moedas", "Exchange for coins", "Cambiar por monedas"}},
    KeyedText{T::ExchangeInfo, {"10 moedas por diamante, a partir de 10 diamantes. A troca só vai de diamantes para moedas", "10 coins per diamond, from 10 diamonds. The exchange only goes from diamonds to coins", "10 monedas por diamante, desde 10 diamantes. El cambio solo va de diamantes a monedas"}},
    KeyedText{T::RewardedAd, {"Anúncio com recompensa", "Rewarded ad", "Anuncio con recompensa"}},
    KeyedText{T::WatchAd, {"Ver anúncio", "Watch ad", "Ver anuncio"}},
    KeyedText{T::ComeBackTomorrow, {"Volte amanhã", "Come back tomorrow", "Vuelve mañana"}},
    KeyedText{T::DiamondsInfo, {"Diamantes compram a vitrine e o Passe, e viram moedas na troca", "Diamonds buy the showcase and the Pass, and turn into coins in the exchange", "Los diamantes compran la vitrina y el Pase, y se vuelven monedas en el cambio"}},
    KeyedText{T::Buy, {"Comprar", "Buy", "Comprar"}},
    KeyedText{T::Use, {"Usar", "Use", "Usar"}},
    KeyedText{T::ShowcaseExclusive, {"Exclusivo da vitrine", "Showcase exclusive", "Exclusivo de la vitrina"}},
    KeyedText{T::DiamondsWord, {"diamantes", "diamonds", "diamantes"}},
    KeyedText{T::Exchange, {"Trocar", "Exchange", "Cambiar"}},
    KeyedText{T::Cancel, {"Cancelar", "Cancel", "Cancelar"}},
    KeyedText{T::NotEnoughBalance, {"Saldo insuficiente", "Not enough balance", "Saldo insuficiente"}},
    KeyedText{T::YouHave, {"Você tem", "You have", "Tienes"}},
    KeyedText{T::ExchangeForMissing, {"Troque diamantes pelas moedas que faltam: cada diamante vale 10 moedas", "Exchange diamonds for the missing coins: each diamond is worth 10 coins", "Cambia diamantes por las monedas que faltan: cada diamante vale 10 monedas"}},
    KeyedText{T::EnoughForPurchase, {"Dá para esta compra", "Enough for this purchase", "Alcanza para esta compra"}},
    KeyedText{T::DiamondsOrigin, {"Diamantes vêm da trilha do Passe de Temporada: suba de nível jogando a Ranqueada", "Diamonds come from the Season Pass track: level up by playing Ranked", "Los diamantes vienen de la pista del Pase de Temporada: sube de nivel jugando la Clasificatoria"}},
    KeyedText{T::ExchangeInDiamondsTab, {"Na parte Diamantes dá para trocar diamantes por moedas", "In the Diamonds tab you can exchange diamonds for coins", "En la parte Diamantes puedes cambiar diamantes por monedas"}},
    KeyedText{T::BalanceCoversNow, {"Agora o saldo cobre a compra", "Your balance covers it now", "Ahora el saldo alcanza para la compra"}},
    KeyedText{T::GotIt, {"Entendi", "Got it", "Entendido"}},
    KeyedText{T::GiveAsGift, {"Dar de presente", "Give as a gift", "Regalar"}},
    KeyedText{T::GiftKeyHint, {"G: dar de presente", "G: give as a gift", "G: regalar"}},
    KeyedText{T::PreviousFriends, {"Amigos anteriores", "Previous friends", "Amigos anteriores"}},
    KeyedText{T::MoreFriends, {"Mais amigos", "More friends", "Más amigos"}},
    KeyedText{T::PickFriend, {"Escolha o amigo: o item vai direto para a conta dele, e você paga em diamantes", "Pick the friend: the item goes straight to their account, and you pay in diamonds", "Elige al amigo: el objeto va directo a su cuenta, y tú pagas en diamantes"}},
    KeyedText{T::NoFriendCanReceive, {"Nenhum amigo pode receber ainda: a amizade precisa ter 7 dias", "No friend can receive one yet: the friendship must be 7 days old", "Ningún amigo puede recibir todavía: la amistad debe tener 7 días"}},
    KeyedText{T::NotNow, {"Agora não", "Not now", "Ahora no"}},
    KeyedText{T::AllRarities, {"Todos", "All", "Todos"}},
    KeyedText{T::RarityCommon, {"Comum", "Common", "Común"}},
    KeyedText{T::RarityRare, {"Rara", "Rare", "Rara"}},
    KeyedText{T::RarityEpic, {"Épica", "Epic", "Épica"}},
    KeyedText{T::RarityLegendary, {"Lendária", "Legendary", "Legendaria"}},
};

// shop_text finds rows by binary search, so a row out of order could make keys come back empty;
// this stops the build instead. A new text goes where its key's number puts it. Equal neighbours
// pass the check, and the search would then return the first of them.
static_assert(std::is_sorted(kTexts.begin(), kTexts.end(),
                             [](const KeyedText& a, const KeyedText& b) { return a.key < b.key; }));

// Pulls a slot above 5 back to 5, so a slot of 9 gives the last key instead of reading past the
// array. A seventh slot needs a longer array, a higher limit here and a new entry in each caller.
ShopText by_slot(std::uint8_t slot, const std::array<ShopText, 6>& keys) { return keys[std::min<std::size_t>(slot, 5)]; }

// Fills the {} marks of the chosen template in order. The pattern is known only at run time, so
// fmt can't check it while compiling: a template with more marks than values throws
// fmt::format_error when that language is shown. Each translation has to take the values in the
// order of the arguments, or number its marks.
std::string with(Lang lang, Tri form, auto&&... values) {
    return fmt::format(fmt::runtime(form.pick(lang)), values...);
}

}  // namespace

std::string_view shop_text(Lang lang, ShopText key) {
    // Key numbers have gaps, so a key can't serve as an index and has to be searched for.
    const auto it = std::lower_bound(kTexts.begin(), kTexts.end(), key,
                                     [](const KeyedText& t, ShopText k) { return t.key < k; });
    // A number in a gap stops at the next row: 80 lands on DiamondsInfo, which is 88, and the
    // comparison turns it into an empty text. A number past RarityLegendary gives end(), which
    // must be tested before it is read.
    return it != kTexts.end() && it->key == key ? it->text.pick(lang) : std::string_view{};
}

// The place in the list is the slot number. The three functions below and the word list in
// cosmetic_title follow the same order, so a change of slot numbers has to reach all of them.
ShopText slot_name_key(std::uint8_t slot) {
    return by_slot(slot, {T::Looks, T::Dynamite, T::Celebrations, T::Frames, T::Taunts, T::Tombstones});
}

// Slots 3 and 5 name an absence, since going without a frame or a tombstone is the default there,
// while the other slots name a default item.
ShopText usual_name_key(std::uint8_t slot) {
    return by_slot(slot, {T::UsualSkin, T::UsualDynamite, T::UsualCelebration, T::NoFrame, T::UsualWheel,
                          T::NoTombstone});
}

// A slot above 5 gets the tombstone text here. The detail panel replaces such a slot with 0 before
// it calls, so it shows the skin text instead.
ShopText usual_info_key(std::uint8_t slot) {
    return by_slot(slot, {T::UsualSkinInfo, T::UsualDynamiteInfo, T::UsualCelebrationInfo, T::NoFrameInfo,
                          T::UsualWheelInfo, T::NoTombstoneInfo});
}

ShopText back_to_usual_key(std::uint8_t slot) {
    return by_slot(slot, {T::BackToUsualSkin, T::BackToUsualDynamite, T::BackToUsualCelebration, T::BackToNoFrame,
                          T::BackToUsualWheel, T::BackToNoTombstone});
}

// A coin price is written as a bare number, so only the diamond template names its currency. The
// flag changes the wording alone; the detail panel gets it from currency == 1.
std::string buy_confirm_question(Lang lang, std::uint32_t amount, bool diamonds) {
    if (diamonds) return with(lang, {"Comprar por {} diamantes?", "Buy for {} diamonds?", "¿Comprar por {} diamantes?"}, amount);
    return with(lang, {"Comprar por {}?", "Buy for {}?", "¿Comprar por {}?"}, amount);
}

// Works in whole UTC days and asks for no time zone, so one moment gives the same day on every
// machine. Years are counted from 1 March, which puts the leap day at the end of the year. The
// numbers in the comments below follow 1700000000, which comes out as 14/11.
std::string format_day_month(Lang lang, std::int64_t unix_secs) {
    // The civil calendar from a day count; floor division keeps the times
    // before 1970 on the day before.
    const auto floor_div = [](std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
    // Day number counted from 1 March of year 0, which lies 719468 days before 1 January 1970.
    // 1700000000 is in day 19675, so z is 739143. One second before 1970 gives day -1, where plain
    // division would give 0 and show 01/01 instead of 31/12.
    const std::int64_t z = floor_div(unix_secs, 86400) + 719468;
    // An era is 400 years, or 146097 days, after which the calendar repeats. 739143 is in era 5.
    // Floor division keeps doe between 0 and 146096 even for a negative z.
    const std::int64_t era = floor_div(z, 146097);
    const std::int64_t doe = z - era * 146097;
    // Year of the era, 0 to 399. Leap days come off first so that dividing by 365 works: one for
    // every 1460 days, with one given back per 36524-day century. The last term matters only for
    // doe 146096, the era's final day, where 146000 / 365 would give year 400; with it, 145999 /
    // 365 gives 399. Here doe is 8658, so (8658 - 5) / 365 is 23.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    // Day of the year from 1 March, 0 to 365: 8658 - (8395 + 5 - 0) = 258.
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month counted from March as 0. March to July and August to December each last 153 days, so
    // this fraction finds the month without a table: (5 * 258 + 2) / 153 is 8.
    const std::int64_t mp = (5 * doy + 2) / 153;
    // (153 * mp + 2) / 5 is the number of days before month mp, 245 for month 8, so 258 - 245 + 1
    // gives day 14.
    const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
    // Turns March-based months into calendar ones: 8 becomes 11, while 10 and 11 become January
    // and February.
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    if (lang == Lang::En) return fmt::format("{:02}/{:02}", month, day);
    return fmt::format("{:02}/{:02}", day, month);
}

// The moment is formatted as it comes, because the sentence names the day of the change itself.
// The detail panel's weekly offer says "until" and takes a day off first.
std::string prices_change_text(Lang lang, std::int64_t unix_secs) {
    return with(lang,
                {"Os preços dos visuais mudam em {}", "Look prices change on {}", "Los precios de los aspectos cambian el {}"},
                format_day_month(lang, unix_secs));
}

std::string cosmetic_name(Lang lang, std::string_view key) {
    const Tri* name = worded_cosmetic_name(key);
    return name ? std::string(name->pick(lang)) : "?";
}

// The catalogue entry is needed for its slot, which picks the word; a key without an entry ends
// before any name is looked up.
std::string cosmetic_title(Lang lang, std::string_view key) {
    const protocol::Cosmetic* entry = protocol::find_cosmetic(key);
    if (!entry) return "?";
    const std::string name = cosmetic_name(lang, key);
    // Indexed by slot. Place 0 stays empty because a skin carries no word, and it keeps the other
    // words lined up with slots 1 to 5.
    constexpr std::array<Tri, 6> words{{
        {},
        {"dinamite", "dynamite", "dinamita"},
        {"comemoração", "celebration", "celebración"},
        {"moldura", "frame", "marco"},
        {"provocação", "taunt", "provocación"},
        {"lápide", "tombstone", "lápida"},
    }};
    const auto slot = std::min<std::size_t>(static_cast<std::size_t>(entry->slot), words.size() - 1);
    if (slot == 0) return name;
    const std::string_view word = words[slot].pick(lang);
    // English puts the kind after the name and the other two languages put it before: a frame
    // called Lava would read "Lava frame" or "moldura Lava".
    return lang == Lang::En ? fmt::format("{} {}", name, word) : fmt::format("{} {}", word, name);
}

// Coins and diamonds use only the amount and an item uses only the key, so the unused field can
// keep its default. Item leaves the switch instead of returning, and so would a kind value outside
// the three cases; both end at the name lookup.
std::string reward_text(Lang lang, const Reward& reward) {
    switch (reward.kind) {
        case protocol::RewardKind::Coins: return with(lang, {"{} moedas", "{} coins", "{} monedas"}, reward.amount);
        case protocol::RewardKind::Diamonds:
            return with(lang, {"{} diamantes", "{} diamonds", "{} diamantes"}, reward.amount);
        case protocol::RewardKind::Item: break;
    }
    return cosmetic_name(lang, reward.key);
}

// Collects the rewards as ready phrases first, so the joining need not know their kinds. In
// English, 500 coins, 5 diamonds and the title Lava frame give "Paid track unlocked! Received: 500
// coins, 5 diamonds and Lava frame". Zero amounts add no phrase. The titles are used as given, so
// they must already be in the right language.
std::string rewards_summary_label(Lang lang, std::uint32_t coins, std::uint32_t diamonds,
                                  const std::vector<std::string>& item_titles) {
    std::vector<std::string> parts;
    if (coins != 0) parts.push_back(reward_text(lang, {protocol::RewardKind::Coins, coins}));
    if (diamonds != 0) parts.push_back(reward_text(lang, {protocol::RewardKind::Diamonds, diamonds}));
    parts.insert(parts.end(), item_titles.begin(), item_titles.end());
    const std::string_view heading = shop_text(lang, T::PaidTrackUnlocked);
    // With nothing delivered the heading stands alone, which also keeps parts[0] and parts.back()
    // below off an empty vector.
    if (parts.empty()) return std::string(heading);
    const std::string_view word = Tri{"Recebido", "Received", "Recibido"}.pick(lang);
    // Without this case a single phrase would be printed twice, as the head and as the last part.
    if (parts.size() == 1) return fmt::format("{} {}: {}", heading, word, parts[0]);
    std::string head = parts[0];
    // Leaves the last phrase for the joining word. With three phrases only phrase 1 is added here,
    // and with two the loop does nothing, giving "500 coins and 5 diamonds".
    for (std::size_t i = 1; i + 1 < parts.size(); ++i) head += ", " + parts[i];
    return fmt::format("{} {}: {} {} {}", heading, word, head, Tri{"e", "and", "y"}.pick(lang), parts.back());
}

// The name goes in as a value and not as part of the template, so braces inside it are printed as
// they are.
std::string item_received_text(Lang lang, std::string_view name) {
    return with(lang, {"{} é seu!", "{} is yours!", "¡{} es tuyo!"}, name);
}

std::string now_wearing_text(Lang lang, std::string_view name) {
    return with(lang, {"Em uso: {}", "Now wearing: {}", "En uso: {}"}, name);
}

// Both numbers come from the caller and nothing is worked out here. They have the same type, so
// swapping them would compile and read backwards.
std::string exchange_done_text(Lang lang, std::uint32_t diamonds, std::uint32_t coins) {
    return with(lang,
                {"Troca feita: {} diamantes viraram {} moedas", "Done: {} diamonds became {} coins",
                 "Cambio hecho: {} diamantes se volvieron {} monedas"},
                diamonds, coins);
}

// Friend first, then item, in all three templates. Both are string views, so the compiler won't
// notice them the wrong way round.
std::string gift_sent_text(Lang lang, std::string_view friend_nick, std::string_view name) {
    return with(lang, {"Presente enviado para {}: {}", "Gift sent to {}: {}", "Regalo enviado a {}: {}"}, friend_nick,
                name);
}

// Sorts a copy, so the caller's list keeps its order and a position in one list need not match the
// other. The header only forward-declares MissionView, so code that uses the result needs its full
// definition.
std::vector<protocol::MissionView> sorted_missions(const std::vector<protocol::MissionView>& missions) {
    std::vector<protocol::MissionView> out = missions;
    std::stable_sort(out.begin(), out.end(), [](const protocol::MissionView& a, const protocol::MissionView& b) {
        // The order comes from the numeric values of the period, so daily must stay the lower one.
        // A weekly mission in slot 0 followed by daily ones in slots 1 and 0 comes out as daily 0,
        // daily 1, weekly 0.
        if (a.period != b.period) return static_cast<int>(a.period) < static_cast<int>(b.period);
        return a.slot < b.slot;
    });
    return out;
}

}  // namespace kestrova::client::shop
