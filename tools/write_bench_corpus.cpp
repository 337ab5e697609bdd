// Writes the benchmarks' generated ColdFusion text to files, for programs
// outside the project's own benchmarks (the speed anchors of
// scripts/anchor-figures.sh): the mixed code base, its largest page alone,
// and the lines dense with ColdFusion tags.
//
//   write_bench_corpus FOLDER [MEGABYTES]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/CfmlCorpus.h"

namespace {

bool WriteText(const std::string &path, const std::string &text) {
    FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: write_bench_corpus FOLDER [MEGABYTES]\n");
        return 2;
    }
    const std::string folder = argv[1];
    const double megabytes = argc == 3 ? std::atof(argv[2]) : 8.8;
    if (!(megabytes > 0 && megabytes <= 512)) {
        std::fprintf(stderr, "write_bench_corpus: MEGABYTES must lie between 0 and 512\n");
        return 2;
    }
    const std::string corpus = MakeCfmlCorpus(static_cast<size_t>(megabytes * 1e6));
    const CorpusPage page = LargestCorpusPage(corpus);
    const bool written = WriteText(folder + "/corpus.cfm", corpus) &&
                         WriteText(folder + "/largest-page.cfm", corpus.substr(page.start, page.length)) &&
                         WriteText(folder + "/tag-dense.cfm", MakeTagDenseCorpus(1 << 20));
    if (!written) {
        std::fprintf(stderr, "write_bench_corpus: cannot write into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
