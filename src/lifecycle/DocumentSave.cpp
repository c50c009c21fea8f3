// Saving: the native archive by atomic replacement, or the composite back into the format the
// document came from.
#include "src/lifecycle/DocumentFile.h"
#include "src/lifecycle/DocumentEvents.h"

#include "platform/common/OCFormatString.h"
#include "platform/common/OCMessage.h"
#include "platform/common/OCVersionString.h"
#include "platform/common/ResString.h"
#include "platform/gdi/filters/ImportLib.h"
#include "platform/gdi/filters/SupportedFormat.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/importexport/nativeformat/NativeDocument.h"
#include "src/importexport/docexport/DocumentExport.h"
#include "src/document/store/CompArchive.h"
#include "src/importexport/filters/ExportOptions.h"
#include "src/importexport/filters/LumivexFilterManager.h"
#include "src/lifecycle/DocumentFileStrings.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/document/store/StoreStrings.h"
#include "src/util/progress/TavrinProgress.h"

bool CDocumentFile::OnSaveDocument(const std::filesystem::path& path, bool remember)
{
    const bool ownPath = path == m_doc.GetPathName();
    if (m_doc.IsNativeFormat()) {
        if (!SafeSave(path, remember)) return false;
    } else {
        // The modified flag clears only once the export has really written the file.
        if (!ExportToSourceFormat(path)) return false;
        m_doc.SetModifiedFlag(false);
    }
    TellDocumentSaved(m_doc, path, ownPath, m_template.GetPrompts());
    return true;
}

bool CDocumentFile::SafeSave(const std::filesystem::path& path, bool remember)
{
    {
        CProgressScope progress(OCResString(IDS_STORING_DOCUMENT, DocumentFileStrings::Module()).str());
        if (!CNativeDocument(m_doc).SaveToFile(path)) return false;
    }
    if (remember) m_doc.SetModifiedFlag(false);
    return true;
}

bool CDocumentFile::ExportToSourceFormat(const std::filesystem::path& path)
{
    if (m_doc.IsAnimated()) return false;
    CLumivexFilterManager* manager = CLumivexFilterManager::GetInstance();
    const CTavrinDoc::SourceFormat& source = m_doc.GetSourceFormat();
    if (!manager->ExportFilterFromGuid(source.filterGuid)) {
        OCShowMessage(OCMessageKind::Error, OCResString(IDS_FILTER_NOT_FOUND, DocumentFileStrings::Module()).str());
        return false;
    }
    // The export settings the user keeps for the format (its defaults until some are stored);
    // the source file's own quality is a floor, so a save never lowers it.
    ExportOptions info;
    manager->LoadExportOptions(info, source.filterGuid);
    // A file's own pixel layout is kept; a format chosen on saving takes the stored settings.
    if (source.bitsPerPixel > 0) {
        const DWORD format = Kernel::NearestSupportedFormat(Kernel::FormatOfLayout(source.colourOrder, source.bitsPerPixel),
                                                            manager->GetExportCaps(source.filterGuid).AllSupportedFormats);
        info.pixelFormat = int(format);
        if (const int bits = Kernel::BitsPerPixel(format); bits > 0) info.bitsPerPixel = bits;
    }
    // Saving back into the original file keeps the layers a layered format holds.
    info.includeLayers = true;
    info.xResolution = double(int(m_doc.GetResolution()));
    info.yResolution = -1.0;
    info.SetSize(m_doc.GetSize());
    manager->LoadMetaData(source.path, info);
    OndixIMG::ImportLib::ClearFailure();
    {
        CProgressScope progress(OCResString(IDS_SAVING_ORIGINAL, DocumentFileStrings::Module()).str());
        if (ExportDocument(*manager, path, info, m_doc)) return true;
    }
    const OCVersionString failed(CompArchive::IDS_FAILED_TO_SAVE, StoreStrings::Module());
    std::string message = OCFormatString(failed.c_str(), path.c_str()).str();
    if (const std::string& reason = OndixIMG::ImportLib::GetFailure(); !reason.empty()) message += "\n\n" + reason;
    OCShowMessage(OCMessageKind::Error, message);
    return false;
}
