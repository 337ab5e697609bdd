// Key/value properties handed to a lexer by the host.
#pragma once

#include <map>
#include <string>

class PropSetSimple {
public:
    // Stores the pair; answers false when the key already held exactly this value.
    bool Set(const char *key, const char *value);
    // The value for the key, or the empty text when the key was never set.
    const char *Get(const char *key) const;

private:
    std::map<std::string, std::string> values;
};
