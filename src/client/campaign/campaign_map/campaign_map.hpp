#pragma once
// The campaign's mine map: for now the cache of level pictures the mine-map
// page's card shows, one per stage, drawn the first time its card opens and
// kept for the program's life (at most one per stage of the campaign).

#include <string>
#include <unordered_map>

#include "engine/render/gpu_stores.hpp"

namespace kestrova::engine {
class App;
}

namespace kestrova::client::campaign_map {

// Resource, inserted when absent.
struct Thumbs {
    std::unordered_map<std::string, engine::render::ImageId> images;  // by stage id
    engine::render::GpuStores gpu;                                    // makes the pictures
};

void plugin(engine::App& app);

}  // namespace kestrova::client::campaign_map
