#pragma once
// A dialog's windows built without running its modal loop, then shown at a size: how the
// tests reach a session dialog's controls.
#include "platform/ui/dialog/Dialog.h"

#include <QApplication>
#include <QSize>

namespace OndixCorvane {

inline void BuildShown(CDialog& dialog, QSize size = QSize(900, 600))
{
    CDialog::SetRunHook([](CDialog& shown) { shown.EndDialog(IDCANCEL + 100); });
    dialog.DoModal();
    CDialog::SetRunHook({});
    dialog.show();
    dialog.resize(size);
    QApplication::processEvents();
}

} // namespace OndixCorvane
