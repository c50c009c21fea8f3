#pragma once
// Session: one modal photo-workspace session on one image, as the host drives it: it fills the
// settings record, hands in the image (with the parameters it starts from, and a mask), runs
// the session and on OK reads the crop and the resulting parameters. The host asks
// SessionMaker for a session, which the workspace library installs at start-up; while none is
// installed the commands that open one stay disabled (tests install a fake).
#include "platform/geom2d/O2DTypes.h"
#include "platform/kernel/RefCount.h"
#include "platform/win/Geometry.h"
#include "src/corvane/engine/CorvaneExport.h"
#include "src/corvane/engine/UISettings.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class CFilterParams;
class CWnd;
class LockedBitmap;
class OCAppRegistry;
class OCAppUserFile;
class OCRegistry;
namespace OndixGDI {
class IColourManager;
}

namespace OndixCorvane {

// The crop a session ends with, in the pixels of the image it was given: the rectangle kept
// after the image is moved by the translation and turned about the centre by the angle
// (hundredths of a degree, anticlockwise; 0 for none).
struct SessionCrop {
    CRect clip;
    O2DDblPoint centre;
    int angle = 0;
    CPoint translation;
};

class ONDIX_CORVANE_API Session {
public:
    virtual ~Session() = default;

    UISettings& GetUISettings() { return m_settings; }
    const UISettings& GetUISettings() const { return m_settings; }
    // The host's services, none owned: the document's colour management, the application's
    // registries, and its user files, without which the session keeps no settings file.
    void SetColourManager(OndixGDI::IColourManager* manager) { m_colourManager = manager; }
    OndixGDI::IColourManager* GetColourManager() const { return m_colourManager; }
    void SetAppRegistry(OCAppRegistry* registry) { m_appRegistry = registry; }
    void SetAppUserFile(OCAppUserFile* userFile) { m_appUserFile = userFile; }
    OCAppUserFile* GetAppUserFile() const { return m_appUserFile; }
    void SetRegistry(OCRegistry* registry) { m_registry = registry; }
    OCRegistry* GetRegistry() const { return m_registry; }
    // The parameters the session's reset goes back to; the session keeps a copy.
    virtual void SetDefaultParams(const CFilterParams& params) = 0;
    // The image (the session holds it, without a copy, and only reads it: the host leaves its
    // pixels alone while the session lives) and the parameters it starts from (none: an empty
    // stack; the session copies them).
    virtual void AddImage(Kernel::CPtr<LockedBitmap> image, const CFilterParams* start) = 0;
    // The selection as one byte per pixel of the image: pixels at 0 are left alone.
    virtual void SetMask(const LockedBitmap& mask) = 0;
    // The session's window, made on first request; null while the session shows none.
    virtual CWnd* GetWindow() { return nullptr; }
    // Runs the session; true when the user closed it with OK.
    virtual bool Do() = 0;
    // The crop, when the user cropped.
    virtual std::optional<SessionCrop> GetCrop() const = 0;
    // A new object with the resulting parameters; none when the user removed every filter.
    virtual std::unique_ptr<CFilterParams> GetFilterParams() const = 0;
    // Why the session could not run its image, for the host to show; empty when it could.
    virtual std::string GetFailure() const { return {}; }

private:
    UISettings m_settings;
    OndixGDI::IColourManager* m_colourManager = nullptr;
    OCAppRegistry* m_appRegistry = nullptr;
    OCAppUserFile* m_appUserFile = nullptr;
    OCRegistry* m_registry = nullptr;
};

using SessionFactory = std::function<std::unique_ptr<Session>()>;
// The maker of sessions; empty until a workspace is installed.
ONDIX_CORVANE_API SessionFactory& SessionMaker();

} // namespace OndixCorvane
