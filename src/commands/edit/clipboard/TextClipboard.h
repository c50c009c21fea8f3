#pragma once
// Text on the clipboard while a text layer is being edited: the selected characters are
// copied as plain text, and plain text is pasted over the selection as one text edit.
#include <string>

class CTavrinDoc;
namespace Prosel {
class CSelection;
}

// The text engine's current selection when text is being edited; null otherwise.
Prosel::CSelection* EditedTextSelection(const CTavrinDoc& document);
// Puts the selected characters on the clipboard; false when no text is selected.
bool CopySelectedText(const CTavrinDoc& document);
// Whether the clipboard offers plain text.
bool ClipboardHasText();
// The clipboard's plain text with its line ends made line feeds (paragraph ends).
std::u32string ClipboardText();
