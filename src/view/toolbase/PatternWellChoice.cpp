/*
 * Keeps the one installed pattern well maker and builds swatches with it; until one is set,
 * MakePatternWell returns null.
 */
#include "src/view/toolbase/PatternWellChoice.h"

namespace {
PatternWellMaker& InstalledPatternWellMaker()
{
    static PatternWellMaker maker;
    return maker;
}
} // namespace

void SetPatternWellMaker(PatternWellMaker maker) { InstalledPatternWellMaker() = std::move(maker); }

QWidget* MakePatternWell(QWidget* parent, UINT id)
{
    return InstalledPatternWellMaker() ? InstalledPatternWellMaker()(parent, id) : nullptr;
}
