#pragma once
// ResultsLog: the results folder of a run. Every record (an output item or a report) is one
// tab-separated line of results.tsv - kind, script, name, numbers, times in clock ticks, text -
// written and flushed as it arrives, so a crash loses nothing recorded before it. Images lie
// beside it as PNG files.
#include "platform/win/WinTypes.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace OndixRegression {

struct ResultRecord {
    std::string kind;
    std::string name;
    std::vector<long long> numbers;
    long long start = 0;
    long long elapsed = 0;
    std::string text;
};

class ResultsLog {
public:
    // The folder and its file are made with the first record or image.
    explicit ResultsLog(std::filesystem::path folder) : m_folder(std::move(folder)) {}
    ~ResultsLog();
    ResultsLog(const ResultsLog&) = delete;
    ResultsLog& operator=(const ResultsLog&) = delete;

    const std::filesystem::path& GetFolder() const { return m_folder; }
    void SetScript(std::string script) { m_script = std::move(script); }
    void Write(const ResultRecord& record);
    // Writes the bytes as <file name>; the path written, empty on failure.
    std::filesystem::path WriteImage(const std::string& fileName, const std::vector<BYTE>& bytes);

private:
    // False when the folder or the file cannot be made.
    bool Open();

    std::filesystem::path m_folder;
    std::FILE* m_file = nullptr;
    std::string m_script;
};

} // namespace OndixRegression
