#pragma once
// CPrintTemplateGalleryWnd: the print studio's gallery of print templates, one cell as wide as
// the window and 100 pixels high per template, with the category commands. "Save for
// Fotrel..." writes the shown category to a text file the user picks.
#include "src/dialogs/galleries/GalleryWnd.h"

class CPrintTemplateItem;

class CPrintTemplateGalleryWnd : public CGalleryWnd {
public:
    static constexpr int kCellHeight = 100;

    explicit CPrintTemplateGalleryWnd(QWidget* parent = nullptr);

    CSize GetCellSize() const override;
    CPrintTemplateItem* GetSelectedTemplate() const;

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnSaveForFotrel();
};
