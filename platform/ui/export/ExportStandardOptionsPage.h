#pragma once
// OndixUiGdi::ExportStandardOptionsPage: the settings export filters share, each shown only
// where the filter can use it: the compression (a JPEG's quality, a PNG's level) as a slider
// over the filter's range, the pixel format among those the filter writes, the number of
// colours, the dither and the palette kind of a palette format, transparency for a filter that
// writes some format with it, and interlacing for a filter that writes it.
#include "platform/ui/export/ExportOptionsSubDialog.h"

namespace OndixUiGdi {

class ExportStandardOptionsPage : public ExportOptionsSubDialog {
public:
    static constexpr UINT IDD = 10234;
    static constexpr UINT IDC_COMPRESSION = 1002;
    static constexpr UINT IDC_COMPRESSION_LABEL = 1003;
    static constexpr UINT IDC_COLOURS = 1004;
    static constexpr UINT IDC_COLOURS_LABEL = 1005;
    static constexpr UINT IDC_TRANSPARENT = 1006;
    static constexpr UINT IDC_PIXEL_FORMAT = 1007;
    static constexpr UINT IDC_PIXEL_FORMAT_LABEL = 1008;
    static constexpr UINT IDC_INTERLACED = 1009;
    static constexpr UINT IDC_DITHER = 1010;
    static constexpr UINT IDC_DITHER_LABEL = 1011;
    static constexpr UINT IDC_PALETTE = 1012;
    static constexpr UINT IDC_PALETTE_LABEL = 1013;
    static constexpr int kFewestColours = 2;
    static constexpr int kMostColours = 256;

    ExportStandardOptionsPage();
    static void InstallTemplate();

    void SetOptions(const Info& info) override;
    void GetOptions(Info& info) const override;
    // Every export has the standard page.
    bool HandlesOptions(const Info&) const override { return true; }

private:
    LRESULT OnScroll(WPARAM wParam, LPARAM);
    void OnTransparent() { OnSettingsChanged(); }
    void OnInterlaced() { OnSettingsChanged(); }
    void OnPaletteSetting() { OnSettingsChanged(); }
    void OnPixelFormat();
    // Shows the settings of palette formats when the pixel format is one.
    void ShowPaletteSettings(const Info& info, DWORD pixelFormat);
    // The pixel format chosen in the list, 0 without a choice.
    DWORD ChosenPixelFormat() const;
    // Which settings the filter of the settings can use.
    static bool HasCompression(const Info& info) { return info.compressionHighest > info.compressionLowest; }
    static bool HasColourCount(const Info& info, DWORD pixelFormat);
    static bool HasTransparency(const Info& info);
    static bool HasOption(const Info& info, OndixIMG::ImportLib::ExportOption option);

    // The settings shown last, whose filter decides what the page offers.
    Info m_shown;
    DECLARE_MESSAGE_MAP()
};

} // namespace OndixUiGdi
