/*
 * Shows messages, indicator texts and one progress pane in a Qt status bar. Pane 0 has no label:
 * its text is the bar's current message, so m_ids holds one entry per pane while pane i from 1 up
 * uses m_indicators[i - 1]. UpdatePanes wraps each indicator in a command-state object, and
 * whatever the target's handler sets on it is written back to the label. The progress pane shares
 * the room of the message, so the code that creates and destroys it also clears the message and
 * puts the idle text back.
 */
#include "platform/ui/StatusBar.h"

#include "platform/common/ResString.h"
#include "platform/ui/core/CmdUI.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>

#include <algorithm>

namespace {

// The update state of one indicator: its text and whether it is shown enabled.
class CStatusPaneCmdUI : public CCmdUI {
public:
    CStatusPaneCmdUI(CStatusBar& bar, int index) : CCmdUI(bar.GetItemID(index)), m_bar(bar), m_index(index) {}
    void Enable(bool bOn) override
    {
        CCmdUI::Enable(bOn);
        // PaneWidget answers null for pane 0 and for an index outside the panes, which leaves
        // nothing to enable.
        if (QWidget* pane = m_bar.PaneWidget(m_index)) pane->setEnabled(bOn);
    }
    void SetText(const char* text) override
    {
        CCmdUI::SetText(text);
        m_bar.SetPaneText(m_index, text ? text : "");
    }

private:
    CStatusBar& m_bar;
    int m_index;
};

} // namespace

// Calling showMessage inside the messageChanged handler emits the signal again. This ends because
// the second text has no marks left: "|Click| to zoom" comes back as "Click to zoom" and passes
// unchanged. Setting an empty message therefore brings back the idle text unless the progress pane
// is there.
CStatusBar::CStatusBar(QWidget* parent, UINT nID) : QStatusBar(parent), CWnd(this)
{
    setObjectName(QString("StatusBar%1").arg(nID));
    setSizeGripEnabled(true);
    // An empty message shows "Ready"; the '|' marks of prompts ("|Click| to zoom") are not shown.
    connect(this, &QStatusBar::messageChanged, this, [this](const QString& text) {
        // The progress pane takes the message's place; "Ready" would be drawn under it.
        if (text.isEmpty() && !m_progressPane)
            showMessage(QString::fromStdString(OCResString(AFX_IDS_IDLEMESSAGE).str()));
        else if (text.contains('|'))
            showMessage(QString(text).remove('|'));
    });
    showMessage(QString::fromStdString(OCResString(AFX_IDS_IDLEMESSAGE).str()));
}

bool CStatusBar::SetIndicators(std::span<const UINT> ids)
{
    // The ids are checked before anything is changed, so a refused list leaves the old panes in
    // place.
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (std::count(ids.begin(), ids.end(), ids[i]) > 1) return false;
    // Deleting a label also takes it off the bar, so no removeWidget is needed.
    for (QLabel* label : m_indicators) delete label;
    m_indicators.clear();
    m_ids.assign(ids.begin(), ids.end());
    // Starts at 1 because the first id stands for the message area. Three ids give two labels; an
    // empty list leaves no pane at all, and then even index 0 is refused.
    for (std::size_t i = 1; i < m_ids.size(); ++i) {
        // The indicator's text gives its width; it shows nothing until it is set.
        auto* label = new QLabel(QString::fromStdString(OCResString(m_ids[i]).str()), this);
        // The width must be taken while the label still holds its string; after clear() the size
        // hint would be that of an empty label.
        label->setMinimumWidth(label->sizeHint().width());
        label->setAlignment(Qt::AlignCenter);
        label->clear();
        addPermanentWidget(label);
        m_indicators.push_back(label);
    }
    return true;
}

int CStatusBar::CommandToIndex(UINT id) const
{
    auto it = std::find(m_ids.begin(), m_ids.end(), id);
    return it == m_ids.end() ? -1 : int(it - m_ids.begin());
}

UINT CStatusBar::GetItemID(int index) const
{
    // The 0 for a missing pane equals ID_SEPARATOR, so callers can't tell it from pane 0 by the id
    // alone.
    return index >= 0 && index < GetCount() ? m_ids[std::size_t(index)] : 0;
}

bool CStatusBar::SetPaneText(int index, const std::string& text)
{
    if (index < 0 || index >= GetCount()) return false;
    if (index == 0)
        showMessage(QString::fromStdString(text));
    else
        m_indicators[std::size_t(index - 1)]->setText(QString::fromStdString(text));
    return true;
}

bool CStatusBar::SetPaneInfo(int index, int width, bool stretch)
{
    if (index < 0 || index >= GetCount() || (stretch && index != 0)) return false;
    if (index == 0) {
        // There is no label to size here, so the values are only kept for GetPaneInfo.
        m_messageWidth = width;
        m_messageStretches = stretch;
    } else {
        // The least width: a longer text widens the pane rather than being cut off.
        m_indicators[std::size_t(index - 1)]->setMinimumWidth(width);
    }
    return true;
}

bool CStatusBar::GetPaneInfo(int index, int& width, bool& stretch) const
{
    if (index < 0 || index >= GetCount()) return false;
    stretch = index == 0 && m_messageStretches;
    width = index == 0 ? m_messageWidth : m_indicators[std::size_t(index - 1)]->minimumWidth();
    return true;
}

std::string CStatusBar::GetPaneText(int index) const
{
    if (index < 0 || index >= GetCount()) return {};
    return (index == 0 ? currentMessage() : m_indicators[std::size_t(index - 1)]->text()).toStdString();
}

QWidget* CStatusBar::PaneWidget(int index) const
{
    return index >= 1 && index < GetCount() ? m_indicators[std::size_t(index - 1)] : nullptr;
}

void CStatusBar::UpdatePanes(CCmdTarget* target)
{
    if (!target) return;
    // Pane 0 is left out: its text comes from messages and prompts, which an idle update would
    // overwrite.
    for (int index = 1; index < GetCount(); ++index) {
        CStatusPaneCmdUI ui(*this, index);
        ui.DoUpdate(target, false);
    }
}

void CStatusBar::CreateProgress(UINT id, const std::string& caption, int range, int position)
{
    // Passing the current id makes the check in DestroyProgress match, so a pane is removed
    // whatever id it was created under.
    DestroyProgress(m_progressId);
    m_progressId = id;
    m_progressPane = new QWidget(this);
    auto* layout = new QHBoxLayout(m_progressPane);
    layout->setContentsMargins(0, 0, 0, 0);
    m_progressCaption = new QLabel(QString::fromStdString(caption), m_progressPane);
    m_progressBar = new QProgressBar(m_progressPane);
    // A negative range becomes 0. Qt shows a bar of 0 to 0 as a busy indicator.
    m_progressBar->setRange(0, std::max(0, range));
    m_progressBar->setValue(position);
    m_progressBar->setTextVisible(false);
    layout->addWidget(m_progressCaption);
    layout->addWidget(m_progressBar);
    addWidget(m_progressPane, 1);
    // Qt hides widgets added with addWidget while a message is shown, so the message must go.
    // m_progressPane has to be set before this call, or the messageChanged handler would put the
    // idle text back at once.
    clearMessage();
    m_progressPane->show();
    // The operation keeps the event loop waiting: the pane is laid out and drawn now.
    if (QLayout* bars = QStatusBar::layout()) bars->activate();
    repaint();
}

bool CStatusBar::SetProgress(UINT id, int position)
{
    if (!m_progressBar || id != m_progressId) return false;
    // QProgressBar ignores a value outside its range, so an overrun is brought to the nearest end:
    // 120 on a bar of 0 to 100 sets 100.
    m_progressBar->setValue(std::clamp(position, m_progressBar->minimum(), m_progressBar->maximum()));
    return true;
}

void CStatusBar::DestroyProgress(UINT id)
{
    if (!m_progressPane || id != m_progressId) return;
    removeWidget(m_progressPane);
    // The caption and the bar are children of the pane and are deleted with it, so all three
    // pointers are dropped together.
    delete m_progressPane;
    m_progressPane = nullptr;
    m_progressCaption = nullptr;
    m_progressBar = nullptr;
    m_progressId = 0;
    // Removing the pane does not change the message, so no signal restores the idle text. A
    // message that arrived during the operation is kept.
    if (currentMessage().isEmpty()) showMessage(QString::fromStdString(OCResString(AFX_IDS_IDLEMESSAGE).str()));
}

QProgressBar* CStatusBar::GetProgressBar(UINT id) const { return id == m_progressId ? m_progressBar : nullptr; }

std::string CStatusBar::GetProgressCaption(UINT id) const
{
    return m_progressCaption && id == m_progressId ? m_progressCaption->text().toStdString() : std::string();
}
