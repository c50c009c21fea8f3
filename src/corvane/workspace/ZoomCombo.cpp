#include "src/corvane/workspace/ZoomCombo.h"

#include "src/corvane/engine/CorvaneResources.h"

#include <QApplication>
#include <QFontMetrics>

#include <algorithm>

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
constexpr ZoomRow kZooms[] = {{4800, 500, 0}, {1920, 200, 0}, {1440, 150, 0}, {960, 100, 0}, {720, 75, 0},
                              {480, 50, 0},   {240, 25, 0},   {96, 10, 0},    {960, 0, IDS_FULL_IMAGE}};

} // namespace

ZoomCombo::ZoomCombo()
{
    SetWidth(kStartWidth);
    const QFontMetrics metrics(QApplication::font());
    int widest = 0;
    for (const ZoomRow& row : kZooms) {
        const std::string text = row.stringId ? LoadResourceString(row.stringId) : std::to_string(row.percent) + "%";
        const int index = AddString(text);
        if (index >= 0) SetItemData(index, std::uintptr_t(row.data));
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(text)));
    }
    // Fitted to the longest text.
    SetWidth(std::max(kStartWidth, widest + kArrowRoom));
}

} // namespace OndixCorvane
