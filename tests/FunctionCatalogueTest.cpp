// The built-in function catalogue: exact-key lookups, the entries whose
// signatures are fixed, the invariants of every entry, and agreement with
// the committed data file it is generated from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "reference/FunctionCatalogue.h"

namespace {

// Compares the compiled function catalogue with hand-written expectations and with its data file.
// A FunctionSignature is a record of fixed size whose unused slots carry a marker name, so
// Describe first reduces it to a Described, which has value equality and prints readably in a
// failure. Tests by key go through Lookup, tests by position through KeyAt and EntryAt, and the
// invariants test ties the two routes together. A miss is not an error here: Lookup and EntryAt
// answer it with a default record, which IsDefaultRecord recognises.
struct Param {
    std::string name;
    std::string type;  // display text without its space
    bool required;
};

// A signature in comparable form: only the used slots.
struct Described {
    std::string name;
    std::string returnType;
    std::vector<Param> params;
};

bool operator==(const Param &a, const Param &b) {
    return a.name == b.name && a.type == b.type && a.required == b.required;
}

bool operator==(const Described &a, const Described &b) {
    return a.name == b.name && a.returnType == b.returnType && a.params == b.params;
}

// GoogleTest prints a mismatch with this operator, which it finds because it stands in the same
// namespace as the type. A "?" marks an optional parameter, as in "String ArrayToList(Array array;
// String delimiter?; )".
std::ostream &operator<<(std::ostream &out, const Described &d) {
    out << d.returnType << " " << d.name << "(";
    for (const Param &p : d.params)
        out << p.type << " " << p.name << (p.required ? "" : "?") << "; ";
    return out << ")";
}

// ValueTypeName gives the type word with a trailing space, ready to stand before a name, and the
// last character is dropped without looking at it: "Numeric " becomes "Numeric". The test for
// empty text is needed because pop_back on an empty string is undefined.
std::string TypeWord(ValueType type) {
    std::string text = ValueTypeName(type);
    if (!text.empty())
        text.pop_back();
    return text;
}

// The name is a C string, so the marker is compared by its text and not by its address. The
// pointer must not be null.
bool IsEmptySlot(const ParamSpec &param) {
    return std::strcmp(param.name, "notaparameter") == 0;
}

// Reading ends at the first empty slot, so a parameter behind a gap would go unseen here.
// EveryEntryKeepsTheInvariants checks separately that no entry has such a gap.
Described Describe(const FunctionSignature &signature) {
    Described d{signature.name, TypeWord(signature.returnType), {}};
    // The bound is tested before the slot is read. An entry that fills all ten slots, such as
    // WriteDump, has no empty slot to end the loop, and the other order would read params[10].
    for (int slot = 0; slot < FunctionSignature::MaxParams && !IsEmptySlot(signature.params[slot]); ++slot)
        d.params.push_back({signature.params[slot].name, TypeWord(signature.params[slot].type),
                            signature.required[slot] != 0});
    return d;
}

// Both the marker name and ten empty slots are required, so a record with the marker name and a
// leftover parameter does not pass as the default. The return type and the required flags are not
// looked at.
bool IsDefaultRecord(const FunctionSignature &signature) {
    if (std::strcmp(signature.name, "notafunction") != 0)
        return false;
    for (const ParamSpec &param : signature.params)
        if (!IsEmptySlot(param))
            return false;
    return true;
}

TEST(FunctionSignature, DefaultRecordNamesNoFunctionAndNoParameter) {
    EXPECT_EQ(FunctionSignature::MaxParams, 10);
    EXPECT_TRUE(IsDefaultRecord(FunctionSignature()));
    EXPECT_STREQ(ParamSpec().name, "notaparameter");
}

// Which keys hit which entry. "" names the default record.
TEST(FunctionCatalogue, LookupMatchesOnlyTheExactKey) {
    // Misses are chosen next to hits. "log1" lies between the keys "log" and "log10", "aaa" sorts
    // before the first key "abs", and "yesnoformata" and "z" sort after the last key
    // "yesnoformat". "\xff" is a negative value where char is signed, which a comparison or table
    // index has to survive.
    const std::pair<const char *, const char *> cases[] = {
        {"abs", "Abs"},
        {"Abs", ""},
        {"ABS", ""},
        {"ab", ""},
        {"absx", ""},
        {"abs ", ""},
        {" abs", ""},
        {"", ""},
        {"acos", "ACos"},
        {"log", "Log"},
        {"log10", "Log10"},
        {"log1", ""},
        {"entitytoquery", "EntitytoQuery"},
        {"spreadsheetsetactivesheetnumber", "SpreadsheetSetActiveSheetNumber"},
        {"spreadsheetsetactivesheetnumbe", ""},
        {"spreadsheetsetactivesheetnumbers", ""},
        {"spreadsheetsetactivesheet", "SpreadsheetSetActiveSheet"},
        {"yesnoformat", "YesNoFormat"},
        {"yesnoformata", ""},
        {"yesnoformau", ""},
        {"z", ""},
        {"\x7f", ""},
        {"\xff", ""},
        {"aaa", ""},
        {"cfset", ""},
    };
    // The expected text is the display spelling, not the key: "abs" finds "Abs". An empty
    // expectation starts with its terminator, so *c.second is 0 and the default record is
    // expected.
    for (const auto &c : cases) {
        const FunctionSignature found = FunctionCatalogue::Lookup(c.first);
        if (*c.second)
            EXPECT_STREQ(found.name, c.second) << '"' << c.first << '"';
        else
            EXPECT_TRUE(IsDefaultRecord(found)) << '"' << c.first << "\" gave " << found.name;
    }
    // A null key is a permitted argument and counts as a miss.
    EXPECT_TRUE(IsDefaultRecord(FunctionCatalogue::Lookup(nullptr)));
}

TEST(FunctionCatalogue, ResultStaysUnchangedAfterFurtherLookups) {
    // The result is held by value while one lookup that hits and one that misses follow. If the
    // names in it pointed into a buffer that Lookup reuses, they would change under the caller.
    const FunctionSignature find = FunctionCatalogue::Lookup("find");
    // Described owns its strings, so this snapshot cannot change together with the record it was
    // taken from.
    const Described before = Describe(find);
    FunctionCatalogue::Lookup("writedump");
    FunctionCatalogue::Lookup("nothing");
    EXPECT_EQ(Describe(find), before);
    EXPECT_STREQ(find.name, "Find");
}

// The entries whose signatures the plug-in fixes itself instead of taking
// them from the function reference.
TEST(FunctionCatalogue, FixedEntriesAreExactlyAsDefined) {
    // These two helpers differ in the required flag alone, so the table below reads like a
    // signature.
    const auto req = [](const char *name, const char *type) { return Param{name, type, true}; };
    const auto opt = [](const char *name, const char *type) { return Param{name, type, false}; };
    // Whole signatures are compared, so an additional parameter, a changed order or a changed flag
    // fails as surely as a wrong name.
    const std::vector<std::pair<std::string, Described>> entries = {
        {"abs", {"Abs", "Numeric", {req("number", "Numeric")}}},
        {"createodbcdate", {"CreateODBCDate", "ODBCDate", {req("date", "DateTime")}}},
        {"find", {"Find", "Numeric", {req("substring", "String"), req("string", "String"), opt("start", "Numeric")}}},
        {"listfindnocase",
         {"ListFindNoCase", "Numeric", {req("list", "String"), req("value", "String"), opt("delimiters", "String")}}},
        {"createdatetime",
         {"CreateDateTime", "DateTime",
          {req("year", "Numeric"), req("month", "Numeric"), req("day", "Numeric"), req("hour", "Numeric"),
           req("minute", "Numeric"), req("second", "Numeric")}}},
        {"imagedrawroundrect",
         {"ImageDrawRoundRect", "Void",
          {req("name", "String"), req("x", "Numeric"), req("y", "Numeric"), req("width", "Numeric"),
           req("height", "Numeric"), req("arcwidth", "Numeric"), req("archeight", "Numeric"),
           opt("filled", "Boolean")}}},
        {"entitytoquery",
         {"EntitytoQuery", "Query", {req("orm_object", "VariableName"), opt("entity_name", "String")}}},
        {"entityload",
         {"EntityLoad", "Void",
          {req("entityname", "String"), req("filtercriteria", "String"), opt("unique", "String"),
           opt("sortorder", "String"), opt("options", "String")}}},
        {"objectload", {"ObjectLoad", "Void", {req("binaryobject", "Object")}}},
        {"spreadsheetaddimage",
         {"SpreadsheetAddImage", "Void",
          {req("spreadsheetobj", "VariableName"), req("imagedata", "String"), req("imagetype", "String"),
           req("anchor", "String")}}},
        // Slots 1 to 7 optional, as every parameter but var is; "top" has no slot.
        {"writedump",
         {"WriteDump", "Void",
          {req("var", "VariableName"), opt("expand", "Boolean"), opt("format", "String"), opt("hide", "String"),
           opt("keys", "Numeric"), opt("label", "String"), opt("metainfo", "Boolean"), opt("output", "String"),
           opt("show", "String"), opt("showudfs", "Boolean")}}},
        {"arraytolist", {"ArrayToList", "String", {req("array", "Array"), opt("delimiter", "String")}}},
        {"len", {"Len", "Numeric", {req("object", "Object")}}},
    };
    for (const auto &entry : entries)
        EXPECT_EQ(Describe(FunctionCatalogue::Lookup(entry.first.c_str())), entry.second) << entry.first;
}

TEST(FunctionCatalogue, WriteDumpFillsAllTenSlots) {
    // With no empty slot left, this entry is the one that tests whether loops over the slots stop
    // at MaxParams.
    const FunctionSignature dump = FunctionCatalogue::Lookup("writedump");
    for (const ParamSpec &param : dump.params)
        EXPECT_FALSE(IsEmptySlot(param));
    EXPECT_STREQ(dump.params[9].name, "showudfs");
}

// Results that the function's name makes more specific than its reference's type word.
TEST(FunctionCatalogue, NamedResultsHaveTheirSpecificTypes) {
    // The words are those of TypeWord, without the trailing space.
    const std::pair<const char *, const char *> results[] = {
        {"createodbcdate", "ODBCDate"}, {"createodbcdatetime", "ODBCDateTime"}, {"createodbctime", "ODBCTime"},
        {"imagenew", "Image"},          {"imageread", "Image"},                 {"imagereadbase64", "Image"},
        {"createobject", "Object"}};
    for (const auto &result : results)
        EXPECT_EQ(TypeWord(FunctionCatalogue::Lookup(result.first).returnType), result.second) << result.first;
}

TEST(FunctionCatalogue, EveryEntryKeepsTheInvariants) {
    // The test stops here if the size differs, because the boundary checks at its end use 805 as
    // the last index and 806 as the first one past it.
    ASSERT_EQ(FunctionCatalogue::Size(), 806);
    // Display names may mix upper and lower case, while parameter names must be lower case. Both
    // start with a letter and go on with letters, digits or underscores.
    const std::regex displayName("[A-Za-z][A-Za-z0-9_]*");
    const std::regex paramName("[a-z][a-z0-9_]*");
    std::set<std::string> keys;
    size_t longestKey = 0;
    std::string previous;
    for (int index = 0; index < FunctionCatalogue::Size(); ++index) {
        const std::string key = FunctionCatalogue::KeyAt(index);
        const FunctionSignature entry = FunctionCatalogue::EntryAt(index);
        SCOPED_TRACE(key);
        keys.insert(key);
        longestKey = std::max(longestKey, key.size());
        // Strictly ascending order also rules out two equal neighbours. The first key has no
        // predecessor to compare with.
        if (index > 0)
            EXPECT_LT(previous, key);  // byte order, as std::string compares
        previous = key;

        ASSERT_TRUE(std::regex_match(entry.name, displayName));
        // The key must be the display name in lower case, as "abs" is for "Abs". The cast to
        // unsigned char is needed because tolower is undefined for negative values other than EOF.
        std::string folded = entry.name;
        for (char &ch : folded)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(folded, key);
        // Access by key and access by index must lead to the same signature.
        EXPECT_EQ(Describe(FunctionCatalogue::Lookup(key.c_str())), Describe(entry));

        const int returnCode = static_cast<int>(entry.returnType);
        EXPECT_TRUE(returnCode >= 0 && returnCode < valueTypeCount) << returnCode;
        // Set at the first empty slot. Filled slots must come first: with slot 0 filled, slot 1
        // empty and slot 2 filled, the check fails at slot 2. Without this rule, Describe and
        // other readers that stop at the first empty slot would lose parameters.
        bool ended = false;
        for (int slot = 0; slot < FunctionSignature::MaxParams; ++slot) {
            const ParamSpec &param = entry.params[slot];
            if (IsEmptySlot(param)) {
                ended = true;
                continue;
            }
            EXPECT_FALSE(ended) << "slot " << slot << " follows an empty slot";
            EXPECT_TRUE(std::regex_match(param.name, paramName)) << param.name;
            const int code = static_cast<int>(param.type);
            EXPECT_TRUE(code >= 0 && code < valueTypeCount) << param.name << " " << code;
            // Void is a valid result but not a valid parameter type.
            EXPECT_NE(param.type, ValueType::Void) << param.name;
            // The flag is stored as a number, and values other than 0 and 1 are refused although
            // Describe would take them for true.
            EXPECT_TRUE(entry.required[slot] == 0 || entry.required[slot] == 1) << param.name;
        }
    }
    // A set drops duplicates, so 806 keys in it mean that all of them differ. Its first and last
    // elements are the smallest and the largest key.
    EXPECT_EQ(keys.size(), 806u);
    EXPECT_EQ(*keys.begin(), "abs");
    EXPECT_EQ(*keys.rbegin(), "yesnoformat");
    // The constant must equal the length of the longest key, not merely bound it, so it has to
    // change when a longer key is added or the longest one goes.
    EXPECT_EQ(longestKey, static_cast<size_t>(FunctionCatalogue::maxKeyLength));
    // Indexes on both sides of 0 to 805 are answered, with a null key or the default record.
    // IndexOf reports a miss, a differently cased key and a null pointer as -1.
    EXPECT_EQ(FunctionCatalogue::KeyAt(-1), nullptr);
    EXPECT_EQ(FunctionCatalogue::KeyAt(806), nullptr);
    EXPECT_TRUE(IsDefaultRecord(FunctionCatalogue::EntryAt(806)));
    EXPECT_EQ(FunctionCatalogue::IndexOf("abs"), 0);
    EXPECT_EQ(FunctionCatalogue::IndexOf("yesnoformat"), 805);
    EXPECT_EQ(FunctionCatalogue::IndexOf("Abs"), -1);
    EXPECT_EQ(FunctionCatalogue::IndexOf(nullptr), -1);
}

// The compiled catalogue against data/functions.tsv, entry by entry: a data
// file changed without regenerating the catalogue source fails here.
std::vector<Described> ReadDataFile(const std::string &path) {
    // A file that cannot be opened gives no lines and so an empty list, which the size check in
    // AgreesWithTheDataFile turns into a failure.
    std::ifstream file(path);
    std::vector<Described> functions;
    for (std::string line; std::getline(file, line);) {
        // Skipping empty lines also guarantees that fields[0] exists below, since a line with text
        // gives at least one field.
        if (line.empty() || line[0] == '#')
            continue;
        // A function line has its name in the first column. A parameter line starts with a tab, so
        // its first field is empty: a tab, "array", a tab, "Array", a tab and "required" split
        // into "", "array", "Array", "required", and the parameter joins the function read last.
        // Both have four fields, so the first one tells them apart.
        std::vector<std::string> fields;
        std::stringstream split(line);
        // getline yields no field after a tab that ends the line, so an empty last column makes
        // the count one smaller.
        for (std::string field; std::getline(split, field, '\t');)
            fields.push_back(field);
        // Name, result and the two engines' facts; a member form is not a parameter.
        if (!fields[0].empty() && fields.size() == 4)
            functions.push_back({fields[0], fields[1], {}});
        else if (fields.size() == 5 && fields[1] == "member of" && !functions.empty())
            continue;
        else if (fields.size() == 4 && !functions.empty())
            functions.back().params.push_back({fields[1], fields[2], fields[3] == "required"});
        else
            ADD_FAILURE() << "unreadable line: " << line;
    }
    return functions;
}

TEST(FunctionCatalogue, AgreesWithTheDataFile) {
    const std::vector<Described> functions = ReadDataFile(BRINDLEWICK_SOURCE_DIR "/data/functions.tsv");
    // The loop below indexes both sides with one counter, so a difference in size has to end the
    // test first.
    ASSERT_EQ(functions.size(), static_cast<size_t>(FunctionCatalogue::Size()));
    // Entries are paired by position, so the data file must list the functions in the catalogue's
    // key order.
    for (size_t index = 0; index < functions.size(); ++index)
        EXPECT_EQ(Describe(FunctionCatalogue::EntryAt(static_cast<int>(index))), functions[index]);
}

}  // namespace
