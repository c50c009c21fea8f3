#pragma once
// A command of the running program whose session dialog the script drives (the script ends the
// dialog itself).
#include "src/app/shell/tests/RunningProgram.h"
#include "src/corvane/workspace/CorvaneDlg.h"
#include "src/corvane/workspace/LoadingProgressDlg.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

// Presses the session dialog's OK, answering Yes when it asks whether to commit the panels
// left in the trial zone.
inline void PressOkCommittingTrialPanels(OndixCorvane::CCorvaneDlg& window)
{
    QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->done(QMessageBox::Yes);
    });
    QTest::mouseClick(window.GetDlgItem(IDOK)->GetWidget(), Qt::LeftButton);
}

inline void InSessionDialog(RunningProgram& program, UINT command, const std::function<void(OndixCorvane::CCorvaneDlg&)>& script)
{
    CDialog::SetRunHook([&](CDialog& dialog) {
        if (dynamic_cast<OndixCorvane::LoadingProgressDlg*>(&dialog)) return; // ends by itself
        auto* window = dynamic_cast<OndixCorvane::CCorvaneDlg*>(&dialog);
        ASSERT_NE(window, nullptr);
        script(*window);
    });
    program.Command(command);
    CDialog::SetRunHook({});
}
