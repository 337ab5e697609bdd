#include "plugin/PluginMenu.h"

#include "assist/CharAdded.h"
#include "assist/EditorEvents.h"
#include "plugin/AboutBox.h"
#include "plugin/FirstRunInstall.h"
#include "plugin/PluginObjects.h"
#include "plugin/Settings.h"

namespace {

struct MenuSwitch {
    const WCHAR *name;
    PFUNCPLUGINCMD command;
    bool AssistSettings::*field;
};

const MenuSwitch menuSwitches[menuSwitchCount] = {
    {WIDE_TEXT("Highlight matching tags"), ToggleMatchTags, &AssistSettings::matchTags},
    {WIDE_TEXT("Close tags automatically"), ToggleCloseTags, &AssistSettings::closeTags},
    {WIDE_TEXT("Completion lists"), ToggleCompletionLists, &AssistSettings::completionLists},
    {WIDE_TEXT("Call tips"), ToggleCallTips, &AssistSettings::callTips},
};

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
    const bool checked = settings.*menuSwitches[index].field;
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
    thePlugin.toldSettingsUnsaved = true;
    const WideText text = folder.empty() ? WideText(unsavedNoFolderText)
                                         : unsavedText + InFolder(folder, settingsFileName);
    MessageBoxW(nppData._nppHandle, text.c_str(), WIDE_TEXT("Brindlewick"), MB_OK);
}

void Toggle(int index) {
    bool &value = settings.*menuSwitches[index].field;
    value = !value;
    ShowCheckMark(index);
    const WideText folder = HostConfigFolder(nppData._nppHandle);
    if (WriteSettingsSwitch(folder, menuSwitches[index].field, value))
        thePlugin.toldSettingsUnsaved = false;
    else
        ReportUnsaved(folder);
}

}  // namespace

void FillMenuItems() {
    for (int index = 0; index < menuSwitchCount; ++index)
        Fill(funcItems[index], menuSwitches[index].name, menuSwitches[index].command,
            settings.*menuSwitches[index].field);
    Fill(funcItems[menuShowOffer], WIDE_TEXT("Show completion list or call tip"), ShowCompletionOrTip, false);
    funcItems[menuShowOffer]._pShKey = &showOfferShortcut;
    // A record without a command is the host's separator.
    Fill(funcItems[menuSeparator], nullptr, nullptr, false);
    Fill(funcItems[menuAbout], aboutItemName, ShowAbout, false);
}

void LoadSettings(HWND host) {
    settings = ReadSettingsFile(HostConfigFolder(host));
    for (int index = 0; index < menuSwitchCount; ++index)
        funcItems[index]._init2Check = settings.*menuSwitches[index].field;
}

void ShowCheckMarks() {
    for (int index = 0; index < menuSwitchCount; ++index)
        ShowCheckMark(index);
}

void ToggleMatchTags() {
    Toggle(menuMatchTags);
    if (!settings.matchTags)
        ClearMatchingTags(thePlugin.host);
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
    ShowOfferAtCaret(*thePlugin.pendingTagOpen, thePlugin.shownList, thePlugin.host);
}
