/*
 * Shows the texts of a CHistogramStatistics in seven labels. Each change goes to m_statistics
 * first and ShowTexts then copies the whole set, so the labels and the computed texts stay in
 * step. The row number ties together the captions, kControls, m_values and the list in ShowTexts,
 * so their order must be changed in all four together.
 */
#include "src/panels/histogram/StatisticsDlg.h"

#include <QGridLayout>
#include <QLabel>

namespace {
// One caption for each entry of kControls; the constructor's loop runs to the size of that array
// and would read past a shorter list.
constexpr const char* kStatisticsLabels[] = {"Mean:", "Median:", "Std. Dev:", "Pixels:", "Level:", "Count:", "Percent:"};
} // namespace

CStatisticsDlg::CStatisticsDlg(QWidget* parent) : QWidget(parent), CWnd(this)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(1);
    // Two columns of label and value: the whole on the left, the pointer's level on the right.
    for (std::size_t row = 0; row < kControls.size(); ++row) {
        const int line = int(row < 4 ? row : row - 4), column = row < 4 ? 0 : 2;
        grid->addWidget(new QLabel(kStatisticsLabels[row], this), line, column);
        m_values[row] = new QLabel(this);
        grid->addWidget(m_values[row], line, column + 1);
    }
}

void CStatisticsDlg::UpdateStatistics(const CHistogramStatistics::Bins& bins, int channel)
{
    m_statistics.Update(bins, channel);
    ShowTexts();
}

void CStatisticsDlg::ShowLevels(int first, int last)
{
    m_statistics.ShowLevels(first, last);
    ShowTexts();
}

void CStatisticsDlg::ClearLevels()
{
    m_statistics.ClearLevels();
    ShowTexts();
}

void CStatisticsDlg::ShowTexts()
{
    const CHistogramStatistics::Texts& texts = m_statistics.GetTexts();
    const std::string* values[] = {&texts.mean,  &texts.median, &texts.stdDev, &texts.pixels,
                                   &texts.level, &texts.count,  &texts.percent};
    for (std::size_t row = 0; row < m_values.size(); ++row) m_values[row]->setText(QString::fromStdString(*values[row]));
}

// An id that is not in kControls gives an empty string, the same as a read-out that is empty at
// the moment.
std::string CStatisticsDlg::GetReadout(UINT control) const
{
    for (std::size_t row = 0; row < kControls.size(); ++row)
        if (kControls[row] == control) return m_values[row]->text().toStdString();
    return {};
}
