/*
 * Creates the page file and reports failure as an empty path, without throwing for a missing
 * temporary folder.
 */
#include "src/undo/core/UndoPageFile.h"

#include <cstdlib>
#include <string>
#include <system_error>
#include <unistd.h>

std::filesystem::path CreateUndoPageFile()
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error || !folder.is_absolute()) return {};
    std::string name = (folder / "KWZXXXXXX").string();
    const int fd = mkstemp(name.data());
    if (fd < 0) return {};
    // The file stays on disk, so the name remains taken.
    close(fd);
    return name;
}
