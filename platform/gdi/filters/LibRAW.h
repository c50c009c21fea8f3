#pragma once
// Camera raw files through LibRaw: what a file holds, its embedded preview and its
// development into 16-bit RGB. One IRAW is one opened file; it may live on any thread, one
// thread at a time.
#include "platform/common/DCRAWOptions.h"
#include "platform/gdi/filters/ImportLib.h"
#include "platform/kernel/BaseBitmap.h"

#include <cstddef>
#include <functional>
#include <memory>

class LibRaw;

namespace OndixIMG {

namespace LibRAW {
// The size a development with the options makes: turned upright, halved for half size.
// False when OpenRAW refuses the bytes.
bool DevelopedSize(const BYTE* data, std::size_t size, const DCRAWOptions& options, int& width, int& height);
} // namespace LibRAW

class IRAW {
public:
    // Answers the percentage done; false stops the development.
    using Progress = std::function<bool(int percent)>;

    virtual ~IRAW();
    IRAW(const IRAW&) = delete;
    IRAW& operator=(const IRAW&) = delete;

    // The developed picture's size (turned as the camera was held) and depth.
    const ImportLib::ImageHeader& GetHeader() const { return m_header; }
    // The camera's orientation as the codecs' rotation (EXIF orientation - 1, 0 upright).
    int GetRotation() const { return m_rotation; }
    // Develops turned as the rotation says instead of as the camera was held (another record
    // of the file, its EXIF data, may know better); the header's size follows. Values
    // outside 0 to 7 change nothing.
    void SetRotation(int rotation);
    // The embedded preview, 8-bit colour as stored (not turned); false when the file has none
    // the codecs read.
    bool GetPreview(Kernel::CBaseBitmap& target);
    // Develops the raw data as the settings below say (by default with the camera's white
    // balance into 16-bit sRGB) into 8- or 16-bit RGB, turned upright; it may be developed
    // again with other settings. False when the data cannot be developed or progress stopped
    // it (then *stopped is set).
    bool Develop(Kernel::CBaseBitmap& target, const Progress& progress = {}, bool* stopped = nullptr);
    // Develops as the options say into target, a colour bitmap of 32 or 64 bits a pixel (blue
    // first, then opaque alpha) whose rows follow each other downwards and whose size is
    // exactly DevelopedSize's: at 8 bits a channel into 32, at 16 into 64 bits a pixel. False
    // when the data cannot be developed, progress stopped it (then *stopped is set) or the
    // development does not fit target.
    bool DevelopInto(Kernel::CBaseBitmap& target, const DCRAWOptions& options, const Progress& progress = {},
                     bool* stopped = nullptr);

    // How the photo workspace's raw panels want the file developed, as setter and getter
    // pairs: output bits (8 or 16), black point, exposure in stops, output colour space (the
    // panel's list index), white balance mode, highlight mode and strength, noise reduction,
    // and the red-cyan and blue-yellow aberration corrections.
    virtual void SetOutputBits(int bits) { m_settings.outputBits = bits; }
    virtual int GetOutputBits() const { return m_settings.outputBits; }
    virtual void SetBlackPoint(int value) { m_settings.blackPoint = value; }
    virtual int GetBlackPoint() const { return m_settings.blackPoint; }
    virtual void SetExposure(double stops) { m_settings.exposure = stops; }
    virtual double GetExposure() const { return m_settings.exposure; }
    virtual void SetOutputColourSpace(int index) { m_settings.colourSpace = index; }
    virtual int GetOutputColourSpace() const { return m_settings.colourSpace; }
    virtual void SetWhiteBalance(int mode) { m_settings.whiteBalance = mode; }
    virtual int GetWhiteBalance() const { return m_settings.whiteBalance; }
    virtual void SetHighlightMode(int mode) { m_settings.highlightMode = mode; }
    virtual int GetHighlightMode() const { return m_settings.highlightMode; }
    virtual void SetHighlightStrength(int value) { m_settings.highlightStrength = value; }
    virtual int GetHighlightStrength() const { return m_settings.highlightStrength; }
    virtual void SetNoiseReduction(int value) { m_settings.noiseReduction = value; }
    virtual int GetNoiseReduction() const { return m_settings.noiseReduction; }
    virtual void SetRedCyan(int value) { m_settings.redCyan = value; }
    virtual int GetRedCyan() const { return m_settings.redCyan; }
    virtual void SetBlueYellow(int value) { m_settings.blueYellow = value; }
    virtual int GetBlueYellow() const { return m_settings.blueYellow; }

protected:
    IRAW();

private:
    friend std::unique_ptr<IRAW> OpenRAW(const BYTE* data, std::size_t size);
    friend bool LibRAW::DevelopedSize(const BYTE*, std::size_t, const DCRAWOptions&, int&, int&);
    struct Settings {
        int outputBits = 16;
        int blackPoint = 0;
        double exposure = 0;
        int colourSpace = 1;
        int whiteBalance = 1;
        int highlightMode = 0;
        int highlightStrength = 1;
        int noiseReduction = 0;
        int redCyan = 0;
        int blueYellow = 0;
    };
    Settings m_settings;
    // Unpacks (once) and processes the raw data with the options, or without them with the
    // settings; false when that fails or is stopped.
    bool Process(const DCRAWOptions* options, const Progress& progress, bool* stopped);
    // The header's size from the raw data's, sideways for a quarter turn.
    void TurnHeader();

    std::unique_ptr<LibRaw> m_raw;
    ImportLib::ImageHeader m_header;
    int m_rotation = 0;
};

// Opens raw bytes, which must stay in place while the IRAW lives; none when LibRaw does not
// take them or their size is refused (the reason noted).
std::unique_ptr<IRAW> OpenRAW(const BYTE* data, std::size_t size);

namespace LibRAW {

bool GetInfo(const BYTE* data, std::size_t size, ImportLib::ImageHeader& header);
// Whether LibRaw takes the bytes for a DNG file, whether or not it can read it.
bool IsDNG(const BYTE* data, std::size_t size);
// Develops the file into target (16-bit RGB) with LibRaw's own settings.
bool Load(const BYTE* data, std::size_t size, Kernel::CBaseBitmap& target, const IRAW::Progress& progress = {},
          bool* stopped = nullptr);

} // namespace LibRAW

// Turns or mirrors a bitmap as an EXIF orientation (rotation = orientation - 1) says, so that
// it shows upright; other values leave it. Whole-byte pixels only.
bool TurnUpright(Kernel::CBaseBitmap& bitmap, int rotation);

} // namespace OndixIMG
