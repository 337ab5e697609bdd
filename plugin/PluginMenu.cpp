#include "plugin/PluginMenu.h"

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

const MenuSwitch menuSwitches[menuSwitchCount] = {
    {WIDE_TEXT("Highlight matching tags"), ToggleMatchTags, &AssistSettings::matchTags},
    {WIDE_TEXT("Close tags automatically"), ToggleCloseTags, &AssistSettings::closeTags},
    {WIDE_TEXT("Completion lists"), ToggleCompletionLists, &AssistSettings::completionLists},
    {WIDE_TEXT("Call tips"), ToggleCallTips, &AssistSettings::callTips},
};

// Alt+F12: none of the editor's own commands has it (F12 is its Post-it view).
ShortcutKey goToDefinitionKey = {false, true, false, 0x7B};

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

void Toggle(int index) {
    bool &value = settings.*menuSwitches[index].field;
    value = !value;
    ShowCheckMark(index);
    WriteSettingsFile(HostConfigFolder(nppData._nppHandle), settings);
}

}  // namespace

void FillMenuItems() {
    for (int index = 0; index < menuSwitchCount; ++index)
        Fill(funcItems[index], menuSwitches[index].name, menuSwitches[index].command,
            settings.*menuSwitches[index].field);
    Fill(funcItems[menuGoToDefinition], WIDE_TEXT("Go to definition"), GoToDefinition, false);
    funcItems[menuGoToDefinition]._pShKey = &goToDefinitionKey;
    Fill(funcItems[menuOutline], WIDE_TEXT("ColdFusion Outline"), ToggleOutline, false);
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

void ToggleOutline() {
    thePlugin.outline.Toggle(thePlugin.host, funcItems[menuOutline]._cmdID);
}
