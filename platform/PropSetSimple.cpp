#include "platform/PropSetSimple.h"

bool PropSetSimple::Set(const char *key, const char *value) {
    const std::string name = key ? key : "";
    const std::string text = value ? value : "";
    auto found = values.find(name);
    if (found != values.end() && found->second == text)
        return false;
    values[name] = text;
    return true;
}

const char *PropSetSimple::Get(const char *key) const {
    auto found = values.find(key ? key : "");
    return found == values.end() ? "" : found->second.c_str();
}
