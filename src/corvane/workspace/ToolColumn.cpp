/*
 * Covers a column widget with a tool's header and panel while the session runs a tool mode.
 * StartTool puts the mode's long-lived panel into a new scrolling host, and EndTool drops that
 * host. The host pointer is also the state: a tool is shown while it is set. Accept and Cancel go
 * the other way, from the panel out through m_onEnd.
 */
#include "src/corvane/workspace/ToolColumn.h"

#include "src/corvane/engine/Corvane.h"
#include "src/corvane/workspace/CropToolDialog.h"
#include "src/corvane/workspace/MaskDialog.h"
#include "src/corvane/workspace/RedEyeDialog.h"
#include "src/corvane/workspace/SpotDialog.h"

#include <QEvent>

#include <algorithm>

namespace OndixCorvane {

ToolColumn::ToolColumn(Corvane& session, QWidget& column)
    : m_session(session), m_column(column), m_header(new CToolHeader(&column)),
      m_crop(std::make_unique<CropToolDialog>(session)), m_spot(std::make_unique<SpotDialog>(session)),
      m_redEye(std::make_unique<RedEyeDialog>(session)), m_mask(std::make_unique<MaskDialog>(session))
{
    m_header->hide();
    for (ToolDialog* dialog : {static_cast<ToolDialog*>(m_crop.get()), static_cast<ToolDialog*>(m_spot.get()),
                               static_cast<ToolDialog*>(m_redEye.get()), static_cast<ToolDialog*>(m_mask.get())})
        dialog->m_onEnd = [this](ToolDialog::Ending ending) {
            if (m_onEnd) m_onEnd(ending);
        };
    m_column.installEventFilter(this);
    m_session.SetToolHost(this);
}

ToolColumn::~ToolColumn()
{
    // The session lets go first, so it cannot call into a column being torn down. The host and
    // header go while the panels they point to still live.
    m_session.SetToolHost(nullptr);
    m_column.removeEventFilter(this);
    m_wrapper.reset();
    delete m_header;
}

ToolDialog* ToolColumn::GetToolDialog(int mode) const
{
    switch (mode) {
    case Corvane::ModeCrop: return m_crop.get();
    case Corvane::ModeSpot: return m_spot.get();
    case Corvane::ModeRedEye: return m_redEye.get();
    case Corvane::ModeMask: return m_mask.get();
    default: return nullptr;
    }
}

ToolDialog* ToolColumn::GetActive() const { return m_wrapper ? &m_wrapper->GetToolDialog() : nullptr; }

bool ToolColumn::StartTool(int mode)
{
    // The old host goes before a new one is made: its destructor unparents the panel, which would
    // pull a restarted tool's panel out of its new host.
    m_wrapper.reset();
    ToolDialog* dialog = GetToolDialog(mode);
    if (!dialog) return true;
    if (mode == Corvane::ModeMask && !m_mask->StartSession()) return false;
    m_wrapper = std::make_unique<ToolWrapper>(*dialog, &m_column);
    m_header->SetToolDialog(dialog);
    Layout();
    m_header->show();
    m_header->raise();
    m_wrapper->show();
    m_wrapper->raise();
    // The panel is kept between sessions, so its controls may still show the last one's values.
    dialog->Refresh();
    if (m_onShown) m_onShown(true);
    return true;
}

void ToolColumn::CommitTool(int mode)
{
    if (mode == Corvane::ModeMask) m_mask->CommitMask();
}

void ToolColumn::EndTool(int mode)
{
    // Runs before the host check, so the mask session ends even when no panel is shown.
    if (mode == Corvane::ModeMask) m_mask->EndSession();
    if (!m_wrapper) return;
    m_wrapper.reset();
    m_header->SetToolDialog(nullptr);
    m_header->hide();
    if (m_onShown) m_onShown(false);
}

void ToolColumn::Layout()
{
    const int headerHeight = m_header->height();
    m_header->setGeometry(0, 0, m_column.width(), headerHeight);
    // A column 20 pixels high under a header of 30 gives the host height 0, not -10.
    if (m_wrapper) m_wrapper->setGeometry(0, headerHeight, m_column.width(), std::max(0, m_column.height() - headerHeight));
}

bool ToolColumn::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_column && event->type() == QEvent::Resize) Layout();
    return false;
}

} // namespace OndixCorvane
