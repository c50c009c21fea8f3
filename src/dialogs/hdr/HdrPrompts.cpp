/*
 * Fills the HdrPrompts table with functions that open the program's message boxes and file dialogs
 * and write the intermediate image. GetHdrPrompts hands out one shared table by reference, built
 * on first use, so a function replaced there serves later callers until ResetHdrPrompts.
 */
#include "src/dialogs/hdr/HdrPrompts.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/core/MessageBoxTypes.h"
#include "src/dialogs/fileopen/FileOpenDialog.h"
#include "src/dialogs/hdr/HdrDialogStrings.h"
#include "src/importexport/hdr/HdrFiles.h"

#include <QFileDialog>

namespace {

// "A (*.a)|*.a|B (*.b)|*.b|" as Qt's name filters.
QStringList QtFilters(const std::string& pairs)
{
    QStringList filters;
    const QStringList parts = QString::fromStdString(pairs).split('|', Qt::SkipEmptyParts);
    // The sample above splits into four parts; those at 0 and 2 are kept, since Qt reads the
    // pattern from the parentheses in the name.
    for (qsizetype i = 0; i < parts.size(); i += 2) filters << parts[i];
    return filters;
}

HdrPrompts ProgramPrompts()
{
    using namespace HdrDialogStrings;
    return {
        [](QWidget* parent, const std::string& text) {
            AfxMessageBox(text, MB_OK | MB_ICONWARNING);
        },
        [](QWidget* parent, const std::string& text) {
            return AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) == IDYES;
        },
        [](QWidget* parent) {
            std::vector<std::filesystem::path> paths;
            FileOpenRequest request;
            request.nativeFormat = false;
            request.hdrSources = true;
            DoFileOpenDialog(parent, paths, request);
            return paths;
        },
        [](QWidget* parent) {
            QFileDialog dialog(parent, QFileDialog::tr("Save As"));
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            // Qt adds this to a name typed without a suffix, so the writer has an extension to go
            // by.
            dialog.setDefaultSuffix("exr");
            dialog.setNameFilters(QtFilters(Text(ExrFilter) + Text(HdPhotoFilter) + Text(RadianceFilter)));
            if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::filesystem::path();
            return std::filesystem::path(dialog.selectedFiles().front().toStdString());
        },
        [](const std::filesystem::path& path, const HdrPrompts::Planes& redGreenBlue) {
            // The count is tested before the planes are indexed; a missing plane gives false and
            // nothing is written.
            return redGreenBlue.size() == 3 && redGreenBlue[0] && redGreenBlue[1] && redGreenBlue[2] &&
                   HdrFiles::WriteHdrFile(path, *redGreenBlue[0], *redGreenBlue[1], *redGreenBlue[2]);
        },
    };
}

} // namespace

HdrPrompts& GetHdrPrompts()
{
    static HdrPrompts prompts = ProgramPrompts();
    return prompts;
}

void ResetHdrPrompts()
{
    // Assigns into the same object, so references taken earlier stay valid.
    GetHdrPrompts() = ProgramPrompts();
}
