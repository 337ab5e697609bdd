/*
 * Defines the fragments for random pages; without the header's extern declarations these const
 * objects would have internal linkage.
 */
#include "tests/support/MarkupPieces.h"

// A hex escape swallows any hex digits after it, so split the literal before one.
const char *const markupPieces[] = {
    "<cfquery>", "</cfquery>", "<cfscript>", "</cfscript>", "<script>", "</script>", "<style>", "</style>",
    "<!---", "--->", "<!--", "-->", "#", "##", "'", "\"", "<cfset ", "<cfif ", ">", "<cfoutput>", "</cfoutput>",
    " ", "select", "from", "var", "function", "/*", "*/", "//", "{", "}", "<div class=\"a\">", "</div>",
    "<cfinclude template=\"x\">", "abc", "\x82\xA0", "\xE9", "<![CDATA[", "color", "-", "<", "</", "<p>", "<br>",
    "<td>", "</td>", "<cfloop query=\"q\">", "</cfloop>", "=", "if", "return", "<cfdump var=\"#a#\">",
    "\x82<", "\x81\"", "\x82'", "\x81#"};
// Computed here because the header's array type has no bound.
const size_t markupPieceCount = sizeof markupPieces / sizeof markupPieces[0];
