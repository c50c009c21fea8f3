#pragma once
// IFillWell: what the tools need of the option bars' fill well (its window lives with the
// dialogs' controls): show a copy of a fill and read back the fill the user made of it. The
// window is made through a maker the program installs at start-up; without one there is no
// well.
#include "platform/win/WinTypes.h"

#include <functional>

class CFill;
class QWidget;

class IFillWell {
public:
    virtual ~IFillWell() = default;
    // Keeps a clone of the fill; null clears it.
    virtual void SetFill(const CFill* fill) = 0;
    virtual const CFill* GetFill() const = 0;
};

// Makes a well window of the id as a child of the parent; the window is an IFillWell and tells
// its parent WM_COMMAND with EN_CHANGE and its id when the user changed the fill.
using FillWellMaker = std::function<QWidget*(QWidget* parent, UINT id)>;
void SetFillWellMaker(FillWellMaker maker);
// A new well, or null without a maker.
QWidget* MakeFillWell(QWidget* parent, UINT id);
