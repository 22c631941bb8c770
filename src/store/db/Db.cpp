/*
 * Wraps the SQLCipher connection, its statements and its transactions. Every engine result code
 * becomes the store's Error through FromRc, which maps busy, lock, not-a-database and full-disk
 * codes onto the fixed DbError numbers and keeps other extended codes. Db::open checks the file,
 * opens it, applies the key and proves it by reading the schema before anything else runs.
 * Statement keeps prepare and bind failures for its first step, and Transaction opens BEGIN
 * IMMEDIATE or a numbered savepoint whose depth it keeps in Db.
 */
#include "store/db/Db.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "store/db/sqlite.h"

namespace veltrano {

namespace {

// The engine says SQLITE_FULL when a write found no room; a quota spent shows as a failed write
// whose system error says so. The cipher's export, which writes a whole copy, passes its inner
// statement's failure on as a plain error that carries only the engine's text for it.
bool IsFullDisk(sqlite3* db, int rc) {
    // The low byte is the primary code; for example the extended SQLITE_IOERR_WRITE (778) masks to
    // SQLITE_IOERR (10).
    const int primary = rc & 0xFF;
    if (primary == SQLITE_FULL) return true;
    if (!db) return false;
    // An I/O error counts as full only when the system's errno for it is no space or a spent
    // quota.
    if (primary == SQLITE_IOERR) {
        const int system = sqlite3_system_errno(db);
        return system == ENOSPC || system == EDQUOT;
    }
    // Matches the export's plain SQLITE_ERROR by its message being exactly the engine's generic
    // text for SQLITE_FULL.
    return primary == SQLITE_ERROR && std::strcmp(sqlite3_errmsg(db), sqlite3_errstr(SQLITE_FULL)) == 0;
}

Error FromRc(sqlite3* db, int rc, std::string_view context) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (!context.empty()) text = std::string(context) + ": " + text;
    int primary = rc & 0xFF;
    int number = rc;
    // Checked in this order, so the full-disk test never sees a locked or not-a-database code; any
    // other code keeps its extended value as the number.
    if (primary == SQLITE_NOTADB) number = DbError::kNotValidPassword;
    else if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) number = DbError::kLocked;
    else if (IsFullDisk(db, rc)) number = DbError::kDiskFull;
    return {number, text};
}

// While a key is tried, the cipher library writes every failed page check to standard error
// itself; a wrong key is an expected answer that the caller words for the user, so the library's
// log is silenced for the probe and given back its level afterwards. The level is the library's
// own, for the whole process, so it is read from this connection and put back as it was.
class QuietCipherLog {
public:
    explicit QuietCipherLog(sqlite3* db) : m_db(db) {
        sqlite3_stmt* st = nullptr;
        // An empty m_level after this means the level could not be read and nothing was changed,
        // so the destructor leaves the level alone.
        if (sqlite3_prepare_v2(m_db, "PRAGMA cipher_log_level", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(st, 0);
            if (text) m_level = reinterpret_cast<const char*>(text);
        }
        sqlite3_finalize(st);
        if (!m_level.empty()) sqlite3_exec(m_db, "PRAGMA cipher_log_level = NONE", nullptr, nullptr, nullptr);
    }
    ~QuietCipherLog() {
        if (m_level.empty()) return;
        // The level is one of the library's own words (NONE, ERROR, WARN, ...), never user text.
        const std::string back = "PRAGMA cipher_log_level = " + m_level;
        sqlite3_exec(m_db, back.c_str(), nullptr, nullptr, nullptr);
    }
    QuietCipherLog(const QuietCipherLog&) = delete;
    QuietCipherLog& operator=(const QuietCipherLog&) = delete;

private:
    sqlite3* m_db;
    std::string m_level;
};

}  // namespace

Db::~Db() { close(); }

Db::Db(Db&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_path(std::move(other.m_path)),
      m_savepointDepth(std::exchange(other.m_savepointDepth, 0)) {}

Db& Db::operator=(Db&& other) noexcept {
    if (this != &other) {
        close();
        m_db = std::exchange(other.m_db, nullptr);
        m_path = std::move(other.m_path);
        m_savepointDepth = std::exchange(other.m_savepointDepth, 0);
    }
    return *this;
}

void Db::close() {
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    m_savepointDepth = 0;
}

Result<Db> Db::open(const std::string& path, std::string_view password, OpenMode mode, bool exclusive) {
    std::error_code ec;
    // The error_code overload keeps a filesystem failure from throwing; such a failure reads as a
    // missing file.
    if (mode != OpenMode::Create && !std::filesystem::exists(path, ec)) {
        return Error{DbError::kFileNotFound, "Could not find file '" + path + "'."};
    }
    int flags = SQLITE_OPEN_NOMUTEX;
    switch (mode) {
        case OpenMode::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
        case OpenMode::ReadWrite: flags |= SQLITE_OPEN_READWRITE; break;
        case OpenMode::Create: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    }
    Db db;
    db.m_path = path;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    // The handle is stored even on failure so that the destructor of the Db being returned from
    // closes it.
    db.m_db = raw;
    if (rc != SQLITE_OK) {
        Error e = FromRc(raw, rc, "");
        return e;
    }
    sqlite3_extended_result_codes(raw, 1);
    // No busy wait: a file another program holds fails at once as kLocked.
    sqlite3_busy_timeout(raw, 0);
    if (!password.empty()) {
        rc = sqlite3_key(raw, password.data(), static_cast<int>(password.size()));
        if (rc != SQLITE_OK) return FromRc(raw, rc, "");
    }
    // Reading the schema proves the key: a wrong one (or a file that is no database) fails here.
    {
        std::optional<QuietCipherLog> quiet;
        // Only a keyed open can produce the cipher library's page-check log, so only then is it
        // silenced; the optional ends the silence when the block closes, before the next
        // statements.
        if (!password.empty()) quiet.emplace(raw);
        Statement probe(db, "SELECT count(*) FROM sqlite_master");
        auto r = probe.step();
        if (!r) {
            Error e = r.error();
            // The engine's texts are replaced with words for the user; the numbers stay.
            if (e.number == DbError::kNotValidPassword) e.text = "Not a valid password.";
            if (e.number == DbError::kLocked) e.text = "Could not use '" + path + "'; file already in use.";
            return e;
        }
    }
    if (mode != OpenMode::ReadOnly) {
        if (auto s = db.exec("PRAGMA foreign_keys = OFF"); !s) return s.error();
        // In EXCLUSIVE locking mode the engine keeps the lock after the commit, so the empty
        // exclusive transaction leaves the file locked for this connection.
        if (exclusive) {
            // Take the lock now and keep it until the connection closes.
            if (auto s = db.exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT"); !s) {
                Error e = s.error();
                if (e.number == DbError::kLocked) {
                    e.text = "Could not use '" + path + "'; file already in use.";
                }
                return e;
            }
        }
    }
    return db;
}

Status Db::exec(std::string_view sql) {
    std::string text(sql);
    char* err = nullptr;
    // sqlite3_exec runs each statement of the text in turn and stops at the first failure, whose
    // message replaces the connection's below while the number still comes from FromRc.
    int rc = sqlite3_exec(m_db, text.c_str(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        Error e = FromRc(m_db, rc, "");
        if (err) {
            e.text = err;
            sqlite3_free(err);
        }
        return e;
    }
    return Ok();
}

Statement Db::prepare(std::string_view sql) { return Statement(*this, sql); }

std::int64_t Db::lastInsertRowId() const { return sqlite3_last_insert_rowid(m_db); }
bool Db::inTransaction() const { return m_db && sqlite3_get_autocommit(m_db) == 0; }

std::string Db::cipherVersion() {
    Statement st(*this, "PRAGMA cipher_version");
    auto r = st.step();
    if (!r || *r != Step::Row) return {};
    return st.text(0);
}

// ---- Statement ----

Statement::Statement(Db& db, std::string_view sql) : m_db(&db), m_sql(sql) {
    // m_sql owns the text and its length is passed, so the caller's view need not outlive the call
    // or end in a NUL; only the first statement in it is prepared.
    m_prepareRc = sqlite3_prepare_v2(db.handle(), m_sql.data(), static_cast<int>(m_sql.size()), &m_stmt, nullptr);
}

Statement::~Statement() {
    if (m_stmt) sqlite3_finalize(m_stmt);
}

Statement::Statement(Statement&& other) noexcept
    : m_db(other.m_db), m_stmt(std::exchange(other.m_stmt, nullptr)), m_prepareRc(other.m_prepareRc),
      m_sql(std::move(other.m_sql)), m_bindRc(other.m_bindRc) {}

Statement& Statement::bind(int i, std::int64_t v) {
    // Once a bind fails, later binds are skipped so that step reports the first failure.
    if (m_stmt && m_bindRc == SQLITE_OK) m_bindRc = sqlite3_bind_int64(m_stmt, i, v);
    return *this;
}

Statement& Statement::bind(int i, double v) {
    if (m_stmt && m_bindRc == SQLITE_OK) m_bindRc = sqlite3_bind_double(m_stmt, i, v);
    return *this;
}

Statement& Statement::bind(int i, std::string_view v) {
    if (m_stmt && m_bindRc == SQLITE_OK)
        m_bindRc = sqlite3_bind_text(m_stmt, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::bindNull(int i) {
    if (m_stmt && m_bindRc == SQLITE_OK) m_bindRc = sqlite3_bind_null(m_stmt, i);
    return *this;
}

Result<Step> Statement::step() {
    // Prepare and bind failures carry the SQL text as context; a failure of the step itself does
    // not.
    if (m_prepareRc != SQLITE_OK || !m_stmt) return FromRc(m_db->handle(), m_prepareRc, m_sql);
    if (m_bindRc != SQLITE_OK) return FromRc(m_db->handle(), m_bindRc, m_sql);
    int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return Step::Row;
    if (rc == SQLITE_DONE) return Step::Done;
    // The error is read before the reset so the message is the step's; the reset lets the
    // statement be stepped again.
    Error e = FromRc(m_db->handle(), rc, {});
    sqlite3_reset(m_stmt);
    return e;
}

Status Statement::run() {
    return ForEachRow(*this, [](const Statement&) {});
}

void Statement::reset() {
    if (!m_stmt) return;
    sqlite3_reset(m_stmt);
    // Clearing m_bindRc too keeps a failed bind from the last run from blocking the next.
    sqlite3_clear_bindings(m_stmt);
    m_bindRc = SQLITE_OK;
}

bool Statement::isNull(int col) const { return sqlite3_column_type(m_stmt, col) == SQLITE_NULL; }
std::int64_t Statement::int64(int col) const { return sqlite3_column_int64(m_stmt, col); }
double Statement::dbl(int col) const { return sqlite3_column_double(m_stmt, col); }

std::string Statement::text(int col) const {
    const auto* p = sqlite3_column_text(m_stmt, col);
    if (!p) return {};
    // The byte count keeps any embedded NUL bytes; a NULL column gives an empty string.
    return std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, col)));
}

std::optional<std::int64_t> Statement::optInt(int col) const {
    if (isNull(col)) return std::nullopt;
    return int64(col);
}

std::optional<std::string> Statement::optText(int col) const {
    if (isNull(col)) return std::nullopt;
    return text(col);
}

int Statement::columnCount() const { return m_stmt ? sqlite3_column_count(m_stmt) : 0; }
// ---- Transaction ----

Transaction::Transaction(Db& db) : m_db(db) {
    Status s;
    if (!db.inTransaction()) {
        s = db.exec("BEGIN IMMEDIATE");
    } else {
        m_savepoint = true;
        // The depth is raised before naming, so each nesting level has its own name: inside an
        // open transaction the first Transaction uses veltrano_sp1 and one inside it veltrano_sp2.
        m_name = "veltrano_sp" + std::to_string(++db.m_savepointDepth);
        s = db.exec("SAVEPOINT " + m_name);
        if (!s) --db.m_savepointDepth;
    }
    m_started = s.ok();
    if (!m_started) {
        m_startError = s.error();
        // Marked done so the destructor does not roll back a transaction that never began.
        m_done = true;
    }
}

Transaction::~Transaction() {
    if (!m_done) rollback();
}

Status Transaction::commit() {
    if (!m_started) return m_startError;
    if (m_done) return Error{0, "transaction already ended"};
    Status s = m_savepoint ? m_db.exec("RELEASE " + m_name) : m_db.exec("COMMIT");
    // A failed COMMIT or RELEASE is rolled back here, which also gives the savepoint's depth back.
    if (!s) {
        rollback();
        return s;
    }
    m_done = true;
    if (m_savepoint) --m_db.m_savepointDepth;
    return Ok();
}

void Transaction::rollback() {
    if (m_done) return;
    m_done = true;
    // m_done is set before this check, so a closed connection, whose close already reset the
    // depth, is left as it is.
    if (!m_db.isOpen()) return;
    // ROLLBACK TO undoes the work but leaves the savepoint open, so RELEASE follows to remove it;
    // for an outer transaction ROLLBACK runs only while the engine still reports one open.
    if (m_savepoint) {
        (void)m_db.exec("ROLLBACK TO " + m_name);
        (void)m_db.exec("RELEASE " + m_name);
        --m_db.m_savepointDepth;
    } else if (m_db.inTransaction()) {
        (void)m_db.exec("ROLLBACK");
    }
}

Result<std::optional<std::int64_t>> QueryInt(Db& db, std::string_view sql) {
    Statement st(db, sql);
    auto r = st.step();
    if (!r) return r.error();
    if (*r == Step::Done) return std::optional<std::int64_t>{};
    return st.optInt(0);
}

}  // namespace veltrano
