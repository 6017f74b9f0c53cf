// Publishing the open map, updating a level from the editor or a draft,
// copying and viewing a level in the editor, and the service's answers to
// publishing, updating, unpublishing and reporting.

#include <gtest/gtest.h>

#include "client/community/browser_fixture.hpp"
#include "client/editor/drafts.hpp"
#include "client/editor/editor_fixture.hpp"
#include "client/editor/start_env.hpp"

namespace {

using namespace community_test;
namespace protocol = kestrova::protocol;

using kestrova::client::editor::testing::escape_map;

// A clean arena of its own: the classic layout with one pillar taken out,
// so it is no copy of an official map.
core::CustomMap arena_map(std::int32_t width = 15, std::int32_t height = 13) {
    core::CustomMap map = core::classic_layout(core::MapKind::Arena, width, height);
    // Cells lie row after row, so a cell's index is row * width + column. With width 15, cell 32
    // (row 2, column 2) takes the glyph of cell 17 just above it.
    map.glyphs[static_cast<std::size_t>(2 * width + 2)] = map.glyphs[static_cast<std::size_t>(1 * width + 2)];
    return map;
}

// Commands are run as the buttons would run them, the requests they make are read from `sent`, and
// the service's answers are handed back by the test itself. Nothing is answered unless a test does
// it, so the state between a request and its answer can be examined.
class Publishing : public Browser {
protected:
    void SetUp() override {
        // The base prepares the world that sign_in() then writes to. Without an account the
        // publish command would lead to the sign-in page instead of the form.
        Browser::SetUp();
        sign_in();
    }
    editor::Editor& ed() { return *world().resource_mut<editor::Editor>(); }
    // Valid only while a document is open; tests that expect none look at the optional itself.
    editor::EditorDoc& doc() { return *ed().doc; }
    void open_doc(core::CustomMap map, std::string name = "Mina Funda") {
        // The description carries spaces on both sides on purpose, so that a test can see them
        // trimmed when the level is sent.
        editor::new_draft(world(), std::move(name), "  Uma mina.  ", std::move(map));
    }
    void open_arena(std::string name = "Mina Funda") {
        open_doc(arena_map(), std::move(name));
        // A map with errors is refused before any request is made, so later checks would fail for
        // the wrong reason. The message reads the first finding only if the assertion fails, when
        // there is one to read.
        ASSERT_EQ(doc().error_count, 0u) << doc().findings.front().message;
    }
    void open_won_challenge() {
        open_doc(escape_map());
        // The tape is made from the document's own map, so it proves that map and no other;
        // changing a glyph afterwards makes it out of date.
        doc().tape = editor::winning_run(doc().map);
        ASSERT_FALSE(doc().tape.empty());
    }
    // Null unless the publish form is the open dialog. The pointer leads into the editor's dialog,
    // so it is fetched again after each command rather than kept.
    editor::dialog::Publish* form() { return std::get_if<editor::dialog::Publish>(&ed().dialog); }
    // Looks only at the latest request and gives null if that is not a publish request. The
    // pointer leads into `sent` and does not outlive a change to it.
    const api::LevelUpload* upload() {
        const auto* p = sent->empty() ? nullptr : std::get_if<api::PublishLevel>(&sent->back());
        return p ? &p->level : nullptr;
    }
    std::string editor_notice() { return world().resource<editor::Editor>().notice.value_or(""); }
    // Opens a level and answers its request straight away. The answer uses the id the view is
    // waiting for, since answers are matched by id. Opening leaves a request in `sent`, so tests
    // that count clear it afterwards.
    void open_loaded(protocol::LevelDetail d) {
        community::open_level_by_code(world(), d.card.codigo);
        community::apply_level_answer(world(), answer(browser().view->request, sent->back(),
                                                      api::ApiReply{api::reply::LevelDetail{std::move(d)}}));
    }
    // A level as the service would give it, with the map's text in its card; tests remove or spoil
    // that text to see what happens without it.
    protocol::LevelDetail level_with_body(std::string code, const core::CustomMap& map) {
        protocol::LevelDetail d;
        d.card = community_test::card(std::move(code), body_of(map));
        d.descricao = "Da comunidade";
        d.estado = "public";
        return d;
    }
    const std::vector<editor::Draft>& drafts() { return world().resource<editor::Drafts>().list; }
};

TEST_F(Publishing, TheNameIsTrimmedAndMustHoldThreeToThirtyTwoLetters) {
    // Six characters but only two letters once trimmed, so it falls short of the minimum of three
    // and nothing is sent.
    open_arena("  ab  ");
    run(Code::Publish);
    ASSERT_TRUE(form());
    sent->clear();
    run(Code::SendPublish);
    EXPECT_TRUE(sent->empty());
    EXPECT_FALSE(form()->sending);

    // Spaces and a tab around exactly 32 letters: the length is measured after trimming, so the
    // longest allowed name passes.
    doc().name = "  " + std::string(32, 'm') + "\t";
    run(Code::SendPublish);
    ASSERT_TRUE(upload());
    EXPECT_EQ(upload()->nome, std::string(32, 'm'));
    EXPECT_EQ(upload()->descricao, "Uma mina.");
    EXPECT_EQ(upload()->corpo, body_of(doc().map));
    // Choices not made are absent rather than zero or empty: no difficulty was picked, an arena
    // has no tape, and this map is based on no other.
    EXPECT_EQ(upload()->dificuldade, std::nullopt);
    EXPECT_EQ(upload()->fita, std::nullopt);
    EXPECT_EQ(upload()->baseado_em, std::nullopt);
    EXPECT_TRUE(form()->sending);
    // The id is kept so that the answer can be told from an answer to some other request.
    EXPECT_EQ(browser().publish_request, last_id());
    // Sending: a second press sends nothing.
    run(Code::SendPublish);
    EXPECT_EQ(sent->size(), 1u);
}

TEST_F(Publishing, OnlyTheTagsThatFitTheKindAreSent) {
    struct Case {
        bool challenge;
        std::vector<std::string> tags;
    };
    // Both kinds get the same three choices. Tag 0 fits both, 8 only the arena and 10 only the
    // challenge, so each upload ends up with two of the three.
    for (const Case& c : {Case{false, {"labirinto", "equilibrado"}}, Case{true, {"labirinto", "quebra_cabeca"}}}) {
        if (c.challenge)
            open_won_challenge();
        else
            open_arena();
        run(Code::Publish);
        for (std::uint64_t tag : {0, 8, 10}) run(Code::TogglePublishTag, tag);
        run(Code::TogglePublishTag, 1);  // a fourth is not taken
        // The form keeps its tags as bits: 1 + 256 + 1024. All three stay marked here, even the
        // one that does not fit; it is left out only when the request is made.
        EXPECT_EQ(form()->tags, (1u << 0) | (1u << 8) | (1u << 10));
        run(Code::SetPublishDifficulty, 0, 3);
        run(Code::SendPublish);
        ASSERT_TRUE(upload()) << c.challenge;
        EXPECT_EQ(upload()->etiquetas, c.tags);
        EXPECT_EQ(upload()->dificuldade, 3);
        // Only a challenge is sent with the tape of the win.
        EXPECT_EQ(upload()->fita.has_value(), c.challenge);
    }
}

TEST_F(Publishing, ChosenDifficultyTwiceIsNone) {
    open_arena();
    run(Code::Publish);
    run(Code::SetPublishDifficulty, 0, 2);
    // The same choice again takes the mark away, so the request carries no difficulty at all.
    run(Code::SetPublishDifficulty, 0, 2);
    run(Code::SendPublish);
    ASSERT_TRUE(upload());
    EXPECT_EQ(upload()->dificuldade, std::nullopt);
}

TEST_F(Publishing, TheFormOpensOnlyForAnEditableUnpublishedDocument) {
    open_arena();
    doc().read_only = true;
    run(Code::Publish);
    EXPECT_FALSE(form());

    // Signed out: the sign-in page.
    world().resource_mut<client::settings::Settings>()->account_token.reset();
    // The document becomes editable again, so the missing account is the only thing left in the
    // way.
    doc().read_only = false;
    run(Code::Publish);
    EXPECT_FALSE(form());
    EXPECT_EQ(world().resource<client::menu::MenuState>().page, client::menu::MenuPage::SignIn);

    // A published document is updated instead.
    sign_in();
    // A code marks the document as published, so the same command sends an update at once and
    // opens no form.
    doc().code = "ABC234";
    sent->clear();
    run(Code::Publish);
    EXPECT_FALSE(form());
    ASSERT_EQ(sent->size(), 1u);
    const auto& update = std::get<api::UpdateLevel>(sent->back());
    EXPECT_EQ(update.code, "ABC234");
    EXPECT_EQ(update.changes.nome, "Mina Funda");
    // Tags and difficulty are chosen in the publish form, which an update does not go through.
    // They are left absent, unlike the name, which comes from the document.
    EXPECT_EQ(update.changes.etiquetas, std::nullopt);
    EXPECT_EQ(update.changes.dificuldade, std::nullopt);
    EXPECT_EQ(browser().update_request, last_id());
    EXPECT_EQ(editor_notice(), "Sending...");
}

TEST_F(Publishing, AnUpdateFromTheEditorSaysWhatStandsInTheWay) {
    open_won_challenge();
    doc().code = "ABC234";
    // The state is 1 when the tape proves the map, 2 when there is a tape but the map has changed
    // since, and 0 when there is no tape.
    EXPECT_EQ(community::draft_publish_state(doc()), 1);
    // The map edited after the win: the tape no longer proves it.
    doc().map.glyphs[static_cast<std::size_t>(5 * 15 + 5)] = U'#';
    // Row 5, column 5 of a map 15 wide is cell 80; one changed glyph is enough to part the map
    // from its tape.
    EXPECT_EQ(community::draft_publish_state(doc()), 2);
    sent->clear();
    run(Code::SendUpdate);
    EXPECT_TRUE(sent->empty());
    EXPECT_EQ(editor_notice(), "The Challenge changed after your win: win again in Test.");

    doc().tape.clear();
    EXPECT_EQ(community::draft_publish_state(doc()), 0);
    run(Code::SendUpdate);
    EXPECT_EQ(editor_notice(),
              "A Challenge can only be published with your winning tape, which comes with the Challenge test.");
    // The earlier obstacles are left in place from here on, so each notice also shows the order of
    // the checks: the map's errors come before the name, and the name before the tape.
    doc().name = "xy";
    run(Code::SendUpdate);
    EXPECT_EQ(editor_notice(), "The name needs 3 to 32 letters (see Properties).");
    doc().error_count = 1;
    run(Code::SendUpdate);
    EXPECT_EQ(editor_notice(), "Fix the map's problems before publishing.");
    EXPECT_TRUE(sent->empty());
}

TEST_F(Publishing, AnUpdateFromADraftSendsTheDraftAsStored) {
    world().resource_mut<client::settings::Settings>()->lang = client::Lang::Pt;
    open_loaded(level_with_body("ABC234", arena_map()));
    // No draft carries this level's code yet, so there is nothing to send and the notice says how
    // to get one.
    run(Code::UpdateFromDraft);
    EXPECT_EQ(browser().view->notice, "Abra o mapa com Editar e atualize pelo menu do editor.");

    open_arena(" Com espaços ");
    doc().code = "ABC234";
    // The update reads the stored draft and not the open document, so the new code and name must
    // be saved before the command can find them.
    editor::save_drafts(world());
    sent->clear();
    run(Code::UpdateFromDraft);
    ASSERT_EQ(sent->size(), 1u);
    const auto& update = std::get<api::UpdateLevel>(sent->back());
    // The spaces in the name survive, whereas publishing from the form trims them: here the draft
    // goes out just as it was stored.
    EXPECT_EQ(update.changes.nome, " Com espaços ");
    EXPECT_EQ(update.changes.corpo, drafts().front().body);
    EXPECT_EQ(update.changes.fita, std::nullopt);
    EXPECT_EQ(browser().view->notice, "Enviando...");

    // A challenge draft whose tape proves another map is not sent.
    open_won_challenge();
    doc().code = "DEF345";
    doc().map.glyphs[static_cast<std::size_t>(5 * 15 + 5)] = U'#';
    editor::save_drafts(world());
    open_loaded(level_with_body("DEF345", escape_map()));
    // Opening the level made a request of its own; it is cleared so that an empty list means no
    // update was sent.
    sent->clear();
    run(Code::UpdateFromDraft);
    EXPECT_TRUE(sent->empty());
    EXPECT_EQ(browser().view->notice, "O Desafio mudou depois da sua vitória: vença de novo no Testar.");
}

TEST_F(Publishing, ALevelCopiedBecomesANewDraftBasedOnItUpToTheLimit) {
    open_loaded(level_with_body("ABC234", arena_map(21, 13)));
    // One below the limit of 30, so the first copy still fits and the second does not.
    for (int i = 0; i < 29; ++i) {
        editor::new_draft(world(), "Rascunho", "", arena_map());
    }
    ASSERT_EQ(drafts().size(), 29u);
    run(Code::CopyAsDraft);
    ASSERT_EQ(drafts().size(), 30u);
    EXPECT_EQ(doc().name, "Nível ABC234 (copy)");
    EXPECT_EQ(doc().description, "Da comunidade");
    // The base names the level the copy came from, while the code stays empty because the copy
    // itself is not published. Publishing it would make a new level and not change the old one.
    EXPECT_EQ(doc().base, "ABC234");
    EXPECT_EQ(doc().code, "");
    EXPECT_EQ(doc().id, 30u);
    EXPECT_EQ(doc().map.width, 21);
    // The view starts at the middle of the copied map: 21 by 13 gives 10.5 and 6.5.
    EXPECT_EQ(doc().view_centre, (editor::ViewPoint{10.5f, 6.5f}));
    // The newest draft stands first in the list.
    EXPECT_EQ(drafts().front().base, "ABC234");

    // At the limit the command changes nothing and the reason goes to the editor's notice.
    run(Code::CopyAsDraft);
    EXPECT_EQ(drafts().size(), 30u);
    EXPECT_EQ(editor_notice(), "30 drafts is the limit. Delete one to make another.");
}

TEST_F(Publishing, ALevelWithoutItsBodyIsNeitherCopiedNorViewed) {
    protocol::LevelDetail d = level_with_body("ABC234", arena_map());
    d.card.corpo.reset();
    open_loaded(d);
    // All three commands need the body, and each must stop before a document is opened.
    for (Code c : {Code::CopyAsDraft, Code::ViewInEditor, Code::EditAsDraft}) {
        run(c);
        EXPECT_EQ(browser().view->notice, "This map did not arrive in full. Try again.");
        EXPECT_FALSE(world().resource<editor::Editor>().doc);
    }
    // A body that is there but cannot be read as a map gets a different notice, since trying again
    // would not help.
    d.card.corpo = "não é um mapa";
    open_loaded(d);
    run(Code::CopyAsDraft);
    EXPECT_EQ(browser().view->notice, "This map can't be played here.");
}

TEST_F(Publishing, AViewedLevelIsOnlyToLookAt) {
    open_loaded(level_with_body("ABC234", arena_map()));
    run(Code::ViewInEditor);
    ASSERT_TRUE(world().resource<editor::Editor>().doc);
    EXPECT_TRUE(doc().read_only);
    EXPECT_EQ(doc().tool, editor::Tool::Select);
    // Id 0 belongs to no draft; the ids of drafts start at 1.
    EXPECT_EQ(doc().id, 0u);
    // The edits count as already saved, so a level that is only being viewed never looks like
    // unsaved work.
    EXPECT_EQ(world().resource<editor::Editor>().saved_changes, doc().edits);
    EXPECT_TRUE(drafts().empty());
    run(Code::Publish);
    EXPECT_FALSE(form());
}

TEST_F(Publishing, TheAuthorsEditReturnsToTheDraftOfTheLevel) {
    open_loaded(level_with_body("ABC234", arena_map()));
    // The first press makes a draft that carries the level's own code, unlike a copy, so that it
    // can later update the level.
    run(Code::EditAsDraft);
    ASSERT_EQ(drafts().size(), 1u);
    EXPECT_EQ(drafts().front().code, "ABC234");
    doc().name = "Mudado";
    editor::save_drafts(world());
    // The second press finds that draft by its code and opens it again. The changed name shows
    // that the saved work was not replaced by the level's published state.
    run(Code::EditAsDraft);
    EXPECT_EQ(drafts().size(), 1u);
    EXPECT_EQ(doc().name, "Mudado");
}

// ---- answers ----

TEST_F(Publishing, APublishedLevelsCodeGoesIntoTheDocumentAndItsDraft) {
    world().resource_mut<client::settings::Settings>()->lang = client::Lang::Pt;
    open_arena();
    run(Code::Publish);
    run(Code::SendPublish);
    // Set to Loaded beforehand, so that its return to Idle after publishing can be seen; the list
    // held until then lacks the new level.
    world().resource_mut<community::LevelBrowser>()->my_levels_state = community::load::Loaded{};
    // A stale answer changes nothing.
    community::apply_level_answer(
        world(), answer(browser().publish_request + 9, sent->back(),
                        api::ApiReply{api::reply::Published{protocol::Published{"ZZZ999", {}}}}));
    // The form still waits, because an answer with an id other than the expected one is dropped
    // whole, code included.
    EXPECT_TRUE(form());
    community::apply_level_answer(
        world(), answer(browser().publish_request, sent->back(),
                        api::ApiReply{api::reply::Published{protocol::Published{"ABC234", {}}}}));
    // The code goes into the document and its draft alike; with only one of them marked, the next
    // publish could make a second level instead of an update.
    EXPECT_EQ(doc().code, "ABC234");
    EXPECT_EQ(drafts().front().code, "ABC234");
    EXPECT_FALSE(form());
    EXPECT_TRUE(std::holds_alternative<community::load::Idle>(browser().my_levels_state));
    EXPECT_EQ(editor_notice(), "Publicado! Código ABC234");
}

TEST_F(Publishing, TheServicesProblemsComeIntoTheListOnceEach) {
    open_arena();
    const std::uint64_t errors = doc().error_count, warnings = doc().warning_count;
    const std::size_t findings = doc().findings.size();
    run(Code::Publish);
    run(Code::SendPublish);
    // Four problems give two findings. The first two are equal and count once, the third is marked
    // as a warning, and the last has a code this program does not know and no cell, so it adds
    // nothing.
    const std::vector<protocol::LevelProblem> problems{{"borda_aberta", protocol::LevelCell{0, 3}, false},
                                                      {"borda_aberta", protocol::LevelCell{0, 3}, false},
                                                      {"largadas_perto", std::nullopt, true},
                                                      {"codigo_novo_sem_lugar", std::nullopt, false}};
    community::apply_level_answer(
        world(), answer(browser().publish_request, sent->back(), failed(api::failure::Problems{422, problems})));
    EXPECT_EQ(doc().findings.size(), findings + 2);
    EXPECT_EQ(doc().error_count, errors + 1);
    EXPECT_EQ(doc().warning_count, warnings + 1);
    // Asserted before it is read, since a finding need not have a place on the map.
    ASSERT_TRUE(doc().findings[findings].cell);
    EXPECT_EQ(*doc().findings[findings].cell, (core::GridCell{0, 3}));
    EXPECT_TRUE(std::holds_alternative<editor::dialog::Problems>(ed().dialog));
    EXPECT_EQ(editor_notice(), "The server rejected the map. The problems are in the list, with each one's place.");

    // A refusal that gives no finding stays on the form, sending no more.
    run(Code::Publish);
    run(Code::SendPublish);
    community::apply_level_answer(
        world(), answer(browser().publish_request, sent->back(),
                        failed(api::failure::Problems{422, {{"nome_invalido", std::nullopt, false}}})));
    // The problem concerns the name and not the map, so no finding is made from it. The form stays
    // open with a message and is no longer sending, so the player can correct the name and press
    // again.
    ASSERT_TRUE(form());
    EXPECT_FALSE(form()->sending);
    EXPECT_TRUE(form()->message.has_value());
}

TEST_F(Publishing, AnUpdateAnswerTellsWhereThePlayerIs) {
    open_arena();
    doc().code = "ABC234";
    run(Code::SendUpdate);
    community::apply_level_answer(world(), answer(browser().update_request, sent->back(), api::ApiReply{api::reply::Done{}}));
    EXPECT_EQ(editor_notice(), "Map updated.");

    // From the hub: the detail's notice and the detail asked again.
    ed().doc_page = false;
    open_loaded(level_with_body("ABC234", doc().map));
    run(Code::UpdateFromDraft);
    const std::size_t before = sent->size();
    community::apply_level_answer(world(), answer(browser().update_request, sent->back(), api::ApiReply{api::reply::Done{}}));
    EXPECT_EQ(browser().view->notice, "Map updated.");
    // One new request and no more: the level shown is out of date after the update and is fetched
    // again. The view waits for that new id.
    ASSERT_EQ(sent->size(), before + 1);
    EXPECT_EQ(std::get<api::GetLevel>(sent->back()).code, "ABC234");
    EXPECT_EQ(browser().view->request, last_id());
}

TEST_F(Publishing, AnUnpublishedLevelLeavesTheListsTheViewAndItsDrafts) {
    open_arena();
    doc().code = "ABC234";
    editor::save_drafts(world());
    {
        // The block lets go of the browser before the calls below use the world again.
        auto b = world().resource_mut<community::LevelBrowser>();
        // Two cards, of which only one is the level concerned, so the test also sees that the
        // other stays.
        b->cards = {community_test::card("AAA222"), community_test::card("ABC234")};
        b->my_levels = {protocol::MyLevel{"public", 0, community_test::card("ABC234")}};
    }
    open_loaded(level_with_body("ABC234", doc().map));
    run(Code::Unpublish);
    run(Code::Unpublish);
    community::apply_level_answer(world(), answer(browser().unpublish_request, sent->back(), api::ApiReply{api::reply::Done{}}));
    EXPECT_FALSE(browser().view);
    ASSERT_EQ(browser().cards.size(), 1u);
    EXPECT_EQ(browser().cards[0].codigo, "AAA222");
    EXPECT_TRUE(browser().my_levels.empty());
    // Without its code the draft counts as unpublished again, so it can be published anew rather
    // than update a level that is gone.
    EXPECT_EQ(doc().code, "");
    EXPECT_EQ(drafts().front().code, "");
    // And so on disk, before any later save.
    const auto stored = editor::read_drafts_file().drafts.list;
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.front().code, "");
}

TEST_F(Publishing, ASecondReportIsToldApart) {
    world().resource_mut<client::settings::Settings>()->lang = client::Lang::Pt;
    open_loaded(level_with_body("ABC234", arena_map()));
    run(Code::OpenReport);
    run(Code::Report, 0);
    community::apply_level_answer(world(), answer(browser().report_request, sent->back(), api::ApiReply{api::reply::Done{}}));
    EXPECT_EQ(browser().view->notice, "Denúncia enviada. Obrigado.");
    run(Code::OpenReport);
    run(Code::Report, 0);
    // The service refuses with its own error code, which gets a notice of its own instead of a
    // general failure text.
    community::apply_level_answer(
        world(), answer(browser().report_request, sent->back(),
                        failed(service_error(api::ApiErrorCode::AlreadyReported, 409))));
    EXPECT_EQ(browser().view->notice, "Você já denunciou este mapa.");
}

}  // namespace
