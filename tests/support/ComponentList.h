// The editing component's completion list, written from what the real
// editors were seen to do, apart from the plug-in's own code, so that tests
// judge the plug-in's lists against it:
// - the list text is split at every separator, so a separator at either end
//   or a doubled one makes an empty entry;
// - the entries are taken as sorted; what was typed since the list's start
//   is found by binary search, comparing (case ignored) as the component's
//   CompareNCaseInsensitive does: byte by byte as signed char, only a to z
//   folded to upper case, an entry that ends first counting as its 0
//   terminator;
// - when the search finds nothing the list hides itself.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace component {

std::vector<std::string> SplitList(const std::string &text, char separator);
int CompareNCaseInsensitive(const char *a, const char *b, size_t length);
// The entry the search lands on (the first of equal ones), or -1.
int SearchList(const std::vector<std::string> &entries, const std::string &typed, bool ignoreCase);

}  // namespace component
