#pragma once
// The store's write-ahead log copied back into its file on a thread of its
// own. SQLite does it in the commit that crosses the log's mark, and the
// copy ends in a flush to disk that on a busy disk takes tens of
// milliseconds: under the service's one lock, every request waited behind
// it. Here a commit only tells the thread the mark is crossed; the thread
// copies through a connection of its own, which never blocks the service's
// reads and writes. Near the log's bound a commit makes the copy that lets
// the log begin again, and at the bound it waits for the thread's copy
// under way first, so the log stays bounded however slow the disk.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace kestrova::webservice::sql {

class Db;

// Pages in the log that wake the thread; that make a commit copy itself
// while the thread is not copying (about 64 MiB of 4 KiB pages); and the
// log's bound (about 80 MiB), at which a commit waits for the thread's copy
// to end and copies what is left.
inline constexpr int kCheckpointPages = 1000;
inline constexpr int kCommitCopyPages = 16'000;
inline constexpr int kMostLogPages = 20'000;
// How long a commit at the bound waits for the thread's copy to end. Past
// it the disk is stuck and the commit goes on, its own copy refused.
inline constexpr std::chrono::seconds kMostCopyWait{5};

class Checkpoints {
public:
    // `db` is the store's connection in WAL mode, `path` its file.
    Checkpoints(Db& db, const std::string& path);
    ~Checkpoints();
    Checkpoints(const Checkpoints&) = delete;
    Checkpoints& operator=(const Checkpoints&) = delete;

private:
    static int committed(void* self, sqlite3* db, const char* schema, int pages);
    void commit_copy(sqlite3* db, const char* schema, int pages);
    void run();

    Db& db_;
    sqlite3* own_ = nullptr;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable copy_ended_;
    bool due_ = false;
    bool stop_ = false;
    bool copying_ = false;  // the thread's copy, or the commit's, under way
    bool near_bound_ = false;  // the commits copy until the log begins again
    int copied_ = 0;  // the log's pages when the last copy was made
    std::thread thread_;
};

}  // namespace kestrova::webservice::sql
