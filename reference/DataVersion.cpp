#include "reference/DataVersion.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstring>

long long StoredDataVersion(const char *utf8Path) {
    if (!utf8Path)
        return -1;
    sqlite3 *database = nullptr;
    long long version = -1;
    if (sqlite3_open_v2(utf8Path, &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        // The version lies in the file's header; reading the schema as well
        // proves the header is a database's and the file can be read now (a
        // hot journal beside it, say, would make every read fail).
        if (sqlite3_prepare_v2(database, "PRAGMA user_version", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            version = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
        statement = nullptr;
        if (version >= 0 && (sqlite3_prepare_v2(database, "SELECT count(*) FROM sqlite_master", -1, &statement,
                                 nullptr) != SQLITE_OK ||
                                sqlite3_step(statement) != SQLITE_ROW))
            version = -1;
        sqlite3_finalize(statement);
    }
    sqlite3_close(database);
    return version < 0 ? -1 : version;
}

// The header starts with the format's magic text and keeps the user version
// as a big-endian 32-bit number at offset 60.
long long HeaderDataVersion(const char *bytes, size_t length) {
    static const char magic[] = "SQLite format 3";
    if (!bytes || length < databaseHeaderSize || std::memcmp(bytes, magic, sizeof magic) != 0)
        return -1;
    const unsigned char *field = reinterpret_cast<const unsigned char *>(bytes) + 60;
    const uint32_t stored = (uint32_t{field[0]} << 24) | (uint32_t{field[1]} << 16) | (uint32_t{field[2]} << 8) |
                            uint32_t{field[3]};
    return static_cast<int32_t>(stored);
}
