/*
 * Keeps the one installed fill well maker; until one is set, MakeFillWell returns null.
 */
#include "src/view/toolbase/FillWellChoice.h"

namespace {
FillWellMaker& InstalledMaker()
{
    static FillWellMaker maker;
    return maker;
}
} // namespace

void SetFillWellMaker(FillWellMaker maker) { InstalledMaker() = std::move(maker); }

QWidget* MakeFillWell(QWidget* parent, UINT id) { return InstalledMaker() ? InstalledMaker()(parent, id) : nullptr; }
