/*
 * Opens a told scene, steps through its frames and carries out what follows it, keeping the whole
 * state in MenuView. Opening picks the frames that suit the samples collected, and each step
 * restarts the frame's clock and plays its sounds. In a co-op game stepping and finishing only
 * send an answer through CoopHooks, and the local view is left alone. The rest supplies the short
 * lines shown over the map and turns portrait names into voices and sprites.
 */
#include "client/campaign/campaign_story/stories.hpp"

#include <algorithm>
#include <array>

#include "client/audio/audio.hpp"
#include "client/campaign/campaign.hpp"
#include "client/campaign/campaign_run.hpp"
#include "client/campaign/level_start.hpp"
#include "client/settings/settings.hpp"
#include "core/campaign/run/campaign_graph.hpp"
#include "core/campaign/run/stories.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::campaign_story {

using campaign_menu::CampaignPage;
using campaign_menu::MenuView;
using campaign_menu::ShownFrame;
using campaign_menu::StoryThen;
using campaign_menu::StoryView;

namespace {

// The position of "win" in voice_kind's list.
constexpr std::uint8_t kWinVoice = 3;

// Null when the campaign data gives no graph; callers then find no story and a sample requirement
// of 0.
const core::CampaignFile* loaded_graph() {
    const auto graph = core::campaign_graph(core::campaign_data());
    return graph ? graph.value() : nullptr;
}

float now(const engine::World& world) { return world.resource<engine::Time>().elapsed_secs(); }

// Missing settings count as full effects.
bool minimal_effects(const engine::World& world) {
    const auto* s = world.get_resource<settings::Settings>();
    return s && s->effects == settings::EffectsLevel::Minimal;
}

// Counts the shared run's samples in a co-op game and the slot's otherwise. Without a run it is 0,
// and a larger count stops at 65535 instead of wrapping in the narrower type.
std::uint16_t samples_have(const engine::World& world) {
    const core::CampaignRun* run = campaign::active_run(world.resource<campaign::Campaign>());
    return run ? static_cast<std::uint16_t>(std::min<std::uint32_t>(core::samples_collected(*run), 0xFFFF)) : 0;
}

// Two lookups: index is a place in the list of chosen frames, and the value there is a place in
// the story's quadro. With frames {0, 2, 3}, index 1 gives quadro[2]. Both are checked, so a list
// that no longer fits the story gives null.
const core::Frame* frame_of(const core::Story& story, const std::vector<std::size_t>& frames, std::size_t index) {
    if (index >= frames.size() || frames[index] >= story.quadro.size()) return nullptr;
    return &story.quadro[frames[index]];
}

// The mode decides whether opening the scene starts an ending's music. Before the credits it
// follows the ending reached; from the journal, where what follows says nothing of an ending, it
// follows the story's id.
std::uint8_t opening_mode(const StoryThen& then, std::string_view id) {
    switch (then.kind) {
        case StoryThen::Kind::Credits:
            return then.ending == kFoolsGoldMode ? kFoolsGoldMode : kTrueMode;
        case StoryThen::Kind::Journal:
            return id == "final-ouro" ? kFoolsGoldMode : id == "final-verdadeiro" ? kTrueMode : kPlainMode;
        default:
            return kPlainMode;
    }
}

std::uint8_t voice_kind(const core::Frame& frame, std::string_view portrait) {
    // The order is the voice number sent with PlayVoice, and the literal voice numbers in this
    // file follow it too, so entries must not be moved.
    static constexpr std::array<std::string_view, 5> kVoices{"plant", "panic", "ko", "win", "emote"};
    if (frame.voz)
        for (std::size_t i = 0; i < kVoices.size(); ++i)
            if (*frame.voz == kVoices[i]) return static_cast<std::uint8_t>(i);
    // Reached when the frame names no voice or one not listed: "goblin-1" gets 1, panic, and
    // "goblin" gets 4, emote.
    return portrait.size() >= 2 && portrait.ends_with("-1") ? 1 : 4;
}

ShownFrame said(std::string portrait, core::Names speaker, core::Names text, float at, std::uint8_t voice) {
    return ShownFrame{std::move(portrait), std::move(speaker), std::move(text), at, voice};
}

// Names hold Portuguese, English and Spanish in that order, as do the texts below.
const core::Names kGoblin{"Goblin", "Goblin", "Goblin"};
const core::Names kDwarf{"Anão", "Dwarf", "Enano"};
const core::Names kSkeleton{"Esqueleto", "Skeleton", "Esqueleto"};
const core::Names kMiner{"Mineiro", "Miner", "Minero"};

}  // namespace

void answer_coop(engine::World& world, std::uint8_t code) {
    // Without hooks, or with decide unset, the answer is dropped and the scene stays where it is.
    if (const auto* hooks = world.get_resource<campaign::CoopHooks>(); hooks && hooks->decide) hooks->decide(world, code);
}

std::uint16_t sample_requirement() {
    const core::CampaignFile* graph = loaded_graph();
    return graph ? core::max_samples_needed(*graph) : 0;
}

// Returns false before anything is changed when the story is unknown or no frame suits the samples
// held, so the caller's page stays as it was.
bool start_story(engine::World& world, std::string_view id, StoryThen then, bool mark) {
    const core::CampaignFile* graph = loaded_graph();
    const core::Story* story = graph ? core::story_by_id(*graph, id) : nullptr;
    if (!story) return false;
    std::vector<std::size_t> frames = core::story_frames_for(*story, samples_have(world), sample_requirement());
    if (frames.empty()) return false;
    if (mark) {
        auto c = world.resource_mut<campaign::Campaign>();
        // The mark goes to the selected local slot, if it holds a run.
        if (c->selected && *c->selected < campaign::kSlotCount)
            if (auto& run = c->saves.slots[*c->selected]) core::mark_story_seen(*run, story->id);
        (void)campaign::save_campaign(c->saves);
    }
    // The mode and the first frame are worked out before then and frames are moved into the view
    // below. The frame pointer leads into the graph, not into the moved list, so it stays good.
    const std::uint8_t mode = opening_mode(then, story->id);
    const core::Frame* first = frame_of(*story, frames, 0);
    {
        auto view = world.resource_mut<MenuView>();
        view->page = CampaignPage::Story;
        // A frame left over from the map must not come back when the scene ends.
        view->frame.reset();
        // The scene begins at index 0 with its clock at now; under minimal effects the line counts
        // as revealed from the start, so the first press already advances.
        view->story = StoryView{story->id, std::move(frames), std::move(then), 0, now(world), minimal_effects(world)};
    }
    apply_frame_effects(world, first, mode);
    return true;
}

void advance_story(engine::World& world, int step) {
    const MenuView& view = world.resource<MenuView>();
    if (!view.story) return;
    // A shared scene steps when the server says so, for the whole group.
    if (world.resource<campaign::Campaign>().coop) {
        answer_coop(world, step < 0 ? campaign_online::kBack : campaign_online::kForward);
        return;
    }
    // Signed, so that stepping back from index 0 gives -1 and is ignored rather than wrapping to a
    // huge index.
    const std::ptrdiff_t to = std::ptrdiff_t(view.story->index) + step;
    if (to < 0) return;
    // Stepping past the last frame ends the scene: with 4 frames, index 3 plus 1 is 4.
    if (std::size_t(to) >= view.story->frames.size()) {
        finish_story(world);
        return;
    }
    const core::CampaignFile* graph = loaded_graph();
    const core::Story* story = graph ? core::story_by_id(*graph, view.story->id) : nullptr;
    const core::Frame* frame = story ? frame_of(*story, view.story->frames, std::size_t(to)) : nullptr;
    {
        auto v = world.resource_mut<MenuView>();
        v->story->index = std::size_t(to);
        // Typing, zoom, shake and portrait all run from this time, so each frame plays from its
        // beginning, also when stepped back to.
        v->story->shown_at = now(world);
        v->story->revealed = minimal_effects(world);
    }
    // Plain mode leaves the music alone, so an ending's track set at the opening plays on through
    // the later frames.
    apply_frame_effects(world, frame, kPlainMode);
}

void finish_story(engine::World& world) {
    // A copy, because close_story clears the view's story while its node or id is still needed
    // afterwards.
    std::optional<StoryView> story = world.resource<MenuView>().story;
    if (!story) return;
    if (world.resource<campaign::Campaign>().coop) {
        answer_coop(world, campaign_online::kSkip);
        return;
    }
    switch (story->then.kind) {
        case StoryThen::Kind::Play:
            close_story(world, CampaignPage::Map);
            // The page is already the map by now, so a level that cannot start leaves the player
            // there with the refusal sound.
            if (!campaign::start_campaign_level(world, story->then.node)) campaign::sound(world, campaign::kRefuseSound);
            return;
        case StoryThen::Kind::Credits: {
            // The ending's music goes on under the credits.
            auto view = world.resource_mut<MenuView>();
            // The story is cleared by hand here, since close_story would also take the music away.
            view->story.reset();
            view->page = CampaignPage::Credits;
            view->ending = story->then.ending;
            view->credits_started = now(world);
            return;
        }
        case StoryThen::Kind::Journal:
            close_story(world, CampaignPage::Journal);
            return;
        case StoryThen::Kind::Map:
            close_story(world, CampaignPage::Map);
            // The notice must follow close_story, so that its frame appears over the map. Stories
            // that bring no new crew member show nothing.
            if (auto notice = race_notice(story->id, now(world))) show_story_frame(world, std::move(*notice));
            return;
    }
}

// Does not touch the view's frame and plays no sound; callers add what they need.
void close_story(engine::World& world, CampaignPage page) {
    set_music_override(world, kNoTrack);
    auto view = world.resource_mut<MenuView>();
    view->story.reset();
    view->page = page;
}

void show_story_frame(engine::World& world, ShownFrame frame) {
    // The voice is sent before the frame is moved into the view, as its portrait and voice are
    // still read here. A portrait of no known race appears silently.
    if (const std::uint8_t race = portrait_race(frame.portrait); race != kNoRace)
        send_play_voice(world, race, frame.voice);
    world.resource_mut<MenuView>()->frame = std::move(frame);
}

// The line said over the map after a boss falls, with at as the frame's start time. A node not in
// the table gives none; perfuratriz is one, and its news comes from race_notice.
std::optional<ShownFrame> boss_epilogue(std::string_view node, float at) {
    struct Epilogue {
        std::string_view node;
        const char* portrait;
        // Points at the name constants above, which last as long as the program; the frame
        // receives its own copy.
        const core::Names* speaker;
        // Numbered as in voice_kind: 0 plant, 3 win, 4 emote.
        std::uint8_t voice;
        core::Names text;
    };
    // Where a line carries the fuse as a common noun, Portuguese says
    // "estopim": the boss shares the word.
    static const std::array<Epilogue, 8> kEpilogues{{
        {"estopim", "goblin", &kGoblin, 3,
         {"Aquele Estopim quase competiu comigo! Mas ninguém vence um estopim curto original.",
          "That Fuse guy almost kept up with me! Still, nobody beats an original short fuse.",
          "¡Ese Mecha casi me empata! Pero nadie le gana a una mecha corta original."}},
        {"drusa", "anao", &kDwarf, 3,
         {"A Drusa virou cascalho brilhante! Nunca vi quartzo reagir desse jeito à kelmita.",
          "Druse turned into sparkling gravel! I've never seen quartz react to kelmit like that.",
          "¡Drusa quedó hecha grava brillante! Nunca vi el cuarzo reaccionar así a la kelmita."}},
        {"mandibula", "anao", &kDwarf, 0,
         {"Engasgamos a Mandíbula com dinamite! Agora essa britadeira vai tirar férias longas.",
          "Choked the Maw with dynamite! That crusher's going on a very long vacation.",
          "¡Atragantamos a la Mandíbula con dinamita! Esa trituradora se va de vacaciones largas."}},
        {"cupim-rei", "humano", &kMiner, 3,
         {"Cupim-Rei fora de combate e o teto ainda tá em cima da cabeça! Melhor que o esperado.",
          "Termite King down and the roof is still over our heads! Better than expected.",
          "¡Rey Termita fuera y el techo sigue arriba! Salió mejor de lo esperado."}},
        {"maria-fumaca", "goblin", &kGoblin, 4,
         {"A Maria-Fumaça saiu dos trilhos de vez! Pena que eu não pude dar uma voltinha antes.",
          "Smoky Mary's off the rails for good! Shame I didn't get to take her for a spin first.",
          "¡María Humo descarriló por completo! Lástima que no pude dar una vuelta antes."}},
        {"mao-do-poco", "esqueleto", &kSkeleton, 3,
         {"Demos um belo aperto de mão na Mão do Poço, com pólvora extra! A turma tá afiada.",
          "Gave the Pit Hand a firm handshake, with extra powder! This crew is sharp.",
          "¡Le dimos un buen apretón a la Mano del Pozo, con pólvora extra! Qué equipazo."}},
        {"salamandra", "anao", &kDwarf, 4,
         {"A Salamandra esfriou de vez! O calor diminuiu, mas o pulsar lá de baixo tá cada vez mais forte.",
          "The Salamander cooled off for good! Less steam now, yet that pulse below keeps growing.",
          "¡La Salamandra se enfrió del todo! Bajó el vapor, pero el latido allá abajo crece más."}},
        {"bagre", "humano", &kMiner, 3,
         {"O Bagre Cego mordeu a isca! Sequem as botas, turma. O Coração da Mina tá logo adiante.",
          "The Blind Catfish took the bait! Dry your boots, crew. The Heart of the Mine is next.",
          "¡El Bagre Ciego picó el anzuelo! Sequen las botas. El Corazón de la Mina sigue."}},
    }};
    for (const Epilogue& e : kEpilogues)
        if (e.node == node) return said(e.portrait, *e.speaker, e.text, at, e.voice);
    return std::nullopt;
}

// Lets two story ids share the notice of another: "perfuratriz" is treated as "boca-fim". Any
// other id comes back as the same view, so the caller's string must outlive the result.
std::string_view story_role(std::string_view story) {
    if (story == "perfuratriz") return "boca-fim";
    if (story == "profundidade-2") return "recruta-anao";
    return story;
}

// Announces a crew member when the story that brings them has ended; other stories give none.
std::optional<ShownFrame> race_notice(std::string_view id, float at) {
    const std::string_view story = story_role(id);
    if (story == "boca-fim")
        return said("goblin", kGoblin,
                    {"Goblin entrou na equipe! Agora você já pode escolher jogar com ele na ficha abaixo.",
                     "Goblin joined the crew! You can now pick him to play in the card below.",
                     "¡El Goblin se unió al equipo! Ya puedes elegir jugar con él en la ficha de abajo."},
                    at, kWinVoice);
    if (story == "recruta-anao")
        return said("anao", kDwarf,
                    {"Anão entrou na equipe! Agora você já pode escolher jogar com ele na ficha abaixo.",
                     "Dwarf joined the crew! You can now pick him to play in the card below.",
                     "¡El Enano se unió al equipo! Ya puedes elegir jugar con él en la ficha de abajo."},
                    at, kWinVoice);
    if (story == "recruta-esqueleto")
        return said("esqueleto", kSkeleton,
                    {"Esqueleto entrou na equipe! Agora você já pode escolher jogar com ele na ficha abaixo.",
                     "Skeleton joined the crew! You can now pick it to play in the card below.",
                     "¡El Esqueleto se unió al equipo! Ya puedes elegir jugar con él en la ficha de abajo."},
                    at, kWinVoice);
    return std::nullopt;
}

// Matches exact marks, so 21 gives nothing and the caller must pass the mark itself, not a running
// count.
std::optional<ShownFrame> milestone_notice(std::uint16_t milestone, std::uint16_t need, float at) {
    // The full target's line names 30, the carried campaign's target.
    if (need >= 1 && milestone == need)
        return said("humano", kMiner,
                    {"30 Amostras completas! A mochila tá vibrando. A comporta verdadeira no Coração vai abrir!",
                     "All 30 Samples collected! The pack is humming. The true hatch in the Heart will open!",
                     "¡Las 30 Muestras completas! La mochila vibra. ¡La compuerta real en el Corazón se abrirá!"},
                    at, kWinVoice);
    if (milestone == 20)
        return said("anao", kDwarf,
                    {"Já passamos de 20 Amostras! Faltam poucas para destravar a comporta selada lá no fundo.",
                     "Past 20 Samples already! Only a few left to unlock the sealed hatch at the bottom.",
                     "¡Ya pasamos de 20 Muestras! Faltan pocas para abrir la compuerta sellada del fondo."},
                    at, 4);
    if (milestone == 10)
        return said("goblin", kGoblin,
                    {"10 Amostras na sacola! Elas tão brilhando forte e zumbindo. Bora continuar fuçando os caixotes!",
                     "10 Samples in the bag! They're glowing bright and humming. Let's keep cracking those crates!",
                     "¡10 Muestras en la bolsa! Brillan fuerte y zumban. ¡Sigamos rompiendo cajas!"},
                    at, 4);
    return std::nullopt;
}

// Plays what a frame brings as it opens: the speaker's voice, the impact and one sound chosen by
// mode. A null frame skips the first two but still gets the sound.
void apply_frame_effects(engine::World& world, const core::Frame* frame, std::uint8_t mode) {
    if (frame && frame->retrato)
        if (const std::uint8_t race = portrait_race(*frame->retrato); race != kNoRace)
            send_play_voice(world, race, voice_kind(*frame, *frame->retrato));
    if (frame && frame->impacto) send_play_synth(world, kImpactSynth);
    // Returns before the music is touched; only the ending modes replace the track.
    if (mode == kPlainMode) {
        campaign::sound(world, kFrameSound);
        return;
    }
    set_music_override(world, mode == kFoolsGoldMode ? kFoolsGoldTrack : kTrueEndingTrack);
    campaign::sound(world, kEndingSound);
}

std::uint8_t portrait_race(std::string_view portrait) {
    // The "-1" variant belongs to the same speaker, so "goblin" and "goblin-1" both give race 1.
    const std::string_view base = portrait.ends_with("-1") ? portrait.substr(0, portrait.size() - 2) : portrait;
    if (base == "humano" || base == "capataz") return 0;
    if (base == "goblin") return 1;
    if (base == "anao") return 2;
    if (base == "esqueleto") return 3;
    // Callers test for this value before they use the race as a voice or a table index.
    return kNoRace;
}

std::optional<std::pair<std::uint32_t, std::uint32_t>> portrait_sprites(std::string_view portrait) {
    // Indexed by race, so it needs an entry for every race that portrait_race can return. The
    // talking picture is the id right after the resting one.
    static constexpr std::array<std::uint32_t, 4> kRest{4045, 10538, 10540, 10542};
    const std::uint8_t race = portrait_race(portrait);
    if (race == kNoRace) return std::nullopt;
    const std::uint32_t rest = kRest[race], talk = rest + 1;
    // The variant swaps the pair: "goblin" gives {10538, 10539} and "goblin-1" gives {10539,
    // 10538}, so it rests on the picture the other talks with.
    if (portrait.ends_with("-1")) return std::pair{talk, rest};
    return std::pair{rest, talk};
}

void send_play_voice(engine::World& world, std::uint8_t race, std::uint8_t kind) {
    world.write_message(audio::PlayVoice{race, kind});
}

void send_play_synth(engine::World& world, std::uint64_t id) {
    // The message carries the id in eight bits, so ids must stay below 256.
    world.write_message(audio::PlaySynth{static_cast<std::uint8_t>(id)});
}

void set_music_override(engine::World& world, std::uint8_t track) {
    // Setting the track already in force writes nothing. The resource is created by the first
    // call, so nothing needs to insert it beforehand.
    if (auto music = world.get_resource_mut<audio::MusicOverride>()) music.set_if_neq(audio::MusicOverride{track});
    else world.insert_resource(audio::MusicOverride{track});
}

}  // namespace kestrova::client::campaign_story
