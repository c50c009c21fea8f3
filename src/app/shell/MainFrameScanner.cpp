// The main frame's scanner session: its identity and the pages it receives, each of which
// opens as a new document.
#include "src/app/shell/MainFrame.h"
#include "platform/ui/WndNotifyWindow.h"
#include "src/app/shell/TavrinApp.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/params/DocParams.h"
#include "src/importexport/filters/LumivexFilterManager.h"
#include "src/lifecycle/DocumentFile.h"
#include "src/lifecycle/TavrinDocTemplate.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

// A private temporary file (mkstemp, mode 0600), removed when this goes.
class ScannerTempFile {
public:
    ScannerTempFile()
    {
        std::string name = (std::filesystem::temp_directory_path() / "LumvexScanXXXXXX").string();
        m_fd = mkstemp(name.data());
        if (m_fd >= 0) m_path = name;
    }
    ~ScannerTempFile()
    {
        if (m_fd >= 0) close(m_fd);
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove(m_path, ignored);
    }
    ScannerTempFile(const ScannerTempFile&) = delete;
    ScannerTempFile& operator=(const ScannerTempFile&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // Writes all the bytes and closes the file; false when any write fails.
    bool WriteAndClose(const std::vector<BYTE>& bytes)
    {
        size_t written = 0;
        while (m_fd >= 0 && written < bytes.size()) {
            const ssize_t n = write(m_fd, bytes.data() + written, bytes.size() - written);
            if (n <= 0) break;
            written += size_t(n);
        }
        const bool ok = m_fd >= 0 && written == bytes.size() && close(m_fd) == 0;
        m_fd = -1;
        return ok;
    }

private:
    int m_fd = -1;
    std::filesystem::path m_path;
};

} // namespace

void CMainFrame::InitScanner() { InitTwain(std::make_unique<CWndNotifyWindow>(*this)); }

LRESULT CMainFrame::OnScannerNotify(WPARAM wParam, LPARAM lParam)
{
    ProcessMessage(OCWorkerThread::kNotifyMessage, wParam, lParam);
    return 0;
}

void CMainFrame::FillTwainIdentity(OndixGDI::TwainIdentity& identity) const
{
    identity.id = 0;
    identity.versionMajor = 2;
    identity.versionMinor = 0;
    identity.language = 13; // TWLG_USA
    identity.country = 1;   // TWCY_USA
    identity.versionInfo = "16.0";
    identity.protocolMajor = 2;
    identity.protocolMinor = 1;
    identity.supportedGroups = 3; // control and image
    identity.manufacturer = "Ondix";
    identity.productFamily = "Lumivex";
    identity.productName = "Lumivex";
}

void CMainFrame::OnTwainImage(const OndixGDI::CTwainImage& image)
{
    if (image.info.BitsPerPixel() > 32) return;
    Kernel::CPtr<OndixGDI::CLtBitmap> scanned = image.CreateBitmap();
    if (!scanned) return;
    if (int(image.info.xResolution) > 0 && int(image.info.yResolution) > 0)
        scanned->SetResolution(int(image.info.xResolution), int(image.info.yResolution));

    // The page goes through a file in the native format's flattened-image format, so it is
    // read back the way any picture file is.
    CLumivexFilterManager* manager = CLumivexFilterManager::GetInstance();
    const GUID png = manager->GetGuidFromExtn("png");
    std::vector<BYTE> encoded;
    ScannerTempFile file;
    if (file.Path().empty() ||
        !manager->Save(*scanned, encoded, png, 32, manager->GetDefaultExportInfo(png).compressionDefault, false) ||
        !file.WriteAndClose(encoded))
        return;
    Kernel::CPtr<LockedBitmap> loaded = manager->LoadBitmapFile(file.Path());
    if (!loaded) return;
    // The PNG written here holds no resolution; the page's own is kept.
    loaded->SetResolution(scanned->GetXResolution(), scanned->GetYResolution());

    auto* app = dynamic_cast<CTavrinApp*>(AfxGetApp());
    CTavrinDocTemplate* docTemplate = app ? app->GetDocTemplate() : nullptr;
    if (!docTemplate) return;
    docTemplate->SetNewDocParams(CDocParams(1, loaded->Width(), loaded->Height(), loaded->GetSafeXResolution(), 0, 8, 1, 0));
    CTavrinDoc* document = app->CreateNewDocument(true);
    if (!document || !CDocumentFile(*document, *docTemplate).OnNewDocumentFromBitmap(loaded.get(), false)) return;
    document->SetModifiedFlag(true);
}
