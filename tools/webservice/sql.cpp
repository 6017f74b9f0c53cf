/*
 * Wraps one SQLite connection so that callers bind, step and read columns, with failed calls
 * thrown as Error carrying SQLite's message. Db keeps each prepared statement and lends it out
 * through a Query, whose end resets it for the next use. Two live queries from the same literal
 * would therefore share one statement and its bindings, and every Query must be gone before its
 * Db. Transaction runs its BEGIN, COMMIT and ROLLBACK through the same kept statements.
 */
#include "webservice/sql.hpp"

#include <sqlite3.h>

namespace kestrova::webservice::sql {

Query::~Query() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

Query& Query::bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) db_->fail("bind");
    return *this;
}

Query& Query::bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may go before the
    // statement runs.
    if (sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK)
        db_->fail("bind");
    return *this;
}

Query& Query::bind(int index, std::nullopt_t) {
    if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) db_->fail("bind");
    return *this;
}

bool Query::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    db_->fail("step");
}

bool Query::is_null(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

std::int64_t Query::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string Query::text(int column) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    if (!p) return {};
    // The size is asked after the text, since fetching the text may convert the value; using it
    // keeps embedded zero bytes. NULL reads as empty here, and opt_text tells the two apart.
    return std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

std::optional<std::int64_t> Query::opt_integer(int column) const {
    if (is_null(column)) return std::nullopt;
    return integer(column);
}

std::optional<std::string> Query::opt_text(int column) const {
    if (is_null(column)) return std::nullopt;
    return text(column);
}

Db::Db(const std::string& path) {
    // NOMUTEX leaves out SQLite's own locking of the connection, so callers must keep to one
    // thread at a time.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still leaves a handle, which holds the message and must be closed
        // here, as a throwing constructor gets no destructor call.
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw Error(path + ": " + message);
    }
    sqlite3_busy_timeout(db_, 2000);
}

Db::~Db() {
    // Statements go first: sqlite3_close refuses a connection that still has some.
    for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
}

Query Db::query(const char* sql) {
    // The key is the pointer, not the text, so a reused buffer with new SQL would get the old
    // statement.
    auto it = cache_.find(sql);
    if (it == cache_.end()) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) fail("prepare");
        it = cache_.emplace(sql, stmt).first;
    }
    return Query(*this, it->second);
}

void Db::exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "exec";
        sqlite3_free(message);
        throw Error(text);
    }
}

std::int64_t Db::last_insert_id() const { return sqlite3_last_insert_rowid(db_); }

int Db::changes() const { return sqlite3_changes(db_); }

void Db::fail(const char* what) const { throw Error(std::string(what) + ": " + sqlite3_errmsg(db_)); }

Transaction::Transaction(Db& db) : db_(db) { db_.query("BEGIN IMMEDIATE").run(); }

Transaction::~Transaction() {
    if (done_) return;
    try {
        db_.query("ROLLBACK").run();
    } catch (const Error&) {
        // A failed statement may have ended the transaction already.
    }
}

void Transaction::rollback() {
    if (done_) return;
    // Set before the ROLLBACK, so a failure is not tried again by the destructor; commit sets it
    // after, so a failed COMMIT is still rolled back.
    done_ = true;
    db_.query("ROLLBACK").run();
}

void Transaction::commit() {
    db_.query("COMMIT").run();
    done_ = true;
}

}  // namespace kestrova::webservice::sql
