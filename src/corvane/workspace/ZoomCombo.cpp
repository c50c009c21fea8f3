/*
 * Fills the zoom box with its fixed zooms and turns the box's text into a request for the view.
 * The constructor measures the texts as it adds them, so the width follows the font and the loaded
 * string. The parser compares with the same string resource the list shows, so a picked row and a
 * typed entry are read alike.
 */
#include "src/corvane/workspace/ZoomCombo.h"

#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/workspace/CorvaneScrollView.h"

#include <QApplication>
#include <QFontMetrics>
#include <QString>

#include <algorithm>
#include <cmath>

namespace OndixCorvane {

IMPLEMENT_DYNCREATE(ZoomCombo, CXTPControlComboBox)

namespace {

constexpr int kStartWidth = 60;
// Room beside the text for the list's frame and arrow.
constexpr int kArrowRoom = 24;

struct ZoomRow {
    int data;    // the zoom in 1/960
    int percent; // its text, when no string is named
    UINT stringId;
};
// The data is the percent times 9.6, so 75 gives 720; the last row takes its text from the string
// resource and its percent is not read.
constexpr ZoomRow kZooms[] = {{4800, 500, 0}, {1920, 200, 0}, {1440, 150, 0}, {960, 100, 0}, {720, 75, 0},
                              {480, 50, 0},   {240, 25, 0},   {96, 10, 0},    {960, 0, IDS_FULL_IMAGE}};

} // namespace

ZoomCombo::ZoomCombo()
{
    SetEditable(true);
    SetWidth(kStartWidth);
    const QFontMetrics metrics(QApplication::font());
    int widest = 0;
    for (const ZoomRow& row : kZooms) {
        const std::string text = row.stringId ? LoadResourceString(row.stringId) : ZoomText(row.percent);
        const int index = AddString(text);
        if (index >= 0) SetItemData(index, std::uintptr_t(row.data));
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(text)));
    }
    // Fitted to the longest text.
    SetWidth(std::max(kStartWidth, widest + kArrowRoom));
}

ZoomCombo::Entry ZoomCombo::ReadZoom(const std::string& text)
{
    QString typed = QString::fromStdString(text).trimmed();
    if (typed.compare(QString::fromStdString(LoadResourceString(IDS_FULL_IMAGE)), Qt::CaseInsensitive) == 0)
        return {Entry::Fit, 0};
    // The sign goes first and the blanks before it next, so "150 %" reads as 150.
    if (typed.endsWith('%')) typed.chop(1);
    bool number = false;
    const double percent = typed.trimmed().toDouble(&number);
    if (!number || !std::isfinite(percent)) return {};
    // Clamping comes before the cast, so a huge number still fits an int.
    return {Entry::Percent, int(std::clamp(std::round(percent), double(CCorvaneScrollView::kMinZoom), double(CCorvaneScrollView::kMaxZoom)))};
}

std::string ZoomCombo::ZoomText(int percent) { return std::to_string(percent) + "%"; }

} // namespace OndixCorvane
