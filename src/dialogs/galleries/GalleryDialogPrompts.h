#pragma once
// CGalleryDialogPrompts: the galleries' questions answered by the program's dialogs: the name
// dialogs, a warning box with OK and Cancel, and the file-open dialog of image files, whose
// choice is loaded through the filter manager.
#include "src/galleries/core/GalleryPrompts.h"

#include <filesystem>
#include <functional>

class QWidget;

class CGalleryDialogPrompts : public IGalleryPrompts {
public:
    bool AskName(GalleryNameDialog dialog, std::string& name, CGalleryObserver* sender) override;
    bool Confirm(const std::string& text, CGalleryObserver* sender) override;
    Kernel::CPtr<LockedBitmap> AskImage(CGalleryObserver* sender) override;

    // For tests: replaces the file-open dialog (an empty path is Cancel).
    using FileChooser = std::function<std::filesystem::path(QWidget* parent)>;
    static void SetFileChooser(FileChooser chooser);
};

// Installs the name dialogs' and the pattern chooser's templates and the option bars' pattern
// swatch, and makes the dialogs answer the galleries' questions.
void RegisterGalleryWindows();
