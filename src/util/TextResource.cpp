/*
 * Fills m_text on the first Load and answers from it afterwards; a missing resource is remembered
 * as empty text and not looked up again.
 */
#include "src/util/TextResource.h"

#include "platform/common/ResString.h"
#include "platform/win/Unicode.h"

bool CTextResource::Load()
{
    if (m_loaded) return !m_text.empty();
    m_loaded = true;
    if (!m_raw) {
        m_text = OCResString(m_id).str();
        return !m_text.empty();
    }
    const std::string* bytes = OCStringTable::Instance().GetRaw(m_id);
    if (!bytes || bytes->empty()) return false;
    std::string text = Cp1252ToUtf8(*bytes);
    m_text.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Drops a CR only directly before an LF; a lone CR stays.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        m_text += text[i];
    }
    return true;
}

const std::string& CTextResource::GetText()
{
    Load();
    return m_text;
}
