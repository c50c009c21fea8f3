#pragma once
// The base folders of per-user and machine-wide data. Per-user folders follow the XDG
// base-directory rules: an absolute $XDG_CONFIG_HOME or $XDG_DATA_HOME, else ~/.config or
// ~/.local/share. Each answers an empty path when neither the variable nor HOME is usable.
#include <filesystem>

std::filesystem::path OCUserConfigFolder();
std::filesystem::path OCUserDataFolder();
// The folder that holds the running program; empty when it cannot be found.
std::filesystem::path OCProgramFolder();
