// The web service's answers to publishing, updating, unpublishing and
// reporting a level: the new code into the document and its draft, the
// service's problems into the editor's list with their cells, and the
// notices that say how it went.

#include <algorithm>

#include "client/api/transport/api.hpp"
#include "client/community/community.hpp"
#include "client/community/internal.hpp"
#include "client/community/level_texts.hpp"
#include "client/editor/draft_ops.hpp"
#include "client/editor/drafts.hpp"
#include "client/editor/editor.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::community {
namespace {

// The texts stand in the order Portuguese, English, Spanish, and a new one must keep it. The level
// code is added after this one with a space between.
const Names kPublished{"Publicado! Código", "Published! Code", "¡Publicado! Código"};
const Names kUpdated{"Mapa atualizado.", "Map updated.", "Mapa actualizado."};
const Names kReported{"Denúncia enviada. Obrigado.", "Report sent. Thank you.", "Denuncia enviada. Gracias."};
const Names kAlreadyReported{"Você já denunciou este mapa.", "You already reported this map.",
                             "Ya denunciaste este mapa."};
const Names kRejectedToList{"O servidor recusou o mapa. Os problemas estão na lista, com o lugar de cada um.",
                            "The server rejected the map. The problems are in the list, with each one's place.",
                            "El servidor rechazó el mapa. Los problemas están en la lista, con el lugar de cada uno."};

// Null for failures of another kind, which carry no list of problems.
const api::failure::Problems* problems_of(const api::ApiFailure& failure) {
    return std::get_if<api::failure::Problems>(&failure);
}

// Tells whether the document page is on screen when the answer arrives, which may differ from when
// the request was sent. The editor must exist.
bool document_shown(const engine::World& world) { return world.resource<editor::Editor>().doc_page; }

// On success the new code links the document to its published level; a failure goes to
// apply_publish_error, which picks between the form and the problems list.
void apply_publish(engine::World& world, const api::ApiEvent& e) {
    if (e.id != world.resource<LevelBrowser>().publish_request) return;
    const Lang lang = language(world);
    if (!e.result) {
        apply_publish_error(world, lang, e.result.error());
        return;
    }
    const auto* published = std::get_if<api::reply::Published>(&e.result.value());
    if (!published) return;
    const std::string code = published->value.codigo;
    {
        auto ed = world.resource_mut<editor::Editor>();
        // The code goes in before save_drafts runs, so the save sees the linked document. The
        // inner block ends the editor handle before the world is passed on. The document may have
        // been closed meanwhile, and then the code appears just in the notice.
        if (ed->doc) ed->doc->code = code;
    }
    editor::save_drafts(world);
    world.resource_mut<editor::Editor>()->dialog = editor::dialog::None{};
    // The list held was fetched before this level existed, so its state goes back to Idle.
    level_browser_mut(world).my_levels_state = load::Idle{};
    show_editor_notice(world, pick(kPublished, lang) + " " + code);
}

// The result is told where the player is now: in the editor when the document is shown, otherwise
// on the level's detail.
void apply_update(engine::World& world, const api::ApiEvent& e, const std::string& code) {
    if (e.id != world.resource<LevelBrowser>().update_request) return;
    const Lang lang = language(world);
    const bool in_document = document_shown(world);
    if (e.result) {
        level_browser_mut(world).my_levels_state = load::Idle{};
        if (in_document) {
            show_editor_notice(world, pick(kUpdated, lang));
        } else {
            set_level_notice(world, pick(kUpdated, lang));
            // The detail still shows the level as it was before the update, so it is asked again.
            // Its id goes into the view's slot because apply_detail drops an answer whose id is
            // not there.
            const std::uint64_t id = community_send_api_request(world, api::GetLevel{code});
            if (auto& view = level_browser_mut(world).view) view->request = id;
        }
        return;
    }
    const api::ApiFailure& failure = e.result.error();
    // Problems enter the list when the document is shown, since they belong to its cells. On the
    // detail page the error text alone is given.
    if (const auto* p = problems_of(failure); p && in_document) apply_level_problems(world, lang, p->problems);
    std::string text = level_error_text(lang, failure);
    if (in_document)
        show_editor_notice(world, std::move(text));
    else
        set_level_notice(world, std::move(text));
}

// Removes the traces of a level that is gone: the links in drafts and document, the rows in both
// lists, and the open detail. A failure leaves them in place. The code refers into the request, so
// clearing a draft's code does not change it.
void apply_unpublish(engine::World& world, const api::ApiEvent& e, const std::string& code) {
    if (e.id != world.resource<LevelBrowser>().unpublish_request) return;
    if (!e.result) {
        set_level_notice(world, level_error_text(language(world), e.result.error()));
        refresh_explore_state(world);
        return;
    }
    if (world.has_resource<editor::Drafts>()) {
        bool unlinked = false;
        {
            auto drafts = world.resource_mut<editor::Drafts>();
            // More than one draft may carry the same code, so the loop goes on after a match.
            for (editor::Draft& d : drafts->list)
                if (d.code == code) {
                    d.code.clear();
                    unlinked = true;
                }
        }
        // Kept on disk at once: a draft left linked to a level that is gone
        // would try to update it after the next start.
        if (unlinked) editor::write_drafts(world);
    }
    {
        // The open document holds its own copy of the code, apart from the drafts, and has to be
        // unlinked as well.
        auto ed = world.resource_mut<editor::Editor>();
        if (ed->doc && ed->doc->code == code) ed->doc->code.clear();
    }
    LevelBrowser& b = level_browser_mut(world);
    std::erase_if(b.my_levels, [&](const protocol::MyLevel& m) { return m.card.codigo == code; });
    std::erase_if(b.cards, [&](const protocol::LevelCard& c) { return c.codigo == code; });
    close_level_detail(world);
    // Needed even after close_level_detail, which returns without a refresh when no detail was
    // open.
    refresh_explore_state(world);
}

void apply_report(engine::World& world, const api::ApiEvent& e) {
    if (e.id != world.resource<LevelBrowser>().report_request) return;
    const Lang lang = language(world);
    if (e.result) {
        set_level_notice(world, pick(kReported, lang));
        return;
    }
    const api::ApiFailure& failure = e.result.error();
    const auto* refused = std::get_if<api::failure::Service>(&failure);
    // A repeated report gets its own wording; other failures use the general error text.
    if (refused && refused->error.error == api::ApiErrorCode::AlreadyReported)
        set_level_notice(world, pick(kAlreadyReported, lang));
    else
        set_level_notice(world, level_error_text(lang, failure));
}

}  // namespace

// Adds the service's problems to the document's list and opens that list. Returns false when none
// could be turned into a finding; true does not promise that something was added, as there may be
// no document or the findings may be known already.
bool apply_level_problems(engine::World& world, Lang lang, std::span<const protocol::LevelProblem> problems) {
    // Each result carries the index from which to go on, so the walk follows next instead of
    // counting one by one, and ends when nothing is returned.
    std::vector<core::MapProblem> findings;
    for (auto next = problem_to_finding(lang, problems, 0); next; next = problem_to_finding(lang, problems, next->next))
        findings.push_back(std::move(next->finding));
    if (findings.empty()) return false;
    auto ed = world.resource_mut<editor::Editor>();
    if (!ed->doc) return true;
    editor::EditorDoc& doc = *ed->doc;
    for (core::MapProblem& f : findings) {
        // The list grows during the loop, so this also drops repeats within the same answer.
        if (std::find(doc.findings.begin(), doc.findings.end(), f) != doc.findings.end()) continue;
        // Counted just for findings that are added, and before the move. With 2 errors listed, an
        // answer holding one of them again and one new warning leaves 2 errors and raises the
        // warnings by 1.
        ++(f.warning ? doc.warning_count : doc.error_count);
        doc.findings.push_back(std::move(f));
    }
    // Replaces whichever dialog was open, including the publish form; apply_publish_error relies
    // on this.
    ed->dialog = editor::dialog::Problems{};
    return true;
}

// The problems are listed before the form is looked for. If they opened the list, the form is gone
// and a notice explains the refusal; if not, an open form receives the error text.
void apply_publish_error(engine::World& world, Lang lang, const api::ApiFailure& failure) {
    std::string text = level_error_text(lang, failure);
    bool listed = false;
    if (const auto* p = problems_of(failure)) listed = apply_level_problems(world, lang, p->problems);
    bool in_form = false;
    {
        auto ed = world.resource_mut<editor::Editor>();
        if (auto* form = std::get_if<editor::dialog::Publish>(&ed->dialog)) {
            // The attempt is over, so the form must stop counting as sending.
            form->sending = false;
            form->message = std::move(text);
            in_form = true;
        }
    }
    // The problems list took the form's place: the notice says where the
    // refusal went.
    if (!in_form && listed && world.resource<editor::Editor>().doc)
        show_editor_notice(world, pick(kRejectedToList, lang));
}

// Requests of other kinds, such as a play result, match no branch and are ignored. The code passed
// on is the one asked for, not one read from the reply.
void apply_publishing_answer(engine::World& world, const api::ApiEvent& e) {
    if (std::holds_alternative<api::PublishLevel>(e.request))
        apply_publish(world, e);
    else if (const auto* u = std::get_if<api::UpdateLevel>(&e.request))
        apply_update(world, e, u->code);
    else if (const auto* d = std::get_if<api::UnpublishLevel>(&e.request))
        apply_unpublish(world, e, d->code);
    else if (std::holds_alternative<api::ReportLevel>(e.request))
        apply_report(world, e);
}

}  // namespace kestrova::client::community
