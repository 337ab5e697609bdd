/*
 * Reads the lexer's configuration out of its XML text by plain string search, without an XML
 * parser, and writes the resulting keyword sets out as lines. Parsing makes two passes over the
 * same text, one for the Keywords elements and one for the styles, and then joins both into the
 * sets, so the joining must come last. Element texts and attribute values go through one entity
 * decoder, and class names become set numbers through one table. A missing Language element or end
 * tag throws, while unknown keyword classes are skipped.
 */
#include "tests/support/LanguageConfig.h"

#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace {

// The position in this table is the set number, so the order must stay the host's: "type1" is 2.
const char *const keywordClasses[LanguageConfig::keywordSetCount] = {
    "instre1", "instre2", "type1", "type2", "type3", "type4", "type5", "type6", "type7"};

// One pass, without looking again at what was decoded: "&amp;lt;" gives "&lt;" and not "<". An
// ampersand that starts none of the listed codes, as in "&#10;", is copied as it stands.
std::string DecodeEntities(const std::string &text) {
    static const std::pair<const char *, char> entities[] = {
        {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string decoded;
    for (size_t pos = 0; pos < text.size();) {
        bool replaced = false;
        for (const auto &entity : entities) {
            const std::string code = entity.first;
            if (text.compare(pos, code.size(), code) == 0) {
                decoded += entity.second;
                pos += code.size();
                replaced = true;
                break;
            }
        }
        if (!replaced)
            decoded += text[pos++];
    }
    return decoded;
}

// The value of attribute `name` in the start tag `tag`, decoded; empty when absent.
std::string Attribute(const std::string &tag, const std::string &name) {
    // The leading blank keeps a name from matching the end of a longer one: "name" is not found in
    // " nickname=".
    const std::string key = " " + name + "=";
    const size_t at = tag.find(key);
    if (at == std::string::npos)
        return "";
    const size_t open = at + key.size();
    if (open >= tag.size())
        return "";
    // The value ends at the same quote character that opened it, so the other kind may stand
    // inside.
    const size_t close = tag.find(tag[open], open + 1);
    if (close == std::string::npos)
        return "";
    return DecodeEntities(tag.substr(open + 1, close - open - 1));
}

// Start tags of `element` in order; each call advances `pos` past the tag.
bool NextStartTag(const std::string &xml, const std::string &element, size_t &pos,
                  std::string &tag) {
    const std::string opener = "<" + element;
    for (;;) {
        const size_t start = xml.find(opener, pos);
        if (start == std::string::npos)
            return false;
        const size_t after = start + opener.size();
        // The element's name must end here, or "<Languages>" would pass for "Language".
        if (after < xml.size() && (xml[after] == ' ' || xml[after] == '>' || xml[after] == '/')) {
            const size_t end = xml.find('>', after);
            if (end == std::string::npos)
                return false;
            tag = xml.substr(start, end - start + 1);
            pos = end + 1;
            return true;
        }
        pos = after;
    }
}

bool SelfClosing(const std::string &tag) {
    return tag.size() >= 2 && tag[tag.size() - 2] == '/';
}

// When a class has two elements with text, the later one replaces the earlier. After each, `pos`
// rests on the end tag, which the next search passes over because "</" does not match the opener.
void ReadKeywords(const std::string &xml, LanguageConfig &config) {
    size_t pos = 0;
    std::string tag;
    while (NextStartTag(xml, "Keywords", pos, tag)) {
        const int number = KeywordSetNumber(Attribute(tag, "name"));
        if (number < 0 || SelfClosing(tag))
            continue;
        const size_t end = xml.find("</Keywords>", pos);
        if (end == std::string::npos)
            throw std::runtime_error("unterminated Keywords element");
        config.keywordElements[number] = DecodeEntities(xml.substr(pos, end - pos));
        pos = end;
    }
}

void ReadStyles(const std::string &xml, LanguageConfig &config) {
    size_t pos = 0;
    std::string tag;
    while (NextStartTag(xml, "WordsStyle", pos, tag)) {
        StyleEntry style;
        // std::stoi throws std::invalid_argument when the attribute is absent, so every style
        // needs a number.
        style.styleId = std::stoi(Attribute(tag, "styleID"));
        style.name = Attribute(tag, "name");
        style.foreground = Attribute(tag, "fgColor");
        style.background = Attribute(tag, "bgColor");
        const std::string fontStyle = Attribute(tag, "fontStyle");
        style.fontStyle = fontStyle.empty() ? 0 : std::stoi(fontStyle);
        style.keywordClass = Attribute(tag, "keywordClass");
        const std::string colorStyle = Attribute(tag, "colorStyle");
        style.colorStyle = colorStyle.empty() ? 3 : std::stoi(colorStyle);
        if (!SelfClosing(tag)) {
            const size_t end = xml.find("</WordsStyle>", pos);
            if (end == std::string::npos)
                throw std::runtime_error("unterminated WordsStyle element");
            style.text = DecodeEntities(xml.substr(pos, end - pos));
            pos = end;
        }
        config.styles.push_back(style);
    }
}

// What the editor sends: a set only through a style that names its class.
void DeriveKeywordSets(LanguageConfig &config) {
    // A style of class "type1" with the text "a", and a Keywords element holding "b c", make
    // keywordSets[2] "a b c". When two styles name the same class, the later one wins.
    for (const StyleEntry &style : config.styles) {
        const int number = KeywordSetNumber(style.keywordClass);
        if (number >= 0)
            config.keywordSets[number] = style.text + " " + config.keywordElements[number];
    }
}

}  // namespace

int KeywordSetNumber(const std::string &keywordClass) {
    for (int n = 0; n < LanguageConfig::keywordSetCount; ++n) {
        if (keywordClass == keywordClasses[n])
            return n;
    }
    return -1;
}

LanguageConfig ParseLanguageConfig(const std::string &xml) {
    LanguageConfig config;
    size_t pos = 0;
    std::string tag;
    if (!NextStartTag(xml, "Language", pos, tag))
        throw std::runtime_error("no Language element");
    config.name = Attribute(tag, "name");
    config.extensions = Attribute(tag, "ext");
    ReadKeywords(xml, config);
    ReadStyles(xml, config);
    DeriveKeywordSets(config);
    return config;
}

LanguageConfig LoadLanguageConfig(const std::string &path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << file.rdbuf();
    return ParseLanguageConfig(text.str());
}

#ifndef BRINDLEWICK_SOURCE_DIR
// Programs built without the definition are expected to run from the source tree.
#define BRINDLEWICK_SOURCE_DIR "."
#endif

std::string DefaultLanguageConfigPath() {
    return BRINDLEWICK_SOURCE_DIR "/data/Brindlewick.xml";
}

void WriteKeywordSets(const LanguageConfig &config, std::ostream &out) {
    // Each set is copied, so the configuration keeps its line breaks. An empty set still writes
    // its empty line, which keeps the line numbers in step with the set numbers.
    for (std::string set : config.keywordSets) {
        // Line breaks separate words for the lexer as blanks do.
        for (char &ch : set)
            if (ch == '\r' || ch == '\n')
                ch = ' ';
        out << set << '\n';
    }
}

void WriteKeywordSetsFile(const std::string &configPath, const std::string &outputPath) {
    // Loaded before the output is opened, so a configuration that cannot be read leaves an
    // existing output file as it was.
    const LanguageConfig config = LoadLanguageConfig(configPath);
    std::ofstream out(outputPath, std::ios::binary);
    WriteKeywordSets(config, out);
    // Closing flushes what is still buffered; only then does the stream's state tell of a failed
    // last write.
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + outputPath);
}

std::vector<std::string> SplitWords(const std::string &text) {
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}
