#pragma once
// CShapeMt: the QuickShape tool. A drag draws the chosen quick shape into the dragged
// rectangle (Ctrl: a square one, Shift wins over Ctrl); on release the shape becomes a path
// item routed by the drawing mode: a new quick-shape layer, or an item added to the active
// shape layer's path (mode 0), or a document path (mode 1); the new item is then selected
// and the node edit tool becomes current. In mode 2 the shape is painted into the edit
// target's pixels instead, with the bar's blend mode, opacity and anti-aliasing, as one undo
// step, and the tool stays current; over a layer that cannot take pixels presses do nothing.
// Drags under 8 view pixels make nothing.
#include "platform/common/OCConfigurable.h"
#include "platform/geom2d/O2DQuickShape.h"
#include "platform/kernel/RefCount.h"
#include "src/tools/vector/ShapeSettings.h"
#include "src/tools/presets/OtherToolPresets.h"
#include "src/view/toolbase/BaseMt.h"

#include <cstdint>
#include <memory>
#include <span>

class CCmd;
class CPathItem;
class CTavrinDoc;

// Where a new item goes.
namespace ShapeRoute {
enum : int { NewLayer, AddToPath, NewPath };
} // namespace ShapeRoute

// The route of a new item by the mode and combine mode, whether the document's active path
// belongs to a document path object and whether the document has an active path owner with
// a path.
int RouteShapeItem(int mode, int combineMode, bool activePathObject, bool ownerHasPath);

class CShapeMt : public CBaseMt, public OCConfigurable {
public:
    static constexpr int kModeDrawing = 2;
    // The drawing mode that paints pixels.
    static constexpr int kFillBitmaps = 2;
    // The smallest drag that makes a shape, in view pixels.
    static constexpr int kMinimumDrag = 8;

    // The tool made with its command id keeps its settings in "Preferences\Shape" through the
    // preferences (saved only when preferences are saved).
    explicit CShapeMt(int commandId);
    ~CShapeMt() override;

    std::string GetDefaultKey() const override;
    void SaveConfiguration(std::string_view section) override;
    void LoadConfiguration(std::string_view section) override;
    std::unique_ptr<CToolPreset> CreatePreset() const override;
    void ApplyPreset(const CToolPreset& preset) override;

    // The quick-shape kind the next drag draws.
    void SetShapeId(int kind) { m_shapeId = kind; }
    int GetShapeId() const { return m_shapeId; }
    ShapeSettings& Settings() { return m_settings; }
    const ShapeSettings& GetSettings() const { return m_settings; }

    void DrawFeedback(CDC* dc) override;
    bool GetCursor(Qt::CursorShape& cursor) override;
    void OnDeactivate() override;
    void CancelTracking() override;
    void InitContextControl(XTPCreateControlRequest* request) override;
    void FillContextToolbar() override;

    // Runs the commands that put an item where the route says, in a session each.
    static void AddItemToPath(CTavrinDoc& document, std::unique_ptr<CPathItem> item, std::uint32_t combineMode);
    static void CreatePathWithItem(CTavrinDoc& document, std::unique_ptr<CPathItem> item);
    static void CreateShapeLayerWithItem(CTavrinDoc& document, std::unique_ptr<CPathItem> item);

protected:
    void OnHover(UINT flags, CPoint point) override;
    void BeginTracking(UINT flags, CPoint point) override;
    void OnBeginTrack() override;
    void Track(UINT flags) override;
    void EndTrack(UINT flags) override;
    void OnEndTrack() override;
    // Routes an item by the settings.
    void PlaceItem(CTavrinDoc& document, std::unique_ptr<CPathItem> item);
    // PlaceItem, then the active path's last item becomes the active path item.
    void PlaceAndSelectItem(CTavrinDoc& document, std::unique_ptr<CPathItem> item);
    // PlaceAndSelectItem, then the node tool becomes current.
    void RouteItem(CTavrinDoc& document, std::unique_ptr<CPathItem> item);
    // Runs a pixel-mode command (none: nothing) in a session of its own, one undo step.
    static void RunPaintCommand(CTavrinDoc& document, const Kernel::CPtr<CCmd>& command);
    // Whether mode 2 can paint into what the document edits: a visible raster layer, or a
    // mask or channel being edited.
    static bool CanPaintPixels(const CTavrinDoc* document);
    // The mode buttons ("Fill Bitmaps" only when offered), then the pixel options in that
    // mode, else the path combination buttons.
    void AddModeControls(bool offerPixels);
    // The shape level of a preset: shape id, mode, blend mode, opacity, anti-aliasing and
    // combine mode.
    void FillShapePreset(CShapeToolPreset& preset) const;
    void TakeShapePreset(const CShapeToolPreset& preset);

private:
    int m_shapeId = 0;
    ShapeSettings m_settings;
    CRect m_dragRect;
    CPoint m_start;
    CPoint m_current;
    std::unique_ptr<O2DQuickShape> m_pending;
};
