#pragma once
// What the HDR Photo Merge dialogs ask of the user and of the world outside them: message
// boxes, the files to add, where to save the intermediate HDR image, and the writers of that
// image. The defaults are the program's message boxes and file dialogs; tests replace them.
#include "platform/kernel/BaseBitmap.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QWidget;

struct HdrPrompts {
    using Planes = std::vector<Kernel::CPtr<Kernel::CBaseBitmap>>;
    // An exclamation box with OK.
    std::function<void(QWidget* parent, const std::string& text)> warn;
    // A Yes/No question; true for Yes.
    std::function<bool(QWidget* parent, const std::string& text)> askYesNo;
    // The source files chosen in the open dialog; none when cancelled.
    std::function<std::vector<std::filesystem::path>(QWidget* parent)> askSourceFiles;
    // Where the intermediate HDR image goes; empty when cancelled.
    std::function<std::filesystem::path(QWidget* parent)> askIntermediatePath;
    // Writes the planes (red, green, blue) in the format of the path's extension ("exr",
    // "hdp" or "hdr"); false when it could not.
    std::function<bool(const std::filesystem::path& path, const Planes& redGreenBlue)> writeIntermediate;
};

HdrPrompts& GetHdrPrompts();
// Puts the program's message boxes and file dialogs back.
void ResetHdrPrompts();
