#include "client/editor/acts.hpp"

#include <array>
#include <chrono>
#include <charconv>

#include "client/editor/editor.hpp"
#include "client/env.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::editor {

namespace {

const std::array<Names, 8> kTrickNames = {{
    {"Paiol", "Powder Store", "Polvorín"},
    {"Gruta de Cristal", "Crystal Grotto", "Gruta de Cristal"},
    {"Britagem", "Crusher Plant", "Trituradora"},
    {"Mina Escorada", "Propped Mine", "Mina Apuntalada"},
    {"Ramal", "Rail Spur", "Ramal"},
    {"Poço das Gaiolas", "Cage Shaft", "Pozo de Jaulas"},
    {"Fonte Termal", "Hot Springs", "Aguas Termales"},
    {"Gruta Alagada", "Flooded Grotto", "Gruta Inundada"},
}};

const Names kTrickRefused{"O mapa já usa 2 truques. Tire um deles para usar este:",
                          "The map already uses 2 tricks. Remove one to use this:",
                          "El mapa ya usa 2 trucos. Quita uno para usar este:"};
const Names kOneAxisMirror{"Com o espelho em um eixo só, o mapa sai sem o selo Simétrico.",
                           "With the mirror on one axis only, the map gets no Symmetric badge.",
                           "Con el espejo en un solo eje, el mapa no recibe el sello Simétrico."};
const Names kBreaksSymmetry{"Essa peça não cabe no eixo do espelho: quebraria a simetria.",
                            "That piece doesn't fit on the mirror axis: it would break the symmetry.",
                            "Esa pieza no cabe en el eje del espejo: rompería la simetría."};
const Names kCopied{"Copiado.", "Copied.", "Copiado."};
const Names kCutDone{"Recortado.", "Cut.", "Cortado."};
const Names kNothingSelected{"Selecione uma área primeiro.", "Select an area first.", "Selecciona un área primero."};
const Names kNothingCopied{"Nada copiado ainda.", "Nothing copied yet.", "Aún no has copiado nada."};

float real_now(const engine::World& world) { return world.resource<engine::Time>().raw_elapsed.as_secs_f32(); }

}  // namespace

std::optional<std::string> event_notice(EditorEvent event, Lang lang) {
    const auto code = static_cast<std::uint8_t>(event);
    if (code < kTrickNames.size()) return pick(kTrickRefused, lang) + " " + pick(kTrickNames[code], lang);
    switch (event) {
        case EditorEvent::OneAxisMirrorOnArena: return pick(kOneAxisMirror, lang);
        case EditorEvent::PieceBreaksMirror: return pick(kBreaksSymmetry, lang);
        case EditorEvent::Copied: return pick(kCopied, lang);
        case EditorEvent::CutDone: return pick(kCutDone, lang);
        case EditorEvent::NoSelection: return pick(kNothingSelected, lang);
        case EditorEvent::NothingCopied: return pick(kNothingCopied, lang);
        default: return std::nullopt;
    }
}

void editor_notice(engine::World& world, std::string text) {
    const float now = real_now(world);
    auto editor = world.resource_mut<Editor>();
    editor->notice = std::move(text);
    editor->notice_until = now + kNoticeSeconds;
}

void flush_editor_events(engine::World& world) {
    if (const Editor& seen = world.resource<Editor>(); !seen.doc || seen.doc->events.empty()) return;
    const std::vector<EditorEvent> events = std::move(world.resource_mut<Editor>()->doc->events);
    world.resource_mut<Editor>()->doc->events.clear();
    const Lang lang = world.resource<settings::Settings>().lang;
    for (const EditorEvent e : events)
        if (auto text = event_notice(e, lang)) editor_notice(world, std::move(*text));
}

std::optional<std::uint64_t> parse_seed(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::uint64_t new_seed() {
    if (const auto text = env::env_lookup("KELMIT_SEED"))
        if (const auto seed = parse_seed(*text)) return *seed;
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    return static_cast<std::uint64_t>(ns) ^ 0x6E4AB45E00000001ull;
}

UpkeepDue upkeep_due(Editor& editor, float now) {
    UpkeepDue due;
    if (!editor.doc || !editor.doc_page) return due;
    const std::uint64_t edits = editor.doc->edits;
    if (edits != editor.seen_changes) {
        editor.seen_changes = edits;
        editor.changed_at = now;
    }
    due.recheck = edits != editor.checked_changes && now - editor.changed_at >= kRecheckAfter;
    due.save = edits != editor.saved_changes && now - editor.changed_at >= kSaveAfter && !editor.doc->read_only;
    return due;
}

}  // namespace kestrova::client::editor
