/*
 * Gives the menus the text and the picture for a map. The label looks at the room's choice first,
 * since a draft or the community item overrides the settings, and only then at the map and mode in
 * the settings. The thumbnail is spawned as a frame node with the picture, or a plain ground,
 * inside it.
 */
#include "client/menu/map_label.hpp"

#include "client/map_thumb.hpp"
#include "client/menu/formatters.hpp"
#include "client/menu/truncate.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/style.hpp"
#include "core/maps/registry.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::menu {

namespace eui = engine::ui;

std::string room_map_label(Lang lang, const RoomMapChoice& choice, const protocol::RoomSettings& settings) {
    if (const auto* draft = std::get_if<room_map::Draft>(&choice)) {
        std::string out(Tri{"Rascunho:", "Draft:", "Borrador:"}.pick(lang));
        out += ' ';
        // The name is shortened before the battle-royale note is added, so a long name cannot push
        // the note out.
        out += truncate_chars(draft->name, 14, false);
        if (draft->battle_royale) {
            out += " (";
            out += Tri{"BR não vai para sala", "BR can't go to a room", "BR no va a una sala"}.pick(lang);
            out += ')';
        }
        return out;
    }
    if (std::holds_alternative<room_map::Community>(choice))
        return std::string(Tri{"Comunidade...", "Community...", "Comunidad..."}.pick(lang));
    const auto* custom = std::get_if<core::map_choice::Custom>(&settings.map);
    // Without a custom map, battle royale reads as generated whether the settings hold a Fixed or
    // a Random choice.
    if (!custom && settings.mode == core::Mode::BattleRoyale)
        return std::string(Tri{"Gerado", "Generated", "Generado"}.pick(lang));
    // A custom id that is not registered here has no name to show, so the default Fixed arena's
    // name stands in.
    if (custom && !core::find_map(custom->id)) return std::string(arena_name(lang, core::map_choice::Fixed{}));
    return std::string(arena_name(lang, settings.map));
}

void framed_map_thumbnail(engine::ChildSpawner& parent, const assets::GameAssets& assets,
                          map_thumb::MapThumbs* thumbs, const core::MapChoice& pick) {
    eui::Node frame;
    frame.padding = eui::UiRect::all(eui::px(4));
    // Zero shrink on both nodes keeps the preview at its size when the row around it runs short of
    // space.
    frame.flex_shrink = 0;
    eui::Node inside;
    inside.width = eui::px(45);
    inside.height = eui::px(39);
    inside.flex_shrink = 0;
    parent.spawn(frame, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& f) {
        ui::spawn_frame(f, assets, ui::pictures::kPanel, 4);
        // An empty image id takes the same dark branch as a null `thumbs`.
        const auto image = thumbs ? map_thumb::map_thumbnail(*thumbs, pick) : engine::render::ImageId{};
        if (image) {
            eui::ImageNode picture;
            picture.image = image;
            f.spawn(inside, picture, eui::Pickable::ignore());
        } else {
            f.spawn(inside, eui::BackgroundColor{engine::render::srgb(0.09f, 0.08f, 0.11f, 1)},
                    eui::Pickable::ignore());
        }
    });
}

}  // namespace kestrova::client::menu
