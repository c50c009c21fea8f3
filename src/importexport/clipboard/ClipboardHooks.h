#pragma once
// How clipboard and drop code opens a picture as a new document: the application installs a
// hook that opens a document window of the parameters holding the bitmap as its only layer
// ("Layer 1" when transparent, else "Background"), marked modified. Tests answer through it.
#include <functional>

class CDocParams;
class CTavrinDoc;
class LockedBitmap;

struct ClipboardHooks {
    std::function<CTavrinDoc*(const CDocParams& params, LockedBitmap& bitmap, bool transparent)> openImage;
};

ClipboardHooks& GetClipboardHooks();
// The hook's document, or null without one.
CTavrinDoc* OpenImageDocument(const CDocParams& params, LockedBitmap& bitmap, bool transparent);
