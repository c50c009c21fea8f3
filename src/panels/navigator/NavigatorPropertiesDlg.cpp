/*
 * Shows the state the command targets decide and sends the user's slider moves back to them. An
 * update pass fetches the percentage and the enabled states through CCmdUI; a scroll leaves as
 * WM_COMMAND. The controls have this dialog as their Qt parent, which deletes them.
 */
#include "src/panels/navigator/NavigatorPropertiesDlg.h"

#include "platform/ui/core/CmdUI.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/FlexiDlgButton.h"
#include "platform/ui/dialog/ScrollCodes.h"
#include "src/dialogs/controls/SliderCtrlEx.h"
#include "src/view/navigator/Navigator.h"

BEGIN_MESSAGE_MAP(CNavigatorPropertiesDlg, LXDockDialogBase)
    ON_MESSAGE(WM_HSCROLL, &CNavigatorPropertiesDlg::OnHScroll)
END_MESSAGE_MAP()

CNavigatorPropertiesDlg::CNavigatorPropertiesDlg()
    : LXDockDialogBase(kTemplateId), m_slider(new CSliderCtrlEx(this)), m_navigator(new CNavigator(this)),
      m_zoomIn(new FlexiDlgButton(this)), m_zoomOut(new FlexiDlgButton(this)), m_percent(new CStatic(this)),
      m_images(QStringLiteral(":/bitmaps/1185.png"))
{
    m_slider->SetDlgCtrlID(kSliderId);
    m_slider->SetRange(0, 34, false);
    m_slider->SetThemedBackground(true);
    // Stays off until an update pass finds a target that enables it.
    m_slider->setEnabled(false);
    m_zoomIn->SetDlgCtrlID(kZoomInId);
    m_zoomOut->SetDlgCtrlID(kZoomOutId);
    if (!m_images.isNull()) {
        // The strip consists of square cells, so its height is also the cell width: zoom in starts
        // at x 0, zoom out one cell further.
        const int cell = m_images.height();
        m_zoomIn->SetImages(m_images.copy(0, 0, cell, cell), 0);
        m_zoomOut->SetImages(m_images.copy(cell, 0, cell, cell), 0);
    }
    m_percent->SetDlgCtrlID(kPercentId);
    m_percent->setAlignment(Qt::AlignCenter);
    LayOut();
}

CNavigatorPropertiesDlg::~CNavigatorPropertiesDlg() = default;

std::string CNavigatorPropertiesDlg::GetPercentText() const
{
    return m_percent->GetWindowText();
}

void CNavigatorPropertiesDlg::DoUpdateCmdUI(int)
{
    CCmdUI percent(kPercentId);
    percent.DoUpdate(this, false);
    // Without a supplied text the old one stays, and an unchanged text is not set again.
    if (percent.GetText() && *percent.GetText() != GetPercentText()) m_percent->SetWindowText(*percent.GetText());
    for (QWidget* control : {static_cast<QWidget*>(m_slider), static_cast<QWidget*>(m_zoomIn), static_cast<QWidget*>(m_zoomOut)}) {
        CCmdUI state(CWnd::FromWidget(control)->GetDlgCtrlID());
        // True disables a control that no target handles; the percentage above passes false.
        state.DoUpdate(this, true);
        control->setEnabled(state.IsEnabled());
    }
}

int CNavigatorPropertiesDlg::GetSliderStep() const { return m_slider->GetPos(); }

void CNavigatorPropertiesDlg::ShowSliderStep(int step)
{
    if (m_slider->GetPos() != step) m_slider->SetPos(step);
}

LRESULT CNavigatorPropertiesDlg::OnHScroll(WPARAM, LPARAM lParam)
{
    // The cast to the base class matters: a pointer to a base part can differ from the derived
    // pointer, and lParam is compared as a number.
    if (lParam == LPARAM(static_cast<CSliderCtrl*>(m_slider)))
        SendMessage(WM_COMMAND, MAKEWPARAM(WORD(kSliderId), kSliderScrolled), lParam);
    return 0;
}

void CNavigatorPropertiesDlg::resizeEvent(QResizeEvent* event)
{
    LXDockDialogBase::resizeEvent(event);
    LayOut();
}

void CNavigatorPropertiesDlg::LayOut()
{
    // With w 200 the text starts at 153, zoom in at 130, and the slider spans 26 to 127. The max
    // calls keep a tiny tab from producing negative sizes.
    const int w = width(), h = height();
    m_navigator->setGeometry(5, 5, std::max(0, w - 10), std::max(0, h - 25));
    const QSize text(40, 16);
    const int textX = w - text.width() - 7;
    m_percent->setGeometry(textX, h - 18, text.width(), text.height());
    const QSize button(18, 18);
    m_zoomOut->setGeometry(5, h - 20, button.width(), button.height());
    const int zoomInX = textX - button.width() - 5;
    m_zoomIn->setGeometry(zoomInX, h - 20, button.width(), button.height());
    const int sliderX = button.width() + 8;
    m_slider->setGeometry(sliderX, h - 12, std::max(0, zoomInX - 3 - sliderX), 12);
}
