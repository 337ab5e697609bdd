// The version of the reference data a database file holds: the database
// builder stores it as the file's user version, so that an installed copy
// can be told older than the one a release ships.
#pragma once

// The stored version (0 for a database written before versions were kept),
// or -1 when the file is missing or cannot be read as a database. The file
// is only read.
long long StoredDataVersion(const char *utf8Path);
