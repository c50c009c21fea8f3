#pragma once
// RequestPanelWnd: the window of a panel that takes a point or a line from the image: a text
// showing what was taken, a button (pressed while the request is open) that starts or ends it,
// and the panel's lists.
#include "platform/ui/dialog/DialogControls.h"
#include "src/corvane/panels/ListCheckPanelWnd.h"

namespace OndixCorvane {

struct PanelRequestBinding {
    UINT textId;
    UINT buttonId;
    UINT tipId;
    std::function<std::string()> text;
    std::function<bool()> pressed;
    std::function<void()> click;
};

class RequestPanelWnd : public ListCheckPanelWnd {
public:
    RequestPanelWnd(CvnPlugin& panel, PanelRequestBinding request, std::vector<PanelListBinding> lists = {});

    void Refresh() override;
    CStatic& GetText() { return m_text; }
    FlexiDlgButton& GetButton() { return m_button; }

protected:
    void CreateControls() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    PanelRequestBinding m_request;
    CStatic m_text;
    FlexiDlgButton m_button;
    bool m_created = false;
};

} // namespace OndixCorvane
