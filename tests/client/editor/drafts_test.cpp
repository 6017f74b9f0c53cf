/*
 * Covers the saved list of drafts at three levels: parsing and writing its JSON text, storing a
 * draft in the list in memory, and reading and writing editor.json in a test data folder. The same
 * limit of 30 shows up twice, as a refusal when storing and as a cut when loading. A file that is
 * unreadable or too long is copied to editor.json.bad on reading, so a later save cannot destroy
 * what it held. The last test hands lists to a background writer and checks what is on disk after
 * a wait and after the writer is gone.
 */
#include "client/editor/drafts.hpp"

#include <gtest/gtest.h>

#include "client/settings/writer.hpp"
#include "client/settings_test_support.hpp"

namespace {

namespace editor = kestrova::client::editor;
using editor::Draft;
using editor::Drafts;
using editor::DraftsTrouble;

// Drafts from here differ in id and name alone, so comparing whole drafts comes down to those two.
Draft draft(std::uint64_t id, std::string name = "Mapa") {
    return Draft{id, std::move(name), "", "versao = 1\n", 0, "", "", ""};
}

// For n = 2 this gives {"list": [{"id": 1},{"id": 2}]}. The other fields are left out, which the
// parser accepts.
std::string many_drafts(int n) {
    std::string list;
    for (int i = 1; i <= n; ++i) list += (i > 1 ? "," : "") + std::string("{\"id\": ") + std::to_string(i) + "}";
    return "{\"list\": [" + list + "]}";
}

TEST(DraftsFile, ParsesTheAcceptedFormsAndRefusesTheRest) {
    struct Case {
        std::string text;
        bool ok;
        std::size_t drafts;
    };
    // An object may also be written as an array with its fields by place. "[[]]" is thus a file
    // whose first field, the list, is empty, and "[[], []]" has one field too many. Unknown keys
    // are skipped along with their values, repeated keys are refused, and an id may use the full
    // 64 bits: 18446744073709551615 fits, one more does not.
    const Case cases[] = {
        {"[]", true, 0},
        {" \n{}", true, 0},
        {"[[]]", true, 0},
        {"[[], []]", false, 0},
        {"{\"list\": [], \"outro\": {\"x\": [1, null]}}", true, 0},
        {"{\"list\": [], \"list\": []}", false, 0},
        {"{\"list\": [{\"name\": \"Só nome\"}]}", true, 1},
        {"{\"list\": [[3, \"a\", \"b\", \"c\", 9, \"d\", \"e\", \"f\"]]}", true, 1},
        {"{\"list\": [[3, \"a\", \"b\", \"c\", 9, \"d\", \"e\", \"f\", \"g\"]]}", false, 0},
        {"{\"list\": [{\"id\": -1}]}", false, 0},
        {"{\"list\": [{\"id\": 1.5}]}", false, 0},
        {"{\"list\": [{\"id\": \"1\"}]}", false, 0},
        {"{\"list\": [{\"id\": 18446744073709551616}]}", false, 0},
        {"{\"list\": [{\"id\": 18446744073709551615}]}", true, 1},
        {"{\"list\": [{\"name\": null}]}", false, 0},
        {"{\"list\": [{\"id\": 1, \"id\": 2}]}", false, 0},
        {"{\"list\": [{\"id\": 1}]} x", false, 0},
        {"{\"list\": {}}", false, 0},
        {"\"list\"", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        const auto parsed = editor::parse_drafts(c.text);
        ASSERT_EQ(bool(parsed), c.ok) << c.text << (parsed ? "" : ": " + parsed.error());
        if (parsed) {
            EXPECT_EQ(parsed->size(), c.drafts) << c.text;
        } else {
            EXPECT_FALSE(parsed.error().empty()) << c.text;
        }
    }
    const auto name_only = editor::parse_drafts("{\"list\": [{\"name\": \"Só nome\"}]}");
    EXPECT_EQ(name_only->at(0), (Draft{0, "Só nome", "", "", 0, "", "", ""}));
    // Outermost the file, then its list, then one draft by place in the order id, name, desc,
    // body, saved, code, tape, base.
    const auto by_place = editor::parse_drafts("[[[3, \"a\", \"b\", \"c\", 9, \"d\", \"e\", \"f\"]]]");
    EXPECT_EQ(by_place->at(0), (Draft{3, "a", "b", "c", 9, "d", "e", "f"}));
}

TEST(DraftsFile, WrittenTextIsFixedToTheByte) {
    EXPECT_EQ(editor::drafts_text({}), "{\n  \"list\": []\n}");
    // The texts hold a quote, a line break, a backslash and a letter outside ASCII. The first
    // three must come out escaped, the letter as it is. The text ends without a line break.
    const std::vector<Draft> two = {{2, "Dois \"2\"", "linha\numa", "versao = 1\ntipo = \"arena\"\n", 1700000000, "ABCD",
                                     "", "b"},
                                    {1, "Ótimo", "", "", 0, "", "t\\", ""}};
    const std::string expected =
        "{\n"
        "  \"list\": [\n"
        "    {\n"
        "      \"id\": 2,\n"
        "      \"name\": \"Dois \\\"2\\\"\",\n"
        "      \"desc\": \"linha\\numa\",\n"
        "      \"body\": \"versao = 1\\ntipo = \\\"arena\\\"\\n\",\n"
        "      \"saved\": 1700000000,\n"
        "      \"code\": \"ABCD\",\n"
        "      \"tape\": \"\",\n"
        "      \"base\": \"b\"\n"
        "    },\n"
        "    {\n"
        "      \"id\": 1,\n"
        "      \"name\": \"Ótimo\",\n"
        "      \"desc\": \"\",\n"
        "      \"body\": \"\",\n"
        "      \"saved\": 0,\n"
        "      \"code\": \"\",\n"
        "      \"tape\": \"t\\\\\",\n"
        "      \"base\": \"\"\n"
        "    }\n"
        "  ]\n"
        "}";
    EXPECT_EQ(editor::drafts_text(two), expected);
    EXPECT_EQ(editor::parse_drafts(expected).value(), two) << "what is written reads back";
}

TEST(DraftsFile, StoringMovesToTheFrontAndKeepsThirty) {
    Drafts drafts;
    // Stored from 30 down to 1. Each new draft goes to the front, so id 1 ends up first.
    for (std::uint64_t id = 30; id >= 1; --id) ASSERT_TRUE(editor::store_draft(drafts, draft(id)));
    ASSERT_EQ(drafts.list.size(), 30u);
    EXPECT_EQ(drafts.list.front().id, 1u);
    // Id 17 is in the list already, so it is replaced and moved even though the list is full.
    EXPECT_TRUE(editor::store_draft(drafts, draft(17, "De novo")));
    EXPECT_EQ(drafts.list.size(), 30u);
    EXPECT_EQ(drafts.list.front(), draft(17, "De novo"));
    EXPECT_EQ(drafts.list[1].id, 1u) << "the others keep their order";
    const auto before = drafts.list;
    // A new id finds no room. The store is refused and the list left as it was; no older draft is
    // pushed out to make space.
    EXPECT_FALSE(editor::store_draft(drafts, draft(31)));
    EXPECT_EQ(drafts.list, before);
}

class DraftsFolder : public kestrova::testing::DataFolderTest {};

TEST_F(DraftsFolder, ReadingKeepsABadFileAside) {
    EXPECT_EQ(editor::read_drafts_file().trouble, DraftsTrouble::None) << "no file: no drafts, no trouble";
    EXPECT_TRUE(editor::read_drafts_file().drafts.list.empty());

    // Well-formed JSON with an id out of range: the whole file is refused, not just that entry.
    const std::string junk = "{\"list\": [{\"id\": -1}]}";
    write(file("kestrova", "editor.json"), junk);
    const auto bad = editor::read_drafts_file();
    EXPECT_EQ(bad.trouble, DraftsTrouble::Unreadable);
    EXPECT_TRUE(bad.drafts.list.empty());
    EXPECT_EQ(read(file("kestrova", "editor.json.bad")), junk);

    // A save after that replaces the file; the copy stays.
    Drafts one;
    editor::store_draft(one, draft(1));
    // False asks for a real write; the scripted case further down passes true.
    ASSERT_TRUE(editor::write_drafts_file(one, false));
    EXPECT_EQ(read(file("kestrova", "editor.json")), editor::drafts_text(one.list));
    EXPECT_EQ(read(file("kestrova", "editor.json.bad")), junk);
    EXPECT_EQ(editor::read_drafts_file().drafts.list, one.list);
}

TEST_F(DraftsFolder, ThirtyFiveDraftsLoadThirtyAndTheWholeFileIsKept) {
    const std::string text = many_drafts(35);
    write(file("kestrova", "editor.json"), text);
    // The first 30 are taken in file order. They are usable, but a save from here on would write
    // only those, which is why the full text has to be copied at load time.
    const auto loaded = editor::read_drafts_file();
    EXPECT_EQ(loaded.trouble, DraftsTrouble::TooMany);
    ASSERT_EQ(loaded.drafts.list.size(), 30u);
    EXPECT_EQ(loaded.drafts.list.front().id, 1u);
    EXPECT_EQ(loaded.drafts.list.back().id, 30u);
    EXPECT_EQ(read(file("kestrova", "editor.json.bad")), text) << "drafts 31 to 35 survive there";
}

TEST_F(DraftsFolder, AScriptedRunLeavesTheFileAlone) {
    write(file("kestrova", "editor.json"), "[]");
    Drafts one;
    editor::store_draft(one, draft(1));
    // Reports success without touching the disk, so a caller sees no error to tell the player
    // about.
    EXPECT_TRUE(editor::write_drafts_file(one, true));
    EXPECT_EQ(read(file("kestrova", "editor.json")), "[]");
}

}  // namespace

namespace {

TEST_F(DraftsFolder, TheWritersThreadWritesTheLastListAndFinishesBeforeItGoes) {
    const auto path = file("kestrova", "editor.json");
    std::filesystem::create_directories(path.parent_path());
    std::vector<Draft> last;
    {
        // The inner block ends the writer's life before the last checks, so they read what its
        // destructor left behind.
        kestrova::client::settings::SettingsWriter writer;
        for (std::uint64_t n = 1; n <= 20; ++n) {
            // Each hand-over carries the complete list, newest first. A list overtaken by a later
            // one may therefore go unwritten without loss, and the test asks only for the last.
            last.insert(last.begin(), draft(n, "Mapa " + std::to_string(n)));
            editor::hand_over_drafts(writer, path, last);
        }
        writer.wait();
        EXPECT_EQ(read(path), editor::drafts_text(last)) << "the last list handed over is the file";
        last.insert(last.begin(), draft(21, "Saindo"));
        editor::hand_over_drafts(writer, path, last);
        // Gone without a wait, as at the program's end.
    }
    EXPECT_EQ(read(path), editor::drafts_text(last)) << "nothing handed over is lost to the exit";
    // The default-made iterator is the end of the listing, so this counts the folder's entries:
    // editor.json and nothing else.
    const auto files = std::distance(std::filesystem::directory_iterator(path.parent_path()), {});
    EXPECT_EQ(files, 1) << "no temporary file is left behind";
}

}  // namespace
