// The sound generator: synthesises every clip the program carries, encodes
// each as Ogg Vorbis and writes them as one archive with the carried-clip
// table as a C++ source. The build runs it whenever its sources change.
//
//   kestrova_sound OUT_DIR                  clips.bin and clip_table.cpp
//   kestrova_sound OUT_DIR --wav            also a WAV copy of every clip in wav/
//   kestrova_sound OUT_DIR --sheet          also spectrogram contact sheets
//   kestrova_sound OUT_DIR --only NAME...   only the named clips, as ogg/*.ogg

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "catalogue.hpp"
#include "encode.hpp"
#include "loudness.hpp"
#include "music.hpp"
#include "sheet.hpp"

namespace fs = std::filesystem;
using namespace kestrova::sound;

namespace {

constexpr float kQuality = 0.4f;
// Music takes most of the carried bytes: a quality a little above the
// lowest that keeps its harmonics clean, with the coder's own cut (16.9 kHz
// at this quality) moved up to 20 kHz, so the cymbals' and the room's air
// stays; 23 MiB for all carried sound, under the 24 MiB the program allows.
constexpr float kMusicQuality = 0.25f;
constexpr double kMusicLowpassKhz = 20.0;

struct Rendered {
    std::vector<Buf> channels;
    std::vector<std::uint8_t> ogg;
    std::string warning;
    bool off_level = false;  // off its loudness or over the true-peak ceiling
};

// Writes the file only when its content changed, so what depends on it is
// not rebuilt for nothing.
bool write_if_changed(const fs::path& path, const std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (in) {
        std::stringstream old;
        old << in.rdbuf();
        if (old.str() == bytes) return true;
    }
    const fs::path tmp = path.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary);
        out << bytes;
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    return !ec;
}

std::string as_string(const std::vector<std::uint8_t>& b) { return {b.begin(), b.end()}; }

std::string file_stem(std::size_t index, const Row& row) {
    static const char* const kinds[] = {"sfx", "voice", "emote", "jingle", "music"};
    char head[32];
    std::snprintf(head, sizeof head, "%03zu_%s_%03d_", index, kinds[int(row.kind)], row.number);
    std::string s = head;
    for (const char* p = row.name; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        s += std::isalnum(c) ? char(std::tolower(c)) : '_';
    }
    return s;
}

std::string decibels(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// The checks a carried effect must pass, so a recipe change that breaks one
// shows up while generating, not only in the tests.
std::string check(const Row& row, const Buf& b) {
    if (row.kind == Kind::MusicTrack || b.empty()) return {};
    std::string w;
    const double peak = peak_db(b);
    if (peak > -1.5) w += " peak " + decibels(peak);
    std::size_t onset = 0;
    while (onset < b.size() && std::fabs(b[onset]) < 0.01f) ++onset;
    // Voices may open with a breath and cues with a swell; effects start at once.
    if (row.kind == Kind::Effect && onset > frames(0.008)) w += " onset " + std::to_string(onset);
    return w;
}

// A clip off its group's loudness sits wrong in every mix it is heard in, so
// it stops the build rather than slipping through as a line of output.
void check_level(const Row& row, double lufs, Rendered& r) {
    const LevelGroup& group = level_group(row.level);
    if (std::fabs(lufs - group.lufs) <= LEVEL_TOLERANCE_LU) return;
    r.off_level = true;
    r.warning += " loudness " + decibels(lufs) + " LUFS, the " + group.name + " group's is " + decibels(group.lufs);
}

// The most a clip's decoded true peak may reach: a converter or a resampler
// after the decoder then has a decibel of room. The generator aims a tenth
// under it, for what the program's 16-bit decoding rounds.
constexpr double kTruePeakDb = -1.0;
constexpr double kTruePeakAimDb = -1.1;

void check_true_peak(const Levels& l, Rendered& r) {
    if (l.true_peak_db <= kTruePeakDb) return;
    r.off_level = true;
    r.warning += " true peak " + decibels(l.true_peak_db) + " dBTP, over " + decibels(kTruePeakDb);
}

Rendered render(std::size_t index, const Row& row) {
    Rendered r;
    Rng rng = rng_for(row.name);
    if (row.render_channels) {
        r.channels = row.render_channels(rng);
        for (Buf& c : r.channels) c = fit(std::move(c), row.length);
        r.ogg = encode_ogg(r.channels, int(index), row.name, kMusicQuality, kMusicLowpassKhz);
        const Levels l = decoded_levels(r.ogg, true);
        if (!l.ok) {
            r.ogg.clear();
            return r;
        }
        check_level(row, l.lufs, r);
        check_true_peak(l, r);
        return r;
    }
    const Buf raw = fit(row.render(rng, row.length), row.length);
    // Lossy coding can lift a sharp transient's peak by a decibel or two, and
    // more between the samples; measured on what decodes, a clip over the
    // aim is finished again under a lower ceiling, which costs it less
    // loudness than scaling it down.
    Levels l;
    double ceiling_db = -2.0;
    for (int tries = 0; tries < 4; ++tries) {
        Buf b = raw;
        // The blasts are the loudest and the most driven sounds of a match,
        // and a match has many: their knee keeps under 8 kHz.
        finish(b, level_group(row.level).lufs, row.punchy, ceiling_db, row.level == Level::Blast ? 8000.0 : 0.0);
        r.warning = check(row, b);
        r.channels.assign(std::size_t(row.channels), b);
        r.ogg = encode_ogg(r.channels, int(index), row.name, kQuality);
        l = decoded_levels(r.ogg);
        if (!l.ok) {
            r.ogg.clear();
            return r;
        }
        if (l.true_peak_db <= kTruePeakAimDb) break;
        ceiling_db -= l.true_peak_db - kTruePeakAimDb + 0.3;
    }
    check_true_peak(l, r);
    if (l.tail_peak > std::pow(10.0, -52.0 / 20.0)) r.warning += " tail";
    check_level(row, l.lufs, r);
    // Through a laptop's or a phone's speaker nothing may be only bass; the
    // tests hold every clip to 6 LU, the line comes a little before.
    if (l.speaker_lufs < level_group(row.level).lufs - 5.0)
        r.warning += " small speaker " + decibels(l.speaker_lufs) + " LUFS";
    return r;
}

std::string table_source(const std::vector<Row>& rows, const std::vector<Rendered>& clips) {
    static const char* const kinds[] = {"Effect", "VoiceLine", "EmoteSound", "Jingle", "MusicTrack"};
    std::string s;
    s += "// Written by the sound generator (tools/sound). Do not edit.\n";
    s += "#include \"client/audio/carried_clips.hpp\"\n\n";
    s +=
        "namespace kestrova::client::audio {\nconst std::array<CarriedClip, CLIP_COUNT> CARRIED_CLIPS = {{\n";
    std::size_t offset = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::string name;
        for (const char* p = rows[i].name; *p; ++p) {
            if (*p == '"' || *p == '\\') name += '\\';
            name += *p;
        }
        s += "    {ClipKind::" + std::string(kinds[int(rows[i].kind)]) + ", " +
             std::to_string(rows[i].number) + ", \"" + name + "\", " + std::to_string(offset) + ", " +
             std::to_string(clips[i].ogg.size()) + ", " + (rows[i].placeholder ? "true" : "false") + ", " +
             decibels(level_group(rows[i].level).lufs) + "f},\n";
        offset += clips[i].ogg.size();
    }
    s += "}};\n}  // namespace kestrova::client::audio\n";
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    const char* usage = "usage: kestrova_sound OUT_DIR [--wav] [--sheet] [--only NAME...]\n";
    // An option where the folder belongs (--help) would otherwise become a
    // folder of clips in the current directory.
    if (argc < 2 || argv[1][0] == '-') {
        const bool asked_help =
            argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h");
        std::fputs(usage, asked_help ? stdout : stderr);
        return asked_help ? 0 : 2;
    }
    const fs::path out = argv[1];
    bool wav = false, sheet = false, only = false, naming = false;
    std::vector<std::string> wanted;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--wav") {
            wav = true, naming = false;
        } else if (a == "--sheet") {
            sheet = true, naming = false;
        } else if (a == "--only") {
            only = naming = true;
        } else if (naming) {
            wanted.push_back(a);
        } else {
            std::fprintf(stderr, "sound: unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    if (only && wanted.empty()) {
        std::fprintf(stderr, "sound: --only needs at least one clip name\n");
        return 2;
    }
    const std::vector<Row>& rows = catalogue();
    std::vector<std::size_t> todo;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (wanted.empty() || std::find(wanted.begin(), wanted.end(), rows[i].name) != wanted.end())
            todo.push_back(i);
    for (const std::string& w : wanted)
        if (std::none_of(rows.begin(), rows.end(), [&](const Row& r) { return w == r.name; })) {
            std::fprintf(stderr, "sound: no clip is named \"%s\"\n", w.c_str());
            return 2;
        }
    for (const Score& score : scores())
        if (const std::string faults = score_faults(score); !faults.empty()) {
            std::fprintf(stderr, "sound: the score of %s:%s\n", score.name, faults.c_str());
            return 1;
        }
    // The long tracks first, so the threads finish together.
    std::stable_sort(todo.begin(), todo.end(),
                     [&](std::size_t a, std::size_t b) { return rows[a].length > rows[b].length; });
    std::error_code ec;
    fs::create_directories(out, ec);

    const std::clock_t cpu0 = std::clock();
    std::vector<Rendered> clips(rows.size());
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (std::size_t k; (k = next++) < todo.size();) clips[todo[k]] = render(todo[k], rows[todo[k]]);
    };
    const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < n; ++t) threads.emplace_back(worker);
    for (auto& t : threads) t.join();

    bool failed = false;
    int off_level = 0;
    for (std::size_t i : todo) {
        if (clips[i].ogg.empty()) {
            std::fprintf(stderr, "sound: the encoder refused \"%s\"\n", rows[i].name);
            failed = true;
        }
        off_level += clips[i].off_level ? 1 : 0;
        if (!clips[i].warning.empty())
            std::fprintf(stderr, "sound: %zu \"%s\":%s\n", i, rows[i].name, clips[i].warning.c_str());
    }
    if (failed) return 1;

    if (only) {
        fs::create_directories(out / "ogg", ec);
        for (std::size_t i : todo)
            if (!write_if_changed(out / "ogg" / (file_stem(i, rows[i]) + ".ogg"), as_string(clips[i].ogg)))
                failed = true;
    } else {
        std::string archive;
        std::size_t effect_bytes = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            archive += as_string(clips[i].ogg);
            if (rows[i].kind == Kind::Effect) effect_bytes += clips[i].ogg.size();
        }
        if (!write_if_changed(out / "clips.bin", archive)) failed = true;
        if (!write_if_changed(out / "clip_table.cpp", table_source(rows, clips))) failed = true;
        std::printf("sound: %zu clips, %zu bytes (effects %zu)\n", rows.size(), archive.size(), effect_bytes);
    }
    if (wav) {
        fs::create_directories(out / "wav", ec);
        for (std::size_t i : todo)
            if (!write_if_changed(out / "wav" / (file_stem(i, rows[i]) + ".wav"),
                                  as_string(encode_wav(clips[i].channels))))
                failed = true;
    }
    if (sheet) {
        std::vector<SheetCell> cells;
        std::vector<SheetCell> others;
        std::vector<SheetCell> tracks;
        for (std::size_t i : todo) {
            if (rows[i].kind == Kind::MusicTrack) {
                tracks.push_back({std::to_string(rows[i].number) + " " + rows[i].name, &clips[i].channels.front()});
                continue;
            }
            auto& list = rows[i].kind == Kind::Effect ? cells : others;
            list.push_back({std::to_string(rows[i].number) + " " + rows[i].name + " [" + rows[i].family + "]",
                            &clips[i].channels.front()});
        }
        // Pages of 40 cells stay readable at full size.
        for (std::size_t from = 0, page = 1; from < cells.size(); from += 40, ++page) {
            const std::vector<SheetCell> part(cells.begin() + long(from),
                                              cells.begin() + long(std::min(cells.size(), from + 40)));
            const std::string name = "sheet_effects_" + std::to_string(page) + ".png";
            if (!write_sheet(out / name, "Sound effects, page " + std::to_string(page), part)) failed = true;
        }
        if (!others.empty() &&
            !write_sheet(out / "sheet_voices_cues.png", "Voice lines, emote sounds, jingles", others))
            failed = true;
        std::sort(tracks.begin(), tracks.end(), [](const SheetCell& a, const SheetCell& b) {
            return std::stoi(a.label) < std::stoi(b.label);
        });
        if (!tracks.empty() && !write_chroma_sheet(out / "sheet_music_chroma.png", "Music", tracks)) failed = true;
    }
    if (failed) {
        std::fprintf(stderr, "sound: cannot write into %s\n", out.c_str());
        return 1;
    }
    const double cpu = double(std::clock() - cpu0) / CLOCKS_PER_SEC;
    std::printf("sound: %zu clips rendered, %.2f s of processor time\n", todo.size(), cpu);
    if (off_level > 0) {
        std::fprintf(stderr,
                     "sound: %d clips miss their group's loudness by more than %.1f LU or peak over %.1f dBTP\n",
                     off_level, LEVEL_TOLERANCE_LU, kTruePeakDb);
        return 1;
    }
    return 0;
}
