#pragma once
// What the system clipboard offers, for the update rules of menus and bars: its formats, read
// once after each change the clipboard announces (QClipboard::dataChanged) instead of asked of
// the clipboard's owner at every update, which under X is a round trip to another program.
#include "src/importexport/clipboard/ClipboardBitmap.h"

#include <QString>

bool ClipboardOffers(ClipboardKind kind);
bool ClipboardOffersFormat(const QString& mimeType);
bool ClipboardOffersText();
