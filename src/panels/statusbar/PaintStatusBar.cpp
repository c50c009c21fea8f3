/*
 * Sets up the status bar's panes and a Snapping button whose state mirrors the command's. A click
 * only sends the command to the parent; the check mark is set from the target's answer in
 * UpdateButtons. Create has to succeed before the button exists.
 */
#include "src/panels/statusbar/PaintStatusBar.h"

#include "platform/common/ResString.h"
#include "platform/ui/core/CmdUI.h"

#include <QIcon>
#include <QToolButton>

namespace {
constexpr int kStatusBarMinHeight = 22;
} // namespace

CPaintStatusBar::CPaintStatusBar(QWidget* parent, UINT nID) : CStatusBar(parent, nID) {}

bool CPaintStatusBar::Create()
{
    const UINT indicators[] = {ID_SEPARATOR, ID_STATUS_POSITION, ID_STATUS_COLOUR};
    if (!SetIndicators(indicators)) return false;
    // The first argument is an index into the indicators above, so the two orders must agree.
    SetPaneInfo(0, 200, true);
    SetPaneInfo(1, 100, false);
    SetPaneInfo(2, 150, false);
    setMinimumHeight(kStatusBarMinHeight);

    // The command's prompt is "status text\ntool tip".
    const std::string prompt = OCResString(ID_SNAPPING_TOGGLE).str();
    // For "A\nB" the status tip is "A" and the tooltip "B"; without a line break both show the
    // whole prompt.
    const size_t lineBreak = prompt.find('\n');
    m_snapping = new QToolButton(this);
    m_snapping->setObjectName("SnappingButton");
    m_snapping->setAutoRaise(true);
    m_snapping->setCheckable(true);
    m_snapping->setIcon(QIcon(QString(":/bitmaps/%1.svg").arg(GetIconId(ID_SNAPPING_TOGGLE))));
    m_snapping->setToolTip(QString::fromStdString(lineBreak == std::string::npos ? prompt : prompt.substr(lineBreak + 1)));
    m_snapping->setStatusTip(QString::fromStdString(prompt.substr(0, lineBreak)));
    m_snapping->setEnabled(false);
    // Tied to clicked and not toggled, because setChecked in UpdateButtons emits toggled and would
    // send the command again.
    QObject::connect(m_snapping, &QToolButton::clicked, this, [this] {
        if (CWnd* frame = GetParent()) frame->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(ID_SNAPPING_TOGGLE), 0), 0);
    });
    addPermanentWidget(m_snapping);
    return true;
}

void CPaintStatusBar::UpdateButtons(CCmdTarget& target)
{
    if (!m_snapping) return;
    CCmdUI state(ID_SNAPPING_TOGGLE);
    state.DoUpdate(&target, true);
    m_snapping->setEnabled(state.IsEnabled());
    // Any check state other than 1 shows as unchecked.
    m_snapping->setChecked(state.GetCheck() == 1);
}
