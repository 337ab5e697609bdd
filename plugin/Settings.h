// The four switches of the editing assistant, kept in Brindlewick.ini in the
// host's plug-in configuration folder. The file is read once at start and
// written whenever a switch changes; a file that is missing, cannot be read
// or holds anything unexpected gives the defaults for what it does not say
// plainly, and never stops the plug-in. Another editor running at the same
// time shares the file, so a change writes only its own switch.
#pragma once

#include <cstddef>
#include <string>

#include "assist/AssistSettings.h"
#include "plugin/FirstRunInstall.h"

extern const WCHAR settingsFileName[];
// A settings file is a few lines; a larger one, in bytes, is not one of ours.
extern const DWORD settingsSizeLimit;

// Lines "name=0" or "name=1" for the switches, and "Engine=Both",
// "Engine=ColdFusion" or "Engine=Lucee" for the engines written for (spaces
// around either part and a "[section]" line allowed); anything else is
// ignored. A name given twice takes the later value.
AssistSettings ParseSettings(const char *text, size_t length);
std::string FormatSettings(const AssistSettings &values);

// The defaults when the folder is empty or the file cannot be read whole.
AssistSettings ReadSettingsFile(const WideText &folder);
// Writes a temporary file beside it (plugin/TemporaryFile.h: created as new,
// and no leftover that is not ours deleted) and renames that over the file,
// so a reader never sees half a file and a link in the file's place is
// replaced, not written through. False, with the old file as it was, on any
// failure.
bool WriteSettingsFile(const WideText &folder, const AssistSettings &values);
// One switch changed over what the file holds at this moment: the others
// stay as the file says, whatever this editor read at start. False, with
// the file as it was, when it cannot be written or something is there that
// cannot be read whole (a file above the size limit is not overwritten).
bool WriteSettingsSwitch(const WideText &folder, bool AssistSettings::*field, bool value);
// The same for the engines written for.
bool WriteSettingsEngine(const WideText &folder, TargetEngine engine);
