#pragma once
// What a file list's preview shows of a native document without reading the document: the
// picture the file carries for previews, and the document's size and depth.
#include "platform/gdi/Bitmap.h"
#include "platform/win/Geometry.h"

#include <filesystem>
#include <optional>

class OCFFStorage;

struct DocumentFilePreview {
    Kernel::CPtr<OndixGDI::CBitmap> picture;
    CSize size;           // 0 x 0 when the file does not say
    int bitsPerPixel = 0; // 0 when the file does not say
};

// A document archive of the current format: the first frame of "preview.gif" with that
// frame's size and depth, else "preview.jpg" with the document's "DocSize" at 32 bits per
// pixel; none when the file is no archive or carries neither picture.
std::optional<DocumentFilePreview> ReadArchiveFilePreview(const std::filesystem::path& path);

// An older compound-file document: its flattened picture, read with the older layouts when
// the "Contents" schema is below 21, and the header's size at 32 bits per pixel.
DocumentFilePreview ReadCompoundFilePreview(const OCFFStorage& storage);
