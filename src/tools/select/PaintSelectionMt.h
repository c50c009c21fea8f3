#pragma once
// The Smart Selection Brush: the user paints over the picture and the selection grows along the
// colour edges about the stroke. The fully covered pixels of each step of the brush on the
// tool's hidden layer become dabs of a paint-selection session. Its passes (graph cut over the
// merged picture) run one at a time on a worker, which posts 33008 to the main window when it
// is done; the main window hands that to OnSegmentationDone, which merges the result into the
// selection and starts the next pass on the dabs collected meanwhile. The release waits for
// the last pass. Shift adds and Alt subtracts whatever
// mode is chosen, read once at the press for the whole stroke. A stroke is one "Add Smart
// Selection" or "Subtract Smart Selection" step; Esc puts the selection back. The session's
// strokes are forgotten when the document changes in other ways (hints) or another document
// is painted; undoing a stroke also undoes what it did to the strokes, within one session.
// Once Refine Border has made a matte, the set-as modes paint pixels as border, foreground or
// background: the stroke shows in the selection at once, and its end (message 33009 through
// the main window) solves the matte again about it as one step.
#include "platform/ui/WndNotifyWindow.h"
#include "src/smartselect/GeodesicThread.h"
#include "src/smartselect/MattingEstimate.h"
#include "src/smartselect/PaintSelectionSession.h"
#include "src/smartselect/PaintSelectionThread.h"
#include "src/tools/select/SelectionBrushBaseMt.h"

#include <cstdint>

class CRegion;
class CUndoMatteEdit;
class MattingThread;
struct MatteState;

class CPaintSelectionMt : public CSelectionBrushBaseMt {
public:
    static constexpr float kDefaultFraction = 0.5f;
    // The set-as modes, chosen while a matte exists.
    static constexpr int kSetBorder = 2;
    static constexpr int kSetForeground = 3;
    static constexpr int kSetBackground = 4;
    // Posted to the main window at the end of a set-as stroke.
    static constexpr UINT kSetAsStrokeMessage = 0x80F1;

    explicit CPaintSelectionMt(int commandId);
    ~CPaintSelectionMt() override;

    float GetGrowTolerance() const { return m_session.GetGrowTolerance(); }
    void SetGrowTolerance(float tolerance) { m_session.SetGrowTolerance(tolerance); }
    // How strongly the cut follows colour edges, 0.01 to 1; not stored.
    float GetSmoothness() const { return m_session.GetSmoothness(); }
    void SetSmoothness(float smoothness) { m_session.SetSmoothness(smoothness); }
    // The session's strokes, add or subtract.
    const std::vector<std::unique_ptr<Trimap>>& GetStrokes(bool subtract) const { return m_session.GetStrokes(subtract); }
    int GetGeneration() const { return m_session.GetGeneration(); }
    // Called by an undone stroke record: puts the earlier states of the lists back (only when
    // they were made in this session) and makes the seed mirror the restored selection.
    void OnUndoStrokes(int generation, const std::vector<StrokeListChange>& changes);
    // Message 33008: merges the finished pass and starts the next one; takes the distance maps
    // of a finished distance worker that was not aborted.
    void OnSegmentationDone();
    bool IsSegmenting() const { return m_worker != nullptr; }
    bool IsMeasuring() const { return m_geodesic != nullptr; }
    // The distances from the selected and the unselected pixels, once measured after a stroke.
    bool HasDistanceMaps() const { return m_selectedSide != nullptr; }
    // The extent of the border band that border refinement works in, 0 to 1. Setting it
    // cuts the band again from the distances and shows it over the picture.
    float GetBorderExtent() const { return m_borderExtent; }
    void SetBorderExtent(float extent);
    // The band about the selection edge (label 0) left to border refinement; null when none.
    const Trimap* GetBand() const { return m_band.get(); }
    bool IsBandShown() const { return m_bandPreview; }
    // Refine Border: while a document is bound and both something and not everything is selected.
    bool CanRefineBorder() const;
    // Solves soft alpha over the band on a worker (the user's input waits) and writes it into the
    // selection as one "Refine Selection Border" step; no step when no matte comes of it.
    void RefineBorder();
    // The last refinement: its pixels (label 0) and their alpha and colours; dropped by the next
    // add or subtract stroke, a new border extent, an undo and a reset.
    bool HasMatte() const { return m_matte != nullptr; }
    // Extract: while a matte exists and the active layer's pixels can take it.
    bool CanExtract() const;
    // Cuts the matted selection out: the background becomes a layer, the matte is written into
    // the layer and the selection is dropped, as one "Extract" step.
    void Extract();
    // Leaves a set-as mode for adding when no matte is left; hides the band.
    void SetSelectionMode(int mode) override;
    // What the set-as strokes marked: 1 foreground, 2 background, 0 border, 4 untouched; null
    // before the first.
    const Trimap* GetUserEdits() const { return m_marks.get(); }
    // Message 33009: solves the matte again about the set-as stroke just painted, as one step;
    // a stroke after which one side has nothing known is taken back without a step.
    void OnStartSegmentation();
    // Called by an undone matte record: gives the matte state held to the inverse record and
    // takes the record's (only within the session it was made in); the seed then mirrors the
    // restored selection.
    void OnUndoStrokes2(int generation, const MatteState& state, CUndoMatteEdit* inverse);

    std::string GetUndoName() const override;
    void PrepareBrush(VirUVBrush& brush) override;
    void OnActivate() override;
    void OnDeactivate() override;
    void FillContextToolbar() override;
    // Fills the preview list with the view's selection display modes.
    void InitContextControl(XTPCreateControlRequest* request) override;
    void OnUpdate(IDocumentView* sender, LPARAM hint, CObject* object) override;
    // A set-as stroke still waiting for its matte is taken back (its selection too).
    bool TakeBackOpenStep() override;
    // Lightens the band's pixels by a quarter towards white while the band is shown.
    void RenderOverlay(CLayer& tile, const O2DLtBase& docToView) override;

protected:
    // "Grow Tolerance" and "Matting" (the border extent), 0 to 1, 0.5 when missing.
    void SaveToolValues(std::string_view section) override;
    void LoadToolValues(std::string_view section) override;
    bool CannotPaint(const CTavrinDoc& document) const override;
    void OnBeginTrack() override;
    void Track(UINT flags) override;
    void EndTrack(UINT flags) override;
    void OnCancelTrack() override;

private:
    // Binds the session to the document's merged picture (again when the picture differs from
    // the bound one) and makes the seed mirror the selection.
    bool BindToDocument(CTavrinDoc& document);
    void SeedFromSelection(const CRegion& selection);
    // Hands the fully covered pixels of the layer inside the rectangle to the session as a dab,
    // runs its passes and writes what they changed into the selection.
    void TakeDabs(const CRect& changed);
    void WriteSeedToSelection(CTavrinDoc& document, const CRect& rect);
    // Forgets the document and the strokes; the next stroke binds again.
    void ForgetDocument();
    // Starts a pass on the pending dabs when there are any.
    void StartSegmentationPass();
    // Lets a running pass end and drops it.
    void StopWorker();
    // Measures the distances about the selection edge on a worker (the one running is dropped).
    void StartGeodesicWorker();
    void StopGeodesicWorker();
    void DropDistanceMaps();
    // Cuts the band from the distance maps (a copy of the seed when there is none yet) and
    // redraws it; ReleaseBand drops it.
    void UpdateBorderBand();
    void ReleaseBand();
    void RedrawBand();
    // Drops the matte; with a document, the selection becomes the hard seed again.
    void DropMatte(CTavrinDoc* document);
    // Rebuilding the seed without a matte goes back to adding.
    void LeaveSetAsModesWithoutMatte();
    // Waits for the worker, then takes its matte and commits the step (with the user's marks
    // given, which replace the tool's); without a matte the selection is put back.
    void RunMatting(CTavrinDoc& document, MattingThread& worker, UINT stepName, std::unique_ptr<Trimap> marks);
    // The fully covered pixels of the tool's layer inside the area, as label 3 of a trimap of
    // the area's size.
    Trimap CoveredPixels(const CRect& area) const;
    // A set-as dab: its pixels join the stroke and take the mode's value in the selection.
    void BeginSetAsStroke(CTavrinDoc* document);
    void PaintSetAs(CTavrinDoc& document, const CRect& changed);
    void TakeBackSetAsStroke();
    // The matte's alpha into the selection mask, 1 written as 254.
    void WriteMatteToSelection(CTavrinDoc& document);
    OCNotifyWindow* NewMainWindow();

    int m_strokeMode = kAdd;
    float m_borderExtent = kDefaultFraction;
    WinPaintContext* m_context = nullptr;
    PaintSelectionSession m_session;
    std::unique_ptr<CPaintSelectionThread> m_worker;
    std::unique_ptr<OCNotifyWindow> m_mainWindow;
    std::unique_ptr<GeodesicThread> m_geodesic;
    std::unique_ptr<OCNotifyWindow> m_geodesicWindow;
    std::unique_ptr<DistanceMap> m_selectedSide, m_unselectedSide;
    std::unique_ptr<Trimap> m_band;
    bool m_bandPreview = false;
    std::unique_ptr<Trimap> m_matte;
    MatteResult m_matteResult;
    std::unique_ptr<Trimap> m_marks;
    // The set-as stroke under way or waiting for 33009 (label 3), and whether one is painted.
    std::unique_ptr<Trimap> m_setAsStroke;
    bool m_paintingSetAs = false;
    // The name of the step a refinement commits; 0 for a stroke's.
    UINT m_matteStep = 0;
    const CTavrinDoc* m_boundDocument = nullptr;
    // Set while the tool changes the selection itself, or an undo of its record runs: the
    // document's hints then keep the strokes.
    bool m_ownChange = false;
    std::uint64_t m_fingerprint = 0; // of the picture the session is bound to
};
