/*
 * Turns a drag in the view into a quick shape and hands it to the document. A press, its moves and
 * the release pass through BeginTracking, OnBeginTrack, Track and EndTrack, which share the
 * snapped corners, the dragged rectangle and the pending shape. On release the pending shape is
 * either moved into a paint command or wrapped in a path item, and RouteShapeItem picks where that
 * item goes from the settings and the document's active path. The commands run through
 * RunInSession. OnHover must have set the interaction mode before a press, because BeginTracking
 * refuses a press by that mode.
 */
#include "src/tools/vector/ShapeMt.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/bars/XTPControl.h"
#include "platform/ui/bars/XTPDefines.h"
#include "platform/ui/view/DC.h"
#include "src/document/doc/EditTarget.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/document/vector/Path.h"
#include "src/document/vector/PathItem.h"
#include "src/settings/Preferences.h"
#include "src/settings/SettingsStrings.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/brush/BrushControls.h"
#include "src/tools/vector/CreateVectorLayerCmd.h"
#include "src/tools/vector/PathCmds.h"
#include "src/tools/vector/ShapeCt.h"
#include "src/tools/vector/ShapePaintCommands.h"
#include "src/undo/core/CmdSession.h"
#include "src/view/constrain/ConstrainMan.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ActiveView.h"
#include "src/view/toolbase/BlendModeChoice.h"
#include "src/view/toolbase/ToolManager.h"

namespace {
// Path items hold their box in 1/32 pixel, so a dragged edge at pixel 20 is stored as 640.
constexpr int kShapeUnits = 32;
constexpr int kCombineNew = 4;
constexpr int kModePath = 1;
constexpr UINT kIdsShapeSection = 308; // "Preferences\Shape", of the settings' module
// The bar's "Opacity:" and "%" labels.

void RunInSession(CTavrinDoc& document, CCmd* command)
{
    // The pointer takes hold before anything else touches the command, so a fresh command is
    // released here if the session keeps no reference. RunPaintCommand passes a command that its
    // caller still holds, so this must remain a shared count and not become sole ownership.
    Kernel::CPtr<CCmd> held(command);
    held->SetDocument(&document);
    CmdSession(&document).Execute(held);
}
} // namespace

int RouteShapeItem(int mode, int combineMode, bool activePathObject, bool ownerHasPath)
{
    const bool joins = combineMode != kCombineNew;
    // A combine mode such as 0 (add) joins only when a document path object is active; with none
    // active, mode 1 still makes a new path.
    if (mode == kModePath) return activePathObject && joins ? ShapeRoute::AddToPath : ShapeRoute::NewPath;
    // The remaining modes need the opposite: with a path object active, mode 0 and combine mode 0
    // give a new layer, even if the owner has a path.
    return !activePathObject && ownerHasPath && joins ? ShapeRoute::AddToPath : ShapeRoute::NewLayer;
}

// The preferences are given a pointer to this object, so the destructor has to take it back.
CShapeMt::CShapeMt(int commandId) : CBaseMt(commandId) { GetPreferences().AddConfigurable(this, 0); }

// TakeShapePreset is the mirror of this copy. A setting added to one must be added to the other,
// or applying a preset would silently leave it unchanged.
void CShapeMt::FillShapePreset(CShapeToolPreset& preset) const
{
    preset.m_shapeId = m_shapeId;
    preset.m_mode = m_settings.mode;
    preset.m_blendMode = static_cast<unsigned long>(m_settings.blendMode);
    preset.m_opacity = m_settings.opacity;
    preset.m_antialiased = m_settings.antialiased;
    preset.m_combineMode = static_cast<unsigned long>(m_settings.combineMode);
}

void CShapeMt::TakeShapePreset(const CShapeToolPreset& preset)
{
    m_shapeId = preset.m_shapeId;
    m_settings.mode = preset.m_mode;
    m_settings.blendMode = int(preset.m_blendMode);
    m_settings.opacity = preset.m_opacity;
    m_settings.antialiased = preset.m_antialiased;
    m_settings.combineMode = int(preset.m_combineMode);
}

std::unique_ptr<CToolPreset> CShapeMt::CreatePreset() const
{
    auto preset = std::make_unique<CShapeToolPreset>();
    FillShapePreset(*preset);
    return preset;
}

void CShapeMt::ApplyPreset(const CToolPreset& preset)
{
    // A preset of another type fails the cast and leaves the tool as it is.
    if (const auto* shape = dynamic_cast<const CShapeToolPreset*>(&preset)) TakeShapePreset(*shape);
}

CShapeMt::~CShapeMt() { GetPreferences().RemoveConfigurable(this); }

// The section name comes from the settings' string table, not from the vector tools' own; the id
// is only meaningful together with that module.
std::string CShapeMt::GetDefaultKey() const { return OCResString(kIdsShapeSection, SettingsStrings::Module()).str(); }

// The shape id lives outside m_settings, so it is not stored with them.
void CShapeMt::SaveConfiguration(std::string_view section) { m_settings.Save(OCAppRegistry::UserRegistry(), section); }

void CShapeMt::LoadConfiguration(std::string_view section) { m_settings.Load(OCAppRegistry::UserRegistry(), section); }

void CShapeMt::AddItemToPath(CTavrinDoc& document, std::unique_ptr<CPathItem> item, std::uint32_t combineMode)
{
    RunInSession(document, new CAddToPathCmd(std::move(item), combineMode, true));
}

void CShapeMt::CreatePathWithItem(CTavrinDoc& document, std::unique_ptr<CPathItem> item)
{
    auto* command = new CCreatePathCmd(std::move(item), false);
    // This has to come before RunInSession, which executes the command at once.
    command->SetInteractive(false);
    RunInSession(document, command);
}

void CShapeMt::CreateShapeLayerWithItem(CTavrinDoc& document, std::unique_ptr<CPathItem> item)
{
    auto* command = new CCreateVectorLayerCmd(std::move(item), 100, 0, true);
    command->SetInteractive(false);
    RunInSession(document, command);
}

void CShapeMt::RunPaintCommand(CTavrinDoc& document, const Kernel::CPtr<CCmd>& command)
{
    if (command) RunInSession(document, command.get());
}

bool CShapeMt::CanPaintPixels(const CTavrinDoc* document)
{
    const CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    // Visibility is tested before the edit target, so even a mask cannot be painted while its
    // layer is hidden.
    if (!layer || !(layer->GetState() & LayerState::Visible)) return false;
    // A vector layer is refused even if it also reports itself as a raster layer, unless something
    // other than the layer's pixels is being edited.
    return (layer->IsRasterLayer() && !layer->IsVectorLayer()) || document->GetEditTarget() != EditTarget::LayerPixels;
}

void CShapeMt::OnHover(UINT flags, CPoint point)
{
    // Two kinds of mode meet here: m_settings.mode says what a shape becomes, while SetMode sets
    // the interaction state. Both use the value 2, for kFillBitmaps and kModeDrawing, so they must
    // not be mixed up.
    if (const CTavrinDoc* document = GetActiveDocument())
        SetMode(m_settings.mode == kFillBitmaps && !CanPaintPixels(document) ? kModeCannotAct : kModeNone);
    CBaseMt::OnHover(flags, point);
}

void CShapeMt::BeginTracking(UINT flags, CPoint point)
{
    if (GetMode() == kModeCannotAct) return;
    BeginTrackingInMode(kModeDrawing, flags, point);
}

void CShapeMt::OnBeginTrack()
{
    // Emptied before the early returns, so a drag that gets no further does not keep the previous
    // rectangle.
    m_dragRect.SetRectEmpty();
    const CTavrinView* view = GetActiveView();
    if (!view) return;
    m_start = m_current = view->ViewToDoc(GetStartPoint());
    if (GetMode() != kModeDrawing) return;
    // The start is snapped first and then becomes the anchor of the aspect constraint, so Ctrl
    // measures from the snapped corner.
    view->GetConstrainMan().SnapPoint(m_start, false);
    view->GetConstrainMan().SetAspectConstraint(m_start, 0, 0);
    // The shape is made once for each drag; Track changes only the rectangle it will be fitted to.
    m_pending = O2DQuickShapesLibrary::Instance().CreateQuickShape(m_shapeId);
}

void CShapeMt::Track(UINT flags)
{
    const CTavrinView* view = GetActiveView();
    if (!view || GetMode() != kModeDrawing) return;
    m_current = view->ViewToDoc(GetCurrentPoint());
    view->GetConstrainMan().SnapPoint(m_current, false);
    // Constraining comes after snapping; the other way round, a snap could pull the corner off the
    // square.
    view->GetConstrainMan().ConstrainAspect(m_current, flags);
    m_dragRect = CRect(m_start, m_current);
    // A drag up or to the left gives swapped edges: from (120, 120) to (20, 20) this restores left
    // 20 and right 120.
    m_dragRect.NormalizeRect();
}

void CShapeMt::EndTrack(UINT flags)
{
    if (GetMode() != kModeDrawing) return;
    // Runs once more so that the rectangle reflects the release and its modifier keys.
    Track(flags);
    CRect dragged;
    GetDragRect(dragged);
    CTavrinView* view = GetActiveView();
    CTavrinDoc* document = view ? view->GetDocument() : nullptr;
    // The minimum is measured on the view rectangle, the emptiness on the document one. Zoomed in
    // far enough, 8 view pixels can cover less than one document pixel and leave m_dragRect empty.
    if (dragged.Width() < kMinimumDrag || dragged.Height() < kMinimumDrag || !document || !m_pending ||
        m_dragRect.IsRectEmpty()) {
        OnDeactivate();
        return;
    }
    const CRect units(m_dragRect.left * kShapeUnits, m_dragRect.top * kShapeUnits, m_dragRect.right * kShapeUnits,
                      m_dragRect.bottom * kShapeUnits);
    if (m_settings.mode == kFillBitmaps) {
        const ShapePaintCommands& commands = GetShapePaintCommands();
        // With no maker installed nothing is painted, and the OnDeactivate below still drops the
        // shape.
        if (commands.shape)
            RunPaintCommand(*document, commands.shape(std::move(m_pending), units, m_settings.antialiased != 0,
                                                      m_settings.opacity, m_settings.blendMode));
        OnDeactivate();
        return;
    }
    RouteItem(*document, std::make_unique<CQuickShapeItem>(std::move(m_pending), units));
}

void CShapeMt::PlaceItem(CTavrinDoc& document, std::unique_ptr<CPathItem> item)
{
    const CPathOwner* owner = document.GetActivePathOwner();
    // Both facts about the document are read before a command runs, since the command may change
    // the active path.
    switch (RouteShapeItem(m_settings.mode, m_settings.combineMode, document.GetActivePathObject() != nullptr,
                           owner && owner->GetPath())) {
    case ShapeRoute::AddToPath: AddItemToPath(document, std::move(item), std::uint32_t(m_settings.combineMode)); break;
    case ShapeRoute::NewPath: CreatePathWithItem(document, std::move(item)); break;
    default: CreateShapeLayerWithItem(document, std::move(item)); break;
    }
}

void CShapeMt::PlaceAndSelectItem(CTavrinDoc& document, std::unique_ptr<CPathItem> item)
{
    PlaceItem(document, std::move(item));
    const CPath* path = document.GetActivePath();
    // The path is fetched after placing, because a new layer or path brings its own. The new item
    // is taken to be the last one, which holds as long as the commands append.
    if (path && path->HasItems()) document.SetActivePathItem(path->GetItem(path->GetItemCount() - 1));
}

void CShapeMt::RouteItem(CTavrinDoc& document, std::unique_ptr<CPathItem> item)
{
    PlaceAndSelectItem(document, std::move(item));
    if (!document.GetActivePathItem()) return;
    // The switch goes through the main window as a command; without a main window the current tool
    // stays.
    if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, WPARAM(ID_TOOL_NODE));
}

void CShapeMt::OnEndTrack()
{
    if (GetMode() != kModeDrawing) return;
    // Clears the anchor set in OnBeginTrack so that it cannot constrain a later drag.
    if (const CTavrinView* view = GetActiveView()) view->GetConstrainMan().ResetState();
}

void CShapeMt::OnDeactivate()
{
    m_pending.reset();
}

void CShapeMt::CancelTracking()
{
    // The outline is drawn by XOR, so it has to be hidden while m_pending still yields the same
    // outline; OnDeactivate before this would leave it on the screen.
    HideFeedback(0);
    if (IsTracking()) AbortTracking();
    OnDeactivate();
    ShowFeedback(0);
}

bool CShapeMt::GetCursor(Qt::CursorShape& cursor)
{
    if (GetMode() == kModeCannotAct)
        cursor = Qt::ForbiddenCursor;
    else
        cursor = Qt::CrossCursor;
    return true;
}

void CShapeMt::DrawFeedback(CDC* dc)
{
    const CTavrinView* view = GetActiveView();
    // Only a drag shows an outline: a drawn shape leaves none behind.
    if (!view || !dc || !IsTracking()) return;
    if (!m_pending) return DrawTrackRect(dc);
    O2DOutline outline;
    // Uses the snapped and constrained document rectangle, not the raw mouse points, so the
    // outline shows what a release would make.
    m_pending->GetOutline(outline, view->DocRectToViewRect(m_dragRect));
    DrawXorOutline(dc, outline);
}

void CShapeMt::InitContextControl(XTPCreateControlRequest* request)
{
    CBaseMt::InitContextControl(request);
    if (!request || !request->pControl || request->nID != int(CShapeCt::kBlendMode)) return;
    if (auto* blend = dynamic_cast<IBlendModeChoice*>(request->pControl)) blend->FillBlendModes();
}

void CShapeMt::FillContextToolbar() { AddModeControls(true); }

void CShapeMt::AddModeControls(bool offerPixels)
{
    for (UINT id : {ID_SHAPE_MODE_LAYER, ID_SHAPE_MODE_PATH}) AddContextControl(int(id));
    if (offerPixels) AddContextControl(int(ID_SHAPE_MODE_FILL));
    AddContextControl(0);
    // The mode is read while the bar is being filled, so a later change of mode shows only when
    // the bar is filled again.
    if (offerPixels && m_settings.mode == kFillBitmaps) {
        for (UINT id : {CShapeCt::kBlendMode, ID_LABEL_OPACITY, CShapeCt::kOpacity, ID_LABEL_PERCENT, 0u, CShapeCt::kAntialias})
            AddContextControl(int(id));
        return;
    }
    for (UINT id : {ID_SHAPE_COMBINE_NEW, ID_SHAPE_COMBINE_ADD, ID_SHAPE_COMBINE_SUBTRACT, ID_SHAPE_COMBINE_INTERSECT,
                    ID_SHAPE_COMBINE_EXCLUDE})
        AddContextControl(int(id));
}
