#pragma once
// OndixGDI::CTwain: a scanner session. The owner names the window that receives the worker's
// notifications (InitTwain), starts a transfer with Acquire and passes every message that
// window gets to ProcessMessage, which hands each scanned page to OnTwainImage on the UI
// thread. The pages come from SANE: the first device it lists, scanned with its current
// options.
#include "platform/common/OCWorkerThread.h"
#include "platform/scanner/TwainImage.h"

#include <memory>
#include <string>

namespace OndixGDI {

// The application's identity towards the scanner connection (the fields of TWAIN's
// TW_IDENTITY).
struct TwainIdentity {
    int id = 0;
    int versionMajor = 0;
    int versionMinor = 0;
    int language = 0;
    int country = 0;
    std::string versionInfo;
    int protocolMajor = 0;
    int protocolMinor = 0;
    int supportedGroups = 0;
    std::string manufacturer;
    std::string productFamily;
    std::string productName;
};

class CTwain {
public:
    CTwain();
    virtual ~CTwain();
    CTwain(const CTwain&) = delete;
    CTwain& operator=(const CTwain&) = delete;

    // The window whose thread receives the pages; the session keeps it.
    void InitTwain(std::unique_ptr<OCNotifyWindow> window);
    // Starts scanning on a worker: count pages (one page per transfer here; SANE shows no
    // device dialog, so showUI has no effect), from the current source (source -1). False
    // without a window, while a transfer runs, or for a count other than 1.
    bool Acquire(int count, int showUI, int source);
    // Lets the user choose the source. SANE shows no chooser: the source is always the first
    // device it lists, so this answers whether there is one.
    bool SelectSource();
    bool IsAcquiring() const;
    // True when the message was the scanner worker's; a finished page goes to OnTwainImage.
    bool ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // The identity the session announces, filled by the application.
    TwainIdentity GetIdentity() const;

protected:
    virtual void FillTwainIdentity(TwainIdentity& identity) const = 0;
    // A scanned page: its pixels and what the scanner says of them.
    virtual void OnTwainImage(const CTwainImage& image) = 0;

private:
    class ScanWorker;
    std::unique_ptr<OCNotifyWindow> m_window;
    std::unique_ptr<ScanWorker> m_worker;
};

} // namespace OndixGDI
