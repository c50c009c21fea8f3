#pragma once
// A command of the running program whose session dialog the script drives (the script ends the
// dialog itself).
#include "src/app/shell/tests/RunningProgram.h"
#include "src/corvane/workspace/CorvaneDlg.h"
#include "src/corvane/workspace/LoadingProgressDlg.h"

#include <gtest/gtest.h>

#include <functional>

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
