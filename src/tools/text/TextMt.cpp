/*
 * Edits text on the canvas with mouse and keyboard. Hovering picks the mode; a press then puts the
 * caret into the layer below, ends the running editing or starts a drag for new text, and the
 * release creates a layer or pending text. The root's current selection, m_editedLayer and the
 * editing draw flag together say that text is being edited: StartEditing sets them and EndEditing
 * clears them. Typing and the text bar share RunTextCommand, and OnCaretMoved follows what moves
 * the caret here. Document changes not made by the tool end the editing through OnUpdate.
 */
#include "src/tools/text/TextMt.h"

#include "platform/prosel/Commands.h"
#include "platform/prosel/GlyphAtts.h"
#include "platform/ui/core/Accelerators.h"
#include "platform/ui/core/VirtualKeys.h"
#include "platform/ui/view/DC.h"
#include "src/document/doc/PendingTextCreation.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/text/TypeLayer.h"
#include "src/document/text/TypeLayerLayout.h"
#include "src/tools/text/CreateTextLayerCmd.h"
#include "src/tools/text/SetTextLayerPropertiesCmd.h"
#include "src/tools/text/TextCt.h"
#include "src/tools/text/TextBarHooks.h"
#include "src/tools/text/TextKeyController.h"
#include "src/tools/text/TextToolStrings.h"
#include "src/tools/ToolCommandIds.h"
#include "platform/ui/bars/XTPControlWidgets.h"
#include "src/tools/text/TextLayerHitTester.h"
#include "src/undo/core/CmdSession.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ActiveView.h"
#include "src/view/toolbase/ToolHostFrame.h"
#include "src/view/toolbase/ToolManager.h"
#include "src/view/toolbase/ToolView.h"

#include <QPainter>
#include <QPolygonF>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>

namespace {
constexpr int kAlphaChannelTarget = -5;
constexpr double kPointsPerInch = 72;
// New text on a document stands a twenty-fifth of the shorter side tall, and at least this.
constexpr int kShorterSideParts = 25;
constexpr int kLeastTextPixels = 12;
constexpr UINT kShiftFlag = 4;
constexpr UINT kControlFlag = 8;
// The caret is shown for one phase and hidden for the next, so a full blink takes a second.
constexpr UINT kCaretPhaseMs = 500;
constexpr double kCaretWidth = 2;
constexpr int kAllColourChannels = -1;
// The document changes that end the editing when the tool did not make them.
constexpr std::array kEditingEndingHints{Hint::EverythingChanged,     Hint::FormatChanged,        Hint::LayerChanged,
                                         Hint::DocumentLoaded,        Hint::ViewZoomOrScrollChanged, Hint::LayersAddedOrRemoved,
                                         Hint::LayerSelectionChanged, Hint::ActivePathChanged,    Hint::PathSelectionChanged,
                                         Hint::CurrentFrameChanged};

Prosel::CRoot* ActiveTextRoot()
{
    CTavrinDoc* document = GetActiveDocument();
    return document ? document->GetTextRoot() : nullptr;
}

// Null while no text is edited; the mouse, key and timer handlers use this as their test for
// running editing.
Prosel::CSelection* EditedSelection()
{
    Prosel::CRoot* root = ActiveTextRoot();
    return root ? root->GetCurrentSelection() : nullptr;
}
} // namespace

CTextMt::CTextMt(int commandId) : CBaseMt(commandId) {}

void CTextMt::OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint)
{
    CBaseMt::OnUpdate(pSender, lHint, pHint);
    // While s_ownChanges is above zero the change is the tool's own, such as typing, and must not
    // take the caret away from the text it edits.
    if (s_ownChanges > 0 || std::find(kEditingEndingHints.begin(), kEditingEndingHints.end(), lHint) == kEditingEndingHints.end())
        return;
    // The edited layer may be on its way out of the document: the caret leaves it now.
    EndEditing();
    CTavrinDoc* document = GetActiveDocument();
    CTavrinView* view = GetActiveView();
    if (document && view && HasPendingTextCreation(*document)) CommitPendingTextLater(*view);
}

void CTextMt::CommitPendingTextLater(CTavrinView& view)
{
    // The change may be a command or an undo still under way: committing inside it would mix
    // the text into that step or break the undo history, so the text waits until it is over.
    QTimer::singleShot(0, view.GetWidget(), [this, &view] {
        CTavrinDoc* document = view.GetDocument();
        if (!document || !HasPendingTextCreation(*document)) return;
        EndTextCreation(*document, false);
        RefreshContextBar();
    });
}

// OnDeactivate ends the editing and commits pending text, and OnActivate starts the timer and
// shortcuts again, so text begun in one mode is not carried on in another.
void CTextMt::SetTextMode(int mode)
{
    m_textMode = mode;
    OnDeactivate();
    OnActivate();
}

bool CTextMt::GetCursor(Qt::CursorShape& cursor)
{
    switch (GetMode()) {
    case kModeCannotAct: cursor = Qt::ForbiddenCursor; return true;
    case kModeOverText: cursor = Qt::IBeamCursor; return true;
    case kModeIdle:
    case kModeNewText:
    case kModeShift:
    case kModeControl: cursor = Qt::CrossCursor; return true;
    default: return false;
    }
}

// The order is the precedence: a target that takes no text comes before the keys, and the keys
// before text under the mouse. With Shift or Ctrl held a press over a text layer is therefore not
// taken as a press into it.
void CTextMt::OnHover(UINT flags, CPoint point)
{
    CBaseMt::OnHover(flags, point);
    const CTavrinDoc* document = GetActiveDocument();
    if (!document || document->GetEditTarget() == kAlphaChannelTarget)
        SetMode(kModeCannotAct);
    else if (flags & kShiftFlag)
        SetMode(kModeShift);
    else if (flags & kControlFlag)
        SetMode(kModeControl);
    else
        SetMode(TextLayerAt(point) ? kModeOverText : kModeIdle);
}

CTypeLayer* CTextMt::TextLayerAt(CPoint viewPoint) const
{
    CTavrinDoc* document = GetActiveDocument();
    const CTavrinView* view = GetActiveView();
    if (!document || !view) return nullptr;
    CTextLayerHitTester tester(view->ViewToDoc(viewPoint));
    document->AcceptVisitor(tester);
    return tester.GetResult();
}

// The point goes into the layer's own coordinates first, because the layer can be transformed
// while its column is laid out untransformed. Without a view or column the result is -1, and
// callers then keep the caret where it is.
int CTextMt::PositionAt(CTypeLayer& layer, CPoint viewPoint) const
{
    const CTavrinView* view = GetActiveView();
    if (!view || !layer.GetColumn()) return -1;
    O2DDblPoint p(viewPoint);
    view->GetViewToObjectTransform(&layer).ApplyTo(p);
    return layer.GetColumn()->HitTest(p.Round());
}

// The caller must have checked that the layer has a layout. The selection set here belongs to that
// layout, which GetCaretLine later compares with the edited layer's.
void CTextMt::StartEditing(CTavrinDoc& document, CTypeLayer& layer)
{
    document.GetTextRoot()->SetCurrentSelection(layer.GetLayout()->GetSelection());
    m_editedLayer = &layer;
    CTypeLayer::SetTextEditingDraw(true);
}

void CTextMt::EndEditing()
{
    // Has to come first: the caret's place is worked out from the selection and m_editedLayer,
    // both cleared below, and the drawn caret would otherwise stay in the view.
    InvalidateCaret();
    if (Prosel::CRoot* root = ActiveTextRoot()) root->SetCurrentSelection(nullptr);
    CTypeLayer::SetTextEditingDraw(false);
    m_editedLayer = nullptr;
    m_caretShown = false;
}

void CTextMt::EndEditingIn(CTavrinDoc* document, CTavrinView* view)
{
    if (view) view->KillToolTimer(kCaretTimer);
    // EndEditing works on the active document. When another document's view goes away, its root is
    // cleared directly here, or its selection would stay set.
    if (document && document != GetActiveDocument()) {
        if (Prosel::CRoot* root = document->GetTextRoot()) root->SetCurrentSelection(nullptr);
        CTypeLayer::SetTextEditingDraw(false);
        m_editedLayer = nullptr;
        m_caretShown = false;
    } else {
        EndEditing();
    }
    // Pending text is committed, not cancelled, and after the selection has left it.
    if (document) EndTextCreation(*document, false);
}

void CTextMt::RefreshContextBar()
{
    if (IToolHostFrame* host = GetToolHostFrame(); host && CToolManager::Instance().GetCurrentTool() == this)
        host->UpdateContextToolbar(this, true);
}

void CTextMt::PushAccelerators()
{
    // OnActivate can run twice without a deactivation between, as when a view is activated. A
    // second push without this pop would save the tool's own true as the earlier state, and the
    // shortcuts would stay in text editing for good.
    PopAccelerators();
    OndixACC::ContextDef* context = OndixACC::GetCurrentContext();
    if (!context) return;
    m_pushedContextId = context->m_contextId;
    m_pushedTextEditing = context->m_textEditing;
    context->m_textEditing = true;
    m_acceleratorsPushed = true;
}

void CTextMt::PopAccelerators()
{
    if (!m_acceleratorsPushed) return;
    m_acceleratorsPushed = false;
    // The saved context is made current again before its flag is restored, since another context
    // may have become current since the push.
    OndixACC::SetContext(m_pushedContextId);
    if (OndixACC::ContextDef* context = OndixACC::GetCurrentContext()) context->m_textEditing = m_pushedTextEditing;
}

void CTextMt::OnActivate()
{
    CBaseMt::OnActivate();
    m_caretShown = false;
    if (CTavrinView* view = GetActiveView()) view->SetToolTimer(kCaretTimer, kCaretPhaseMs);
    PushAccelerators();
}

// Leaving the tool commits pending text and gives the shortcuts back; a view that is merely
// deactivated keeps them.
void CTextMt::OnDeactivate()
{
    EndEditingIn(GetActiveDocument(), GetActiveView());
    PopAccelerators();
}

void CTextMt::OnViewActivate(bool activate, IToolView* view)
{
    CToolManager& manager = CToolManager::Instance();
    if (activate) {
        OnActivate();
        if (manager.GetFeedbackHideCount() == 1) ShowFeedback(0);
        return;
    }
    // The view going away keeps no caret and no pending text; the shortcuts stay with the tool.
    if (manager.GetFeedbackHideCount() == 0) HideFeedback(0);
    // The document comes from the view that is going, which need not be the active one any more.
    EndEditingIn(view ? view->GetDocument() : nullptr, view ? view->GetTavrinView() : nullptr);
    RefreshContextBar();
}

// Gives the caret's ends in view pixels, or false when there is no caret to draw: nothing edited,
// a range selected, or a current selection that belongs to another layout than the edited layer's.
// The line can be slanted, since both ends pass through the layer's transform.
bool CTextMt::GetCaretLine(CPoint& top, CPoint& bottom) const
{
    const Prosel::CSelection* selection = EditedSelection();
    const CTavrinView* view = GetActiveView();
    if (!selection || !selection->IsEmpty() || !m_editedLayer || !m_editedLayer->GetColumn() || !view ||
        selection->GetLayout() != m_editedLayer->GetLayout())
        return false;
    Prosel::CLayPos caret;
    if (!m_editedLayer->GetColumn()->GetCaretPosition(selection->GetCaret(), caret)) return false;
    O2DDblPoint a(caret.top), b(caret.bottom);
    const O2DLtPlanar toView = view->GetObjectToViewTransform(m_editedLayer);
    toView.ApplyTo(a);
    toView.ApplyTo(b);
    top = a.Round();
    bottom = b.Round();
    return true;
}

void CTextMt::InvalidateCaret() const
{
    CPoint top, bottom;
    CTavrinView* view = GetActiveView();
    if (!view || !GetCaretLine(top, bottom)) return;
    CRect area(std::min(top.x, bottom.x), std::min(top.y, bottom.y), std::max(top.x, bottom.x), std::max(top.y, bottom.y));
    // An upright caret has a box of no width, so without the margin nothing would be redrawn. From
    // (100, 50) to (100, 70) the area becomes (96, 46) to (104, 74), which also covers the bar's
    // width.
    area.InflateRect(int(kCaretWidth) + 2, int(kCaretWidth) + 2);
    view->InvalidateRect(area);
}

// To be called after each change of the caret or selection. The caret is shown at once and its
// timer set again, so it does not vanish while the user types or moves it; a selected range has no
// caret and needs no timer.
void CTextMt::OnCaretMoved()
{
    CTavrinView* view = GetActiveView();
    if (!view) return;
    CPoint top, bottom;
    m_caretShown = GetCaretLine(top, bottom);
    if (m_caretShown)
        view->SetToolTimer(kCaretTimer, kCaretPhaseMs);
    else
        view->KillToolTimer(kCaretTimer);
    // The caret may have left any place of the view.
    view->Invalidate();
    // The text bar and the Character tab show the measures at the caret.
    CTavrinDoc* document = GetActiveDocument();
    auto* layer = document ? dynamic_cast<CTypeLayer*>(document->GetCurrentLayer()) : nullptr;
    // While the mouse drags a selection the bars are left alone.
    if (!layer || !layer->GetColumn() || IsTracking()) return;
    // Moving the caret changes nothing to save.
    document->UpdateAllViews(nullptr, Hint::TextLayoutChanged);
}

void CTextMt::OnTimer1028()
{
    const CTavrinView* view = GetActiveView();
    // Without the keyboard focus the caret keeps its phase.
    if (IsTracking() || !EditedSelection() || !view || !view->hasFocus()) return;
    m_caretShown = !m_caretShown;
    InvalidateCaret();
}

void CTextMt::OnBeginTrack()
{
    if (GetMode() != kModeNewText) return;
    // The letter in the face new text starts with.
    m_previewLetter = MakePreviewLetter(Prosel::CGlyphAtts().GetString(Prosel::GlyphStringFace));
}

void CTextMt::DrawFeedback(CDC* dc)
{
    CBaseMt::DrawFeedback(dc);
    if (IsTracking() && GetMode() == kModeNewText) {
        CRect dragged;
        GetDragRect(dragged);
        DrawXorOutline(dc, PlacePreviewLetter(m_previewLetter, dragged));
    }
    CPoint top, bottom;
    QPainter* painter = dc ? dc->GetPainter() : nullptr;
    if (!m_caretShown || !painter || !GetCaretLine(top, bottom)) return;
    // A bar of the caret's width along the caret line, grey, exclusive-or: drawn twice it is gone.
    const QPointF a(top.x, top.y), b(bottom.x, bottom.y);
    const QPointF along = b - a;
    const double length = std::hypot(along.x(), along.y());
    const QPointF across = length > 0 ? QPointF(-along.y(), along.x()) * (kCaretWidth / 2 / length) : QPointF(kCaretWidth / 2, 0);
    painter->save();
    painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(128, 128, 128));
    painter->drawPolygon(QPolygonF({a - across, a + across, b + across, b - across}));
    painter->restore();
}

// Three outcomes: a press on text edits it, a press elsewhere during editing ends that, and any
// other press starts new text.
void CTextMt::BeginTracking(UINT flags, CPoint point)
{
    if (GetMode() == kModeCannotAct) return;
    CTavrinDoc* document = GetActiveDocument();
    if (!document) return;
    if (GetMode() == kModeOverText) {
        CTypeLayer* layer = TextLayerAt(point);
        if (!layer || !layer->GetLayout()) return;
        // In text mode the layer pressed on becomes the current one, so the bar's commands reach
        // it. Pending text is left out because it is not yet a layer of the document.
        if (m_textMode == kTextMode && layer != GetTextCreationLayer(*document)) document->SetCurrentLayer(layer);
        StartEditing(*document, *layer);
        Prosel::CSelection* selection = layer->GetLayout()->GetSelection();
        const int position = PositionAt(*layer, point);
        if (position >= 0) selection->Set(position, position);
        BeginTrackingInMode(kModeOverText, flags, point);
        OnCaretMoved();
        return;
    }
    if (EditedSelection() || HasPendingTextCreation(*document)) {
        // Read before the editing ends, because EndEditingIn commits the pending text and the
        // answer would then be false.
        const bool pending = HasPendingTextCreation(*document);
        EndEditingIn(document, GetActiveView());
        if (pending) RefreshContextBar();
        // The press may still turn into a drag, in which case OnPressWaitEnded starts new text
        // with it.
        WaitForMouseMove(flags, point);
        return;
    }
    BeginTrackingInMode(kModeNewText, flags, point);
}

void CTextMt::OnPressWaitEnded(bool dragged, UINT flags, CPoint point)
{
    // A click outside the text only ended the editing.
    if (dragged) BeginTrackingInMode(kModeNewText, flags, point);
}

// The anchor stays where the press set it and the caret end follows the mouse, in either
// direction.
void CTextMt::Track(UINT)
{
    if (GetMode() != kModeOverText || !m_editedLayer) return;
    Prosel::CSelection* selection = EditedSelection();
    const int position = PositionAt(*m_editedLayer, GetCurrentPoint());
    if (selection && position >= 0) selection->Set(selection->GetAnchor(), position);
    OnCaretMoved();
}

// Over text the release is one last Track, so the selection ends at the release point. For new
// text the drag's lower left corner gives the place and its height the glyph size.
void CTextMt::EndTrack(UINT flags)
{
    if (GetMode() == kModeOverText) return Track(flags);
    if (GetMode() != kModeNewText) return;
    CTavrinDoc* document = GetActiveDocument();
    const CTavrinView* view = GetActiveView();
    if (!document || !view) return;
    CRect dragged;
    GetDragRect(dragged);
    const CPoint at = view->ViewToDoc(CPoint(dragged.left, dragged.bottom));
    // Only a height is converted, not a point, so the view's scroll position has no part in it.
    // The sign is dropped below because a transform can turn the height negative.
    O2DDblSize height{0, double(dragged.Height())};
    view->GetViewToDocUnitsTransform().ApplyTo(height);
    // A click gives the tool's size.
    const int draggedSize = int(std::lround(std::abs(height.cy)));
    const int size = draggedSize > 0 ? draggedSize : TextBarSizeToEngine(GetPoints(*document) * 1000, document->GetResolution());
    // Text for a selection, for the quick mask or with colour channels hidden waits in the
    // document until it is committed.
    const OwnChange creating;
    if (m_textMode == kTextSelectionMode || document->IsQuickMask() || !view->IsChannelVisible(kAllColourChannels)) {
        BeginTextCreation(*document, at, size, m_textMode == kTextSelectionMode);
        if (CTypeLayer* pending = GetTextCreationLayer(*document); pending && pending->GetLayout()) {
            GiveFace(*pending);
            StartEditing(*document, *pending);
        }
        RefreshContextBar();
        OnCaretMoved();
        return;
    }
    // The pointer kept here lets the command be asked for its layer after the session has run it;
    // no layer means that nothing was created and no editing starts.
    Kernel::CPtr<CCreateTextLayerCmd> create(new CCreateTextLayerCmd(at, size));
    CmdSession(document).Execute(create);
    CTypeLayer* layer = create->GetLayer();
    if (!layer || !layer->GetLayout()) return;
    GiveFace(*layer);
    StartEditing(*document, *layer);
    OnCaretMoved();
}

void CTextMt::GiveFace(CTypeLayer& layer) const
{
    // New text is still empty: the face is part of how it starts, no step of its own.
    if (m_face.empty()) return;
    // Run directly and not through RunTextCommand, so no undo step arises. The column is then
    // composed again, because the callers go on to place a caret in it.
    Prosel::CCmdApplyGlyphDelta(layer.GetLayout()->GetSelection(), Prosel::Delta(Prosel::CRtfFont{m_face, 0, 0})).Do();
    if (Prosel::CColumn* column = layer.GetColumn()) column->Compose(true);
}

std::string CTextMt::GetFace() const
{
    return m_face.empty() ? Prosel::CGlyphAtts().GetString(Prosel::GlyphStringFace) : m_face;
}

// Without a chosen size, a 1000 by 800 document at 96 pixels per inch gives 800 / 25 = 32 pixels
// and 32 * 72 / 96 = 24 points. With a shorter side of 200 the 8 pixels are raised to 12, which
// makes 9 points. A document without a resolution counts one pixel as one point, and the result is
// never below 1.
double CTextMt::GetPoints(const CTavrinDoc& document) const
{
    if (m_points > 0) return m_points;
    const CSize size = document.GetSize();
    const int pixels = std::max(kLeastTextPixels, int(std::lround(std::min(size.cx, size.cy) / double(kShorterSideParts))));
    const double ppi = document.GetResolution() > 0 ? document.GetResolution() : kPointsPerInch;
    return std::max(1.0, std::round(pixels * kPointsPerInch / ppi));
}

// The one way for typing and the text bar to change text. An undoable command goes through a
// session as a step; any other runs directly. A selection whose layout is not a text layer's still
// gets its command, but no redraw from here.
void CTextMt::RunTextCommand(CTavrinDoc& document, Kernel::CPtr<Prosel::CCmdWithSelection> command, bool undoable)
{
    const OwnChange typing;
    const Prosel::CSelection* selection = command ? command->GetSelection() : nullptr;
    const auto* layout = selection ? dynamic_cast<const CTypeLayerLayout*>(selection->GetLayout()) : nullptr;
    CTypeLayer* layer = layout ? layout->GetOwnerLayer() : nullptr;
    // Taken before the command runs: afterwards the layer knows only its new bounds, and text that
    // became shorter would leave its old pixels in the views.
    const CRect before = layer ? layer->GetEffectsBounds() : CRect();
    Kernel::CPtr<CSetTextLayerPropertiesCmd> step(new CSetTextLayerPropertiesCmd(command.get(), undoable));
    step->SetDocument(&document);
    if (undoable)
        CmdSession(&document).Execute(step);
    else
        step->Do();
    if (!layer) return;
    // The views redraw where the text was and where it is now: the layer renders again there.
    CRect changed = before;
    changed |= layer->GetEffectsBounds();
    CDocumentRect area(&changed);
    area.m_throughLayerEffects = false;
    area.m_invalidateLayerCaches = false;
    document.UpdateAllViews(nullptr, Hint::PixelsChanged, &area);
}

bool CTextMt::OnKeyDown(UINT key, UINT repeat, UINT keyFlags)
{
    Prosel::CSelection* selection = EditedSelection();
    CTavrinDoc* document = GetActiveDocument();
    if (!selection || !document || !m_editedLayer) return CBaseMt::OnKeyDown(key, repeat, keyFlags);
    // Caret keys are tried first because they change no text and so need no command or undo step.
    // A key that neither moves the caret nor edits goes to the base class.
    if (TextKeyController::MoveCaret(*selection, *m_editedLayer->GetColumn(), key, (HeldKeyFlags() & kShiftFlag) != 0)) {
        m_editedLayer->DiscardBitmap();
        OnCaretMoved();
        return true;
    }
    Kernel::CPtr<Prosel::CCmdWithSelection> command = TextKeyController::CommandForKey(*selection, key);
    if (!command) return CBaseMt::OnKeyDown(key, repeat, keyFlags);
    // Undoable only for a layer already in the document: pending text and text typed for a
    // selection leave no steps. OnChar uses the same rule.
    RunTextCommand(*document, command, m_textMode == kTextMode && !HasPendingTextCreation(*document));
    OnCaretMoved();
    return true;
}

bool CTextMt::OnChar(UINT ch, UINT, UINT)
{
    Prosel::CSelection* selection = EditedSelection();
    CTavrinDoc* document = GetActiveDocument();
    if (!selection || !document) return false;
    Kernel::CPtr<Prosel::CCmdWithSelection> command = TextKeyController::CommandForChar(*selection, ch);
    // Windows sends Return and Backspace as characters too, after the key. CommandForChar refuses
    // these control characters, so a Return that OnKeyDown handled does not break the line twice.
    if (!command) return false;
    RunTextCommand(*document, command, m_textMode == kTextMode && !HasPendingTextCreation(*document));
    OnCaretMoved();
    return true;
}

// What the bar holds depends on the mode and on pending text, so each change of either must be
// followed by a rebuild, for which RefreshContextBar is there. Pending text gets the commit and
// cancel buttons in place of the colour well.
void CTextMt::FillContextToolbar()
{
    for (UINT id : {ID_TEXT_FONT, ID_TEXT_SIZE, 0u, ID_TEXT_BOLD, ID_TEXT_ITALIC, ID_TEXT_UNDERLINE, 0u, ID_TEXT_ALIGN_LEFT,
                    ID_TEXT_ALIGN_CENTRE, ID_TEXT_ALIGN_RIGHT, ID_TEXT_ALIGN_JUSTIFY, 0u, ID_TEXT_ANTIALIAS_LABEL, ID_TEXT_ANTIALIAS})
        AddContextControl(int(id));
    const CTavrinDoc* document = GetActiveDocument();
    if (document && HasPendingTextCreation(*document)) {
        for (UINT id : {0u, CTextMt::kCommitPendingText, CTextMt::kCancelPendingText}) AddContextControl(int(id));
        return;
    }
    if (m_textMode == kTextSelectionMode || !TextBarHooks().colourWell) return;
    for (UINT id : {0u, ID_TEXT_BAR_GAP, ID_TEXT_COLOUR, ID_TEXT_BAR_GAP}) AddContextControl(int(id));
}

// False leaves the control to the caller. That covers every id but the colour well, and also a
// maker that returned none.
bool CTextMt::CreateContextControl(XTPCreateControlRequest* request)
{
    if (!request || request->nID != int(ID_TEXT_COLOUR) || !TextBarHooks().colourWell) return false;
    request->pControl = TextBarHooks().colourWell();
    return request->pControl != nullptr;
}

void CTextMt::InitContextControl(XTPCreateControlRequest* request)
{
    CBaseMt::InitContextControl(request);
    auto* combo = request ? dynamic_cast<CXTPControlComboBox*>(request->pControl) : nullptr;
    if (!combo || request->nID != int(ID_TEXT_ANTIALIAS)) return;
    combo->ResetContent();
    // The rows follow the string ids in order, and CTextCt takes the row as the quality; a string
    // moved or inserted here would change which quality a row sets.
    for (UINT id = TextToolStrings::QualityNone; id <= TextToolStrings::QualitySuperSample; ++id)
        combo->AddString(TextToolStrings::Text(id));
    SizeComboToContents(combo);
    // A first choice, until OnUpdateQuality selects the row of the active text layer.
    combo->SetCurSel(1);
}
