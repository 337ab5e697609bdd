#include "plugin/PluginMenu.h"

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

struct EngineCommand {
    const WCHAR *name;
    PFUNCPLUGINCMD command;
    TargetEngine engine;
};

const EngineCommand engineCommands[menuSeparator - menuSwitchCount] = {
    {WIDE_TEXT("Write for ColdFusion and Lucee"), WriteForBoth, TargetEngine::Both},
    {WIDE_TEXT("Write for ColdFusion"), WriteForColdFusion, TargetEngine::ColdFusion},
    {WIDE_TEXT("Write for Lucee"), WriteForLucee, TargetEngine::Lucee},
};

// Whether the menu item at index shows a check mark now.
bool Checked(int index) {
    if (index < menuSwitchCount)
        return settings.*menuSwitches[index].field;
    return settings.engine == engineCommands[index - menuSwitchCount].engine;
}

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

void WriteFor(TargetEngine engine) {
    settings.engine = engine;
    for (int index = menuSwitchCount; index < menuSeparator; ++index)
        ShowCheckMark(index);
    WriteSettingsFile(HostConfigFolder(nppData._nppHandle), settings);
}

}  // namespace

void FillMenuItems() {
    for (int index = 0; index < menuSwitchCount; ++index)
        Fill(funcItems[index], menuSwitches[index].name, menuSwitches[index].command, Checked(index));
    for (int index = menuSwitchCount; index < menuSeparator; ++index)
        Fill(funcItems[index], engineCommands[index - menuSwitchCount].name,
            engineCommands[index - menuSwitchCount].command, Checked(index));
    // A record without a command is the host's separator.
    Fill(funcItems[menuSeparator], nullptr, nullptr, false);
    Fill(funcItems[menuAbout], aboutItemName, ShowAbout, false);
}

void LoadSettings(HWND host) {
    settings = ReadSettingsFile(HostConfigFolder(host));
    for (int index = 0; index < menuSeparator; ++index)
        funcItems[index]._init2Check = Checked(index);
}

void ShowCheckMarks() {
    for (int index = 0; index < menuSeparator; ++index)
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

void WriteForBoth() {
    WriteFor(TargetEngine::Both);
}

void WriteForColdFusion() {
    WriteFor(TargetEngine::ColdFusion);
}

void WriteForLucee() {
    WriteFor(TargetEngine::Lucee);
}
