#pragma once
// MediaFilterDlg: "Filter Options" of the media list: a smallest and a largest size, each with
// a check that switches it on, and the pixel kinds shown (RGB, with "True colour only", CMYK,
// greyscale). Sizes that do not read as whole numbers of at least 1 keep the dialog open.
#include "src/corvane/engine/MediaFilter.h"
#include "src/corvane/workspace/ColourDialog.h"

#include <string>

namespace OndixCorvane {

class MediaFilterDlg : public CColourDialog {
public:
    static constexpr UINT IDD = 1157;
    static constexpr UINT IDC_MIN_CHECK = 1386;
    static constexpr UINT IDC_MAX_CHECK = 1387;
    static constexpr UINT IDC_MIN_WIDTH = 1072;
    static constexpr UINT IDC_MIN_HEIGHT = 1073;
    static constexpr UINT IDC_MAX_WIDTH = 1074;
    static constexpr UINT IDC_MAX_HEIGHT = 1075;
    static constexpr UINT IDC_RGB = 1388;
    static constexpr UINT IDC_TRUE_COLOUR = 1391;
    static constexpr UINT IDC_CMYK = 1389;
    static constexpr UINT IDC_GREY = 1390;

    explicit MediaFilterDlg(QWidget* parent);
    static void InstallTemplate();

    // The controls take the filter's values; nothing for null (the defaults stay).
    void SetFilter(const MediaFilter* filter);
    // A filter of the controls' values.
    MediaFilter MakeFilter() const;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    // Each check switches the controls that depend on it.
    void UpdateControls();
    void OnCheck() { UpdateData(true); UpdateControls(); }

    int m_min = 0;
    int m_max = 0;
    std::string m_minWidth = "0", m_minHeight = "0", m_maxWidth = "2048", m_maxHeight = "2048";
    int m_rgb = 1;
    int m_trueColour = 0;
    int m_cmyk = 1;
    int m_grey = 1;
    DECLARE_MESSAGE_MAP()
};

} // namespace OndixCorvane
