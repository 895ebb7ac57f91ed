#include "platform/services/SqlStatement.h"

#include <sqlite3.h>

#include "platform/services/GameDatabase.h"
#include "platform/services/StorageError.h"

namespace platform {

void SqlStatement::Finalizer::operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }

SqlStatement::SqlStatement(GameDatabase& database, const char* sql) : database_(&database) {
    sqlite3_stmt* raw = nullptr;
    const int rc =
        sqlite3_prepare_v3(database.Handle(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement_.reset(raw);
    if (rc != SQLITE_OK) Fail();
}

SqlStatement::~SqlStatement() = default;

void SqlStatement::Fail() const {
    throw StorageError(database_->File().string() + ": " + sqlite3_errmsg(database_->Handle()));
}

SqlStatement& SqlStatement::Bind(int index, std::string_view text) {
    if (sqlite3_bind_text(statement_.get(), index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK)
        Fail();
    return *this;
}

SqlStatement& SqlStatement::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(statement_.get(), index, value) != SQLITE_OK) Fail();
    return *this;
}

bool SqlStatement::Step() {
    const int rc = sqlite3_step(statement_.get());
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    sqlite3_reset(statement_.get());
    Fail();
}

void SqlStatement::Reset() {
    sqlite3_reset(statement_.get());
    sqlite3_clear_bindings(statement_.get());
}

void SqlStatement::Run() {
    while (Step()) {
    }
    Reset();
}

std::string SqlStatement::Text(int column) const {
    const auto* text = sqlite3_column_text(statement_.get(), column);
    const int size = sqlite3_column_bytes(statement_.get(), column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
                : std::string();
}

std::int64_t SqlStatement::Int64(int column) const {
    return sqlite3_column_int64(statement_.get(), column);
}

}  // namespace platform
