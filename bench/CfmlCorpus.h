// A generated ColdFusion code base for benchmarks: pages that mix HTML,
// cfoutput, cfquery, cfscript, script and style blocks as real sites do.
#pragma once

#include <cstddef>
#include <string>

// Deterministic: the same size gives the same text on every run.
std::string MakeCfmlCorpus(size_t minimumBytes);

// Lines of one ColdFusion tag each (cfquery, cfset, cfinclude and the like),
// most with several attributes: the text that costs the most attribute checks.
std::string MakeTagDenseCorpus(size_t minimumBytes);

// Where the largest page of a corpus made by MakeCfmlCorpus lies in it.
struct CorpusPage {
    size_t start = 0;
    size_t length = 0;
};
CorpusPage LargestCorpusPage(const std::string &corpus);
