/*
 * Answers the galleries' questions with modal dialogs. RegisterGalleryWindows installs the
 * templates and hooks, then hands one prompts object to the gallery code, whose questions arrive
 * in AskName, Confirm and AskImage. For names and images, ParentOf finds the parent window from
 * the observer that asked.
 */
#include "src/dialogs/galleries/GalleryDialogPrompts.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/core/MessageBoxTypes.h"
#include "platform/common/OCVersionString.h"
#include "platform/ui/Wnd.h"
#include "src/galleries/core/GalleryObserver.h"
#include "src/galleries/core/GalleryStrings.h"
#include "src/dialogs/galleries/BarPatternSwatch.h"
#include "src/dialogs/galleries/ColourSelectorDlg.h"
#include "src/dialogs/galleries/CreatePatternDlg.h"
#include "src/dialogs/galleries/GalleryGroupDlg.h"
#include "src/dialogs/galleries/MacroOptionsDlg.h"
#include "src/dialogs/galleries/PatternDlg.h"
#include "src/importexport/filters/LumivexFilterManager.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/view/childframe/DocumentDialogs.h"

#include <QApplication>
#include <QFileDialog>

namespace {

// Holds the replacement for the file dialog in a function-local static, created on first use.
// While it is empty, ChooseImageFile opens the real dialog.
CGalleryDialogPrompts::FileChooser& TheFileChooser()
{
    static CGalleryDialogPrompts::FileChooser chooser;
    return chooser;
}

// A sender may be null or have no window; the active window then serves as parent, and that may be
// null too.
QWidget* ParentOf(CGalleryObserver* sender)
{
    CWnd* window = sender ? sender->GetObserverWnd() : nullptr;
    return window ? window->GetWidget() : QApplication::activeWindow();
}

std::filesystem::path ChooseImageFile(QWidget* parent)
{
    if (TheFileChooser()) return TheFileChooser()(parent);
    std::string filter;
    CLumivexFilterManager::GetInstance()->GetOpenFilterString(filter, true, 0, false);
    const QString chosen =
        QFileDialog::getOpenFileName(parent, QString(), QString(), QString::fromStdString(QtFileFilter(filter)));
    // Qt returns an empty string on Cancel, which becomes the empty path that AskImage tests for.
    return chosen.toStdString();
}

} // namespace

void CGalleryDialogPrompts::SetFileChooser(FileChooser chooser) { TheFileChooser() = std::move(chooser); }

bool CGalleryDialogPrompts::AskName(GalleryNameDialog dialog, std::string& name, CGalleryObserver* sender)
{
    // Both macro questions share one dialog, and a new macro merely changes its caption. They must
    // be caught here, since the table behind CGalleryGroupDlg has no entry for them and would fall
    // back to "Category".
    if (dialog == GalleryNameDialog::NewMacro || dialog == GalleryNameDialog::MacroOptions) {
        CMacroOptionsDlg options(ParentOf(sender));
        if (dialog == GalleryNameDialog::NewMacro) options.m_caption = GalleryStrings::Text(GalleryStrings::IDS_NEW_MACRO);
        options.m_name = name;
        // The caller's name is written after OK alone, so Cancel leaves it as it was.
        if (options.DoModal() != IDOK) return false;
        name = options.m_name;
        return true;
    }
    CGalleryGroupDlg dlg(dialog, ParentOf(sender));
    dlg.m_name = name;
    if (dlg.DoModal() != IDOK) return false;
    name = dlg.m_name;
    return true;
}

bool CGalleryDialogPrompts::Confirm(const std::string& text, CGalleryObserver* sender)
{
    return AfxMessageBox(text, MB_OKCANCEL | MB_ICONWARNING) == IDOK;
}

// Gives null on Cancel and otherwise passes on whatever the filter manager returns, so the caller
// has to check the result.
Kernel::CPtr<LockedBitmap> CGalleryDialogPrompts::AskImage(CGalleryObserver* sender)
{
    const std::filesystem::path file = ChooseImageFile(ParentOf(sender));
    if (file.empty()) return nullptr;
    // Qt keeps override cursors on a stack, so each set needs its restore. An early return added
    // between the two would leave the wait cursor showing.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Kernel::CPtr<LockedBitmap> image = CLumivexFilterManager::GetInstance()->LoadBitmapFile(file);
    QApplication::restoreOverrideCursor();
    return image;
}

void RegisterGalleryWindows()
{
    // Static because its address is handed to the gallery code and must stay valid after this
    // function returns.
    static CGalleryDialogPrompts prompts;
    CGalleryGroupDlg::InstallTemplates();
    CMacroOptionsDlg::InstallTemplates();
    CPatternDlg::InstallTemplate();
    ColourSelectorDlg::InstallTemplates();
    InstallCreatePatternDialog();
    InstallBarPatternSwatch();
    // Comes last, so the templates are in place before a question can reach the dialogs.
    SetGalleryPrompts(&prompts);
}
