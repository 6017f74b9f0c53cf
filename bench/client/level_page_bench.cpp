// The hub's page of a community level: one rebuild of a battle royale
// level's page, as the hub does on every change of what it shows.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "client/assets/assets.hpp"
#include "client/editor/editor.hpp"
#include "client/editor/hub/hub_frame.hpp"
#include "client/editor/hub/level_page.hpp"
#include "client/editor/hub/thumbs.hpp"
#include "client/editor/icons/icons.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/editor/view/frame.hpp"
#include "core/maps/custom.hpp"
#include "engine/app/commands.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"
#include "protocol/web_levels.hpp"

namespace {

namespace core = kestrova::core;
namespace editor = kestrova::client::editor;

// A 31-side battle royale world with its tags, facts and description, on the
// wide page; the map's pictures are kept from the first rebuild.
void BM_LevelPageRebuildBattleRoyale(benchmark::State& state) {
    // The world is shared by every pass, so each one has to remove the page it spawned.
    kestrova::engine::World world;
    const kestrova::client::assets::GameAssets assets;
    const editor::icons::Icons icons;
    editor::view::Frame frame;
    frame.width = 576;
    frame.height = 324;
    // This editor serves twice: the page context points at it, and generate_hub_map takes it
    // below, so the kind and the generator are chosen before that call.
    editor::Editor ed;
    ed.hub_tab = editor::HubTab::Explore;
    ed.new_type = core::MapKind::Br;
    ed.new_generator = editor::NewGenerator::GenerateBase;
    kestrova::protocol::LevelDetail detail;
    detail.card.codigo = "MATA8X";
    detail.card.nome = "Mata Fechada";
    detail.card.autor = "Duda";
    detail.card.tipo = "br";
    detail.card.modos = {"br"};
    detail.card.vagas = 8;
    detail.card.estrelas_soma = 12;
    detail.card.estrelas_n = 3;
    detail.card.partidas = 5;
    detail.card.destaque = true;
    detail.card.etiquetas = {"caotico", "labirinto"};
    detail.card.publicado = 1772841600;
    detail.card.atualizado = 1772941600;
    // Generated and written out once, ahead of the loop, so neither cost enters the figure.
    detail.card.corpo = core::write_custom_map(editor::generate_hub_map(ed)).value();
    detail.descricao = "Um mundo pequeno para oito.";
    editor::hub::LevelPageState page;
    page.code = "MATA8X";
    // Only the address is kept, here and in the context below, so these locals have to outlive the
    // loop.
    page.detail = &detail;
    page.signed_in = true;
    const std::optional<kestrova::client::text_input::TextEdit> entry;
    editor::panels::PanelContext context;
    context.text_entry = &entry;
    context.assets = &assets;
    context.icons = &icons;
    context.frame = &frame;
    context.editor = &ed;
    context.level_page = &page;
    // Declared outside the loop: a fresh one in each pass would bring the picture work back into
    // every rebuild.
    editor::hub_art::Thumbs thumbs;
    context.thumbs = &thumbs;
    const editor::Drafts drafts;
    for (auto _ : state) {
        const kestrova::engine::Entity root = world.spawn(kestrova::engine::ui::Node{});
        kestrova::engine::ChildSpawner parent(world, root);
        editor::hub::build_level_hub(parent, context, drafts, 0);
        // Applied before the despawn is queued, so the cost of the build's pending commands is
        // counted too.
        world.apply_commands();
        world.commands().despawn(root);
        // The despawn above is only queued, and this second apply carries it out within the timed
        // pass; otherwise the old root would still stand when the next is spawned. No layout is
        // run, so the figure is building and teardown alone.
        world.apply_commands();
    }
}
BENCHMARK(BM_LevelPageRebuildBattleRoyale)->Unit(benchmark::kMicrosecond);

}  // namespace
