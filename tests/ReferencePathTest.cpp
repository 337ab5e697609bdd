// The database path made from the host's configuration folder: converted
// whole to UTF-8, and no path at all when there is no folder, so that no file
// is opened at the root of the current drive.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "plugin/ReferencePath.h"

namespace {

struct PathCase {
    const char *name;
    std::u16string buffer;  // what the host left in the buffer
    int bufferSize;
    const char *expected;   // null: no path
};

TEST(ReferencePath, FromTheConfigurationFolder) {
    const PathCase cases[] = {
        {"plain folder", std::u16string(u"C:\\npp\\plugins\\Config") + u'\0', 260,
         "C:\\npp\\plugins\\Config\\Brindlewick.db3"},
        {"non-ASCII folder", std::u16string(u"C:\\k\u00E9y\\\u4E2D\U0001F600") + u'\0', 260,
         "C:\\k\xC3\xA9y\\\xE4\xB8\xAD\xF0\x9F\x98\x80\\Brindlewick.db3"},
        {"empty folder", std::u16string(1, u'\0'), 260, nullptr},
        {"no terminator within the buffer", std::u16string(260, u'a') + u'\0', 260, nullptr},
    };
    const std::string longest = std::string(259, 'a') + "\\Brindlewick.db3";
    const PathCase fullLength = {"terminator at the buffer's last place", std::u16string(259, u'a') + u'\0', 260,
                                 longest.c_str()};
    std::vector<PathCase> all(std::begin(cases), std::end(cases));
    all.push_back(fullLength);
    for (const PathCase &c : all) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<char[]> path = ReferenceDatabasePath(c.buffer.c_str(), c.bufferSize);
        if (!c.expected) {
            EXPECT_EQ(path, nullptr);
            continue;
        }
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(std::string(path.get()), c.expected);
    }
}

}  // namespace
