#pragma once
// BitmapEncodeScope: while one lives on a thread, pictures written there in their property
// form (LockedBitmap::GetProperties) take the PNG bytes the scope made for them beforehand, side
// by side on the pool's threads: a document's layers are compressed at once instead of one
// after another, and written in their order as before.
#include "platform/win/WinTypes.h"

#include <optional>
#include <unordered_map>
#include <vector>

class LockedBitmap;

class BitmapEncodeScope {
public:
    // Encodes the bitmaps (null ones and those PNG cannot hold are left to the writer).
    explicit BitmapEncodeScope(const std::vector<const LockedBitmap*>& bitmaps);
    ~BitmapEncodeScope();
    BitmapEncodeScope(const BitmapEncodeScope&) = delete;
    BitmapEncodeScope& operator=(const BitmapEncodeScope&) = delete;

    // The bytes encoded for the bitmap by the thread's innermost scope, handed over once.
    static std::optional<std::vector<BYTE>> Take(const LockedBitmap& bitmap);

private:
    std::unordered_map<const LockedBitmap*, std::vector<BYTE>> m_encoded;
    BitmapEncodeScope* m_outer;
};
