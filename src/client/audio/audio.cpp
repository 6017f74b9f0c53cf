#include "client/audio/audio.hpp"

#include <vector>

#include "client/audio/bank.hpp"
#include "client/audio/event_sfx.hpp"
#include "client/audio/playback.hpp"
#include "client/session/match.hpp"
#include "client/settings.hpp"
#include "core/campaign/campaign_data.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "engine/audio/audio_plugin.hpp"

namespace kestrova::client::audio {
namespace {

namespace ea = engine::audio;

struct PitchState {
    std::uint64_t state = 0;
};
struct PredecodeCounter {
    std::uint16_t next = 0;
};

float effect_volume(const engine::World& world) {
    const auto* s = world.get_resource<settings::Settings>();
    return s ? static_cast<float>(s->sfx_volume) / 10.0f : 0.8f;
}

template <typename M>
std::vector<M> drain(engine::World& world) {
    std::vector<M> out;
    for (const M& m : world.read_messages<M>()) out.push_back(m);
    return out;
}

void spawn_listener(engine::World& world) { world.commands().spawn(ea::SpatialListener{}); }

void predecode_sfx(engine::World& world) {
    auto& counter = world.local<PredecodeCounter>();
    if (counter.next >= SFX_COUNT) return;
    auto bank = world.get_resource_mut<SoundBank>();
    auto audio = world.get_resource_mut<ea::Audio>();
    if (!bank || !audio) return;
    if (!bank->sfx_clips[counter.next])
        sfx_clip(*bank, static_cast<std::uint8_t>(counter.next), audio->engine);
    ++counter.next;
}

std::string_view campaign_enemy_id(std::uint8_t kind) {
    const auto defs = core::loaded_enemies(core::campaign_data());
    return kind < defs.size() ? std::string_view(defs[kind].id) : std::string_view{};
}

struct EventSfxState {
    EventSfxMemory memory;
    SfxRequests out;
};

void event_sfx(engine::World& world) {
    auto& state = world.local<EventSfxState>();
    const auto* match = world.get_resource<session::Match>();
    EventSfxContext context;
    context.game = match ? &match->game : nullptr;
    context.now = world.resource<engine::Time>().elapsed_secs();
    context.enemy_id = campaign_enemy_id;
    if (const auto* spectate = world.get_resource<camera::Spectate>()) context.spectate = *spectate;
    state.out.clear();
    event_sounds(state.memory, context, world.get_resource<session::FrameEvents>(), state.out);
    for (const PlaySfx& m : state.out.plain) world.write_message(m);
    for (const PlaySfxPitched& m : state.out.pitched) world.write_message(m);
    for (const PlaySfxAt& m : state.out.placed) world.write_message(m);
}

void play_sfx(engine::World& world) {
    const auto plain = drain<PlaySfx>(world);
    const auto pitched = drain<PlaySfxPitched>(world);
    const auto placed = drain<PlaySfxAt>(world);
    auto& pitch = world.local<PitchState>();
    if (plain.empty() && pitched.empty() && placed.empty()) return;
    const auto entries = collect_requests(plain, pitched, placed);

    if (const auto* duck = world.get_resource<MusicDuck>()) {
        MusicDuck lowered = *duck;
        duck_music(entries, lowered);
        if (lowered.floor != duck->floor || lowered.hold != duck->hold)
            *world.get_resource_mut<MusicDuck>() = lowered;
    }

    GroupCounts counts{};
    world.query<const SfxVoice>().each([&](const SfxVoice& v) { ++counts[v.group]; });
    const auto plans = plan_voices(entries, effect_volume(world), counts, pitch.state);
    if (plans.empty()) return;
    auto bank = world.get_resource_mut<SoundBank>();
    auto audio = world.get_resource_mut<ea::Audio>();
    if (!bank || !audio) return;
    auto commands = world.commands();
    for (const SfxVoicePlan& p : plans) {
        const auto clip = sfx_clip(*bank, p.entry.id, audio->engine);
        if (!clip) continue;
        ea::PlaybackSettings settings{.mode = ea::PlaybackMode::Despawn,
                                      .volume = p.volume,
                                      .speed = p.entry.speed,
                                      .spatial = p.entry.placed};
        if (p.entry.placed)
            commands.spawn(ea::AudioPlayer{*clip}, settings, SfxVoice{p.group},
                           ea::SpatialPosition{{p.entry.pan, 0.0f, 1.0f}});
        else
            commands.spawn(ea::AudioPlayer{*clip}, settings, SfxVoice{p.group});
    }
}

// The emote sounds and jingles; the voice lines join here.
void play_voices(engine::World& world) {
    const auto emotes = drain<PlayEmoteSfx>(world);
    const auto jingles = drain<PlaySynth>(world);
    const float v = effect_volume(world);
    if (v <= 0.0f || (emotes.empty() && jingles.empty())) return;
    auto bank = world.get_resource_mut<SoundBank>();
    auto audio = world.get_resource_mut<ea::Audio>();
    if (!bank || !audio) return;
    auto commands = world.commands();
    const auto spawn = [&](std::optional<ea::ClipId> clip, float volume) {
        if (!clip) return;
        commands.spawn(ea::AudioPlayer{*clip},
                       ea::PlaybackSettings{.mode = ea::PlaybackMode::Despawn, .volume = volume});
    };
    for (const PlayEmoteSfx& e : emotes) spawn(emote_clip(*bank, e.emote, audio->engine), EMOTE_GAIN * v);
    // A jingle above 8 has no clip and is dropped alone.
    for (const PlaySynth& j : jingles) spawn(jingle_clip(*bank, j.jingle, audio->engine), JINGLE_GAIN * v);
}

}  // namespace

void plugin(engine::App& app) {
    app.add_message<PlaySfx>();
    app.add_message<PlaySfxAt>();
    app.add_message<PlaySfxPitched>();
    app.add_message<PlayVoice>();
    app.add_message<PlayEmoteSfx>();
    app.add_message<PlaySynth>();
    app.init_resource<MusicOverride>();
    app.init_resource<Playlist>();
    app.init_resource<MatchMusic>();
    app.init_resource<MusicDuck>();

    // The engine has no schedule before Startup, so the bank is built while
    // the plugin builds: it exists before anything in Startup runs.
    if (!app.world().has_resource<SoundBank>()) {
        auto audio = app.world().get_resource_mut<ea::Audio>();
        app.insert_resource(load_sound_bank(audio ? &audio->engine : nullptr));
    }

    app.add_systems(engine::Startup, spawn_listener);
    app.add_systems(engine::Update, predecode_sfx);
    // The chain of the module's players, in every state with no run
    // condition: event_sfx, event_voices, zone_sfx, trick_sfx, play_sfx,
    // play_voices, follow_match_music, run_music. The absent ones join at
    // their places.
    app.add_systems(engine::Update,
                    engine::SystemConfigs(event_sfx).in_set(AudioSet::Requests).before(AudioSet::Play));
    app.add_systems(engine::Update, engine::chain(play_sfx, play_voices).in_set(AudioSet::Play));
}

}  // namespace kestrova::client::audio
