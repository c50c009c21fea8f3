/*
 * Runs the clone tool and the pattern brush on top of CBrushMt, which does the stroke itself. For
 * cloning, a Shift press records view, document, layer and point; a plain press starts a stroke
 * only while that source is still valid, and otherwise clears it and asks for one. During a stroke
 * a cross follows the brush's source position, in the tools' view or in another one. Both tools
 * keep their aligned setting in the brush and pass it to the registry and to presets.
 */
#include "src/tools/brush/CloneTools.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCMessage.h"
#include "platform/common/OCRegistry.h"
#include "platform/ui/view/DC.h"
#include "platform/ui/view/MouseFlags.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/drawingengine/viruv/PatternBrush.h"
#include "src/document/brushes/CloneBrush.h"
#include "src/galleries/patterns/PatternManager.h"
#include "src/settings/RegistryKeys.h"
#include "src/tools/brush/BrushToolBar.h"
#include "src/tools/brush/BrushToolStrings.h"
#include "src/tools/presets/BrushToolPresets.h"
#include "src/util/bitmap/LockedLTB.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ActiveView.h"
#include "src/view/toolbase/ToolView.h"

namespace {

constexpr COLORREF kCtCrossColour = 0x808080;
constexpr int kCtCrossArm = 10;
constexpr int kCtCloneControls[] = {0, int(ID_LABEL_FLOW), int(ID_BRUSH_FLOW), int(ID_LABEL_PERCENT),
                                    int(ID_BRUSH_AIRBRUSH), 0, int(ID_CLONE_ALIGNED), int(ID_BRUSH_USE_ALL_LAYERS)};
constexpr int kCtPatternControls[] = {0, int(ID_LABEL_FLOW), int(ID_BRUSH_FLOW), int(ID_LABEL_PERCENT),
                                      int(ID_BRUSH_AIRBRUSH), 0, int(ID_LABEL_PATTERN), int(ID_PATTERN_SWATCH),
                                      int(ID_PATTERN_ALIGNED)};

// Compares addresses only and does not look inside the document, so it can be asked about a
// pointer whose document may already be closed.
bool CtDocumentIsOpen(const CTavrinDoc* document)
{
    for (const CTavrinView* view : CTavrinView::AllViews())
        if (view->GetDocument() == document) return true;
    return false;
}

// Aligned is the default, both when there is no user registry and when the value has not been
// saved yet.
bool CtReadAligned(std::string_view section)
{
    const OCRegistry* registry = OCAppRegistry::UserRegistry();
    return !registry || registry->GetBool(section, BrushToolStrings::Text(BrushToolStrings::AlignedValue), true);
}

void CtWriteBool(std::string_view section, UINT name, bool value)
{
    if (OCRegistry* registry = OCAppRegistry::UserRegistry())
        registry->SetBool(section, BrushToolStrings::Text(name), value);
}

} // namespace

// --- Clone ---

CCloneMt::CCloneMt(int commandId)
    : CCloneMt(commandId, {kSectionCloneBrush.id, BrushToolStrings::CloneUndo, BrushToolStrings::CloneFile})
{
}

// The base receives the new brush first, and m_cloneBrush then points to that same object, which
// makes the cast valid. The rest of the class goes through m_cloneBrush, not GetBrush(), because
// another brush may be painting in its place.
CCloneMt::CCloneMt(int commandId, const BrushToolTexts& texts)
    : CBrushMt(commandId, texts, std::make_unique<CCloneBrush>(CreateDefaultBrushTip().get())),
      m_cloneBrush(static_cast<CCloneBrush*>(GetBrush()))
{
    // SetAligned is virtual, and a derived override would not run during construction; the
    // qualified name makes that plain.
    CCloneMt::SetAligned(true);
}

bool CCloneMt::GetAligned() const { return CloneBrush().GetAligned(); }

void CCloneMt::SetAligned(bool aligned) { CloneBrush().SetAligned(aligned); }

bool CCloneMt::IsSourceValid() const
{
    // The order matters: m_sourceDocument is a plain pointer, so it is only compared until an open
    // view confirms it, and the layer lookup, which dereferences it, comes last. Deleting the
    // source layer also makes the source invalid.
    return m_sourceSet && m_sourceView && m_sourceView->GetDocument() == m_sourceDocument &&
           CtDocumentIsOpen(m_sourceDocument) && m_sourceDocument->FindLayerById(m_sourceLayerId);
}

// This is the brush's own position. m_sourcePoint is separate and stays where the Shift press put
// it.
CPoint CCloneMt::GetSourcePosition() const { return CloneBrush().GetSourceOffset(); }

void CCloneMt::ClearSource()
{
    m_sourceView = nullptr;
    m_sourceDocument = nullptr;
    m_sourceLayerId = GUID{};
    m_sourcePoint = CPoint();
    m_sourceSet = false;
    // The brush holds its own pointer to the source document, so it has to be cleared together
    // with the tool's.
    CloneBrush().m_SourceDocument = nullptr;
}

// Sets the flag on the brush that is passed in, which need not be the tool's clone brush.
void CCloneMt::PrepareBrush(VirUVBrush& brush) { brush.m_UseAllLayers = GetUseAllLayers() ? 1 : 0; }

void CCloneMt::BeginTracking(UINT flags, CPoint point)
{
    if (GetMode() == kModeCannotAct) return;
    if (flags & MK_SHIFT) {
        CTavrinView* view = GetActiveView();
        CTavrinDoc* document = view ? view->GetDocument() : nullptr;
        const CLayer* layer = document ? document->GetActiveLayer() : nullptr;
        // Without an active layer the press does nothing, and an earlier source stays in force.
        if (!layer) return;
        m_sourceView = view;
        m_sourceDocument = document;
        m_sourceLayerId = layer->GetId();
        // Kept in document coordinates, so scrolling or zooming the view does not shift the
        // source.
        m_sourcePoint = view->ViewToDoc(point);
        m_sourceSet = true;
        CloneBrush().SetSourcePoint(m_sourcePoint);
        CloneBrush().m_SourceDocument = document;
        // Returning before the base call means that a Shift press sets the source without starting
        // a stroke.
        return;
    }
    if (IsSourceValid()) {
        CloneBrush().m_SourceDocument = m_sourceDocument;
        CBrushMt::BeginTracking(flags, point);
        return;
    }
    ClearSource();
    OCShowMessage(OCMessageKind::Information, BrushToolStrings::Text(BrushToolStrings::DefineCloneSource));
}

void CCloneMt::OnHover(UINT flags, CPoint point)
{
    CBrushMt::OnHover(flags, point);
    const CTavrinDoc* document = GetActiveDocument();
    // With Shift held the check below is skipped, so a new source can be picked in a document
    // whose colour mode differs from the old source's.
    if ((flags & MK_SHIFT) || !document || !IsSourceValid()) return;
    // Pixels are cloned only between documents of the same colour mode and depth. For an 8-bit
    // source and a 16-bit target the mode becomes kModeCannotAct, and BeginTracking then ignores
    // the press. The base call has to come first, or its own choice of mode could replace this
    // one.
    if (m_sourceDocument->GetColourMode() != document->GetColourMode() ||
        m_sourceDocument->GetBitsPerChannel() != document->GetBitsPerChannel())
        SetMode(kModeCannotAct);
}

void CCloneMt::DrawFeedback(CDC* dc)
{
    CBrushMt::DrawFeedback(dc);
    // When both pointers are null they compare equal, but DrawSourceCross then finds no valid
    // source and returns.
    if (m_sourceView == GetActiveView()) DrawSourceCross(dc);
}

void CCloneMt::DrawFeedbackInOtherView(CDC* dc, IToolView& view)
{
    if (view.GetTavrinView() == m_sourceView) DrawSourceCross(dc);
}

void CCloneMt::DrawSourceCross(CDC* dc) const
{
    if (!IsTracking() || !IsSourceValid()) return;
    // The position is converted with the source view's own scroll and zoom, so dc must belong to
    // that view. Both callers check this.
    const CPoint at = m_sourceView->DocToView(GetSourcePosition());
    CPen pen(kCtCrossColour);
    CPen* oldPen = dc->SelectObject(&pen);
    // XOR drawing keeps the grey cross visible on light and dark pixels alike. The old mode and
    // pen are put back because the caller goes on using dc, and the local pen must be deselected
    // before it is destroyed.
    const int oldMode = dc->SetROP2(R2_XORPEN);
    dc->MoveTo(at.x - kCtCrossArm, at.y);
    dc->LineTo(at.x + kCtCrossArm, at.y);
    dc->MoveTo(at.x, at.y - kCtCrossArm);
    dc->LineTo(at.x, at.y + kCtCrossArm);
    dc->SetROP2(oldMode);
    dc->SelectObject(oldPen);
}

// The base moves the brush first, so the repaint shows the cross at the new source position.
void CCloneMt::Track(UINT flags)
{
    CBrushMt::Track(flags);
    RefreshSourceView();
}

void CCloneMt::OnEndTrack()
{
    CBrushMt::OnEndTrack();
    // The cross is drawn only while tracking, so a repaint after the stroke clears it from the
    // other view.
    RefreshSourceView();
}

void CCloneMt::RefreshSourceView() const
{
    // The active view is left out, since DrawFeedback draws its cross. The weak pointer turns null
    // when the source view closes, which ends the refreshes.
    if (m_sourceView && m_sourceView != GetActiveView()) m_sourceView->update();
}

void CCloneMt::FillContextToolbar()
{
    AddBarControls(*this, kBlendOpacityControls);
    AddBarControls(*this, kTipControls);
    AddBarControls(*this, kCtCloneControls);
}

void CCloneMt::InitContextControl(XTPCreateControlRequest* request)
{
    CBrushMt::InitContextControl(request);
    // The tips come after the base call, because they need the request's control to exist.
    SetBrushControlTips(request);
}

void CCloneMt::SaveToolValues(std::string_view section)
{
    CtWriteBool(section, BrushToolStrings::AlignedValue, GetAligned());
    CtWriteBool(section, BrushToolStrings::SampleMergedValue, GetUseAllLayers());
}

void CCloneMt::LoadToolValues(std::string_view section)
{
    SetAligned(CtReadAligned(section));
    const OCRegistry* registry = OCAppRegistry::UserRegistry();
    // Without a registry this falls back to false, whereas the aligned setting falls back to true.
    SetUseAllLayers(registry &&
                    registry->GetBool(section, BrushToolStrings::Text(BrushToolStrings::SampleMergedValue), false));
}

std::unique_ptr<CToolPreset> CCloneMt::MakePreset() const
{
    auto preset = std::make_unique<CCloneToolPreset>();
    FillBrushPreset(*preset);
    // Only the setting is kept; the source belongs to an open document and is not put into the
    // preset.
    preset->m_aligned = GetAligned() ? 1 : 0;
    return preset;
}

bool CCloneMt::TakePreset(const CToolPreset& preset)
{
    const auto* clone = dynamic_cast<const CCloneToolPreset*>(&preset);
    // The type is checked before anything changes, so a preset of another tool leaves this one as
    // it was.
    if (!clone) return false;
    TakeBrushPreset(preset);
    SetAligned(clone->m_aligned != 0);
    return true;
}

// --- Pattern brush ---

CPatternBrushMt::CPatternBrushMt(int commandId)
    : CBrushMt(commandId, {kSectionPatternBrush.id, BrushToolStrings::PatternUndo, BrushToolStrings::PatternFile},
               std::make_unique<CPatternBrush>(CreateDefaultBrushTip().get()))
{
    SetAligned(true);
    // The tool starts with a pattern already set, so it can paint before one is chosen.
    SetPattern(GetPatternManager().GetFirstPattern().get());
}

CPatternBrush& CPatternBrushMt::PatternBrush() const { return static_cast<CPatternBrush&>(*GetBrush()); }

bool CPatternBrushMt::GetAligned() const { return PatternBrush().GetAligned(); }

void CPatternBrushMt::SetAligned(bool aligned) { PatternBrush().SetAligned(aligned); }

Kernel::CBaseBitmap* CPatternBrushMt::GetPattern() const { return PatternBrush().GetPattern(); }

void CPatternBrushMt::SetPattern(Kernel::CBaseBitmap* pattern) { PatternBrush().SetPattern(pattern); }

namespace {

// A copy of the pattern of its own, so that the preset and the tool never share one; none
// for none or a pattern that cannot be copied.
Kernel::CPtr<Kernel::CBaseBitmap> CopyOfPattern(const Kernel::CBaseBitmap* pattern)
{
    if (!pattern) return {};
    Kernel::CPtr<LockedLTB> copy(new LockedLTB);
    if (!copy->CopyBitmap(pattern)) return {};
    return copy;
}

} // namespace

std::unique_ptr<CToolPreset> CPatternBrushMt::MakePreset() const
{
    auto preset = std::make_unique<CPatternBrushToolPreset>();
    FillBrushPreset(*preset);
    preset->m_aligned = GetAligned() ? 1 : 0;
    // The preset gets its own bitmap, so later changes to the tool's pattern do not reach it.
    preset->m_pattern = CopyOfPattern(GetPattern());
    return preset;
}

bool CPatternBrushMt::TakePreset(const CToolPreset& preset)
{
    const auto* pattern = dynamic_cast<const CPatternBrushToolPreset*>(&preset);
    if (!pattern) return false;
    TakeBrushPreset(preset);
    SetAligned(pattern->m_aligned != 0);
    // A preset without a pattern leaves the current one in place. The temporary copy lives until
    // the end of this statement, so the brush must take its own count on it inside SetPattern.
    if (pattern->m_pattern) SetPattern(CopyOfPattern(pattern->m_pattern.get()).get());
    return true;
}

void CPatternBrushMt::FillContextToolbar()
{
    AddBarControls(*this, kBlendOpacityControls);
    AddBarControls(*this, kTipControls);
    AddBarControls(*this, kCtPatternControls);
}

bool CPatternBrushMt::CreateContextControl(XTPCreateControlRequest* request)
{
    // The program's swatch is tried first. The base gets requests for other controls, and also
    // this one when no swatch could be made.
    return CreatePatternSwatch(request, ID_PATTERN_SWATCH) || CBrushMt::CreateContextControl(request);
}

void CPatternBrushMt::InitContextControl(XTPCreateControlRequest* request)
{
    CBrushMt::InitContextControl(request);
    SetBrushControlTips(request);
}

// Only the aligned setting is written here; the pattern travels in presets instead.
void CPatternBrushMt::SaveToolValues(std::string_view section)
{
    CtWriteBool(section, BrushToolStrings::AlignedValue, GetAligned());
}

void CPatternBrushMt::LoadToolValues(std::string_view section) { SetAligned(CtReadAligned(section)); }
