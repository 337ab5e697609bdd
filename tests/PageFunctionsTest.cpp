// The page's own definitions: tag and script forms, nesting, comments and
// strings that only look like definitions, and the bound on huge pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assist/PageFunctions.h"

namespace {

// Feeds whole pages to ParsePageDefinitions and checks the definitions it returns. Outline writes
// each definition as one line of text, with KindName giving the word for its kind, so a case can
// state kind, nesting, order and arguments as a plain list of strings. Positions, the lookup by
// name, and the two limits do not appear in those lines and have tests of their own.
const char *KindName(PageDefinition::Kind kind) {
    switch (kind) {
    case PageDefinition::Kind::Component: return "component";
    case PageDefinition::Kind::Interface: return "interface";
    case PageDefinition::Kind::Property: return "property";
    case PageDefinition::Kind::Function: return "function";
    case PageDefinition::Kind::Query: return "query";
    }
    // Reached only by a value without a case above; a kind added to the enum shows up in the
    // outlines as "?" until it gets one.
    return "?";
}

// One line per definition: indentation by depth, kind, access, type, name,
// arguments ("required type name = default"), extends.
std::vector<std::string> Outline(const PageDefinitions &definitions) {
    std::vector<std::string> lines;
    for (const PageDefinition &item : definitions.items) {
        // Two blanks for each level, so a query inside a function inside a component, at depth 2,
        // is indented by four.
        std::string line(static_cast<size_t>(item.depth) * 2, ' ');
        line += KindName(item.kind);
        if (!item.access.empty())
            line += " " + item.access;
        if (!item.type.empty())
            line += " " + item.type;
        if (!item.name.empty())
            line += " " + item.name;
        // Functions get their parentheses even without arguments, as in "function private Save()";
        // the other kinds have none.
        if (item.kind == PageDefinition::Kind::Function) {
            line += "(";
            for (size_t i = 0; i < item.arguments.size(); ++i) {
                const PageArgument &argument = item.arguments[i];
                line += i ? ", " : "";
                line += argument.required ? "required " : "";
                line += argument.type.empty() ? "" : argument.type + " ";
                line += argument.name;
                // The default is printed as the parser kept it, which differs by form: the tag's
                // default="0.2" comes out with its quotes, the script's rate = 0.2 without.
                line += argument.defaultValue.empty() ? "" : " = " + argument.defaultValue;
            }
            line += ")";
        }
        if (!item.extends.empty())
            line += " extends " + item.extends;
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> OutlineOf(const std::string &text, bool scriptComponent) {
    return Outline(ParsePageDefinitions(text.data(), text.size(), scriptComponent));
}

struct PageCase {
    const char *what;
    // True has the page read as script from its first byte. With false, script counts only inside
    // cfscript, so a bare "function looksLikeScript() {}" gives no definitions.
    bool scriptComponent;
    std::string text;
    std::vector<std::string> outline;
};

TEST(PageDefinitions, GiveEachPageItsOutline) {
    // Some rows hold rules that are easy to miss. A function expression assigned to a variable is
    // not listed, and neither is obj.function. Commas inside a quoted default or a nested call do
    // not split the arguments: b = "x,y" and c = max(1, 2) each stay one argument. A cffunction
    // without a name is dropped, and the cfargument after it goes to "first", which is still open.
    // A cfargument outside any function is ignored.
    const PageCase cases[] = {
        {"tag component", false,
         "<cfcomponent displayname=\"Invoice\" extends=\"base.Document\">\n"
         "  <cfproperty name=\"total\" type=\"numeric\">\n"
         "  <cffunction name=\"getTotal\" access=\"public\" returntype=\"numeric\">\n"
         "    <cfargument name=\"withTax\" type=\"boolean\" required=\"true\">\n"
         "    <cfargument name=\"rate\" type=\"numeric\" default=\"0.2\">\n"
         "    <cfargument name=\"note\">\n"
         "    <cfquery name=\"lines\" datasource=\"d\">SELECT 1</cfquery>\n"
         "  </cffunction>\n"
         "  <CFFUNCTION NAME='Save' ACCESS='Private'/>\n"
         "</cfcomponent>\n",
         {"component Invoice extends base.Document", "  property numeric total",
          "  function public numeric getTotal(required boolean withTax, numeric rate = \"0.2\", note)",
          "    query lines", "  function private Save()"}},
        {"script component", true,
         "/** An invoice. */\n"
         "component extends=\"base.Document\" accessors=true {\n"
         "  property name=\"total\" type=\"numeric\";\n"
         "  property string customer;\n"
         "  public numeric function getTotal(required boolean withTax, numeric rate = 0.2, note) {\n"
         "    var f = function(x) { return x; };\n"
         "    return 1;\n"
         "  }\n"
         "  private static void function reset() output=false {}\n"
         "  function untyped(a, b = \"x,y\", c = max(1, 2)) {}\n"
         "}\n",
         {"component extends base.Document", "  property numeric total", "  property string customer",
          "  function public numeric getTotal(required boolean withTax, numeric rate = 0.2, note)",
          "  function private void reset()", "  function untyped(a, b = \"x,y\", c = max(1, 2))"}},
        {"script interface", true,
         "interface displayname=\"Shape\" {\n  numeric function area();\n  function name();\n}\n",
         {"interface Shape", "  function numeric area()", "  function name()"}},
        {"cfscript in a page, nested functions", false,
         "<html><cfscript>\n"
         "function outer(string a) {\n"
         "  function inner() { if (x) { y(); } }\n"
         "  return inner();\n"
         "}\n"
         "string function after() {}\n"
         "</cfscript>\n"
         "<cffunction name=\"tagged\"><cfscript>function deep() {}</cfscript></cffunction>\n"
         "<cfquery name=\"top\">SELECT 2</cfquery></html>\n",
         {"function outer(string a)", "  function inner()", "function string after()", "function tagged()",
          "  function deep()", "query top"}},
        {"comments and strings that look like definitions", false,
         "<!--- <cffunction name=\"commented\"> <!--- nested ---> <cffunction name=\"stillCommented\"> --->\n"
         "<cfset s = \"<cffunction name='inString'>\">\n"
         "<cfscript>\n"
         "  // function lineComment() {}\n"
         "  /* function blockComment() {} */\n"
         "  s = \"function inString() {}\";\n"
         "  t = 'function alsoInString() {}';\n"
         "  obj.function = 1;\n"
         "  function real() {}\n"
         "</cfscript>\n"
         "function notScript() {}\n"
         "<script>function javascript() {}</script>\n",
         {"function real()"}},
        {"an unclosed function tag and a function without a name", false,
         "<cffunction name=\"first\">\n<cffunction>\n<cfargument name=\"a\">\n", {"function first(a)"}},
        {"a cfargument outside any function", false, "<cfargument name=\"loose\">\n<cffunction name=\"f\"/>\n",
         {"function f()"}},
        {"a script page that is no component", false, "function looksLikeScript() {}\n", {}},
    };
    for (const PageCase &c : cases)
        EXPECT_EQ(OutlineOf(c.text, c.scriptComponent), c.outline) << c.what;
}

TEST(PageDefinitions, PositionsAreTheNamesFirstByte) {
    const std::string text =
        "<cffunction name=\"tagged\">\n</cffunction>\n<cfscript>\npublic string function scripted() {}\n"
        "</cfscript>\n<cfquery name='q'></cfquery>\n";
    const PageDefinitions definitions = ParsePageDefinitions(text.data(), text.size(), false);
    // Stops the test before the three fixed indexes below are used.
    ASSERT_EQ(definitions.items.size(), 3u);
    EXPECT_EQ(definitions.items[0].position, static_cast<int>(text.find("tagged")));
    EXPECT_EQ(definitions.items[1].position, static_cast<int>(text.find("scripted")));
    // The quote is part of the search because a bare "q" would be found earlier, in the tag name
    // cfquery.
    EXPECT_EQ(definitions.items[2].position, static_cast<int>(text.find("q'")));
}

TEST(PageDefinitions, FindFunctionIgnoresCase) {
    const std::string text = "<cfscript>function getName() {}\nfunction GetName() {}</cfscript>";
    const PageDefinitions definitions = ParsePageDefinitions(text.data(), text.size(), false);
    // Both spellings match the lower-case name, and the result keeps the spelling the page uses. A
    // name that is not there gives null.
    const PageDefinition *found = definitions.FindFunction("getname");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name, "getName");  // the first of the two
    EXPECT_EQ(definitions.FindFunction("other"), nullptr);
}

TEST(PageDefinitions, UnterminatedPiecesEndAtThePagesEnd) {
    // The texts break off inside a quoted name, before an attribute's value, in a nested comment,
    // in an argument list, in a block comment, after a keyword and within a tag's name.
    const char *const texts[] = {
        "<cffunction name=\"a", "<cffunction name=", "<!--- <!--- --->", "<cfscript>function f(a, \"b",
        "<cfscript>function f(", "<cfscript>/* function g() {}", "<cfscript>function", "<", "<cf",
    };
    for (const char *text : texts) {
        const std::string page(text);
        const PageDefinitions definitions = ParsePageDefinitions(page.data(), page.size(), false);
        // Finding nothing is fine here. What is found must not lie past the page's end, though a
        // position equal to the size is allowed.
        for (const PageDefinition &item : definitions.items)
            EXPECT_LE(item.position, static_cast<int>(page.size())) << text;
    }
    // A name cut off before its closing quote still counts, with the characters up to the page's
    // end.
    const std::string half = "<cffunction name=\"a";
    EXPECT_EQ(OutlineOf(half, false), std::vector<std::string>{"function a()"});
}

TEST(PageDefinitions, HugePagesAreReadOnlyUpToTheLimit) {
    const std::string function = "<cffunction name=\"f\"></cffunction>\n";
    std::string page;
    page.reserve(5u << 20);
    const std::string filler(1000, 'x');
    // Each round adds 1001 bytes and the last one starts below pageReadLimit - 2000, so the page
    // ends up less than pageReadLimit - 999 bytes long. The definition of "last", 38 bytes with
    // its line break, therefore lies wholly before the limit.
    while (page.size() < pageReadLimit - 2000)
        page += filler + "\n";
    page += "<cffunction name=\"last\"></cffunction>\n";
    // Fills the page up to 5242880 bytes, so the test needs pageReadLimit to be smaller. The first
    // few of these definitions still lie before the limit and may be found, which is why the check
    // below looks at positions and not at the name "beyond".
    while (page.size() < (5u << 20))
        page += "<cffunction name=\"beyond\"></cffunction>\n";
    const PageDefinitions definitions = ParsePageDefinitions(page.data(), page.size(), false);
    EXPECT_TRUE(definitions.cut);
    ASSERT_NE(definitions.FindFunction("last"), nullptr);
    for (const PageDefinition &item : definitions.items)
        EXPECT_LT(static_cast<size_t>(item.position), pageReadLimit);

    // A page of nothing but definitions keeps the first pageDefinitionLimit.
    std::string many;
    // Ten more than are kept. Each definition takes 35 bytes, so pageDefinitionLimit times 35 has
    // to stay within pageReadLimit, or reading would stop first and the count would fall short.
    for (size_t i = 0; i < pageDefinitionLimit + 10; ++i)
        many += function;
    const PageDefinitions kept = ParsePageDefinitions(many.data(), many.size(), false);
    EXPECT_EQ(kept.items.size(), pageDefinitionLimit);
    // The same flag reports both limits, the bytes read and the definitions kept.
    EXPECT_TRUE(kept.cut);
}

}  // namespace
