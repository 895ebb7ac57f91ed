// A prepared statement of the game database, kept and reused: bind, step, read columns.
// Failures throw StorageError naming the database. After the database was opened again the
// statement is prepared anew on its next use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace platform {

class GameDatabase;

class SqlStatement {
public:
    SqlStatement(GameDatabase& database, const char* sql);
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    // Parameters count from 1, as in the SQL text.
    SqlStatement& Bind(int index, std::string_view text);
    SqlStatement& Bind(int index, std::int64_t value);
    // True while it yields a row; false when done.
    bool Step();
    // Ready to run again, with no parameters bound.
    void Reset();
    // Runs it to the end and resets it.
    void Run();

    std::string Text(int column) const;
    std::int64_t Int64(int column) const;

    // Finalizes it now (the database is about to close); the next use prepares it again.
    void Release();

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* s) const;
    };
    [[noreturn]] void Fail(int rc) const;
    sqlite3_stmt* Ready();

    GameDatabase* database_;
    std::string sql_;
    std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
};

}  // namespace platform
