/*
 * Places, wires and tracks up to three picker buttons by walking one slot table.
 * AppendTemplateItems reserves their squares in a dialog template, Create later binds buttons to
 * the controls that exist, and OnCommand turns a click into a tool selection. The table index also
 * selects the entry in m_buttons and m_present, so the three arrays must keep the same order and
 * length. The pressed look is read from the tool manager, not remembered from clicks.
 */
#include "src/filterdialogs/base/AdjustmentPickerButtons.h"

#include "platform/ui/dialog/Dialog.h"
#include "src/dialogs/controls/DialogButtonImages.h"
#include "src/tools/ToolCommandIds.h"
#include "src/view/toolbase/ToolManager.h"

#include <QTimer>

namespace {

constexpr int kPickerButtonPollMs = 50;

struct PickerButtonSlot {
    UINT id;
    UINT tool;
    QColor drop;
    const char* tip;
};

// Index of the curve picker in the table below. It must follow that row if the table is reordered,
// since the optional square and beforeCurvePicker both depend on it.
constexpr size_t kCurveSlot = 2;
const std::array<PickerButtonSlot, 3> kPickerButtonSlots = {{
    {CAdjustmentPickerButtons::IDC_BLACK_POINT, ID_TOOL_BLACK_POINT, Qt::black, "Set Black Point"},
    {CAdjustmentPickerButtons::IDC_WHITE_POINT, ID_TOOL_WHITE_POINT, Qt::white, "Set White Point"},
    {CAdjustmentPickerButtons::IDC_CURVE_POINT, ID_TOOL_CURVES_DROPPER, QColor(128, 128, 128), "Add Control Point"},
}};

} // namespace

void CAdjustmentPickerButtons::AppendTemplateItems(std::vector<DlgItemTemplate>& items, int left, int top, bool curvePoint)
{
    for (size_t i = 0; i < kPickerButtonSlots.size(); ++i) {
        if (i == kCurveSlot && !curvePoint) continue;
        items.push_back({kPickerButtonSlots[i].id, DlgItemKind::Static, {left, top, left + 14, top + 14}, ""});
        // A 14-unit square plus a gap of 2: from left 7 the squares start at 7, 23 and 39.
        left += 16;
    }
}

void CAdjustmentPickerButtons::Create(CDialog& host)
{
    for (size_t i = 0; i < kPickerButtonSlots.size(); ++i) {
        const PickerButtonSlot& slot = kPickerButtonSlots[i];
        // A host without this control leaves m_present false, and the other methods then pass over
        // the slot.
        if (!host.GetDlgItem(slot.id)) continue;
        host.SubclassDlgItem(slot.id, m_buttons[i]);
        m_buttons[i].SetImages(DialogButtonImages::Pipette(slot.drop), 0);
        m_buttons[i].setToolTip(slot.tip);
        m_present[i] = true;
    }
    m_timer = new QTimer(&host);
    // The host is the timer's parent and the connection's context, so both end with it. The lambda
    // uses this object, which must therefore live as long as the timer can fire.
    QObject::connect(m_timer, &QTimer::timeout, &host, [this] { UpdatePressed(); });
    m_timer->start(kPickerButtonPollMs);
    UpdatePressed();
}

bool CAdjustmentPickerButtons::OnCommand(UINT id, UINT code)
{
    for (size_t i = 0; i < kPickerButtonSlots.size(); ++i) {
        if (kPickerButtonSlots[i].id != id || !m_present[i]) continue;
        // Other notifications from a present button count as handled but select nothing.
        if (code != BN_CLICKED) return true;
        if (i == kCurveSlot && beforeCurvePicker) beforeCurvePicker();
        CToolManager::Instance().SelectTool(int(kPickerButtonSlots[i].tool));
        UpdatePressed();
        return true;
    }
    return false;
}

void CAdjustmentPickerButtons::UpdatePressed()
{
    const int current = CToolManager::Instance().GetCurrentToolId();
    for (size_t i = 0; i < kPickerButtonSlots.size(); ++i)
        if (m_present[i]) m_buttons[i].SetPressed(current == int(kPickerButtonSlots[i].tool));
}

const FlexiDlgButton* CAdjustmentPickerButtons::GetButton(UINT id) const
{
    for (size_t i = 0; i < kPickerButtonSlots.size(); ++i)
        if (kPickerButtonSlots[i].id == id && m_present[i]) return &m_buttons[i];
    return nullptr;
}
