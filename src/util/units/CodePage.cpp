/*
 * Converts the text to UTF-16 through UTF-8, and touches the caller's string only after the code
 * page and the capacity have passed.
 */
#include "src/util/units/CodePage.h"

#include "platform/win/Unicode.h"

bool MultiByteToWide(std::u16string& out, std::string_view text, size_t capacity, UINT codePage)
{
    std::u16string wide;
    switch (codePage) {
    case CP_ACP:
    case CP_UTF8: wide = Utf8ToUtf16(text); break;
    case CP_1252: wide = Utf8ToUtf16(Cp1252ToUtf8(text)); break;
    default: return false;
    }
    if (wide.size() + 1 > capacity) return false;
    out = std::move(wide);
    return true;
}
