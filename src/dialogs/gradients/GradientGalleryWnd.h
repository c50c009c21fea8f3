#pragma once
// CGradientGalleryWnd: the gradient gallery's window with category commands. Inside the
// gradient dialog its "Add Item" adds the gradient being edited; anywhere else it adds nothing.
#include "src/dialogs/galleries/GalleryWnd.h"
#include "src/galleries/gradients/GradientGallery.h"

class CGradientGalleryWnd : public CGalleryWnd, public IGradientItemSource {
public:
    explicit CGradientGalleryWnd(QWidget* parent = nullptr);
    bool GetEditedGradient(const Kernel::CGradient*& gradient) const override;
};
