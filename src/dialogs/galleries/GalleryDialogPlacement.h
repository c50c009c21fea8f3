#pragma once
// What the gallery dialogs (pattern chooser, gradient dialog) share: the window placement
// they keep as the 44-byte binary value "WindowPosition" of their registry section, and the
// category list they keep in step with their gallery window.
#include <QSize>

class CComboBox;
class CGalleryWnd;
class QWidget;

void SaveDialogPlacement(const QWidget& dialog, const char* section);
// Restores a stored placement of exactly 44 bytes that is not smaller than the minimum.
void RestoreDialogPlacement(QWidget& dialog, const char* section, QSize minimum);

// Lists the gallery's categories in order and selects the one the window shows.
void FillGalleryCategories(CComboBox* list, const CGalleryWnd& gallery);
