/*
 * Makes a uniquely named folder, throwing when it cannot, and removes the whole tree on
 * destruction with errors ignored.
 */
#include "platform/testing/ScratchFolder.h"

#include <stdexcept>
#include <stdlib.h>

ScratchFolder::ScratchFolder(const std::string& prefix)
{
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    // mkdtemp fills in the X characters in place, so pattern then holds the real path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder in " + base.string());
    m_path = pattern;
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}
