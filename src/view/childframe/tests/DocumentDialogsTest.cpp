/*
 * Checks that filter strings converted by QtFileFilter become rows which a real QFileDialog
 * applies to the right file names. The first test runs over the import filters the manager has and
 * asks the dialog's own file model which wildcards are in force. The second checks the conversion
 * alone on fixed strings.
 */
#include "src/view/childframe/DocumentDialogs.h"

#include "src/importexport/filters/LumivexFilterManager.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Whether the file dialog, showing the row, lists a file of the name.
bool RowShows(QFileDialog& dialog, const QString& row, const QString& name)
{
    dialog.selectNameFilter(row);
    // Selecting a row hands its wildcards to the file model, so these are the patterns Qt itself
    // read from the brackets.
    const QStringList patterns = dialog.findChild<QFileSystemModel*>()->nameFilters();
    return std::any_of(patterns.begin(), patterns.end(), [&](const QString& pattern) {
        return QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive).match(name).hasMatch();
    });
}

} // namespace

TEST(DocumentDialogs, EveryOpenDialogRowListsTheFilesOfItsOwnExtensions)
{
    CLumivexFilterManager& manager = *CLumivexFilterManager::GetInstance();
    std::string framework;
    manager.GetOpenFilterString(framework, true, 0, false);
    const QStringList rows = QString::fromStdString(QtFileFilter(framework)).split(";;");
    QFileDialog dialog;
    // Qt's own dialog has the file system model as a child; a native one would leave RowShows
    // nothing to read.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(rows);
    ASSERT_NE(dialog.findChild<QFileSystemModel*>(), nullptr);

    // The first row shows every picture the program reads.
    for (const QString name : {"picture.Vxd", "picture.jpg", "picture.PNG", "picture.tiff"})
        EXPECT_TRUE(RowShows(dialog, rows.value(0), name)) << rows.value(0).toStdString() << " and " << name.toStdString();
    for (const auto& filter : manager.GetImportFilters()) {
        // The " (" makes the whole description match, so a row whose description merely begins the
        // same is not taken.
        const QString label = QString::fromStdString(filter->GetDescription() + " (");
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const QString& r) { return r.startsWith(label); });
        ASSERT_NE(row, rows.end()) << filter->GetDescription();
        for (const std::string& extension : filter->GetExtensions())
            EXPECT_TRUE(RowShows(dialog, *row, QString::fromStdString("picture." + extension)))
                << row->toStdString() << " and ." << extension;
        EXPECT_FALSE(RowShows(dialog, *row, "picture.Vxd")) << row->toStdString();
    }
}

TEST(DocumentDialogs, FilterEntriesTakeTheWildcardsInTheirOrder)
{
    // The wildcards replace the bracketed list in their own order, jpeg before jpg, and an entry
    // without wildcards gives no row.
    EXPECT_EQ(QtFileFilter("JPEG (*.jpg;*.jpeg)|*.jpeg;*.jpg|All Files (*.*)|*.*|Empty||"),
              "JPEG (*.jpeg *.jpg);;All Files (*.*)");
    EXPECT_EQ(QtFileFilter("Lumivex files|*.Vxd|"), "Lumivex files (*.Vxd)");
}
