/*
 * Keeps registered maps for the life of the process and finds them by id from any thread.
 * register_map stores a map once under the exclusive lock, and find_map reads under the shared
 * lock after trying two per-thread pointers. Entries are never removed or replaced, so returned
 * pointers and references stay valid while the registry exists. MapUnderTest makes a candidate
 * visible to its own thread without registering it.
 */
#include "core/maps/registry.hpp"

#include <fmt/core.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <random>
#include <shared_mutex>
#include <unordered_map>

#include "core/maps/map_ids.hpp"

namespace kestrova::core {

namespace {

// Ids are digests already, but a per-process key keeps anyone who can choose
// map texts from steering entries into one bucket.
struct IdHash {
    std::uint64_t key;
    std::size_t operator()(const MapId& id) const noexcept {
        std::uint64_t a = 0, b = 0;
        std::memcpy(&a, id.bytes.data(), 8);
        std::memcpy(&b, id.bytes.data() + 8, 8);
        std::uint64_t z = (a ^ key) + 0x9E3779B97F4A7C15ull * (b ^ (key >> 1 | key << 63));
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<std::size_t>(z ^ (z >> 31));
    }
};

std::uint64_t process_key() {
    std::random_device device;
    return (std::uint64_t{device()} << 32) ^ device();
}

struct MapRegistry {
    std::shared_mutex lock;
    std::unordered_map<MapId, const MapDef*, IdHash> maps{64, IdHash{process_key()}};
    std::deque<MapDef> storage;  // a deque never moves what it holds
};

MapRegistry& registry() {
    static MapRegistry instance;
    return instance;
}

thread_local const MapDef* t_under_test = nullptr;
thread_local const MapDef* t_last_found = nullptr;

}  // namespace

const MapDef* find_map(const MapId& id) {
    // The candidate comes first so that it hides a registered map with the same id. It is never
    // copied into t_last_found, which would outlast its scope.
    if (t_under_test && t_under_test->id == id) return t_under_test;
    if (t_last_found && t_last_found->id == id) return t_last_found;
    MapRegistry& r = registry();
    std::shared_lock read(r.lock);
    const auto it = r.maps.find(id);
    // Misses are not remembered, so a map registered later is still found.
    if (it == r.maps.end()) return nullptr;
    t_last_found = it->second;
    return it->second;
}

const MapDef& register_map(MapDef def) {
    MapRegistry& r = registry();
    const MapDef* kept = nullptr;
    {
        std::shared_lock read(r.lock);
        const auto it = r.maps.find(def.id);
        if (it != r.maps.end()) kept = it->second;
    }
    if (kept) {
        // The first body always wins; a different one is only reported.
        if (!(kept->map == def.map))
            std::fputs(fmt::format("aviso: dois corpos diferentes com a chave {}; fica o primeiro\n", key_hex(def.id))
                           .c_str(),
                       stderr);
        return *kept;
    }
    std::unique_lock write(r.lock);
    // Another thread may have stored the same id between the two locks, so the lookup is repeated
    // before inserting.
    const auto it = r.maps.find(def.id);
    if (it != r.maps.end()) return *it->second;
    const MapDef& stored = r.storage.emplace_back(std::move(def));
    r.maps.emplace(stored.id, &stored);
    return stored;
}

// Scopes nest: ending an inner one brings back the outer candidate, so they must end in reverse
// order, on the same thread. Only the address is kept, so the candidate must outlive the scope.
MapUnderTest::MapUnderTest(const MapDef& candidate) : previous_(t_under_test) { t_under_test = &candidate; }
MapUnderTest::~MapUnderTest() { t_under_test = previous_; }

}  // namespace kestrova::core
