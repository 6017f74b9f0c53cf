/*
 * Turns carried Ogg bytes into engine clip ids and remembers them in the slots of a SoundBank. A
 * slot is filled in one of two ways: lookups such as sfx_clip decode on the spot through fill,
 * while put_clip takes samples decoded elsewhere. Both leave a filled slot alone, and
 * remove_match_clips empties slots so that either way can fill them again. Music is kept apart:
 * load_sound_bank adds the tracks as streams and works out their lengths, so slot_of has no slot
 * for them.
 */
#include "client/audio/bank.hpp"

#include <cstring>
#include <limits>
#include <string>

#include "base/check.hpp"
#include "client/audio/carried_clips.hpp"
#include "client/audio/voices.hpp"

namespace kestrova::client::audio {
namespace {

namespace ea = engine::audio;

// Joins four little-endian bytes one by one, so p needs no alignment, and widens each before its
// shift. The bytes 44 AC 00 00 in hex give 0xAC44, which is 44100.
std::uint32_t read_u32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint64_t read_u64(const std::uint8_t* p) { return read_u32(p) | std::uint64_t(read_u32(p + 4)) << 32; }

const char* clip_name(ClipKind kind, std::size_t number) {
    // The name is handed on as a C string, so names in the table must end in a null character, as
    // string literals do.
    for (const CarriedClip& c : CARRIED_CLIPS)
        if (c.kind == kind && c.number == number) return c.name.data();
    return "unknown clip";
}

std::optional<ea::ClipId> fill(SoundBank::Slot& slot, ClipKind kind, std::size_t number,
                               ea::AudioEngine& engine) {
    if (slot) return slot;
    const ea::Pcm pcm = decode_clip(carried_clip(kind, number), clip_name(kind, number));
    auto added = engine.add_clip(pcm);
    // If the engine takes no clip the slot stays empty and nullopt is returned, so the next
    // request decodes again.
    if (added) slot = added.value();
    return slot;
}

}  // namespace

ea::Pcm decode_clip(std::span<const std::uint8_t> bytes, const char* name) {
    auto decoded = ea::decode_ogg(bytes);
    if (!decoded || decoded.value().channels == 0 || decoded.value().sample_rate == 0) {
        const std::string message = std::string("a carried sound clip does not decode: ") + name;
        KESTROVA_CHECK(false, message.c_str());
    }
    return std::move(decoded).value();
}

float track_length(std::span<const std::uint8_t> d) {
    constexpr float kNone = std::numeric_limits<float>::infinity();
    const std::size_t n = d.size();
    static constexpr std::uint8_t kId[7] = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
    std::size_t p = n;
    for (std::size_t i = 0; i + 7 <= n; ++i)
        if (std::memcmp(d.data() + i, kId, 7) == 0) {
            p = i;
            break;
        }
    // The rate lies 12 bytes into the identification header, after the type byte, six letters,
    // four version bytes and the channel count, so 16 bytes must be present from p.
    if (p == n || p + 16 > n) return kNone;
    const std::uint32_t rate = read_u32(d.data() + p + 12);
    if (n < 15) return kNone;
    // Walks backwards, so the first match is the last page flagged as end of stream (bit 0x04).
    // Starting at n - 15 leaves room for the eight granule bytes at q + 6.
    for (std::size_t q = n - 15 + 1; q-- > 0;) {
        if (std::memcmp(d.data() + q, "OggS", 4) != 0 || d[q + 4] != 0) continue;
        if ((d[q + 5] & 0x04) == 0) continue;
        if (rate == 0) return kNone;
        // The granule counts samples per channel up to the end of that page: 2880000 at 48000 Hz
        // is 60 seconds.
        return static_cast<float>(read_u64(d.data() + q + 6)) / static_cast<float>(rate);
    }
    return kNone;
}

SoundBank load_sound_bank(ea::AudioEngine* engine) {
    SoundBank bank;
    for (std::size_t t = 0; t < bank.music_tracks.size(); ++t) {
        const auto bytes = carried_clip(ClipKind::MusicTrack, t);
        // Without an engine the stream ids stay empty, but the lengths are still worked out.
        if (engine) {
            auto stream = engine->add_carried_stream(bytes);
            if (stream) bank.music_tracks[t] = stream.value();
        }
        bank.track_lengths[t] = track_length(bytes);
    }
    return bank;
}

ea::Pcm decode_effect(std::uint8_t slot) { return decode_short_clip(ClipKind::Effect, slot); }

ea::Pcm decode_short_clip(ClipKind kind, std::size_t number) {
    return decode_clip(carried_clip(kind, number), clip_name(kind, number));
}

namespace {

SoundBank::Slot* slot_of(SoundBank& bank, ClipKind kind, std::size_t number) {
    switch (kind) {
        case ClipKind::Effect: return number < bank.sfx_clips.size() ? &bank.sfx_clips[number] : nullptr;
        case ClipKind::VoiceLine: return number < bank.voice_clips.size() ? &bank.voice_clips[number] : nullptr;
        case ClipKind::EmoteSound: return number < bank.emote_clips.size() ? &bank.emote_clips[number] : nullptr;
        case ClipKind::Jingle: return number < bank.jingle_clips.size() ? &bank.jingle_clips[number] : nullptr;
        case ClipKind::MusicTrack: return nullptr;
    }
    return nullptr;
}

}  // namespace

void put_clip(SoundBank& bank, ClipKind kind, std::size_t number, const ea::Pcm& pcm, ea::AudioEngine& engine) {
    SoundBank::Slot* slot = slot_of(bank, kind, number);
    // A lookup may have filled the slot while these samples were being decoded; overwriting its id
    // would lose track of a clip already added to the engine.
    if (!slot || *slot) return;
    auto added = engine.add_clip(pcm);
    if (added) *slot = added.value();
}

void remove_match_clips(SoundBank& bank, ea::AudioEngine& engine) {
    for (const CarriedClip& clip : CARRIED_CLIPS) {
        if (clip.kind == ClipKind::MusicTrack || plays_in_menus(clip.kind, clip.number)) continue;
        SoundBank::Slot* slot = slot_of(bank, clip.kind, clip.number);
        if (!slot || !*slot) continue;
        engine.remove_clip(**slot);
        // Emptied along with the removal, so a later lookup decodes again instead of returning the
        // id of a removed clip.
        slot->reset();
    }
}

bool clip_in(const SoundBank& bank, ClipKind kind, std::size_t number) {
    // slot_of takes a mutable bank; the pointer it returns is only read here, so the bank stays
    // unchanged.
    const SoundBank::Slot* slot = slot_of(const_cast<SoundBank&>(bank), kind, number);
    return !slot || slot->has_value();
}

bool plays_in_menus(ClipKind kind, std::size_t number) {
    constexpr std::size_t kMove = 17, kConfirm = 18, kBack = 19;
    switch (kind) {
        case ClipKind::Effect: return number == kMove || number == kConfirm || number == kBack;
        case ClipKind::VoiceLine: {
            const std::size_t kind_of_line = number % 5;  // race x 5 + kind
            return kind_of_line == line::Victory || kind_of_line == line::Emote;
        }
        case ClipKind::Jingle: return true;
        case ClipKind::EmoteSound:
        case ClipKind::MusicTrack: return false;
    }
    return false;
}

std::optional<ea::ClipId> sfx_clip(SoundBank& bank, std::uint8_t id, ea::AudioEngine& engine) {
    const std::size_t slot = sfx_slot(id);
    return fill(bank.sfx_clips[slot], ClipKind::Effect, slot, engine);
}

std::optional<ea::ClipId> emote_clip(SoundBank& bank, std::uint64_t emote, ea::AudioEngine& engine) {
    const std::size_t k = emote % EMOTE_SOUND_COUNT;
    return fill(bank.emote_clips[k], ClipKind::EmoteSound, k, engine);
}

std::optional<ea::ClipId> voice_clip(SoundBank& bank, std::size_t index, ea::AudioEngine& engine) {
    if (index >= VOICE_LINE_COUNT) return std::nullopt;
    return fill(bank.voice_clips[index], ClipKind::VoiceLine, index, engine);
}

std::optional<ea::ClipId> jingle_clip(SoundBank& bank, std::uint8_t jingle, ea::AudioEngine& engine) {
    if (jingle >= JINGLE_COUNT) return std::nullopt;
    return fill(bank.jingle_clips[jingle], ClipKind::Jingle, jingle, engine);
}

}  // namespace kestrova::client::audio
