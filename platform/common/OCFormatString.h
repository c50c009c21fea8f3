#pragma once
// OCFormatString: printf-style formatting into a string of whatever length the result needs.
#include <cstdarg>
#include <string>

class OCFormatString {
public:
    explicit OCFormatString(const char* format, ...) __attribute__((format(printf, 2, 3)));

    const std::string& str() const { return m_text; }
    operator const std::string&() const { return m_text; }
    const char* c_str() const { return m_text.c_str(); }

    static std::string FormatV(const char* format, va_list args);

private:
    std::string m_text;
};
