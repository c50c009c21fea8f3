/*
 * Shows the red-eye instructions and passes the delete and reset actions on to the session, which
 * holds the rectangles. The session is given a pointer to the panel at the end of construction,
 * and the destructor takes it back.
 */
#include "src/corvane/workspace/RedEyeDialog.h"

#include "src/corvane/engine/Corvane.h"

#include <QGridLayout>
#include <QPushButton>

namespace OndixCorvane {

RedEyeDialog::RedEyeDialog(Corvane& session, QWidget* parent)
    : ToolDialog(session, "Red Eye", parent), m_delete(MakeButton("Delete", "Delete the selected red-eye", IDC_TOOL_DELETE))
{
    AddText("Simply click on the red areas that you wish to correct. Red-eye anomalies will then be automatically "
            "removed.",
            false, 0);
    AddText("Alternatively, click and drag a rectangle over the areas you wish to correct.", false, 1);
    AddText("Delete Selection:", false, 2, 0, 1);
    Grid()->addWidget(m_delete, 2, 1, 1, 2, Qt::AlignLeft);
    FinishLayout();
    // The click changes nothing in the panel itself; the button's enabled state is set in Refresh
    // alone.
    QObject::connect(m_delete, &QPushButton::clicked, [this] { GetSession().DeleteCurRedEye(); });
    GetSession().SetRedEyeDialog(this);
    Refresh();
}

RedEyeDialog::~RedEyeDialog() { GetSession().SetRedEyeDialog(nullptr); }

void RedEyeDialog::Reset() { GetSession().ResetRedEye(); }

void RedEyeDialog::Refresh() { m_delete->setEnabled(GetSession().CanDeleteCurRedEye()); }

} // namespace OndixCorvane
