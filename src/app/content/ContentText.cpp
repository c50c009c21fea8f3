/*
 * Cuts a text file into numbered lines of words and turns single words into integers. The line
 * number kept with the words lets FaultAt name the place when a caller rejects a word long after
 * the file was read. Faults leave as ContentFault exceptions, so a caller gets the lines of the
 * whole file or none.
 */
#include "ContentText.h"

#include <charconv>
#include <fstream>

std::vector<ContentLine> ReadContentLines(const std::filesystem::path& file)
{
    std::ifstream in(file);
    if (!in) throw ContentFault(file.string() + ": cannot be read");
    std::vector<ContentLine> lines;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        ContentLine line{number, {}};
        std::string word;
        bool quoted = false, inWord = false;
        for (char c : text) {
            if (quoted) {
                if (c == '"') quoted = false;
                else word += c;
            } else if (c == '"') {
                // Setting inWord as well makes "" count as an empty word. Quotes may also open
                // inside a word: a="b c" gives the single word a=b c.
                quoted = inWord = true;
            } else if (c == '#') {
                break;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                if (inWord) line.words.push_back(word);
                word.clear();
                inWord = false;
            } else {
                word += c;
                inWord = true;
            }
        }
        if (quoted) throw FaultAt(file, line, "a quote is not closed");
        if (inWord) line.words.push_back(word);
        if (!line.words.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

ContentFault FaultAt(const std::filesystem::path& file, const ContentLine& line, const std::string& what)
{
    return ContentFault(file.string() + ":" + std::to_string(line.number) + ": " + what);
}

int ContentNumber(const std::filesystem::path& file, const ContentLine& line, size_t word)
{
    if (word >= line.words.size()) throw FaultAt(file, line, "a number is missing");
    const std::string& text = line.words[word];
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so 12x is refused only by the end
    // check; an int overflow sets error.
    if (error != std::errc() || end != text.data() + text.size()) throw FaultAt(file, line, "\"" + text + "\" is not a number");
    return value;
}
