/*
 * Copies the names in the CustomMeta resource into one process-wide table, whenever that resource
 * changes, and answers lookups by MapId from it. Rebuilding takes the lock exclusively, while
 * readers share it.
 */
#include "client/custom_meta.hpp"

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_set>

#include "engine/app/app.hpp"

namespace kestrova::client::custom_meta {

namespace {

// The views in names point into texts, so a text may not be erased while the table is in use. The
// lock guards both.
struct CustomNames {
    std::shared_mutex lock;
    std::unordered_map<core::MapId, std::string_view, MapIdHash> names;
    // Node-based, so the texts never move while the set grows.
    std::unordered_set<std::string> texts;
};

CustomNames& custom_names() {
    static CustomNames table;
    return table;
}

}  // namespace

void rebuild_custom_names(const CustomMeta& meta) {
    CustomNames& table = custom_names();
    std::unique_lock guard(table.lock);
    // Only the index is emptied; texts stays, since views handed out earlier still point into it.
    table.names.clear();
    for (const auto& [id, name] : meta.names) {
        // If the text is already stored, insert returns the existing one, so two maps called
        // "Arena" share a single string.
        const std::string& stored = *table.texts.insert(name).first;
        table.names.insert_or_assign(id, std::string_view(stored));
    }
}

std::optional<std::string_view> custom_name(const core::MapId& id) {
    CustomNames& table = custom_names();
    std::shared_lock guard(table.lock);
    const auto it = table.names.find(id);
    if (it == table.names.end()) return std::nullopt;
    return it->second;
}

std::string_view community_map_fallback(settings::Lang lang) {
    switch (lang) {
        case settings::Lang::Pt: return "Mapa da comunidade";
        case settings::Lang::En: return "Community map";
        case settings::Lang::Es: return "Mapa de la comunidad";
    }
    // Reached only by a value outside the enumerators.
    return "Community map";
}

std::string_view custom_map_display_name(const core::MapId& id, settings::Lang lang) {
    return custom_name(id).value_or(community_map_fallback(lang));
}

std::size_t stored_name_count() {
    CustomNames& table = custom_names();
    std::shared_lock guard(table.lock);
    return table.texts.size();
}

namespace {

void publish_custom_names(engine::World& world) {
    if (const CustomMeta* meta = world.get_resource<CustomMeta>()) rebuild_custom_names(*meta);
}

}  // namespace

void plugin(engine::App& app) {
    app.init_resource<CustomMeta>();
    app.add_systems(engine::Update, engine::SystemConfigs(publish_custom_names)
                                        .run_if(engine::resource_changed<CustomMeta>()));
}

}  // namespace kestrova::client::custom_meta
