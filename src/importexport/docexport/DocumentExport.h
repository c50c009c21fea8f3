#pragma once
// Documents written through the export filters: one flattened bitmap at the export size, or
// the animation frames with their delays. The document is read, never changed.
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/filters/Filter.h"

#include <filesystem>
#include <vector>

class CFrame;
class CLumivexFilterManager;
class CTavrinDoc;

// A frame's delay (milliseconds) as export filters take it: in seconds.
double FrameDelayInSeconds(const CFrame& frame);

// How often an exported animation plays, as export filters take it: 0 for ever (the document
// loops endlessly), else the document's loop count.
int ExportLoopCount(const CTavrinDoc& document);

// The export filter named by the settings writes the file: the animation for an animation
// filter, otherwise the visible layers flattened on white at the export size, and with slice
// cuts in the settings each slice beside it (SliceExport.h). False when no such filter exists,
// the picture cannot be made or resized, or the filter fails.
bool ExportDocument(CLumivexFilterManager& manager, const std::filesystem::path& path,
                    const OndixGDI::Filter::tagExportInfo& info, CTavrinDoc& document);
// Writes bytes an export filter encoded (the export optimiser's) as the picture, then the slices
// and the web page beside it as ExportDocument does. False when a file cannot be written.
bool ExportEncodedDocument(CLumivexFilterManager& manager, const std::filesystem::path& path,
                           const std::vector<BYTE>& encoded, const OndixGDI::Filter::tagExportInfo& info,
                           CTavrinDoc& document);
// The cells of the picture the settings' cuts make, each to a file beside the path, and the web
// page of the slices and hotspots when the document has one.
bool ExportSlicesAndPage(CLumivexFilterManager& manager, const OndixGDI::CLtBitmap& picture,
                         const std::filesystem::path& path, const OndixGDI::Filter::tagExportInfo& info,
                         const CTavrinDoc& document);
// The document as a PSD file, with its layers unless the settings (ExportOptions) leave them
// out; false, the target as it was, for a side above the format's limit or a failed write.
bool ExportPsd(const std::filesystem::path& path, const OndixGDI::Filter::tagExportInfo& info, CTavrinDoc& document);
bool ExportAnimation(CLumivexFilterManager& manager, const std::filesystem::path& path,
                     const OndixGDI::Filter::tagExportInfo& info, CTavrinDoc& document);
// Every frame, first to last, rendered on white at the export size, and its delay. False
// (the lists partly filled) when a frame cannot be rendered or turned into a bitmap.
bool GetExportFrames(std::vector<Kernel::CPtr<OndixGDI::CLtBitmap>>& bitmaps, std::vector<double>& delays,
                     const OndixGDI::Filter::tagExportInfo& info, CTavrinDoc& document);
