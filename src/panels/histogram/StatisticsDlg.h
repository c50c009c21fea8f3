#pragma once
// CStatisticsDlg: the Histogram tab's statistics panel: seven labelled read-outs of the shown
// histogram and of the level or range under the pointer.
#include "platform/ui/Wnd.h"
#include "src/panels/histogram/HistogramStatistics.h"

#include <QWidget>

#include <array>

class QLabel;

class CStatisticsDlg : public QWidget, public CWnd {
public:
    // The read-outs' control ids, in the order of their rows.
    static constexpr std::array<UINT, 7> kControls = {1086, 1081, 1992, 1092, 1094, 1088, 1993};

    explicit CStatisticsDlg(QWidget* parent = nullptr);

    void UpdateStatistics(const CHistogramStatistics::Bins& bins, int channel);
    void ShowLevels(int first, int last);
    void ClearLevels();
    const CHistogramStatistics& GetStatistics() const { return m_statistics; }
    // The text a read-out shows.
    std::string GetReadout(UINT control) const;

private:
    void ShowTexts();

    CHistogramStatistics m_statistics;
    std::array<QLabel*, 7> m_values{};
};
