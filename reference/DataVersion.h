// The version of the reference data a database file holds: the database
// builder stores it as the file's user version, so that an installed copy
// can be told older than the one a release ships.
#pragma once

#include <cstddef>

enum : int { databaseHeaderSize = 100 };

// The stored version (0 for a database written before versions were kept),
// or -1 when the file is missing or cannot be read as a database. The file
// is only read.
long long StoredDataVersion(const char *utf8Path);

// The version that a database file's header records, from the file's first
// bytes, or -1 when they do not begin a database's header. Reading a header
// opens nothing and proves nothing about the rest of the file.
long long HeaderDataVersion(const char *bytes, size_t length);
