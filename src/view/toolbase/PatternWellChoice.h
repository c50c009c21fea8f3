#pragma once
// IPatternWell: what the tools need of the option bars' pattern swatch (its window lives with
// the dialogs' controls): show a pattern and read back the one the user chose in it. Its
// window tells its parent WM_COMMAND with its id when the user chose a pattern.
#include "src/view/toolbase/BarWellMaker.h"

namespace Kernel {
class CBaseBitmap;
}
class IPatternWell {
public:
    virtual ~IPatternWell() = default;
    // Shows the pattern (counted); null or a bitmap the swatch cannot show leaves it empty.
    virtual void ShowPattern(Kernel::CBaseBitmap* pattern) = 0;
    virtual Kernel::CBaseBitmap* GetShownPattern() const = 0;
};

using PatternWellMaker = BarWellMaker<IPatternWell>;
