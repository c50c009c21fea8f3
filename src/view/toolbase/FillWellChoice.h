#pragma once
// IFillWell: what the tools need of the option bars' fill well (its window lives with the
// dialogs' controls): show a copy of a fill and read back the fill the user made of it. Its
// window tells its parent WM_COMMAND with EN_CHANGE and its id when the user changed the fill.
#include "src/view/toolbase/BarWellMaker.h"

class CFill;

class IFillWell {
public:
    virtual ~IFillWell() = default;
    // Keeps a clone of the fill; null clears it.
    virtual void SetFill(const CFill* fill) = 0;
    virtual const CFill* GetFill() const = 0;
};

using FillWellMaker = BarWellMaker<IFillWell>;
