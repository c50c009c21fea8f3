/*
 * Binds a gallery window to the gradient manager; a true answer about the edited gradient can
 * still come with a null pointer.
 */
#include "src/dialogs/gradients/GradientGalleryWnd.h"

#include "src/dialogs/gradients/GradientDlg.h"

CGradientGalleryWnd::CGradientGalleryWnd(QWidget* parent) : CGalleryWnd(GetGradientManager(), true, parent) {}

bool CGradientGalleryWnd::GetEditedGradient(const Kernel::CGradient*& gradient) const
{
    const auto* dialog = dynamic_cast<const CGradientDlg*>(GetParent());
    if (!dialog) return false;
    gradient = dialog->GetGradient();
    return true;
}
