/*
 * Expands placeholders once, when the object is built, from a process-wide table of values. Values
 * installed later therefore leave existing objects unchanged. One mutex guards the table for
 * lookups and installs alike.
 */
#include "platform/common/OCVersionString.h"

#include "platform/common/ResString.h"

#include <mutex>

namespace {

// Built on first use: the program installs its values at start-up.
struct VersionInfo {
    std::mutex mutex;
    std::map<std::string, std::string, std::less<>> values;
};

VersionInfo& Info()
{
    static VersionInfo info;
    return info;
}

std::string Expand(std::string_view text)
{
    VersionInfo& info = Info();
    std::lock_guard lock(info.mutex);
    std::string out;
    out.reserve(text.size());
    // In "a%=X%b" start is 1 and end is 4, so the name is "X" and "b" remains for the next round.
    // An inserted value is not scanned again.
    while (!text.empty()) {
        size_t start = text.find("%=");
        if (start == std::string_view::npos) break;
        size_t end = text.find('%', start + 2);
        // An unclosed placeholder ends the scan and the rest is copied as written.
        if (end == std::string_view::npos) break;
        out.append(text.substr(0, start));
        auto it = info.values.find(text.substr(start + 2, end - start - 2));
        out.append(it != info.values.end() ? std::string_view(it->second) : text.substr(start, end - start + 1));
        text.remove_prefix(end + 1);
    }
    out.append(text);
    return out;
}

} // namespace

OCVersionString::OCVersionString(std::string_view text) : m_text(Expand(text)) {}

OCVersionString::OCVersionString(UINT id, const OCResourceModule* module) : m_text(Expand(OCResString(id, module).str()))
{
}

void OCVersionString::InstallVersionInfo(const std::map<std::string, std::string>& values)
{
    VersionInfo& info = Info();
    std::lock_guard lock(info.mutex);
    for (const auto& [name, value] : values) info.values[name] = value;
}
