/*
 * Edits the page's own CHSLParams through a CHueRangeEditor, which is given this window, those
 * parameters and a callback that runs CommitParams. Commands, scrolls, notifications and data
 * exchange are passed on to the editor, and parameters loaded from outside reach its controls
 * through ShowParams.
 */
#include "src/filterdialogs/pages/FTHSLDlg.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/ScrollCodes.h"
#include "src/filterdialogs/hue/HueRangeEditor.h"

BEGIN_MESSAGE_MAP(CFTHSLDlg, CFTFilterDlg)
    ON_MESSAGE(WM_HSCROLL, &CFTHSLDlg::OnHScroll)
    ON_MESSAGE(WM_NOTIFY, &CFTHSLDlg::OnRangeNotify)
END_MESSAGE_MAP()

CFTHSLDlg::CFTHSLDlg()
    : CFTFilterDlg(IDD, std::make_unique<CHSLParams>()),
      m_editor(std::make_unique<CHueRangeEditor>(*this, *static_cast<CHSLParams*>(GetParams()), [this] { CommitParams(); }))
{
}

CFTHSLDlg::~CFTHSLDlg() = default;

void CFTHSLDlg::InstallTemplates()
{
    std::vector<DlgItemTemplate> items{{IDC_PRESETS, DlgItemKind::DropDownList, {4, 4, 148, 16}, ""}};
    // The editor's items start at 22, below the preset list's end at 16; the bottom they report
    // sets the page's height.
    const int bottom = CHueRangeEditor::AppendTemplateItems(items, 4, 22, 148);
    InstallDialogTemplate(IDD, {"", {152, bottom + 4}, std::move(items)});
}

BOOL CFTHSLDlg::OnInitDialog()
{
    m_editor->PrepareControls();
    CFTFilterDlg::OnInitDialog();
    m_editor->CreateControls();
    return false;
}

void CFTHSLDlg::DoDataExchange(CDataExchange* pDX)
{
    CFTFilterDlg::DoDataExchange(pDX);
    m_editor->DoDataExchange(pDX);
}

void CFTHSLDlg::ShowParams() { m_editor->Reload(); }

bool CFTHSLDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The editor is asked first; the base, which owns the preset list, sees only the commands it
    // declines.
    return m_editor->OnCommand(LOWORD(DWORD(wParam)), HIWORD(DWORD(wParam))) || CFTFilterDlg::OnCommand(wParam, lParam);
}

LRESULT CFTHSLDlg::OnHScroll(WPARAM, LPARAM)
{
    m_editor->OnHScroll();
    return 0;
}

LRESULT CFTHSLDlg::OnRangeNotify(WPARAM, LPARAM lParam)
{
    m_editor->OnNotify(lParam);
    return 0;
}
