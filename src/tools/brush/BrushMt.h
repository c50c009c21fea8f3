#pragma once
// CBrushMt: the base of every brush tool. A drag becomes one stroke of the tool's brush in
// the paint context of what is edited: most tools paint into a stroke layer that the document
// shows over the target while the button is down and merges at the release, the others paint
// straight into the target. Each stroke becomes one undo step named after the tool (a
// DummyCmd carrying the pixel difference recorded before the stroke); Esc leaves the target
// as it was. The options live in the tool's registry section and its tip in the tool's
// ".tbr" brush file in the user folder of "BrushTipsDir".
#include "platform/kernel/RefCount.h"
#include "src/document/store/CompArchive.h"
#include "src/tools/view/ToolSettings.h"
#include "src/view/toolbase/BaseMt.h"
#include "src/view/toolbase/ToolPreset.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class CLayer;
class CTavrinDoc;
class CUndoDiff;
class CUndoEvent;
class IClassProperty;
class VirUVBrush;
class VirUVBrushTip;
class WinPaintContext;

// The texts that name a brush tool: its registry section (a text of the settings' module),
// its undo name and its brush-file stem (texts of the brush tools' module).
struct BrushToolTexts {
    UINT section;
    UINT undoName;
    UINT fileStem;
};

class CBrushMt : public CBaseMt, public CToolSettings, public CompArchive {
public:
    // Cursor style values of "BrushCursorStyle".
    static constexpr int kBrushOutline = 1;
    static constexpr int kTipOutline = 2;
    // The drag mode of a stroke.
    static constexpr int kModeStroke = 2;
    // Bits of the stylus flags.
    static constexpr int kStylusSize = 0;
    static constexpr int kStylusOpacity = 1;

    CBrushMt(int commandId, const BrushToolTexts& texts, std::unique_ptr<VirUVBrush> brush, int defaultOpacity = 100);
    ~CBrushMt() override;

    // A round tip of diameter 20, hardness 50, spacing 12 whose size and opacity follow
    // pen pressure.
    static Kernel::CPtr<VirUVBrushTip> CreateDefaultBrushTip();

    // --- Settings ---
    int GetBlendMode() const { return m_blendMode; }
    void SetBlendMode(int mode);
    int GetOpacity() const { return m_opacity; }
    void SetOpacity(int percent);
    int GetFlow() const { return m_flow; }
    void SetFlow(int percent) { m_flow = percent; }
    int GetStylusFlags() const { return m_stylusFlags; }
    void SetStylusFlag(int bit, bool on);
    bool GetAirbrush() const { return m_airbrush != 0; }
    void SetAirbrush(bool on) { m_airbrush = on ? 1 : 0; }
    bool GetUseAllLayers() const { return m_useAllLayers != 0; }
    void SetUseAllLayers(bool on) { m_useAllLayers = on ? 1 : 0; }
    VirUVBrush* GetBrush() const { return m_brush.get(); }
    VirUVBrushTip* GetBrushTip() const;
    void SetBrushTip(VirUVBrushTip* tip);
    // The union of what the current (or last) stroke changed, in document pixels.
    const CRect& GetDirtyRect() const { return m_dirtyRect; }
    bool HasStrokeLayer() const { return m_strokeLayer != nullptr; }
    // Paints along every item of the active path as a drag through the active view would, one
    // stroke per closed or open figure, inside one edit bracket; each stroke records itself.
    // False without an active document, view or path, or while a drag is running.
    bool StrokeActivePath();

    // --- Hooks of the concrete tools ---
    virtual std::string GetBrushFileName() const;
    virtual void OnBrushTipChanged() {}
    virtual std::string GetUndoName() const;
    virtual bool UsesStrokeLayer() const { return true; }
    virtual bool RecordsUndo() const { return true; }
    virtual bool UpdatesViewsWhilePainting() const { return true; }
    virtual bool BrushCarriesOpacity() const { return m_strokeLayer == nullptr; }
    virtual void PrepareBrush(VirUVBrush& /*brush*/) {}
    virtual void PrepareStrokeLayer(CLayer& layer);
    virtual void LoadBrushSettings(IClassProperty& node);
    virtual void SaveBrushSettings(IClassProperty& node);

    // Drops the pending undo record and the stroke layer.
    void ReleaseStrokeLayer();
    // Puts another brush into the tool's slot and answers the old one.
    std::unique_ptr<VirUVBrush> ReplaceBrush(std::unique_ptr<VirUVBrush> brush);

    // --- CBaseMt ---
    void OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint) override;
    void DrawFeedback(CDC* dc) override;
    bool GetCursor(Qt::CursorShape& cursor) override;
    // The first line of the program's text of the tool's command id.
    bool GetStatusText(std::string& text) override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnMouseLeave() override;
    void OnTrackTimer() override;
    bool CreateContextControl(XTPCreateControlRequest* request) override;
    void InitContextControl(XTPCreateControlRequest* request) override;
    std::unique_ptr<CToolPreset> CreatePreset() const override;
    void ApplyPreset(const CToolPreset& preset) override;

    // --- Settings in the registry and the brush file ---
    void SaveConfiguration(std::string_view section) override;
    void LoadConfiguration(std::string_view section) override;
    // The brush file: "<BrushTipsDir user folder>/<stem>.tbr"; empty when there is no folder.
    std::filesystem::path GetBrushFilePath() const;

protected:
    void OnHover(UINT flags, CPoint point) override;
    void BeginTracking(UINT flags, CPoint point) override;
    void OnFirstIdle() override;
    void OnBeginTrack() override;
    void Track(UINT flags) override;
    void EndTrack(UINT flags) override;
    void OnCancelTrack() override;
    UINT GetTrackTimerInterval() const override { return m_airbrush ? kAirbrushMs : 0; }
    bool WantsFullCanvasLayer() const override { return true; }

    // The outline the pointer shows for a "BrushCursorStyle": the brush outline, the tip
    // outline or none.
    virtual int OutlineForStyle(int style) const { return style; }
    // Why the tool cannot paint on the active document's edit target; false: it can.
    virtual bool CannotPaint(const CTavrinDoc& document) const;
    // The tool's own values after the base values of its section.
    virtual void SaveToolValues(std::string_view /*section*/) {}
    virtual void LoadToolValues(std::string_view /*section*/) {}
    // The preset class of the tool, made from its settings; null for none.
    virtual std::unique_ptr<CToolPreset> MakePreset() const { return nullptr; }
    // Takes the settings of a preset of the tool's class; false for another class.
    virtual bool TakePreset(const CToolPreset& /*preset*/) { return false; }
    // Copies the brush level of presets both ways.
    void FillBrushPreset(CToolPreset& preset) const;
    void TakeBrushPreset(const CToolPreset& preset);
    // A preset of the class holding the brush level; whether a preset is of the class, and
    // then its brush level taken.
    template <class Preset>
    std::unique_ptr<CToolPreset> MakeBrushPreset() const
    {
        auto preset = std::make_unique<Preset>();
        FillBrushPreset(*preset);
        return preset;
    }
    template <class Preset>
    bool TakeBrushPresetOf(const CToolPreset& preset)
    {
        if (!dynamic_cast<const Preset*>(&preset)) return false;
        TakeBrushPreset(preset);
        return true;
    }

    // Puts the stroke layer's paint inside the stroke's rectangle (document pixels) into what
    // is edited at the release: the layer, or the edited mask.
    virtual void MergeStrokeLayer(CTavrinDoc& document, CLayer& layer, CLayer& strokeLayer, const CRect& dirty);
    // A further record of the running stroke (a change the tool made besides the pixels); it
    // joins the stroke's undo step, and a cancelled stroke undoes it.
    void AddStrokeRecord(const Kernel::CPtr<CUndoEvent>& record);
    // One step of the stroke at a view point; repeat lays another dab at the same place.
    void StrokeStep(CPoint point, bool repeatDab);
    // Moves the brush in a paint context to a view point with the tool's settings: the start
    // of a stroke (joined to the previous stroke's end with Shift), a step, or another dab at
    // the same place. Answers what it changed in document pixels, also added to the stroke's
    // dirty rectangle (emptied at the start).
    enum class StrokeMove { Start, To, Dab };
    CRect MoveStroke(WinPaintContext& context, CPoint point, StrokeMove move);
    CPoint GetLastPoint() const { return m_lastPoint; }
    void ApplyBrushSettings();
    // The foreground and background colours for the active document's edit target.
    static COLORREF ForegroundColour();
    static COLORREF BackgroundColour();
    // The document's change hint 2 for a rectangle of document pixels.
    static void UpdateDocumentRect(CTavrinDoc& document, const CRect& rect, bool throughEffects);

    static constexpr UINT kAirbrushMs = 10;
    // Blend-mode ids a stored "Blend Mode" may hold.
    static constexpr int kMaxBlendMode = 38;

    bool ReadProperties(OCClassPropertySession& session) override;
    bool WriteProperties(OCClassPropertySession& session) override;

private:
    void ReadBrushFile(const std::filesystem::path& path);
    void ReadOlderBrushFile(const std::filesystem::path& path);
    void DrawOutline(CDC* dc) const;
    void DrawTipOutline(CDC* dc) const;

    BrushToolTexts m_texts;
    int m_blendMode = 0;
    int m_opacity = 100;
    int m_flow = 100;
    int m_stylusFlags = 0;
    int m_defaultOpacity = 100;
    int m_savedBrushOpacity = 100;
    std::unique_ptr<VirUVBrush> m_brush;
    WinPaintContext* m_paintContext = nullptr;
    std::unique_ptr<CLayer> m_strokeLayer;
    // Where the stroke layer holds paint from its last stroke (its own pixels).
    CRect m_strokeLayerUsed;
    CPoint m_lastPoint{kNoPoint, kNoPoint};
    bool m_hasPreviousStroke = false;
    CRect m_dirtyRect;
    Kernel::CPtr<CUndoDiff> m_pendingUndo;
    std::vector<Kernel::CPtr<CUndoEvent>> m_strokeRecords;
    CTavrinDoc* m_undoDocument = nullptr;
    int m_airbrush = 0;
    int m_useAllLayers = 0;

    static constexpr LONG kNoPoint = -1000;
};
