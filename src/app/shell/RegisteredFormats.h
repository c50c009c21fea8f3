#pragma once
// The window messages and clipboard formats that the program registers by name before it
// starts. Registering a name gives the same number in every process (the screen-capture
// hooks and other instances of the program use the same names); a failed registration
// leaves 0, and messages or data of that kind are then not recognised.
#include "platform/win/WinTypes.h"

// Sent to the main window during a screen capture.
extern const UINT g_msgStartCapture;       // "ONDIX_SC_START_CAPTURE"
extern const UINT g_msgCaptureButtonDown;  // "ONDIX_SC_LBUTTON_DOWN"
extern const UINT g_msgCaptureMouseMove;   // "ONDIX_SC_MOUSEMOVE"

// Clipboard and drag-and-drop formats.
extern const UINT g_cfSelection;      // "Ondix Lumivex 7.0 Selection": a copied selection
extern const UINT g_cfMarquee;        // "Ondix Lumivex Marquee": a selection outline
extern const UINT g_cfLayers;         // "Ondix Lumivex Layers": copied layers
extern const UINT g_cfTransparentDib; // "Ondix Transparent DIB": a bitmap with transparency
extern const UINT g_cfLayerEffects;   // "Ondix Lumivex Layer Effects": copied layer effects
extern const UINT g_cfMacro;          // "Ondix Lumivex Macro": a copied macro
