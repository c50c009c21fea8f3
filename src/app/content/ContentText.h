#pragma once
// The texts the shipped galleries are made from: one statement a line, its words split at
// spaces, a word in double quotes kept whole ("Rotate Right"); a '#' outside quotes starts a
// comment. Each reader reports a fault with the file and line it stands on.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

struct ContentLine {
    int number = 0;
    std::vector<std::string> words;
};

class ContentFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The statements of the file, blank and comment lines left out; a fault for an unreadable
// file or a quote left open.
std::vector<ContentLine> ReadContentLines(const std::filesystem::path& file);

// The fault "file:line: what".
ContentFault FaultAt(const std::filesystem::path& file, const ContentLine& line, const std::string& what);

// The word as a whole number; a fault when it is not one.
int ContentNumber(const std::filesystem::path& file, const ContentLine& line, size_t word);
