#pragma once
// The program's keyboard contexts, built at start-up and handed to the accelerator library.
#include "platform/ui/core/AcceleratorDefs.h"
#include "src/corvane/engine/CorvaneContexts.h"

// Context ids.
constexpr int kMainContext = 0;          // "Menus and Toolbars"
constexpr int kCropperContext = 1;       // the cropper's session
// kQuenvelContext (2) and kFilterGalleryContext (3): the photo-workspace sessions.

// Builds and prepares the contexts, applies the user's own keys, hands them to the accelerator library with the
// application's main window as the receiver of commands, and makes the main context current.
// Called once the main window exists; a later call builds them afresh.
void InitAcceleratorContexts();
// The contexts handed over; they live until the end of the process.
const OndixACC::ContextList& GetAcceleratorContexts();

// Appends the contexts to a list in context-id order.
void CreateAcceleratorContexts(OndixACC::ContextList& contexts);
// Completes a context: its name (when it has none), its groups' names, each row's display
// text and its name prefixed with the context name ("Menus and Toolbars_FILE_NEW"), and the
// default keys from its accelerator resource. Run once per context.
void PrepareContextDef(OndixACC::ContextDef& context);
