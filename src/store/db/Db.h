#pragma once
// RAII wrappers over the SQLCipher connection: Db owns the handle, Statement one prepared
// statement, Transaction one transaction (or a savepoint when one is already open).
// Every value goes in through bind(); SQL text never carries a value.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "common/Result.h"

struct sqlite3;
struct sqlite3_stmt;

namespace veltrano {

// Error numbers the store reports. They are fixed: callers and messages tell the cases apart by them.
namespace DbError {
inline constexpr int kFileNotFound = 3024;   // the database file does not exist
inline constexpr int kDiskFull = 3026;       // the disk (or the user's quota) had no room for a write
inline constexpr int kNotValidPassword = 3031;  // wrong password, or not a database at all
inline constexpr int kLocked = 3045;         // the file is in use by another program
}  // namespace DbError

class Statement;

enum class OpenMode { ReadWrite, ReadOnly, Create };

class Db {
public:
    Db() = default;
    ~Db();
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;
    Db(Db&& other) noexcept;
    Db& operator=(Db&& other) noexcept;

    // Opens `path` keyed with `password` (empty = a plain SQLite file). ReadWrite and ReadOnly
    // need the file to exist (kFileNotFound otherwise); a wrong password or a file that is not a
    // database gives kNotValidPassword. `exclusive` takes the file lock at once, so a second
    // program gets kLocked. The connection is closed on any failure.
    static Result<Db> open(const std::string& path, std::string_view password, OpenMode mode, bool exclusive = true);

    bool isOpen() const { return m_db != nullptr; }
    void close();
    sqlite3* handle() const { return m_db; }
    const std::string& path() const { return m_path; }

    // Runs SQL text that carries no values (schema statements, PRAGMAs). Several statements allowed.
    Status exec(std::string_view sql);
    // Prepares one statement; an error is reported by the statement's first run/step.
    Statement prepare(std::string_view sql);

    std::int64_t lastInsertRowId() const;
    // True while a transaction or savepoint is open on this connection.
    bool inTransaction() const;
    // SQLCipher's version text, or empty when the library is not SQLCipher.
    std::string cipherVersion();

private:
    sqlite3* m_db = nullptr;
    std::string m_path;
    int m_savepointDepth = 0;
    friend class Transaction;
};

enum class Step { Row, Done };

class Statement {
public:
    Statement(Db& db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;

    // Binds to the 1-based parameter i. Failures surface at the next step/run.
    Statement& bind(int i, std::int64_t v);
    Statement& bind(int i, int v) { return bind(i, static_cast<std::int64_t>(v)); }
    Statement& bind(int i, double v);
    Statement& bind(int i, std::string_view v);
    Statement& bind(int i, const char* v) { return bind(i, std::string_view(v)); }
    Statement& bind(int i, const std::string& v) { return bind(i, std::string_view(v)); }
    Statement& bindNull(int i);
    template <typename T>
    Statement& bind(int i, const std::optional<T>& v) {
        return v ? bind(i, *v) : bindNull(i);
    }

    // Steps once: Row when a row is ready, Done at the end.
    Result<Step> step();
    // Steps to the end, ignoring rows (INSERT/UPDATE/DELETE).
    Status run();
    // Resets for another run with new bindings (bindings are cleared).
    void reset();

    // Column readers of the current row (0-based). NULL reads as 0 / "" / nullopt.
    bool isNull(int col) const;
    std::int64_t int64(int col) const;
    int int32(int col) const { return static_cast<int>(int64(col)); }
    double dbl(int col) const;
    std::string text(int col) const;
    std::optional<std::int64_t> optInt(int col) const;
    std::optional<std::string> optText(int col) const;
    int columnCount() const;

private:
    Db* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    int m_prepareRc = 0;
    std::string m_sql;
    int m_bindRc = 0;
};

// BEGIN IMMEDIATE on a connection with no open transaction, else a SAVEPOINT, so that a
// procedure is atomic alone and also inside a caller's transaction. Rolls back in the destructor
// unless commit() succeeded.
class Transaction {
public:
    explicit Transaction(Db& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // False when BEGIN/SAVEPOINT itself failed; every later statement should then be skipped.
    bool started() const { return m_started; }
    const Error& startError() const { return m_startError; }
    // Ok once the transaction has begun, else why it could not: VELTRANO_TRY(tx.begun()) skips
    // the rest of a procedure whose transaction never opened.
    Status begun() const { return m_started ? Ok() : Status(m_startError); }
    Status commit();
    void rollback();

private:
    Db& m_db;
    bool m_started = false;
    bool m_done = false;
    bool m_savepoint = false;
    std::string m_name;
    Error m_startError;
};

// Steps `st` through every row, calling onRow(st) for each. onRow returns void, or a Status whose
// error stops the walk. Returns the first error of a step or of onRow, else Ok at the end.
template <typename F>
Status ForEachRow(Statement& st, F&& onRow) {
    for (;;) {
        auto r = st.step();
        if (!r) return r.error();
        if (*r == Step::Done) return Ok();
        if constexpr (std::is_void_v<std::invoke_result_t<F&, const Statement&>>) {
            onRow(std::as_const(st));
        } else {
            VELTRANO_TRY(onRow(std::as_const(st)));
        }
    }
}

// Runs `sql` with no values and returns its first column of its first row as a whole number
// (nullopt when there is no row).
Result<std::optional<std::int64_t>> QueryInt(Db& db, std::string_view sql);

}  // namespace veltrano
