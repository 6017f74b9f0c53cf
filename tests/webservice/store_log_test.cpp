// The store's write-ahead log: copied back into the file by a thread of its
// own, so no request's commit waits for the copy and its flush to disk.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/scratch_dir.hpp"
#include "webservice/sql.hpp"
#include "webservice/sql_checkpoints.hpp"
#include "webservice/store.hpp"

namespace kestrova::webservice::testing {
namespace {

std::int64_t pragma(sql::Db& db, const char* sql) {
    auto q = db.query(sql);
    q.step();
    return q.integer(0);
}

// In WAL mode the file itself grows only when the log is copied into it:
// once it holds every page, the copy was made, and no commit here made it
// (the log never came near the mark at which a commit copies itself).
TEST(StoreLog, TheLogIsCopiedBackWithoutACommitMakingTheCopy) {
    kestrova::testing::ScratchDir dir;
    const auto path = dir.path() / "webservice.sqlite";
    ServiceStore store(path.string());
    sql::Db& db = store.db();
    db.exec("CREATE TABLE filler (id INTEGER PRIMARY KEY, bytes BLOB NOT NULL)");
    const std::int64_t page = pragma(db, "PRAGMA page_size");
    // Enough commits to cross the mark that wakes the thread twice.
    const std::int64_t commits = 2 * sql::kCheckpointPages * page / 8192 + 50;
    for (std::int64_t i = 0; i < commits; ++i) {
        sql::Transaction tx(db);
        db.query("INSERT INTO filler (bytes) VALUES (randomblob(8192))").run();
        tx.commit();
    }
    const std::int64_t pages = pragma(db, "PRAGMA page_count");
    ASSERT_GT(pages, sql::kCheckpointPages);
    ASSERT_LT(pages, sql::kMostLogPages);
    const auto due = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::int64_t copied = 0;
    do {
        copied = std::int64_t(std::filesystem::file_size(path)) / page;
        if (copied >= sql::kCheckpointPages) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < due);
    EXPECT_GE(copied, sql::kCheckpointPages) << "of " << pages << " pages";
    // Every row stays readable beside the copying.
    EXPECT_EQ(pragma(db, "SELECT count(*) FROM filler"), commits);
}

}  // namespace
}  // namespace kestrova::webservice::testing
