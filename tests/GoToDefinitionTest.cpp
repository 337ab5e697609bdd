// Going to a definition: what the name at the caret refers to, which file a
// component or custom tag names below the page's folder (and which names
// could lead out of it), and the menu command in the fake host, with real
// files on the stand-ins.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "assist/DefinitionTarget.h"
#include "plugin/DefinitionFile.h"
#include "plugin/PluginMenu.h"
#include "tests/support/AssistHarness.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Follows a jump to a definition through its three steps and then as a whole. DefinitionAt turns a
// line and a caret into a kind and a name, DefinitionFileParts turns these into folder and file
// names or refuses them with an empty list, and DefinitionFilePath joins the parts to a folder.
// The command tests run the menu entry on real files in a scratch folder, and observe where the
// caret ends, which file was opened and what the status bar says.
const char *KindName(DefinitionTarget::Kind kind) {
    switch (kind) {
    case DefinitionTarget::Kind::None: return "none";
    case DefinitionTarget::Kind::Function: return "function";
    case DefinitionTarget::Kind::Component: return "component";
    case DefinitionTarget::Kind::CustomTag: return "tag";
    }
    // Reached by a value outside the four kinds. The switch has no default, so a compiler can warn
    // when a new kind is not handled.
    return "?";
}

// The line holds one "|" for the caret.
std::string TargetOf(const std::string &lineWithCaret) {
    // The bar has to be present: its index is the caret, and the line is put together again
    // without it. "x = getTo|tal(1);" gives the caret 9 in "x = getTotal(1);".
    const size_t caret = lineWithCaret.find('|');
    const std::string line = lineWithCaret.substr(0, caret) + lineWithCaret.substr(caret + 1);
    const DefinitionTarget target = DefinitionAt(line.data(), static_cast<int>(line.size()), static_cast<int>(caret));
    // A target without a name gives the bare kind, so a case expects "none" with nothing after it.
    return std::string(KindName(target.kind)) + (target.name.empty() ? "" : " " + target.name);
}

TEST(DefinitionAt, TellsWhatTheNameAtTheCaretRefersTo) {
    // The caret counts as on a name at its start, inside it and right after its end. A function
    // loses its qualifier, as "this." shows, while a component keeps its whole dotted path
    // wherever the caret stands in it. createObject counts for the type "component" in either
    // case, not for "java". "../escapes" is still reported here, since refusing a path is left to
    // DefinitionFileParts.
    const std::pair<const char *, const char *> cases[] = {
        {"x = getTo|tal(1);", "function getTotal"},
        {"x = getTotal|(1);", "function getTotal"},
        {"x = |getTotal(1);", "function getTotal"},
        {"x = this.getT|otal();", "function getTotal"},
        {"<cfset x = getTotal(a|b)>", "function ab"},
        {"cart = new Ca|rt();", "component Cart"},
        {"cart = NEW shop.Ca|rt(id);", "component shop.Cart"},
        {"cart = new |shop.Cart();", "component shop.Cart"},
        {"c = createObject(\"component\", \"shop.Ca|rt\");", "component shop.Cart"},
        {"c = CreateObject( 'Component' , 'Ca|rt' );", "component Cart"},
        {"<cfcomponent extends=\"base.Do|cument\">", "component base.Document"},
        {"component extends='Ba|se' {", "component Base"},
        {"<cf_hea|der title=\"x\">", "tag header"},
        {"</cf_hea|der>", "tag header"},
        {"<cf_|header>", "tag header"},
        {"c = createObject(\"java\", \"java.util.Ha|shMap\");", "none"},
        {"x = \"just a str|ing\";", "none"},
        {"<cfset x = 1 |>", "none"},
        {"x = 12|3;", "none"},
        {"|", "none"},
        {"<cfcomponent extends=\"../escape|s\">", "component ../escapes"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TargetOf(c.first), c.second) << c.first;
}

TEST(DefinitionFileParts, StayBelowThePagesFolder) {
    struct Case {
        DefinitionTarget::Kind kind;
        const char *name;
        std::vector<std::string> parts;
    };
    using Kind = DefinitionTarget::Kind;
    // Dots in a component name separate folders, and the last part gets ".cfc": "shop.orders.Cart"
    // gives "shop", "orders", "Cart.cfc". A custom tag is one plain name with ".cfm", so a dot in
    // it is refused. An empty part, a slash, a backslash, a colon or a control character refuses
    // the whole name, not just its part. The literal "a\x01" "b" is split because the b would
    // otherwise be read as a hex digit of the escape.
    const Case cases[] = {
        {Kind::Component, "Cart", {"Cart.cfc"}},
        {Kind::Component, "shop.orders.Cart", {"shop", "orders", "Cart.cfc"}},
        {Kind::CustomTag, "header", {"header.cfm"}},
        {Kind::Component, "..Cart", {}},
        {Kind::Component, "shop..Cart", {}},
        {Kind::Component, "../Cart", {}},
        {Kind::Component, "/etc/passwd", {}},
        {Kind::Component, "C:\\Windows\\x", {}},
        {Kind::Component, "\\\\server\\share", {}},
        {Kind::Component, "Cart.", {}},
        {Kind::Component, "", {}},
        {Kind::Component, "a\x01" "b", {}},
        {Kind::CustomTag, "a.b", {}},
        {Kind::CustomTag, "..", {}},
        {Kind::Function, "Cart", {}},
    };
    for (const Case &c : cases) {
        DefinitionTarget target;
        target.kind = c.kind;
        target.name = c.name;
        EXPECT_EQ(DefinitionFileParts(target), c.parts) << c.name;
    }
}

TEST(DefinitionFilePath, JoinsThePartsBelowTheFolder) {
    const WideText folder = WIDE_TEXT("pages");
    EXPECT_EQ(DefinitionFilePath(folder, {"shop", "Cart.cfc"}), InFolder(InFolder(folder, WIDE_TEXT("shop")), WIDE_TEXT("Cart.cfc")));
    // A folder joined with an empty name beforehand must lead to the same path as the plain
    // folder, without a doubled separator.
    EXPECT_EQ(DefinitionFilePath(InFolder(folder, WIDE_TEXT("")), {"Cart.cfc"}), InFolder(folder, WIDE_TEXT("Cart.cfc")));
    // The parts are UTF-8 and the path is wide text: the bytes C3 B6 become U+00F6.
    EXPECT_EQ(DefinitionFilePath(folder, {"K\xC3\xB6rbchen.cfc"}), InFolder(folder, WIDE_TEXT("K\u00F6rbchen.cfc")));
    // Without a folder, without parts, or with a lone lead byte that is not valid UTF-8, the
    // result is an empty path and not a partial one.
    EXPECT_EQ(DefinitionFilePath(WideText(), {"Cart.cfc"}), WideText());
    EXPECT_EQ(DefinitionFilePath(folder, {}), WideText());
    EXPECT_EQ(DefinitionFilePath(folder, {"\xC3"}), WideText()) << "not UTF-8";
}

class GoToDefinitionCommand : public AssistTest {
protected:
    void SetUp() override {
        // The base class is set up first and torn down last, so the host exists as long as the
        // scratch files do.
        AssistTest::SetUp();
        // mkdtemp writes the generated name over the X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/brindlewick-definition-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        std::filesystem::create_directories(folder / "shop");
        WriteFile(folder / "Cart.cfc", cartText);
        // The file starts with a UTF-8 byte order mark and a comment line of 18 characters with
        // its line end, so the component begins at 18 when the mark is not counted.
        WriteFile(folder / "shop" / "Order.cfc", "\xEF\xBB\xBF<!--- orders --->\n<cfcomponent>\n</cfcomponent>\n");
        WriteFile(folder / "header.cfm", "<h1>head</h1>\n");
        // This makes the scratch folder the folder of the current page.
        host.currentDirectory = Widen(folder.string());
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        AssistTest::TearDown();
    }
    void Run() {
        // A test may run several pages in one host, so the traces of the previous run are removed
        // before the command.
        host.openedFiles.clear();
        host.statusText.clear();
        host.RunMenuCommand(menuGoToDefinition);
    }
    std::u16string Opened(const std::filesystem::path &file) const { return Widen(file.string()); }

    // The comment line takes 10 characters with its line end, which puts the declaration at
    // position 10 and not at the start.
    static constexpr const char *cartText = "// a cart\ncomponent accessors=true {\n  function add() {}\n}\n";
    std::filesystem::path folder;
};

TEST_F(GoToDefinitionCommand, MovesToAFunctionOfThePageAboveOrBelow) {
    const std::string page =
        "<cfscript>\nfunction first() {}\nx = sec|ond(first());\nfunction second(a) {}\n</cfscript>\n";
    Open(page);
    Run();
    // page still contains the caret bar, which stands before the definition and is not in the
    // document, hence the minus one. Searching for "second(a)" finds the definition and not the
    // call.
    EXPECT_EQ(host.caret, static_cast<int>(page.find("second(a)")) - 1);
    EXPECT_TRUE(host.openedFiles.empty());
    EXPECT_TRUE(host.statusText.empty());

    // The definition is found although the call spells it in another case, and here it lies above
    // the call. The caret goes to the value of the name attribute, right after its opening quote.
    Open("<cffunction name=\"tagged\"></cffunction>\n<cfset y = TAGGED|()>\n");
    Run();
    EXPECT_EQ(host.caret, static_cast<int>(std::string("<cffunction name=\"").size()));
}

TEST_F(GoToDefinitionCommand, OpensTheComponentOrTagBesideThePage) {
    struct Case {
        const char *page;
        std::filesystem::path file;
        int caret;
    };
    // The caret values come from the files written in SetUp: 10 behind the comment line of
    // Cart.cfc, 18 behind that of Order.cfc, and 0 for the custom tag, whose file opens at its
    // start.
    const Case cases[] = {
        {"<cfscript>\nc = new Ca|rt();\n</cfscript>\n", folder / "Cart.cfc", 10},
        {"<cfset o = createObject(\"component\", \"shop.Ord|er\")>\n", folder / "shop" / "Order.cfc", 18},
        {"<cfcomponent extends=\"Ca|rt\">\n</cfcomponent>\n", folder / "Cart.cfc", 10},
        {"<cf_head|er>\n", folder / "header.cfm", 0},
    };
    for (const Case &c : cases) {
        Open(c.page);
        Run();
        // Has to stop the test when nothing was opened, since the next line reads the first entry.
        ASSERT_EQ(host.openedFiles.size(), 1u) << c.page;
        EXPECT_EQ(host.openedFiles[0], Opened(c.file)) << c.page;
        EXPECT_EQ(host.caret, c.caret) << c.page << ": the declaration, the byte order mark not counted";
        EXPECT_TRUE(host.statusText.empty()) << c.page;
    }
}

TEST_F(GoToDefinitionCommand, SaysInTheStatusBarWhenThereIsNothingToGoTo) {
    struct Case {
        const char *page;
        const char16_t *status;
    };
    // A refused name such as "../Cart" is quoted as it was written, because no file name was
    // derived from it, whereas a missing file is named with its extension. A folder "shop" exists,
    // but "new shop()" asks for shop.cfc, which does not.
    const Case cases[] = {
        {"<cfscript>\nx = unkn|own();\n</cfscript>\n", u"Go to definition: unknown is not defined in this page"},
        {"<cfscript>\nc = new Mis|sing();\n</cfscript>\n", u"Go to definition: Missing.cfc is not in this page's folder"},
        {"<cfscript>\nc = new sh|op();\n</cfscript>\n", u"Go to definition: shop.cfc is not in this page's folder"},
        {"<cfcomponent extends=\"../Ca|rt\">\n", u"Go to definition: \"../Cart\" names no file in this page's folder"},
        {"<cfset x = 1 |>\n", u"Go to definition: no name at the caret"},
    };
    for (const Case &c : cases) {
        Open(c.page);
        Run();
        EXPECT_TRUE(host.openedFiles.empty()) << c.page;
        EXPECT_EQ(host.statusText, c.status) << c.page;
    }
}

TEST_F(GoToDefinitionCommand, APageWithoutAFolderOpensNothing) {
    // Cart.cfc does exist in the scratch folder, so opening nothing shows that the search depends
    // on the page's folder. The message is the same as for a missing file.
    host.currentDirectory.clear();
    Open("<cfscript>\nc = new Ca|rt();\n</cfscript>\n");
    Run();
    EXPECT_TRUE(host.openedFiles.empty());
    EXPECT_EQ(host.statusText, u"Go to definition: Cart.cfc is not in this page's folder");
}

TEST_F(GoToDefinitionCommand, AnotherLanguageIsNotAsked) {
    Open("<cfscript>\nc = new Ca|rt();\n</cfscript>\n");
    // Page and caret are the ones that open Cart.cfc in an earlier test, so the lexer alone makes
    // the difference.
    host.lexer = nullptr;  // the view's document has no lexer of ours
    Run();
    EXPECT_TRUE(host.openedFiles.empty());
    EXPECT_EQ(host.statusText, u"Go to definition: not a ColdFusion page");
}

}  // namespace
