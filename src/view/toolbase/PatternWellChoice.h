#pragma once
// IPatternWell: what the tools need of the option bars' pattern swatch (its window lives with
// the dialogs' controls): show a pattern and read back the one the user chose in it. The
// window is made through a maker the program installs at start-up; without one there is no
// swatch.
#include "platform/win/WinTypes.h"

#include <functional>

namespace Kernel {
class CBaseBitmap;
}
class QWidget;

class IPatternWell {
public:
    virtual ~IPatternWell() = default;
    // Shows the pattern (counted); null or a bitmap the swatch cannot show leaves it empty.
    virtual void ShowPattern(Kernel::CBaseBitmap* pattern) = 0;
    virtual Kernel::CBaseBitmap* GetShownPattern() const = 0;
};

// Makes a swatch window of the id as a child of the parent; the window is an IPatternWell and
// tells its parent WM_COMMAND with its id when the user chose a pattern.
using PatternWellMaker = std::function<QWidget*(QWidget* parent, UINT id)>;
void SetPatternWellMaker(PatternWellMaker maker);
// A new swatch, or null without a maker.
QWidget* MakePatternWell(QWidget* parent, UINT id);
