/*
 * Opens and saves layouts as archive files, reporting failure as false with a message. Open reads
 * the file twice, first into a scratch layout and then into the real one, so an unreadable file is
 * turned away before the current contents are dropped.
 */
#include "src/print/PrintLayoutFile.h"

#include "platform/afx/Archive.h"
#include "platform/common/OCReplacementFile.h"
#include "src/print/PrintLayoutDoc.h"

#include <string_view>
#include <system_error>

namespace PrintLayoutFile {

namespace {

// Reads the whole archive into the layout, or answers the reason it does not read.
bool ReadArchive(CPrintLayoutDoc& layout, CFile& file, std::string& error)
{
    try {
        // The trial read leaves the position further on, so each read starts by going back to the
        // beginning.
        file.Seek(0, CFile::begin);
        CArchive ar(&file, CArchive::load);
        layout.Serialize(ar);
        return true;
    } catch (const CException& e) {
        error = e.GetErrorMessage();
    }
    return false;
}

} // namespace

bool Open(CPrintLayoutDoc& layout, const std::filesystem::path& path, std::string& error)
{
    CFile file;
    CFileException openError;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary, &openError)) {
        error = openError.GetErrorMessage();
        return false;
    }
    CPrintLayoutDoc trial; // without a template: no source is opened for a file that may not read
    if (!ReadArchive(trial, file, error)) return false;
    layout.DeleteContents();
    static_cast<PrintLayoutSettings&>(layout) = PrintLayoutSettings();
    if (!ReadArchive(layout, file, error)) return false;
    layout.SetPathName(path);
    layout.SetModifiedFlag(false);
    return true;
}

bool OpenKeepingPage(CPrintLayoutDoc& layout, const std::filesystem::path& file, std::string& error)
{
    const CSize page = layout.GetPageSize();
    const CRect printable = layout.m_printableMargins;
    if (!Open(layout, file, error)) return false;
    layout.m_printableMargins = printable;
    // This comes after Open because the grid is fitted again using the margins, rows and columns
    // just read. It does not set the modified flag.
    layout.SetPageSize(page);
    return true;
}

bool Save(CPrintLayoutDoc& layout, const std::filesystem::path& path, std::string& error)
{
    const std::vector<BYTE> data = layout.StoreToBytes();
    OCReplacementFile file(path);
    if (!file.IsOpen() || !file.Write(std::string_view(reinterpret_cast<const char*>(data.data()), data.size())) ||
        !file.Commit()) {
        error = std::generic_category().message(file.Error());
        return false;
    }
    // Path and flag change only once the commit has succeeded, so after a failed save the layout
    // still counts as modified if it was.
    layout.SetPathName(path);
    layout.SetModifiedFlag(false);
    return true;
}

} // namespace PrintLayoutFile
