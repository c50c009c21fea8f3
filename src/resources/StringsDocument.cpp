// Built-in texts of the document.
#include "platform/common/ResString.h"

namespace {

// The comma expression calls Install while statics are initialised, then yields true as the
// constant's value.
const bool kDocumentTextsInstalled = (OCStringTable::Instance().Install({
                             {1990, "This image has been opened from an external application. Update original image?"},
                         }),
                         true);

} // namespace
