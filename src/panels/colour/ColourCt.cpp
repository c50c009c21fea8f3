/*
 * Answers the Colour tab's commands and keeps the tab in step with the colours of the edit target.
 * OnUpdate reads the colours from the preferences and hands them to the pane, while OnStore writes
 * the pane's colours back for the target active at that time. Swapping and resetting run as
 * commands in a session on the active document. The pane may be null, and each handler that uses
 * it checks for that.
 */
#include "src/panels/colour/ColourCt.h"

#include "platform/ui/bars/XTPMDIFrameWnd.h"
#include "platform/ui/core/CmdUI.h"
#include "src/commands/edit/paint/ColourCmds.h"
#include "src/document/doc/EditTarget.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/panels/colour/ColourPane.h"
#include "src/settings/Preferences.h"
#include "src/undo/core/CmdSession.h"
#include "src/view/toolbase/ActiveView.h"

#include <cmath>
#include <cstdio>

BEGIN_MESSAGE_MAP(CColourCt, CBaseCt)
    ON_COMMAND(CColourCt::ID_SWAP_COLOURS, &CColourCt::OnSwap)
    ON_COMMAND(CColourCt::ID_RESET_COLOURS, &CColourCt::OnReset)
    ON_COMMAND(CColourCt::ID_STORE_COLOURS, &CColourCt::OnStore)
    ON_COMMAND_RANGE(CColourCt::ID_FG_BG_BAR, CColourCt::ID_RGB_BAR, &CColourCt::OnBar)
    ON_UPDATE_COMMAND_UI_RANGE(CColourCt::ID_FG_BG_BAR, CColourCt::ID_RGB_BAR, &CColourCt::OnUpdateBar)
END_MESSAGE_MAP()

namespace {

int ColourTabEditTarget(const CTavrinDoc* document) { return document ? document->GetEditTarget() : EditTarget::LayerPixels; }

// The bar kind of each bar command: 12421 foreground/background, 12422 greyscale, 12423 RGB.
int ColourBarKindOf(UINT id) { return int(CColourCt::ID_RGB_BAR - id); }

} // namespace

CColourCt::CColourCt(CXTPMDIFrameWnd& frame)
{
    RegisterWithMainFrame("ColourCt", 43);
    m_pane = dynamic_cast<IColourPane*>(RegisterWithStudioTab(frame, kPaneId, "ColourCt", 44));
}

void CColourCt::OnUpdate(IDocumentView*, LPARAM, CObject*)
{
    if (!m_pane) return;
    const CTavrinDoc* document = GetActiveDocument();
    const int target = ColourTabEditTarget(document);
    const CPreferences& preferences = GetPreferences();
    const COLORREF foreground = preferences.GetForeColour(target), background = preferences.GetBackColour(target);
    int model = preferences.GetColourMode();
    if (document && (target != EditTarget::LayerPixels || document->GetColourMode() == ColourMode::Greyscale))
        model = kGreyModel;
    // Stops when the tab already shows all this, because showing colours makes the tab refresh,
    // repaint and send its store command again.
    if (model == m_pane->GetColourModel() && foreground == m_pane->GetForeground() &&
        background == m_pane->GetBackground())
        return;
    // Changing the model makes the tab send its store command while it still holds the old
    // colours. The new ones must therefore be read from the preferences before this call, and
    // ShowColours must follow it.
    m_pane->SetColourModel(model);
    m_pane->ShowColours(foreground, background);
}

void CColourCt::OnSwap()
{
    CmdSession session(GetActiveDocument());
    session.Execute(Kernel::CPtr<CCmd>(new CSwapColourSwatchesCmd));
}

void CColourCt::OnReset()
{
    CmdSession session(GetActiveDocument());
    session.Execute(Kernel::CPtr<CCmd>(new CResetColourSwatchesCmd));
}

void CColourCt::OnStore()
{
    if (!m_pane) return;
    const int target = ColourTabEditTarget(GetActiveDocument());
    GetPreferences().SetForeColour(m_pane->GetForeground(), target);
    GetPreferences().SetBackColour(m_pane->GetBackground(), target);
}

void CColourCt::OnBar(UINT id)
{
    if (m_pane) m_pane->SetBarKind(ColourBarKindOf(id));
}

void CColourCt::OnUpdateBar(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_pane && m_pane->GetBarKind() == ColourBarKindOf(pCmdUI->m_nID)); }

// The test for a whole number looks at the unrounded value, so 3 gives "3" but 2.96 gives "3.0".
// Whole values must fit an int.
std::string FormatNumber(double value)
{
    char text[64];
    if (value == std::floor(value))
        std::snprintf(text, sizeof text, "%d", int(value));
    else
        std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

void RegisterColourTarget(CommandTargetRegistry& targets)
{
    targets.Add(CColourCt::kFramePlace, [](CXTPMDIFrameWnd& frame) { return std::make_unique<CColourCt>(frame); });
}
