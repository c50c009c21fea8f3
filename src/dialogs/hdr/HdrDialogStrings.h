#pragma once
// Texts of the HDR Photo Merge dialogs.
#include "platform/common/ResString.h"

#include <string>

namespace HdrDialogStrings {
enum : UINT {
    ExposureFor = 194,
    NotAligned = 195,
    NeedExposure = 297,
    ExposureColumn = 299,
    ImageColumn = 388,
    LoadingFile = 438,
    SaveIntermediateFailed = 473,
    AlreadyHdr = 475,
    OtherPixelFormat = 489,
    MergeFailed = 490,
    ZoomToFit = 872,
    ExrFilter = 1181,
    RadianceFilter = 1346,
    SaveIntermediate = 1415,
    HdPhotoFilter = 1416,
    ProgressCaption = 21130,
    SourcesCaption = 21131,
    MergeCaption = 21132,
    ZoomTool = 21133,
    PanTool = 21134,
};
const OCResourceModule* Module();
std::string Text(UINT id);
// The text with each "%s" replaced by the argument, in order.
std::string Format(UINT id, const std::string& argument);
} // namespace HdrDialogStrings
