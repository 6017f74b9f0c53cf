/*
 * Shows an introduction card over the match when a campaign boss level starts, and takes it down
 * again by clock or by a press. Each frame show_boss_card compares the match's step counter and
 * boss kind with CardState, and on a new boss it builds the card's nodes from card_words.
 * run_boss_card follows it, animating the band through band_scale and removing the card once it
 * has ended. CardState is the only link between the two, so clearing its showing flag is enough to
 * end a card, which is all that a press on the card does. Leaving the match resets that state.
 */
#include "client/campaign/boss_card/boss_card.hpp"
#include "client/campaign/boss_card/systems.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "client/records/app_state.hpp"
#include "client/assets/assets.hpp"
#include "client/audio/audio.hpp"
#include "client/campaign/campaign.hpp"
#include "client/campaign/campaign_run.hpp"
#include "client/env.hpp"
#include "client/render_chefes/boss_look.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/header.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/palette.hpp"
#include "client/ui/sizes.hpp"
#include "client/tutorial/tutorial.hpp"
#include "client/ui/text.hpp"
#include "core/campaign/read/names.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/game/boss_state.hpp"
#include "core/game/game.hpp"
#include "core/game/level_state.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/button_input.hpp"
#include "engine/window/gamepad.hpp"
#include "engine/window/input.hpp"
#include "engine/window/key_code.hpp"

namespace kestrova::client::boss_card {

namespace {

namespace eui = engine::ui;
namespace tx = engine::text;
using engine::ChildSpawner;
using engine::render::Color;
using engine::render::srgb;

// Length of the id, accent and tagline tables. All three are indexed by the boss kind's number, so
// a new kind needs an entry at the same place in each.
constexpr std::size_t kKinds = 11;
constexpr std::uint8_t kCardJingle = 6;
// Latest match step at which a card may still appear. A match first seen at step 121 gets none.
constexpr std::uint32_t kLastStep = 120;
// The rotation is used both at spawn and in each animated frame, so the tilt does not jump.
// kEarliestEnd is in seconds and holds for keys, pads and presses alike, so the press that started
// the level cannot close the card at once.
constexpr float kRotation = -0.055f, kEarliestEnd = 0.4f;
constexpr sprites::SpriteId kFrame = 10607;

// Stage ids in kind order. They look up the stage that gives the boss its name, and stand in for
// the name when that lookup fails.
constexpr std::array<std::string_view, kKinds> kIds{
    "perfuratriz", "estopim", "drusa",  "mandibula", "cupim-rei",    "maria-fumaca",
    "mao-do-poco", "salamandra", "bagre", "falso-coracao", "mae-kelmita",
};

// A kind past the table takes the last colour rather than reading out of bounds: 200 becomes index
// 10.
Color accent(std::uint8_t kind) {
    static const std::array<Color, kKinds> kAccents{
        srgb(0.95f, 0.62f, 0.20f), srgb(0.95f, 0.34f, 0.22f), srgb(0.26f, 0.84f, 0.92f), srgb(0.95f, 0.62f, 0.20f),
        srgb(0.55f, 0.84f, 0.28f), srgb(0.95f, 0.62f, 0.20f), srgb(0.72f, 0.44f, 0.96f), srgb(0.95f, 0.34f, 0.22f),
        srgb(0.26f, 0.84f, 0.92f), srgb(1.00f, 0.87f, 0.38f), srgb(1.00f, 0.87f, 0.38f),
    };
    return kAccents[std::min<std::size_t>(kind, kKinds - 1)];
}

// Returns a reference into `n`, so `n` must outlive the result. A language other than Pt or Es
// reads as English.
const std::string& in_lang(const core::Names& n, Lang lang) {
    return lang == Lang::Pt ? n.pt : lang == Lang::Es ? n.es : n.en;
}

// Where a tagline carries the fuse as a common noun, Portuguese says
// "estopim", as the boss is named.
const std::array<core::Names, kKinds> kTaglines{{
    {"Esqueceu o freio em 1987.", "Forgot its brakes back in 1987.", "Olvidó los frenos en 1987."},
    {"Usa estopim curto até para acender bolo.", "Uses a short fuse even for birthday candles.",
     "Usa mecha corta hasta para prender velas."},
    {"Brilha muito. Pensa pouco.", "Shines bright. Thinks light.", "Brilla mucho. Piensa poco."},
    {"Mastiga rocha, trilho e mineiro distraído.", "Chews rock, rails, and distracted miners.",
     "Mastica roca, rieles y mineros distraídos."},
    {"O terror das escoras e do sindicato.", "Terror of timber props and safety inspectors.",
     "El terror de los puntales y del sindicato."},
    {"Sem motorista, sem freio e no horário.", "No driver, no brakes, strictly on schedule.",
     "Sin maquinista, sin frenos y en horario."},
    {"Só queria um aperto de mão.", "Just wanted a firm handshake.", "Solo quería un apretón de manos."},
    {"Fica uma fera quando esfria o banho.", "Loses its temper whenever the bath cools down.",
     "Se pone fiera cuando se enfría el baño."},
    {"Não enxerga nada, mas fareja pólvora.", "Blind as a bat, sniffs gunpowder from a mile.",
     "No ve nada, pero huele pólvora a distancia."},
    {"100% kelmita certificada. Zero ouro.", "100% certified kelmit. Zero actual gold.",
     "100% kelmita certificada. Cero oro."},
    {"A dona do aluguel da caverna.", "The landlord of the entire cavern.", "La dueña del alquiler de la caverna."},
}};
// Replaces the ninth tagline, counting from 0, while the player has yet to learn what that boss
// is.
const core::Names kDisguisedTagline{"Brilha mais que um milhão de moedas.", "Shines brighter than a million coins.",
                                    "Brilla más que un millón de monedas."};
const core::Names kDisguisedName{"Coração Dourado", "Golden Heart", "Corazón Dorado"};
const core::Names kMineBoss{"CHEFE DA MINA", "MINE BOSS", "JEFE DE LA MINA"};
const core::Names kFinalBoss{"CHEFE FINAL", "FINAL BOSS", "JEFE FINAL"};

float now(const engine::World& world) { return world.resource<engine::Time>().elapsed_secs(); }

// Without a Settings resource the effects count as full, so the card animates.
bool minimal(const engine::World& world) {
    const auto* s = world.get_resource<settings::Settings>();
    return s && s->effects == settings::EffectsLevel::Minimal;
}

// Only queues the removals: the entities are there until the world's commands are applied.
void despawn_cards(engine::World& world) {
    for (const engine::Entity e : world.query<engine::With<BossCardRoot>>().entities()) world.commands().despawn(e);
}

// Queues a full-screen root holding one tilted band with the portrait on the left and the three
// texts on the right. `kind` must be below kKinds, because boss_look receives it unclamped, unlike
// accent.
void spawn_card(engine::World& world, std::uint8_t kind, const CardWords& words) {
    const auto& assets = world.resource<assets::GameAssets>();
    const Color colour = accent(kind);
    const bool large = ui::touch_layout();
    eui::Node root;
    root.position_type = eui::PositionType::Absolute;
    root.left = root.right = root.top = root.bottom = eui::px(0);
    root.align_items = eui::AlignItems::Center;
    root.justify_content = eui::JustifyContent::Center;
    // The root is itself the button, so a press anywhere on the screen counts. Scoping it to
    // InGame removes the card when the match is left, even if run_boss_card does not run again.
    engine::EntityCommands card =
        world.commands().spawn(BossCardRoot{}, root, eui::BackgroundColor{srgb(0.04f, 0.03f, 0.07f, 0.56f)},
                               eui::GlobalZIndex{18}, eui::Button{}, eui::ActivateOnPress{},
                               engine::StateScoped<AppState>{AppState::InGame});
    // The observer only clears the showing flag, and run_boss_card does the despawning, so the
    // card is not torn down from inside its own event.
    card.observe<eui::Activate>(
        [](engine::Trigger<eui::Activate>&, engine::World& w) { dismiss_boss_card_on_press(w); });
    card.with_children([&](ChildSpawner& c) {
        eui::Node band = ui::row(16);
        // Wider than the screen, so the ends of the tilted band stay beyond its edges.
        band.width = eui::percent(108);
        band.min_height = eui::px(108);
        band.padding = {eui::px(28), eui::px(28), eui::px(12), eui::px(12)};
        band.border = {eui::px(0), eui::px(0), eui::px(3), eui::px(3)};
        band.justify_content = eui::JustifyContent::Center;
        eui::UiTransform tilt;
        tilt.rotation = kRotation;
        // Designed as a blend of sRGB values; blended in linear light the same
        // number let the level's countdown and goal read through the band.
        static const float kBandAlpha = ui::linear_light_alpha({0.086f, 0.118f, 0.188f}, 0.94f);
        // The band and its inner boxes ignore the pointer, which lets presses through to the root,
        // where the observer sits.
        c.spawn(BossCardBand{}, band, eui::BackgroundColor{srgb(0.086f, 0.118f, 0.188f, kBandAlpha)},
                eui::BorderColor{colour}, tilt, eui::Pickable::ignore())
            .with_children([&](ChildSpawner& b) {
                eui::Node box = ui::fixed_node(76, 76);
                box.padding = eui::UiRect::all(eui::px(6));
                box.align_items = eui::AlignItems::Center;
                box.justify_content = eui::JustifyContent::Center;
                b.spawn(box, eui::Pickable::ignore()).with_children([&](ChildSpawner& p) {
                    ui::spawn_frame(p, assets, kFrame, 6, colour);
                    const auto portrait = static_cast<sprites::SpriteId>(
                        render_chefes::boss_look(static_cast<core::BossKind>(kind)).portrait_sprite());
                    ui::spawn_picture(p, assets, portrait, 60, 60);
                });
                eui::Node column = ui::column(3);
                column.max_width = eui::px(290);
                column.align_items = eui::AlignItems::Start;
                b.spawn(column, eui::Pickable::ignore()).with_children([&](ChildSpawner& t) {
                    eui::Node pill;
                    pill.padding = {eui::px(7), eui::px(7), eui::px(2), eui::px(2)};
                    pill.border = eui::UiRect::all(eui::px(1));
                    t.spawn(pill, eui::BackgroundColor{srgb(0.05f, 0.06f, 0.11f, 0.92f)}, eui::BorderColor{colour},
                            eui::Pickable::ignore())
                        .with_children([&](ChildSpawner& p) {
                            ui::spawn_text(p, words.title, {ui::text_size(7.5f), colour});
                        });
                    ui::spawn_text(t, words.name, {20, srgb(1.0f, 0.87f, 0.38f)})
                        .insert(tx::TextShadow{srgb(0.04f, 0.03f, 0.09f, 0.95f), {0, 1.4f}});
                    ui::TextLook tagline{large ? 10.5f : 9, srgb(0.88f, 0.91f, 0.97f)};
                    // Wrapping works against the column's 290 px limit, so a long tagline takes
                    // more lines instead of widening the band.
                    tagline.wrap = true;
                    ui::spawn_text(t, words.tagline, tagline)
                        .insert(tx::TextShadow{srgb(0.05f, 0.04f, 0.10f, 0.92f), {0, 1.1f}});
                });
            });
    });
}

// Decides once a frame whether a card is due. It fires once per boss and match: the kind is stored
// when the card appears, and later frames find it equal and do nothing.
void show_boss_card(engine::World& world) {
    // Under KELMIT_AUTOSHOT the card stays away unless KELMIT_BOSS_CARD is set too.
    if (env::env_lookup("KELMIT_AUTOSHOT") && !env::env_lookup("KELMIT_BOSS_CARD")) return;
    // The first-run help pages hold the fight still at its first step: the
    // card waits for them, rather than covering them and taking their keys.
    if (!tutorial::tutorial_closed(world)) return;
    const core::Game& game = world.resource<session::Match>().game;
    const core::LevelState* level = core::mode_as<core::LevelState>(game);
    if (!level || !level->boss) return;
    const std::uint8_t kind = static_cast<std::uint8_t>(level->boss->kind);
    const std::uint32_t step = game.total_steps;
    // Works on a copy, written back below by set_if_neq, so a frame in which nothing moved does
    // not mark the resource as changed.
    CardState state = world.resource<CardState>();
    // A step counter that went backwards means a new match, even if the InGame state was never
    // left. After a retry, for example, last_step 900 and step 0 clear the kind, and the same boss
    // gets its card again.
    if (step < state.last_step) state.kind = 255;
    state.last_step = step;
    const bool show = step <= kLastStep && state.kind != kind;
    if (show) {
        state.kind = kind;
        state.start = now(world);
        // Minimal effects skip the pop and fade, so the still card needs less time on screen.
        state.duration = minimal(world) ? 0.75f : 1.55f;
        state.showing = true;
    }
    world.resource_mut<CardState>().set_if_neq(state);
    // Leaves before kIds is indexed with a kind outside the table.
    if (!show || kind >= kKinds) return;
    world.write_message(audio::PlaySynth{kCardJingle});
    const Lang lang = world.resource<settings::Settings>().lang;
    const auto* campaign = world.get_resource<campaign::Campaign>();
    // With no Campaign resource the heart counts as unknown, so kind 9 keeps its disguise.
    const bool disguised = kind == 9 && !(campaign && campaign::false_heart_known(*campaign));
    const auto stage = core::stage_by_id(core::campaign_data(), kIds[kind]);
    // A stage that cannot be built passes an empty name, which card_words replaces with the id.
    spawn_card(world, kind, card_words(kind, lang, stage ? in_lang(stage.value()->nome, lang) : std::string{}, disguised));
    // The card is there for run_boss_card in the same frame.
    world.apply_commands();
}

// Asks for fresh presses only, so a key held down since before the card does not end it. An absent
// keyboard or pad resource is skipped.
bool ends_early(const engine::World& world) {
    if (const auto* keys = world.get_resource<engine::KeyInput>())
        for (const engine::KeyCode k :
             {engine::KeyCode::Enter, engine::KeyCode::Space, engine::KeyCode::Escape, engine::KeyCode::NumpadEnter})
            if (keys->just_pressed(k)) return true;
    if (const auto* pads = world.get_resource<engine::Gamepads>())
        for (const engine::Gamepad& pad : pads->list)
            for (const engine::GamepadButton b :
                 {engine::GamepadButton::South, engine::GamepadButton::Start, engine::GamepadButton::East})
                if (pad.just_pressed(b)) return true;
    return false;
}

// Ends or animates the card. It must run after show_boss_card, so that a card made this frame gets
// its starting scale before it is drawn.
void run_boss_card(engine::World& world) {
    const CardState& state = world.resource<CardState>();
    // Also the way out after a press: the observer has cleared the flag, and the entities go here.
    if (!state.showing) {
        despawn_cards(world);
        return;
    }
    const float d = now(world) - state.start;
    // The time test comes first, so input in the first 0.4 s is ignored rather than saved up. The
    // duration ends the card without any input.
    if ((d >= kEarliestEnd && ends_early(world)) || d >= state.duration) {
        world.resource_mut<CardState>()->showing = false;
        despawn_cards(world);
        return;
    }
    // The band then keeps the transform it was spawned with.
    if (minimal(world)) return;
    const float g = band_scale(d, state.duration);
    // set_if_neq leaves the transform unmarked while the scale holds at 1.
    world.query<engine::With<BossCardBand>, eui::UiTransform>().each([&](const engine::Mut<eui::UiTransform>& t) {
        eui::UiTransform next = t.get();
        next.scale[0] = next.scale[1] = g;
        next.rotation = kRotation;
        t.set_if_neq(next);
    });
}

// Back to kind 255, so that the next match shows its card even for the same boss.
void reset_boss_card(engine::World& world) { world.resource_mut<CardState>().set_if_neq(CardState{}); }

}  // namespace

// Clamps the kind as accent does. Kinds 9 and 10 are titled as final bosses, the rest as mine
// bosses. `disguised` matters only for kind 9: in English it then reads FINAL BOSS, GOLDEN HEART
// and the coin tagline, whatever `stage_name` holds.
CardWords card_words(std::uint8_t kind, Lang lang, const std::string& stage_name, bool disguised) {
    const std::size_t k = std::min<std::size_t>(kind, kKinds - 1);
    const bool heart = k == 9 && disguised;
    std::string name = heart ? in_lang(kDisguisedName, lang) : stage_name.empty() ? std::string(kIds[k]) : stage_name;
    const core::Names& tagline = heart ? kDisguisedTagline : kTaglines[k];
    return {in_lang(k >= 9 ? kFinalBoss : kMineBoss, lang), ui::upper_case(name),
            "\u201C" + in_lang(tagline, lang) + "\u201D"};
}

// Eases out from 0.76 to 1.06 in 0.18 s, settles to 1 by 0.28 s, holds, then shrinks to 0.88 over
// the last 0.22 s. At 0.09 s the rest is 0.5, giving 0.76 + 0.3 * 0.875 = 1.0225. With a duration
// of 1.55 the shrink starts at 1.33, and 1.44 gives 0.94. A duration under 0.5 s would leave no
// hold and make the scale jump.
float band_scale(float d, float duration) {
    if (d < 0.18f) {
        const float rest = 1 - d / 0.18f;
        return 0.76f + 0.3f * (1 - rest * rest * rest);
    }
    if (d < 0.28f) return 1.06f - 0.06f * (d - 0.18f) / 0.1f;
    const float fade = duration - 0.22f;
    if (d <= fade) return 1.0f;
    return 1.0f - 0.12f * std::clamp((d - fade) / 0.22f, 0.0f, 1.0f);
}

// Does nothing before 0.4 s or when no card is showing, so repeated presses are harmless.
void dismiss_boss_card_on_press(engine::World& world) {
    const CardState& state = world.resource<CardState>();
    if (state.showing && now(world) - state.start >= kEarliestEnd) world.resource_mut<CardState>()->showing = false;
}

// The chain fixes the order that run_boss_card relies on.
engine::SystemConfigs card_systems() { return engine::chain(show_boss_card, run_boss_card); }
engine::SystemConfigs run_system() { return engine::SystemConfigs(run_boss_card); }

void plugin(engine::App& app) {
    app.init_resource<CardState>();
    app.on_exit(AppState::InGame, engine::SystemConfigs(reset_boss_card));
    // Both systems read the Match or state tied to it, hence the test that it exists as well as
    // the state.
    app.add_systems(engine::Update, card_systems().run_if(engine::in_state(AppState::InGame) &&
                                                          engine::resource_exists<session::Match>()));
}

}  // namespace kestrova::client::boss_card
