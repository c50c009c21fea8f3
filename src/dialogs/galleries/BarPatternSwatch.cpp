/*
 * Shows a given pattern bitmap in the option bars' swatch, and installs the maker that creates
 * such swatches.
 */
#include "src/dialogs/galleries/BarPatternSwatch.h"

void CBarPatternSwatch::ShowPattern(Kernel::CBaseBitmap* pattern)
{
    SetBitmap(dynamic_cast<LockedBitmap*>(pattern));
}

void InstallBarPatternSwatch()
{
    PatternWellMaker::Install([](QWidget* parent, UINT id) -> QWidget* {
        auto* swatch = new CBarPatternSwatch(parent);
        swatch->SetDlgCtrlID(id);
        return swatch;
    });
}
