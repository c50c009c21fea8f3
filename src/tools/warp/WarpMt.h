#pragma once
// CWarpMt: the warp tools, one brush tool in seven warp modes (elastic, thick/thin, punch,
// pinch, the two twirls and unwarp). It works in warp edits: a warp edit keeps a copy of the
// layer as it was when the edit began and the brush's displacement field; every stroke adds
// to the field and the layer is rendered again from the untouched copy. The whole warp edit
// is one undo step, "Warp Brush", whose record later strokes bring up to date through the
// command stack. A document change other than the tool's own ends the warp edit and begins
// a new one.
#include "src/tools/brush/BrushMt.h"

class CCmd;
class CResampler;
class CWarpBrush;

class CWarpMt : public CBrushMt {
public:
    static constexpr int kElastic = 0;
    static constexpr int kThickThin = 1;
    static constexpr int kPunch = 3;
    static constexpr int kPinch = 4;
    static constexpr int kTwirlClockwise = 5;
    static constexpr int kTwirlAnticlockwise = 6;
    static constexpr int kUnwarp = 7;
    static constexpr int kMaxQuality = 3;
    static constexpr UINT kRepeatMs = 100;

    explicit CWarpMt(int commandId);
    ~CWarpMt() override;

    int GetWarpMode() const { return m_warpMode; }
    // Replaces the brush by the mode's, keeping its tip and the displacement done so far.
    void SetWarpMode(int mode);
    int GetQuality() const { return m_quality; }
    // Grid cells of 2^quality pixels; the field is resampled and the layer rendered again.
    void SetQuality(int quality);
    // Renders the whole warp again through the high-quality resampler.
    void Refine();
    bool CanRefine() const;
    CLayer* GetWarpLayer() const { return m_warpLayer; }
    CWarpBrush* GetWarpBrush() const;
    // The period of the repeat while the button is held: 100 ms for the brushes that keep
    // working while held, else none.
    UINT GetTrackTimerInterval() const override;

    // --- CBrushMt ---
    std::string GetBrushFileName() const override;
    std::string GetUndoName() const override;
    bool UsesStrokeLayer() const override { return false; }
    bool RecordsUndo() const override { return false; }
    bool UpdatesViewsWhilePainting() const override { return false; }
    void SaveConfiguration(std::string_view section) override;
    void LoadConfiguration(std::string_view section) override;

    // --- CBaseMt ---
    void OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint) override;
    bool GetCursor(Qt::CursorShape& cursor) override;
    void OnDeactivate() override;
    void OnViewActivate(bool activate, IToolView* view) override;
    bool OnIdle() override;
    void InitContextControl(XTPCreateControlRequest* request) override;
    void FillContextToolbar() override;

protected:
    bool CannotPaint(const CTavrinDoc& document) const override;
    void BeginTracking(UINT flags, CPoint point) override;
    void EndTrack(UINT flags) override;
    std::unique_ptr<CToolPreset> MakePreset() const override;
    bool TakePreset(const CToolPreset& preset) override;

private:
    void BeginWarpEdit(CTavrinDoc* document);
    void EndWarpEdit();
    void RestartWarpEdit(CTavrinDoc* document);
    // Renders what the strokes changed into the bitmap (or the stroke's target); true when
    // something changed.
    bool UpdateImage(Kernel::CBaseBitmap* bitmap);
    void SendChange(CTavrinDoc& document, CRect layerRect);
    Kernel::CBaseBitmap* WarpTargetBitmap() const;
    void CommitUndo();

    int m_warpMode = kElastic;
    int m_quality = 1;
    CLayer* m_warpLayer = nullptr;
    CTavrinDoc* m_warpDocument = nullptr;
    std::unique_ptr<CLayer> m_sourceCopy;
    std::unique_ptr<CResampler> m_resampler;
    // The warp edit's undo step once its first stroke ended; null before.
    Kernel::CPtr<CCmd> m_step;
};
