#pragma once
// A small layer over SQLite: one connection, statements prepared once and
// kept, values only ever bound as parameters (no text from a request is
// spliced into SQL), and a transaction that rolls back unless committed.
// Every failure is an exception, which the service answers as "internal".

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace kestrova::webservice::sql {

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Db;

// A prepared statement in use: parameters bound by position (from 1),
// columns read by position (from 0). Reset for its next use when it goes.
class Query {
public:
    Query(Db& db, sqlite3_stmt* stmt) : db_(&db), stmt_(stmt) {}
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Query& bind(int index, std::int64_t value);
    Query& bind(int index, std::string_view value);
    Query& bind(int index, const char* value) { return bind(index, std::string_view(value)); }
    Query& bind(int index, std::nullopt_t);
    template <typename T>
    Query& bind(int index, const std::optional<T>& value) {
        return value ? bind(index, *value) : bind(index, std::nullopt);
    }

    // Runs to the next row: false when there is none.
    bool step();
    // Runs a statement that gives no rows.
    void run() {
        while (step()) {
        }
    }

    bool is_null(int column) const;
    std::int64_t integer(int column) const;
    std::string text(int column) const;
    std::optional<std::int64_t> opt_integer(int column) const;
    std::optional<std::string> opt_text(int column) const;

private:
    Db* db_;
    sqlite3_stmt* stmt_;
};

class Db {
public:
    // ":memory:" for a store that lives as long as the object.
    explicit Db(const std::string& path);
    ~Db();
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    // Statements given as string literals; each is prepared on first use.
    Query query(const char* sql);
    // Runs statements without parameters (the schema).
    void exec(const char* sql);
    std::int64_t last_insert_id() const;
    int changes() const;
    [[noreturn]] void fail(const char* what) const;

private:
    friend class Checkpoints;
    sqlite3* db_ = nullptr;
    std::unordered_map<const char*, sqlite3_stmt*> cache_;
};

// BEGIN IMMEDIATE, and ROLLBACK unless commit() ran.
class Transaction {
public:
    explicit Transaction(Db& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    // Undoes now; the end of the scope then does nothing.
    void rollback();

private:
    Db& db_;
    bool done_ = false;
};

}  // namespace kestrova::webservice::sql
