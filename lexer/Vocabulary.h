// The texts the engine compares document text and tag names against.
// Markers are compared case-sensitively; tag names after lower-casing.
#pragma once

extern const char CfCommentOpen[];   // "<!---", also one nesting level more
extern const char CfCommentClose[];  // "--->"
extern const char HtmlCommentOpen[];
extern const char HtmlCommentClose[];
extern const char CdataOpen[];  // skipped whole, so its "<" starts no tag

// Tags with special handling.
extern const char CfSetName[];
extern const char CfIfName[];
extern const char CfElseIfName[];
extern const char CfReturnName[];
extern const char CfQueryName[];
extern const char CfOutputName[];
extern const char CfScriptName[];
extern const char ScriptName[];
extern const char StyleName[];

// Tags that never enclose content. A ColdFusion name is searched followed
// by one space, an HTML name as it is; both anywhere in the text.
extern const char CfVoidTags[];
extern const char HtmlVoidTags[];
