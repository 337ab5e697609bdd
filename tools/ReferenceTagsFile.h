// Reads the line-based tag facts of data/reference-tags.tsv (the format is
// described at the top of that file and in tools/convert_reference_tags.py).
#pragma once

#include <istream>
#include <string>
#include <vector>

struct AttributeFacts {
    std::string name;
    std::string type;
    bool required = false;
    std::vector<std::string> values;
};

struct TagFacts {
    std::string name;
    std::vector<AttributeFacts> attributes;
};

// Throws std::runtime_error naming the line when the text does not follow the
// format, so that a broken data file stops the build instead of shipping a
// database with holes.
std::vector<TagFacts> ReadReferenceTags(std::istream &input);
