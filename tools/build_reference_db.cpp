// Builds the plug-in's reference database from the committed tag facts:
//     build_reference_db TAGS.tsv OUTPUT.db3
// The database is written beside the output under a temporary name and renamed
// only once it is complete, so a failed run never leaves a partial file that
// the plug-in would later read as the real one.

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "tools/ReferenceTagsFile.h"

namespace {

// Plain tables and indexes only (no WITHOUT ROWID, no partial indexes), so the
// file stays readable by the older SQLite the plug-in may be built against.
// The keys and indexes make every lookup of the plug-in's three statements a
// search by name or by key.
const char Schema[] =
    "CREATE TABLE tags (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE);"
    "CREATE TABLE types (id INTEGER PRIMARY KEY, name TEXT NOT NULL);"
    "CREATE TABLE options (id INTEGER PRIMARY KEY, value TEXT NOT NULL UNIQUE);"
    "CREATE TABLE typeoptions (typeid INTEGER NOT NULL REFERENCES types (id),"
    " optionid INTEGER NOT NULL REFERENCES options (id), PRIMARY KEY (typeid, optionid));"
    "CREATE TABLE attributes (id INTEGER PRIMARY KEY, name TEXT NOT NULL,"
    " typeid INTEGER NOT NULL REFERENCES types (id), required INTEGER NOT NULL);"
    "CREATE INDEX attributes_name ON attributes (name);"
    "CREATE TABLE tagattributes (tagid INTEGER NOT NULL REFERENCES tags (id),"
    " attributeid INTEGER NOT NULL REFERENCES attributes (id), PRIMARY KEY (tagid, attributeid));";

class Database {
public:
    explicit Database(const std::string &path) {
        if (sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            sqlite3_close(connection);
            throw std::runtime_error("cannot create " + path);
        }
    }
    ~Database() { sqlite3_close(connection); }
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    void Execute(const char *sql) {
        if (sqlite3_exec(connection, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            Fail(sql);
    }

    using Value = std::variant<long long, std::string>;

    // Runs one INSERT with the row's values bound in order.
    void Insert(const char *sql, const std::vector<Value> &row) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr) != SQLITE_OK)
            Fail(sql);
        for (std::size_t i = 0; i < row.size(); ++i) {
            const int index = static_cast<int>(i) + 1;
            if (const long long *number = std::get_if<long long>(&row[i]))
                sqlite3_bind_int64(statement, index, *number);
            else
                sqlite3_bind_text(statement, index, std::get<std::string>(row[i]).c_str(), -1, SQLITE_TRANSIENT);
        }
        const int result = sqlite3_step(statement);
        sqlite3_finalize(statement);
        if (result != SQLITE_DONE)
            Fail(sql);
    }

private:
    [[noreturn]] void Fail(const std::string &what) {
        throw std::runtime_error(what + ": " + sqlite3_errmsg(connection));
    }

    sqlite3 *connection = nullptr;
};

// A boolean attribute takes "true" and "false" even where the facts list none.
std::vector<std::string> AllowedValues(const AttributeFacts &attribute) {
    if (attribute.values.empty() && attribute.type == "boolean")
        return {"true", "false"};
    return attribute.values;
}

// Attributes with the same type word and the same allowed values share one
// type, and every distinct value is stored once.
class TypeTable {
public:
    explicit TypeTable(Database &database) : database(database) {}

    long long TypeOf(const AttributeFacts &attribute) {
        const std::vector<std::string> values = AllowedValues(attribute);
        const auto key = std::make_pair(attribute.type, values);
        const auto known = types.find(key);
        if (known != types.end())
            return known->second;
        const long long typeId = static_cast<long long>(types.size()) + 1;
        database.Insert("INSERT INTO types (id, name) VALUES (?, ?)", {typeId, attribute.type});
        types.emplace(key, typeId);
        std::vector<long long> linked;
        for (const std::string &value : values) {
            const long long optionId = OptionOf(value);
            if (std::find(linked.begin(), linked.end(), optionId) != linked.end())
                continue;
            linked.push_back(optionId);
            database.Insert("INSERT INTO typeoptions (typeid, optionid) VALUES (?, ?)",
                {typeId, optionId});
        }
        return typeId;
    }

private:
    long long OptionOf(const std::string &value) {
        const auto known = options.find(value);
        if (known != options.end())
            return known->second;
        const long long optionId = static_cast<long long>(options.size()) + 1;
        database.Insert("INSERT INTO options (id, value) VALUES (?, ?)", {optionId, value});
        options.emplace(value, optionId);
        return optionId;
    }

    Database &database;
    std::map<std::pair<std::string, std::vector<std::string>>, long long> types;
    std::map<std::string, long long> options;
};

// Value sets differ from tag to tag, so every (tag, attribute) pair gets its
// own attributes row.
void WriteTags(Database &database, const std::vector<TagFacts> &tags) {
    TypeTable types(database);
    long long attributeId = 0;
    long long tagId = 0;
    for (const TagFacts &tag : tags) {
        ++tagId;
        database.Insert("INSERT INTO tags (id, name) VALUES (?, ?)", {tagId, tag.name});
        for (const AttributeFacts &attribute : tag.attributes) {
            ++attributeId;
            const long long typeId = types.TypeOf(attribute);
            database.Insert("INSERT INTO attributes (id, name, typeid, required) VALUES (?, ?, ?, ?)",
                {attributeId, attribute.name, typeId, attribute.required ? 1LL : 0LL});
            database.Insert("INSERT INTO tagattributes (tagid, attributeid) VALUES (?, ?)",
                {tagId, attributeId});
        }
    }
}

void WriteDatabase(const std::string &path, const std::vector<TagFacts> &tags) {
    Database database(path);
    database.Execute(Schema);
    database.Execute("BEGIN");
    WriteTags(database, tags);
    // An installed copy with a smaller version is replaced by this one.
    database.Execute(("PRAGMA user_version = " + std::to_string(BRINDLEWICK_DATA_VERSION)).c_str());
    database.Execute("COMMIT");
}

std::vector<TagFacts> ReadTagsFile(const std::string &path) {
    std::ifstream input(path, std::ios::binary);
    if (!input)
        throw std::runtime_error("cannot read " + path);
    try {
        return ReadReferenceTags(input);
    } catch (const std::runtime_error &error) {
        throw std::runtime_error(path + ": " + error.what());
    }
}

// Where rename does not replace an existing file, makes room and tries again.
bool ReplaceFile(const std::string &from, const std::string &to) {
    if (std::rename(from.c_str(), to.c_str()) == 0)
        return true;
    std::remove(to.c_str());
    return std::rename(from.c_str(), to.c_str()) == 0;
}

void Build(const std::string &tagsPath, const std::string &outputPath) {
    const std::vector<TagFacts> tags = ReadTagsFile(tagsPath);
    const std::string temporaryPath = outputPath + ".tmp";
    std::remove(temporaryPath.c_str());
    try {
        WriteDatabase(temporaryPath, tags);
    } catch (...) {
        std::remove(temporaryPath.c_str());
        throw;
    }
    if (!ReplaceFile(temporaryPath, outputPath)) {
        std::remove(temporaryPath.c_str());
        throw std::runtime_error("cannot rename " + temporaryPath + " to " + outputPath);
    }
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::cerr << "usage: build_reference_db TAGS.tsv OUTPUT.db3\n";
        return 2;
    }
    try {
        Build(argv[1], argv[2]);
    } catch (const std::exception &error) {
        std::cerr << "build_reference_db: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
