#pragma once
// CStraightenMt: the user drags a line along something that should be level or upright; on
// release the tool turns the image by the smallest rotation that makes the line horizontal
// or vertical (one straighten command), rotating all layers or the active one and cropping,
// expanding or keeping the canvas as the bar says. Its settings live in
// "Preferences\Straighten".
#include "platform/common/OCConfigurable.h"
#include "src/view/toolbase/BaseMt.h"

class OCRegistry;

class CStraightenMt : public CBaseMt, public OCConfigurable {
public:
    static constexpr int kModeDragging = 2;
    // Canvas options.
    static constexpr int kCrop = 0;
    static constexpr int kExpandToFit = 1;
    static constexpr int kOriginalSize = 2;

    // Registers its settings with the preferences unless the id is 0.
    explicit CStraightenMt(int commandId);
    ~CStraightenMt() override;

    // The rotation, hundredths of a degree (0 to 35999), that turns a line at the angle
    // (hundredths of a degree) to the nearest multiple of 90 degrees; 0 for a level line.
    static int RotationForLineAngle(int lineAngle);
    // The same for the line from a to b (view pixels); 0 when they are one point.
    static int RotationForLine(CPoint a, CPoint b);

    bool GetRotateAllLayers() const { return m_rotateAll; }
    // Off keeps the canvas at its original size.
    void SetRotateAllLayers(bool on);
    int GetCanvasOption() const { return m_canvasOption; }
    void SetCanvasOption(int option) { m_canvasOption = option; }

    // "RotateAllLayers" and "CanvasSizeOption": the option is clamped to 0..2, and is 2
    // whenever all layers are not rotated.
    void ReadSettings(const OCRegistry* registry, std::string_view section);
    void WriteSettings(OCRegistry* registry, std::string_view section) const;
    std::string GetDefaultKey() const override;
    void SaveConfiguration(std::string_view section) override;
    void LoadConfiguration(std::string_view section) override;

    void OnUpdate(IDocumentView*, LPARAM, CObject*) override {}
    void DrawFeedback(CDC* dc) override;
    bool GetCursor(Qt::CursorShape& cursor) override;
    std::unique_ptr<CToolPreset> CreatePreset() const override;
    void ApplyPreset(const CToolPreset& preset) override;
    void FillContextToolbar() override;
    void InitContextControl(XTPCreateControlRequest* request) override;

protected:
    void OnHover(UINT, CPoint) override {}
    void BeginTracking(UINT flags, CPoint point) override { BeginTrackingInMode(kModeDragging, flags, point); }
    void Track(UINT) override {}
    void EndTrack(UINT flags) override;

private:
    bool m_registered;
    bool m_rotateAll = true;
    int m_canvasOption = kCrop;
};
