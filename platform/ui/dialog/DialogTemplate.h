#pragma once
// Dialog templates: a dialog's caption, size and controls as a table, installed under a
// resource id at start-up. Rectangles are in dialog units, which convert to pixels through
// the dialog's font (MapDialogRect): a horizontal unit is a quarter of the font's average
// character width, a vertical unit an eighth of its height.
#include "platform/ui/core/MessageBoxTypes.h"
#include "platform/win/Geometry.h"

#include <string>
#include <vector>

class QFont;
class OCResourceModule;

// Window styles the templates use.
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_VISIBLE = 0x10000000;


enum class DlgItemKind {
    PushButton,
    DefPushButton, // pressed by Enter
    CheckBox,
    RadioButton,
    GroupBox,
    Static,
    Edit,
    ComboBox,     // an edit with a drop-down list
    DropDownList, // a list only
    ListBox,
    Slider,
    Spin,
    Placeholder, // a hidden frame that a custom control replaces
};

struct DlgItemTemplate {
    UINT id = 0;
    DlgItemKind kind = DlgItemKind::Static;
    CRect rect; // dialog units
    std::string text;
    DWORD style = WS_VISIBLE | WS_TABSTOP;
};

struct DlgTemplate {
    std::string caption;
    CSize size; // dialog units
    std::vector<DlgItemTemplate> items; // in window (tab) order
};

// Adds or replaces the template under an id of a module (null: the program's).
void InstallDialogTemplate(UINT id, DlgTemplate dialog, const OCResourceModule* module = nullptr);
// The template under an id, or null.
const DlgTemplate* FindDialogTemplate(UINT id, const OCResourceModule* module = nullptr);

CRect MapDialogRect(const CRect& rect, const QFont& font);
