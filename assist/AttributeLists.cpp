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

// The lists built from one connection; an answer without rows is asked
// again each time, so a read that failed for a moment is not kept.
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
            return known->second.c_str();
        // Rows that do not fit whole are left out, as the list has its room.
        ListText<listTextRoom> rows;
        query([&rows, suffix](const char *row) {
            if (!IsPlaceholderValue(row))
                rows.Append(row, suffix);
        });
        if (rows.Empty())
            return nullptr;
        const std::string sorted = SortCompletionList(rows.Text(), rows.Length(), listSeparator);
        return memo.lists.emplace(std::move(key), sorted).first->second.c_str();
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

const char *AttributeNameList(sqlite3 *database, const char *tag) {
    const char *name = tag ? tag : "";
    return Remembered(database, std::string("n") + name, "=", [database, name](const auto &row) {
        ForEachAttributeName(database, name, row);
    });
}

const char *AttributeValueList(sqlite3 *database, const char *tag, const char *attribute) {
    const char *tagName = tag ? tag : "";
    const char *attributeName = attribute ? attribute : "";
    std::string key = std::string("v") + tagName;
    key += '\0';
    key += attributeName;
    return Remembered(database, std::move(key), "\"", [database, tagName, attributeName](const auto &row) {
        ForEachAttributeValue(database, tagName, attributeName, row);
    });
}
