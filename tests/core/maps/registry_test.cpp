/*
 * Checks map ids and the process-wide registry that finds maps by them. An id is derived from the
 * content of a map, printed as hex and parsed back; register_map stores a definition under its id
 * and hands out a reference that find_map later matches by address. Tests therefore compare
 * pointers, not just contents. A MapUnderTest object overrides the lookup on its own thread for as
 * long as it lives.
 */
#include "core/maps/registry.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/maps/generated.hpp"
#include "core/maps/map_ids.hpp"

namespace kestrova::core {
namespace {

// Each test uses maps of its own size, so their ids do not meet across tests
// in the one process-wide registry.
MapDef make_def(std::int32_t width, std::uint32_t caixotes) {
    MapDef def;
    def.map = classic_layout(MapKind::Arena, width, 13);
    // The crate count must be set before the ids are taken, since it is part of the map id. It
    // does not affect the layout id.
    def.map.caixotes = caixotes;
    def.id = custom_map_id(def.map).value();
    def.layout_id = layout_map_id(def.map);
    return def;
}

TEST(MapCodes, ParseAndPrint) {
    const std::string upper = "00FF00FF00FF00FF00FF00FF00FF00FF";
    const std::string lower = "00ff00ff00ff00ff00ff00ff00ff00ff";
    const auto a = parse_map_id(upper);
    const auto b = parse_map_id(lower);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a, *b);
    EXPECT_EQ(a->bytes[0], 0x00);
    EXPECT_EQ(a->bytes[1], 0xFF);
    EXPECT_EQ(key_hex(*a), lower);

    // An id is exactly 32 hex digits. Several of these texts do have 32 characters, so the length
    // alone cannot reject them: a sign, a space or a 0x prefix must fail as well.
    const std::string bad[] = {lower.substr(1), lower + "0", "g" + lower.substr(1), " " + lower.substr(1),
                               "+" + lower.substr(1), "0x" + lower.substr(2), ""};
    for (const auto& text : bad) EXPECT_FALSE(parse_map_id(text)) << text;

    MapId five;
    five.bytes[0] = 5;
    EXPECT_EQ(key_hex(five).substr(0, 4), "0500");
    // SHA-256 of the empty text, first half.
    EXPECT_EQ(key_hex(map_id_of(std::string_view{})), "e3b0c44298fc1c149afbf4c8996fb924");
}

TEST(MapRegistry, FirstBodyWinsAndDifferentBodiesAreWarned) {
    MapDef first = make_def(17, 50);
    const MapId id = first.id;
    EXPECT_EQ(find_map(id), nullptr);

    ::testing::internal::CaptureStderr();
    const MapDef& kept = register_map(first);
    const MapDef& again = register_map(first);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(&kept, &again);
    EXPECT_EQ(find_map(id), &kept);

    MapDef other = make_def(17, 60);
    other.id = id;  // a different body under a taken id
    ::testing::internal::CaptureStderr();
    // The clashing definition is dropped and the caller gets the stored one back. The warning is
    // printed on each attempt, not once per id, which is why the captured text holds the line
    // twice.
    EXPECT_EQ(&register_map(other), &kept);
    EXPECT_EQ(&register_map(other), &kept);
    const std::string line = "aviso: dois corpos diferentes com a chave " + key_hex(id) + "; fica o primeiro\n";
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), line + line);
    EXPECT_EQ(kept.map.caixotes, 50u);
}

TEST(MapRegistry, MapUnderTestShadowsTheRegistryOnItsThreadOnly) {
    const MapDef& registered = register_map(make_def(19, 40));
    MapDef candidate = make_def(19, 40);
    {
        MapUnderTest slot(candidate);
        // The lookup returns the address of candidate itself, not of a copy, so the definition has
        // to outlive its slot.
        EXPECT_EQ(find_map(candidate.id), &candidate);
        const MapDef* elsewhere = nullptr;
        std::thread([&] { elsewhere = find_map(candidate.id); }).join();
        EXPECT_EQ(elsewhere, &registered);
        MapDef inner = make_def(23, 40);  // not registered at all
        {
            MapUnderTest nested(inner);
            EXPECT_EQ(find_map(inner.id), &inner);
            // Only the innermost slot is consulted: nested hides the outer one, and the lookup for
            // candidate goes on to the registry. When nested ends, the outer slot takes effect
            // again.
            EXPECT_EQ(find_map(candidate.id), &registered);
        }
        EXPECT_EQ(find_map(inner.id), nullptr);
        EXPECT_EQ(find_map(candidate.id), &candidate);
    }
    EXPECT_EQ(find_map(candidate.id), &registered);
}

TEST(MapRegistry, RegistersAndFindsFromEightThreads) {
    constexpr int kThreads = 8;
    constexpr int kMaps = 24;
    std::vector<MapDef> defs;
    for (int i = 0; i < kMaps; ++i) defs.push_back(make_def(25, static_cast<std::uint32_t>(i)));
    std::vector<std::vector<const MapDef*>> seen(kThreads, std::vector<const MapDef*>(kMaps));
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            ready.fetch_add(1);
            // Spinning until all eight threads have arrived makes their registrations overlap;
            // otherwise the first could finish before the last one starts.
            while (ready.load() < kThreads) {
            }
            for (int k = 0; k < kMaps; ++k) {
                // Thread 0 begins at map 0, thread 1 at map 3 and thread 7 at map 21, so different
                // maps are registered first by different threads.
                const int i = (k + t * 3) % kMaps;  // every thread starts somewhere else
                const MapDef& kept = register_map(defs[static_cast<std::size_t>(i)]);
                const MapDef* found = find_map(defs[static_cast<std::size_t>(i)].id);
                EXPECT_EQ(found, &kept);
                // Each thread writes to its own row of a table sized beforehand, so no lock is
                // needed. The rows are read after the joins.
                seen[static_cast<std::size_t>(t)][static_cast<std::size_t>(i)] = found;
            }
        });
    for (auto& th : threads) th.join();
    for (int i = 0; i < kMaps; ++i) {
        const MapDef* first = seen[0][static_cast<std::size_t>(i)];
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->map, defs[static_cast<std::size_t>(i)].map);
        for (int t = 1; t < kThreads; ++t) EXPECT_EQ(seen[static_cast<std::size_t>(t)][static_cast<std::size_t>(i)], first);
    }
}

TEST(MapIds, ThemeAndCratesChangeTheMapIdNotTheLayoutId) {
    CustomMap a = classic_layout(MapKind::Arena, 15, 13);
    CustomMap b = a;
    b.theme = 4;
    CustomMap c = a;
    c.caixotes = 12;
    EXPECT_NE(custom_map_id(a).value(), custom_map_id(b).value());
    EXPECT_NE(custom_map_id(a).value(), custom_map_id(c).value());
    EXPECT_EQ(layout_map_id(a), layout_map_id(b));
    EXPECT_EQ(layout_map_id(a), layout_map_id(c));
    // Actors enter the layout id only through a level part, in a fixed order.
    CustomMap d = classic_layout(MapKind::Desafio, 15, 13);
    CustomMap e = d;
    d.level->atores = {{"rato", 3, 7, false, 2}, {"morcego", 3, 7, true, 1}, {"rato", 1, 9, false, 1}};
    e.level->atores = {d.level->atores[2], d.level->atores[0], d.level->atores[1]};
    // Actors are sorted by column first, so (1, 9) precedes (3, 7) in spite of its larger row. On
    // the same cell the name decides, and morcego comes before rato. That makes the id independent
    // of the order in the list.
    const std::string tail = "#\n1,9 rato 1 0\n3,7 morcego 1 1\n3,7 rato 2 0\n";
    EXPECT_TRUE(layout_id_text(d).ends_with(tail)) << layout_id_text(d);
    EXPECT_EQ(layout_map_id(d), layout_map_id(e));
}

}  // namespace
}  // namespace kestrova::core
