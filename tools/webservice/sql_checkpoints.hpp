#pragma once
// The store's write-ahead log copied back into its file on a thread of its
// own. SQLite does it in the commit that crosses the log's mark, and the
// copy ends in a flush to disk that on a busy disk takes tens of
// milliseconds: under the service's one lock, every request waited behind
// it. Here a commit only tells the thread the mark is crossed; the thread
// copies through a connection of its own, which never blocks the service's
// reads and writes. Should the thread fall far behind (a disk that stalls),
// the commit copies as SQLite would, so the log stays bounded.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace kestrova::webservice::sql {

class Db;

// Pages in the log that wake the thread, and that make the commit copy
// itself (about 64 MiB of 4 KiB pages).
inline constexpr int kCheckpointPages = 1000;
inline constexpr int kMostLogPages = 16'000;

class Checkpoints {
public:
    // `db` is the store's connection in WAL mode, `path` its file.
    Checkpoints(Db& db, const std::string& path);
    ~Checkpoints();
    Checkpoints(const Checkpoints&) = delete;
    Checkpoints& operator=(const Checkpoints&) = delete;

private:
    static int committed(void* self, sqlite3* db, const char* schema, int pages);
    void run();

    Db& db_;
    sqlite3* own_ = nullptr;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool due_ = false;
    bool stop_ = false;
    int copied_ = 0;  // the log's pages when the last copy was made
    std::thread thread_;
};

}  // namespace kestrova::webservice::sql
