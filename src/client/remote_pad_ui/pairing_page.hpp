#pragma once
// The builder of the pairing modal's tree (private to the module).

#include <cstdint>
#include <optional>

#include "client/texts.hpp"
#include "engine/app/commands.hpp"
#include "engine/render/gpu_stores.hpp"

namespace kestrova::client::assets {
struct GameAssets;
}
namespace kestrova::client::remote_pad {
struct RemotePads;
}

namespace kestrova::client::remote_pad_ui {

struct PairingInput {
    const assets::GameAssets* assets = nullptr;
    Lang lang = Lang::Pt;
    std::uint32_t canvas_width = 480;
    std::optional<engine::render::ImageId> qr;  // none: the placeholder box
};
void build_pairing_page(engine::Commands& commands, const PairingInput& in, remote_pad::RemotePads& pads);

}  // namespace kestrova::client::remote_pad_ui
