#pragma once
// The New Image dialog as its callers run it: filled from the new-image preferences, which OK
// writes back, giving the new document's parameters.
class CDialog;
class CDocParams;
class QWidget;

// File New and the start-up wizard: all ten preferences in and back, Animation given.
bool RunNewImageFromPreferences(CDocParams& params, int animation, QWidget* parent);
// The document's own new step: the preferences but category and preset; the Animation box
// hidden when asked.
bool RunNewImageForDocument(CDocParams& params, bool hideAnimation, QWidget* parent);

// The File New dialog while it runs (RunNewImageFromPreferences), else null.
CDialog* GetOpenFileNewDialog();
