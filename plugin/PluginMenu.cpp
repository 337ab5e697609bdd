/*
 * Builds the plug-in's menu records and carries out the commands behind them. FillMenuItems puts
 * names, functions and shortcuts into funcItems, and LoadSettings sets the first check marks from
 * the settings file. A switch or engine command changes thePlugin.assist.settings first, brings
 * the check marks into line with it, and last writes that one setting to the file, so a failed
 * write leaves the choice in force. Two tables tie menu indexes to commands and settings, and
 * Checked reads them to decide a mark.
 */
#include "plugin/PluginMenu.h"

#include "assist/CharAdded.h"
#include "assist/EditorEvents.h"
#include "plugin/AboutBox.h"
#include "plugin/FirstRunInstall.h"
#include "plugin/GoToDefinition.h"
#include "plugin/PluginObjects.h"
#include "plugin/Settings.h"

namespace {

struct MenuSwitch {
    const WCHAR *name;
    PFUNCPLUGINCMD command;
    bool AssistSettings::*field;
};

// Indexed directly by menu index, so the rows must keep the order of menuMatchTags to
// menuCallTips.
const MenuSwitch menuSwitches[menuSwitchCount] = {
    {WIDE_TEXT("Highlight matching tags"), ToggleMatchTags, &AssistSettings::matchTags},
    {WIDE_TEXT("Close tags automatically"), ToggleCloseTags, &AssistSettings::closeTags},
    {WIDE_TEXT("Completion lists"), ToggleCompletionLists, &AssistSettings::completionLists},
    {WIDE_TEXT("Call tips"), ToggleCallTips, &AssistSettings::callTips},
};

struct EngineCommand {
    const WCHAR *name;
    PFUNCPLUGINCMD command;
    TargetEngine engine;
};

// Indexed by menu index less menuEngineBoth: menuEngineLucee is 9, and 9 - 7 finds the third row.
const EngineCommand engineCommands[menuEngineLucee - menuEngineBoth + 1] = {
    {WIDE_TEXT("Write for ColdFusion and Lucee"), WriteForBoth, TargetEngine::Both},
    {WIDE_TEXT("Write for ColdFusion"), WriteForColdFusion, TargetEngine::ColdFusion},
    {WIDE_TEXT("Write for Lucee"), WriteForLucee, TargetEngine::Lucee},
};

// Whether the menu item at index shows a check mark now.
bool Checked(int index) {
    if (index < menuSwitchCount)
        return thePlugin.assist.settings.*menuSwitches[index].field;
    if (index >= menuEngineBoth && index <= menuEngineLucee)
        return thePlugin.assist.settings.engine == engineCommands[index - menuEngineBoth].engine;
    // No setting stands behind the other items, so their records start unmarked.
    return false;
}

// Alt+F12: none of the editor's own commands has it (F12 is its Post-it view).
ShortcutKey goToDefinitionKey = {false, true, false, 0x7B};

// Cuts a name at menuItemSize - 1 characters to leave room for the terminator; a null name gives
// an empty one. The shortcut is cleared too, so it has to be set after this call.
void Fill(FuncItem &item, const WCHAR *name, PFUNCPLUGINCMD command, bool checked) {
    int i = 0;
    for (; name && i < menuItemSize - 1 && name[i]; ++i)
        item._itemName[i] = name[i];
    item._itemName[i] = 0;
    item._pFunc = command;
    item._pShKey = nullptr;
    item._cmdID = 0;
    item._init2Check = checked;
}

void ShowCheckMark(int index) {
    const bool checked = Checked(index);
    // The record is kept in step even when the host cannot be told yet.
    funcItems[index]._init2Check = checked;
    // Before the host has built its menu there is no command number yet.
    if (nppData._nppHandle && funcItems[index]._cmdID != 0)
        SendMessageW(nppData._nppHandle, NPPM_SETMENUITEMCHECK, static_cast<WPARAM>(funcItems[index]._cmdID),
            checked ? 1 : 0);
}

const WCHAR unsavedText[] = WIDE_TEXT("The setting holds until the editor is closed, but it could not be saved")
    WIDE_TEXT(" in the file\n\n");
const WCHAR unsavedNoFolderText[] = WIDE_TEXT("The setting holds until the editor is closed, but it could not be")
    WIDE_TEXT(" saved: the editor names no configuration folder.");

// A switch that could not be saved stays in force and keeps its mark, as
// the user asked; the file then no longer says what the menu shows, and the
// user is told so, once until a write works again.
void ReportUnsaved(const WideText &folder) {
    if (thePlugin.toldSettingsUnsaved)
        return;
    // Set before the box opens: a message box runs its own message loop, so another command could
    // get here while it is up.
    thePlugin.toldSettingsUnsaved = true;
    const WideText text = folder.empty() ? WideText(unsavedNoFolderText)
                                         : unsavedText + InFolder(folder, settingsFileName);
    MessageBoxW(nppData._nppHandle, text.c_str(), WIDE_TEXT("Brindlewick"), MB_OK);
}

void Toggle(int index) {
    // A reference into the live settings, so the flip is in force before ShowCheckMark reads it
    // back through Checked.
    bool &value = thePlugin.assist.settings.*menuSwitches[index].field;
    value = !value;
    ShowCheckMark(index);
    const WideText folder = HostConfigFolder(nppData._nppHandle);
    if (WriteSettingsSwitch(folder, menuSwitches[index].field, value))
        thePlugin.toldSettingsUnsaved = false;
    else
        ReportUnsaved(folder);
}

void WriteFor(TargetEngine engine) {
    thePlugin.assist.settings.engine = engine;
    // All three marks are redone, since the engine in force until now has to lose its mark: going
    // from Both to Lucee clears index 7 and sets index 9.
    for (int index = menuEngineBoth; index <= menuEngineLucee; ++index)
        ShowCheckMark(index);
    const WideText folder = HostConfigFolder(nppData._nppHandle);
    if (WriteSettingsEngine(folder, engine))
        thePlugin.toldSettingsUnsaved = false;
    else
        ReportUnsaved(folder);
}

}  // namespace

void FillMenuItems() {
    for (int index = 0; index < menuSwitchCount; ++index)
        Fill(funcItems[index], menuSwitches[index].name, menuSwitches[index].command, Checked(index));
    Fill(funcItems[menuShowOffer], WIDE_TEXT("Show completion list or call tip"), ShowCompletionOrTip, false);
    funcItems[menuShowOffer]._pShKey = &showOfferShortcut;
    for (int index = menuEngineBoth; index <= menuEngineLucee; ++index)
        Fill(funcItems[index], engineCommands[index - menuEngineBoth].name,
            engineCommands[index - menuEngineBoth].command, Checked(index));
    Fill(funcItems[menuGoToDefinition], WIDE_TEXT("Go to definition"), GoToDefinition, false);
    funcItems[menuGoToDefinition]._pShKey = &goToDefinitionKey;
    Fill(funcItems[menuOutline], WIDE_TEXT("ColdFusion Outline"), ToggleOutline, false);
    // A record without a command is the host's separator.
    Fill(funcItems[menuSeparator], nullptr, nullptr, false);
    Fill(funcItems[menuAbout], aboutItemName, ShowAbout, false);
}

void LoadSettings(HWND host) {
    thePlugin.assist.settings = ReadSettingsFile(HostConfigFolder(host));
    // Indexes 4 to 6 pass through here too; Checked gives false for them.
    for (int index = 0; index < menuSeparator; ++index)
        funcItems[index]._init2Check = Checked(index);
}

void ShowCheckMarks() {
    for (int index = 0; index < menuSwitchCount; ++index)
        ShowCheckMark(index);
    for (int index = menuEngineBoth; index <= menuEngineLucee; ++index)
        ShowCheckMark(index);
}

void ToggleMatchTags() {
    Toggle(menuMatchTags);
    // Toggle has already changed the setting, so this tests the new state: switching off also
    // takes away the marks already shown.
    if (!thePlugin.assist.settings.matchTags)
        ClearMatchingTags(thePlugin.assist.tagMarks, thePlugin.host);
}

void ToggleCloseTags() {
    Toggle(menuCloseTags);
}

void ToggleCompletionLists() {
    Toggle(menuCompletionLists);
}

void ToggleCallTips() {
    Toggle(menuCallTips);
}

void ShowCompletionOrTip() {
    ShowOfferAtCaret(thePlugin.assist, *thePlugin.pendingTagOpen, thePlugin.shownList, thePlugin.memberTips,
                     thePlugin.host);
}

void WriteForBoth() {
    WriteFor(TargetEngine::Both);
}

void WriteForColdFusion() {
    WriteFor(TargetEngine::ColdFusion);
}

void WriteForLucee() {
    WriteFor(TargetEngine::Lucee);
}

void ToggleOutline() {
    // The command number is read at the time of the call, as the record holds 0 until the host has
    // built its menu.
    thePlugin.outline.Toggle(thePlugin.host, funcItems[menuOutline]._cmdID);
}
