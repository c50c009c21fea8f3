// The main frame's status-bar readouts of the pointer, refreshed while the program is idle.
#include "src/app/shell/MainFrame.h"

#include "platform/ui/core/CmdUI.h"
#include "src/app/shell/StatusReadouts.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/view/childframe/ChildFrame.h"
#include "src/view/docview/TavrinView.h"

#include <QCursor>
#include <QMdiArea>

namespace {

// The Colour tab chooses the readout's colour mode and the colour pickup tool its sample
// size; until they exist the readout is RGB of one pixel.
constexpr int kReadoutColourMode = kReadoutRGB;
constexpr int kReadoutSampleSize = 1;

CPoint PointerInView(const CTavrinView& view)
{
    const QPoint client = view.mapFromGlobal(QCursor::pos());
    return CPoint(client.x(), client.y());
}

} // namespace

const CTavrinView* CMainFrame::GetReadoutView(CCmdUI* pCmdUI) const
{
    const auto* child = dynamic_cast<const CChildFrame*>(GetMDIClient()->activeSubWindow());
    if (!child) return nullptr;
    const CTavrinView* view = child->GetView();
    if (!view) pCmdUI->SetText("");
    return view;
}

void CMainFrame::UpdatePositionPane(CCmdUI* pCmdUI)
{
    const CTavrinView* view = GetReadoutView(pCmdUI);
    if (!view) return;
    const double resolution = view->GetDocument() ? view->GetDocument()->GetResolution() : 0.0;
    pCmdUI->SetText(PositionPaneText(PointerToDocument(*view, PointerInView(*view)), resolution).c_str());
    pCmdUI->Enable(true);
}

void CMainFrame::UpdateColourPane(CCmdUI* pCmdUI)
{
    const CTavrinView* view = GetReadoutView(pCmdUI);
    CTavrinDoc* document = view ? view->GetDocument() : nullptr;
    if (!document) return;
    const CPoint point = PointerToDocument(*view, PointerInView(*view));
    pCmdUI->SetText(ColourPaneText(*document, point, kReadoutSampleSize, kReadoutColourMode).c_str());
    pCmdUI->Enable(true);
}
