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
    // The log begins again only once a copy took all of it, which the
    // thread's copies cannot do while commits keep coming: at its bound the
    // commit makes the copy that lets it begin again.
    if (pages >= kMostLogPages) {
        sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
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

void Checkpoints::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return due_ || stop_; });
        if (stop_) return;
        due_ = false;
        lock.unlock();
        // Passive: it copies what no reader still needs and never waits.
        int log_pages = 0;
        const int rc = sqlite3_wal_checkpoint_v2(own_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &log_pages, nullptr);
        if (rc != SQLITE_OK && rc != SQLITE_BUSY)
            log::warn("serviço web: cópia do registro do banco: {}", sqlite3_errmsg(own_));
        lock.lock();
        if (rc == SQLITE_OK) copied_ = log_pages;
    }
}

}  // namespace kestrova::webservice::sql
