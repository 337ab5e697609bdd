// The styling engine: one walk over a range of a ColdFusion document.
//
// Styling mode (applyStyles true) styles every character, sets fold levels
// and stores a LineState with each finished line, so that a later run can
// start at any line. Scan-only mode walks the same way but writes nothing;
// the caller reads the markup context from scan.
//
// With scriptComponents, a run that starts on the first line of a script
// component (see ScriptComponent.h) begins inside the cfscript region, as a
// later line's run does when the line before stored the region bit; a
// styling run that starts where an edit may have changed that answer starts
// again from the document's start. The lexer object passes its property;
// scan-only callers get the default.
#pragma once

#include "lexer/ScanInputs.h"
#include "lexer/ScanState.h"
#include "platform/LexAccessor.h"

// The engine: the keyword sets and the database come in with the inputs.
ScanState &ScanMarkup(ScanState &scan, const ScanInputs &inputs, unsigned int start, int length, int initStyle,
                      LexAccessor &accessor, bool applyStyles, bool scriptComponents = true);

// The plug-in's run (ScanInputs.cpp): the inputs from the shared language data.
ScanState &ScanMarkup(ScanState &scan, unsigned int start, int length, int initStyle, LexAccessor &accessor,
                      bool applyStyles, bool scriptComponents = true);
// Those inputs.
ScanInputs PluginRunInputs();
