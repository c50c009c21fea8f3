#pragma once
// CPanMt: drags the image inside its window; it also takes over while Space is held. With
// "Scroll All Windows" every other document window pans by the same distance in document
// pixels.
#include "src/tools/view/ToolSettings.h"
#include "src/view/toolbase/BaseMt.h"

class CPanMt : public CBaseMt, public CToolSettings {
public:
    static constexpr int kModePan = 13;

    explicit CPanMt(int commandId);

    bool GetScrollAllWindows() const { return m_scrollAllWindows; }
    void SetScrollAllWindows(bool on) { m_scrollAllWindows = on; }

    void SaveConfiguration(std::string_view section) override;
    void LoadConfiguration(std::string_view section) override;

    bool GetCursor(Qt::CursorShape& cursor) override;
    bool GetStatusText(std::string& text) override;
    // The pan and zoom tools share the menu "ZoomTool".
    std::optional<std::string> GetContextMenu() const override { return "ZoomTool"; }
    bool CanMakePreset() const override { return false; }
    void InitContextControl(XTPCreateControlRequest* request) override;
    void FillContextToolbar() override;

protected:
    void BeginTracking(UINT flags, CPoint point) override { BeginTrackingInMode(kModePan, flags, point); }
    void OnBeginTrack() override { m_lastPoint = GetStartPoint(); }
    void Track(UINT flags) override;

private:
    bool m_scrollAllWindows = false;
    CPoint m_lastPoint;
};

// Sets the tooltip and description of an option-bar control from the view tools' texts.
void SetControlTips(XTPCreateControlRequest* request, int controlId, UINT tipId, UINT descriptionId);
