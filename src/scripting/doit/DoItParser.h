#pragma once
// DoItParser: a "Do It For Me" script split into steps. Steps are separated by ";", words
// within a step by spaces (runs of either count as one; there is no quoting); a step's first
// word is its keyword, compared exactly. Run hands each step, its arguments read, to the
// program's side; a step that fails or is unknown does not stop the ones after it.
#include "src/scripting/doit/DoItSteps.h"

#include <string>
#include <string_view>
#include <vector>

class DoItParser {
public:
    explicit DoItParser(std::string_view script);

    const std::vector<std::string>& GetKeywords() const { return m_keywords; }
    const std::vector<std::vector<std::string>>& GetArguments() const { return m_arguments; }

    void Run(DoItSteps& steps) const;

    // The C library's reading of an integer (leading digits with an optional sign, 0 without
    // digits), saturated to the int range.
    static int ReadInteger(const std::string& word);
    // RRGGBB as 0x00BBGGRR; nothing unless the word is exactly six hexadecimal digits.
    static std::optional<COLORREF> ReadColour(const std::string& word);

private:
    void RunStep(const std::string& keyword, const std::vector<std::string>& args, DoItSteps& steps) const;

    std::vector<std::string> m_keywords;
    std::vector<std::vector<std::string>> m_arguments;
};
