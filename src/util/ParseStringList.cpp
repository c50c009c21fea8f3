/*
 * Consumes a string view from the front. The constructor and NextToken both skip separators before
 * they return, so AtEnd is already true after the last token, and "a,,b" yields two tokens.
 */
#include "src/util/ParseStringList.h"

#include <climits>
#include <cstdlib>

CParseStringList::CParseStringList(std::string_view text, const char* separators)
    : m_text(text), m_separators(separators ? separators : ", \t\n\r")
{
    SkipSeparators();
}

void CParseStringList::SkipSeparators()
{
    while (!m_text.empty() && IsSeparator(m_text.front())) m_text.remove_prefix(1);
}

std::string CParseStringList::NextToken()
{
    std::string token;
    token.reserve(m_text.size());
    bool quoted = false;
    while (!m_text.empty()) {
        char c = m_text.front();
        // Quotes may open in mid-token and are dropped: a"b, c"d gives ab, cd. An unclosed quote
        // runs to the end.
        if (!quoted && IsSeparator(c)) break;
        m_text.remove_prefix(1);
        if (c == '"')
            quoted = !quoted;
        else
            token += c;
    }
    SkipSeparators();
    return token;
}

int CParseStringList::NextInt(int minimum, int maximum, int defaultValue)
{
    std::string token = NextToken();
    size_t first = token.size() > 1 && token[0] == '-' ? 1 : 0;
    // Only the first digit is checked, so "12x" reads as 12 while a lone "-" gives the default.
    if (first >= token.size() || token[first] < '0' || token[first] > '9') return defaultValue;
    long long value = std::strtoll(token.c_str(), nullptr, 10);
    if (value < minimum || value > maximum) return defaultValue;
    return int(value);
}

int CParseStringList::NextIntAny() { return NextInt(INT_MIN, INT_MAX, INT_MIN); }
