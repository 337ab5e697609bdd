#include "assist/AttributeLists.h"

#include <cstring>
#include <map>
#include <string>

#include "assist/ListEntry.h"
#include "assist/ListText.h"
#include "assist/Offers.h"
#include "platform/CompletionOrder.h"
#include "reference/ReferenceDatabase.h"

namespace {

enum : int { maxLists = 1024 };  // lists kept; then all are built anew

// The lists built from one connection, an empty one for an answer without
// rows; only the file's whole answers are kept (and shown), so that one cut
// short (a lock, a failing read, the clock) is asked again next time.
struct Memo {
    sqlite3 *database = nullptr;
    unsigned int closed = 0;
    std::map<std::string, std::string> lists;
};

Memo memo;

template <typename Query>
const char *Remembered(sqlite3 *database, std::string key, const char *suffix, Query query) {
    if (!database)
        return nullptr;
    try {
        if (memo.database != database || memo.closed != ClosedReferenceDatabases() || memo.lists.size() >= maxLists) {
            memo.lists.clear();
            memo.database = database;
            memo.closed = ClosedReferenceDatabases();
        }
        const auto known = memo.lists.find(key);
        if (known != memo.lists.end())
            return known->second.empty() ? nullptr : known->second.c_str();
        // Rows that do not fit whole are left out, as the list has its room.
        ListText<listTextRoom> rows;
        // An answer cut short would show a list without some of its entries.
        const bool whole = query([&rows, suffix](const char *row) {
            if (!IsPlaceholderValue(row))
                rows.Append(row, suffix);
        });
        if (!whole)
            return nullptr;
        std::string sorted;
        if (!rows.Empty())
            sorted = SortCompletionList(rows.Text(), rows.Length(), listSeparator);
        const std::string &kept = memo.lists.emplace(std::move(key), std::move(sorted)).first->second;
        return kept.empty() ? nullptr : kept.c_str();
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

const char *AttributeNameList(sqlite3 *database, const char *tag) {
    const char *name = tag ? tag : "";
    return Remembered(database, std::string("n") + name, "=", [database, name](const auto &row) {
        return ForEachAttributeName(database, name, row);
    });
}

const char *AttributeValueList(sqlite3 *database, const char *tag, const char *attribute) {
    const char *tagName = tag ? tag : "";
    const char *attributeName = attribute ? attribute : "";
    std::string key = std::string("v") + tagName;
    key += '\0';
    key += attributeName;
    return Remembered(database, std::move(key), "\"", [database, tagName, attributeName](const auto &row) {
        return ForEachAttributeValue(database, tagName, attributeName, row);
    });
}
