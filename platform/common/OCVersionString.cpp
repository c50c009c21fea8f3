#include "platform/common/OCVersionString.h"

#include "platform/common/ResString.h"

#include <mutex>

namespace {

std::mutex g_mutex;
std::map<std::string, std::string, std::less<>> g_values;

std::string Expand(std::string_view text)
{
    std::lock_guard lock(g_mutex);
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        size_t start = text.find("%=");
        if (start == std::string_view::npos) break;
        size_t end = text.find('%', start + 2);
        if (end == std::string_view::npos) break;
        out.append(text.substr(0, start));
        auto it = g_values.find(text.substr(start + 2, end - start - 2));
        out.append(it != g_values.end() ? std::string_view(it->second) : text.substr(start, end - start + 1));
        text.remove_prefix(end + 1);
    }
    out.append(text);
    return out;
}

} // namespace

OCVersionString::OCVersionString(std::string_view text) : m_text(Expand(text)) {}

OCVersionString::OCVersionString(UINT id) : m_text(Expand(OCResString(id).str())) {}

void OCVersionString::InstallVersionInfo(const std::map<std::string, std::string>& values)
{
    std::lock_guard lock(g_mutex);
    for (const auto& [name, value] : values) g_values[name] = value;
}
