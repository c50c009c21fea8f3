/*
 * Registers the names during static initialisation, so a static initialiser in another source file
 * may run earlier and still read 0 here.
 */
#include "src/app/shell/RegisteredFormats.h"

#include "platform/ui/core/RegisteredNames.h"

// The extern declarations in the header give these constants external linkage; const alone would
// keep them private.
const UINT g_msgStartCapture = RegisterWindowMessage("ONDIX_SC_START_CAPTURE");
const UINT g_msgCaptureButtonDown = RegisterWindowMessage("ONDIX_SC_LBUTTON_DOWN");
const UINT g_msgCaptureMouseMove = RegisterWindowMessage("ONDIX_SC_MOUSEMOVE");

const UINT g_cfSelection = RegisterClipboardFormat("Ondix Lumivex 7.0 Selection");
const UINT g_cfMarquee = RegisterClipboardFormat("Ondix Lumivex Marquee");
const UINT g_cfLayers = RegisterClipboardFormat("Ondix Lumivex Layers");
const UINT g_cfTransparentDib = RegisterClipboardFormat("Ondix Transparent DIB");
const UINT g_cfLayerEffects = RegisterClipboardFormat("Ondix Lumivex Layer Effects");
const UINT g_cfMacro = RegisterClipboardFormat("Ondix Lumivex Macro");
