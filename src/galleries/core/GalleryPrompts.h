#pragma once
// IGalleryPrompts: the questions the galleries ask the user, answered by the program's
// dialogs. The window library installs them at start-up; without them every question is
// answered with Cancel, so code without windows never changes a gallery by asking.
#include "platform/kernel/RefCount.h"

#include <string>

class CGalleryObserver;
class LockedBitmap;

// The name dialogs of the galleries.
enum class GalleryNameDialog {
    Category,     // "Category"
    NewBrush,     // "New Brush"
    DocumentSize, // "Document Size Preset"
    SwatchName,   // "Colour Swatch Name"
    ToolPreset,   // "Tool Preset Name"
    NewMacro,     // the macro options dialog titled "New Macro"
    MacroOptions, // "Macro Options"
    NewTemplate,  // "New Template" (print templates)
};

class IGalleryPrompts {
public:
    virtual ~IGalleryPrompts() = default;
    // Shows the name dialog with name; on OK name holds the entered text.
    virtual bool AskName(GalleryNameDialog dialog, std::string& name, CGalleryObserver* sender) = 0;
    // A warning with OK and Cancel; true on OK.
    virtual bool Confirm(const std::string& text, CGalleryObserver* sender) = 0;
    // The program's file-open dialog for one image file, loaded through the filter manager
    // under the wait cursor; null when cancelled or when the file cannot be read.
    virtual Kernel::CPtr<LockedBitmap> AskImage(CGalleryObserver* sender) = 0;
};

class CGalleryItem;

// Renames an item through a name dialog; false on Cancel or without dialogs.
bool RenameGalleryItem(CGalleryItem& item, GalleryNameDialog dialog, CGalleryObserver* sender);

// The installed prompts; null when none are installed.
IGalleryPrompts* GetGalleryPrompts();
void SetGalleryPrompts(IGalleryPrompts* prompts);
