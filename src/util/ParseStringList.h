#pragma once
// Splits a text into tokens at separator characters (", \t\n\r" by default); double quotes
// protect separators inside a token. The text is not copied and must outlive the list.
#include <string>
#include <string_view>

class CParseStringList {
public:
    explicit CParseStringList(std::string_view text, const char* separators = nullptr);

    std::string NextToken();
    // The next token as an integer within [minimum, maximum]; the default otherwise, and for
    // a token that is not a number.
    int NextInt(int minimum, int maximum, int defaultValue);
    int NextIntAny();
    bool AtEnd() const { return m_text.empty(); }

private:
    bool IsSeparator(char c) const { return m_separators.find(c) != std::string_view::npos; }
    void SkipSeparators();

    std::string_view m_text;
    std::string_view m_separators;
};
