// The loaded campaign: root documents, stage entries and their once-only
// builds, the fingerprint, the directory source, reloads and the route
// tricks.
#include "core/campaign/run/campaign_graph.hpp"
#include "core/campaign/stages/campaign_data.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <thread>

#include "base/log.hpp"
#include "stage_fixtures.hpp"

namespace kestrova::core {
namespace {

namespace fs = std::filesystem;

// The tests feed small in-memory campaigns, put together by `documents()`, to
// `build_campaign_data` and then ask the result for stages by id or by index. Root documents and
// stages fail apart from each other: each failure is kept as a Portuguese message that the tests
// compare word for word. The directory tests write real files below a temporary folder and read
// them back as documents. The last tests use the process-wide store behind `campaign_data()`,
// which a reload replaces, so a test that switches the source has to switch it back before it
// ends.
constexpr std::string_view kGraph =
    "inicio = \"a\"\n"
    "[[profundidade]]\nid = \"1\"\nnome = {}\n"
    "[[profundidade]]\nid = \"2a\"\nnome = {}\nregiao = \"paiol\"\n"
    "[[profundidade]]\nid = \"2b\"\nnome = {}\nregiao = \"cristal\"\n"
    "[[profundidade]]\nid = \"3a\"\nnome = {}\nregiao = \"britagem\"\n"
    "[[profundidade]]\nid = \"4\"\nnome = {}\nregiao = \"nada\"\n"
    "[[no]]\nid = \"a\"\nfase = \"1-1\"\nprofundidade = \"1\"\nem = [0, 0]\n";

std::vector<SourceDocument> documents(bool with_enemies = true) {
    // The documents are pushed in name order and tests replace some of them by position: 0 is
    // campanha.toml and 5 is golpes.toml. A document added before those shifts the positions.
    std::vector<SourceDocument> docs;
    docs.push_back(owned_document("campanha.toml", std::string(kGraph)));
    docs.push_back(owned_document("chefes/0.toml", fixtures::arena_text("0")));
    docs.push_back(owned_document("fases/1/1-1.toml", fixtures::level_text("1-1")));
    // The text carries the id 1-1 under the file name 1-2, so this entry exists but its build
    // fails. Tests rely on it as the one broken stage of an otherwise good campaign.
    docs.push_back(owned_document("fases/1/1-2.toml", fixtures::level_text("1-1")));
    docs.push_back(owned_document("fases/teste/t.toml", fixtures::level_text("t")));
    docs.push_back(owned_document("golpes.toml", std::string(fixtures::kMoves)));
    if (with_enemies) docs.push_back(owned_document("inimigos.toml", std::string(fixtures::kEnemies)));
    docs.push_back(owned_document("leia.toml", "x = 1\n"));
    return docs;
}

// Folds success and failure into one string, so a single EXPECT_EQ can check either and a mismatch
// prints the real error.
std::string stage_error(const CampaignData& data, std::string_view id) {
    auto stage = stage_by_id(data, id);
    return stage ? "(construída)" : stage.error();
}

TEST(CampaignData, RootDocumentsAndStageEntries) {
    const auto data = build_campaign_data(documents(), "teste");
    EXPECT_EQ(data->source, "teste");
    ASSERT_TRUE(enemy_defs(*data));
    EXPECT_EQ(enemy_defs(*data)->size(), 2u);
    ASSERT_TRUE(campaign_graph(*data));
    EXPECT_EQ((*campaign_graph(*data))->inicio, "a");
    ASSERT_EQ(data->stages.size(), 4u);                  // leia.toml and the root documents are no stages
    EXPECT_EQ(data->stages[0].name, "chefes/0.toml");
    EXPECT_EQ(data->stages[1].name, "fases/1/1-1.toml");
    EXPECT_EQ(data->stages[3].id, "t");
    auto first = stage_by_id(*data, "0");
    ASSERT_TRUE(first) << first.error();
    EXPECT_TRUE((*first)->boss);
    EXPECT_EQ(stage_error(*data, "1-2"), "o id 1-1 não bate com o nome do arquivo fases/1/1-2.toml");
    // An id with no entry is an error of its own and starts no build, which the count at the end
    // depends on. Ids are compared with their case: T is not t.
    EXPECT_EQ(stage_error(*data, "zz"), "fase zz não existe");
    EXPECT_EQ(stage_error(*data, "T"), "fase T não existe");
    // Unlike `stage_by_id`, `stage_at` takes a position and gives no reason for a failure: a
    // refused stage and a position past the end both come back as null.
    const Stage* level = stage_at(*data, 1);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->actors.size(), 6u);
    EXPECT_EQ(stage_at(*data, 2), nullptr);  // failed
    EXPECT_EQ(stage_at(*data, 4), nullptr);  // past the end
    // Every entry was built once, the failed one included, however often asked.
    EXPECT_EQ(stage_error(*data, "1-2"), "o id 1-1 não bate com o nome do arquivo fases/1/1-2.toml");
    // The three builds are 0, 1-2 and 1-1. The entry t was never asked for, and zz, T and position
    // 4 name no entry.
    EXPECT_EQ(data->builds.load(), 3u);
}

TEST(CampaignData, MissingAndBrokenRootDocuments) {
    const auto data = build_campaign_data(documents(false), "teste");
    ASSERT_FALSE(enemy_defs(*data));
    EXPECT_EQ(enemy_defs(*data).error(), "inimigos.toml não encontrado");
    // The missing enemy table is reported for all the stages, even for 1-2, whose wrong id would
    // otherwise be the error.
    for (const StageEntry& e : data->stages)
        EXPECT_EQ(stage_error(*data, e.id), "inimigos.toml não encontrado");

    auto docs = documents();
    std::string graph(kGraph);
    // The 12 characters replaced are exactly `inicio = "a"`, the start of kGraph. If that first
    // line changes its length, the count has to follow.
    graph.replace(0, 12, "inicio = \"X\"");
    docs[0] = owned_document("campanha.toml", graph);
    docs[5] = owned_document("golpes.toml", "x = 1\n");
    docs.push_back(owned_document("sub/inimigos.toml", ""));  // only the root one counts
    const auto broken = build_campaign_data(std::move(docs), "teste");
    EXPECT_EQ(campaign_graph(*broken).error(), "campanha.toml: início X não é um nó");
    // `moves` holds either its value or an error string. std::get throws when the string is not
    // the one held, so this line also checks that the document was refused.
    const std::string moves = std::get<std::string>(broken->moves);
    // 13 is the length of the file name with its colon and space. The parser's own wording after
    // it is left open.
    EXPECT_EQ(moves.substr(0, 13), "golpes.toml: ");
    EXPECT_EQ(stage_error(*broken, "0"), moves);  // the boss arena
    // A level without a boss needs neither the moves nor the graph, so it still builds while both
    // are broken.
    EXPECT_EQ(stage_error(*broken, "t"), "(construída)");
    const auto empty = build_campaign_data({}, "");
    EXPECT_EQ(std::get<std::string>(empty->moves), "golpes.toml não encontrado");
    EXPECT_EQ(campaign_graph(*empty).error(), "campanha.toml não encontrado");
}

// Two documents of one stage id are both refused, naming both files, in
// the carried tree and in a directory alike: no node silently plays the
// first. The kinds of documents read are counted, and the nodes whose stage
// has no document are found.
TEST(CampaignData, StagesOfOneIdAreRefused) {
    auto docs = documents();
    // Node b names a stage that no document provides, while the graph itself stays valid.
    docs[0] = owned_document("campanha.toml", std::string(kGraph) +
                                                  "[[no]]\nid = \"b\"\nfase = \"nenhuma\"\nprofundidade = \"1\"\nem = [1, 0]\n");
    docs.push_back(owned_document("fases/2/1-1.toml", fixtures::level_text("1-1")));
    const auto data = build_campaign_data(std::move(docs), "teste");
    // The count is 2, although three documents carry the id 1-1 in their text: an entry takes its
    // id from the file name, so fases/1/1-2.toml is not among them.
    const std::string both = "o id 1-1 está em 2 arquivos: fases/1/1-1.toml e fases/2/1-1.toml";
    EXPECT_EQ(stage_error(*data, "1-1"), both);
    // Asking by entry must not get round the refusal either: both files give the same error,
    // whichever one is asked.
    for (const StageEntry& e : data->stages) {
        if (e.id != "1-1") continue;
        EXPECT_EQ(entry_stage(*data, e).error(), both) << e.name;
    }
    EXPECT_EQ(stage_error(*data, "t"), "(construída)");
    // Nine documents go in and the counts add up to eight, as leia.toml is none of the kinds. The
    // 4 matches the documents below fases/, the refused pair included.
    EXPECT_EQ(data->read, (DocumentCounts{1, 1, 1, 1, 4}));
    ASSERT_TRUE(campaign_graph(*data));
    // Node a plays 1-1, which is refused but does have documents, so b alone is reported.
    const auto missing = nodes_without_stage(*data, **campaign_graph(*data));
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0]->id, "b");

    std::set<std::string> ids;
    // `insert` gives false in `second` for an id already in the set, so a repeated id fails with
    // the name of the later file.
    for (const StageEntry& e : campaign_data().stages) EXPECT_TRUE(ids.insert(e.id).second) << e.name;
}

TEST(CampaignData, Fingerprint) {
    const auto of = [](std::vector<std::pair<std::string, std::string>> texts) {
        std::vector<SourceDocument> docs;
        for (auto& [name, text] : texts) docs.push_back(owned_document(name, text));
        return campaign_fingerprint(docs);
    };
    // The expected hashes are pinned numbers: a change to how the fingerprint is computed shows up
    // here even if it is consistent with itself.
    EXPECT_EQ(of({{"a", "abc"}}), 0xe71fa2190541574bull);
    EXPECT_EQ(of({{"a", "abc"}, {"b", "abc"}}), 0x68ceae9ba5eaf2b8ull);
    // Renaming a document keeps the fingerprint, since the names are not part of it.
    EXPECT_EQ(of({{"renamed", "abc"}, {"b", "abc"}}), 0x68ceae9ba5eaf2b8ull);
    EXPECT_NE(of({{"a", "abc"}, {"b", "abd"}}), of({{"a", "abc"}, {"b", "abc"}}));
    // The order of the texts does count: x then y differs from y then x, so documents must arrive
    // in a fixed order for a stable fingerprint.
    EXPECT_NE(of({{"a", "x"}, {"b", "y"}}), of({{"b", "y"}, {"a", "x"}}));
    EXPECT_EQ(build_campaign_data(documents(), "")->fingerprint, campaign_fingerprint(documents()));
}

TEST(CampaignData, StageIds) {
    EXPECT_EQ(stage_id_of("fases/1/1-1.toml"), "1-1");
    EXPECT_EQ(stage_id_of("chefes/mae-kelmita.toml"), "mae-kelmita");
    // Only the folder and the final .toml are cut off, so a dot inside the name stays in the id.
    EXPECT_EQ(stage_id_of("fases/a.b.toml"), "a.b");
}

TEST(CampaignData, CarriedDocumentsAreTomlInNameOrder) {
    const std::vector<SourceDocument> docs = carried_documents();
    for (std::size_t i = 0; i < docs.size(); ++i) {
        EXPECT_TRUE(docs[i].name.ends_with(".toml")) << docs[i].name;
        if (i > 0) {
            // The strict comparison rules out two documents of one name as well as a wrong order.
            EXPECT_LT(docs[i - 1].name, docs[i].name);
        }
    }
}

TEST(VariantTrickTable, FollowsTheBranchesTaken) {
    const auto data = build_campaign_data(documents(), "");
    CampaignRun run;
    // The key is the depth's number and the value the branch taken there. Depth 2 fills the first
    // slot and depth 3 the second: 2b has the region cristal and gives 2, 3a has britagem and
    // gives 3.
    run.last_branch = {{"2", "2b"}, {"3", "3a"}};
    EXPECT_EQ(variant_trick_table(*data, run), (std::array<std::uint8_t, 4>{2, 3, 0, 0}));
    // 2a has the region paiol and gives 1. A branch the graph does not have, zz, leaves its slot
    // at 0 instead of failing.
    run.last_branch = {{"2", "2a"}, {"3", "zz"}};
    EXPECT_EQ(variant_trick_table(*data, run),
              (std::array<std::uint8_t, 4>{1, 0, 0, 0}));  // "4" has no trick region
    // Without a graph to look the branches up in, the whole table is zeros, though the run still
    // holds branches.
    const auto failed = build_campaign_data({}, "");
    EXPECT_EQ(variant_trick_table(*failed, run), (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
}

// Gives each test an empty folder of its own, removed again afterwards.
class CampaignDirectory : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep test processes that run side by side out of each
        // other's folders.
        root_ = fs::temp_directory_path() / ("kestrova-campaign-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed leaves its folder behind, and process ids come round again, so old
        // files are cleared before the test writes its own.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    void write(const std::string& name, std::string_view text) {
        const fs::path p = root_ / name;
        fs::create_directories(p.parent_path());
        // Binary mode keeps the bytes as given, broken UTF-8 included. The stream is a temporary
        // that closes at the end of the statement, so the file is complete when the test reads it.
        // An existing file is overwritten.
        std::ofstream(p, std::ios::binary) << text;
    }
    fs::path root_;
};

TEST_F(CampaignDirectory, ReadsTomlFilesInPathOrder) {
    write("inimigos.toml", fixtures::kEnemies);
    // These three are not read: the ending must be lower-case .toml, at the very end, with a name
    // before it.
    write("x.TOML", "a = 1\n");
    write(".toml", "a = 1\n");
    write("x.toml.bak", "a = 1\n");
    write("sub/x.toml", "a = 2\n");
    write("fases/1/1-1.toml", fixtures::level_text("1-1"));
    write("fases/1/bad.toml", "\xff\xfe");
    // An empty file is still a document and appears in the list, unlike the broken UTF-8 above.
    write("a-b.toml", "");
    // As plain text a-b.toml would come first, because '-' (0x2D) sorts before '/' (0x2F).
    write("a/b.toml", "");
    // The link points back at its own parent, so a walk that followed it would go round in
    // circles. The linked file below is left out too.
    fs::create_directory_symlink(root_, root_ / "loop");
    fs::create_symlink(root_ / "sub" / "x.toml", root_ / "link.toml");
    const auto docs = directory_documents(root_.string());
    std::vector<std::string> names;
    for (const SourceDocument& d : docs) names.push_back(d.name);
    // "a/b.toml" before "a-b.toml": paths compare part by part.
    EXPECT_EQ(names, (std::vector<std::string>{"a/b.toml", "a-b.toml", "fases/1/1-1.toml", "inimigos.toml",
                                               "sub/x.toml"}));
    std::vector<std::string> paths;
    // A folder that does not exist adds nothing to the list and raises no error.
    collect_toml_files((root_ / "none").string(), paths);
    EXPECT_TRUE(paths.empty());
}

// What is no document is skipped, as the campaign skips an unreadable file,
// and the log says which and why: a skipped root document reads as not found.
// A named pipe would block the read for good, and a huge file stall it.
TEST_F(CampaignDirectory, SkipsWhatIsNoDocumentAndSaysWhy) {
    write("inimigos.toml", fixtures::kEnemies);
    // `make` puts something unreadable at the given path, and `reason` is the text the log must
    // give for it.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"campanha.toml", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "não é um arquivo comum"},
        {"golpes.toml",
         [](const fs::path& p) {
             std::ofstream(p) << "";
             // One byte over the limit, 4194305 in all, so the test holds the exact boundary.
             // Resizing sets the size without writing the contents out.
             fs::resize_file(p, kMaxDocumentBytes + 1);
         },
         "maior que 4194304 bytes"},
        {"fases/1/1-1.toml", [this](const fs::path&) { write("fases/1/1-1.toml", "id = \"1-1\"\xff\xfe"); },
         "não é UTF-8 válido"},
    };
    for (const Case& c : cases) {
        fs::create_directories((root_ / c.name).parent_path());
        c.make(root_ / c.name);
    }
    // The capture surrounds the directory read alone, so the lines searched below come from that
    // read.
    log::begin_capture();
    const auto docs = directory_documents(root_.string());
    const std::string lines = log::end_capture();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0].name, "inimigos.toml");
    for (const Case& c : cases)
        EXPECT_NE(lines.find("conteúdo da campanha: " + (root_ / c.name).string() + " ignorado: " + c.reason),
                  std::string::npos)
            << c.name << "\n"
            << lines;
    const auto data = build_campaign_data(docs, root_.string());
    EXPECT_EQ(std::get<std::string>(data->graph), "campanha.toml não encontrado");
    EXPECT_EQ(std::get<std::string>(data->moves), "golpes.toml não encontrado");
}

TEST_F(CampaignDirectory, TheSwitchChoosesTheSourceAndReloadKeepsOldData) {
    write("inimigos.toml", fixtures::kEnemies);
    write("fases/1/1-1.toml", fixtures::level_text("1-1"));
    // The switch itself, read from the environment: the core's tests start no thread.
    ::setenv("KELMIT_CAMPAIGN_DIR", root_.c_str(), 1);  // no thread runs
    const CampaignData& first = reload_campaign_data();
    EXPECT_EQ(first.source, root_.string());
    // After a reload, `campaign_data()` hands out the very object that the reload returned, not a
    // copy.
    EXPECT_EQ(&campaign_data(), &first);
    // This result is kept across the next reload to show that a stage already handed out stays
    // usable.
    auto before = stage_by_id(first, "1-1");
    ASSERT_TRUE(before) << before.error();

    std::string changed = fixtures::level_text("1-1");
    // The quotes count among the 6 characters. If the fixture no longer holds "boca", find gives
    // npos and replace throws, so the test cannot go on with unchanged text.
    changed.replace(changed.find("\"boca\""), 6, "\"outra\"");
    write("fases/1/1-1.toml", changed);
    const CampaignData& second = reload_campaign_data();
    EXPECT_NE(&second, &first);
    EXPECT_EQ(&campaign_data(), &second);
    EXPECT_EQ((*before)->musica, "boca");
    // The old data outlives the reload: `first` is still valid and answers with its own music,
    // while `campaign_data()` already gives the new one.
    EXPECT_EQ((*stage_by_id(first, "1-1"))->musica, "boca");
    EXPECT_EQ((*stage_by_id(campaign_data(), "1-1"))->musica, "outra");
    EXPECT_NE(first.fingerprint, second.fingerprint);

    ::unsetenv("KELMIT_CAMPAIGN_DIR");  // no thread runs
    // Puts the carried campaign back for the tests that follow in this process.
    EXPECT_EQ(reload_campaign_data().source, "embutido");
}

// A fresh process, so that the store is empty when the threads ask.
TEST(CampaignStoreDeathTest, EightThreadsAtFirstUseShareOneLoad) {
    // The threadsafe style starts the test binary anew for the statement below, where a plain fork
    // would inherit a store that earlier tests had already filled. The child exits with 0 only if
    // all eight threads and one later call got the same object.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::vector<const CampaignData*> seen(8);
            std::vector<std::thread> threads;
            for (std::size_t t = 0; t < seen.size(); ++t)
                threads.emplace_back([&, t] { seen[t] = &campaign_data(); });
            for (std::thread& t : threads) t.join();
            const bool one =
                std::all_of(seen.begin(), seen.end(), [&](const auto* d) { return d == seen[0]; });
            std::exit(one && seen[0] == &campaign_data() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Eight threads ask for the same stage at once and then for one of four, so first requests for an
// entry can meet.
TEST(CampaignStore, ConcurrentFirstRequestsBuildOnce) {
    const auto data = build_campaign_data(documents(), "");
    const CampaignData& current = campaign_data();
    constexpr int kThreads = 8;
    std::vector<const Stage*> same(kThreads), own(kThreads);
    std::vector<const CampaignData*> stores(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // Each thread writes only its own elements, so the vectors need no lock. They are read
            // after the joins.
            stores[t] = &campaign_data();
            same[t] = stage_at(*data, 1);
            // t % 4 gives each of the four entries to two threads; entry 2 is the one that fails
            // to build.
            own[t] = stage_at(*data, static_cast<std::uint16_t>(t % 4));
        });
    for (std::thread& t : threads) t.join();
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(stores[t], &current);
        EXPECT_EQ(same[t], same[0]);
        EXPECT_EQ(own[t], stage_at(*data, static_cast<std::uint16_t>(t % 4)));
    }
    // Eight null pointers would also be equal, so the shared stage must really exist.
    ASSERT_NE(same[0], nullptr);
    // Four entries and four builds: neither the racing threads nor the calls in the loop above
    // built one again, the failed one included.
    EXPECT_EQ(data->builds.load(), 4u);
}

}  // namespace
}  // namespace kestrova::core
