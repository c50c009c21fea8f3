#pragma once
// The texts of a macro's steps that go to the macros' translation file beside the names: the
// layer a Select Layer step names (mode 0 only), the layer a Show Layer step names, a new
// layer's name and a pause message. Empty texts are left out.
#include "src/galleries/core/GalleryNameFiles.h"

// Visits those texts of each step of a macro item (nothing for other items) in step order and
// stores what the visitor leaves in them.
void VisitMacroStepTexts(CGalleryItem& item, const std::function<void(std::string& text)>& visit);
