/*
 * Holds the texts and the dialog layout of the Preferences dialog as data and answers lookups by
 * template id and control id. The first lookup installs the whole set under one resource module,
 * and later lookups only search it. Control texts are found by going through the template lookup
 * first, so either entry point may be the first one called. The installing and the searching must
 * name the same module, which is why both take it from one function.
 */
#include "src/dialogs/preferences/PreferenceTemplates.h"

#include "src/dialogs/preferences/PreferencePageStrings.h"

namespace {

// Each page item is entered as a static with an empty rectangle, even one that names a button such
// as "&Browse...", because only its id and text are used. The kind says nothing about the control
// a page really creates.
DlgItemTemplate PrefItem(UINT id, const char* text) { return {id, DlgItemKind::Static, {}, text}; }

void InstallPreferenceTemplates()
{
    const OCResourceModule* module = PreferenceTemplatesModule();
    // The rectangles are left, top, right and bottom, not sizes: OK runs from 215 to 265 and from
    // 253 to 267, so it is 50 wide and 14 high. The dialog puts its tree where 1318 lies, paints
    // its header band over 2125 and gives 2126 to the pages, so these three ids must stay.
    InstallDialogTemplate(1226, {"Preferences", {382, 274},
                                 {{1318, DlgItemKind::Placeholder, {7, 7, 107, 245}, ""},
                                  {2125, DlgItemKind::Placeholder, {114, 7, 375, 27}, ""},
                                  {2126, DlgItemKind::Placeholder, {114, 32, 375, 245}, ""},
                                  {IDOK, DlgItemKind::DefPushButton, {215, 253, 265, 267}, "OK"},
                                  {IDCANCEL, DlgItemKind::PushButton, {270, 253, 320, 267}, "Cancel"},
                                  {1219, DlgItemKind::PushButton, {325, 253, 375, 267}, "&Help"}}},
                          module);
    InstallDialogTemplate(398, {"General\nChange general preferences", {},
                                {PrefItem(1715, "&Standard"), PrefItem(1717, "&Brush Size"), PrefItem(1718, "&Brush Shape"),
                                 PrefItem(1716, "&Precise"), PrefItem(1177, "Use Startup &Wizard"),
                                 PrefItem(1452, "&Automatically check the Web every"), PrefItem(2020, "&Days"),
                                 PrefItem(2021, "Brush Cursor")}},
                          module);
    // Control ids are unique only within one template: 1177 is the undo switch here and the
    // start-up wizard switch in 398. A text is therefore looked up by both ids.
    InstallDialogTemplate(372, {"Undo\nChange undo preferences", {},
                                {PrefItem(1177, "Enable &Undo System"),
                                 PrefItem(1328, "Number of edits that can be undone:")}},
                          module);
    InstallDialogTemplate(374, {"Transparency\nChange transparency preferences", {},
                                {PrefItem(1336, "&Grid Size"), PrefItem(1341, "Grid &Colour")}},
                          module);
    InstallDialogTemplate(373, {"Plugins\nChange plugins preferences", {},
                                {PrefItem(1281, " Plugins &Folder "), PrefItem(1220, "&Browse..."),
                                 PrefItem(1282, "Note. Changes will not take effect until the next time the program is started")}},
                          module);
    InstallDialogTemplate(376, {"Layout\nChange layout preferences", {},
                                {PrefItem(1270, "&Units"), PrefItem(1346, "Snap Grid"), PrefItem(1347, "&Horizontal:"),
                                 PrefItem(1348, "&Vertical:"), PrefItem(1349, "Subdivisions:"), PrefItem(1350, "Colour:"),
                                 PrefItem(1351, "Pixel Grid"), PrefItem(1352, "Opacity:")}},
                          module);
    // The ids 4245 to 4247 also occur in the module's string table with other texts. 4247 is
    // "Number of files:" as a control of this template but "Move Up" as a string, so the two kinds
    // of lookup cannot replace each other.
    InstallDialogTemplate(1430, {"UI Settings\nAdvanced UI Settings", {},
                                 {PrefItem(4245, "Colour Scheme"), PrefItem(4246, "Tab Animation"),
                                  PrefItem(4241, "Auto Expand On Full Bar"), PrefItem(4242, "Glass Effect"),
                                  PrefItem(4247, "Number of files:")}},
                          module);
    // With no items listed, the template gives the page its caption, and asking for a text of one
    // of its controls gives an empty string.
    InstallDialogTemplate(1432, {"Studio\nChange All Studio Settings", {}, {}}, module);
    InstallDialogTemplate(1435, {"Shortcuts\nChange the keyboard shortcuts", {}, {}}, module);
    InstallDialogTemplate(1433, {"Toolbars\nCustomize toolbar settings", {},
                                 {PrefItem(4433, "&Show Tooltips"), PrefItem(4434, "Show shortcut &keys in Tooltips"),
                                  PrefItem(4435, "&Toolbars:"), PrefItem(4436, "Toolbar na&me:"), PrefItem(4437, "&New..."),
                                  PrefItem(1175, "&Delete"), PrefItem(1826, "R&eset"), PrefItem(4440, "Reset &All Toolbars")}},
                          module);
    InstallDialogTemplate(1434, {"Customize\nCustomize individual toolbar buttons", {},
                                 {PrefItem(4443, "To add a command to a toolbar select a category and drag the command out of "
                                                 "this dialog box to a toolbar."),
                                  PrefItem(4444, "Cate&gories:"), PrefItem(4445, "Comman&ds:")}},
                          module);
}

} // namespace

const OCResourceModule* PreferenceTemplatesModule() { return PreferencePageStrings::Module(); }

const DlgTemplate* FindPreferenceTemplate(UINT id)
{
    // The comma expression runs the installation while the static is initialised, so it happens
    // once, on the first call. Code that reaches these templates by another route has to call this
    // first, as the constructor of CPreferencesDlg does.
    static const bool installed = (InstallPreferenceTemplates(), true);
    (void)installed;
    return FindDialogTemplate(id, PreferenceTemplatesModule());
}

// Returns the text of the first item with the id, with its ampersands and line breaks left in. An
// unknown template and an unknown control both give an empty string, so a caller cannot tell them
// apart.
QString PreferenceItemText(UINT templateId, UINT controlId)
{
    if (const DlgTemplate* dialog = FindPreferenceTemplate(templateId))
        for (const DlgItemTemplate& item : dialog->items)
            if (item.id == controlId) return QString::fromStdString(item.text);
    return {};
}
