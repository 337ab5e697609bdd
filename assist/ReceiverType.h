// What type the expression before a member call's dot has, where the page
// makes it plain: a literal array, struct or string, the result of a call
// that makes one, or a variable last assigned one of those in the same
// function or page.
#pragma once

// The characters of a CFML name: ASCII letters, digits and "_".
bool IsNameCharacter(int c);

// text: the page up to the dot (its end is the dot's position), or as much of
// it as was read. Answers a MemberType code, or -1 when the type is not plain.
int GuessReceiverType(const char *text, int length);
