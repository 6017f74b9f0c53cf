/*
 * Turns a hand-written row table into the catalogue and a per-kind numbering at compile time, and
 * answers item lookups from these two constant arrays. A key is first searched for row by row; its
 * number then leads to its kind, ordinal or icon. The worn-set functions work on Looks, which
 * looks_from and assign_looks carry out of and back into an account or shop view. The walk over
 * locked skins keeps its position in the caller's LockedLooks, so nothing here holds changing
 * state. Because a row's position is its item number, inserting or reordering rows changes what
 * existing numbers refer to.
 */
#include "protocol/cosmetics.hpp"

#include <algorithm>

#include "core/game/rng.hpp"
#include "protocol/hash.hpp"

namespace kestrova::protocol {
namespace {

// Rows are initialised by position, so the members must stay in the order of the table's columns.
// The slot is a plain number here and becomes a CosmeticSlot in make_catalogue.
struct Row {
    std::uint32_t set, price;
    std::string_view key;
    std::uint8_t sold, mark, group, rarity, slot;
};

// set, price, key, sold, mark, group, rarity, slot (0 skin, 1 dynamite,
// 2 celebration, 3 frame, 4 emote, 5 tombstone)
constexpr Row kRows[kCosmeticCount] = {
    {0, 500, "caramelo", 1, 0, 0, 0, 0},              // 0
    {0, 500, "capivara", 1, 0, 0, 0, 0},              // 1
    {0, 500, "tiozao_pave", 1, 0, 0, 0, 0},           // 2
    {0, 1000, "tia_zap", 1, 0, 0, 1, 0},              // 3
    {0, 1000, "cheguei_brasil", 1, 0, 0, 1, 0},       // 4
    {0, 1000, "morango_amor", 1, 0, 0, 1, 0},         // 5
    {0, 1000, "caneta_azul", 1, 0, 0, 1, 0},          // 6
    {0, 2000, "tubaronildo", 1, 0, 0, 2, 0},          // 7
    {0, 2000, "dona_confusa", 1, 1, 0, 2, 0},         // 8
    {0, 1000, "sabia_laranjeira", 1, 0, 0, 1, 0},     // 9
    {0, 1000, "ponei_maldito", 1, 0, 0, 1, 0},        // 10
    {0, 1000, "cavalinho", 1, 0, 0, 1, 0},            // 11
    {0, 500, "onca_50", 1, 0, 0, 0, 0},               // 12
    {0, 500, "bode_arretado", 1, 0, 0, 0, 0},         // 13
    {0, 500, "turista_canada", 1, 0, 0, 0, 0},        // 14
    {0, 2000, "jacare_oculos", 1, 1, 0, 2, 0},        // 15
    {0, 1000, "br_br", 1, 0, 0, 1, 0},                // 16
    {0, 1000, "ping_999", 1, 0, 0, 1, 0},             // 17
    {0, 500, "lan_house", 1, 0, 0, 0, 0},             // 18
    {0, 1000, "tapa_pantera", 1, 0, 0, 1, 0},         // 19
    {0, 500, "que_delicia", 1, 0, 0, 0, 0},           // 20
    {0, 1000, "meu_chip", 1, 0, 0, 1, 0},             // 21
    {0, 500, "nossa_alegria", 1, 0, 0, 0, 0},         // 22
    {0, 500, "ja_acabou", 1, 0, 0, 0, 0},             // 23
    {0, 2000, "errou", 1, 1, 0, 2, 0},                // 24
    {0, 1000, "rebolativa", 1, 1, 0, 1, 0},           // 25
    {0, 2000, "nave_rosa", 1, 1, 0, 2, 0},            // 26
    {0, 2000, "chefe_tribo", 1, 1, 1, 2, 0},          // 27
    {0, 2000, "meteu_essa", 1, 1, 1, 2, 0},           // 28
    {0, 2000, "investigador", 1, 1, 1, 2, 0},         // 29
    {0, 1000, "ze_susto", 1, 1, 1, 1, 0},             // 30
    {0, 1000, "curinga", 1, 1, 1, 1, 0},              // 31
    {0, 1000, "rei_capa", 1, 1, 1, 1, 0},             // 32
    {0, 1000, "paulinho_pirado", 1, 1, 1, 1, 0},      // 33
    {0, 2000, "cubo_autentico", 1, 1, 1, 2, 0},       // 34
    {0, 1000, "diabinho_evil", 1, 1, 1, 1, 0},        // 35
    {0, 1000, "veio_rabugento", 1, 1, 1, 1, 0},       // 36
    {0, 500, "ratao", 1, 1, 1, 0, 0},                 // 37
    {0, 2000, "capitao_bau", 1, 1, 1, 2, 0},          // 38
    {0, 1000, "sem_breque", 1, 1, 1, 1, 0},           // 39
    {0, 1000, "fantasminha_uuu", 1, 1, 1, 1, 0},      // 40
    {0, 500, "mineiro_minas", 1, 0, 2, 0, 0},         // 41
    {0, 500, "gari", 1, 0, 2, 0, 0},                  // 42
    {0, 500, "astronauta", 1, 0, 2, 0, 0},            // 43
    {0, 500, "ninja", 1, 0, 2, 0, 0},                 // 44
    {0, 1000, "cangaceiro", 1, 0, 2, 1, 0},           // 45
    {0, 1000, "esqueleto", 1, 0, 2, 1, 0},            // 46
    {0, 1000, "robo", 1, 0, 2, 1, 0},                 // 47
    {0, 2000, "saci", 1, 0, 2, 2, 0},                 // 48
    {0, 2000, "curupira", 1, 0, 2, 2, 0},             // 49
    {0, 5000, "mineiro_ouro", 1, 0, 2, 3, 0},         // 50
    {0, 2000, "capacete_temporada", 0, 0, 2, 2, 0},   // 51
    {1, 400, "lobisomem", 1, 0, 2, 2, 0},             // 52
    {1, 400, "cavaleiro", 1, 0, 2, 2, 0},             // 53
    {1, 400, "pirata", 1, 0, 2, 2, 0},                // 54
    {1, 400, "mago", 1, 0, 2, 2, 0},                  // 55
    {1, 800, "boitata", 1, 0, 2, 3, 0},               // 56
    {1, 800, "golem_cristal", 1, 0, 2, 3, 0},         // 57
    {1, 400, "escafandro", 0, 0, 2, 2, 0},            // 58
    {1, 400, "vagalume", 0, 0, 2, 1, 0},              // 59
    {1, 800, "rei_kelmita", 0, 0, 2, 3, 0},           // 60
    {1, 250, "dinamite_melancia", 1, 0, 2, 1, 1},     // 61
    {1, 250, "dinamite_bengala", 1, 0, 2, 1, 1},      // 62
    {1, 250, "dinamite_chiclete", 1, 0, 2, 2, 1},     // 63
    {1, 250, "dinamite_abobora", 1, 0, 2, 2, 1},      // 64
    {1, 100, "moldura_trilho", 1, 0, 2, 0, 3},        // 65
    {1, 100, "moldura_ouro", 1, 0, 2, 1, 3},          // 66
    {1, 100, "moldura_cipo", 1, 0, 2, 1, 3},          // 67
    {1, 100, "moldura_neon", 1, 0, 2, 1, 3},          // 68
    {1, 100, "moldura_cristal", 1, 0, 2, 2, 3},       // 69
    {1, 100, "moldura_lava", 1, 0, 2, 2, 3},          // 70
    {1, 200, "comemoracao_coracoes", 1, 0, 2, 1, 2},  // 71
    {1, 200, "comemoracao_estrelas", 1, 0, 2, 1, 2},  // 72
    {1, 200, "comemoracao_pepitas", 1, 0, 2, 2, 2},   // 73
    {1, 200, "comemoracao_fogos", 1, 0, 2, 2, 2},     // 74
    {1, 0, "emote_oi", 0, 0, 2, 0, 4},                // 75
    {1, 0, "emote_boa", 0, 0, 2, 0, 4},               // 76
    {1, 0, "emote_ops", 0, 0, 2, 0, 4},               // 77
    {1, 0, "emote_gg", 0, 0, 2, 0, 4},                // 78
    {1, 150, "emote_risada", 1, 0, 2, 1, 4},          // 79
    {1, 150, "emote_choro", 1, 0, 2, 1, 4},           // 80
    {1, 150, "emote_coracao", 1, 0, 2, 1, 4},         // 81
    {1, 150, "emote_raiva", 1, 0, 2, 1, 4},           // 82
    {1, 150, "emote_oculos", 1, 0, 2, 2, 4},          // 83
    {1, 150, "emote_caveira", 1, 0, 2, 2, 4},         // 84
    {1, 150, "emote_pipoca", 1, 0, 2, 2, 4},          // 85
    {1, 150, "emote_zzz", 1, 0, 2, 1, 4},             // 86
    {1, 150, "lapide_capacete", 1, 0, 2, 1, 5},       // 87
    {1, 150, "lapide_picareta", 1, 0, 2, 1, 5},       // 88
    {1, 150, "lapide_cristal", 1, 0, 2, 2, 5},        // 89
    {1, 150, "lapide_fantasma", 1, 0, 2, 2, 5},       // 90
    {1, 100, "moldura_kelmita", 0, 0, 2, 2, 3},       // 91
    {1, 250, "dinamite_realeza", 0, 0, 2, 2, 1},      // 92
    {1, 200, "comemoracao_kelmita", 0, 0, 2, 2, 2},   // 93
    {1, 400, "viking", 1, 0, 2, 2, 0},                // 94
    {1, 400, "vampiro", 1, 0, 2, 2, 0},               // 95
    {1, 400, "bombeiro", 1, 0, 2, 2, 0},              // 96
    {1, 400, "mumia", 1, 0, 2, 2, 0},                 // 97
    {1, 800, "tempestade", 1, 0, 2, 3, 0},            // 98
    {1, 800, "astral", 1, 0, 2, 3, 0},                // 99
    {1, 100, "moldura_cla", 0, 0, 2, 2, 3},           // 100
    {1, 150, "emote_trilha_boom", 0, 0, 2, 1, 4},     // 101
    {1, 150, "emote_trilha_liga", 0, 0, 2, 2, 4},     // 102
    {1, 100, "moldura_trilha", 0, 0, 2, 2, 3},        // 103
    {1, 200, "comemoracao_trilha", 0, 0, 2, 2, 2},    // 104
    {1, 800, "explorador_trilha", 0, 0, 2, 3, 0},     // 105
};

constexpr std::array<Cosmetic, kCosmeticCount> make_catalogue() {
    std::array<Cosmetic, kCosmeticCount> out{};
    for (std::size_t i = 0; i < kCosmeticCount; ++i) {
        const Row& r = kRows[i];
        // The cast relies on the slot numbers in the table following the order of the CosmeticSlot
        // enumerators, Skin as 0 to Tombstone as 5.
        out[i] = Cosmetic{r.set, r.price, r.key, r.sold, r.mark, r.group, r.rarity, CosmeticSlot(r.slot)};
    }
    return out;
}

// The keys are views of string literals, so pointers and views into the catalogue stay valid for
// the whole run of the program.
constexpr std::array<Cosmetic, kCosmeticCount> kCatalogue = make_catalogue();

// Numbers each item within its kind by keeping one running counter per slot. Rows 0 to 60 are
// skins and get 0 to 60; row 61 is the first dynamite and gets 0; row 94 is the next skin and gets
// 61.
constexpr std::array<std::uint8_t, kCosmeticCount> make_kind_index() {
    std::array<std::uint8_t, kCosmeticCount> out{};
    // One counter for each of the six kinds. A seventh kind needs a larger array; a slot number
    // beyond it would stop the build, since this runs as a constant expression.
    std::array<std::uint8_t, 6> seen{};
    for (std::size_t i = 0; i < kCosmeticCount; ++i) out[i] = seen[kRows[i].slot]++;
    return out;
}

constexpr std::array<std::uint8_t, kCosmeticCount> kKindIndex = make_kind_index();

// Rows 0 to 60 and 94 to 99 make 67 skins before row 105, which therefore gets 67. Adding or
// removing a skin breaks the build until kSkinCount, and this row number if needed, are brought up
// to date.
static_assert(kKindIndex[105] == kSkinCount - 1, "the last row is the last skin");

// A template so that a const Looks gives a const reference and a mutable one a reference to assign
// through.
template <typename L>
auto& worn_slot(L& looks, CosmeticSlot slot) {
    switch (slot) {
        case CosmeticSlot::Dynamite:
            return looks.dynamite;
        case CosmeticSlot::Celebration:
            return looks.celebration;
        case CosmeticSlot::Frame:
            return looks.frame;
        case CosmeticSlot::Tombstone:
            return looks.tombstone;
        // Emote lands here too and would give the skin, because emotes are a list and not a single
        // value. Callers must deal with Emote before calling, as both do below.
        default:
            return looks.skin;
    }
}

// Mixes the key's hash with the seed and takes one generator step. The result depends on nothing
// but key and seed, so a row keeps its score for a given seed wherever it stands in the table.
std::uint64_t score(std::string_view key, std::uint64_t seed) {
    std::uint64_t state = fnv1a_64(key) ^ seed;
    return core::splitmix64_next(state);
}

// The highest-scoring row that `fits`; on equal scores the later row wins.
template <typename Fits>
std::optional<std::size_t> best_row(std::uint64_t seed, Fits&& fits) {
    std::optional<std::size_t> best;
    std::uint64_t best_score = 0;
    for (std::size_t i = 0; i < kCosmeticCount; ++i) {
        const Cosmetic& c = kCatalogue[i];
        // Rows that are not sold or not in set 1 are dropped before `fits` is asked, so the
        // callers' conditions deal with the kind alone.
        if (c.sold != 1 || c.set != 1 || !fits(c)) continue;
        const std::uint64_t s = score(c.key, seed);
        // Testing `best` first lets a row scoring 0 be chosen. Using >= rather than > is what
        // gives a tie to the later row; changing it could alter the pick for a seed.
        if (!best || s >= best_score) {
            best = i;
            best_score = s;
        }
    }
    return best;
}

}  // namespace

std::span<const Cosmetic, kCosmeticCount> cosmetic_catalogue() { return kCatalogue; }

const Cosmetic* find_cosmetic(std::string_view key) {
    for (const Cosmetic& c : kCatalogue)
        if (c.key == key) return &c;
    return nullptr;
}

std::optional<std::size_t> cosmetic_exists(std::string_view key) {
    // find_cosmetic returns a pointer into kCatalogue itself, so the distance from its start is
    // the item number.
    if (const Cosmetic* c = find_cosmetic(key)) return std::size_t(c - kCatalogue.data());
    return std::nullopt;
}

std::optional<std::uint32_t> skin_ordinal(std::string_view key) {
    const auto number = cosmetic_exists(key);
    // An item of another kind has a kind index too, but that is no skin ordinal, so it is refused.
    // For "viking", row 94, the result is 61.
    if (!number || kCatalogue[*number].slot != CosmeticSlot::Skin) return std::nullopt;
    return kKindIndex[*number];
}

std::uint8_t cosmetic_kind_index(std::size_t number) {
    // A number past the table gives 0, which is also the index of each kind's first item, so
    // callers that must tell the two apart check the range themselves.
    return number < kCosmeticCount ? kKindIndex[number] : 0;
}

std::uint8_t emote_icon(std::string_view key) {
    const auto number = cosmetic_exists(key);
    // "emote_trilha_boom" at row 101 follows the twelve emotes of rows 75 to 86 and so shows icon
    // 12. The cap at 13 keeps the result within the fourteen icons if the catalogue grows.
    return number ? std::min<std::uint8_t>(cosmetic_kind_index(*number), kEmoteIconCount - 1) : 0;
}

bool emote_available(std::span<const std::string> owned, std::string_view key) {
    // The free emotes count as available without being on the owned list.
    return std::find(owned.begin(), owned.end(), key) != owned.end() ||
           std::find(kFreeEmotes.begin(), kFreeEmotes.end(), key) != kFreeEmotes.end();
}

std::vector<std::string> emote_slots(std::span<const std::string> emotes) {
    // Only an empty list is replaced. A list with one entry comes back with that one entry and is
    // not filled up to four.
    if (emotes.empty()) return {kFreeEmotes.begin(), kFreeEmotes.end()};
    return {emotes.begin(), emotes.begin() + std::ptrdiff_t(std::min<std::size_t>(emotes.size(), 4))};
}

bool looks_has_item(const Looks& looks, CosmeticSlot slot, std::string_view key) {
    if (slot == CosmeticSlot::Emote) {
        // Entries past the fourth are ignored, as in emote_slots. The stored list is read
        // directly, so an empty one matches nothing, not even a free emote.
        const std::size_t n = std::min<std::size_t>(looks.emotes.size(), 4);
        return std::find(looks.emotes.begin(), looks.emotes.begin() + std::ptrdiff_t(n), key) !=
               looks.emotes.begin() + std::ptrdiff_t(n);
    }
    const auto& worn = worn_slot(looks, slot);
    // An empty slot never matches, not even an empty key.
    return worn && *worn == key;
}

void looks_set_item(Looks& looks, CosmeticSlot slot, std::optional<std::string> key) {
    if (slot != CosmeticSlot::Emote) {
        // For these kinds an absent key simply empties the slot.
        worn_slot(looks, slot) = std::move(key);
        return;
    }
    if (!key) {
        // After this emote_slots shows the free emotes again.
        looks.emotes.clear();
        return;
    }
    std::vector<std::string> next;
    next.reserve(4);
    next.push_back(*key);
    // Starting from emote_slots means a first choice is added to the free emotes: on an empty
    // list, "emote_risada" gives risada, oi, boa, ops, and gg drops out. The entries are copies,
    // so moving from them leaves the stored list intact until the end.
    for (auto& e : emote_slots(looks.emotes)) {
        if (next.size() == 4) break;
        // Skipping the chosen key avoids a duplicate. Equipping the third of a, b, c, d gives c,
        // a, b, d, and nothing is lost.
        if (e != *key) next.push_back(std::move(e));
    }
    looks.emotes = std::move(next);
}

std::vector<std::size_t> featured_items(std::uint64_t seed) {
    std::vector<std::size_t> out;
    if (auto s = best_row(seed, [](const Cosmetic& c) { return c.slot == CosmeticSlot::Skin; }))
        out.push_back(*s);
    const auto first = best_row(seed, [](const Cosmetic& c) { return c.slot != CosmeticSlot::Skin; });
    if (first) {
        out.push_back(*first);
        // The second extra uses the same seed with the first one's kind shut out, so it is the
        // best row among the remaining kinds and not necessarily the second-best extra overall.
        const CosmeticSlot taken = kCatalogue[*first].slot;
        if (auto second = best_row(
                seed, [&](const Cosmetic& c) { return c.slot != CosmeticSlot::Skin && c.slot != taken; }))
            out.push_back(*second);
    }
    // Holds at most three numbers. Since a missing pick is left out, callers should read the kind
    // from the row and not from the position in the list.
    return out;
}

std::optional<std::uint32_t> discounted_price(const Cosmetic& row, std::span<const std::string> discounted) {
    if (row.set != 1 || std::find(discounted.begin(), discounted.end(), row.key) == discounted.end())
        return std::nullopt;
    // Multiplying in 64 bits keeps a large price from overflowing, and the division rounds down. A
    // price of 250 gives 17500 / 100 = 175; a price of 5 would give 3.
    return std::uint32_t(std::uint64_t(row.price) * 70 / 100);
}

const Offer* find_offer(std::span<const Offer> offers, std::string_view key) {
    // The pointer refers to the caller's own offers and is good only while they stay in place.
    for (const Offer& o : offers)
        if (o.key == key) return &o;
    return nullptr;
}

namespace {
template <typename Record>
Looks copy_worn(const Record& r, const std::optional<std::string>& skin) {
    Looks looks;
    looks.skin = skin;
    looks.dynamite = r.dynamite;
    looks.celebration = r.celebration;
    looks.frame = r.frame;
    looks.tombstone = r.tombstone;
    looks.emotes = r.emotes;
    return looks;
}
template <typename Record>
void write_worn(Record& r, std::optional<std::string>& skin, const Looks& looks) {
    skin = looks.skin;
    r.dynamite = looks.dynamite;
    r.celebration = looks.celebration;
    r.frame = looks.frame;
    r.tombstone = looks.tombstone;
    r.emotes = looks.emotes;
}
}  // namespace

Looks looks_from(const Account& account) { return copy_worn(account, account.skin); }
Looks looks_from(const ShopView& shop) { return copy_worn(shop, shop.equipped); }
void assign_looks(Account& account, const Looks& looks) { write_worn(account, account.skin, looks); }
void assign_looks(ShopView& shop, const Looks& looks) { write_worn(shop, shop.equipped, looks); }

std::optional<std::size_t> next_locked_look(LockedLooks& looks) {
    constexpr std::size_t kLastLockedSkin = 51;
    // Limits a caller's larger value to the table, so the loop cannot index past the last row.
    const std::size_t end = std::min(looks.end, kCosmeticCount);
    for (std::size_t i = looks.cursor; i < end; ++i) {
        const Cosmetic& c = kCatalogue[i];
        // Skins after 51 are passed over without ending the loop. Row 51 itself is not sold, so
        // the highest number this can return is 50.
        if (c.slot != CosmeticSlot::Skin || i > kLastLockedSkin || c.sold != 1) continue;
        if (std::find(looks.excluded.begin(), looks.excluded.end(), i) != looks.excluded.end()) continue;
        if (std::find(looks.owned.begin(), looks.owned.end(), c.key) != looks.owned.end()) continue;
        // Stepping past the returned item makes the next call go on from there. With "caramelo"
        // owned and number 1 excluded, the first call returns 2 and leaves the cursor at 3. Items
        // freed later behind the cursor are not revisited unless the caller moves it back.
        looks.cursor = i + 1;
        return i;
    }
    // Further calls with the same range return nothing at once; a cursor that began beyond the end
    // is brought back to it.
    looks.cursor = end;
    return std::nullopt;
}

}  // namespace kestrova::protocol
