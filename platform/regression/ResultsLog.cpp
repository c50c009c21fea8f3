/*
 * Appends a run's records to one text file and puts images beside it. Both writers first go
 * through Open, which makes the folder and file on demand; if that fails, the record or image is
 * dropped and the next one tries again.
 */
#include "platform/regression/ResultsLog.h"

#include <fstream>

namespace OndixRegression {

namespace {

// Tabs and line breaks inside a field would split the record.
std::string Field(const std::string& text)
{
    std::string field;
    // Backslashes are doubled as well, so an escaped tab can be told from a backslash followed by
    // t in the text.
    for (char c : text) {
        if (c == '\t') field += "\\t";
        else if (c == '\n') field += "\\n";
        else if (c == '\r') field += "\\r";
        else if (c == '\\') field += "\\\\";
        else field += c;
    }
    return field;
}

} // namespace

bool ResultsLog::Open()
{
    if (m_file) return true;
    std::error_code error;
    // The error code keeps this call from throwing; a folder that could not be made shows up as a
    // failed fopen.
    std::filesystem::create_directories(m_folder, error);
    m_file = std::fopen((m_folder / "results.tsv").c_str(), "a");
    return m_file != nullptr;
}

ResultsLog::~ResultsLog()
{
    if (m_file) std::fclose(m_file);
}

void ResultsLog::Write(const ResultRecord& record)
{
    if (!Open()) return;
    std::string numbers;
    for (long long n : record.numbers) numbers += (numbers.empty() ? "" : " ") + std::to_string(n);
    const std::string line = Field(record.kind) + '\t' + Field(m_script) + '\t' + Field(record.name) + '\t' + numbers + '\t' +
                             std::to_string(record.start) + ' ' + std::to_string(record.elapsed) + '\t' +
                             Field(record.text) + '\n';
    std::fputs(line.c_str(), m_file);
    std::fflush(m_file);
}

std::filesystem::path ResultsLog::WriteImage(const std::string& fileName, const std::vector<BYTE>& bytes)
{
    if (!Open()) return {};
    const std::filesystem::path path = m_folder / fileName;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing first flushes the buffer, so a write that fails only then still yields the empty
    // path.
    out.close();
    return out ? path : std::filesystem::path();
}

} // namespace OndixRegression
