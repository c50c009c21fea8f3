#pragma once
// The item kinds of the program's galleries and presets. A group file names the classes of its
// items, so a reader of group files holds every kind these name.
#include "src/galleries/brushes/BrushItem.h"
#include "src/galleries/gradients/GradientGallery.h"
#include "src/galleries/macros/MacroItem.h"
#include "src/galleries/patterns/PatternItem.h"
#include "src/galleries/presets/AdjustmentGallery.h"
#include "src/galleries/presets/DocumentSizeGallery.h"
#include "src/galleries/presets/SwatchGallery.h"
#include "src/print/templates/PrintTemplateItem.h"
#include "src/galleries/styles/StyleItem.h"

namespace Fuzz {

inline const CRuntimeClass* const kGalleryItemKinds[] = {
    RUNTIME_CLASS(CBrushItem),     RUNTIME_CLASS(CGradientItem),   RUNTIME_CLASS(CMacroItem),
    RUNTIME_CLASS(CPatternItem),   RUNTIME_CLASS(CAdjustmentItem), RUNTIME_CLASS(CDocumentSizeItem),
    RUNTIME_CLASS(CSwatchItem),    RUNTIME_CLASS(CStyleItem),      RUNTIME_CLASS(CPrintTemplateItem),
};

} // namespace Fuzz
