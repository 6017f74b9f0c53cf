/*
 * Brings the editor to a chosen state from environment switches. editor_start_from_env needs the
 * Editor resource to exist; it opens the hub, sets its tab and new-map form, then takes one of two
 * paths. Without a document it prepares the hub's lists and sheets and returns. With one it makes
 * a draft and applies the tool, dialog, tape, publish and test switches in an order where later
 * steps act on what earlier ones left. A seed, size or zoom that cannot be read counts as absent.
 */
#include "client/editor/start_env.hpp"

#include <array>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "base/check.hpp"
#include "client/editor/acts.hpp"
#include "client/editor/draft_ops.hpp"
#include "client/editor/editor.hpp"
#include "client/env.hpp"
#include "client/editor/test_play.hpp"
#include "client/editor/tools.hpp"
#include "client/editor/tool_table.hpp"
#include "core/campaign/run/campaign_run.hpp"
#include "core/campaign/run/challenge_text.hpp"
#include "core/campaign/run/tape.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/game/game.hpp"
#include "core/game/phase.hpp"
#include "core/game/player.hpp"
#include "core/maps/custom_build.hpp"
#include "core/maps/modes.hpp"
#include "core/maps/registry.hpp"
#include "core/modes/match_step.hpp"
#include "core/campaign/read/custom_read.hpp"
#include "core/game/trick.hpp"
#include "core/maps/builtin.hpp"
#include "core/maps/custom.hpp"
#include "core/maps/generated.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::editor {

namespace {

// The index of the matching side goes into the form's new_size_index. Another size leaves the
// form's choice alone, although base_map still builds the royale map with it.
constexpr std::array<std::int32_t, 4> kRoyaleSides = {31, 45, 55, 63};
constexpr std::uint64_t kDefaultSeed = 42;
constexpr std::string_view kDemoNames[12] = {"Encruzilhada", "Mina velha",     "Labirinto", "Caldeirão",
                                             "Ponte de gelo", "Fornalha",      "Trilhos",   "Gruta funda",
                                             "Grande garimpo", "Xadrez",       "Esteiras",  "Poço escuro"};
constexpr std::uint8_t kDemoThemes[4] = {1, 3, 6, 7};
// Fixed values keep the demo list the same from run to run, and each draft is dated one kDay after
// the one before.
constexpr std::uint64_t kDemoSaved = 1762560000, kDay = 86400;
// The level browser's codes for its filter sheet and for playing a draft.
constexpr std::uint8_t kToggleFilterSheet = 2, kPlayDraft = 23;

std::optional<std::string> lookup(const char* name) { return env::env_lookup(name); }

// A signed 32-bit decimal with an optional sign.
std::optional<std::int32_t> parse_size(std::string_view text) {
    // std::from_chars takes a minus sign but not a plus, so the plus is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "31" is read, while "31x", a lone "+" and a value too
    // large for 32 bits give none.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Both the hub's form and base_map take their seed from here, so the form shows the seed the
// royale map was built with.
std::uint64_t seed_switch() {
    const auto text = lookup("KELMIT_SEED");
    return text ? parse_seed(*text).value_or(kDefaultSeed) : kDefaultSeed;
}

// Ids start at 1 and names repeat after twelve: draft 12 gets id 13 and the first name again. The
// map must be one that can be written, since the result is unwrapped without a test.
Draft demo_draft(std::uint64_t i, core::CustomMap map) {
    return Draft{i + 1, std::string(kDemoNames[i % 12]), "", core::write_custom_map(map).value(),
                 kDemoSaved + i * kDay, "", "", ""};
}

void demo_drafts(engine::World& world) {
    auto drafts = world.resource_mut<Drafts>();
    const auto count = lookup("KELMIT_EDITOR_DRAFTS");
    const std::optional<std::uint64_t> n = count ? parse_seed(*count) : std::nullopt;
    // Without a readable count there are three fixed drafts, one of each map kind. A count of 0 is
    // readable and stores none.
    if (!n) {
        store_draft(*drafts, Draft{1, "Encruzilhada", "",
                                   core::write_custom_map(core::classic_layout(core::MapKind::Arena, 15, 13)).value(),
                                   kDemoSaved, "", "", ""});
        store_draft(*drafts, Draft{2, "Labirinto", "",
                                   core::write_custom_map(core::classic_layout(core::MapKind::Br, 31, 31)).value(),
                                   kDemoSaved + kDay, "", "", ""});
        store_draft(*drafts, Draft{3, "Mina velha", "",
                                   core::write_custom_map(core::classic_layout(core::MapKind::Desafio, 15, 13)).value(),
                                   kDemoSaved + 2 * kDay, "", "", ""});
        return;
    }
    for (std::uint64_t i = 0; i < *n; ++i) {
        core::CustomMap map;
        // The remainder picks the kind, and i / 3 steps through the variants within it. Draft 7
        // has remainder 1, so it is a Challenge map, with theme entry (7 / 3) % 4 = 2, which is 6.
        switch (i % 3) {
            case 0:
                map = core::sample_custom_map(static_cast<core::Trick>((i / 3) % 9));
                break;
            case 1:
                map = core::classic_layout(core::MapKind::Desafio, 21, 13);
                map.theme = kDemoThemes[(i / 3) % 4];
                break;
            default:
                // The draft's number is the seed, so the royale maps are each generated from a
                // different one.
                map = core::br_world_layout(31, i);
                break;
        }
        // The first draft that is not stored ends the loop, whatever count was asked for.
        if (!store_draft(*drafts, demo_draft(i, std::move(map)))) break;
    }
}

// Builds the starting map in layers: first a layout for the kind, then the theme switch, then a
// map file that replaces it all. `size` is used for a royale map only.
core::CustomMap base_map(core::MapKind kind, std::optional<std::int32_t> size) {
    std::uint8_t trick = core::kNoTrick;
    if (const auto name = lookup("KELMIT_AUTOSHOT_MAP")) trick = core::trick_order(*name);
    core::CustomMap map;
    if (kind == core::MapKind::Br) map = core::br_world_layout(size.value_or(31), seed_switch());
    else if (kind == core::MapKind::Desafio) map = core::classic_layout(core::MapKind::Desafio, 15, 13);
    else if (trick < 9) map = core::sample_custom_map(static_cast<core::Trick>(trick));
    else map = core::classic_layout(core::MapKind::Arena, 15, 13);
    if (const auto theme = lookup("KELMIT_EDITOR_THEME")) {
        // An unknown theme name leaves the theme the layout came with.
        const std::uint8_t byte = core::theme_from_name(*theme);
        if (byte != core::kUnknownTheme) map.theme = byte;
    }
    // Read last because it replaces the whole map, its kind and theme included. Code that runs
    // later therefore has to ask the document for its kind rather than trust the kind switch. A
    // file that does not open or does not read as a map leaves the map built above.
    if (const auto path = lookup("KELMIT_EDITOR_BODY")) {
        std::ifstream in(*path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (in) {
            if (auto read = core::read_custom_map(text.str())) map = std::move(read).value();
        }
    }
    return map;
}

// An absent name and an unknown one both mean no dialog.
EditorDialog dialog_named(const std::optional<std::string>& name) {
    if (!name) return dialog::None{};
    if (*name == "menu") return dialog::Menu{};
    if (*name == "problemas") return dialog::Problems{};
    if (*name == "propriedades") return dialog::Properties{};
    // In the order build_test_sheet reads them: the first mode in the list, three bots, one
    // person.
    if (*name == "testar") return dialog::Test{{0, 3, 1}};
    if (*name == "publicar") return dialog::Publish{};
    return dialog::None{};
}

// Ends the simulated run on a map that is neither won nor lost.
constexpr std::uint32_t kMaxWinSteps = 60000;

// The document leaves its actor layer, keeping its tool.
void leave_actor_layer(EditorDoc& doc) {
    // Makes the call harmless when the layer is already left, and keeps the revision from counting
    // a change that did not happen.
    if (!doc.actor_layer) return;
    // The unfinished edit, the paste, the selection and the preview are dropped while the document
    // is still on the actor layer, so none of them carries over to the other layer.
    cancel_edit(doc);
    doc.paste_mode = false;
    doc.selection.reset();
    clear_preview(doc);
    doc.actor_layer = false;
    doc.item_brush.reset();
    ++doc.revision;
}

// Four enemies, drawn from the second row, on a Challenge map; a capture can
// ask for the survival objective and to stay on the actor layer.
void demo_level(EditorDoc& doc) {
    struct Placed {
        std::uint64_t kind;
        std::int32_t column, row;
    };
    constexpr Placed kDemoActors[] = {{0, 7, 5}, {4, 9, 7}, {8, 5, 9}, {12, 11, 3}};
    enter_actor_layer(doc);
    for (const Placed& a : kDemoActors) {
        // If there are too few enemy kinds, this one is not selected and the actor is placed with
        // the brush chosen before it.
        if (a.kind < enemy_kind_count()) select_enemy_kind(doc, a.kind);
        apply_tool_at(doc, a.column, a.row, Button::Primary);
        // Closes each placement before the next, so that the four are not taken as one drag.
        finish_drag(doc);
    }
    apply_challenge_op(doc, ChallengeOp{ChallengeOpKind::SetActorFrom, 2});
    leave_actor_layer(doc);
    if (lookup("KELMIT_EDITOR_OBJ") == "sobreviver") {
        constexpr std::uint8_t kSurvive = 4;
        apply_challenge_op(doc, ChallengeOp{ChallengeOpKind::SetObjective, kSurvive});
        apply_challenge_op(doc, ChallengeOp{ChallengeOpKind::AddWave});
    }
    // The layer was left above, so without the switch the second call finds it off and returns at
    // once.
    if (lookup("KELMIT_EDITOR_LAYER") == "atores") enter_actor_layer(doc);
    else leave_actor_layer(doc);
}

}  // namespace

// Plays the map with no window, holding right the whole way, and returns the recorded tape as
// text. The result is empty if the map does not build, has no stage, is lost or runs out of steps,
// so only a map that can be won by walking right yields a tape.
std::string winning_run(const core::CustomMap& map) {
    auto built = core::check_custom_legend(map);
    if (!built) return {};
    const core::MapId id = core::register_map(std::move(built).value()).id;
    const core::MapDef* def = core::find_map(id);
    if (!def || !def->stage) return {};
    const core::CampaignRun run = core::new_campaign_run(core::Difficulty::Normal, false, 1);
    core::Tape tape = core::new_map_tape(id, run, 1, 0, def->stage->semente);
    // The match is made from the tape itself, so the run that is recorded starts from the same
    // state as a replay of it.
    std::optional<core::Game> game = core::tape_match(tape);
    if (!game) return {};
    for (std::uint32_t n = 0; n < kMaxWinSteps; ++n) {
        if (game->mode != core::Mode::Campaign) return {};
        // Checked before the next step, so the tape ends with the input that finished the match.
        if (const auto outcome = core::end_kits(*game)) return outcome->won ? core::write_challenge(tape) : std::string();
        // Nothing is pressed during the countdown, but those steps are still recorded as 0.
        const std::uint32_t word = game->phase.kind == core::PhaseKind::Countdown ? 0 : core::input::kRight;
        if (!game->players.empty() && !game->players[0].is_bot())
            core::set_input(*game, 0, static_cast<core::PlayerInput>(word));
        core::step(*game);
        // One word goes on the tape for each step. Leaving any out would move the later inputs to
        // earlier steps on replay.
        tape_push_input(tape, word);
    }
    return {};
}

void editor_start_from_env(engine::World& world, bool open_document) {
    KESTROVA_CHECK(world.has_resource<Editor>(), "the editor is there when it starts from the environment");
    open_editor_hub(world);
    const auto kind_name = lookup("KELMIT_EDITOR_KIND");
    // An absent switch is an empty optional, which equals none of these names, so it ends as Arena
    // just as an unknown name does.
    const core::MapKind kind = kind_name == "br"        ? core::MapKind::Br
                               : kind_name == "desafio" ? core::MapKind::Desafio
                                                        : core::MapKind::Arena;
    const auto tab_name = lookup("KELMIT_EDITOR_TAB");
    const HubTab tab = tab_name == "explorar" ? HubTab::Explore : tab_name == "criar" ? HubTab::Create : HubTab::MyMaps;
    const auto size_text = lookup("KELMIT_EDITOR_SIZE");
    // 0 when the switch is absent or no size.
    const std::int32_t size = size_text ? parse_size(*size_text).value_or(0) : 0;
    {
        auto ed = world.resource_mut<Editor>();
        ed->hub_tab = tab;
        ed->new_type = kind;
        if (kind == core::MapKind::Br) {
            ed->new_generator = NewGenerator::GenerateBase;
            ed->base_seed = seed_switch();
            for (std::size_t i = 0; size > 0 && i < kRoyaleSides.size(); ++i)
                if (kRoyaleSides[i] == size) ed->new_size_index = i;
        }
    }

    if (!open_document) {
        if (const auto* hooks = world.get_resource<Hooks>(); hooks && hooks->refresh_level_browser)
            hooks->refresh_level_browser(world);
        // Fetched again because the refresh above was handed the whole world to change, and the
        // earlier pointer lives only inside its own if.
        const auto* hooks = world.get_resource<Hooks>();
        // The sheet's code flips it, so it is sent only while the sheet is shut.
        if (lookup("KELMIT_EDITOR_FILTERS") && hooks && hooks->run_community_action && hooks->filter_sheet_open &&
            !hooks->filter_sheet_open(world))
            hooks->run_community_action(world, CommunityCommand{kToggleFilterSheet, 0, 0, 0});
        // Demo drafts go only into an empty list, so drafts that are already there are not mixed
        // with them.
        if (tab == HubTab::MyMaps && world.resource<Drafts>().list.empty()) demo_drafts(world);
        if (lookup("KELMIT_EDITOR_DELETE")) {
            const auto& list = world.resource<Drafts>().list;
            // Marks the first draft for deletion, or clears the mark when there is none.
            world.resource_mut<Editor>()->pending_delete =
                list.empty() ? std::nullopt : std::optional<std::uint64_t>{list.front().id};
        }
        const auto play = lookup("KELMIT_EDITOR_PLAY");
        if (const std::optional<std::uint64_t> id = play ? parse_seed(*play) : std::nullopt; id) {
            // Playing a draft moves the hub to My Maps, whatever the tab switch said.
            world.resource_mut<Editor>()->hub_tab = HubTab::MyMaps;
            if (hooks && hooks->run_community_action)
                hooks->run_community_action(world, CommunityCommand{kPlayDraft, 0, 0, *id});
        }
        return;
    }

    // A size of 0 or less is passed on as none, and base_map then takes its own default of 31.
    new_draft(world, "Encruzilhada", "", base_map(kind, size > 0 ? std::optional<std::int32_t>(size) : std::nullopt));
    const auto modal = lookup("KELMIT_EDITOR_MODAL");
    const auto zoom = lookup("KELMIT_EDITOR_ZOOM");
    const bool start = lookup("KELMIT_EDITOR_START").has_value();
    auto ed = world.resource_mut<Editor>();
    ed->dialog = dialog_named(modal);
    if (ed.get().doc && zoom) {
        // std::stof throws when the text holds no number or one out of range; either way the zoom
        // stays as it was. The test on `used` refuses text with something after the number, such
        // as "2x".
        try {
            std::size_t used = 0;
            const float value = std::stof(*zoom, &used);
            if (used == zoom->size()) ed->doc->zoom = value;
        } catch (const std::exception&) {
        }
    }
    if (ed.get().doc) {
        EditorDoc& doc = *ed->doc;
        const auto named = lookup("KELMIT_EDITOR_TOOL");
        if (const auto tool = named ? tool_named(*named) : std::nullopt; tool && *tool != doc.tool) {
            // A tool the present layer does not offer is ignored. Otherwise the old tool's edit,
            // paste and preview are ended before the change, as they would be left over under the
            // new one.
            if (offered_on_layer(doc, *tool)) {
                cancel_edit(doc);
                doc.paste_mode = false;
                clear_preview(doc);
                doc.tool = *tool;
            }
        }
        if (lookup("KELMIT_EDITOR_MIRROR")) doc.mirror = Mirror::BothAxes;
        if (std::holds_alternative<dialog::Properties>(ed->dialog)) roll_crates(doc);
        const bool challenge = doc.map.kind == core::MapKind::Desafio;
        // The tape is played on the map as it stands, and its state is worked out from the same
        // pair, which is what publish_blocker looks at. The demo level is left out in this case,
        // since placing enemies afterwards would change the map the tape was won on.
        if (lookup("KELMIT_EDITOR_WON")) {
            if (challenge) {
                doc.tape = winning_run(doc.map);
                doc.tape_state = draft_tape_state(doc.map, doc.tape);
            }
        } else if (!lookup("KELMIT_EDITOR_BARE") && challenge) {
            demo_level(doc);
        }
    }
    // Sent after the tape is in place, because a Challenge map without one is blocked from
    // publishing.
    if (lookup("KELMIT_EDITOR_PUBLISH")) {
        constexpr std::uint8_t kSendPublish = 50;
        if (const auto* hooks = world.get_resource<Hooks>(); hooks && hooks->run_community_action)
            hooks->run_community_action(world, CommunityCommand{kSendPublish, 0, 0, 0});
    }
    // Comes last so that the test runs the map as the switches above have left it.
    if (start) {
        open_test_dialog(world);
        launch_test_run(world);
    }
}

}  // namespace kestrova::client::editor
