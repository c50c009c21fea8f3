#pragma once
// The temporary file that a command's paged-out undo records go to: made with mkstemp (mode
// 0600, a unique name that no other process can take first) as "KWZ" and six random
// characters in the user's temporary folder ($TMPDIR, else /tmp), never in the current folder.
#include <filesystem>

// The new, empty file's path; empty when none can be made.
std::filesystem::path CreateUndoPageFile();
