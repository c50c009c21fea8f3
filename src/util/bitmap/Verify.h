#pragma once
// Programming errors in the bitmap classes (unsupported layouts, missing arguments) are
// reported with the module tag "VirUV"; the operation is then skipped.
#include <string_view>

// Reports "Verify failed" when ok is false; answers ok.
bool VerifyBitmap(bool ok, std::string_view source, int line);

#define BITMAP_CHECK(expr) VerifyBitmap((expr), __FILE__, __LINE__)
