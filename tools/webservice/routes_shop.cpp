// The shop: the player's shop view (balances, owned and worn items, the
// week's offers, the gifts left) and the four spending routes: buy, equip,
// exchange and gift. Each spending route runs in one transaction and keeps
// its answer under the request's idempotency key, so a request delivered
// twice is applied once.

#include <algorithm>

#include "protocol/cosmetics.hpp"
#include "protocol/pass.hpp"
#include "webservice/answer_write.hpp"
#include "webservice/body_read.hpp"

namespace kestrova::webservice {
namespace {

using protocol::Cosmetic;
using protocol::CosmeticSlot;
using protocol::Currency;

Currency currency_of(const Cosmetic& c) { return c.set == 0 ? Currency::Coins : Currency::Diamonds; }

bool disabled(const Call& c, std::string_view key) {
    const auto& list = c.s.options.shop_disabled;
    return std::find(list.begin(), list.end(), key) != list.end();
}

// The keys the week features: a walk of the whole catalogue, so a view finds
// them once for all its offers.
std::vector<std::string> featured_keys(const Call& c) {
    std::vector<std::string> featured;
    const auto catalogue = protocol::cosmetic_catalogue();
    for (std::size_t i : protocol::featured_items(static_cast<std::uint64_t>(protocol::week_number(c.now))))
        featured.emplace_back(catalogue[i].key);
    return featured;
}

// The week's offer of an entry: every sold coin item at its list price; the
// diamond items the week features at their discount, the rest at list price.
std::optional<protocol::Offer> offer_of(const Call& c, const Cosmetic& entry,
                                        const std::vector<std::string>& featured) {
    if (!entry.sold || disabled(c, entry.key)) return std::nullopt;
    protocol::Offer offer{std::string(entry.key), currency_of(entry), entry.price, std::nullopt};
    if (offer.currency == Currency::Diamonds) {
        if (auto price = protocol::discounted_price(entry, featured)) {
            offer.full = entry.price;
            offer.price = *price;
        }
    }
    return offer;
}

std::uint8_t gifts_left(Call& c) {
    const auto given = c.store.gifts_given(c.me(), protocol::week_number(c.now));
    return static_cast<std::uint8_t>(given >= kGiftsPerWeek ? 0 : kGiftsPerWeek - given);
}

protocol::ShopView shop_view(Call& c) {
    const auto a = c.store.account(c.me());
    if (!a) fail(401, Refused::Unauthorized);
    protocol::ShopView out;
    out.coins = a->coins;
    out.diamonds = a->diamonds;
    out.owned = c.store.owned(c.me());
    out.equipped = a->skin;
    out.dynamite = a->dynamite;
    out.celebration = a->celebration;
    out.frame = a->frame;
    out.tombstone = a->tombstone;
    out.emotes = c.store.worn_emotes(c.me());
    out.disabled = c.s.options.shop_disabled;
    const auto featured = featured_keys(c);
    for (const Cosmetic& entry : protocol::cosmetic_catalogue())
        if (auto offer = offer_of(c, entry, featured)) out.offers.push_back(std::move(*offer));
    const std::int64_t week_end = protocol::week_end(c.now);
    out.prices_change_at = week_end;
    out.offers_end_at = week_end;
    out.gifts_left = gifts_left(c);
    out.race = a->race;
    out.races_unlocked = c.store.races_unlocked(c.me());
    return out;
}

std::string shop_view_body(Call& c) { return protocol::json::write_answer(shop_view(c)); }

const Cosmetic* entry_of(std::string_view key) { return protocol::find_cosmetic(key); }

}  // namespace

// Runs a spending route once per idempotency key: a key seen in the last
// day is answered as it was then, and nothing is applied again. A refusal
// is kept whole (a few bytes); a success keeps only its status, and its
// answer, the route's view, is built again: the same bytes while nothing
// else changed, what holds now when something did.
peer::HttpReply once(Call& c, void (*apply)(Call&), std::string (*view)(Call&)) {
    const auto key = c.http.header("Idempotency-Key");
    if (key && (key->empty() || key->size() > 128)) fail(400, Refused::BadRequest);
    sql::Transaction tx(c.store.db());
    if (key)
        if (auto kept = c.store.answered(c.me(), *key, c.now - kAnswerKeepSecs)) {
            if (kept->second.empty()) return body_reply(kept->first, view(c));
            // A refusal, or a success kept whole by a service before this one.
            peer::HttpReply r;
            r.status = kept->first;
            r.headers = {{"Content-Type", "application/json"}};
            r.body = std::move(kept->second);
            return r;
        }
    peer::HttpReply reply;
    try {
        apply(c);
        reply = body_reply(200, view(c));
    } catch (const ApiFail& f) {
        // A refusal is an answer too: the same key gets it again, and the
        // work done before it is undone.
        reply = error_reply(f);
        tx.rollback();
        if (key) {
            sql::Transaction keep(c.store.db());
            c.store.keep_answer(c.me(), *key, c.now, reply.status, reply.body);
            keep.commit();
        }
        return reply;
    }
    if (key) c.store.keep_answer(c.me(), *key, c.now, reply.status, "");
    tx.commit();
    return reply;
}

namespace {

void apply_buy(Call& c) {
    const auto bought = body_of<body::ItemBought>(c);
    const std::string& key = bought.skin;
    const Currency currency = bought.currency;
    const std::uint32_t price = bought.price;
    const Cosmetic* entry = entry_of(key);
    if (!entry) fail(404, Refused::SkinUnavailable);
    // An item already owned is not charged again.
    if (c.store.owns(c.me(), key)) return;
    const auto offer = offer_of(c, *entry, featured_keys(c));
    if (!offer) fail(409, Refused::SkinUnavailable);
    if (offer->currency != currency || offer->price != price) fail(409, Refused::PriceChanged);
    auto a = *c.store.account(c.me());
    if (currency == Currency::Coins) {
        if (a.coins < price) fail(409, Refused::NotEnoughCoins);
        a.coins -= price;
    } else {
        if (std::int64_t{a.diamonds} < std::int64_t{price}) fail(409, Refused::NotEnoughDiamonds);
        a.diamonds -= static_cast<std::int32_t>(price);
    }
    c.store.set_balances(c.me(), a.coins, a.diamonds);
    c.store.add_owned(c.me(), key, c.now);
}

void apply_equip(Call& c) {
    const auto worn = body_of<body::ItemWorn>(c);
    const CosmeticSlot kind = worn.kind;
    const auto& skin = worn.skin;
    const auto& race = worn.race;
    auto a = *c.store.account(c.me());
    if (race && *race != protocol::Race::Humano) {
        const auto unlocked = c.store.races_unlocked(c.me());
        if (std::find(unlocked.begin(), unlocked.end(), *race) == unlocked.end()) fail(409, Refused::RaceLocked);
    }
    if (skin) {
        const Cosmetic* entry = entry_of(*skin);
        if (!entry) fail(409, Refused::SkinNotOwned);
        if (entry->slot != kind) fail(400, Refused::BadRequest);
        const auto owned = c.store.owned(c.me());
        if (!protocol::emote_available(owned, *skin)) fail(409, Refused::SkinNotOwned);
    }
    protocol::Looks looks;
    looks.skin = a.skin;
    looks.dynamite = a.dynamite;
    looks.celebration = a.celebration;
    looks.frame = a.frame;
    looks.tombstone = a.tombstone;
    looks.emotes = c.store.worn_emotes(c.me());
    protocol::looks_set_item(looks, kind, skin);
    a.skin = looks.skin;
    a.dynamite = looks.dynamite;
    a.celebration = looks.celebration;
    a.frame = looks.frame;
    a.tombstone = looks.tombstone;
    if (race) a.race = *race;
    c.store.set_worn(c.me(), a);
    if (kind == CosmeticSlot::Emote) c.store.set_worn_emotes(c.me(), looks.emotes);
}

void apply_exchange(Call& c) {
    const std::int64_t diamonds = std::uint32_t{body_of<body::DiamondsExchanged>(c).diamonds};
    if (diamonds < kMinExchange) fail(400, Refused::BadRequest);
    auto a = *c.store.account(c.me());
    if (std::int64_t{a.diamonds} < diamonds) fail(409, Refused::NotEnoughDiamonds);
    const std::int64_t coins = std::int64_t{a.coins} + diamonds * kCoinsPerDiamond;
    if (coins > 0xffffffffLL) fail(400, Refused::BadRequest);
    c.store.set_balances(c.me(), static_cast<std::uint32_t>(coins), a.diamonds - static_cast<std::int32_t>(diamonds));
}

void apply_gift(Call& c) {
    const auto given = body_of<body::ItemGiven>(c);
    const std::string& key = given.skin;
    const std::int64_t to = given.to;
    const std::uint32_t price = given.price;
    const auto since = c.store.friends_since(c.me(), to);
    if (!since) fail(404, Refused::NotFound);
    if (c.now - *since < kGiftFriendAgeSecs) fail(409, Refused::GiftFriendTooNew);
    const auto first = c.store.diamonds_since(c.me());
    if (!first || c.now - *first < c.s.options.gift_wait_secs) fail(403, Refused::GiftNotAllowed);
    if (gifts_left(c) == 0) fail(429, Refused::GiftLimit);
    if (c.store.owns(to, key)) fail(409, Refused::GiftOwned);
    const Cosmetic* entry = entry_of(key);
    const auto offer = entry ? offer_of(c, *entry, featured_keys(c)) : std::nullopt;
    if (!offer || offer->currency != Currency::Diamonds) fail(409, Refused::SkinUnavailable);
    if (offer->price != price) fail(409, Refused::PriceChanged);
    auto a = *c.store.account(c.me());
    if (std::int64_t{a.diamonds} < std::int64_t{price}) fail(409, Refused::NotEnoughDiamonds);
    c.store.set_balances(c.me(), a.coins, a.diamonds - static_cast<std::int32_t>(price));
    c.store.add_owned(to, key, c.now);
    c.store.record_gift(c.me(), to, key, protocol::week_number(c.now), c.now);
    c.notify(to, protocol::social_notice::Gift{a.nick, key});
}

}  // namespace

peer::HttpReply get_shop(Call& c) { return answer(shop_view(c)); }
peer::HttpReply shop_buy(Call& c) { return once(c, apply_buy, shop_view_body); }
peer::HttpReply shop_equip(Call& c) { return once(c, apply_equip, shop_view_body); }
peer::HttpReply shop_exchange(Call& c) { return once(c, apply_exchange, shop_view_body); }
peer::HttpReply shop_gift(Call& c) { return once(c, apply_gift, shop_view_body); }

}  // namespace kestrova::webservice
