// Calling conventions and export markers shared by every entry point the hosts call.
#pragma once

#if defined(_WIN32) && !defined(_WIN64)
// 32-bit hosts call lexer methods and the external-lexer exports with the
// callee cleaning the stack.
#define SCI_METHOD __stdcall
#define LEXER_EXPORT_CALL __stdcall
#else
#define SCI_METHOD
#define LEXER_EXPORT_CALL
#endif

#if defined(_WIN32)
#define BRINDLEWICK_EXPORT extern "C" __declspec(dllexport)
#else
#define BRINDLEWICK_EXPORT extern "C" __attribute__((visibility("default")))
#endif
