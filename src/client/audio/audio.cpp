/*
 * Turns what happened in a frame into sound requests, and the requests into entities that the
 * audio engine plays. A first chain of systems writes request messages; a second, ordered after
 * it, drains them, spawns the players and then steers the music. Both draw on one SoundBank, which
 * predecode_sfx fills ahead of need. What a system must remember between frames lives in
 * world.local, and a system whose resources are absent does nothing that frame.
 */
#include "client/audio/audio.hpp"

#include <memory>
#include <vector>

#include "base/log.hpp"
#include "client/audio/bank.hpp"
#include "client/audio/effect_decoder.hpp"
#include "client/audio/event_sfx.hpp"
#include "client/audio/music.hpp"
#include "client/audio/playback.hpp"
#include "client/audio/voices.hpp"
#include "client/audio/zone_sounds.hpp"
#include "client/looks.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/maps/layout_in_force.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/audio/audio_plugin.hpp"
#include "engine/window/window.hpp"

namespace kestrova::client::audio {
namespace {

namespace ea = engine::audio;

struct PitchState {
    std::uint64_t state = 0;
};
struct VoicePitch {
    std::uint64_t state = 0;
};
// Headless programs use only next and done. With a window, next stays 0 and the worker and its
// flags do the work; done then means each short clip is in the bank, and only a MatchWayLeft
// message opens the work again.
struct PredecodeCounter {
    std::uint16_t next = 0;
    // With a window: the worker, and whether it was given the menus' clips
    // and the match's.
    std::shared_ptr<EffectDecoder> worker;
    bool menus_given = false;
    bool match_given = false;
    bool done = false;
};

// The short clips `plays_in_menus` says (menus) or the others (a match's),
// in table order, leaving out those already in the bank.
std::vector<ClipRef> clips_to_decode(const SoundBank& bank, bool menus) {
    std::vector<ClipRef> out;
    for (const CarriedClip& clip : CARRIED_CLIPS) {
        if (clip.kind == ClipKind::MusicTrack || plays_in_menus(clip.kind, clip.number) != menus ||
            clip_in(bank, clip.kind, clip.number))
            continue;
        out.push_back({clip.kind, clip.number});
    }
    return out;
}

bool every_short_clip_in(const SoundBank& bank) {
    for (const CarriedClip& clip : CARRIED_CLIPS)
        if (clip.kind != ClipKind::MusicTrack && !clip_in(bank, clip.kind, clip.number)) return false;
    return true;
}

// A setting of 7 gives 0.7; a world without Settings gets 0.8.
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
    const auto* window = world.get_resource<engine::Window>();
    const bool headless = !window || window->headless;
    // Read every frame, so a message is seen once, in its frame.
    const bool match_on_its_way = !headless && !world.read_messages<session::MatchOnItsWay>().empty();
    const bool match_way_left = !headless && !world.read_messages<session::MatchWayLeft>().empty();
    // Both messages are read before this return, so none is left waiting for a later frame. A
    // finished bank still has to react to MatchWayLeft, which takes the match's clips out again.
    if (counter.done && !match_way_left) return;
    auto bank = world.get_resource_mut<SoundBank>();
    auto audio = world.get_resource_mut<ea::Audio>();
    if (!bank || !audio) return;
    // Headless programs (tests, films) keep one effect a frame on their own
    // thread, so what is decoded by a given frame does not depend on timing.
    if (headless) {
        // One slot a frame, filled already or not. done is set as next reaches SFX_COUNT, and the
        // return above then keeps next from indexing past the end.
        if (!bank->sfx_clips[counter.next])
            sfx_clip(*bank, static_cast<std::uint8_t>(counter.next), audio->engine);
        counter.done = ++counter.next >= SFX_COUNT;
        return;
    }
    // With a window, decoded samples are the program's own memory: Home and
    // the menus keep the few clips they play, and a match's (most of the
    // 12 MiB) are decoded once one is on its way, ahead of its first sounds,
    // and go again once Home is back. A clip asked for before the worker has
    // it is decoded where it is asked.
    if (match_way_left && !match_on_its_way) {
        if (counter.worker)
            for (const DecodedClip& clip : take_decoded_clips(*counter.worker))
                if (plays_in_menus(clip.kind, clip.number)) put_clip(*bank, clip.kind, clip.number, clip.pcm, audio->engine);
        // Waits for the clip under way, no longer; the menus' clips it had
        // still to do are given to the next.
        counter.worker.reset();
        remove_match_clips(*bank, audio->engine);
        // Starting over lets the next frame make a new worker, and clips_to_decode then lists only
        // the menus' clips still missing.
        counter = PredecodeCounter{};
        return;
    }
    // When both messages come in one frame after done, this starts a worker that is given nothing,
    // and the check at the end lets it go at once.
    if (!counter.worker) counter.worker = start_effect_decoder();
    if (!counter.menus_given) {
        decode_clips(*counter.worker, clips_to_decode(*bank, true));
        counter.menus_given = true;
    }
    if (match_on_its_way && !counter.match_given) {
        decode_clips(*counter.worker, clips_to_decode(*bank, false));
        counter.match_given = true;
    }
    for (const DecodedClip& clip : take_decoded_clips(*counter.worker))
        put_clip(*bank, clip.kind, clip.number, clip.pcm, audio->engine);
    // Until a match is on its way the worker is kept, even with nothing left to do, ready for the
    // match's clips.
    if (counter.match_given && every_short_clip_in(*bank)) {
        counter.worker.reset();
        counter.done = true;
    }
}

std::string_view campaign_enemy_id(std::uint8_t kind) {
    const auto defs = core::loaded_enemies(core::campaign_data());
    return kind < defs.size() ? std::string_view(defs[kind].id) : std::string_view{};
}

// memory lasts from frame to frame, while out is cleared before each use. The voice, zone and
// trick states below work the same way.
struct EventSfxState {
    EventSfxMemory memory;
    SfxRequests out;
};

// Calls event_sounds in every frame, with a null game outside a match and null events when that
// resource is absent; the three request systems after it return early without a game.
void event_sfx(engine::World& world) {
    auto& state = world.local<EventSfxState>();
    const auto* match = world.get_resource<session::Match>();
    EventSfxContext context;
    context.game = match ? &match->game : nullptr;
    context.now = world.resource<engine::Time>().elapsed_secs();
    context.enemy_id = campaign_enemy_id;
    if (const auto* cues = world.get_resource<BossCueSounds>()) context.boss_cue_sound = cues->sound;
    if (const auto* spectate = world.get_resource<camera::Spectate>()) context.spectate = *spectate;
    state.out.clear();
    event_sounds(state.memory, context, world.get_resource<session::FrameEvents>(), state.out);
    for (const PlaySfx& m : state.out.plain) world.write_message(m);
    for (const PlaySfxPitched& m : state.out.pitched) world.write_message(m);
    for (const PlaySfxAt& m : state.out.placed) world.write_message(m);
}

// All three kinds are drained before the first return, so requests made while the bank or the
// audio is absent are dropped, not played late.
void play_sfx(engine::World& world) {
    const auto plain = drain<PlaySfx>(world);
    const auto pitched = drain<PlaySfxPitched>(world);
    const auto placed = drain<PlaySfxAt>(world);
    auto& pitch = world.local<PitchState>();
    if (plain.empty() && pitched.empty() && placed.empty()) return;
    const auto entries = collect_requests(plain, pitched, placed);

    if (const auto* duck = world.get_resource<MusicDuck>()) {
        // The music is ducked before the voices are planned, so it dips even when no voice starts.
        // The work is done on a copy, and the resource is written only if floor or hold changed,
        // so it is not marked as changed for nothing.
        MusicDuck lowered = *duck;
        duck_music(entries, lowered);
        if (lowered.floor != duck->floor || lowered.hold != duck->hold)
            *world.get_resource_mut<MusicDuck>() = lowered;
    }

    // Counts the effects still alive in each group for plan_voices. Players spawned below join the
    // count only once the commands are applied, so a frame's requests have to be planned together
    // in one call.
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

const core::Game* match_game(const engine::World& world) {
    const auto* match = world.get_resource<session::Match>();
    return match ? &match->game : nullptr;
}

float frame_now(const engine::World& world) { return world.resource<engine::Time>().elapsed_secs(); }

struct EventVoicesState {
    VoiceMemory memory;
    VoiceRequests out;
};

void event_voices(engine::World& world) {
    auto& state = world.local<EventVoicesState>();
    const auto* events = world.get_resource<session::FrameEvents>();
    const auto* spectate = world.get_resource<camera::Spectate>();
    const auto* view = world.get_resource<camera::View>();
    VoiceContext context;
    context.game = match_game(world);
    context.races = world.get_resource<looks::Races>();
    // A frame with no events ends here as well, leaving the memory as it was. Past this line the
    // pointers need no more checks.
    if (!events || !spectate || !view || !context.game || !context.races || events->events.empty()) return;
    context.spectate = *spectate;
    context.view = *view;
    context.now = frame_now(world);
    state.out.clear();
    event_voice_requests(state.memory, context, *events, state.out);
    for (const PlayVoice& m : state.out.voices) world.write_message(m);
    for (const PlaySynth& m : state.out.jingles) world.write_message(m);
}

struct ZoneState {
    ZoneMemory memory;
    std::vector<PlaySfxAt> out;
};

void zone_sfx(engine::World& world) {
    auto& state = world.local<ZoneState>();
    const auto* spectate = world.get_resource<camera::Spectate>();
    const auto* view = world.get_resource<camera::View>();
    ZoneContext context;
    context.game = match_game(world);
    if (!context.game || !spectate || !view) return;
    context.spectate = *spectate;
    context.view = *view;
    context.now = frame_now(world);
    state.out.clear();
    zone_sounds(state.memory, context, state.out);
    for (const PlaySfxAt& m : state.out) world.write_message(m);
}

struct TrickState {
    TrickMemory memory;
    std::vector<PlaySfxAt> out;
};

void trick_sfx(engine::World& world) {
    auto& state = world.local<TrickState>();
    const auto* spectate = world.get_resource<camera::Spectate>();
    const core::Game* game = match_game(world);
    if (!game || !spectate) return;
    state.out.clear();
    trick_sounds(state.memory, game, *spectate, state.out);
    for (const PlaySfxAt& m : state.out) world.write_message(m);
}

// Voice lines one at a time (the important ones cut in), emote sounds and
// jingles.
void play_voices(engine::World& world) {
    // Drained before the volume check, so lines asked for while effects are muted do not burst out
    // when the volume is turned up.
    const auto voices = drain<PlayVoice>(world);
    const auto emotes = drain<PlayEmoteSfx>(world);
    const auto jingles = drain<PlaySynth>(world);
    const float v = effect_volume(world);
    if (v <= 0.0f || (voices.empty() && emotes.empty() && jingles.empty())) return;
    auto bank = world.get_resource_mut<SoundBank>();
    auto audio = world.get_resource_mut<ea::Audio>();
    if (!bank || !audio) return;
    auto commands = world.commands();
    // Emotes and jingles carry no ActiveVoice: they sound over a spoken line and over each other,
    // neither holding it back nor being cut off by it.
    const auto spawn = [&](std::optional<ea::ClipId> clip, float volume) {
        if (!clip) return;
        commands.spawn(ea::AudioPlayer{*clip},
                       ea::PlaybackSettings{.mode = ea::PlaybackMode::Despawn, .volume = volume});
    };
    // At most one line comes out of a frame's requests. With another still speaking, a line that
    // cuts in despawns it and starts; one that does not is dropped, not queued.
    if (const auto line = choose_voice(voices)) {
        const auto speaking = world.query<const ActiveVoice>().entities();
        const bool starts = cuts_in(line->kind) || speaking.empty();
        if (cuts_in(line->kind))
            for (const engine::Entity e : speaking) commands.despawn(e);
        if (starts) {
            if (const auto clip = voice_clip(*bank, voice_clip_index(*line), audio->engine)) {
                const float speed = voice_speed(world.local<VoicePitch>().state);
                commands.spawn(
                    ea::AudioPlayer{*clip},
                    ea::PlaybackSettings{
                        .mode = ea::PlaybackMode::Despawn, .volume = VOICE_GAIN * v, .speed = speed},
                    ActiveVoice{});
            }
        }
    }
    for (const PlayEmoteSfx& e : emotes) spawn(emote_clip(*bank, e.emote, audio->engine), EMOTE_GAIN * v);
    // A jingle above 8 has no clip and is dropped alone.
    for (const PlaySynth& j : jingles) spawn(jingle_clip(*bank, j.jingle, audio->engine), JINGLE_GAIN * v);
}

// The level's music key, when the match plays a level that can be found.
std::optional<std::string_view> level_music(const core::Game& game) {
    const auto* level = std::get_if<core::LevelState>(&game.mode_state);
    if (!level) return std::nullopt;
    const core::Stage* stage = core::current_level(*level);
    if (!stage) return std::nullopt;
    return std::string_view(stage->musica);
}

// A match counts as new when no round is stored or its step count has gone back: with step 900
// stored, a total_steps of 0 is new and 901 is not. Only then is the level's key looked up.
void follow_match_music(engine::World& world) {
    MatchLook look;
    look.game = match_game(world);
    look.now_ns = static_cast<std::uint64_t>(world.resource<engine::Time>().elapsed.ns);
    const auto* before = world.get_resource<MatchMusic>();
    if (!before || !world.has_resource<Playlist>()) return;
    // Only a new match needs its level's music.
    if (look.game && !(before->round && look.game->total_steps >= before->step))
        look.level_music = level_music(*look.game);
    MatchMusic music = *before;
    follow_match(look, music, world.resource_mut<Playlist>().bypass_change_detection());
    // follow_match worked on a copy, so the resource is marked as changed only when one of these
    // four fields differs. A field added to MatchMusic has to join this comparison, or a change in
    // it alone is lost.
    if (!(music.round == before->round && music.step == before->step && music.tense == before->tense &&
          music.end_heard == before->end_heard))
        *world.resource_mut<MatchMusic>() = music;
}

// Tracks whose stream is missing, each logged once.
struct MissingTracks {
    // Indexed by track number. The stream is looked for in every frame the track is wanted and not
    // playing, so without this the warning would repeat each frame.
    std::array<bool, MUSIC_TRACKS> logged{};
};

// Chooses the wanted track, then steps each MusicPlayer: one that comes out of step_fade as
// leaving fades until it is despawned, and a new one starts when no staying player is left. Old
// and new tracks can therefore sound together during a change.
void run_music(engine::World& world) {
    const auto* settings = world.get_resource<settings::Settings>();
    const auto* bank = world.get_resource<SoundBank>();
    auto audio_slot = world.get_resource_mut<ea::Audio>();
    const auto* app_state = world.get_resource<engine::State<AppState>>();
    if (!settings || !bank || !audio_slot || !app_state || !world.has_resource<MusicDuck>() ||
        !world.has_resource<MusicOverride>() || !world.has_resource<Playlist>() ||
        !world.has_resource<MatchMusic>())
        return;
    const float dt = world.resource<engine::Time>().delta_secs();
    const AppState state = app_state->value;
    const core::Game* game = match_game(world);
    const bool in_game = state == AppState::InGame;
    const bool paused = in_game && game && game->paused;
    Playlist& playlist = world.resource_mut<Playlist>().bypass_change_detection();
    MatchMusic music = world.resource<MatchMusic>();
    const std::uint8_t wanted = wanted_track(state, world.resource<MusicOverride>(), game, playlist, music);

    MusicDuck duck = world.resource<MusicDuck>();
    step_duck(duck, dt, paused);
    world.set_resource_if_neq<MusicDuck>(duck);
    const float base = base_music_volume(settings->music_volume, duck);

    ea::Audio& audio = audio_slot.bypass_change_detection();
    auto commands = world.commands();
    bool wanted_playing = false;
    world.query<MusicPlayer, engine::Opt<const ea::AudioSink>>().each(
        [&](engine::Entity e, const engine::Mut<MusicPlayer>& slot, const ea::AudioSink* sink) {
            MusicPlayer player = slot.get();
            if (!step_fade(player, wanted, dt)) return commands.despawn(e);
            slot.set_if_neq(player);
            if (!player.leaving) wanted_playing = true;
            // A player just spawned may have no sink or voice yet. It keeps the volume it was
            // spawned with, and the playlist clock waits for it.
            if (!sink || !sink->voice) return;
            // The gain is squared, so at a gain of 0.5 the track plays at a quarter of the base
            // volume. The spawn below uses the same formula, or the level would jump on the first
            // update.
            const float volume = player.gain * player.gain * base;
            if (audio.engine.volume(*sink->voice) != volume) audio.engine.set_volume(*sink->voice, volume);
            // Victory and FimFase are watched to their end: an empty sink sets end_heard, which
            // wanted_track receives from the next frame on.
            if (!player.leaving && (player.track == track::Victory || player.track == track::FimFase) &&
                ea::sink_empty(audio, *sink))
                music.end_heard = true;
            // Time counts only while the playlist's current track is the one staying, in a match
            // that is not paused, so pauses and other tracks do not use up its length.
            if (!player.leaving && in_game && !paused && playlist.current < MUSIC_TRACKS &&
                player.track == playlist.current)
                playlist.elapsed += dt;
        });

    // A wanted number of MUSIC_TRACKS or more starts nothing, and must not be used as an index.
    if (!wanted_playing && wanted < MUSIC_TRACKS) {
        if (const auto stream = bank->music_tracks[wanted]) {
            const MusicPlayer player = new_music_player(wanted);
            // Despawn mode is not used: the loop above must still find the player of an ended
            // track, both to set end_heard and to know not to start the track again.
            commands.spawn(ea::AudioPlayer{*stream},
                           ea::PlaybackSettings{
                               .mode = plays_once(wanted) ? ea::PlaybackMode::Once : ea::PlaybackMode::Loop,
                               .volume = player.gain * player.gain * base},
                           player);
            log::info("\tmúsica: {}", track_name(wanted));
        } else if (auto& missing = world.local<MissingTracks>(); !missing.logged[wanted]) {
            missing.logged[wanted] = true;
            log::warn("music track {} ({}) is not carried; nothing plays", wanted, track_name(wanted));
        }
    }

    // Moves on 1.5 seconds before the end: a 120 second track hands over at 118.5, so it still has
    // sound left while it fades.
    if (in_game && playlist.current < MUSIC_TRACKS && wanted == playlist.current &&
        playlist.elapsed >= bank->track_lengths[playlist.current] - 1.5f)
        advance_playlist(playlist);
    const MatchMusic& stored = world.resource<MatchMusic>();
    if (stored.end_heard != music.end_heard) world.resource_mut<MatchMusic>()->end_heard = music.end_heard;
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
    app.add_message<session::MatchOnItsWay>();
    app.add_message<session::MatchWayLeft>();

    // The engine has no schedule before Startup, so the bank is built while
    // the plugin builds: it exists before anything in Startup runs.
    if (!app.world().has_resource<SoundBank>()) {
        // A bank already in the world is kept. The audio resource must exist by now for the bank
        // to get its engine; without it load_sound_bank is given null.
        auto audio = app.world().get_resource_mut<ea::Audio>();
        app.insert_resource(load_sound_bank(audio ? &audio->engine : nullptr));
    }

    app.add_systems(engine::Startup, spawn_listener);
    // In neither set, so its order against the players is not fixed; play_sfx copes because
    // sfx_clip can decode a clip on demand.
    app.add_systems(engine::Update, predecode_sfx);
    // The chain of the module's players, in every state with no run
    // condition: event_sfx, event_voices, zone_sfx, trick_sfx, play_sfx,
    // play_voices, follow_match_music, run_music.
    app.add_systems(engine::Update, engine::chain(event_sfx, event_voices, zone_sfx, trick_sfx)
                                        .in_set(AudioSet::Requests)
                                        .before(AudioSet::Play));
    // follow_match_music must come before run_music, which reads the Playlist and MatchMusic it
    // leaves. play_sfx comes first of all, so a duck asked for by an effect lowers the music in
    // the same frame.
    app.add_systems(
        engine::Update,
        engine::chain(play_sfx, play_voices, follow_match_music, run_music).in_set(AudioSet::Play));
}

}  // namespace kestrova::client::audio
