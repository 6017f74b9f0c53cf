// The sheets of the editor's main panel built under a bare root: the menu,
// the problems with their messages, the map's text, the properties and a
// Challenge map's level panel; and the menu's scroll to its cursor.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "client/editor/challenge.hpp"
#include "client/editor/editor.hpp"
#include "client/editor/editor_fixture.hpp"
#include "client/editor/hub_nav.hpp"
#include "client/editor/icons/icons.hpp"
#include "client/editor/menu_scroll.hpp"
#include "client/editor/panels/level_panel.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/editor/panels/problem_text.hpp"
#include "client/editor/panels/properties.hpp"
#include "client/editor/panels/sheets.hpp"
#include "client/editor/panels/sprites.hpp"
#include "client/editor/map_tags.hpp"
#include "client/editor/publish.hpp"
#include "core/maps/generated.hpp"
#include "client/editor/view/frame.hpp"
#include "client/touch/touch.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/widget_test_support.hpp"
#include "engine/app/app.hpp"
#include "engine/app/hierarchy.hpp"
#include "engine/ui/ui.hpp"

namespace {

using namespace kestrova;
using namespace kestrova::client::editor;
using client::Lang;
using kestrova::client::editor::testing::blank_doc;
using K = ChallengeOpKind;
namespace er = kestrova::engine::render;
namespace eui = kestrova::engine::ui;
namespace obj = kestrova::core::objective;

// The three colours of a line in the problems sheet: an error, a warning, and the text for no
// findings. They are compared exactly, so a new shade in the panels has to be repeated here.
const er::Color kRed = er::srgb(1.0f, 0.35f, 0.3f);
const er::Color kAmber = er::srgb(1.0f, 0.8f, 0.25f);
const er::Color kGreen = er::srgb(0.5f, 0.9f, 0.55f);

// Left at its defaults, a finding is an error without a cell and without a text of its own.
core::MapProblem finding(core::ProblemKind kind, std::optional<core::GridCell> cell = std::nullopt,
                         bool warning = false, std::string message = "") {
    core::MapProblem p;
    p.kind = kind;
    p.cell = cell;
    p.warning = warning;
    p.message = std::move(message);
    return p;
}

// A message is the kind's wording in the language asked for, with the cell added as " (x, y)" when
// there is one.
TEST(ProblemText, MessagesWithAndWithoutTheirCell) {
    const auto rail = finding(core::ProblemKind::TrilhoSemEstacao, core::GridCell{4, 7});
    EXPECT_EQ(panels::problem_text(0, rail), "Trilho sem estação (4, 7)");
    EXPECT_EQ(panels::problem_text(1, rail), "Rail without a station (4, 7)");
    EXPECT_EQ(panels::problem_text(1, finding(core::ProblemKind::TrilhoSemEstacao)), "Rail without a station");
    EXPECT_EQ(panels::problem_text(7, rail), "Riel sin estación (4, 7)") << "past 2 reads Spanish";
    // A finding told by its own text keeps it in every language.
    for (std::uint8_t lang = 0; lang < 3; ++lang) {
        EXPECT_EQ(panels::problem_text(lang, finding(core::ProblemKind::Other, {}, false, "xyz")), "xyz");
        EXPECT_EQ(panels::problem_text(lang, finding(core::ProblemKind::Other, core::GridCell{1, 2}, false, "xyz")),
                  "xyz (1, 2)");
        EXPECT_EQ(panels::problem_text(lang, finding(core::ProblemKind::Other)), "");
    }
    // Whole characters: the accented letters are not cut.
    const auto little = finding(core::ProblemKind::PoucoChao);
    // size() counts bytes, and an accented letter takes two in UTF-8. The Portuguese text has 24
    // characters, three of them accented, which makes 27 bytes. The English and Spanish ones are
    // plain ASCII here, so bytes and characters agree.
    EXPECT_EQ(panels::problem_text(0, little).size(), 27u);
    EXPECT_EQ(panels::problem_text(1, little).size(), 26u);
    EXPECT_EQ(panels::problem_text(2, little).size(), 25u);
}

// The rows follow the order of the enum, so a kind put in the middle needs its row at the same
// place.
TEST(ProblemText, EveryKindInThreeLanguages) {
    struct Row {
        const char *pt, *en, *es;
    };
    // By kind, the Other kind (28) left out.
    const Row rows[] = {
        {"Arquivo inválido", "Invalid file", "Archivo inválido"},
        {"Versão do formato desconhecida", "Unknown format version", "Versión de formato desconocida"},
        {"Tipo de mapa desconhecido", "Unknown map type", "Tipo de mapa desconocido"},
        {"Tamanho não permitido para este tipo", "Size not allowed for this type", "Tamaño no permitido para este tipo"},
        {"Caractere desconhecido", "Unknown character", "Carácter desconocido"},
        {"Peça que este tipo de mapa não aceita", "Piece this map type does not accept", "Pieza que este tipo de mapa no acepta"},
        {"Mapa grande demais", "Map too big", "Mapa demasiado grande"},
        {"Tema desconhecido", "Unknown theme", "Tema desconocido"},
        {"Chance de caixote inválida", "Invalid crate chance", "Probabilidad de cajón inválida"},
        {"A borda precisa ser toda de parede", "The border must be all wall", "El borde debe ser todo pared"},
        {"Há chão que ninguém alcança", "Some floor is out of reach", "Hay suelo inalcanzable"},
        {"Chão alcançável de menos", "Too little reachable floor", "Muy poco suelo alcanzable"},
        {"Gaiola sem par (A e B vêm aos pares)", "Cage without a pair (A and B come in pairs)", "Jaula sin pareja (A y B van en pares)"},
        {"Trilho com ligações demais ou de menos", "Rail with too many or too few links", "Riel con demasiados o muy pocos enlaces"},
        {"Esteira com mais de uma entrada", "Belt with more than one feeder", "Cinta con más de una entrada"},
        {"Trilho sem estação", "Rail without a station", "Riel sin estación"},
        {"Alavanca sem esteira", "Lever without a belt", "Palanca sin cinta"},
        {"Mais de 2 truques no mapa", "More than 2 tricks on the map", "Más de 2 trucos en el mapa"},
        {"Esses dois truques não combinam", "Those two tricks do not go together", "Esos dos trucos no combinan"},
        {"É cópia exata de um mapa que já existe", "It is an exact copy of an existing map", "Es una copia exacta de un mapa existente"},
        {"Falta uma largada (1 a 4)", "A spawn is missing (1 to 4)", "Falta una salida (1 a 4)"},
        {"Largada repetida", "Repeated spawn", "Salida repetida"},
        {"A largada precisa do L de saída em chão livre", "The spawn needs its L of free floor", "La salida necesita su L de suelo libre"},
        {"As largadas 1 e 2 estão perto demais", "Spawns 1 and 2 are too close", "Las salidas 1 y 2 están demasiado cerca"},
        {"Sem o centro livre, o mapa não vale no Garimpo", "Without a free centre, the map is out of Gold Rush", "Sin el centro libre, el mapa no vale en la Fiebre del oro"},
        {"Sem lugar para os veios, o mapa não vale no Garimpo", "With no room for veins, the map is out of Gold Rush", "Sin sitio para las vetas, el mapa no vale en la Fiebre del oro"},
        {"Falta vencer o Desafio para publicar", "You must win the Challenge to publish", "Falta ganar el Desafío para publicar"},
        {"A fita de vitória não vale", "The win tape is not valid", "La cinta de victoria no vale"},
        {"Poços de largada de menos", "Too few spawn wells", "Muy pocos pozos de salida"},
        {"Poço sem espaço livre em volta", "Well without free room around it", "Pozo sin espacio libre alrededor"},
        {"O gás não tem onde fechar", "The gas has nowhere to close", "El gas no tiene dónde cerrarse"},
        {"O teste com bots travou", "The bot test got stuck", "La prueba con bots se atascó"},
        {"O teste com bots demorou demais", "The bot test took too long", "La prueba con bots tardó demasiado"},
    };
    // A new kind without a row stops the build here, before the loop could read past the table.
    static_assert(std::size(rows) == core::kProblemKindCount - 1);
    // Kind and row part ways at Other: the continue passes over ++row, so kind 27 reads row 27
    // while kind 29 reads row 28.
    for (int kind = 0, row = 0; kind < core::kProblemKindCount; ++kind) {
        if (kind == static_cast<int>(core::ProblemKind::Other)) continue;
        const auto p = finding(static_cast<core::ProblemKind>(kind));
        EXPECT_EQ(panels::problem_text(0, p), rows[row].pt) << kind;
        EXPECT_EQ(panels::problem_text(1, p), rows[row].en) << kind;
        EXPECT_EQ(panels::problem_text(2, p), rows[row].es) << kind;
        ++row;
    }
}

// Holds what a sheet is drawn from and asks questions of the tree it produced. Nothing follows a
// change by itself: after altering the editor or the language a test has to build again, and the
// queries look only below the latest root.
struct Sheet : widget_test::WidgetWorld {
    Editor editor;
    view::Frame frame;
    icons::Icons icons;
    Lang lang = Lang::En;
    engine::Entity root{};

    EditorDoc& doc() { return *editor.doc; }
    // Replaces the whole document, so findings, histories and samples of the one before are gone.
    // The page flag goes with it, since a dialog here belongs to the document's page.
    void open(EditorDoc d, EditorDialog dialog) {
        editor.doc = std::move(d);
        editor.doc_page = true;
        editor.dialog = std::move(dialog);
    }
    // The context is made anew for each build and points into the fixture, while the language is
    // copied, so a change of lang takes effect with the next build. text_entry is not set, so text
    // rows show the stored values.
    void build_sheet() {
        panels::PanelContext c;
        c.assets = &assets;
        c.icons = &icons;
        c.frame = &frame;
        c.editor = &editor;
        c.lang = lang;
        root = build([&](engine::ChildSpawner& p) { panels::build_sheet_body(p, c, 200); });
    }
    // Goes depth first with the parent before its children, so the lists gathered through it
    // follow the order of the tree.
    void walk(engine::Entity e, const auto& visit) const {
        visit(e);
        for (const engine::Entity k : kids(e)) walk(k, visit);
    }
    // Gathers the actions from the Nav components. An inert button has none, so its label still
    // turns up in shows() while acts() says no; many tests below rely on that pair.
    std::vector<EditorAction> actions() const {
        std::vector<EditorAction> out;
        walk(root, [&](engine::Entity e) {
            if (const auto* nav = world.get<hub_nav::Nav>(e)) out.push_back(nav->action);
        });
        return out;
    }
    // Compares the whole action, parameters included: a button that takes 5 away does not answer
    // for one that adds 5.
    bool acts(const EditorAction& a) const {
        const auto list = actions();
        return std::find(list.begin(), list.end(), a) != list.end();
    }
    // Wants a text node equal to the string from end to end. A label that carries a number or a
    // cell needs it spelled out, or shows_prefix().
    bool shows(const std::string& t) const {
        const auto list = texts(root);
        return std::find(list.begin(), list.end(), t) != list.end();
    }
    bool shows_prefix(const std::string& t) const {
        const auto list = texts(root);
        return std::any_of(list.begin(), list.end(), [&](const std::string& s) { return s.starts_with(t); });
    }
    // Takes the first node with this exact text. When there is none the result is empty and equals
    // no colour, so a missing text fails the check as well.
    std::optional<er::Color> colour_of(const std::string& t) const {
        std::optional<er::Color> found;
        walk(root, [&](engine::Entity e) {
            const auto* text = world.get<engine::text::Text>(e);
            if (text && text->value == t && !found) found = world.get<engine::text::TextColor>(e)->color;
        });
        return found;
    }
    // Compares the image and the atlas with those backdrop() makes for the plate, among the
    // button's direct children. A plate placed deeper would not be found.
    bool on_plate(engine::Entity button, client::sprites::SpriteId plate) const {
        const eui::ImageNode want = client::ui::backdrop(assets, plate, 4).image;
        for (const engine::Entity k : kids(button))
            if (const auto* image = world.get<eui::ImageNode>(k); image && image->atlas == want.atlas && image->image == want.image)
                return true;
        return false;
    }
    // The buttons carrying `a`, highlighted or not.
    std::vector<bool> highlights(const EditorAction& a) const {
        // Gives one entry for each button with the action. An empty list means there is no such
        // button, while {false} means exactly one, not highlighted.
        std::vector<bool> out;
        walk(root, [&](engine::Entity e) {
            const auto* nav = world.get<hub_nav::Nav>(e);
            if (nav && nav->action == a) out.push_back(on_plate(e, panels::kPlateHighlighted));
        });
        return out;
    }
    // False both for an unlit button and for a missing one. Where the difference matters, tests
    // compare highlights() with {false} instead.
    bool highlighted(const EditorAction& a) const {
        const auto list = highlights(a);
        return std::find(list.begin(), list.end(), true) != list.end();
    }
    // How many buttons stand on the highlighted plate.
    int highlighted_count() const {
        // Counts by plate alone, whatever the button does, and so catches a second lit row that a
        // question about one action would miss.
        int n = 0;
        walk(root, [&](engine::Entity e) { n += world.has<eui::Button>(e) && on_plate(e, panels::kPlateHighlighted); });
        return n;
    }
};

// The arguments come as delta, index, second index, value: op(K::AdjustWaveGroup, -1, 0, 1) takes
// one from group 1 of wave 0. Parameters an operation doesn't use must stay 0 to match the
// button's action.
EditorAction op(K kind, std::int32_t delta = 0, std::uint64_t index = 0, std::uint64_t index2 = 0, std::uint8_t value = 0) {
    ChallengeOp o{kind};
    o.delta = delta;
    o.index = index;
    o.index2 = index2;
    o.value = value;
    return action::Challenge{o};
}

// The cursor lights one row and no more, and the undo and redo buttons act only when their own
// history has something in it.
TEST_F(Sheet, MenuRowsFollowTheCursorAndTheHistories) {
    open(blank_doc(core::MapKind::Arena, 15, 13), dialog::Menu{});
    const auto entries = editor_menu_entries(&doc());
    // Fatal, because the loop below indexes up to entry 6, the last of the seven.
    ASSERT_EQ(entries.size(), 7u);
    for (const std::int64_t cursor : {2, 6}) {
        editor.menu_cursor = cursor;
        build_sheet();
        EXPECT_EQ(highlighted_count(), 1) << cursor;
        EXPECT_TRUE(highlighted(entries[static_cast<std::size_t>(cursor)])) << cursor;
    }
    EXPECT_TRUE(shows("Leave"));
    // The cursor still stands on 6 after the loop, so Leave is the chosen row and Properties one
    // of the others.
    EXPECT_EQ(colour_of("Leave"), er::srgb(1, 1, 1)) << "the cursor's row reads white";
    EXPECT_EQ(colour_of("Properties"), er::srgb(0.925f, 0.949f, 0.988f));
    EXPECT_TRUE(shows("Undo and redo"));
    // Undo needs a history of its own; redo acts with one.
    EXPECT_FALSE(acts(action::Undo{}));
    EXPECT_FALSE(acts(action::Redo{}));
    // An entry without any cells is enough: the button asks whether the history is empty, not what
    // is in it.
    doc().redo.push_back(edit::Cells{});
    build_sheet();
    EXPECT_FALSE(acts(action::Undo{}));
    EXPECT_TRUE(acts(action::Redo{}));
}

// Labels depend on the document: its tool, its code and whether it may be changed.
TEST_F(Sheet, MenuLabelsByDocumentAndTool) {
    lang = Lang::Pt;
    open(blank_doc(core::MapKind::Arena, 15, 13), dialog::Menu{});
    doc().tool = Tool::Eraser;
    doc().eraser_glyph = U'_';  // the next background is the wall
    build_sheet();
    EXPECT_TRUE(shows("Fundo da Borracha: Parede"));
    // The label and the action both name the background the press would choose, not the current
    // one: '_' is set, and the button carries '#', the wall.
    EXPECT_TRUE(acts(action::SetEraserGlyph{U'#'}));
    EXPECT_TRUE(shows("Publicar"));
    doc().code = "ABC123";
    build_sheet();
    EXPECT_TRUE(shows("Atualizar mapa publicado"));
    // A view-only map gets the last four entries only.
    doc().read_only = true;
    build_sheet();
    std::vector<std::string> rows;
    // Undo and redo sit on the sheet but are not among the menu's entries, so they are left out
    // before the rest is read back as labels.
    for (const EditorAction& a : actions())
        if (!std::holds_alternative<action::Undo>(a) && !std::holds_alternative<action::Redo>(a))
            rows.push_back(panels::menu_label(a, lang).text);
    EXPECT_EQ(rows, (std::vector<std::string>{"Salvar cópia", "Exportar", "Copiar como texto", "Sair"}));
    lang = Lang::Es;
    EXPECT_EQ(panels::menu_label(action::SetEraserGlyph{U'.'}, lang).text, "Fondo de la Goma: Cajón al azar");
    EXPECT_EQ(panels::menu_label(action::FlipVertical{}, lang).icon, 22);
}

// The colour tells an error from a warning, and a cell makes the line pressable. Both are read
// from the finding alone, so the test writes the findings itself.
TEST_F(Sheet, ProblemsInTheirColoursLeadingToTheirCells) {
    open(blank_doc(core::MapKind::Arena, 15, 13), dialog::Problems{});
    // A blank map comes with errors of its own, which would hide the text for a map that is ready.
    doc().findings.clear();
    build_sheet();
    EXPECT_TRUE(shows("No problems: the map is ready."));
    EXPECT_EQ(colour_of("No problems: the map is ready."), kGreen);

    doc().findings = {finding(core::ProblemKind::Copia, std::nullopt, true)};
    build_sheet();
    EXPECT_EQ(colour_of("It is an exact copy of an existing map (warning)"), kAmber);
    // Looks at the whole sheet: without a cell to go to, not one pressable item is left on it.
    EXPECT_TRUE(actions().empty()) << "a finding without a cell leads nowhere";
    lang = Lang::Es;
    build_sheet();
    EXPECT_TRUE(shows("Es una copia exacta de un mapa existente (aviso)"));

    lang = Lang::Pt;
    doc().findings = {finding(core::ProblemKind::BordaAberta, core::GridCell{0, 3})};
    build_sheet();
    EXPECT_EQ(colour_of("A borda precisa ser toda de parede (0, 3)"), kRed);
    // Comparing the entire list shows that the finding gives one button and that the sheet has no
    // other.
    EXPECT_EQ(actions(), (std::vector<EditorAction>{action::GoToCell{0, 3}}));
}

TEST_F(Sheet, MapTextKeepsItsLines) {
    open(blank_doc(core::MapKind::Arena, 15, 13), dialog::MapText{"###\n#.#\n###"});
    build_sheet();
    EXPECT_TRUE(shows("Copy the text below and keep it wherever you like."));
    // Holds only when the three lines stay in one text node with their line breaks; a node per
    // line would fail it.
    EXPECT_TRUE(shows("###\n#.#\n###"));
}

// Goes through an arena, a Challenge and a battle royale, since the kind decides which rows the
// sheet has, and ends with a map that can't be changed.
TEST_F(Sheet, PropertiesOfTheThreeKinds) {
    open(blank_doc(core::MapKind::Arena, 15, 13), dialog::Properties{});
    doc().map.caixotes = 0;
    doc().map.theme = core::kNoTheme;
    build_sheet();
    EXPECT_TRUE(shows("0%"));
    // At 0% the minus still carries its action, so the lower limit is not shown by an inert button
    // here.
    EXPECT_TRUE(acts(action::ChangeCrateChance{-5}));
    EXPECT_TRUE(highlighted(action::SetTheme{core::kNoTheme})) << "the gallery is the first theme";
    // Exactly one button for theme 0, and it is not lit: kNoTheme is a choice of its own and not
    // another name for the first index.
    EXPECT_EQ(highlights(action::SetTheme{0}), std::vector<bool>{false});
    EXPECT_FALSE(shows("Size")) << "an arena has one size";
    EXPECT_TRUE(acts(action::RollCrates{}));
    EXPECT_FALSE(acts(action::HideSample{})) << "no sample to hide";
    // The button to hide a sample appears once there is one. Rolling works on the document, so the
    // sheet has to be built again to show it.
    roll_crates(doc());
    build_sheet();
    EXPECT_TRUE(acts(action::HideSample{}));
    EXPECT_TRUE(shows("(no description)"));
    EXPECT_TRUE(acts(action::EditName{}));
    EXPECT_TRUE(acts(action::EditDescription{}));

    // A Challenge map: its two sizes, the seed's roll and the level panel.
    open(blank_doc(core::MapKind::Desafio, 21, 13), dialog::Properties{});
    build_sheet();
    EXPECT_TRUE(highlighted(action::Resize{21, 13}));
    EXPECT_FALSE(highlighted(action::Resize{15, 13}));
    EXPECT_TRUE(shows("21x13"));
    EXPECT_TRUE(shows("15x13"));
    EXPECT_TRUE(acts(op(K::RerollSeed)));
    // On a Challenge map the crates come from the level's seed, so rolling the seed takes the
    // place of rolling a sample.
    EXPECT_FALSE(acts(action::RollCrates{}));
    EXPECT_TRUE(shows("Level panel"));

    // A battle royale of 45 in English.
    open(blank_doc(core::MapKind::Br, 45, 45), dialog::Properties{});
    build_sheet();
    EXPECT_TRUE(highlighted(action::Resize{45, 45}));
    EXPECT_TRUE(shows("45 (16 slots)"));
    // The label is asked for directly here, which covers the other sizes and languages without a
    // map of that size.
    EXPECT_EQ(panels::size_label(core::MapKind::Br, 63, 63, Lang::Pt), "63 (32 vagas)");
    EXPECT_EQ(panels::size_label(core::MapKind::Br, 31, 31, Lang::Es), "31 (8 plazas)");
    EXPECT_FALSE(shows("Level panel"));

    // Read-only: every button is there; the actions refuse the change.
    open(blank_doc(core::MapKind::Arena, 15, 13), dialog::Properties{});
    build_sheet();
    // Compares the number of actions with and without read_only on the same map, so a button that
    // vanished or turned inert would show.
    const auto editable = actions().size();
    doc().read_only = true;
    build_sheet();
    EXPECT_EQ(actions().size(), editable);
}

// Builds the level panel alone instead of the whole properties sheet, so what the queries find
// comes from that panel.
class LevelPanel : public Sheet {
protected:
    void SetUp() override {
        open(blank_doc(core::MapKind::Desafio, 15, 13), dialog::Properties{});
        // level() dereferences this optional. A fatal failure in SetUp() also keeps the test's
        // body from running.
        ASSERT_TRUE(doc().map.level);
    }
    core::CustomLevel& level() { return *doc().map.level; }
    void build_level() {
        panels::PanelContext c;
        c.assets = &assets;
        c.icons = &icons;
        c.frame = &frame;
        c.editor = &editor;
        c.lang = lang;
        root = build([&](engine::ChildSpawner& p) { panels::build_level_panel(p, c, doc(), 200); });
    }
    // The reference points into the variant, so it holds only until objetivo is given another
    // objective. Changing the waves through it is fine, and the next build shows them.
    obj::Sobreviver& survive() {
        level().objetivo = obj::Sobreviver{};
        return std::get<obj::Sobreviver>(level().objetivo);
    }
};

// The panel puts nothing at all under the root when the map has no level, not even its title.
TEST_F(LevelPanel, NothingWithoutALevelPart) {
    doc().map.level.reset();
    build_level();
    EXPECT_TRUE(kids(root).empty());
}

// The list of switches comes from the cells of the map, and the objective only notes which of them
// revert.
TEST_F(LevelPanel, SwitchesWithoutSwitchCells) {
    level().objetivo = obj::Interruptores{};
    build_level();
    EXPECT_TRUE(shows("Place switches (S) in the scenery."));
    EXPECT_FALSE(shows_prefix("S ("));
    EXPECT_FALSE(shows("Revert after (s)"));
    EXPECT_TRUE(highlighted(op(K::SetObjective, 0, 0, 0, 2)));
    // Two switches, one of them reverting: its chip selected and the stepper shown.
    kestrova::client::editor::testing::put_glyph(doc(), 4, 7, U'S');
    kestrova::client::editor::testing::put_glyph(doc(), 9, 2, U'S');
    std::get<obj::Interruptores>(level().objetivo).voltam = {{4, 7}};
    build_level();
    EXPECT_FALSE(shows("Place switches (S) in the scenery."));
    EXPECT_TRUE(shows("S (9, 2)"));
    EXPECT_TRUE(shows("S (4, 7)"));
    // Switches are numbered row by row from the top and not in the order they were placed: (9, 2)
    // is index 0 and (4, 7) index 1. The reverting one is (4, 7), so the lit chip carries 1.
    EXPECT_TRUE(highlighted(op(K::ToggleRevertingSwitch, 0, 1)));
    EXPECT_FALSE(highlighted(op(K::ToggleRevertingSwitch, 0, 0)));
    EXPECT_TRUE(shows("Revert after (s)"));
}

// Two limits are tried from both sides, with the control acting just below the limit and inert on
// it.
TEST_F(LevelPanel, WavesAndTheirLimits) {
    obj::Sobreviver& s = survive();
    // The limit counts the enemies of a wave over all its groups: 7 + 5 = 12 fills wave 0, while
    // wave 1 with 11 has room for one more.
    s.ondas = {{20, {{"toupeira", 7}, {"morcego", 5}}}, {40, {{"toupeira", 11}}}};
    build_level();
    EXPECT_FALSE(acts(op(K::AddWaveEnemy, 0, 0))) << "12 enemies: Add is inert";
    EXPECT_TRUE(acts(op(K::AddWaveEnemy, 0, 1)));
    EXPECT_TRUE(shows("12/12"));
    EXPECT_TRUE(shows("11/12"));
    EXPECT_TRUE(shows("Wave 2"));
    EXPECT_TRUE(acts(op(K::AdjustWaveGroup, -1, 0, 1)));
    EXPECT_TRUE(acts(op(K::AdjustWaveStart, 5, 1)));
    EXPECT_TRUE(acts(op(K::RemoveWave, 0, 1)));
    EXPECT_TRUE(acts(op(K::AddWave)));
    // Waves without enemies count towards the number of waves too, so filling the list with empty
    // ones is enough to reach the limit.
    s.ondas.assign(kMaxWaves, core::Wave{10, {}});
    build_level();
    EXPECT_FALSE(acts(op(K::AddWave))) << "12 waves";
    s.ondas.pop_back();
    build_level();
    EXPECT_TRUE(acts(op(K::AddWave)));
    if (enemy_kind_count() > 0) {
        doc().wave_kind = 0;
        build_level();
        EXPECT_TRUE(highlighted(op(K::PickWaveKind, 0, 0)));
        EXPECT_EQ(highlights(op(K::PickWaveKind, 0, 1)), std::vector<bool>{false});
    }
}

// Covers the parts of the level that don't depend on the objective: the draw, the fixed items, the
// music and the seed.
TEST_F(LevelPanel, DrawFixedItemsAndMusic) {
    level().sorteio = {{"bomba", 3}};
    level().musica = "";
    level().itens_fixos = {{"vida", 3, 5}};
    build_level();
    EXPECT_TRUE(acts(op(K::AdjustDrawWeight, -1, 0)));
    // The draw lists one item, so the one at index 1 has no weight. Its minus has nothing to take
    // and is inert, while its plus acts and can bring it into the draw.
    EXPECT_FALSE(acts(op(K::AdjustDrawWeight, -1, 1))) << "fire has no weight: its minus is inert";
    EXPECT_TRUE(acts(op(K::AdjustDrawWeight, 1, 1)));
    EXPECT_TRUE(shows("3"));
    EXPECT_TRUE(highlighted(op(K::SetMusic, 0, 0))) << "the default music";
    EXPECT_TRUE(shows("Life  (3, 5)"));
    // The item's line leads to its cell, as a finding does in the problems sheet, and a button of
    // its own removes it by its place in the list.
    EXPECT_TRUE(acts(action::GoToCell{3, 5}));
    EXPECT_TRUE(acts(op(K::RemoveFixedItem, 0, 0)));
    EXPECT_FALSE(shows("No fixed items."));
    doc().item_brush = 14;
    level().musica = "nenhuma";
    level().itens_fixos.clear();
    build_level();
    EXPECT_TRUE(highlighted(op(K::PickFixedItem, 0, 14)));
    // "nenhuma" lights none of the music buttons, the default one included, so silence is not
    // mistaken for the default.
    for (std::uint64_t i = 0; i < kMusicKeys.size(); ++i) EXPECT_FALSE(highlighted(op(K::SetMusic, 0, i))) << i;
    EXPECT_TRUE(shows("No fixed items."));
    level().semente = 99;
    build_level();
    EXPECT_TRUE(shows("Each seed gives the same crates to everyone.  (99)"));
}

// Changes objective between builds, since the rows for nuggets, gas and miners belong to one
// objective each.
TEST_F(LevelPanel, SpanishWordsAndTheGasRows) {
    lang = Lang::Es;
    level().objetivo = obj::Ouro{4};
    build_level();
    EXPECT_TRUE(shows("Interruptores"));
    EXPECT_TRUE(shows("Fuga"));
    EXPECT_TRUE(shows("Meta de pepitas"));
    EXPECT_TRUE(shows("Objetivo"));
    EXPECT_TRUE(acts(op(K::AdjustNuggetGoal, 1)));
    lang = Lang::En;
    level().objetivo = obj::Fuga{core::Side::Direita, 10, 60};
    build_level();
    // The side's value is the one in the action: Direita lights 1 and leaves 0 unlit.
    EXPECT_TRUE(highlighted(op(K::SetGasSide, 0, 0, 0, 1)));
    EXPECT_FALSE(highlighted(op(K::SetGasSide, 0, 0, 0, 0)));
    EXPECT_TRUE(shows("Gas: at least 30 steps per column and 5 s of delay."));
    EXPECT_TRUE(acts(op(K::AdjustGasSteps, -5)));
    level().objetivo = obj::Resgate{};
    build_level();
    EXPECT_TRUE(shows("Up to 6 trapped miners (R)."));
}

// The menu's scroll over a laid-out list: the system alone in an app, the
// rows' places written by hand.
class MenuScroll : public ::testing::Test {
protected:
    void SetUp() override {
        app.insert_resource(client::touch::ScrollDrag{});
        Editor e;
        e.doc = blank_doc(core::MapKind::Arena, 15, 13);
        e.doc_page = true;
        e.dialog = dialog::Menu{};
        app.insert_resource(std::move(e));
        // The one system in the app. No layout runs, so the places written by hand stay as they
        // are, and a change of the offset does not move the rows.
        app.add_systems(engine::Update, scroll_menu_to_cursor);
        engine::World& w = app.world();
        // The rows hang below the scroll area and the area below the scope, with the same
        // components as in the editor, since the system has to find them through the world.
        const engine::Entity scope = w.spawn(hub_nav::NavScope{});
        area = w.spawn(client::touch::DragScroll{}, engine::ChildOf{scope});
        place(area, 100, 200);
        const auto entries = editor_menu_entries(&*w.resource<Editor>().doc);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            rows.push_back(w.spawn(hub_nav::Nav{entries[i]}, engine::ChildOf{area}));
            // Rows are 26 high and 30 apart from the top of the area: row 0 lies at 100..126 and
            // row 6 at 280..306, the latter past the area's end at 300.
            place(rows.back(), 100 + 30 * static_cast<float>(i), 26);
        }
    }
    void place(engine::Entity e, float y, float height) {
        eui::ComputedNode n;
        n.y = y;
        n.height = height;
        // Places are in pixels and the scroll offset in UI pixels, so a distance is halved on its
        // way to the offset. With a factor of 1 the two could be mixed up unnoticed.
        n.inverse_scale_factor = 0.5f;  // two pixels a UI pixel
        app.world().insert(e, n);
    }
    float offset() { return app.world().resource<client::touch::ScrollDrag>().offset; }
    void cursor(std::int64_t c) { app.world().resource_mut<Editor>()->menu_cursor = c; }

    engine::App app;
    engine::Entity area{};
    std::vector<engine::Entity> rows;
};

// The steps build on one another: the offset and the last cursor handled carry over from one
// update to the next, so their order can't be changed freely.
TEST_F(MenuScroll, BringsTheRowIntoViewOnceAndLetsTheListGo) {
    app.update();
    EXPECT_EQ(offset(), 0) << "the first row is in view";
    // Row 6 lies at 280..306 in an area of 100..300: 12 px (6 UI px) clear of
    // the edge means 18 pixels, 9 UI px of scroll.
    cursor(6);
    app.update();
    EXPECT_FLOAT_EQ(offset(), 9.0f);
    // Someone drags the list back; the same cursor is not brought again.
    app.world().resource_mut<client::touch::ScrollDrag>()->offset = 0;
    app.update();
    EXPECT_EQ(offset(), 0);
    // Layout not done yet for a new cursor: tried again on the next frame.
    place(rows[5], 250, 0);
    cursor(5);
    app.update();
    // A height of 0 stands for a row without layout. The cursor must not count as handled on this
    // frame, or the next one would leave the row out of view.
    EXPECT_EQ(offset(), 0);
    place(rows[5], 290, 26);
    app.update();
    // The row now ends at 316. With 12 pixels to spare that is 28 past the edge at 300, or 14 UI
    // pixels added to an offset of 0.
    EXPECT_FLOAT_EQ(offset(), 14.0f);
    // A row above the top comes to 6 UI px below it; the offset never goes below 0.
    place(rows[0], 50, 26);
    cursor(0);
    app.update();
    // The row starts at 50 and should start at 112, so the list would go back 62 pixels, or 31 UI
    // pixels. From 14 that gives -17, and the offset stops at 0.
    EXPECT_FLOAT_EQ(offset(), 0.0f);
}


// A challenge level the test request takes: a hunt for one mole, with an exit
// by the right wall.
core::CustomMap hunt_level() {
    core::CustomMap map = core::classic_layout(core::MapKind::Desafio, 15, 13);
    // Glyphs are stored row by row, 15 to a row, so this is column 13 of row 7, next to the right
    // wall in column 14.
    map.glyphs[7 * 15 + 13] = U'X';
    map.level->objetivo = core::objective::Cacada{};
    map.level->atores = {{"toupeira", 11, 5, false, 1}};
    map.level->tempo = 120;
    map.level->alvo = 60;
    map.level->semente = 7;
    return map;
}

// The pillar arena with one crate of its own, so it is no copy of the
// built-in one.
core::CustomMap own_arena() {
    core::CustomMap map = core::classic_layout(core::MapKind::Arena, 15, 13);
    // Column 7 of row 5. The tests that use this map for publishing also need it to have no
    // errors.
    map.glyphs[5 * 15 + 7] = U'b';
    return map;
}

// Builds the action a button of the test and publish sheets carries. In the tests below 38 picks a
// mode, 39 the request's second number, 41 starts the test, 42 sets the people, 48 the difficulty,
// 49 toggles a tag and 50 sends the map.
EditorAction community(std::uint8_t code, std::uint8_t a = 0, std::uint64_t n = 0) {
    return action::Community{CommunityCommand{code, a, 0, n}};
}

// The request's first number is the chosen mode and its second the choice of code 39, so {1, 3, 1}
// lights 1 in the first row and 3 in the second.
TEST_F(Sheet, TestSheetOfAnArenaOffersItsModesAndBots) {
    lang = Lang::Pt;
    open(new_editor_doc(7, "Praça", "", core::classic_layout(core::MapKind::Arena, 15, 13)), dialog::Test{{1, 3, 1}});
    build_sheet();
    // The pillar arena's modes, in the request's order.
    for (const char* mode : {"Clássico", "Mata-mata", "Pintura", "Garimpo"}) EXPECT_TRUE(shows(mode)) << mode;
    EXPECT_FALSE(shows("Battle Royale"));
    EXPECT_TRUE(highlighted(community(38, 1)));
    EXPECT_FALSE(highlighted(community(38, 0)));
    EXPECT_TRUE(highlighted(community(39, 3)));
    EXPECT_TRUE(acts(community(39, 1)));
    EXPECT_TRUE(shows("Com a duração normal do modo.")) << "Deathmatch runs its own length";
    EXPECT_TRUE(acts(community(41)));
    EXPECT_TRUE(shows("Jogar o teste"));
    struct Case {
        std::uint8_t index;
        const char* hint;
        int selected;  // mode chips on the highlighted plate
    };
    for (const Case& k : {Case{0, "Uma rodada só.", 1}, Case{3, "Com a duração normal do modo.", 1},
                          Case{7, "Uma rodada só.", 0}}) {
        editor.dialog = dialog::Test{{k.index, 2, 1}};
        build_sheet();
        EXPECT_TRUE(shows(k.hint)) << int{k.index};
        int chips = 0;
        // Sums over all eight numbers, offered or not. One without a button counts as unlit, so
        // the total is the number of lit mode chips.
        for (std::uint8_t i = 0; i < 8; ++i) chips += highlighted(community(38, i));
        EXPECT_EQ(chips, k.selected) << int{k.index};
    }
    EXPECT_FALSE(acts(community(42, 1))) << "no people row on an arena";
}

// The map's kind decides the rows: a Challenge asks for people and has no modes, and a battle
// royale has no row of code 39, since the map's size sets how many play.
TEST_F(Sheet, TestSheetOfAChallengeAndABattleRoyale) {
    open(new_editor_doc(7, "Caça", "", hunt_level()), dialog::Test{{0, 3, 1}});
    build_sheet();
    EXPECT_TRUE(shows("People on this device"));
    EXPECT_TRUE(highlighted(community(42, 1)));
    for (std::uint8_t n = 2; n <= 4; ++n) EXPECT_TRUE(acts(community(42, n))) << int{n};
    EXPECT_TRUE(shows("Solo, on normal and without bots, the win is saved and unlocks Publish."));
    EXPECT_FALSE(acts(community(38, 0)));
    // Only the third number changes, from one person to two. The sentence about unlocking Publish
    // turns into its opposite, and the test can still be started.
    editor.dialog = dialog::Test{{0, 3, 2}};
    build_sheet();
    EXPECT_TRUE(shows("With more people it is only a test: it does not unlock Publish."));
    EXPECT_TRUE(acts(community(41)));

    lang = Lang::Es;
    open(new_editor_doc(7, "Isla", "", core::br_world_layout(45, 11)), dialog::Test{{0, 3, 1}});
    build_sheet();
    EXPECT_TRUE(shows("Con la capacidad del mapa: tú y bots, hasta el final."));
    EXPECT_FALSE(acts(community(39, 1)));
    EXPECT_TRUE(acts(community(41)));
    EXPECT_TRUE(shows("Jugar la prueba"));
}

TEST_F(Sheet, TestSheetOfAMapWithErrorsSaysWhyAndCannotStart) {
    open(blank_doc(core::MapKind::Arena, 15, 13), dialog::Test{{0, 3, 1}});
    // The test rests on a blank arena having errors. If that ever changed, this stops it before
    // the checks below lose their meaning.
    ASSERT_NE(doc().error_count, 0u);
    std::string first;
    // Warnings are passed over: the sheet gives the first finding that is an error as its reason,
    // in the same words as the problems sheet.
    for (const core::MapProblem& f : doc().findings)
        if (!f.warning && first.empty()) first = panels::problem_text(1, f);
    build_sheet();
    EXPECT_TRUE(shows("The map has errors and can't be tested: " + first));
    EXPECT_TRUE(shows("Play the test"));
    // The button's label is still there but it has no action, and the mode chips lose theirs too.
    EXPECT_FALSE(acts(community(41)));
    EXPECT_FALSE(acts(community(38, 0)));
}

// Works on the form and the document without a sheet, so the rules of publishing are checked apart
// from how they are shown.
TEST(PublishForm, DifficultyTagsAndBlockers) {
    dialog::Publish form;
    set_publish_difficulty(form, 2);
    EXPECT_EQ(form.difficulty, 2);
    set_publish_difficulty(form, 2);
    EXPECT_EQ(form.difficulty, 0) << "the chosen one again clears it";
    for (const std::uint64_t tag : {0u, 4u, 9u, 11u}) toggle_publish_tag(form, tag);
    // Tags are bits of one number and at most three may be set: 0, 4 and 9 go in, and 11 finds the
    // form full.
    EXPECT_EQ(form.tags, (1u << 0) | (1u << 4) | (1u << 9)) << "a fourth is not taken";
    toggle_publish_tag(form, 4);
    toggle_publish_tag(form, 99);
    // Taking 4 out makes room for one more, and 99 is brought down to 15 and takes it, which
    // leaves 0, 9 and 15.
    EXPECT_EQ(form.tags, (1u << 0) | (1u << 9) | (1u << 15)) << "past 15 reads as 15";

    // The first blocker that applies.
    EditorDoc doc = new_editor_doc(7, "Ab", "", own_arena());
    // The loop below writes its own error counts, so this is the one place that shows the map
    // itself has none.
    ASSERT_EQ(doc.error_count, 0u) << (doc.findings.empty() ? "" : core::problem_key(doc.findings[0]));
    struct Case {
        const char* name;
        std::uint64_t errors;
        std::optional<client::text_lookup::CommunityText> blocker;
    };
    using client::text_lookup::CommunityText;
    // 9 characters and 23 x's make 32 characters, but the five accented letters bring it to 37
    // bytes. The name is accepted below, so the limit goes by characters and not by bytes.
    const std::string accented32 = "Ação çãé " + std::string(23, 'x');
    const std::string accented33 = accented32 + "é";
    ASSERT_EQ(scalar_count(accented32), 32u);
    for (const Case& k :
         {Case{"Ab", 0, CommunityText::NameLength}, Case{"Ab", 1, CommunityText::FixBeforePublishing},
          Case{"Abc", 0, std::nullopt}, Case{accented32.c_str(), 0, std::nullopt},
          Case{accented33.c_str(), 0, CommunityText::NameLength}, Case{"", 0, CommunityText::NameLength}}) {
        doc.name = k.name;
        doc.error_count = k.errors;
        EXPECT_EQ(publish_blocker(doc), k.blocker) << k.name << " " << k.errors;
    }
    EditorDoc level = new_editor_doc(7, "Caça", "", hunt_level());
    ASSERT_EQ(level.error_count, 0u);
    // The document starts without a tape. State 2 means the level changed since it was won, and 1
    // that the win belongs to the present content, which is when nothing blocks.
    EXPECT_EQ(publish_blocker(level), CommunityText::ChallengeNeedsTape) << "no winning tape";
    level.tape_state = 2;
    EXPECT_EQ(publish_blocker(level), CommunityText::ChallengeChanged);
    level.tape_state = 1;
    EXPECT_EQ(publish_blocker(level), std::nullopt);
}

// One Challenge goes from blocked to ready to being sent, then an arena shows what differs. The
// blocker is the one publish_blocker() finds, written out on the sheet.
TEST_F(Sheet, PublishSheetShowsTheMapItsChoicesAndTheBlocker) {
    lang = Lang::Pt;
    EditorDoc d = new_editor_doc(7, "Caça", "Pegue a toupeira.", hunt_level());
    open(std::move(d), dialog::Publish{});
    build_sheet();
    EXPECT_TRUE(shows("Caça  (Desafio)"));
    EXPECT_TRUE(shows("Pegue a toupeira."));
    EXPECT_TRUE(shows("O nome e a descrição vêm das Propriedades."));
    for (std::uint8_t n = 1; n <= 4; ++n) EXPECT_TRUE(acts(community(48, n))) << int{n};
    EXPECT_TRUE(shows("Muito difícil"));
    // A Challenge is offered the common tags and its own, not the arenas'.
    EXPECT_TRUE(shows("Quebra-cabeça"));
    EXPECT_TRUE(shows("Labirinto"));
    EXPECT_FALSE(shows("Equilibrado"));
    // Tag 13 is offered to a Challenge and tag 8 is not, so the sheet filters the tags by the
    // map's kind and keeps their numbers.
    EXPECT_TRUE(acts(community(49, 0, 13)));
    EXPECT_FALSE(acts(community(49, 0, 8)));
    const std::string no_tape = "O Desafio só publica com a fita da sua vitória, que vem com o Testar do Desafio.";
    EXPECT_TRUE(shows(no_tape));
    EXPECT_EQ(colour_of(no_tape), er::srgb(1.0f, 0.5f, 0.4f));
    EXPECT_TRUE(shows("Publicar mapa"));
    // The label stays while something blocks, and only the action is missing.
    EXPECT_FALSE(acts(community(50)));

    // Won on this content: nothing blocks; three tags chosen leave only those.
    doc().tape_state = 1;
    // Three tags are chosen, 0, 6 and 10, which is as many as the form takes.
    editor.dialog = dialog::Publish{std::nullopt, (1u << 0) | (1u << 6) | (1u << 10), false, 2};
    build_sheet();
    EXPECT_FALSE(shows(no_tape));
    EXPECT_TRUE(acts(community(50)));
    EXPECT_TRUE(highlighted(community(48, 2)));
    for (const std::uint8_t tag : map_tag_index("desafio")) {
        const bool chosen = tag == 0 || tag == 6 || tag == 10;
        // Chosen tags keep their action, so they can be taken out again. The others lose theirs
        // because toggling a fourth would do nothing.
        EXPECT_EQ(acts(community(49, 0, tag)), chosen) << int{tag};
    }
    EXPECT_TRUE(highlighted(community(49, 0, 6)));

    // The web service's word, shown as it came; while sending, no second send.
    editor.dialog = dialog::Publish{std::string("Nome já usado."), 0, true, 0};
    build_sheet();
    EXPECT_TRUE(shows("Nome já usado."));
    EXPECT_TRUE(shows("Enviando..."));
    EXPECT_FALSE(shows("Publicar mapa"));
    // The tape is still good at this point, so it is the sending alone that takes the action away.
    EXPECT_FALSE(acts(community(50)));

    // An arena of the same name: its kind, the balance tags, no tape asked.
    lang = Lang::En;
    open(new_editor_doc(7, "Square", "", own_arena()), dialog::Publish{});
    build_sheet();
    EXPECT_TRUE(shows("Square  (Arena)"));
    EXPECT_TRUE(shows("Balanced"));
    EXPECT_FALSE(shows("Puzzle"));
    // Nothing about a win is asked of an arena: the map is free of errors and its name is long
    // enough, so it can be sent at once.
    EXPECT_TRUE(acts(community(50)));
    // Two characters, one short of the least allowed. The sheet has to be built again to say so,
    // since the name is read at that moment.
    doc().name = "Sq";
    build_sheet();
    EXPECT_TRUE(shows("The name needs 3 to 32 letters (see Properties)."));
    EXPECT_FALSE(acts(community(50)));
}

}  // namespace
