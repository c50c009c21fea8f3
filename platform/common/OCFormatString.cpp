/*
 * Formats in two passes, the first measuring the length and the second filling a string of that
 * size.
 */
#include "platform/common/OCFormatString.h"

#include <cstdio>

OCFormatString::OCFormatString(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    m_text = FormatV(format, args);
    va_end(args);
}

std::string OCFormatString::FormatV(const char* format, va_list args)
{
    if (!format) return {};
    va_list measure;
    // Measuring uses up an argument list, so it works on a copy.
    va_copy(measure, args);
    int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length <= 0) return {};
    std::string text(size_t(length), '\0');
    // The extra byte is the terminator, written over the string's own.
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}
