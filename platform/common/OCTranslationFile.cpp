/*
 * Turns "id=text" lines into string-table entries. The loader checks the file's size and hands the
 * stream to the reader, which decodes every text before it installs them in one call. Ids the
 * input does not mention keep their text.
 */
#include "platform/common/OCTranslationFile.h"

#include "platform/common/ResString.h"

#include <charconv>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

std::string Unescape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        char next = text[++i];
        // Any other escaped character stands for itself: "\q" gives "q".
        out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
    }
    return out;
}

} // namespace

bool OCLoadTranslationFile(const std::filesystem::path& file, OCStringTable& table)
{
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > kMaxFileBytes) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    OCReadTranslationTexts(in, table);
    return true;
}

void OCReadTranslationTexts(std::istream& in, OCStringTable& table)
{
    std::vector<std::pair<UINT, std::string>> texts;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::size_t equals = line.find('=');
        UINT id = 0;
        auto [end, parsed] = std::from_chars(line.data(), line.data() + std::min(equals, line.size()), id);
        // The number must fill all of the line before '=': "12=a" passes, "12 =a" stops at the
        // space and is skipped.
        if (equals == std::string::npos || parsed != std::errc() || end != line.data() + equals) continue;
        texts.emplace_back(id, Unescape(std::string_view(line).substr(equals + 1)));
    }
    // The views point into texts, so it must not grow from here on. A repeated id keeps its last
    // text.
    std::map<UINT, std::string_view> entries;
    for (const auto& [id, text] : texts) entries[id] = text;
    table.Install(entries);
}
