// The store's write-ahead log: copied back into the file by a thread of its
// own, so no request's commit waits for the copy and its flush to disk; and
// bounded on disk however slow that copy is.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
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
    ASSERT_LT(pages, sql::kCommitCopyPages);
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

// The default file system of SQLite, but for one flush that takes a second:
// the first made by a thread other than the test's (the copying thread's,
// inside its copy, holding the log's copy lock).
struct SlowFlushVfs {
    struct File {
        sqlite3_file base;
        sqlite3_file* real;  // lives right after this record
    };
    static inline sqlite3_vfs* real_vfs = nullptr;
    static inline std::thread::id test_thread;
    static inline std::atomic<bool> slowed{false};

    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    static int close(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
    static int read(sqlite3_file* f, void* b, int n, sqlite3_int64 at) {
        return real(f)->pMethods->xRead(real(f), b, n, at);
    }
    static int write(sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
        return real(f)->pMethods->xWrite(real(f), b, n, at);
    }
    static int truncate(sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); }
    static int sync(sqlite3_file* f, int flags) {
        if (std::this_thread::get_id() != test_thread && !slowed.exchange(true))
            std::this_thread::sleep_for(std::chrono::seconds(1));
        return real(f)->pMethods->xSync(real(f), flags);
    }
    static int file_size(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
    static int lock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
    static int unlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
    static int reserved(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
    static int control(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
    static int sector(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
    static int device(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
    static int shm_map(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
    }
    static int shm_lock(sqlite3_file* f, int offset, int n, int flags) {
        return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
    }
    static void shm_barrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
    static int shm_unmap(sqlite3_file* f, int drop) { return real(f)->pMethods->xShmUnmap(real(f), drop); }
    static int fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
        return real(f)->pMethods->xFetch(real(f), at, n, out);
    }
    static int unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return real(f)->pMethods->xUnfetch(real(f), at, p); }
    static constexpr sqlite3_io_methods kMethods = {3,        close,    read,      write,       truncate, sync,
                                                    file_size, lock,    unlock,    reserved,    control,  sector,
                                                    device,   shm_map,  shm_lock,  shm_barrier, shm_unmap, fetch,
                                                    unfetch};
    static int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* out_flags) {
        auto* file = reinterpret_cast<File*>(f);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        const int rc = real_vfs->xOpen(real_vfs, name, file->real, flags, out_flags);
        // SQLite closes a file only once its methods are set.
        file->base.pMethods = file->real->pMethods ? &kMethods : nullptr;
        (void)vfs;
        return rc;
    }

    SlowFlushVfs() {
        real_vfs = sqlite3_vfs_find(nullptr);
        test_thread = std::this_thread::get_id();
        vfs = *real_vfs;
        vfs.zName = "slow-flush";
        vfs.szOsFile = int(sizeof(File)) + real_vfs->szOsFile;
        vfs.xOpen = open;
        vfs.pNext = nullptr;
        sqlite3_vfs_register(&vfs, 1);
    }
    ~SlowFlushVfs() {
        sqlite3_vfs_unregister(&vfs);
        sqlite3_vfs_register(real_vfs, 1);
    }
    sqlite3_vfs vfs{};
};

// A disk that takes a second over a flush of the thread's copy: the commits
// that come meanwhile reach the log's bound, where the commit waits for that
// copy to end and makes its own, so the log begins again. Were the commit's
// copy only refused while the thread's is under way, the log would grow past
// its bound for as long as the disk took. The log's file keeps its largest
// size.
TEST(StoreLog, TheLogStaysWithinItsBoundWhileACopyIsSlow) {
    kestrova::testing::ScratchDir dir;
    const auto path = dir.path() / "webservice.sqlite";
    const SlowFlushVfs slow;
    sql::Db db(path.string());
    db.exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;");
    db.exec("CREATE TABLE filler (id INTEGER PRIMARY KEY, bytes BLOB NOT NULL)");
    sql::Checkpoints checkpoints(db, path.string());
    const std::int64_t page = pragma(db, "PRAGMA page_size");
    constexpr std::int64_t kBlob = 64 * 1024;
    // A commit's pages: the blob's, and a few of the table's.
    const std::int64_t commit_pages = kBlob / page + 4;
    // Past the bound by a quarter.
    const std::int64_t commits = 5 * sql::kMostLogPages / 4 * page / kBlob;
    for (std::int64_t i = 0; i < commits; ++i) {
        sql::Transaction tx(db);
        auto q = db.query("INSERT INTO filler (bytes) VALUES (randomblob(?))");
        q.bind(1, kBlob);
        q.run();
        tx.commit();
    }
    EXPECT_TRUE(SlowFlushVfs::slowed.load()) << "the thread made no copy";
    const auto log = dir.path() / "webservice.sqlite-wal";
    const std::int64_t most = (sql::kMostLogPages + commit_pages) * (page + 24) + 32;
    EXPECT_LE(std::int64_t(std::filesystem::file_size(log)), most);
    EXPECT_EQ(pragma(db, "SELECT count(*) FROM filler"), commits);
}

}  // namespace
}  // namespace kestrova::webservice::testing
