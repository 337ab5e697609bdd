// Whether a tag never encloses content, by the two void-tag texts.
#pragma once

// True when the name followed by one space occurs anywhere in CfVoidTags.
bool IsCfVoidTag(const char *name);
// True when the name occurs anywhere in HtmlVoidTags (so the empty name does).
bool IsHtmlVoidTag(const char *name);
