/*
 * Hosts a CropDialog inside a ToolDialog: the crop panel takes the first row of the base's grid
 * across three columns, and Refresh and Reset pass straight through to it.
 */
#include "src/corvane/workspace/CropToolDialog.h"

#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/workspace/CropDialog.h"

#include <QGridLayout>
#include <QLayout>

namespace OndixCorvane {

CropToolDialog::CropToolDialog(Corvane& session, QWidget* parent)
    : ToolDialog(session, LoadResourceString(IDS_CROP_TITLE), parent), m_crop(new CropDialog(session, this))
{
    m_crop->layout()->setContentsMargins(0, 0, 0, 0); // inside this panel's own margins
    Grid()->addWidget(m_crop, 0, 0, 1, 3);
    FinishLayout();
}

void CropToolDialog::Refresh() { m_crop->Refresh(); }

void CropToolDialog::Reset() { m_crop->Reset(); }

} // namespace OndixCorvane
