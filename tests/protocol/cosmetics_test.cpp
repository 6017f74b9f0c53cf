/*
 * Pins the cosmetics catalogue and the functions that work on it: lookups by key, the emotes and
 * items a player wears, the featured picks, discounts and the walk over locked looks. Items are
 * named by key in player data but by catalogue index in picks and walks, so the order of the
 * catalogue is part of what is tested. The last test copies worn sets to and from account and shop
 * records, whose fields differ from those of Looks.
 */
#include "protocol/cosmetics.hpp"

#include <gtest/gtest.h>

#include <set>

namespace kestrova::protocol {
namespace {

using Strings = std::vector<std::string>;

TEST(Cosmetics, CatalogueShape) {
    const auto catalogue = cosmetic_catalogue();
    std::set<std::string_view> keys;
    std::size_t skins = 0;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const Cosmetic& c = catalogue[i];
        keys.insert(c.key);
        // Entries 0 to 51 form set 0 and the rest set 1; discounts, featured picks and the locked
        // walk all depend on this split.
        EXPECT_EQ(c.set, i < 52 ? 0u : 1u) << i;
        if (c.slot == CosmeticSlot::Skin) {
            // The ordinal counts skins alone, in catalogue order, so the expected value grows only
            // when a skin is met.
            EXPECT_EQ(skin_ordinal(c.key), skins++) << c.key;
        }
    }
    // A repeated key would collapse in the set and leave it smaller than the catalogue.
    EXPECT_EQ(keys.size(), kCosmeticCount);
    EXPECT_EQ(skins, kSkinCount);

    struct Row {
        std::size_t number;
        std::string_view key;
        std::uint32_t price;
        std::uint8_t sold, mark, group, rarity;
        CosmeticSlot slot;
    };
    const Row rows[] = {
        {0, "caramelo", 500, 1, 0, 0, 0, CosmeticSlot::Skin},
        {8, "dona_confusa", 2000, 1, 1, 0, 2, CosmeticSlot::Skin},
        {50, "mineiro_ouro", 5000, 1, 0, 2, 3, CosmeticSlot::Skin},
        {51, "capacete_temporada", 2000, 0, 0, 2, 2, CosmeticSlot::Skin},
        {64, "dinamite_abobora", 250, 1, 0, 2, 2, CosmeticSlot::Dynamite},
        {65, "moldura_trilho", 100, 1, 0, 2, 0, CosmeticSlot::Frame},
        {74, "comemoracao_fogos", 200, 1, 0, 2, 2, CosmeticSlot::Celebration},
        {78, "emote_gg", 0, 0, 0, 2, 0, CosmeticSlot::Emote},
        {90, "lapide_fantasma", 150, 1, 0, 2, 2, CosmeticSlot::Tombstone},
        {105, "explorador_trilha", 800, 0, 0, 2, 3, CosmeticSlot::Skin},
    };
    // Each row is checked at its fixed index, so inserting an entry in the middle of the catalogue
    // shifts the later ones and fails here.
    for (const auto& r : rows) {
        const Cosmetic& c = catalogue[r.number];
        EXPECT_EQ(c.key, r.key);
        EXPECT_EQ(c.price, r.price) << r.key;
        EXPECT_EQ(c.sold, r.sold) << r.key;
        EXPECT_EQ(c.mark, r.mark) << r.key;
        EXPECT_EQ(c.group, r.group) << r.key;
        EXPECT_EQ(c.rarity, r.rarity) << r.key;
        EXPECT_EQ(c.slot, r.slot) << r.key;
        EXPECT_EQ(cosmetic_exists(r.key), r.number);
    }
    EXPECT_EQ(cosmetic_kind_index(78), 3);  // the fourth emote
    EXPECT_EQ(cosmetic_kind_index(90), 3);  // the fourth tombstone
}

TEST(Cosmetics, LookupsCompareKeysAsBytes) {
    // Comparing addresses shows that the result points into the catalogue itself rather than at a
    // copy.
    EXPECT_EQ(find_cosmetic("emote_zzz"), &cosmetic_catalogue()[86]);
    EXPECT_EQ(find_cosmetic("Caramelo"), nullptr);
    EXPECT_EQ(cosmetic_exists("caramelo "), std::nullopt);
    EXPECT_EQ(cosmetic_exists(""), std::nullopt);
    EXPECT_EQ(skin_ordinal("viking"), 61u);
    // The same key sits at catalogue index 105; its ordinal is only 67 because the items of other
    // kinds before it are not counted.
    EXPECT_EQ(skin_ordinal("explorador_trilha"), 67u);
    EXPECT_EQ(skin_ordinal("dinamite_melancia"), std::nullopt);
    EXPECT_EQ(skin_ordinal("nope"), std::nullopt);
}

TEST(Cosmetics, EmoteSlotsAndAvailability) {
    // An empty list stands for the four default emotes. A list that is not empty is used as it is,
    // cut to four but never filled up with defaults.
    EXPECT_EQ(emote_slots({}), (Strings{"emote_oi", "emote_boa", "emote_ops", "emote_gg"}));
    const Strings six{"a", "b", "c", "d", "e", "f"};
    EXPECT_EQ(emote_slots(six), (Strings{"a", "b", "c", "d"}));
    const Strings two{"a", "b"};
    EXPECT_EQ(emote_slots(two), two);

    // The default emotes are available to a player who owns nothing; others have to be in the
    // owned list.
    EXPECT_TRUE(emote_available({}, "emote_gg"));
    EXPECT_FALSE(emote_available({}, "emote_zzz"));
    const Strings owned{"emote_zzz"};
    EXPECT_TRUE(emote_available(owned, "emote_zzz"));
}

TEST(Cosmetics, EquippingAndWearing) {
    Looks looks;
    // The empty list is first expanded to the defaults, then the new emote goes in front and the
    // last one, emote_gg, drops out.
    looks_set_item(looks, CosmeticSlot::Emote, "emote_zzz");
    EXPECT_EQ(looks.emotes, (Strings{"emote_zzz", "emote_oi", "emote_boa", "emote_ops"}));
    // An emote already in the list moves to the front instead of being added twice, so nothing
    // drops out. Repeating the call then changes nothing.
    looks_set_item(looks, CosmeticSlot::Emote, "emote_boa");
    EXPECT_EQ(looks.emotes, (Strings{"emote_boa", "emote_zzz", "emote_oi", "emote_ops"}));
    looks_set_item(looks, CosmeticSlot::Emote, "emote_boa");
    EXPECT_EQ(looks.emotes, (Strings{"emote_boa", "emote_zzz", "emote_oi", "emote_ops"}));
    // Clearing leaves the list empty, which emote_slots reads as the defaults again.
    looks_set_item(looks, CosmeticSlot::Emote, std::nullopt);
    EXPECT_TRUE(looks.emotes.empty());

    looks.emotes = {"a", "b", "c", "d", "e"};
    // Only the first four emotes count as worn, so the fifth is stored but not reported.
    EXPECT_TRUE(looks_has_item(looks, CosmeticSlot::Emote, "d"));
    EXPECT_FALSE(looks_has_item(looks, CosmeticSlot::Emote, "e"));

    // Pairs each kind that holds a single item with its field in Looks, so one loop can cover them
    // all. Emotes are a list and are tested above.
    const std::pair<CosmeticSlot, std::optional<std::string> Looks::*> kinds[] = {
        {CosmeticSlot::Skin, &Looks::skin},
        {CosmeticSlot::Dynamite, &Looks::dynamite},
        {CosmeticSlot::Celebration, &Looks::celebration},
        {CosmeticSlot::Frame, &Looks::frame},
        {CosmeticSlot::Tombstone, &Looks::tombstone},
    };
    for (const auto& [slot, field] : kinds) {
        Looks worn;
        EXPECT_FALSE(looks_has_item(worn, slot, "x"));
        looks_set_item(worn, slot, "x");
        EXPECT_EQ(worn.*field, "x");
        EXPECT_TRUE(looks_has_item(worn, slot, "x"));
        EXPECT_FALSE(looks_has_item(worn, slot, "X"));
        // Comparing whole records catches a write to any other field, which a check of the one
        // field would miss.
        Looks only_that;
        only_that.*field = "x";
        EXPECT_EQ(worn, only_that) << "equipping one kind touches no other";
        looks_set_item(worn, slot, std::nullopt);
        EXPECT_EQ(worn, Looks{});
    }
}

TEST(Cosmetics, FeaturedItems) {
    // Pinned against an independent reckoning of the pick.
    EXPECT_EQ(featured_items(0), (std::vector<std::size_t>{53, 86, 66}));
    EXPECT_EQ(featured_items(12345), (std::vector<std::size_t>{57, 83, 62}));
    // A seed with the top bit set would give another pick if the seed were handled as a signed
    // number.
    EXPECT_EQ(featured_items((std::uint64_t{1} << 63) + 7), (std::vector<std::size_t>{99, 73, 84}));

    const auto catalogue = cosmetic_catalogue();
    for (std::uint64_t seed = 0; seed < 2000; ++seed) {
        // Unsigned multiplication wraps, so the small loop counter turns into seeds spread over
        // the whole 64-bit range. The factor is odd, so no two of them are equal.
        const auto items = featured_items(seed * 0x9E3779B97F4A7C15ull);
        ASSERT_EQ(items.size(), 3u);
        for (std::size_t i : items) {
            EXPECT_EQ(catalogue[i].sold, 1) << seed;
            EXPECT_EQ(catalogue[i].set, 1u) << seed;
        }
        // The first pick is a skin and the other two are items of two different kinds, neither of
        // them skins.
        EXPECT_EQ(catalogue[items[0]].slot, CosmeticSlot::Skin);
        EXPECT_NE(catalogue[items[1]].slot, CosmeticSlot::Skin);
        EXPECT_NE(catalogue[items[2]].slot, CosmeticSlot::Skin);
        EXPECT_NE(catalogue[items[1]].slot, catalogue[items[2]].slot) << seed;
    }
}

TEST(Cosmetics, DiscountedPrice) {
    const auto catalogue = cosmetic_catalogue();
    const Strings list{"emote_risada", "dinamite_melancia", "caramelo"};
    // The discount takes off 30 percent: 150 * 70 / 100 = 105, and 250 gives 175. An item must be
    // on the list, yet being listed is not enough for one from set 0.
    EXPECT_EQ(discounted_price(catalogue[79], list), 105u);          // 150
    EXPECT_EQ(discounted_price(catalogue[61], list), 175u);          // 250
    EXPECT_EQ(discounted_price(catalogue[0], list), std::nullopt);   // set 0
    EXPECT_EQ(discounted_price(catalogue[80], list), std::nullopt);  // not listed
}

TEST(Cosmetics, LockedLooks) {
    LockedLooks all;
    std::vector<std::size_t> yielded;
    while (auto i = next_locked_look(all)) yielded.push_back(*i);
    // The walk gives 0 to 50: entry 51 is in set 0 but not sold, and from 52 on the entries belong
    // to set 1.
    ASSERT_EQ(yielded.size(), 51u);
    for (std::size_t i = 0; i < yielded.size(); ++i) EXPECT_EQ(yielded[i], i);
    // The call that finds nothing more leaves the cursor at the end, so asking again also yields
    // nothing.
    EXPECT_EQ(all.cursor, kCosmeticCount);
    EXPECT_EQ(next_locked_look(all), std::nullopt);

    // Walks indexes 0 to 7, the end being exclusive. Owning "capivara" removes 1 and the second
    // list removes 3 and 4; "Caramelo" differs in case from the key at 0, so 0 is still yielded.
    LockedLooks some{{"capivara", "Caramelo"}, {3, 4}, 0, 8};
    yielded.clear();
    while (auto i = next_locked_look(some)) yielded.push_back(*i);
    EXPECT_EQ(yielded, (std::vector<std::size_t>{0, 2, 5, 6, 7}));

    LockedLooks late{{}, {}, 52, kCosmeticCount};
    EXPECT_EQ(next_locked_look(late), std::nullopt);
    EXPECT_EQ(late.cursor, kCosmeticCount);
}

}  // namespace
}  // namespace kestrova::protocol

namespace kestrova::protocol {
namespace {

TEST(Cosmetics, OffersAndWornSetsOfViewRecords) {
    const std::vector<Offer> offers{{"gari", Currency::Coins, 400, 500}, {"gari", Currency::Diamonds, 9, {}},
                                    {"ninja", Currency::Diamonds, 20, {}}};
    // When a key has several offers the first in the list wins: the one for 400 coins, not the one
    // for 9 diamonds.
    ASSERT_NE(find_offer(offers, "gari"), nullptr);
    EXPECT_EQ(find_offer(offers, "gari")->price, 400u);
    EXPECT_EQ(find_offer(offers, "ninja"), &offers[2]);
    EXPECT_EQ(find_offer(offers, "Ninja"), nullptr);

    Looks worn;
    worn.skin = "gari";
    worn.frame = "moldura_ouro";
    worn.emotes = {"emote_zzz"};
    worn.race = Race::Goblin;

    Account account;
    account.nick = "ana";
    account.race = Race::Anao;
    // Set beforehand to show that a field missing from the worn set is cleared on the account, not
    // left alone.
    account.dynamite = "dinamite_bengala";
    assign_looks(account, worn);
    EXPECT_EQ(account.skin, "gari");
    EXPECT_EQ(account.dynamite, std::nullopt);
    EXPECT_EQ(account.frame, "moldura_ouro");
    EXPECT_EQ(account.emotes, worn.emotes);
    EXPECT_EQ(account.race, Race::Anao) << "the race is not a worn field";
    EXPECT_EQ(account.nick, "ana");
    Looks back = looks_from(account);
    EXPECT_EQ(back.race, Race::Humano);
    // looks_from returns the default race, so the race is copied over by hand before the whole
    // records are compared.
    back.race = worn.race;
    EXPECT_EQ(back, worn);

    ShopView shop;
    shop.owned = {"gari"};
    assign_looks(shop, worn);
    // The shop record keeps the worn skin in its equipped field; the owned list is left untouched.
    EXPECT_EQ(shop.equipped, "gari");
    EXPECT_EQ(shop.owned, std::vector<std::string>{"gari"});
    Looks from_shop = looks_from(shop);
    from_shop.race = worn.race;
    EXPECT_EQ(from_shop, worn);
}

}  // namespace
}  // namespace kestrova::protocol
