#include "reference/DataVersion.h"

#include <sqlite3.h>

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
