// brindlewick-render: styles a ColdFusion file with the plug-in's own lexer,
// the keyword sets of its language configuration and its reference database,
// and writes it as a page, as terminal colours, or as the raw styles.
//
//   brindlewick-render [--html | --ansi | --styles] [--config XML] [--database DB3] FILE
//
// Without a choice it writes terminal colours to a terminal and a page
// anywhere else. Exit status: 0 done, 1 the lexer failed, 2 a file could not
// be read or the command line is wrong.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>

#include "tools/render/Output.h"
#include "tools/render/StyledFile.h"
#include "tools/render/TextPieces.h"

namespace {

const char program[] = "brindlewick-render";
const long long progressThreshold = 10LL * 1024 * 1024;

enum class Format { Chosen, Html, Ansi, Styles };

struct Options {
    Format format = Format::Chosen;
    std::string config;
    std::string database;
    std::string file;
};

// Names and arguments come from the command line and may hold controls;
// they reach a terminal only made visible.
int Usage(const std::string &problem) {
    std::cerr << program << ": " << Printable(problem) << "\n"
              << "usage: " << program << " [--html | --ansi | --styles] [--config XML] [--database DB3] FILE\n";
    return 2;
}

int Fail(const std::string &what, const std::string &path, const std::string &reason) {
    std::cerr << program << ": cannot read " << (what.empty() ? "" : what + " ") << Printable(path) << ": "
              << Printable(reason) << "\n";
    return 2;
}

bool Exists(const std::string &path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

// Beside an installed program the data is in ../share/brindlewick; in the
// build tree, where the build put it.
std::string DefaultPath(const std::string &installedName, const std::string &buildPath) {
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length > 0) {
        std::string folder(self, static_cast<size_t>(length));
        folder = folder.substr(0, folder.find_last_of('/'));
        const std::string installed = folder + "/../share/brindlewick/" + installedName;
        if (Exists(installed))
            return installed;
    }
    return buildPath;
}

// Opening a FIFO or a device blocks, or never ends reading, so only a
// regular file is opened; the open itself does not wait, in case the name was
// given to something else since, and the type is checked again on what was
// opened. Answers the descriptor, or -1 and an error text.
int OpenRegularFile(const std::string &path, struct stat &status, std::string &error) {
    if (stat(path.c_str(), &status) != 0) {
        error = std::strerror(errno);
        return -1;
    }
    if (!S_ISREG(status.st_mode)) {
        error = "not a regular file";
        return -1;
    }
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        error = std::strerror(errno);
        return -1;
    }
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        error = "not a regular file";
        return -1;
    }
    return descriptor;
}

// A regular file that can be opened for reading, or an error text.
bool CanRead(const std::string &path, std::string &error) {
    struct stat status;
    const int descriptor = OpenRegularFile(path, status, error);
    if (descriptor < 0)
        return false;
    close(descriptor);
    return true;
}

// The whole file, or an error text.
bool ReadFile(const std::string &path, std::string &contents, std::string &error) {
    struct stat status;
    const int descriptor = OpenRegularFile(path, status, error);
    if (descriptor < 0)
        return false;
    if (status.st_size >= largestDocument) {
        close(descriptor);
        error = "larger than the 1 GiB an editor document can hold";
        return false;
    }
    FILE *file = fdopen(descriptor, "rb");
    if (!file) {
        error = std::strerror(errno);
        close(descriptor);
        return false;
    }
    contents.resize(static_cast<size_t>(status.st_size));
    const size_t got = contents.empty() ? 0 : fread(&contents[0], 1, contents.size(), file);
    const bool failed = ferror(file) != 0;
    fclose(file);
    if (failed) {
        error = std::strerror(EIO);
        return false;
    }
    contents.resize(got);
    return true;
}

bool ParseOptions(int argc, char **argv, Options &options, std::string &problem) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--html") {
            options.format = Format::Html;
        } else if (argument == "--ansi") {
            options.format = Format::Ansi;
        } else if (argument == "--styles") {
            options.format = Format::Styles;
        } else if (argument == "--config" || argument == "--database") {
            if (i + 1 >= argc) {
                problem = argument + " needs a path";
                return false;
            }
            (argument == "--config" ? options.config : options.database) = argv[++i];
        } else if (argument == "--help" || argument == "-h") {
            problem = "styles a ColdFusion file with the plug-in's lexer";
            return false;
        } else if (!argument.empty() && argument[0] == '-' && argument != "-") {
            problem = "unknown option " + argument;
            return false;
        } else if (options.file.empty()) {
            options.file = argument;
        } else {
            problem = "one file at a time";
            return false;
        }
    }
    if (options.file.empty()) {
        problem = "no file given";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char **argv) {
    Options options;
    std::string problem;
    if (!ParseOptions(argc, argv, options, problem))
        return Usage(problem);
    if (options.config.empty())
        options.config = DefaultPath("Brindlewick.xml", BRINDLEWICK_SOURCE_DIR "/data/Brindlewick.xml");
    if (options.database.empty())
        options.database = DefaultPath("Brindlewick.db3", BRINDLEWICK_BINARY_DIR "/data/Brindlewick.db3");
    if (options.format == Format::Chosen)
        options.format = isatty(STDOUT_FILENO) ? Format::Ansi : Format::Html;

    StyleSources sources;
    std::string error;
    if (!CanRead(options.config, error))
        return Fail("the language configuration", options.config, error);
    try {
        sources.config = LoadLanguageConfig(options.config);
    } catch (const std::exception &error) {
        std::string reason = error.what();
        return Fail("the language configuration", options.config, reason.substr(0, reason.find('\n')));
    }
    // Opened later as the plug-in opens it; here only checked to be there.
    if (!CanRead(options.database, error))
        return Fail("the reference database", options.database, error);
    sources.databasePath = options.database;

    std::string text;
    if (!ReadFile(options.file, text, error))
        return Fail("", options.file, error);

    const bool showProgress = static_cast<long long>(text.size()) > progressThreshold;
    const bool toTerminal = isatty(STDERR_FILENO);
    const long long total = static_cast<long long>(text.size());
    if (showProgress && !toTerminal)
        std::cerr << program << ": styling " << Printable(options.file) << " (" << total / (1024 * 1024) << " MB)\n";

    MemoryDocument document(std::move(text));
    const bool styled = StyleDocument(document, sources, [&](long long done) {
        if (showProgress && toTerminal)
            std::cerr << "\r" << program << ": styling " << Printable(options.file) << " " << done * 100 / total << "%"
                      << std::flush;
    });
    if (showProgress && toTerminal)
        std::cerr << "\n";
    if (!styled) {
        std::cerr << program << ": the lexer reported an error on " << Printable(options.file) << "\n";
        return 1;
    }

    std::ios::sync_with_stdio(false);
    switch (options.format) {
    case Format::Html:
        WriteHtml(std::cout, document, sources.config, options.file.substr(options.file.find_last_of('/') + 1));
        break;
    case Format::Ansi: WriteAnsi(std::cout, document, sources.config); break;
    default: WriteStyles(std::cout, document); break;
    }
    std::cout.flush();
    return std::cout ? 0 : 1;
}
