#pragma once
// Effects > Quenvel... in the running program, with the session dialog driven by the script.
#include "src/app/shell/tests/RunningProgram.h"
#include "src/commands/image/EffectCommandIds.h"
#include "src/corvane/workspace/CorvaneDlg.h"

#include <gtest/gtest.h>

#include <functional>

inline void InQuenvel(RunningProgram& program, const std::function<void(OndixCorvane::CCorvaneDlg&)>& script)
{
    CDialog::SetRunHook([&](CDialog& dialog) {
        auto* window = dynamic_cast<OndixCorvane::CCorvaneDlg*>(&dialog);
        ASSERT_NE(window, nullptr);
        script(*window);
    });
    program.Command(ID_FIX_PHOTO);
    CDialog::SetRunHook({});
}
