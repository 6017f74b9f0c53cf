/*
 * Turns the online menus' state and the cosmetic catalogue into the shop page's rows, and a row
 * into its words. The catalogue is filtered and blended into item lists first, the tab's rows are
 * built around such a list, and the words are looked up later, one row at a time. A row carries
 * only a kind, a small argument and an id, so its words and status are worked out from the state
 * as it is at that moment. Apart from one process-wide flag nothing is kept between calls.
 */
#include "client/shop/rows.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <span>

#include "client/menu/texts.hpp"
#include "client/records/online_ui.hpp"
#include "client/shop/pass_texts.hpp"
#include "client/shop/pass_tiers.hpp"
#include "client/shop/shop_texts.hpp"
#include "protocol/cosmetics.hpp"

namespace kestrova::client::shop {
namespace {

using protocol::Cosmetic;
using protocol::ShopView;
using K = ShopRowKind;
using S = ShopItemStatus::Kind;

// Relaxed access is enough, as the flag guards no other data.
std::atomic<bool> g_shows_all{false};

// How many entries of each kind the shop shows; skins have no limit.
constexpr std::array<std::uint16_t, 6> kSlotLimits{0xffff, 5, 6, 9, 14, 4};

// The result indexes six-entry arrays (the limits and the seen flags), so a new slot needs those
// arrays, the loops up to 6 and slot_empty extended with it.
std::uint8_t slot_of(const Cosmetic& c) { return static_cast<std::uint8_t>(c.slot); }

bool contains(std::span<const std::string> keys, std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool owned_in(const ShopView& view, std::string_view key) { return protocol::emote_available(view.owned, key); }

// Splits the catalogue between the two item tabs: every entry that is no skin goes to the
// Showcase, sold or not, while a skin needs both set 1 and to be sold. A set 1 skin that is not
// sold stays in the Looks tab.
bool in_showcase(const Cosmetic& c) { return (c.set == 1 && c.sold) || c.slot != protocol::CosmeticSlot::Skin; }

// The order of the tests decides. The limit comes first and hides even an owned item: in slot 1,
// kind positions 0 to 4 pass and 5 does not. A disabled key is hidden although owned, and an owned
// one shows without an offer. With no view yet, the catalogue's own sold mark decides alone.
bool visible(const std::optional<ShopView>& view, const Cosmetic& c, std::size_t index, bool show_all) {
    if (!show_all && !g_shows_all.load(std::memory_order_relaxed) && protocol::cosmetic_kind_index(index) >= kSlotLimits[slot_of(c)]) return false;
    if (!view) return c.sold != 0;
    if (contains(view->disabled, c.key)) return false;
    if (owned_in(*view, c.key)) return true;
    return c.sold && protocol::find_offer(view->offers, c.key);
}

protocol::Looks worn(const ShopView& view) { return protocol::looks_from(view); }

// Falls back without touching the stored choice, so a chosen slot that drops out of the list is
// shown again once it returns. An empty list gives 0.
std::uint8_t shown_slot(const online_menu::OnlineUi& ui, const std::vector<std::size_t>& list) {
    const auto slots = shop_slots_present(list);
    if (slots.empty()) return 0;
    const std::uint8_t chosen = ui.shop_ui.chosen_slot;
    return std::find(slots.begin(), slots.end(), chosen) != slots.end() ? chosen : slots.front();
}

// Slot 4 holds a list where the others hold one optional key, and any slot from 5 up reads the
// tombstone.
bool slot_empty(const ShopView& view, std::uint8_t slot) {
    switch (slot) {
        case 0: return !view.equipped;
        case 1: return !view.dynamite;
        case 2: return !view.celebration;
        case 3: return !view.frame;
        case 4: return view.emotes.empty();
        default: return !view.tombstone;
    }
}

// Only a pass of the season whose tracks the client carries lists rows.
void pass_rows(const PassUi& pass, std::vector<ShopRow>& rows) {
    if (!pass.view || pass.view->season != static_cast<std::int32_t>(PASS_TRACKS_SEASON)) return;
    if (!pass.view->premium) rows.push_back({K::PassBuy});
    // The position travels in the row's one-byte argument, so missions past 255 get no row instead
    // of wrapping onto earlier ones.
    for (std::size_t i = 0; i < pass.view->missions.size() && i < 256; ++i)
        rows.push_back({K::PassMission, static_cast<std::uint8_t>(i)});
    rows.push_back({K::PassTrackHeader});
    const auto tracks = pass_tracks();
    // Asked with false whatever show_past says: the toggle's presence depends on the level and the
    // tracks only, so it does not vanish once the past tiers are open.
    if (pass_tiers_window(tracks, pass.view->level, false).start > 0) rows.push_back({K::PassPastToggle});
    for (std::uint8_t level : pass_tiers_window(tracks, pass.view->level, pass.show_past).levels)
        rows.push_back({K::PassTier, level});
}

}  // namespace

bool shop_shows_all() { return g_shows_all.load(std::memory_order_relaxed); }
void set_shop_shows_all(bool on) { g_shows_all.store(on, std::memory_order_relaxed); }

// With 37 diamonds the top is 30, so a stored 50 gives 30 and a stored 0 gives 10. The early
// return also keeps the clamp's upper bound from falling below its lower one, and means that 10
// comes back even when the balance can't pay it.
std::uint32_t exchange_amount(const online_menu::OnlineUi& ui) {
    if (!ui.shop || ui.shop->diamonds < 10) return 10;
    const auto most = static_cast<std::uint32_t>(ui.shop->diamonds / 10 * 10);
    return std::clamp<std::uint32_t>(ui.shop_ui.exchange_amount, 10, most);
}

// Groups of 2, 1 and 0 entries sit at 0.25 and 0.75, at 0.5, and nowhere, which gives first,
// second, first group. An empty group never reaches the division by its size.
std::vector<std::size_t> blend_groups(const std::array<std::vector<std::size_t>, 3>& groups) {
    struct Placed {
        float at;
        std::uint8_t group;
        std::size_t index;
    };
    std::vector<Placed> placed;
    for (std::uint8_t g = 0; g < 3; ++g) {
        const auto n = static_cast<float>(groups[g].size());
        for (std::size_t k = 0; k < groups[g].size(); ++k)
            placed.push_back({(static_cast<float>(k) + 0.5f) / n, g, groups[g][k]});
    }
    // Within one group the positions rise with k, so position and group settle the order and an
    // unstable sort will do.
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.at != b.at ? a.at < b.at : a.group < b.group;
    });
    std::vector<std::size_t> out;
    out.reserve(placed.size());
    for (const Placed& p : placed) out.push_back(p.index);
    return out;
}

std::vector<std::size_t> shop_item_list(const std::optional<ShopView>& view, bool showcase, bool show_all_looks) {
    const auto catalogue = protocol::cosmetic_catalogue();
    std::vector<std::size_t> out;
    std::array<std::vector<std::size_t>, 3> groups;
    for (std::uint8_t rarity = 0; rarity < 4; ++rarity) {
        // The buffers are reused for each rarity; without clearing, the entries of the earlier
        // ones would be listed again.
        for (auto& g : groups) g.clear();
        for (std::size_t i = 0; i < catalogue.size(); ++i) {
            const Cosmetic& c = catalogue[i];
            // The group test also guards the index into the three groups below. An entry with a
            // group above 2, or a rarity above 3, appears in neither tab.
            if (c.rarity != rarity || c.group > 2 || in_showcase(c) != showcase) continue;
            if (visible(view, c, i, show_all_looks)) groups[c.group].push_back(i);
        }
        const auto blended = blend_groups(groups);
        out.insert(out.end(), blended.begin(), blended.end());
    }
    return out;
}

// Looping over the slots, not the items, gives ascending order whatever order the items come in.
// Indices past the catalogue are skipped.
std::vector<std::uint8_t> shop_slots_present(const std::vector<std::size_t>& items) {
    std::array<bool, 6> seen{};
    const auto catalogue = protocol::cosmetic_catalogue();
    for (std::size_t i : items)
        if (i < catalogue.size()) seen[slot_of(catalogue[i])] = true;
    std::vector<std::uint8_t> out;
    for (std::uint8_t s = 0; s < 6; ++s)
        if (seen[s]) out.push_back(s);
    return out;
}

std::uint8_t shop_shown_slot(const online_menu::OnlineUi& ui) {
    if (ui.shop_ui.tab != 1) return 0;
    // shop_rows finds its slot from a list built with the same arguments; keep the two alike, or
    // the filter's label would name another slot than the one listed.
    return shown_slot(ui, shop_item_list(ui.shop, true));
}

// The first match wins: worn, owned, not sold, no offer, being confirmed, for sale. An index past
// the catalogue reads as Unavailable, the default.
ShopItemStatus item_shop_status(const online_menu::OnlineUi& ui, std::size_t index) {
    const auto catalogue = protocol::cosmetic_catalogue();
    if (index >= catalogue.size()) return {};
    const Cosmetic& c = catalogue[index];
    if (!ui.shop) return {c.sold ? S::Unavailable : S::NotSold};
    const ShopView& view = *ui.shop;
    if (protocol::looks_has_item(worn(view), c.slot, c.key)) return {S::Worn};
    if (owned_in(view, c.key)) return {S::Owned};
    if (!c.sold) return {S::NotSold};
    const protocol::Offer* offer = protocol::find_offer(view.offers, c.key);
    if (!offer) return {S::Unavailable};
    const auto currency = static_cast<std::uint8_t>(offer->currency);
    // The armed purchase must match item, currency and price. If the offer's price changes after
    // the first press, the row goes back to ForSale and never asks about the old price.
    if (const auto* buy = ui.shop_ui.confirm ? std::get_if<protocol::shop_deal::Buy>(&*ui.shop_ui.confirm) : nullptr;
        buy && buy->skin == index && buy->currency == offer->currency && buy->price == offer->price)
        return {S::Confirming, offer->price, currency};
    // Both sides are widened to signed 64 bits, so a negative balance stays below any price
    // instead of wrapping to a huge unsigned number.
    const std::int64_t balance = currency == 1 ? std::int64_t{view.diamonds} : std::int64_t{view.coins};
    return {S::ForSale, offer->price, currency, balance >= std::int64_t{offer->price}};
}

std::vector<ShopRow> shop_rows(const online_menu::OnlineUi& ui, bool signed_in) {
    const auto catalogue = protocol::cosmetic_catalogue();
    const auto& state = ui.shop_ui;
    std::vector<ShopRow> rows{{K::Tabs}};
    switch (state.tab) {
        case 0: {
            rows.push_back({K::Filter});
            // The default look has no rarity to match, so it is listed only while no filter is
            // set.
            if (signed_in && state.rarity_filter == kAllRarities) rows.push_back({K::Usual, 0});
            for (std::size_t i : shop_item_list(ui.shop, false))
                if (state.rarity_filter == kAllRarities || catalogue[i].rarity == state.rarity_filter)
                    rows.push_back({K::Cosmetic, 0, i});
            break;
        }
        case 1: {
            const auto list = shop_item_list(ui.shop, true);
            const std::uint8_t slot = shown_slot(ui, list);
            // A filter over fewer than two slots would have nothing to switch to.
            if (shop_slots_present(list).size() >= 2) rows.push_back({K::Filter});
            if (signed_in && slot != 0) rows.push_back({K::Usual, slot});
            std::vector<std::size_t> items;
            for (std::size_t i : list)
                if (slot_of(catalogue[i]) == slot) items.push_back(i);
            // Items not owned whose offer is marked full get 0 and move to the front. Without a
            // view everything gets 1 and the order stands.
            auto key = [&](std::size_t i) {
                if (!ui.shop || owned_in(*ui.shop, catalogue[i].key)) return 1;
                const auto* offer = protocol::find_offer(ui.shop->offers, catalogue[i].key);
                return offer && offer->full ? 0 : 1;
            };
            // Must be stable, so that the blended rarity order survives among items with equal
            // keys.
            std::stable_sort(items.begin(), items.end(), [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
            for (std::size_t i : items) rows.push_back({K::Cosmetic, 0, i});
            break;
        }
        case 2:
            if (!signed_in) {
                rows.push_back({K::SignIn});
            } else {
                pass_rows(ui.shop_ui.pass, rows);
            }
            break;
        default:
            if (!signed_in) {
                rows.push_back({K::SignIn});
            } else {
                rows.push_back({K::Exchange});
                if (ui.rewarded.ads && ui.rewarded.ads->enabled) rows.push_back({K::RewardedAd});
            }
            break;
    }
    return rows;
}

ShopRowText shop_row_text(const ShopRow& row, Lang lang, const online_menu::OnlineUi& ui) {
    auto text = [lang](ShopText key) { return std::string(shop_text(lang, key)); };
    const auto& state = ui.shop_ui;
    switch (row.kind) {
        case K::Tabs:
            // Relies on the tab names being consecutive in ShopText: tab 2 reads entry 42, and
            // anything past 3 reads 43.
            return {text(static_cast<ShopText>(40 + std::min<std::uint8_t>(state.tab, 3)))};
        case K::Filter:
            if (state.tab == 1) return {text(slot_name_key(shop_shown_slot(ui)))};
            if (state.rarity_filter > 3) return {text(ShopText::AllRarities)};
            // The rarity names are consecutive too, so rarity 2 reads entry 136.
            return {text(static_cast<ShopText>(134 + state.rarity_filter))};
        case K::SignIn:
            return {text(ShopText::SignInToBuy)};
        case K::Usual: {
            ShopRowText out{text(usual_name_key(row.arg))};
            if (ui.shop && slot_empty(*ui.shop, row.arg)) out.value = text(ShopText::InUse);
            return out;
        }
        case K::Cosmetic: {
            const auto catalogue = protocol::cosmetic_catalogue();
            if (row.id >= catalogue.size()) return {};
            ShopRowText out{cosmetic_name(lang, catalogue[row.id].key)};
            const ShopItemStatus status = item_shop_status(ui, row.id);
            switch (status.kind) {
                case S::Worn: out.value = text(ShopText::InUse); break;
                case S::Owned: out.value = text(ShopText::Yours); break;
                case S::NotSold: out.value = text(ShopText::Prize); break;
                case S::Confirming: out.value = buy_confirm_question(lang, status.price, status.currency == 1); break;
                case S::ForSale: out.value = std::to_string(status.price); break;
                case S::Unavailable: out.value = std::string(); break;
            }
            return out;
        }
        case K::Exchange: {
            const std::uint32_t d = exchange_amount(ui);
            const auto* armed =
                state.confirm ? std::get_if<protocol::shop_deal::Exchange>(&*state.confirm) : nullptr;
            const menu::Tri ask{"Trocar {} por {} moedas?", "Exchange {} for {} coins?", "¿Cambiar {} por {} monedas?"};
            const menu::Tri plain{"{} por {} moedas", "{} for {} coins", "{} por {} monedas"};
            // The question shows only while the armed amount equals the current one; if the
            // balance lowers the amount, the plain words return.
            const menu::Tri& pick = armed && armed->diamonds == d ? ask : plain;
            // 20 diamonds read as 200 coins. The product is taken in 64 bits so that a large
            // amount can't overflow.
            return {text(ShopText::ExchangeForCoins), fmt::format(fmt::runtime(pick.pick(lang)), d, 10ull * d)};
        }
        case K::RewardedAd:
            return {text(ShopText::RewardedAd)};
        case K::PassBuy:
        case K::PassMission:
        case K::PassTrackHeader:
        case K::PassPastToggle:
        case K::PassTier:
            return pass_row_text(row.kind, row.arg, lang, ui);
        case K::ExchangeConfirm:
            return {text(ShopText::NotEnoughBalance)};
        case K::ExchangeCancel:
        case K::GiftCancel:
            return {text(ShopText::Cancel)};
        case K::GiftFriend: {
            std::string nick;
            // With no friend list, or an id that is not in it, the name stays empty.
            if (ui.friends)
                for (const auto& f : ui.friends->friends)
                    if (static_cast<std::uint64_t>(f.id) == row.id) nick = f.nick;
            if (state.gift.state == 1 && state.gift.friend_id == row.id) {
                const menu::Tri ask{"Dar para {}?", "Give to {}?", "¿Regalar a {}?"};
                nick = fmt::format(fmt::runtime(ask.pick(lang)), nick);
            }
            return {nick};
        }
        default:
            return {};
    }
}

// The kind fills the low byte and the argument the next: tier 5 gives 12 + 5 * 256 = 1292. The id
// does not fit and travels beside the tag as the entry's value.
std::uint64_t row_tag(const ShopRow& row) {
    return static_cast<std::uint64_t>(row.kind) | (static_cast<std::uint64_t>(row.arg) << 8);
}

// Undoes row_tag for tags made by it. The kind is cast unchecked and bits above the low 16 are
// ignored.
ShopRow row_from_tag(std::uint64_t tag, std::uint64_t value) {
    return {static_cast<ShopRowKind>(tag & 0xff), static_cast<std::uint8_t>((tag >> 8) & 0xff), value};
}

}  // namespace kestrova::client::shop
