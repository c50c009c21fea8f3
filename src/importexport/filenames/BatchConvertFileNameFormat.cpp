#include "src/importexport/filenames/BatchConvertFileNameFormat.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <string_view>

namespace {

constexpr std::string_view kUnsafeCharacters = ".*%;:?/\\#\"";

std::string LocalNow(const char* format)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    const size_t length = std::strftime(text, sizeof text, format, &local);
    return std::string(text, length);
}

void CheckIndex(int index, int count)
{
    if (index < 0 || index >= count) throw std::out_of_range("invalid vector<T> subscript");
}

} // namespace

std::string CDateToken::GetText(const FileNameContext*) const { return LocalNow("%x"); }

std::string CTimeToken::GetText(const FileNameContext*) const { return LocalNow("%X"); }

std::string CDocumentNameToken::GetText(const FileNameContext* context) const
{
    return context ? context->documentName : "Document Name";
}

std::string CSequenceToken::GetText(const FileNameContext* context) const
{
    const long number = long(m_start) + (context ? context->sequenceIndex : 0);
    const int length = std::snprintf(nullptr, 0, "%li", number);
    const int width = std::max(m_digits, length);
    char text[64];
    std::snprintf(text, sizeof text, "%.*li", width, number);
    return text;
}

CBatchConvertFileNameFormat& CBatchConvertFileNameFormat::operator=(const CBatchConvertFileNameFormat& other)
{
    if (this == &other) return *this;
    m_tokens.clear();
    for (const auto& token : other.m_tokens) m_tokens.push_back(token->Clone());
    return *this;
}

const CToken& CBatchConvertFileNameFormat::GetAt(int index) const
{
    CheckIndex(index, GetCount());
    return *m_tokens[size_t(index)];
}

void CBatchConvertFileNameFormat::InsertAt(int index, std::unique_ptr<CToken> token)
{
    CheckIndex(index, GetCount() + 1);
    m_tokens.insert(m_tokens.begin() + index, std::move(token));
}

void CBatchConvertFileNameFormat::RemoveAt(int index)
{
    CheckIndex(index, GetCount());
    m_tokens.erase(m_tokens.begin() + index);
}

std::string CBatchConvertFileNameFormat::BuildName(const FileNameContext& context) const
{
    std::string name;
    for (const auto& token : m_tokens) name += token->GetText(&context);
    std::replace_if(name.begin(), name.end(), [](char c) { return kUnsafeCharacters.find(c) != std::string_view::npos; }, '-');
    return name;
}
