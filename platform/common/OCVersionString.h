#pragma once
// OCVersionString: a text with the product's placeholders expanded, such as
// "Loading %=ProductName% ..." or "%=ProductVersion%". The values come from the program's
// version information, which it installs at start-up; an unknown placeholder stays as written.
#include "platform/win/WinTypes.h"

#include <map>
#include <string>
#include <string_view>

class OCResourceModule;

class OCVersionString {
public:
    explicit OCVersionString(std::string_view text);
    // The string-table text of an id in a module (null: the program's), expanded.
    explicit OCVersionString(UINT id, const OCResourceModule* module = nullptr);

    const std::string& str() const { return m_text; }
    operator const std::string&() const { return m_text; }
    const char* c_str() const { return m_text.c_str(); }

    // Adds or replaces placeholder values, by name without the "%=" and "%" around it.
    static void InstallVersionInfo(const std::map<std::string, std::string>& values);

private:
    std::string m_text;
};
