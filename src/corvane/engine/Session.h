#pragma once
// Session: one modal photo-workspace session on one image, as the host drives it: it fills the
// settings record, hands in the image (with the parameters it starts from, and a mask), runs
// the session and on OK reads the crop and the resulting parameters. The workspace itself is
// not part of the program yet: the host asks SessionMaker for a session, and while none is
// installed the commands that open one stay disabled (tests install a fake).
#include "platform/geom2d/O2DTypes.h"
#include "platform/win/Geometry.h"
#include "src/corvane/engine/UISettings.h"

#include <functional>
#include <memory>
#include <optional>

class CFilterParams;
class CWnd;
class LockedBitmap;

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

class Session {
public:
    virtual ~Session() = default;

    UISettings& GetUISettings() { return m_settings; }
    // The parameters the session's reset goes back to; the session keeps a copy.
    virtual void SetDefaultParams(const CFilterParams& params) = 0;
    // The image (the session copies it) and the parameters it starts from (none: an empty
    // stack; the session copies them).
    virtual void AddImage(const LockedBitmap& image, const CFilterParams* start) = 0;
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

private:
    UISettings m_settings;
};

using SessionFactory = std::function<std::unique_ptr<Session>()>;
// The maker of sessions; empty until a workspace is installed.
SessionFactory& SessionMaker();

} // namespace OndixCorvane
