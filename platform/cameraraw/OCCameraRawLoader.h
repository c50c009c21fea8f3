#pragma once
// OCCameraRawLoader: answers whether a file is a camera raw file and how large its developed
// picture is, and develops it into a bitmap of that size, through the codecs' LibRaw wrapper.
// Each call opens the file afresh; nothing is kept between calls.
#include "platform/common/DCRAWOptions.h"
#include "platform/kernel/BaseBitmap.h"

#include <filesystem>
#include <span>

class OCEvent;
class OCProgress;

class OCCameraRawLoader {
public:
    // Non-zero when LibRaw takes the file and its size is acceptable; then the developed
    // picture's width and height, turned as the camera was held (halved when the options ask
    // for half size; no options develop at full size).
    int IsRaw(const std::filesystem::path& path, int* width, int* height, const DCRAWOptions* options = nullptr) const;
    int IsRaw(std::span<const BYTE> bytes, int* width, int* height, const DCRAWOptions* options = nullptr) const;
    // Develops the file into bitmap, a colour bitmap of 32 or 64 bits a pixel whose size is
    // IsRaw's for the same options (8 or 16 bits a channel as the bitmap has them). LibRaw's
    // stages move progress over a range of 0 to 100 (100 once the picture is complete), and the development stops at the next
    // stage once stop is set. Non-zero on success; on failure the bitmap holds what it held or
    // a part of the development.
    int Load(const std::filesystem::path& path, Kernel::CBaseBitmap* bitmap, const OCEvent* stop, OCProgress* progress,
             const DCRAWOptions* options) const;
    int Load(std::span<const BYTE> bytes, Kernel::CBaseBitmap* bitmap, const OCEvent* stop, OCProgress* progress,
             const DCRAWOptions* options) const;
};
