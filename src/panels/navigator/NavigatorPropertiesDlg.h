#pragma once
// CNavigatorPropertiesDlg: the docked Navigator tab: the navigator thumbnail with the view's
// frame, and below it zoom out, the zoom slider, zoom in and the zoom percentage. The buttons
// and the slider reach the view's command target through the tab's broadcast; the slider's
// scrolls go there as its notification kSliderScrolled.
#include "src/commands/view/target/NavigatorSlider.h"
#include "src/dialogs/base/LXDockDialogBase.h"

#include <QImage>

class CNavigator;
class CSliderCtrlEx;
class CStatic;
class FlexiDlgButton;

class CNavigatorPropertiesDlg : public LXDockDialogBase, public INavigatorSlider {
public:
    static constexpr UINT kTemplateId = 258;
    static constexpr int kPaneId = 106;
    static constexpr UINT kSliderId = 131;
    static constexpr UINT kPercentId = 1859;
    static constexpr UINT kZoomInId = 11842;
    static constexpr UINT kZoomOutId = 11843;

    CNavigatorPropertiesDlg();
    ~CNavigatorPropertiesDlg() override;

    int GetPaneNumber() const override { return 20; }
    // The percentage text, the slider and the buttons as the command targets say.
    void DoUpdateCmdUI(int) override;

    CNavigator& GetNavigator() const { return *m_navigator; }
    CSliderCtrlEx& GetSlider() const { return *m_slider; }
    std::string GetPercentText() const;

    // INavigatorSlider
    int GetSliderStep() const override;
    void ShowSliderStep(int step) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOut();
    LRESULT OnHScroll(WPARAM wParam, LPARAM lParam);

    CSliderCtrlEx* m_slider;
    CNavigator* m_navigator;
    FlexiDlgButton* m_zoomIn;
    FlexiDlgButton* m_zoomOut;
    CStatic* m_percent;
    QImage m_images;
    DECLARE_MESSAGE_MAP()
};
