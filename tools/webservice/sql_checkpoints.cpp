#include "webservice/sql_checkpoints.hpp"

#include <sqlite3.h>

#include "base/log.hpp"
#include "webservice/sql.hpp"

namespace kestrova::webservice::sql {

Checkpoints::Checkpoints(Db& db, const std::string& path) : db_(db) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &own_, flags, nullptr) != SQLITE_OK) {
        const std::string message = own_ ? sqlite3_errmsg(own_) : "out of memory";
        sqlite3_close(own_);
        own_ = nullptr;
        throw Error(path + ": " + message);
    }
    // A connection that has read nothing yet does not know the file keeps
    // a log, and its copies would do nothing.
    if (sqlite3_exec(own_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const std::string message = sqlite3_errmsg(own_);
        sqlite3_close(own_);
        own_ = nullptr;
        throw Error(path + ": " + message);
    }
    // Takes the place of SQLite's own copying in the commit.
    sqlite3_wal_hook(db_.db_, &Checkpoints::committed, this);
    thread_ = std::thread([this] { run(); });
}

Checkpoints::~Checkpoints() {
    sqlite3_wal_hook(db_.db_, nullptr, nullptr);
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
    // The store's own connection, closed last, copies what is left.
    sqlite3_close(own_);
}

int Checkpoints::committed(void* self, sqlite3* db, const char* schema, int pages) {
    auto& c = *static_cast<Checkpoints*>(self);
    if (pages >= kCommitCopyPages) {
        c.commit_copy(db, schema, pages);
        return SQLITE_OK;
    }
    bool wake = false;
    {
        std::lock_guard lock(c.mutex_);
        if (pages < c.copied_) c.copied_ = 0;  // the log began again
        // A copy for each mark's worth of new pages, not one a commit.
        wake = pages - c.copied_ >= kCheckpointPages && !c.due_;
        if (wake) c.due_ = true;
    }
    if (wake) c.wake_.notify_one();
    return SQLITE_OK;
}

// The log begins again only once a copy took all of it, which the thread's
// copies cannot do while commits keep coming. A commit can: no other commit
// comes while it holds the store. A copy of the thread's under way would
// refuse it; that copy usually ends within a few commits, and one of those
// copies then. But a copy held up by a slow disk would let the log grow for
// as long as the disk takes (to hundreds of MiB, copied in one long stall):
// at the bound the commit waits for that copy's end instead, and what is
// left for it is only what came in meanwhile.
void Checkpoints::commit_copy(sqlite3* db, const char* schema, int pages) {
    {
        std::unique_lock lock(mutex_);
        // The thread's copies cannot let the log begin again: it starts no
        // more, so the one under way is the last a commit may have to wait
        // for.
        near_bound_ = true;
        if (copying_) {
            if (pages < kMostLogPages) return;
            if (!copy_ended_.wait_for(lock, kMostCopyWait, [this] { return !copying_; })) {
                log::warn("serviço web: a cópia do registro do banco não terminou em {} s", kMostCopyWait.count());
                return;
            }
        }
        copying_ = true;
    }
    const int rc = sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK) log::warn("serviço web: cópia do registro do banco: {}", sqlite3_errmsg(db));
    {
        std::lock_guard lock(mutex_);
        copying_ = false;
        // It took the whole log, which begins again at the next commit.
        if (rc == SQLITE_OK) near_bound_ = false;
    }
    copy_ended_.notify_all();
    wake_.notify_one();
}

void Checkpoints::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return (due_ && !copying_ && !near_bound_) || stop_; });
        if (stop_) return;
        due_ = false;
        copying_ = true;
        lock.unlock();
        // Passive: it copies what no reader still needs and never waits.
        int log_pages = 0;
        const int rc = sqlite3_wal_checkpoint_v2(own_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &log_pages, nullptr);
        if (rc != SQLITE_OK && rc != SQLITE_BUSY)
            log::warn("serviço web: cópia do registro do banco: {}", sqlite3_errmsg(own_));
        lock.lock();
        copying_ = false;
        if (rc == SQLITE_OK) copied_ = log_pages;
        copy_ended_.notify_all();
    }
}

}  // namespace kestrova::webservice::sql
