#pragma once
// The adjustment dialogs that edit one row of a table at a time: Selective Colour (the ink
// changes of one colour range) and Channel Mixer (the weights of one output channel).
#include "platform/raster/filters/AdjustmentParams.h"
#include "src/filterdialogs/family/RowPairsAdjustmentDlg.h"

class CSelectiveColourDialog : public CRowPairsAdjustmentDlg {
    DECLARE_DYNCREATE(CSelectiveColourDialog)
public:
    static constexpr UINT IDD = 654;
    static constexpr UINT IDC_RANGES = 1591;
    static constexpr UINT IDC_RELATIVE = 1611;
    static constexpr UINT IDC_ABSOLUTE = 1612;
    // Cyan, magenta, yellow and black.
    static constexpr RowPair kInks[] = {{1614, 1613, 0}, {1351, 4200, 1}, {1352, 4199, 2}, {1353, 1358, 3}};

    CSelectiveColourDialog();
    static void InstallTemplates();
    CFilterParams* GetParams() override { return &m_params; }

protected:
    std::vector<RowPair> Pairs() const override { return {std::begin(kInks), std::end(kInks)}; }
    int& Cell(int row, int column) override { return m_params.m_values.at(size_t(row)).at(size_t(column)); }
    std::vector<std::string> RowNames() const override;
    void LoadExtras() override;

private:
    void OnMethod();

    CSelectiveColourParams m_params;
    DECLARE_MESSAGE_MAP()
};

// Rows are the document's colour channels (three for RGB, four for CMYK); the pairs are the
// source channels and the constant, each bound to its own column.
class CChannelMixerDialog : public CRowPairsAdjustmentDlg {
    DECLARE_DYNCREATE(CChannelMixerDialog)
public:
    static constexpr UINT IDD = 552;
    static constexpr UINT IDC_OUTPUT = 1354;
    static constexpr UINT IDC_MONOCHROME = 1177;
    // Sources 0-2, the fourth source of CMYK, the constant.
    static constexpr RowPair kSources[] = {{2239, 2240, 0}, {2238, 2241, 1}, {2237, 2242, 2}, {2236, 2243, 3}};
    static constexpr UINT kSourceLabels[] = {2244, 2245, 2246, 2247};
    static constexpr UINT IDC_CONSTANT_EDIT = 1353, IDC_CONSTANT_SLIDER = 1096;

    CChannelMixerDialog();
    static void InstallTemplates();
    CFilterParams* GetParams() override { return &m_params; }

protected:
    BOOL OnInitDialog() override;
    std::vector<RowPair> Pairs() const override;
    int& Cell(int row, int column) override { return m_params.m_values.at(size_t(row)).at(size_t(column)); }
    std::vector<std::string> RowNames() const override;
    std::vector<int> RowsWritten() const override;
    void LoadExtras() override;

private:
    void OnMonochrome();
    int Channels() const;

    CChannelMixerParams m_params;
    DECLARE_MESSAGE_MAP()
};

void RegisterTableDialogs();
