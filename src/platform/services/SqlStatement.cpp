/*
 * Keeps one SQL text and compiles it on demand, so the statement survives a change of connection.
 * The database holds a registry of these objects and calls Release on them before closing; the
 * next Bind or Step compiles again through Ready. Writers chain Bind calls and end with Run;
 * readers call Step until it is false, then Reset.
 */
#include "platform/services/SqlStatement.h"

#include <sqlite3.h>

#include "platform/services/GameDatabase.h"
#include "platform/services/StorageError.h"

namespace platform {

void SqlStatement::Finalizer::operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }

SqlStatement::SqlStatement(GameDatabase& database, const char* sql) : database_(&database), sql_(sql) {
    database_->statements_.insert(this);
    Ready();
}

// Uses the database's registry, so the database must outlive its statements.
SqlStatement::~SqlStatement() { database_->statements_.erase(this); }

// The SQL text stays for recompiling, but bound values are lost and must be bound again.
void SqlStatement::Release() { statement_.reset(); }

sqlite3_stmt* SqlStatement::Ready() {
    if (statement_) return statement_.get();
    if (!database_->Handle()) throw StorageError(database_->File().string() + ": cannot be opened", StorageFault::Lost);
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(database_->Handle(), sql_.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement_.reset(raw);
    if (rc != SQLITE_OK) Fail(rc);
    return raw;
}

void SqlStatement::Fail(int rc) const { throw database_->Error(rc); }

SqlStatement& SqlStatement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view may end before Step runs.
    const int rc = sqlite3_bind_text(Ready(), index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) Fail(rc);
    return *this;
}

SqlStatement& SqlStatement::Bind(int index, std::int64_t value) {
    const int rc = sqlite3_bind_int64(Ready(), index, value);
    if (rc != SQLITE_OK) Fail(rc);
    return *this;
}

bool SqlStatement::Step() {
    const int rc = sqlite3_step(Ready());
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Ends the failed run so that the statement can be bound again; rc already holds the error.
    sqlite3_reset(statement_.get());
    Fail(rc);
}

void SqlStatement::Reset() {
    if (!statement_) return;
    sqlite3_reset(statement_.get());
    // sqlite3_reset alone keeps the old bindings.
    sqlite3_clear_bindings(statement_.get());
}

void SqlStatement::Run() {
    while (Step()) {
    }
    Reset();
}

std::string SqlStatement::Text(int column) const {
    const auto* text = sqlite3_column_text(statement_.get(), column);
    // Asked after the text call, so the size is that of the UTF-8 form. Columns count from 0, bind
    // indexes from 1.
    const int size = sqlite3_column_bytes(statement_.get(), column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
                : std::string();
}

std::int64_t SqlStatement::Int64(int column) const {
    return sqlite3_column_int64(statement_.get(), column);
}

}  // namespace platform
