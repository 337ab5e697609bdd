// What a tag's end does besides folding, and how its body reads, by its
// name: decided once at the tag's start instead of by comparing the name
// again at its ">".
#pragma once

enum class TagRegion : unsigned char { none, query, output, cfScript, script, styleSheet };

struct TagRole {
    bool encloses = false;    // not a void tag: its opening raises the fold level, its closing lowers it
    bool expression = false;  // its body is one expression rather than attributes
    TagRegion region = TagRegion::none;
};

// The role of a ColdFusion tag name, or of an HTML one, as the walk keeps
// them (lower-cased). The empty name, that of no tag, has the default role.
TagRole CfTagRole(const char *name);
TagRole HtmlTagRole(const char *name);
