/*
 * Lets the user drag the gradient axis of the active vector layer and shows it as a line with two
 * handles. Hovering sets the mode and the handle under the mouse, and the press picks a new axis
 * or a handle drag from them. OnBeginTrack clones the layer's fill and opens a session that stays
 * open for the whole drag; Track edits the clone and applies a copy of it at each step, nested in
 * that session. EndTrack applies it a last time and closes the session, while OnCancelTrack
 * restores the first clone and abandons it. The bar's handlers use the same RunVectorFillCommand,
 * but outside a drag.
 */
#include "src/tools/fill/VectorFillMt.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/bars/XTPControlWidgets.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/view/DC.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/VectorLayer.h"
#include "src/drawingengine/viruv/Fill.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/fill/FillToolCommands.h"
#include "src/tools/fill/FillToolStrings.h"
#include "src/tools/fill/GradientFillMt.h"
#include "src/tools/fill/VectorFillWell.h"
#include "src/undo/core/Cmd.h"
#include "src/undo/core/CmdSession.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ActiveView.h"
#include "src/view/toolbase/ToolManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The hints after which OnUpdate checks that the active layer still suits this tool; it passes
// over the others.
constexpr int kVectorFillHints[] = {0, 3, 4, 14, 15, 17};
constexpr COLORREF kAxisColour = 0x808080;

const CGradientFill* AsGradient(const CObject* fill)
{
    const auto* gradient = dynamic_cast<const CGradientFill*>(fill);
    return gradient && gradient->GetFillType() != FillType::Solid ? gradient : nullptr;
}

std::unique_ptr<CFill> CloneOf(const CObject* fill)
{
    const auto* source = dynamic_cast<const CFill*>(fill);
    return std::unique_ptr<CFill>(source ? source->Clone() : nullptr);
}

void OutlineRect(CDC& dc, const CRect& r)
{
    // A rectangle's right and bottom lie just outside it, hence the - 1: a square from 0 to 8 is
    // outlined on pixels 0 to 7.
    dc.MoveTo(r.left, r.top);
    dc.LineTo(r.right - 1, r.top);
    dc.LineTo(r.right - 1, r.bottom - 1);
    dc.LineTo(r.left, r.bottom - 1);
    dc.LineTo(r.left, r.top);
}

} // namespace

CVectorLayer* ActiveVectorLayer()
{
    CTavrinDoc* document = GetActiveDocument();
    auto* layer = document ? dynamic_cast<CVectorLayer*>(document->GetActiveLayer()) : nullptr;
    return layer && layer->IsVectorLayer() ? layer : nullptr;
}

bool RunVectorFillCommand(std::unique_ptr<CFill> fill, bool open)
{
    CTavrinDoc* document = GetActiveDocument();
    const FillToolCommands& commands = GetFillToolCommands();
    if (!document || !ActiveVectorLayer() || !commands.vectorFill) return false;
    const Kernel::CPtr<CCmd> command = commands.vectorFill(std::move(fill));
    if (!command) return false;
    command->SetDocument(document);
    // The session is a temporary that ends with this statement, after Execute. With open false the
    // caller must already hold a transaction for the command to join.
    CmdSession(document, {}, open).Execute(command);
    return true;
}

CVectorFillMt::CVectorFillMt(int commandId) : CBaseMt(commandId) {}

CVectorFillMt::~CVectorFillMt() = default;

std::vector<CRect> CVectorFillMt::GetHandleRects(bool large) const
{
    const CVectorLayer* layer = ActiveVectorLayer();
    const CTavrinView* view = GetActiveView();
    if (!layer || !view) return {};
    const O2DLtPlanar toView = view->GetObjectToViewTransform(layer);
    const CGradientFill* gradient = AsGradient(layer->GetFill());
    // Without a gradient both ends are the same default point, so there are still two rectangles,
    // one on top of the other.
    CPoint ends[2] = {gradient ? gradient->GetStart() : CPoint(), gradient ? gradient->GetEnd() : CPoint()};
    const int side = large ? 10 : 8;
    std::vector<CRect> rects;
    for (CPoint& end : ends) {
        toView.ApplyTo(end);
        // With side 8, an end at x = 50 gives 46 to 54; with side 10, 45 to 55.
        rects.emplace_back(end.x - side / 2, end.y - side / 2, end.x + side / 2, end.y + side / 2);
    }
    return rects;
}

int CVectorFillMt::HitTestHandles(CPoint viewPoint) const
{
    const std::vector<CRect> rects = GetHandleRects(false);
    // Going backwards lets the end handle win. Where the two coincide, as for a solid fill, a hit
    // gives 1 and never 0. An empty list starts at -1 and skips the loop.
    for (int i = int(rects.size()) - 1; i >= 0; --i)
        if (rects[size_t(i)].PtInRect(viewPoint)) return i;
    return -1;
}

void CVectorFillMt::OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint)
{
    CBaseMt::OnUpdate(pSender, lHint, pHint);
    if (std::ranges::find(kVectorFillHints, int(lHint)) == std::end(kVectorFillHints)) return;
    // Only the current tool may ask for a switch, and not during a drag, which would lose its tool
    // halfway.
    if (CToolManager::Instance().GetCurrentTool() != this || IsTracking() || ActiveVectorLayer()) return;
    // Only a layer that is no vector layer wants another fill tool.
    if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, WPARAM(ID_TOOLS_FILL));
}

void CVectorFillMt::OnHover(UINT flags, CPoint point)
{
    // Set before the layer is tested, so it is fresh on every hover; BeginTracking relies on it
    // and does not test the press point again.
    m_handle = HitTestHandles(point);
    const CVectorLayer* layer = ActiveVectorLayer();
    if (!layer || !(layer->GetState() & LayerState::Visible)) {
        SetMode(kModeCannotAct);
        return;
    }
    if (m_handle >= 0) {
        SetMode(kModeOverHandle);
        return;
    }
    SetMode(kModeNone);
    CBaseMt::OnHover(flags, point);
}

void CVectorFillMt::BeginTracking(UINT flags, CPoint point)
{
    if (GetMode() == kModeCannotAct) return;
    // The mode is fixed here for the whole drag; Track reads it to tell a new axis from a moved
    // end.
    BeginTrackingInMode(m_handle < 0 ? kModeNewAxis : kModeDraggingHandle, flags, point);
}

void CVectorFillMt::OnBeginTrack()
{
    CTavrinDoc* document = GetActiveDocument();
    const CVectorLayer* layer = ActiveVectorLayer();
    const FillToolCommands& commands = GetFillToolCommands();
    if (!document || !layer || !commands.vectorFill) return;
    // Closes anything still held from an earlier drag before a new session opens.
    EndEdit(false);
    // Two separate clones: Track changes the edited one, while this one stays as it was for
    // OnCancelTrack.
    m_originalFill = CloneOf(layer->GetFill());
    m_editedFill = CloneOf(layer->GetFill());
    if (!m_editedFill) return;
    // This command is never executed and so needs no fill; it only lends its description to the
    // session.
    const Kernel::CPtr<CCmd> probe = commands.vectorFill(nullptr);
    m_session = std::make_unique<CmdSession>(document, probe ? probe->GetDescription(0) : std::string());
    ApplyEditedFill(true);
    if (const CGradientFill* gradient = AsGradient(m_editedFill.get())) {
        // The axis as it was at the press. Handle drags count from it, not from the last step.
        m_axisStart = gradient->GetStart();
        m_axisEnd = gradient->GetEnd();
    }
}

void CVectorFillMt::Track(UINT)
{
    const CTavrinView* view = GetActiveView();
    const CVectorLayer* layer = ActiveVectorLayer();
    if (!view || !layer || !m_editedFill) return;
    const O2DLtPlanar toLayer = view->GetViewToObjectTransform(layer);
    CPoint press = GetStartPoint(), current = GetCurrentPoint();
    toLayer.ApplyTo(press);
    toLayer.ApplyTo(current);
    // Without movement there is nothing to apply, and a new axis would shrink to a single point.
    if (press == current) return;
    if (auto* gradient = dynamic_cast<CGradientFill*>(m_editedFill.get()); gradient && AsGradient(gradient)) {
        if (GetMode() == kModeNewAxis) {
            gradient->SetStart(press);
            gradient->SetEnd(current);
        } else if (GetMode() == kModeDraggingHandle) {
            // The offset is measured from the press, so the end keeps its distance from the mouse
            // and steps do not add up. With the start at (10, 10), a press at (12, 11) and the
            // mouse at (20, 15), the offset is (8, 4) and the start goes to (18, 14); the other
            // end is set back to its stored place.
            const CSize offset = current - press;
            gradient->SetStart(m_handle == 0 ? m_axisStart + offset : m_axisStart);
            gradient->SetEnd(m_handle == 1 ? m_axisEnd + offset : m_axisEnd);
        }
    }
    ApplyEditedFill(false);
}

void CVectorFillMt::EndTrack(UINT)
{
    // Must come before EndEdit, which drops the edited fill and closes the session.
    if (m_editedFill) ApplyEditedFill(true);
    EndEdit(false);
}

void CVectorFillMt::OnCancelTrack()
{
    // The fill the drag started from comes back, and the held step is dropped.
    if (CVectorLayer* layer = ActiveVectorLayer(); layer && m_session) {
        // Not null, since a vector layer was just found in the active document.
        CTavrinDoc* document = GetActiveDocument();
        document->BeginEdit();
        // Set directly and not by a command, so putting the fill back adds no step of its own. It
        // has to happen before EndEdit, which frees m_originalFill.
        layer->SetFill(m_originalFill.get());
        document->SetModifiedAndUpdateAll(Hint::LayerChanged);
        document->EndEdit();
    }
    EndEdit(true);
}

void CVectorFillMt::ApplyEditedFill(bool open)
{
    // The command takes ownership of what it is given, so it gets a copy, and m_editedFill stays
    // here for the next step of the drag.
    if (m_editedFill) RunVectorFillCommand(CloneOf(m_editedFill.get()), open);
}

void CVectorFillMt::EndEdit(bool abandon)
{
    // Abandon has to come before the reset, since destroying the session is what ends it. With
    // nothing held this method does nothing.
    if (m_session && abandon) m_session->Abandon();
    m_session.reset();
    m_editedFill.reset();
    m_originalFill.reset();
}

void CVectorFillMt::DrawFeedback(CDC* dc)
{
    if (!dc || !GetActiveView() || !ActiveVectorLayer()) return;
    const std::vector<CRect> rects = GetHandleRects(false);
    if (rects.size() != 2) return;
    CPen pen(kAxisColour);
    CPen* oldPen = dc->SelectObject(&pen);
    // Drawing with XOR inverts the top bit of each colour channel, 0x00 to 0x80 and 0xFF to 0x7F,
    // so the axis shows on black and on white, and drawing it a second time restores the pixels.
    const int oldMode = dc->SetROP2(R2_XORPEN);
    const CPoint a = rects[0].CenterPoint(), b = rects[1].CenterPoint();
    if (a != b) {
        dc->MoveTo(a.x, a.y);
        dc->LineTo(b.x, b.y);
    }
    for (const CRect& r : rects) OutlineRect(*dc, r);
    dc->SetROP2(oldMode);
    // The old pen goes back before the local one is destroyed at the end of the method, so the
    // device context is not left with a dead pen.
    dc->SelectObject(oldPen);
}

bool CVectorFillMt::GetCursor(Qt::CursorShape& cursor)
{
    cursor = GetMode() == kModeCannotAct ? Qt::ForbiddenCursor : Qt::CrossCursor;
    return true;
}

bool CVectorFillMt::GetStatusText(std::string& text)
{
    const CTavrinView* view = GetActiveView();
    if ((GetMode() != kModeNewAxis && GetMode() != kModeDraggingHandle) || !view) return false;
    const CPoint start = view->ViewToDoc(GetStartPoint()), end = view->ViewToDoc(GetCurrentPoint());
    // The drag's angle counter-clockwise from the x axis, as the gradient tool shows it.
    const double radians = std::atan2(double(start.y - end.y), double(end.x - start.x));
    // In hundredths of a degree, from 0 up to 36000. View y grows downwards, hence start.y - end.y
    // above: a drag from (0, 0) to (10, 10) gives -45 degrees, so -4500, which becomes 31500.
    int angle = int(std::lround(radians * 18000.0 / std::numbers::pi));
    if (angle < 0) angle += 36000;
    text = FormatGradientReadout(*view, start, end, angle);
    return true;
}

void CVectorFillMt::FillContextToolbar()
{
    using namespace FillToolStrings;
    for (UINT id : {BarGap, VectorFillWell, BarGap, VectorTypeCombo, 0u, VectorReverse, VectorTransparency})
        AddContextControl(int(id));
}

bool CVectorFillMt::CreateContextControl(XTPCreateControlRequest* request) { return CreateVectorFillWell(request); }

void CVectorFillMt::InitContextControl(XTPCreateControlRequest* request)
{
    CBaseMt::InitContextControl(request);
    if (!request || !request->pControl) return;
    if (auto* combo = dynamic_cast<CXTPControlComboBox*>(request->pControl);
        combo && request->nID == int(FillToolStrings::VectorTypeCombo)) {
        combo->ResetContent();
        combo->SetItemData(combo->AddString(FillToolStrings::Text(FillToolStrings::SolidFillName)), FillType::Solid);
        // Needs the types from Linear to Square to be consecutive numbers and their names to be
        // consecutive strings in the same order; type 1 takes FirstFillTypeName itself.
        for (int type = FillType::Linear; type <= FillType::Square; ++type)
            combo->SetItemData(combo->AddString(FillToolStrings::Text(FillToolStrings::FirstFillTypeName + UINT(type - 1))),
                               std::uintptr_t(type));
        SizeComboToContents(combo);
        // Only a first choice; CVectorFillCt::OnUpdateType then shows the type of the layer's
        // fill.
        combo->SetCurSel(0);
        return;
    }
    if (request->nID == int(FillToolStrings::VectorFillWell))
        return request->pControl->SetTooltip(FillToolStrings::Text(FillToolStrings::VectorFillWell));
    const UINT description = request->nID == int(FillToolStrings::VectorReverse)        ? FillToolStrings::VectorReverseDescription
                             : request->nID == int(FillToolStrings::VectorTransparency) ? FillToolStrings::VectorTransparencyDescription
                                                                                        : 0;
    // The remaining controls keep what the base class gave them.
    if (description == 0) return;
    const std::string text = FillToolStrings::Text(UINT(request->nID));
    request->pControl->SetTooltip(text.substr(0, text.find('\n')));
    request->pControl->SetDescription(FillToolStrings::Text(description));
}
