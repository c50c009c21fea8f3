#pragma once
// A fresh private folder for one test (made with mkdtemp under the system's temporary
// folder) that is removed with everything in it when the test ends. Tests run as parallel
// processes, so each needs a folder of its own rather than a fixed path.
#include <filesystem>
#include <string>

class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix = "lumvex-test");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};
