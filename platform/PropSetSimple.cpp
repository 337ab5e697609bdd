#include "platform/PropSetSimple.h"

#include <utility>

bool PropSetSimple::Set(const char *key, const char *value) {
    const std::string name = key ? key : "";
    std::string text = value ? value : "";
    auto found = values.find(name);
    if (found != values.end() && found->second == text)
        return false;
    // Once the entry exists the move cannot fail, so a failure changes nothing.
    values[name] = std::move(text);
    return true;
}

const char *PropSetSimple::Get(const char *key) const {
    auto found = values.find(key ? key : "");
    return found == values.end() ? "" : found->second.c_str();
}
