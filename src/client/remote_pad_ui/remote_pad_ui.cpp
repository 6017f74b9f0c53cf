/*
 * Runs the pairing modal frame by frame and hooks two settings rows to it. Three systems run in a
 * fixed order: the focus follows the seats, the keys move the cursor or queue commands, then the
 * page is rebuilt if needed. They meet in `RemotePads`: the first two raise `modal_dirty` when the
 * cursor moves, and the third clears it, so a move shows in the same update. The local pad
 * screen's system is added apart from that chain and has its own flag.
 */
#include "client/remote_pad_ui/remote_pad_ui.hpp"

#include "client/assets/assets.hpp"
#include "client/camera/camera.hpp"
#include "client/menu/entries.hpp"
#include "client/menu/menu.hpp"
#include "client/remote_pad/hosting.hpp"
#include "client/remote_pad/local_pad.hpp"
#include "client/remote_pad/remote_pad.hpp"
#include "client/remote_pad_ui/local_pad_screen.hpp"
#include "client/remote_pad_ui/pairing_page.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/app.hpp"
#include "engine/render/gpu_stores.hpp"

namespace kestrova::client::remote_pad_ui {

namespace {

using remote_pad::RemotePads;

// Whether the modal was already up in the last run: the press that opened
// it belongs to the page beneath.
struct NavMemory {
    // Holds more than the modal being open: it is true only if the keys steered the modal in the
    // last run. After this device stops being a pad, one run is therefore skipped too.
    bool was_open = false;
};

void keep_modal_focus(engine::World& world) {
    const auto& pads = world.resource<RemotePads>();
    // One run is still needed after the modal closes, to empty the remembered list; after that
    // this returns early until the next opening.
    auto& focus = world.local<ModalFocus>();
    // Only an open modal's list changes what the focus follows.
    if (!pads.modal_open && focus.actions.empty()) return;
    auto mut = world.resource_mut<RemotePads>();
    const std::uint64_t cursor = mut.get().modal_cursor;
    // This runs every frame while the modal is open, so the record is changed without marking it.
    // The mark is set below only if the cursor really moved; otherwise the resource would count as
    // changed each frame.
    follow_modal_focus(mut.bypass_change_detection(), focus);
    if (mut.get().modal_cursor != cursor) mut.set_changed();
}

void pad_modal_nav(engine::World& world, engine::Commands& commands) {
    auto& memory = world.local<NavMemory>();
    const auto& pads = world.resource<RemotePads>();
    const bool steer = pads.modal_open && remote_pad::local_pad_idle(world.resource<remote_pad::LocalController>());
    const bool was_open = memory.was_open;
    // Stored before the return, so the frame that opens the modal ignores its keys and the next
    // one takes them.
    memory.was_open = steer;
    if (!steer || !was_open) return;
    const std::vector<input::NavAction> codes = input::menu_actions_this_frame(world);
    if (codes.empty()) return;
    // The cursor moves inside this call; closes and actions wait in the command queue. Each action
    // is copied into its command, since the list it comes from is gone by the time the command
    // runs.
    for (const ModalCommand& c : navigate_modal(*world.resource_mut<RemotePads>(), codes)) {
        if (c.kind == ModalCommand::Kind::Close)
            commands.queue([](engine::World& w) {
                if (auto p = w.get_resource_mut<RemotePads>()) close_pairing(*p);
            });
        else
            commands.queue([a = c.action](engine::World& w) { apply_pad_ui_action(w, a); });
    }
}

// What the page was last built for. The language starts empty and so equals no setting, which
// makes the first run pass the comparison.
struct PageMemory {
    std::uint32_t width = 0, height = 0;
    std::optional<Lang> lang;
};

engine::render::ImageId make_qr_image(void* context, std::uint32_t width, std::uint32_t height,
                                   std::vector<std::uint8_t>&& rgba) {
    // `context` must be the world that `pad_modal_system` passes along with this function; nothing
    // checks the cast.
    auto& world = *static_cast<engine::World*>(context);
    engine::render::ImageDesc desc;
    desc.size = {width, height};
    desc.format = engine::render::Format::Rgba8Srgb;
    desc.sampling = engine::render::Sampling::Texels;
    return engine::render::gpu_stores(world).create_image(desc, std::move(rgba));
}

void pad_modal_system(engine::World& world, engine::Commands& commands) {
    auto& memory = world.local<PageMemory>();
    const auto* settings = world.get_resource<settings::Settings>();
    const auto* assets = world.get_resource<assets::GameAssets>();
    // Leaves `modal_dirty` set, so the page is still built once both are there.
    if (!settings || !assets) return;
    // Used only while there is no canvas resource.
    std::array<std::uint32_t, 2> canvas{480, 270};
    if (const auto* c = world.get_resource<camera::Canvas>()) canvas = c->size;
    const auto& seen = world.resource<RemotePads>();
    // Compared through a read-only reference, so a frame with nothing to do does not take the
    // record for writing.
    if (memory.lang == settings->lang && !seen.modal_dirty && memory.width == canvas[0] && memory.height == canvas[1])
        return;
    memory.width = canvas[0];
    memory.height = canvas[1];
    memory.lang = settings->lang;
    auto pads = world.resource_mut<RemotePads>();
    pads->modal_dirty = false;
    world.query<const PadModalRoot>().each([&](engine::Entity e, const PadModalRoot&) { commands.despawn(e); });
    // Comes after the despawn, so a closed modal loses its page and gets no new one.
    if (!pads.get().modal_open) return;
    PairingInput in;
    in.assets = assets;
    in.lang = settings->lang;
    in.canvas_width = canvas[0];
    // Without an address `in.qr` stays empty and the page draws its placeholder.
    if (const std::string* url = remote_pad::shown_pad_url(pads.get().state)) {
        const QrCached qr = qr_image_cached(*url, *pads, {make_qr_image, &world});
        in.qr = qr.image;
        // The old picture goes once the page that showed it is gone.
        if (qr.replaced)
            commands.queue([id = qr.replaced](engine::World& w) { engine::render::gpu_stores(w).remove_image(id); });
    }
    build_pairing_page(commands, in, *pads);
}

// The settings' rows that open the pairing modal or make this device a pad.
bool phone_controllers(engine::World& world, const menu::MenuEntry&, int, bool confirm) {
    if (!confirm) return false;
    // Copied out, so the address does not hang on the settings while the pads' record is taken for
    // writing.
    const std::string server = world.resource<settings::Settings>().server_url;
    remote_pad::start_pad_hosting(*world.resource_mut<RemotePads>(), server);
    return true;
}

bool use_as_controller(engine::World& world, const menu::MenuEntry&, int, bool confirm) {
    // Anything but a confirm is reported as not handled, and pad mode is left alone.
    if (!confirm) return false;
    const std::string server = world.resource<settings::Settings>().server_url;
    remote_pad::use_device_as_pad(*world.resource_mut<RemotePads>(),
                                  *world.resource_mut<remote_pad::LocalController>(), server);
    return true;
}

}  // namespace

void plugin(engine::App& app) {
    // Both must exist before the first update, because the systems above fetch them without
    // testing for absence.
    app.init_resource<RemotePads>();
    app.init_resource<remote_pad::LocalController>();
    auto& hooks = app.world().init_resource<menu::Hooks>();
    hooks.actions[static_cast<std::size_t>(menu::EntryKind::PhoneControllers)] = phone_controllers;
    hooks.actions[static_cast<std::size_t>(menu::EntryKind::UseAsController)] = use_as_controller;
    app.add_systems(engine::Update, engine::chain(keep_modal_focus, pad_modal_nav, pad_modal_system));
    app.add_systems(engine::Update, local_pad_screen);
}

}  // namespace kestrova::client::remote_pad_ui
