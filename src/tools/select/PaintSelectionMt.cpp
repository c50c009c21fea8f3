/*
 * Grows or shrinks the selection by segmenting the picture around painted dabs, and refines its
 * border into a soft matte. A press binds the session to the merged picture and seeds it from the
 * selection; a worker then segments the fully covered pixels pass by pass into the seed, which is
 * written to the mask. After the stroke a second worker measures distances for the band that
 * matting solves. Set-as strokes correct the matte and Extract applies it to the layer. Both
 * workers deliver through OnSegmentationDone, and m_ownChange keeps the tool's own edits from
 * making OnUpdate drop the session.
 */
#include "src/tools/select/PaintSelectionMt.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/geom2d/O2DTransform.h"
#include "platform/gdi/colour/CMYKMapper.h"
#include "platform/kernel/ColourOrder.h"
#include "platform/kernel/MemoryBaseBitmap.h"
#include "platform/ui/WinApp.h"
#include "src/document/doc/EditTarget.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/Layer.h"
#include "src/drawingengine/viruv/VirUVBrush.h"
#include "src/drawingengine/viruv/VirUVBrushTip.h"
#include "src/smartselect/BorderBand.h"
#include "src/smartselect/MattingThread.h"
#include "src/settings/RegistryName.h"
#include "src/tools/brush/BrushControls.h"
#include "src/tools/brush/BrushToolBar.h"
#include "src/tools/select/PaintSelectionBrush.h"
#include "src/tools/select/SelectControls.h"
#include "src/tools/select/SelectionToolCommands.h"
#include "src/tools/select/SelectToolStrings.h"
#include "src/tools/select/UndoMatteEdit.h"
#include "src/tools/select/UndoPaintSelection.h"
#include "src/undo/core/Cmd.h"
#include "src/undo/core/CmdSession.h"
#include "src/undo/core/UndoTypes.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/progress/FilterProgress.h"
#include "src/util/progress/ProgressSink.h"
#include "src/util/region/Region.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/scroll/BaseScrollView.h"
#include "src/view/toolbase/ActiveView.h"
#include "src/view/toolbase/ToolView.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Dabs cover their pixels fully only with a hard tip.
constexpr int kFullHardness = 100;
// "Preferences\SmartSelectionBrush": the section of the tool's settings.
constexpr RegistryName kSectionSmartSelectionBrush{16747};
constexpr int kPsControls[] = {int(ID_SELBRUSH_ADD), int(ID_SELBRUSH_SUBTRACT), 0, int(ID_LABEL_BRUSH),
                               int(ID_SELBRUSH_TIP_PREVIEW), int(ID_LABEL_SIZE), int(ID_BRUSH_SIZE), 0,
                               int(ID_LABEL_GROW_TOLERANCE), int(ID_GROW_TOLERANCE), 0,
                               int(ID_LABEL_BORDER), int(ID_BORDER_EXTENT), int(ID_REFINE_BORDER), 0,
                               int(ID_SET_FOREGROUND), int(ID_SET_BORDER), int(ID_SET_BACKGROUND), 0,
                               int(ID_SELECTION_PREVIEW), 0, int(ID_EXTRACT)};

std::string PsValueName(UINT id) { return SelectToolStrings::Text(id); }

// A stored fraction outside 0 to 1 (or not a number) loads as the nearest bound (or the default).
float PsFraction(const OCRegistry& registry, std::string_view section, UINT id)
{
    // NaN is tested apart because clamp would let it through: comparisons with NaN are false. A
    // stored 1.7 loads as 1, a stored -0.2 as 0.
    const double value = registry.GetDouble(section, PsValueName(id), CPaintSelectionMt::kDefaultFraction);
    return std::isnan(value) ? CPaintSelectionMt::kDefaultFraction : float(std::clamp(value, 0.0, 1.0));
}

// Graph cut reads colour channels in blue, green, red order: a CMYK picture is segmented
// through its RGB copy (with alpha, at its depth); null when it cannot be made.
Kernel::CPtr<Kernel::CBaseBitmap> PsRgbCopy(const Kernel::CBaseBitmap& cmyk)
{
    const Kernel::PixelLayout layout = cmyk.GetLayout();
    const int bits = layout.bitsPerChannel, bytes = layout.BytesPerSample(), w = cmyk.Width();
    Kernel::CPtr<Kernel::CBaseBitmap> rgb(new Kernel::CMemoryBaseBitmap);
    if (!rgb->Create(w, cmyk.Height(), 4 * bits, Kernel::ColourOrder::BGR, 0)) return nullptr;
    // One row of five samples per pixel: the four ink channels, then alpha, which is filled as
    // opaque when the picture has none. At 16 bits a row of 100 pixels takes 1000 bytes.
    std::vector<BYTE> row(std::size_t(w) * 5 * std::size_t(bytes));
    const unsigned opaque = bytes == 1 ? 255u : 65535u;
    for (int y = 0; y < cmyk.Height(); ++y) {
        for (int x = 0; x < w; ++x) {
            const BYTE* in = cmyk.GetBits(CPoint(x, y));
            BYTE* out = row.data() + std::size_t(x) * 5 * std::size_t(bytes);
            for (int c = 0; c < 4; ++c) Kernel::WriteSample(out, c, bytes, Kernel::ReadSample(in, c, bytes));
            Kernel::WriteSample(out, 4, bytes, layout.HasAlpha() ? Kernel::ReadSample(in, layout.alphaIndex, bytes) : opaque);
        }
        if (!OndixGDI::CCMYK_Mapper::Instance().CmykaToBgra(row.data(), rgb->GetRow(y), w, bits)) return nullptr;
    }
    return rgb;
}

// Hints after which the strokes no longer describe the document: its format, layers, pixels
// of a layer, the selection changed by another command, a new document, the view, the layer
// selection.
constexpr LPARAM kForgettingHints[] = {Hint::FormatChanged, Hint::LayerChanged, Hint::DocumentLoaded,
                                       Hint::SelectionChanged, Hint::ViewZoomOrScrollChanged,
                                       Hint::LayersAddedOrRemoved, Hint::LayerSelectionChanged};

// A hash of the picture's pixels (FNV-1a over every row).
std::uint64_t PsFingerprint(const Kernel::CBaseBitmap& picture)
{
    std::uint64_t hash = 14695981039346656037ull;
    // Counts pixel bytes alone, so padding at the end of a row cannot change the hash. The size is
    // not part of it either; BindToDocument compares that separately.
    const std::size_t rowBytes = std::size_t(picture.Width()) * std::size_t(picture.GetBytesPerPixel());
    for (int y = 0; y < picture.Height(); ++y) {
        const BYTE* row = picture.GetRow(y);
        for (std::size_t i = 0; i < rowBytes; ++i) hash = (hash ^ row[i]) * 1099511628211ull;
    }
    return hash;
}

} // namespace

CPaintSelectionMt::CPaintSelectionMt(int commandId)
    : CSelectionBrushBaseMt(commandId, {kSectionSmartSelectionBrush.id, SelectToolStrings::AddSmartSelection,
                                        SelectToolStrings::SelectionBrushFile},
                            std::make_unique<CPaintSelectionBrush>(CreateDefaultBrushTip().get()))
{
}

// Both threads are stopped before the members go, since they were started with the session, its
// image and the notification windows that this object owns.
CPaintSelectionMt::~CPaintSelectionMt()
{
    StopWorker();
    StopGeodesicWorker();
}

void CPaintSelectionMt::SaveToolValues(std::string_view section)
{
    OCRegistry* registry = OCAppRegistry::UserRegistry();
    if (!registry) return;
    registry->SetDouble(section, PsValueName(SelectToolStrings::GrowToleranceValue), GetGrowTolerance());
    registry->SetDouble(section, PsValueName(SelectToolStrings::MattingValue), m_borderExtent);
}

void CPaintSelectionMt::LoadToolValues(std::string_view section)
{
    const OCRegistry* registry = OCAppRegistry::UserRegistry();
    if (!registry) return;
    SetGrowTolerance(PsFraction(*registry, section, SelectToolStrings::GrowToleranceValue));
    // Set directly and not through SetBorderExtent, which would also change the band preview, drop
    // a matte and build the band.
    m_borderExtent = PsFraction(*registry, section, SelectToolStrings::MattingValue);
}

std::string CPaintSelectionMt::GetUndoName() const
{
    if (m_matteStep) return SelectToolStrings::Text(m_matteStep);
    return SelectToolStrings::Text(m_strokeMode == kSubtract ? SelectToolStrings::SubtractSmartSelection
                                                             : SelectToolStrings::AddSmartSelection);
}

// The colour has no effect on the selection, because CoveredPixels reads nothing but alpha.
void CPaintSelectionMt::PrepareBrush(VirUVBrush& brush) { brush.SetColour(0xFFFFFF); }

// Groups are refused, and adjustment layers unless their mask is being edited. A missing tip is
// refused as well, because a stroke takes its diameter from the tip.
bool CPaintSelectionMt::CannotPaint(const CTavrinDoc& document) const
{
    const CLayer* layer = document.GetActiveLayer();
    if (!layer || layer->IsGroup()) return true;
    if (layer->IsAdjustmentLayer() && document.GetEditTarget() != EditTarget::LayerMask) return true;
    return GetBrushTip() == nullptr;
}

void CPaintSelectionMt::OnActivate()
{
    if (VirUVBrushTip* tip = GetBrushTip()) tip->SetHardness(kFullHardness);
    CSelectionBrushBaseMt::OnActivate();
}

void CPaintSelectionMt::FillContextToolbar() { AddBarControls(*this, kPsControls); }

void CPaintSelectionMt::InitContextControl(XTPCreateControlRequest* request)
{
    CSelectionBrushBaseMt::InitContextControl(request);
    FillBarCombo(request, ID_SELECTION_PREVIEW,
                 {SelectToolStrings::PreviewMarquee, SelectToolStrings::PreviewOverlay, SelectToolStrings::PreviewGreyscale,
                  SelectToolStrings::PreviewBlackMatte, SelectToolStrings::PreviewWhiteMatte},
                 SelectToolStrings::Module());
}

void CPaintSelectionMt::OnDeactivate()
{
    CSelectionBrushBaseMt::OnDeactivate();
    ForgetDocument();
    // The preview of the bar is the tool's: other tools show the marching dashes.
    if (CTavrinView* view = GetActiveView()) view->SetSelectionDisplayMode(0);
}

void CPaintSelectionMt::ForgetDocument()
{
    // The threads go first, as they work on the session and its image, which are reset below. The
    // mode is corrected last, because that depends on the matte being gone.
    StopWorker();
    StopGeodesicWorker();
    DropDistanceMaps();
    // Dropped without a redraw: this runs inside the document's own updates.
    m_band.reset();
    m_matte.reset();
    m_marks.reset();
    m_setAsStroke.reset();
    m_session.Reset();
    m_boundDocument = nullptr;
    LeaveSetAsModesWithoutMatte();
}

// The set-as modes are numbered from kSetBorder upwards, so one comparison finds them. The base
// setter is called directly: the override could also switch the band preview off and redraw, which
// must not happen while ForgetDocument runs inside a document update.
void CPaintSelectionMt::LeaveSetAsModesWithoutMatte()
{
    if (!m_matte && GetSelectionMode() >= kSetBorder) CSelectionBrushBaseMt::SetSelectionMode(kAdd);
}

void CPaintSelectionMt::OnUpdate(IDocumentView* sender, LPARAM hint, CObject* object)
{
    CSelectionBrushBaseMt::OnUpdate(sender, hint, object);
    // Commits and restores made by the tool can send the same hints; the flag keeps them from
    // wiping the strokes they have just recorded.
    if (m_ownChange) return;
    const bool forgets = std::find(std::begin(kForgettingHints), std::end(kForgettingHints), hint) !=
                         std::end(kForgettingHints);
    // Hint 8 comes with the selection record an undo restored; the tool's own keep the strokes.
    const bool otherRecord = hint == Hint::SelectionMoved && !dynamic_cast<CUndoPaintSelectionEdit*>(object) &&
                             !dynamic_cast<CUndoMatteEdit*>(object);
    const bool boundClosing = hint == Hint::DocumentClosing && m_boundDocument &&
                              object == static_cast<const CObject*>(m_boundDocument);
    // A SelectionMoved hint that carries no object ends up here too, because both casts above give
    // null for it.
    if (forgets || otherRecord || boundClosing) ForgetDocument();
}

// Rolls the stroke lists back after an undo. Strokes of another generation belong to an earlier
// session and are left out, but the seed is still read again from the selection, so the
// segmentation goes on from what the document now holds. The selection must therefore be restored
// before this is called.
void CPaintSelectionMt::OnUndoStrokes(int generation, const std::vector<StrokeListChange>& changes)
{
    if (m_ownChange) return;
    m_ownChange = true;
    StopWorker();
    // The matte described the selection before the undo.
    m_matte.reset();
    LeaveSetAsModesWithoutMatte();
    // Newest change first: if one step changed entry 2 twice, the older "before" value has to be
    // put in last to end at the state before the step.
    if (generation == m_session.GetGeneration())
        for (auto change = changes.rbegin(); change != changes.rend(); ++change)
            m_session.SetStroke(change->addList, change->index, change->before.get());
    CTavrinDoc* document = GetActiveDocument();
    if (m_session.IsBound() && document && document == m_boundDocument) {
        if (const CRegion* selection = document->GetSelectionRegion()) SeedFromSelection(*selection);
        m_session.RebuildHistograms();
        // The earlier distances belong to another seed. The new ones come in through
        // OnSegmentationDone, which then updates the band.
        StartGeodesicWorker();
    }
    m_ownChange = false;
}

// Prepares the session for a stroke; false means that there was no merged picture, no RGB copy or
// no binding. Document, size and hash must all match for the session to go on, so each such press
// costs one flattening and one pass over all pixels.
bool CPaintSelectionMt::BindToDocument(CTavrinDoc& document)
{
    const Kernel::CPtr<LockedBitmap> merged = CDocumentFlattener(&document).GetSourceBitmap(true);
    if (!merged) return false;
    // The strokes stay constraints while the picture stays the same; another picture, or this
    // one changed, starts the session again.
    const std::uint64_t fingerprint = PsFingerprint(*merged);
    if (!m_session.IsBound() || &document != m_boundDocument || m_session.GetSize() != merged->GetSize() ||
        fingerprint != m_fingerprint) {
        // Clears the matte, marks and workers of the old picture as well. The document and hash
        // are noted only once Bind has succeeded, so a failure leaves the tool without a bound
        // document and the next press starts afresh.
        ForgetDocument();
        Kernel::CPtr<Kernel::CBaseBitmap> picture(merged.get());
        if (merged->GetColourOrder() == Kernel::ColourOrder::CMYK) picture = PsRgbCopy(*merged);
        if (!picture || !m_session.Bind(picture)) return false;
        m_boundDocument = &document;
        m_fingerprint = fingerprint;
    }
    // Done for an unchanged picture too: a cancelled stroke, for one, leaves a seed that differs
    // from the restored selection. The histograms are rebuilt after the seed, here as in the undo
    // handlers.
    if (const CRegion* selection = document.GetSelectionRegion()) SeedFromSelection(*selection);
    m_session.RebuildHistograms();
    return true;
}

void CPaintSelectionMt::SeedFromSelection(const CRegion& selection)
{
    Trimap& seed = m_session.GetSeed();
    seed.Clear();
    // From here on everything is background, which is also the seed used when the selection has no
    // mask.
    seed.ReplaceLabel(TrimapUnknown, TrimapBackground);
    const LockedBitmap* mask = selection.GetBitmap();
    if (!mask) return;
    const CRect bounds = selection.GetBounds();
    const CRect area = bounds & CRect(0, 0, seed.GetWidth(), seed.GetHeight());
    const int bytes = selection.GetBitDepth() / 8;
    // For a maximum of 255 the threshold is 128: a mask value of 127 seeds as unselected, 128 as
    // selected. Soft edges thus become hard in the seed.
    const unsigned half = (selection.GetMaxValue() + 1) / 2;
    // Runs of selected pixels (the mask's top bit set) become label 1.
    for (int y = area.top; y < area.bottom; ++y) {
        int start = -1;
        // Goes one step past the right edge, where "in" is false without a read, so that a run
        // touching the edge is closed too. With x from 0 to 9 and pixels 7 to 9 selected, the run
        // is set at x = 10 with length 3.
        for (int x = area.left; x <= area.right; ++x) {
            const bool in = x < area.right &&
                            Kernel::ReadSample(mask->GetBits(CPoint(x - bounds.left, y - bounds.top)), 0, bytes) >= half;
            if (in && start < 0) start = x;
            if (!in && start >= 0) {
                seed.SetRun(start, y, x - start, TrimapForeground);
                start = -1;
            }
        }
    }
}

void CPaintSelectionMt::OnBeginTrack()
{
    CTavrinDoc* document = GetActiveDocument();
    if (GetSelectionMode() >= kSetBorder) return BeginSetAsStroke(document);
    if (!document || !GetActiveView() || !BindToDocument(*document)) return EndTrackingNow();
    // Every stroke starts on a clear layer: only its own dabs are read back.
    ClearLayerBeforeNextStroke();
    m_context = PrepareLayer(*document);
    if (!m_context) return EndTrackingNow();
    // Read once at the press, so the whole stroke and its undo name keep this mode even if the
    // effective mode changes during the drag.
    m_strokeMode = GetEffectiveMode();
    // Distances measured meanwhile, and the band, describe the selection before this stroke.
    StopGeodesicWorker();
    ReleaseBand();
    // Opened before DropMatte, which rewrites the mask, so that the rewrite belongs to this step
    // and goes back with it.
    OpenSelectionEdit(*document, UndoType::PaintSelectionEdit);
    if (auto* record = dynamic_cast<CUndoPaintSelectionEdit*>(GetSelectionRecord()))
        record->SetGeneration(m_session.GetGeneration());
    DropMatte(document);
    m_session.SetTipDiameter(GetBrushTip()->GetDiameter());
    m_session.BeginStroke(m_strokeMode == kSubtract);
    TakeDabs(MoveStroke(*m_context, GetStartPoint(), StrokeMove::Start));
}

void CPaintSelectionMt::Track(UINT)
{
    CTavrinDoc* document = GetActiveDocument();
    if (!document || !m_context || GetCurrentPoint() == GetLastPoint()) return;
    const CRect changed = MoveStroke(*m_context, GetCurrentPoint(), StrokeMove::To);
    if (m_paintingSetAs)
        PaintSetAs(*document, changed);
    else
        TakeDabs(changed);
}

// Turns the alpha of the paint layer into runs of kMark. Only full alpha counts, so at 8 bits 254
// is already left out. The result is counted from the area's top-left: pixel (110, 52) of an area
// starting at (100, 50) is marked at (10, 2). Both callers clip the area to the layer's bounds
// first.
Trimap CPaintSelectionMt::CoveredPixels(const CRect& area) const
{
    const LockedBitmap& paint = *GetLayer()->GetBitmap();
    const Kernel::PixelLayout layout = paint.GetLayout();
    const int bytes = layout.BytesPerSample();
    const unsigned full = bytes == 1 ? 255u : 65535u;
    Trimap dab(area.Width(), area.Height());
    for (int y = area.top; y < area.bottom; ++y) {
        int start = -1;
        for (int x = area.left; x <= area.right; ++x) {
            const bool covered =
                x < area.right && Kernel::ReadSample(paint.GetBits(CPoint(x, y)), layout.alphaIndex, bytes) == full;
            if (covered && start < 0) start = x;
            if (!covered && start >= 0) {
                dab.SetRun(start - area.left, y - area.top, x - start, PaintSelectionSession::kMark);
                start = -1;
            }
        }
    }
    return dab;
}

void CPaintSelectionMt::TakeDabs(const CRect& changed)
{
    const CLayer* layer = GetLayer();
    if (!layer || !layer->GetBitmap()) return;
    const CRect area = changed & layer->GetBounds();
    if (area.IsRectEmpty()) return;
    m_session.AddDab(CoveredPixels(area), area.TopLeft());
    // While a pass runs the dabs collect; its end starts the next one.
    if (!m_worker) StartSegmentationPass();
}

void CPaintSelectionMt::StartSegmentationPass()
{
    const CTavrinDoc* document = GetActiveDocument();
    // One pass at a time, and just during a stroke; EndTrack therefore has to empty the queue
    // before it ends the stroke.
    if (m_worker || !document || !m_session.IsStroking()) return;
    // A pass decides the visible part of the picture and as much again around the dabs.
    IToolView* view = GetActiveToolView();
    const CRect visible = view ? view->GetScrollView().GetVisibleDocumentRect() : CRect(CPoint(0, 0), document->GetSize());
    std::unique_ptr<PaintSelectionPass> pass = m_session.NextPass(visible);
    // No pass is left to run. This is also what ends the waiting loop in EndTrack.
    if (!pass) return;
    // The window is kept in a member because the thread gets a bare pointer to it. It is replaced
    // only here, where no segmentation thread exists.
    m_mainWindow.reset(NewMainWindow());
    m_worker = std::make_unique<CPaintSelectionThread>(m_session, std::move(pass), m_mainWindow.get());
    // If the thread does not start, the slot is freed again, so that the next dab can ask for
    // another pass.
    if (!m_worker->Start()) m_worker.reset();
}

// Collects the results of both workers. EndTrack and RefineBorder call it directly after waiting,
// so it can also be reached when nothing is left to collect; each part therefore tests its own
// worker first.
void CPaintSelectionMt::OnSegmentationDone()
{
    if (m_worker && m_worker->IsDone()) {
        std::unique_ptr<PaintSelectionPass> pass = m_worker->TakePass();
        const std::unique_ptr<Trimap> result = m_worker->TakeResult();
        m_worker.reset();
        // The pass is merged into the seed, and just the rectangle that comes back is written to
        // the mask. If it is empty, the distance maps still match and are kept.
        const CRect merged = m_session.FinishPass(*pass, *result);
        if (CTavrinDoc* document = GetActiveDocument(); document && !merged.IsRectEmpty()) {
            // The maps no longer match the seed.
            DropDistanceMaps();
            WriteSeedToSelection(*document, merged);
        }
    }
    if (!m_worker) StartSegmentationPass();
    if (m_geodesic && m_geodesic->IsDone()) {
        std::unique_ptr<DistanceMap> selectedSide, unselectedSide;
        if (m_geodesic->TakeMaps(&selectedSide, &unselectedSide)) {
            m_selectedSide = std::move(selectedSide);
            m_unselectedSide = std::move(unselectedSide);
            UpdateBorderBand();
        }
        m_geodesic.reset();
    }
}

void CPaintSelectionMt::StopWorker()
{
    if (!m_worker) return;
    m_worker->Abort();
    m_worker.reset();
}

// The caller owns the result, which is null when there is no main window.
OCNotifyWindow* CPaintSelectionMt::NewMainWindow()
{
    CWnd* main = AfxGetMainWnd();
    return main ? new CWndNotifyWindow(*main) : nullptr;
}

void CPaintSelectionMt::StartGeodesicWorker()
{
    // The old thread has to end before its window is replaced below, since it holds a pointer to
    // it.
    StopGeodesicWorker();
    if (!m_session.IsBound()) return;
    m_geodesicWindow.reset(NewMainWindow());
    m_geodesic = std::make_unique<GeodesicThread>(m_session.GetImage(), m_session.GetSeed(), m_geodesicWindow.get());
    if (!m_geodesic->Start()) m_geodesic.reset();
}

void CPaintSelectionMt::StopGeodesicWorker()
{
    if (!m_geodesic) return;
    m_geodesic->Abort();
    m_geodesic.reset();
}

void CPaintSelectionMt::DropDistanceMaps()
{
    m_selectedSide.reset();
    m_unselectedSide.reset();
}

// Another extent makes the matte and the user's marks out of date, so both go, and the band is
// built anew from the seed.
void CPaintSelectionMt::SetBorderExtent(float extent)
{
    m_borderExtent = extent;
    // The band shows while adding or subtracting; a set-as mode, whose matte goes, gives way to adding.
    m_bandPreview = GetSelectionMode() < kSetBorder;
    // The preview flag was taken from the old mode. Coming from a set-as mode, the band therefore
    // stays hidden at this change and shows from the next one.
    if (!m_bandPreview) CSelectionBrushBaseMt::SetSelectionMode(kAdd);
    if (!m_session.IsBound()) return;
    CTavrinDoc* document = GetActiveDocument();
    // With another document in front the matte is dropped without writing, since the seed would
    // otherwise go into the wrong mask.
    DropMatte(document == m_boundDocument ? document : nullptr);
    m_marks.reset();
    ReleaseBand();
    UpdateBorderBand();
}

// A set-as mode asked for without a matte becomes adding. Choosing a mode also hides the band
// preview; the flag is cleared before the redraw because RenderOverlay tests it.
void CPaintSelectionMt::SetSelectionMode(int mode)
{
    CSelectionBrushBaseMt::SetSelectionMode(mode >= kSetBorder && !m_matte ? kAdd : mode);
    if (!m_bandPreview) return;
    m_bandPreview = false;
    RedrawBand();
}

// Without both distance maps a new band is a plain copy of the seed. OnSegmentationDone calls this
// again once the maps are there.
void CPaintSelectionMt::UpdateBorderBand()
{
    if (!m_band) m_band = std::make_unique<Trimap>(m_session.GetSeed());
    if (m_selectedSide && m_unselectedSide)
        ComputeBorderBand(m_session.GetSeed(), *m_selectedSide, *m_unselectedSide, m_borderExtent, m_band.get());
    RedrawBand();
}

void CPaintSelectionMt::ReleaseBand()
{
    if (!m_band) return;
    m_band.reset();
    RedrawBand();
}

void CPaintSelectionMt::RedrawBand()
{
    if (CTavrinDoc* document = GetActiveDocument(); document && document == m_boundDocument)
        UpdateDocumentRect(*document, CRect(CPoint(0, 0), document->GetSize()), false);
}

void CPaintSelectionMt::RenderOverlay(CLayer& tile, const O2DLtBase& docToView)
{
    LockedBitmap* pixels = tile.GetBitmap();
    O2DLtBase viewToDoc;
    if (!m_bandPreview || !m_band || !pixels || !docToView.GetInverse(viewToDoc)) return;
    const Kernel::PixelLayout layout = pixels->GetLayout();
    const int bytes = layout.BytesPerSample();
    const unsigned full = bytes == 1 ? 255u : 65535u;
    const CPoint origin = tile.GetTopLeft();
    for (int y = 0; y < pixels->Height(); ++y)
        for (int x = 0; x < pixels->Width(); ++x) {
            // The centre of the view pixel is mapped back to the document: at double size, pixel 7
            // has its centre at 7.5 and falls in document pixel 3. Floor keeps -0.5 outside the
            // picture, where a cast would pull it to 0.
            O2DDblPoint at(origin.x + x + 0.5, origin.y + y + 0.5);
            viewToDoc.ApplyTo(at);
            const int dx = int(std::floor(at.x)), dy = int(std::floor(at.y));
            if (dx < 0 || dy < 0 || dx >= m_band->GetWidth() || dy >= m_band->GetHeight() ||
                m_band->GetLabel(dx, dy) != TrimapUnknown)
                continue;
            BYTE* p = pixels->GetBits(CPoint(x, y));
            // Moves each colour channel a quarter of the way to its maximum and leaves alpha
            // alone: at 8 bits 0 becomes 63, 100 becomes 138 and 255 stays 255.
            for (int c = 0; c < layout.channels; ++c)
                if (c != layout.alphaIndex)
                    Kernel::WriteSample(p, c, bytes, (Kernel::ReadSample(p, c, bytes) * 3 + full) / 4);
        }
}

// Writes the seed as a hard mask: foreground gets the full value and any other label 0, so soft
// matte values inside the rectangle are replaced. The edges follow the finished bits and are built
// after the loop.
void CPaintSelectionMt::WriteSeedToSelection(CTavrinDoc& document, const CRect& rect)
{
    CRegion* selection = document.GetSelectionRegion();
    LockedBitmap* mask = selection ? selection->GetBitmap() : nullptr;
    if (!mask) return;
    const CRect bounds = selection->GetBounds();
    const CRect area = rect & bounds;
    if (area.IsRectEmpty()) return;
    const Trimap& seed = m_session.GetSeed();
    const int bytes = selection->GetBitDepth() / 8;
    const unsigned full = selection->GetMaxValue();
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            Kernel::WriteSample(mask->GetBits(CPoint(x - bounds.left, y - bounds.top)), 0, bytes,
                                seed.GetLabel(x, y) == TrimapForeground ? full : 0);
    selection->BuildEdges(&area);
    UpdateDocumentRect(document, area, false);
}

void CPaintSelectionMt::EndTrack(UINT)
{
    m_context = nullptr;
    if (m_paintingSetAs) {
        m_paintingSetAs = false;
        CWnd* main = AfxGetMainWnd();
        // The matting is posted and not run here, so that this handler returns first; RunMatting
        // processes events while it waits. Until the message arrives the stroke and its selection
        // edit stay open. Without a main window the stroke is taken back.
        if (m_setAsStroke && main)
            main->PostMessage(kSetAsStrokeMessage);
        else
            TakeBackSetAsStroke();
        return;
    }
    // Every pending dab is segmented and merged before the stroke ends.
    while (m_worker) {
        // OnSegmentationDone takes the finished pass and starts the next one for dabs collected
        // meanwhile, so the loop runs until NextPass has nothing more. EndStroke has to wait for
        // that, since no pass starts once the stroke is over.
        m_worker->WaitUntilFinished(OCWorkerThread::INFINITE);
        OnSegmentationDone();
    }
    m_session.EndStroke();
    std::vector<StrokeListChange> changes = m_session.TakeStrokeChanges();
    // Handed over before the commit, so that the finished step already holds the stroke changes an
    // undo needs.
    if (auto* record = dynamic_cast<CUndoPaintSelectionEdit*>(GetSelectionRecord()))
        record->AddChanges(std::move(changes));
    m_ownChange = true;
    CommitSelectionEdit();
    m_ownChange = false;
    // The seed no longer changes until the next stroke or undo, so the distances for the band can
    // be measured now.
    StartGeodesicWorker();
}

void CPaintSelectionMt::OnCancelTrack()
{
    m_context = nullptr;
    if (m_paintingSetAs) {
        m_paintingSetAs = false;
        TakeBackSetAsStroke();
        return;
    }
    // The thread works on the session, so it ends before the stroke is withdrawn, and its result
    // is not merged.
    StopWorker();
    m_session.CancelStroke();
    // The next stroke seeds the session from the selection put back.
    m_ownChange = true;
    RestoreSelection();
    m_ownChange = false;
    SetFirstIdle();
}

// Ends the matte and puts the hard seed back into the mask. A null document drops the state alone
// and leaves the mask as it is. Once the mask is written, m_ownChange is false even if the caller
// had set it, so this call does not belong inside a guarded stretch.
void CPaintSelectionMt::DropMatte(CTavrinDoc* document)
{
    if (!m_matte) return;
    m_matte.reset();
    m_matteResult = {};
    LeaveSetAsModesWithoutMatte();
    if (!document) return;
    m_ownChange = true;
    WriteSeedToSelection(*document, CRect(CPoint(0, 0), document->GetSize()));
    m_ownChange = false;
}

// A border needs pixels on both sides: a selection that is empty or covers the whole picture has
// none to refine.
bool CPaintSelectionMt::CanRefineBorder() const
{
    const CTavrinDoc* document = GetActiveDocument();
    return m_session.IsBound() && document && document == m_boundDocument && !IsTracking() &&
           m_session.GetSelectedCount() > 0 && m_session.GetUnselectedCount() > 0;
}

void CPaintSelectionMt::RefineBorder()
{
    CTavrinDoc* document = GetActiveDocument();
    if (!CanRefineBorder() || !document->GetSelectionRegion()) return;
    m_bandPreview = false;
    RedrawBand();
    // The band comes with the distances of the last stroke, which may still be measured.
    if (!m_band && m_geodesic) {
        // Waits for the distances and takes them at once, and OnSegmentationDone builds the band
        // from them. If that brings no maps, the call below falls back to a band copied from the
        // seed.
        m_geodesic->WaitUntilFinished(OCWorkerThread::INFINITE);
        OnSegmentationDone();
    }
    if (!m_band) UpdateBorderBand();
    // The hints tell the side of each pixel, while the band also holds the unknown strip to be
    // solved. Both are copies, so laying the marks over them alters neither the seed nor m_band.
    Trimap hints(m_session.GetSeed()), band(*m_band);
    // The user's marks stay known, their border unknown.
    if (m_marks) {
        for (const int label : {TrimapForeground, TrimapBackground}) hints.CopyLabel(*m_marks, label, nullptr);
        for (const int label : {TrimapUnknown, TrimapForeground, TrimapBackground}) band.CopyLabel(*m_marks, label, nullptr);
        // The strip is taken over only if it leaves known pixels on both sides; in a very small
        // selection it could otherwise remove one side's last samples.
        if (const std::unique_ptr<Trimap> edge(hints.MakeUnknownBand(2, nullptr));
            edge->HasLabel(TrimapForeground) && edge->HasLabel(TrimapBackground))
            band.CopyLabel(*edge, TrimapUnknown, nullptr);
    }
    // The band serves twice, as the known samples and as the region to solve.
    MattingThread worker(m_session.GetImage(), hints, band, &band, m_borderExtent);
    RunMatting(*document, worker, SelectToolStrings::RefineSelectionBorder, nullptr);
}

void CPaintSelectionMt::BeginSetAsStroke(CTavrinDoc* document)
{
    // A stroke that still waits for its matting blocks a new one, because both would share
    // m_setAsStroke and the open selection edit.
    if (!document || !GetActiveView() || !m_matte || document != m_boundDocument || !document->GetSelectionRegion() ||
        m_setAsStroke)
        return EndTrackingNow();
    ClearLayerBeforeNextStroke();
    m_context = PrepareLayer(*document);
    if (!m_context) return EndTrackingNow();
    m_strokeMode = GetEffectiveMode();
    // Makes Track, EndTrack and OnCancelTrack take their set-as branch.
    m_paintingSetAs = true;
    OpenSelectionEdit(*document, UndoType::MatteEdit);
    if (auto* record = dynamic_cast<CUndoMatteEdit*>(GetSelectionRecord())) {
        record->SetGeneration(m_session.GetGeneration());
        // Captured before the first dab, so that an undo finds the marks and the matte as they
        // were at the press.
        record->CaptureState(m_marks.get(), m_matte.get(), m_matteResult);
    }
    PaintSetAs(*document, MoveStroke(*m_context, GetStartPoint(), StrokeMove::Start));
}

// Adds the new dabs to the stroke and shows them in the mask at a flat level. That is a preview:
// OnStartSegmentation later solves the alphas from the collected stroke, and TakeBackSetAsStroke
// removes the preview when it is not to stay.
void CPaintSelectionMt::PaintSetAs(CTavrinDoc& document, const CRect& changed)
{
    const CLayer* layer = GetLayer();
    CRegion* selection = document.GetSelectionRegion();
    LockedBitmap* mask = selection ? selection->GetBitmap() : nullptr;
    if (!layer || !layer->GetBitmap() || !mask) return;
    const CSize size = m_session.GetSize();
    const CRect area = changed & layer->GetBounds() & CRect(CPoint(0, 0), size);
    if (area.IsRectEmpty()) return;
    if (!m_band) UpdateBorderBand();
    const Trimap dab = CoveredPixels(area);
    if (!m_setAsStroke) m_setAsStroke = std::make_unique<Trimap>(size.cx, size.cy);
    // The dab is counted from its own corner, so the area's top-left shifts it to its place in the
    // picture.
    m_setAsStroke->CopyLabels(dab, PaintSelectionSession::kMark, PaintSelectionSession::kMark, nullptr, area.TopLeft());
    // Foreground all, background none, border half; a 16-bit mask takes them scaled by 257.
    const unsigned level = m_strokeMode == kSetForeground ? 255u : m_strokeMode == kSetBackground ? 0u : 128u;
    const int bytes = selection->GetBitDepth() / 8;
    // At 16 bits a border mark is 128 * 257 = 32896 and a foreground mark 255 * 257 = 65535.
    const unsigned value = bytes == 2 ? level * 257u : level;
    const CRect bounds = selection->GetBounds();
    // NextRun goes on from the position in y and x, so x has to be moved to the end of each run,
    // also of those whose label is passed over.
    for (int y = 0, x = 0, end = 0, label = 0; dab.NextRun(&y, &x, &end, &label); x = end)
        if (label == PaintSelectionSession::kMark)
            for (int px = x; px < end; ++px)
                if (const CPoint at(area.left + px, area.top + y); bounds.PtInRect(at))
                    Kernel::WriteSample(mask->GetBits(CPoint(at.x - bounds.left, at.y - bounds.top)), 0, bytes, value);
    m_ownChange = true;
    selection->BuildEdges(&area);
    UpdateDocumentRect(document, area, false);
    m_ownChange = false;
}

// Marks and matte need no repair, since a set-as stroke changes neither until its matting
// succeeds.
void CPaintSelectionMt::TakeBackSetAsStroke()
{
    m_setAsStroke.reset();
    m_ownChange = true;
    RestoreSelection();
    m_ownChange = false;
}

// Covers the time between the release and the posted message. Afterwards OnStartSegmentation finds
// no stroke and does nothing.
bool CPaintSelectionMt::TakeBackOpenStep()
{
    if (!m_setAsStroke || m_paintingSetAs || !GetSelectionRecord()) return false;
    TakeBackSetAsStroke();
    return true;
}

// Solves the matte again where the stroke asks for it. Three maps are built for that: the hints
// with the side of each pixel, the samples with what is known, and the region to be solved. The
// marks are changed in a copy, which RunMatting adopts on success.
void CPaintSelectionMt::OnStartSegmentation()
{
    if (!m_setAsStroke) return;
    CTavrinDoc* document = GetActiveDocument();
    // The document or the matte may have changed since the release. The preview is then taken back
    // and the whole border refined instead, provided CanRefineBorder allows it.
    if (!m_matte || !document || document != m_boundDocument || !document->GetSelectionRegion()) {
        TakeBackSetAsStroke();
        if (document) RefineBorder();
        return;
    }
    // Moving the stroke out frees the slot for the next one, whichever way this one ends.
    const std::unique_ptr<Trimap> stroke = std::move(m_setAsStroke);
    if (!m_band) UpdateBorderBand();
    const CSize size = m_session.GetSize();
    // The stroke's label: the combine mode too (foreground keeps the larger alpha, background
    // the smaller, border replaces).
    const int label = m_strokeMode == kSetForeground ? TrimapForeground
                      : m_strokeMode == kSetBackground ? TrimapBackground
                                                       : TrimapUnknown;
    auto marks = m_marks ? std::make_unique<Trimap>(*m_marks) : std::make_unique<Trimap>(size.cx, size.cy);
    // A fresh map is unknown everywhere, but unknown in the marks means marked as border. Pixels
    // without a mark therefore get the excluded label.
    if (!m_marks) marks->ReplaceLabel(TrimapUnknown, TrimapExcluded);
    const auto mark = PaintSelectionSession::kMark;
    Trimap hints(m_session.GetSeed()), samples(*m_band);
    // Later copies win: the seed gives way to the older marks, and these to the new stroke. Older
    // border marks go into the samples only, while the stroke's own label goes into both maps.
    for (const int known : {TrimapForeground, TrimapBackground}) hints.CopyLabel(*marks, known, nullptr);
    hints.CopyLabels(*stroke, mark, label, nullptr, CPoint(0, 0));
    for (const int known : {TrimapUnknown, TrimapForeground, TrimapBackground}) samples.CopyLabel(*marks, known, nullptr);
    samples.CopyLabels(*stroke, mark, label, nullptr, CPoint(0, 0));
    if (const std::unique_ptr<Trimap> edge(hints.MakeUnknownBand(2, nullptr));
        edge->HasLabel(TrimapForeground) && edge->HasLabel(TrimapBackground))
        samples.CopyLabel(*edge, TrimapUnknown, nullptr);
    // Matting needs known pixels of both sides. If the stroke used up the last of one, it is taken
    // back and m_marks stays as it was.
    if (!samples.HasLabel(TrimapForeground) || !samples.HasLabel(TrimapBackground)) return TakeBackSetAsStroke();

    marks->CopyLabels(*stroke, mark, label, nullptr, CPoint(0, 0));
    // Solved again: the stroke's pixels; a foreground or background stroke widened by half the
    // brush, less what is known.
    std::unique_ptr<Trimap> region = std::make_unique<Trimap>(size.cx, size.cy);
    // In this map unknown means solve again and kMark means leave alone. A new map is unknown
    // throughout, so all of it is turned to kMark before the stroke is put in.
    region->ReplaceLabel(TrimapUnknown, mark);
    region->CopyLabels(*stroke, mark, TrimapUnknown, nullptr, CPoint(0, 0));
    if (label != TrimapUnknown) {
        const VirUVBrushTip* tip = GetBrushTip();
        // A tip of 30 pixels widens the stroke by 15. The widened map is made before reset deletes
        // the old one, since the argument is evaluated first.
        region.reset(region->MakeUnknownBand(tip ? tip->GetDiameter() / 2 : 0, nullptr));
        for (const int known : {TrimapForeground, TrimapBackground}) region->CopyLabel(samples, known, nullptr);
    }
    MattingThread worker(m_session.GetImage(), hints, samples, region.get(), m_borderExtent);
    // Gives the worker the earlier alphas, which are combined with the new ones according to the
    // label.
    worker.SetPrevious(*marks, label, *m_matte, m_matteResult);
    const UINT step = label == TrimapForeground   ? SelectToolStrings::SetAsForeground
                      : label == TrimapBackground ? SelectToolStrings::SetAsBackground
                                                  : SelectToolStrings::SetAsBorder;
    // Moving the pointer leaves the map itself in place, so the marks given to SetPrevious stay
    // alive while the worker runs.
    RunMatting(*document, worker, step, std::move(marks));
}

void CPaintSelectionMt::OnUndoStrokes2(int generation, const MatteState& state, CUndoMatteEdit* inverse)
{
    if (m_ownChange) return;
    m_ownChange = true;
    StopWorker();
    if (generation == m_session.GetGeneration()) {
        // The present state is captured before it is overwritten, so that the inverse step can
        // bring it back.
        if (inverse) inverse->CaptureState(m_marks.get(), m_matte.get(), m_matteResult);
        // A state of another picture size is not this session's.
        const CSize size = m_session.GetSize();
        const auto fits = [&](const std::unique_ptr<Trimap>& t) {
            return t && t->GetWidth() == size.cx && t->GetHeight() == size.cy;
        };
        // Copied and not moved, because the state belongs to the undo record.
        m_marks = fits(state.marks) ? std::make_unique<Trimap>(*state.marks) : nullptr;
        m_matte = fits(state.matte) ? std::make_unique<Trimap>(*state.matte) : nullptr;
        // The alphas match the matte's unknown pixels by position, so they are of no use without
        // it.
        m_matteResult = m_matte ? state.result : MatteResult{};
    }
    CTavrinDoc* document = GetActiveDocument();
    if (m_session.IsBound() && document && document == m_boundDocument) {
        if (const CRegion* selection = document->GetSelectionRegion()) SeedFromSelection(*selection);
        m_session.RebuildHistograms();
    }
    LeaveSetAsModesWithoutMatte();
    m_ownChange = false;
}

// Runs the worker to its end and turns the result into one undo step. If no matte or no alphas
// come back, the selection is restored and the old matte and marks remain. Null marks leave the
// present ones unchanged, as in RefineBorder.
void CPaintSelectionMt::RunMatting(CTavrinDoc& document, MattingThread& worker, UINT stepName,
                                   std::unique_ptr<Trimap> marks)
{
    // Set for the whole run, because events processed during the wait may bring hints as well.
    m_ownChange = true;
    // A set-as stroke's record was opened at its press.
    if (!GetSelectionRecord()) {
        OpenSelectionEdit(document, UndoType::MatteEdit);
        if (auto* record = dynamic_cast<CUndoMatteEdit*>(GetSelectionRecord())) {
            record->SetGeneration(m_session.GetGeneration());
            record->CaptureState(m_marks.get(), m_matte.get(), m_matteResult);
        }
    }
    CFilterProgress progress;
    progress.SetFrame(GetProgressSink(), SelectToolStrings::Text(SelectToolStrings::RefineSelectionProgress));
    progress.Start();
    // The user's input waits until the worker ends; windows keep painting.
    if (worker.Start())
        while (!worker.WaitUntilFinished(50)) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
            progress.SetProgress(worker.GetProgress());
        }
    progress.Finish();
    MatteResult result;
    std::unique_ptr<Trimap> matte = worker.TakeResults(&result);
    if (!matte || result.alpha.empty()) {
        RestoreSelection();
    } else {
        m_matte = std::move(matte);
        m_matteResult = std::move(result);
        if (marks) m_marks = std::move(marks);
        // The mask has to be complete before the commit closes the step.
        WriteMatteToSelection(document);
        m_matteStep = stepName;
        CommitSelectionEdit();
        m_matteStep = 0;
    }
    m_ownChange = false;
}

void CPaintSelectionMt::WriteMatteToSelection(CTavrinDoc& document)
{
    CRegion* selection = document.GetSelectionRegion();
    LockedBitmap* mask = selection ? selection->GetBitmap() : nullptr;
    if (!mask || !m_matte) return;
    const CRect bounds = selection->GetBounds();
    const int bytes = selection->GetBitDepth() / 8;
    // A 16-bit mask takes the 8-bit values scaled by 257.
    const unsigned scale = bytes == 2 ? 257u : 1u;
    std::size_t i = 0;
    // The alphas are stored in the order in which NextUnknownRun visits the unknown pixels. That
    // is why i also advances for pixels outside the mask's bounds; leaving them out would shift
    // all later values. Known pixels are not written and keep what the mask holds.
    for (int y = 0, x = 0, end = 0; m_matte->NextUnknownRun(&y, &x, &end); x = end)
        for (int px = x; px < end; ++px, ++i) {
            const double value = std::floor(double(m_matteResult.alpha[i]) * 255 + 0.5);
            // Levels stop at 254, so a solved pixel does not reach the full value: alpha 0.5 gives
            // 128, alpha 1 gives 254, and at 16 bits that is 254 * 257 = 65278.
            const unsigned level = value < 0 ? 0u : value >= 255 ? 254u : unsigned(value);
            if (bounds.PtInRect(CPoint(px, y)))
                Kernel::WriteSample(mask->GetBits(CPoint(px - bounds.left, y - bounds.top)), 0, bytes, level * scale);
        }
    const CRect all(CPoint(0, 0), document.GetSize());
    selection->BuildEdges(&all);
    UpdateDocumentRect(document, all, false);
}

bool CPaintSelectionMt::CanExtract() const
{
    const CTavrinDoc* document = GetActiveDocument();
    const CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    const LockedBitmap* pixels = layer ? layer->GetBitmap() : nullptr;
    // A bitmap implies a layer, which the later tests in this condition rely on. The matte has to
    // belong to the document in front, and the edit target must be the layer's pixels and not its
    // mask.
    if (!m_matte || document != m_boundDocument || !pixels || !layer->IsRasterLayer() || layer->ArePixelsLocked() ||
        document->GetEditTarget() != EditTarget::LayerPixels)
        return false;
    // Blue-green-red or grey, with alpha or (a background) without, at 8 or 16 bits.
    const int order = pixels->GetColourOrder();
    const int bits = pixels->GetLayout().bitsPerChannel;
    return (order == Kernel::ColourOrder::BGR || order == Kernel::ColourOrder::Grey ||
            order == Kernel::ColourOrder::GreyAlpha) &&
           (bits == 8 || bits == 16);
}

void CPaintSelectionMt::Extract()
{
    CTavrinDoc* document = GetActiveDocument();
    const SelectionToolCommands& makers = GetSelectionToolCommands();
    // The three commands belong together, so nothing is done when one of the makers is not set.
    if (!CanExtract() || !makers.matte || !makers.promoteToLayer || !makers.deselect) return;
    // Made while the matte still exists, because the second command is built from it.
    const Kernel::CPtr<CCmd> steps[] = {makers.promoteToLayer(),
                                        makers.matte(*m_matte, m_matteResult.foreground, m_matteResult.alpha),
                                        makers.deselect()};
    // The tool's state goes before the commands run. Their hints arrive without m_ownChange set,
    // so the strokes may be forgotten as well.
    ReleaseBand();
    m_matte.reset();
    m_matteResult = {};
    m_marks.reset();
    LeaveSetAsModesWithoutMatte();
    if (CTavrinView* view = GetActiveView()) view->SetSelectionDisplayMode(0);
    // One session holds the three commands, named after the matte command. The promotion comes
    // first, so that a background layer can take the matte, and the deselection last.
    CmdSession session(document, steps[1]->GetDescription(0));
    for (const Kernel::CPtr<CCmd>& step : steps) {
        step->SetDocument(document);
        session.Execute(step);
    }
}
