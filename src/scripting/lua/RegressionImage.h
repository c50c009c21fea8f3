#pragma once
// Regression images and resource bitmaps of scripts. An image is the document's visible
// top-level layers (or one layer, over its own bounds) drawn onto a transparent 8-bit RGB
// layer and encoded as PNG at maximum compression, recorded into the handle's output context.
// Resource bitmaps are decoded by the file filters of their kind (PNG, BMP, JPEG).
#include "platform/kernel/RefCount.h"
#include "platform/regression/ScriptValues.h"

#include <string>

class CLayer;
class CScriptDocHandle;
class CTavrinDoc;
class LockedBitmap;

// The layer is null for the whole document. Failures are reported; the item is then empty.
OndixRegression::OutputItem SaveRegressionImage(CScriptDocHandle& handle, CTavrinDoc& document, CLayer* layer,
                                                const std::string& name);
// Saves the image, then compares it with the reference when that is a valid item.
OndixRegression::OutputItem SaveAndCompareRegressionImage(CScriptDocHandle& handle, CTavrinDoc& document, CLayer* layer,
                                                          OndixRegression::OutputItem reference, const std::string& name);

// The resource's bitmap copied into a four-channel bitmap, or none after a report.
Kernel::CPtr<LockedBitmap> LoadResourceBitmap(const CScriptDocHandle& handle, const OndixRegression::Resource& resource);
