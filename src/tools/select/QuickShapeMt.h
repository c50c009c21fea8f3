#pragma once
// CQuickShapeMt: the QuickShape selection tool (command 11897). A drag of at least 8 by 8 view
// pixels makes a pending shape of the chosen kind, which the user then moves (inside it),
// resizes (eight handles) and reshapes (its parameter handles, each on a bar 12 pixels
// outside an edge); a double-click inside it selects the shape with the combine mode in
// effect then. Esc, a double-click outside, a new drag, a change of pixels or a tool switch
// discards the pending shape; choosing another kind applies from the next new shape.
#include "src/tools/select/BaseSelectionMt.h"
#include "src/tools/select/SelectToolSettings.h"

#include <memory>
#include <utility>

class O2DQuickShape;

class CQuickShapeMt : public CBaseSelectionMt, public CSelectToolSettings {
public:
    static constexpr int kModeOverResizeHandle = 6;
    static constexpr int kModeInsideShape = 18;
    static constexpr int kModeMoveShape = 19;
    static constexpr int kModeResizeShape = 20;
    static constexpr int kModeOverParameter = 21;
    static constexpr int kModeDragParameter = 22;
    static constexpr int kDrawSize = 6;
    static constexpr int kHitSize = 8;
    static constexpr int kBarDistance = 12;

    // The shape table: a command id gives a kind (16291, rectangle, for an unknown id), a
    // kind its command id (16291 for an unknown kind).
    static int ShapeTypeOfCommand(UINT id);
    static UINT CommandOfShapeType(int type);

    explicit CQuickShapeMt(int commandId);
    CQuickShapeMt();
    ~CQuickShapeMt() override;

    int GetShapeType() const { return m_shapeType; }
    void SetShapeType(int type) { m_shapeType = type; }
    int GetFeather() const { return m_feather; }
    void SetFeather(int feather) { m_feather = std::clamp(feather, 0, 250); }
    bool GetAntialias() const { return m_antialias; }
    void SetAntialias(bool on) { m_antialias = on; }
    const O2DQuickShape* GetPendingShape() const { return m_shape.get(); }
    CRect GetShapeRect() const { return m_shapeRect; }
    // The parameter handle's centre in view pixels.
    CPoint GetParameterHandle(int index) const;

    // "Feather" and "Anti-Aliased".
    void SaveConfiguration(std::string_view section) override;
    void LoadConfiguration(std::string_view section) override;
    std::unique_ptr<CToolPreset> CreatePreset() const override;
    void ApplyPreset(const CToolPreset& preset) override;

    void OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint) override;
    void DrawFeedback(CDC* dc) override;
    bool GetCursor(Qt::CursorShape& cursor) override;
    bool GetStatusText(std::string& text) override;
    void OnDeactivate() override;
    void CancelTracking() override;
    void InitContextControl(XTPCreateControlRequest* request) override;
    void FillContextToolbar() override;

protected:
    void OnHover(UINT flags, CPoint point) override;
    void BeginTracking(UINT flags, CPoint point) override;
    void OnBeginTrack() override;
    void Track(UINT flags) override;
    void EndTrack(UINT flags) override;
    void OnEndTrack() override;
    void OnDoubleClickAction(CPoint point) override;

private:
    void Discard();
    CRect ViewShapeRect() const;
    CRect ResizeHandle(int index, int size) const;
    std::pair<CPoint, CPoint> ParameterBar(int index) const;
    int HitParameter(CPoint point) const;
    int HitResizeHandle(CPoint point) const;
    bool IsInside(CPoint point) const;
    void SetParameterFrom(int index, CPoint point);

    int m_resizeHandle = -1;
    int m_parameterHandle = -1;
    int m_shapeType = 0;
    const void* m_shapeView = nullptr;
    CPoint m_start;
    CPoint m_current;
    CRect m_startRect;
    CRect m_shapeRect;
    std::unique_ptr<O2DQuickShape> m_shape;
    int m_feather = 0;
    bool m_antialias = true;
    CPoint m_parameterOrigin;
};
