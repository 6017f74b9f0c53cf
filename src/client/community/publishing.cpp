// Publishing the map open in the editor, updating a published level from
// the editor or from its draft, and turning a community level into an
// editor document: a copy that becomes a new draft, the author's own draft,
// or a document only to look at.

#include <algorithm>

#include "base/log.hpp"
#include "client/community/community.hpp"
#include "client/community/internal.hpp"
#include "client/editor/doc.hpp"
#include "client/editor/draft_ops.hpp"
#include "client/editor/drafts.hpp"
#include "client/editor/editor.hpp"
#include "client/editor/publish.hpp"
#include "core/campaign/read/custom_read.hpp"
#include "core/maps/custom.hpp"
#include "engine/app/world.hpp"
#include "protocol/pass.hpp"

namespace kestrova::client::community {
namespace {

const Names kFixProblems{"Corrija os problemas do mapa antes de publicar.", "Fix the map's problems before publishing.",
                         "Corrige los problemas del mapa antes de publicar."};
const Names kNameLength{"O nome precisa ter de 3 a 32 letras (veja Propriedades).",
                        "The name needs 3 to 32 letters (see Properties).",
                        "El nombre necesita de 3 a 32 letras (mira Propiedades)."};
const Names kNoTape{"O Desafio só publica com a fita da sua vitória, que vem com o Testar do Desafio.",
                    "A Challenge can only be published with your winning tape, which comes with the Challenge test.",
                    "El Desafío solo se publica con la cinta de tu victoria, que llega con la prueba del Desafío."};
const Names kStaleTape{"O Desafio mudou depois da sua vitória: vença de novo no Testar.",
                       "The Challenge changed after your win: win again in Test.",
                       "El Desafío cambió después de tu victoria: gana de nuevo en Probar."};
const Names kSending{"Enviando...", "Sending...", "Enviando..."};
const Names kNoDraft{"Abra o mapa com Editar e atualize pelo menu do editor.",
                     "Open the map with Edit and update from the editor menu.",
                     "Abre el mapa con Editar y actualiza desde el menú del editor."};
const Names kNotInFull{"Este mapa não chegou inteiro. Tente de novo.", "This map did not arrive in full. Try again.",
                       "Este mapa no llegó entero. Inténtalo de nuevo."};
const Names kNotPlayable{"Este mapa não pode ser jogado aqui.", "This map can't be played here.",
                         "Este mapa no se puede jugar aquí."};
const Names kDraftLimit{"Limite de 30 rascunhos. Apague um para criar outro.",
                        "30 drafts is the limit. Delete one to make another.",
                        "El límite es de 30 borradores. Borra uno para crear otro."};
const Names kCopyWord{"cópia", "copy", "copia"};

constexpr std::size_t kLeastName = 3;
constexpr std::size_t kMostName = 32;

// The length is taken after trimming, the same form that is sent as the level's name, so spaces
// cannot pad a short one: "ab" between spaces counts 2 and does not fit.
bool name_fits(std::string_view name) {
    const std::size_t n = editor::scalar_count(trim_space(name));
    return n >= kLeastName && n <= kMostName;
}

bool is_challenge(const editor::EditorDoc& doc) { return doc.map.kind == core::MapKind::Desafio; }

// Publishing and the editor's update both write the body anew from the document's map. A map that
// cannot be written is logged and gives none, and both callers then send nothing.
std::optional<std::string> canonical_body(const core::CustomMap& map) {
    auto text = core::write_custom_map(map);
    if (!text) {
        log::warn("o mapa não pôde ser escrito para publicar: {}", text.error().message);
        return std::nullopt;
    }
    return std::move(text).value();
}

// The map of a level that arrived, or the notice saying why there is none.
std::optional<core::CustomMap> level_map(engine::World& world, const protocol::LevelDetail& level) {
    const Lang lang = language(world);
    // A level can arrive with its card but no body; that gets its own notice, apart from a body
    // that is there but cannot be read.
    if (!level.card.corpo) {
        set_level_notice(world, pick(kNotInFull, lang));
        return std::nullopt;
    }
    auto map = core::read_custom_map(*level.card.corpo);
    if (!map) {
        set_level_notice(world, pick(kNotPlayable, lang));
        return std::nullopt;
    }
    return std::move(map).value();
}

// The pointer leads into the LevelBrowser and is good only while that view stays. The callers copy
// the detail before they go on to calls that may change the world.
const protocol::LevelDetail* loaded_level(const engine::World& world) {
    const LevelBrowser& b = world.resource<LevelBrowser>();
    return b.view && b.view->level ? &*b.view->level : nullptr;
}

// A list exactly at the limit already counts as full, so it is asked before a document is added,
// not after.
bool at_draft_limit(const engine::World& world) {
    return world.resource<editor::Drafts>().list.size() >= editor::kMaxDrafts;
}

}  // namespace

// The callers read 0 as no tape, 1 as a tape that goes with the map as it stands and 2 as a tape
// from before the map changed. Only 1 lets a Challenge out.
std::uint8_t draft_publish_state(const editor::EditorDoc& doc) { return editor::draft_tape_state(doc.map, doc.tape); }

// Bit i of `chosen` stands for entry i of kLevelTags: 5 (binary 101) picks entries 0 and 2, given
// in the list's order. A chosen tag that does not fit the map's kind is dropped here, so the
// caller need not clear its bit.
std::vector<std::string> publish_tags(std::uint16_t chosen, core::MapKind kind) {
    const std::string_view kind_key = core::map_kind_name(kind);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < protocol::kLevelTags.size(); ++i)
        if ((chosen >> i) & 1u && protocol::level_tag_fits(protocol::kLevelTags[i], kind_key))
            out.emplace_back(protocol::kLevelTags[i]);
    return out;
}

// Nothing is sent from here for a new level: the dialog is opened, and send_publish reads its
// fields later. Signing in comes first, and a document only to look at goes no further.
void open_publish_form(engine::World& world) {
    if (!is_signed_in(world)) {
        go_to_sign_in(world);
        return;
    }
    const editor::Editor& ed = world.resource<editor::Editor>();
    if (!ed.doc || ed.doc->read_only) return;
    // A code means the document already belongs to a published level, so it is updated in place
    // instead of being published as a second one.
    if (!ed.doc->code.empty()) {
        update_level_from_editor(world);
        return;
    }
    world.resource_mut<editor::Editor>()->dialog = editor::dialog::Publish{};
}

// Needs the Publish dialog open over a document. `sending` is set once the request is out, so a
// second press while it is on its way does nothing.
void send_publish(engine::World& world) {
    const editor::Editor& ed = world.resource<editor::Editor>();
    const auto* form = std::get_if<editor::dialog::Publish>(&ed.dialog);
    if (!form || form->sending || !ed.doc) return;
    const editor::EditorDoc& doc = *ed.doc;
    // These refusals are silent, unlike those of update_level_from_editor, which checks the same
    // things and names the first that fails.
    if (!name_fits(doc.name) || doc.error_count != 0) return;
    if (is_challenge(doc) && draft_publish_state(doc) != 1) return;
    auto body = canonical_body(doc.map);
    if (!body) return;
    api::LevelUpload up;
    up.corpo = std::move(*body);
    up.nome = trim_space(doc.name);
    up.descricao = trim_space(doc.description);
    up.etiquetas = publish_tags(form->tags, doc.map.kind);
    // A tape goes only with a Challenge; a document of another kind that still carries one is
    // published without it.
    if (is_challenge(doc) && !doc.tape.empty()) up.fita = doc.tape;
    // Set by copy_level_as_draft to the code of the level the copy was made from.
    if (!doc.base.empty()) up.baseado_em = doc.base;
    // 0 stands for no difficulty chosen, and the field is then left out.
    if (form->difficulty != 0) up.dificuldade = form->difficulty;
    // Saved before the request goes, so the kept draft matches the body being sent.
    editor::save_drafts(world);
    const std::uint64_t id = community_send_api_request(world, api::PublishLevel{std::move(up)});
    level_browser_mut(world).publish_request = id;
    // The dialog is looked up again through the mutable resource, as `form` is read-only and was
    // taken before the save and the send. If the dialog is another one by now, there is no form to
    // mark.
    if (auto* f = std::get_if<editor::dialog::Publish>(&world.resource_mut<editor::Editor>()->dialog)) {
        f->message.reset();
        f->sending = true;
    }
}

// Both update paths end here. `update_request` holds a single id, so a later update takes the
// place of an earlier one still on its way.
void send_level_update(engine::World& world, const std::string& code, std::string body, std::string name,
                       std::string description, std::optional<std::string> tape) {
    api::LevelChanges changes;
    changes.corpo = std::move(body);
    changes.nome = std::move(name);
    changes.descricao = std::move(description);
    changes.fita = std::move(tape);
    const std::uint64_t id = community_send_api_request(world, api::UpdateLevel{code, std::move(changes)});
    level_browser_mut(world).update_request = id;
}

void update_level_from_editor(engine::World& world) {
    if (!is_signed_in(world)) {
        go_to_sign_in(world);
        return;
    }
    const editor::Editor& ed = world.resource<editor::Editor>();
    if (!ed.doc) return;
    const editor::EditorDoc& doc = *ed.doc;
    const Lang lang = language(world);
    // The first check that fails is the only one told: a map with errors and a two-letter name
    // shows just the text about the map's problems. The name and tape texts follow only once the
    // map has none.
    const Names* refusal = nullptr;
    if (doc.error_count != 0)
        refusal = &kFixProblems;
    else if (!name_fits(doc.name))
        refusal = &kNameLength;
    else if (is_challenge(doc) && draft_publish_state(doc) == 0)
        refusal = &kNoTape;
    else if (is_challenge(doc) && draft_publish_state(doc) == 2)
        refusal = &kStaleTape;
    if (refusal) {
        show_editor_notice(world, pick(*refusal, lang));
        return;
    }
    auto body = canonical_body(doc.map);
    if (!body) return;
    // What the request needs is copied out of the document first: `doc` refers into the editor,
    // and the save and the send are both handed the whole world.
    const std::string code = doc.code;
    std::string name = trim_space(doc.name), description = trim_space(doc.description);
    std::optional<std::string> tape;
    if (is_challenge(doc) && !doc.tape.empty()) tape = doc.tape;
    editor::save_drafts(world);
    send_level_update(world, code, std::move(*body), std::move(name), std::move(description), std::move(tape));
    show_editor_notice(world, pick(kSending, lang));
}

// Sends the stored draft of the level on view, without opening it in the editor. The body, name,
// description and tape are the draft's, not those of the level that was loaded.
void update_level_from_draft(engine::World& world) {
    const LevelBrowser& b = world.resource<LevelBrowser>();
    if (!b.view) return;
    const std::string code = b.view->code;
    const Lang lang = language(world);
    const auto& list = world.resource<editor::Drafts>().list;
    // A draft is tied to its level by `code`, which edit_level_as_draft sets. A draft made by
    // copy_level_as_draft is given `base` instead, so it is not found by the code of the level it
    // came from.
    const auto it = std::find_if(list.begin(), list.end(), [&](const editor::Draft& d) { return d.code == code; });
    if (it == list.end()) {
        set_level_notice(world, pick(kNoDraft, lang));
        return;
    }
    // Copied because `it` points into the draft list, and the calls below take the world as
    // mutable.
    const editor::Draft draft = *it;
    // The tape is checked against the map read from the draft's own body, the one about to be
    // sent. A map of another kind needs no tape and goes straight on.
    if (auto map = core::read_custom_map(draft.body); map && map->kind == core::MapKind::Desafio &&
                                                       editor::draft_tape_state(*map, draft.tape) != 1) {
        set_level_notice(world, pick(kStaleTape, lang));
        return;
    }
    // An empty stored tape becomes none, so the request carries either a real tape or no tape at
    // all.
    send_level_update(world, code, draft.body, draft.name, draft.desc,
                      draft.tape.empty() ? std::nullopt : std::optional<std::string>(draft.tape));
    set_level_notice(world, pick(kSending, lang));
}

// Makes a separate level in the making: the document gets a new draft id and the source's code as
// `base`, while `code` is not set, so open_publish_form offers the form instead of an update. The
// name gains the copy word, as in "Tower (copy)" in English.
void copy_level_as_draft(engine::World& world) {
    const protocol::LevelDetail* level = loaded_level(world);
    if (!level) return;
    const protocol::LevelDetail copy = *level;
    auto map = level_map(world, copy);
    if (!map) return;
    if (at_draft_limit(world)) {
        show_editor_notice(world, pick(kDraftLimit, language(world)));
        return;
    }
    editor::EditorDoc doc =
        editor::new_editor_doc(editor::next_draft_id(world), copy.card.nome + " (" + pick(kCopyWord, language(world)) + ")",
                               copy.descricao, std::move(*map));
    doc.base = copy.card.codigo;
    editor::fit_doc_to_view(world, doc);
    editor::load_doc_into_editor(world, std::move(doc));
    // Saved only after the document is in the editor, so that the new draft is among what is kept.
    editor::save_drafts(world);
}

// Leads the author back to the one draft tied to this level, or makes it from the body that
// arrived. Either way the level's code is on the document, which turns a later publish into an
// update.
void edit_level_as_draft(engine::World& world) {
    const protocol::LevelDetail* level = loaded_level(world);
    if (!level) return;
    const protocol::LevelDetail copy = *level;
    auto map = level_map(world, copy);
    if (!map) return;
    const auto& list = world.resource<editor::Drafts>().list;
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const editor::Draft& d) { return d.code == copy.card.codigo; });
    // Asked before the limit, because opening a draft that exists adds none: with the list full,
    // this level can still be edited. The draft opens with its own content, so edits not yet sent
    // are not replaced by the published body.
    if (it != list.end()) {
        editor::open_draft(world, it->id);
        return;
    }
    if (at_draft_limit(world)) {
        show_editor_notice(world, pick(kDraftLimit, language(world)));
        return;
    }
    editor::EditorDoc doc =
        editor::new_editor_doc(editor::next_draft_id(world), copy.card.nome, copy.descricao, std::move(*map));
    // This ties the new draft to the level: the search above finds it next time, and
    // update_level_from_draft finds it as well.
    doc.code = copy.card.codigo;
    editor::fit_doc_to_view(world, doc);
    editor::load_doc_into_editor(world, std::move(doc));
    editor::save_drafts(world);
}

// Makes no draft: the document takes id 0 instead of a new draft id, the draft limit is not asked
// and the drafts are not saved. One notice serves both a missing body and one that cannot be read.
void view_level_in_editor(engine::World& world) {
    const protocol::LevelDetail* level = loaded_level(world);
    if (!level) return;
    const protocol::LevelDetail copy = *level;
    std::optional<core::CustomMap> map;
    if (copy.card.corpo)
        if (auto read = core::read_custom_map(*copy.card.corpo)) map = std::move(read).value();
    if (!map) {
        set_level_notice(world, pick(kNotInFull, language(world)));
        return;
    }
    editor::EditorDoc doc = editor::new_editor_doc(0, copy.card.nome, copy.descricao, std::move(*map));
    // open_publish_form turns away a document with this flag, so a level opened to look at cannot
    // be published from there.
    doc.read_only = true;
    // A fresh document has no edit pending, so the tool switch is only the
    // tool itself; every cell is drawn anew when the document is loaded.
    doc.tool = editor::Tool::Select;
    editor::fit_doc_to_view(world, doc);
    // Read before the document is moved away. Written to `saved_changes` after the load, it makes
    // the two counts equal, so a document just opened does not pass for one with changes to save.
    const std::uint64_t edits = doc.edits;
    editor::load_doc_into_editor(world, std::move(doc));
    world.resource_mut<editor::Editor>()->saved_changes = edits;
}

}  // namespace kestrova::client::community
