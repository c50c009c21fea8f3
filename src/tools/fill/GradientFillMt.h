#pragma once
// CGradientFillMt: fills the current edit target with a gradient along a dragged line: on
// release it builds a linear, radial, conical or square fill from the drag (Shift keeps the
// line to multiples of 15 degrees) and runs one gradient fill command. A click adds nothing.
// Its settings live in "Preferences\GradientFill".
#include "platform/common/OCConfigurable.h"
#include "src/tools/fill/FillToolSettings.h"
#include "src/view/toolbase/BaseMt.h"

#include "platform/kernel/Gradient.h"

#include <memory>

class CGradientFill;
class CTavrinDoc;
class CTavrinView;

class CGradientFillMt : public CBaseMt, public OCConfigurable {
public:
    static constexpr int kModeDragging = 2;
    static constexpr int kAngleStep = 1500;

    explicit CGradientFillMt(int commandId);
    ~CGradientFillMt() override;

    const GradientFillSettings& GetSettings() const { return m_settings; }
    void SetFillType(int type) { m_settings.fillType = type; }
    void SetBlendMode(int mode) { m_settings.blendMode = mode; }
    void SetOpacity(int percent);
    void SetReverse(bool on) { m_settings.reverse = on; }
    void SetTransparency(bool on) { m_settings.transparency = on; }
    const Kernel::CGradient* GetGradient() const { return m_gradient.get(); }
    // Keeps a clone.
    void SetGradient(const Kernel::CGradient& gradient);
    CPoint GetDragStart() const { return m_start; }
    CPoint GetDragEnd() const { return m_end; }
    int GetDragAngle() const { return m_angle; }

    // Whether the document's edit target can take a gradient.
    static bool CanFill(const CTavrinDoc* document);

    std::string GetDefaultKey() const override;
    void SaveConfiguration(std::string_view section) override;
    void LoadConfiguration(std::string_view section) override;

    void OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint) override;
    void DrawFeedback(CDC* dc) override;
    bool GetCursor(Qt::CursorShape& cursor) override;
    bool GetStatusText(std::string& text) override;
    std::unique_ptr<CToolPreset> CreatePreset() const override;
    void ApplyPreset(const CToolPreset& preset) override;
    void FillContextToolbar() override;
    bool CreateContextControl(XTPCreateControlRequest* request) override;
    void InitContextControl(XTPCreateControlRequest* request) override;

protected:
    void OnHover(UINT flags, CPoint point) override;
    void BeginTracking(UINT flags, CPoint point) override;
    void OnBeginTrack() override;
    void Track(UINT flags) override;
    void EndTrack(UINT flags) override;
    void OnEndTrack() override;

private:
    bool m_registered;
    GradientFillSettings m_settings;
    Kernel::CPtr<Kernel::CGradient> m_gradient;
    CPoint m_start;
    CPoint m_end;
    int m_angle = 0;
};

// The status readout of a gradient drag from start to end (document pixels): the start from
// the ruler origin, the length and the angle (hundredths of a degree).
std::string FormatGradientReadout(const CTavrinView& view, CPoint start, CPoint end, int angle);
// A new gradient fill of the type: 2 radial, 3 conical, 4 square, any other linear.
std::unique_ptr<CGradientFill> MakeGradientFill(int type);
