/*
 * Asks the panel's session for the size at each call, so no copy is kept here.
 */
#include "src/corvane/panels/PanelImage.h"

#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/CvnPlugin.h"

namespace OndixCorvane {

CSize OriginalImageSize(const CvnPlugin& panel) { return panel.GetCvn() ? panel.GetCvn()->GetOriginalSize() : CSize(0, 0); }

} // namespace OndixCorvane
