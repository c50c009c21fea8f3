#pragma once
// The parameter pages of the simple adjustments. Most are a CFTPairsPage with their tables;
// Colour Balance, Selective Colour and Channel Mixer add the control that selects what their
// pairs show, Negative Image has nothing to edit.
#include "src/filterdialogs/pages/FTPairsPage.h"

#include <memory>

class CColourRect;
class CGradientRect;

namespace FTPageTemplates {
constexpr UINT kBrightnessContrast = 1439;
constexpr UINT kChannelMixer = 1440;
constexpr UINT kColourBalance = 1441;
constexpr UINT kBlackAndWhiteFilm = 1442;
constexpr UINT kPosterize = 1443;
constexpr UINT kThreshold = 1444;
constexpr UINT kSelectiveColour = 1445;
constexpr UINT kLens = 1447;
constexpr UINT kGradientMap = 1448;
constexpr UINT kColourize = 1467;
constexpr UINT kVibrance = 1469;
constexpr UINT kInvert = 1473;
} // namespace FTPageTemplates

// The tonal range the three pairs show is the page's, not a parameter: switching it commits
// nothing.
class CFTColourBalanceDlg : public CFTPairsPage {
public:
    static constexpr UINT IDC_RANGES[] = {1367, 1368, 1369};
    CFTColourBalanceDlg();
    int GetRange() const { return m_range; }

protected:
    int& PairField(size_t pair) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void ShowExtras() override;

private:
    int m_range = 1;
};

// The colour list chooses the range the inks show, which is a parameter.
class CFTSelectiveColourDlg : public CFTPairsPage {
public:
    static constexpr UINT IDC_COLOURS = 1591;
    static constexpr UINT IDC_RELATIVE = 1611;
    static constexpr UINT IDC_ABSOLUTE = 1612;
    CFTSelectiveColourDlg();

protected:
    int& PairField(size_t pair) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void ShowExtras() override;
};

// The output list names the document's colour channels ("Black" alone while monochrome) and
// chooses the row of the mix the pairs show (the page's, not a parameter). The pairs are the
// document's source channels and the constant, each bound to its own column; monochrome
// writes every row alike.
class CFTChannelMixerDlg : public CFTPairsPage {
public:
    static constexpr UINT IDC_OUTPUT = 1354;
    static constexpr UINT IDC_MONOCHROME = 1177;
    static constexpr UINT IDC_LABELS[] = {2246, 2247, 2248, 2244, 2250};
    CFTChannelMixerDlg();
    int GetRow() const { return m_row; }

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    int& PairField(size_t pair) override;
    void PairsStored() override;
    bool CheckChanged(const FTCheck&) override;
    void ShowExtras() override;

private:
    int Channels() const;

    int m_row = 0;
};

// The colour well shows and sets the filter colour.
class CFTLensDlg : public CFTPairsPage {
public:
    static constexpr UINT IDC_COLOUR = 1653;
    CFTLensDlg();

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void ShowExtras() override;

private:
    CColourRect* m_well = nullptr;
};

// The gradient swatch shows the parameters' gradient, reversed as they say, and opens the
// gradient dialog; each gradient the dialog hands over becomes the parameters'.
class CFTGradientMapDlg : public CFTPairsPage {
public:
    static constexpr UINT IDC_GRADIENT = 1654;
    static constexpr UINT IDC_REVERSE = 4227;
    CFTGradientMapDlg();
    CGradientRect* GetSwatch() const { return m_swatch; }

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void ShowExtras() override;

private:
    CGradientRect* m_swatch = nullptr;
};

// The histogram of the picture below the layer, taken once when the page opens.
class CFTThresholdDlg : public CFTPairsPage {
public:
    static constexpr UINT IDC_HISTOGRAM = 1078;
    CFTThresholdDlg();

protected:
    BOOL OnInitDialog() override;
};

// Installs the templates of every page of this file.
void InstallSimplePageTemplates();
// The page of a simple adjustment kind; null for another kind.
std::unique_ptr<CFTFilterDlg> CreateSimplePage(int filterType);
