/*
 * Shows one channel of the levels panel at a time and passes the user's input on to it. Buttons
 * and the channel list arrive in OnCommand and slider moves in OnNotify; the panel holds the
 * levels, and ShowChannel reads them back into the sliders, scale bar and graph. While it does so,
 * m_showing keeps the sliders' notices from being taken for moves by the user. CreateControls must
 * have finished, as m_created records, before Refresh touches the controls.
 */
#include "src/corvane/panels/LevelsPanelWnd.h"

#include "platform/ui/core/WinMessages.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/engine/PanelStrings.h"
#include "src/corvane/panels/HeaderArt.h"

#include <vector>

namespace OndixCorvane {

namespace {


// The values are COLORREFs with red in the lowest byte, so 0x0000FF is red and 0xFFFF00 is cyan.
struct LevelsChannelColours {
    COLORREF graph, scaleStart, scaleEnd;
};
// Per channel of an RGB image: the master in black, then red, green and blue.
constexpr LevelsChannelColours kLevelsRgb[] = {
    {0x000000, 0x000000, 0xFFFFFF}, {0x0000FF, 0x000000, 0x0000FF}, {0x00FF00, 0x000000, 0x00FF00}, {0xFF0000, 0x000000, 0xFF0000}};
// Of a CMYK image: the master, cyan, magenta, yellow and black.
constexpr LevelsChannelColours kLevelsCmyk[] = {{0x000000, 0x000000, 0xFFFFFF},
                                    {0xFFFF00, 0xFFFF00, 0xFFFFFF},
                                    {0xFF00FF, 0xFF00FF, 0xFFFFFF},
                                    {0x00FFFF, 0x00FFFF, 0xFFFFFF},
                                    {0x000000, 0x000000, 0xFFFFFF}};
constexpr COLORREF kLevelsPointer = 0x000000;

} // namespace

BEGIN_MESSAGE_MAP(LevelsPanelWnd, CvnPluginWnd)
    ON_MESSAGE(WM_NOTIFY, &LevelsPanelWnd::OnNotify)
END_MESSAGE_MAP()

LevelsPanelWnd::LevelsPanelWnd(PluginLevels& panel) : CvnPluginWnd(panel), m_levels(panel) {}

// Undoes the SetLive(true) at the end of CreateControls, so the panel is not left live without its
// window.
LevelsPanelWnd::~LevelsPanelWnd() { m_levels.SetLive(false); }

void LevelsPanelWnd::CreateControls()
{
    SubclassDlgItem(LevelsIds::kChannel, m_channelList);
    // Four channels mean RGB and any other count CMYK; ShowChannel chooses its colour table by the
    // same test.
    const bool rgb = m_levels.GetChannelCount() == 4;
    const UINT first = rgb ? IDS_CHANNEL_RGB : IDS_CHANNEL_CMYK;
    // The channel names are found by counting up from the first id, so their string ids must be
    // consecutive and in channel order.
    for (int i = 0; i < m_levels.GetChannelCount(); ++i) m_channelList.AddString(LoadResourceString(first + UINT(i)));
    m_channelList.SetCurSel(0);

    SubclassDlgItem(LevelsIds::kGraph, m_graph);
    SubclassDlgItem(LevelsIds::kOutputBar, m_scale);
    SubclassDlgItem(LevelsIds::kInputSlider, m_input);
    m_input.SetRange(0, 255);
    // The order of adding gives the handle numbers used from here on: 0 is black, 1 the middle and
    // 2 white. The output slider has only 0 for black and 1 for white. The positions are starting
    // values that ShowChannel replaces.
    for (const int at : {0, 128, 255}) m_input.AddHandle(at, kLevelsPointer);
    SubclassDlgItem(LevelsIds::kOutputSlider, m_output);
    m_output.SetRange(0, 255);
    for (const int at : {0, 255}) m_output.AddHandle(at, kLevelsPointer);

    const struct {
        FlexiDlgButton& button;
        UINT id;
        HeaderButton art;
        UINT tip;
    } pickers[] = {{m_black, LevelsIds::kBlackPicker, HeaderButton::BlackPicker, IDS_TIP_BLACK_PICKER},
                   {m_white, LevelsIds::kWhitePicker, HeaderButton::WhitePicker, IDS_TIP_WHITE_PICKER}};
    for (const auto& picker : pickers) {
        SubclassDlgItem(picker.id, picker.button);
        picker.button.SetImages(HeaderButtonArt(picker.art), 0);
        picker.button.setToolTip(QString::fromStdString(LoadResourceString(picker.tip)));
    }
    // The automatic buttons in the theme's look, their template text on the face.
    for (const auto& [button, id] : {std::pair<FlexiDlgButton*, UINT>{&m_autoLevel, LevelsIds::kAutoLevel}, {&m_autoContrast, LevelsIds::kAutoContrast}}) {
        // The text is taken from the template's control before the member button is attached in
        // its place. The face comes after that, since it is drawn at the button's own size.
        const std::string text = GetDlgItem(id)->GetWindowText();
        SubclassDlgItem(id, *button);
        button->SetImages(TextButtonArt(QString::fromStdString(text), button->size(), font()), 0);
        button->setToolTip(QString::fromStdString(text));
    }
    // The panel goes live only when the controls are attached and filled.
    m_levels.SetLive(true);
    m_created = true;
}

void LevelsPanelWnd::Refresh()
{
    CvnPluginWnd::Refresh();
    if (!m_created) return;
    m_channelList.SetCurSel(m_levels.GetCurrentChannel());
    ShowChannel();
    // A picker's button is released while it is active.
    m_black.SetPressed(!m_levels.IsPickingBlack());
    m_white.SetPressed(!m_levels.IsPickingWhite());
}

void LevelsPanelWnd::ShowChannel()
{
    const int index = m_levels.GetCurrentChannel();
    const PluginLevels::Channel& channel = m_levels.GetChannel(index);
    // The index must be below the channel count: the RGB table has four rows, the CMYK table five.
    const LevelsChannelColours& colours = m_levels.GetChannelCount() == 4 ? kLevelsRgb[index] : kLevelsCmyk[index];
    // Set around all the updates: without it, a notice raised by SetHandleValue would reach
    // OnNotify and write the shown value back into the panel as if the pointer had been dragged.
    m_showing = true;
    m_input.SetHandleValue(0, channel.inputBlack);
    // The middle pointer's place is not read from a stored level directly but worked out from the
    // channel by MidPoint.
    m_input.SetHandleValue(1, PluginLevels::MidPoint(channel));
    m_input.SetHandleValue(2, channel.inputWhite);
    m_output.SetHandleValue(0, channel.outputBlack);
    m_output.SetHandleValue(1, channel.outputWhite);
    m_scale.SetColours(colours.scaleStart, colours.scaleEnd, false);
    const PluginLevels::Histogram& counts = m_levels.GetShownHistograms()[size_t(index)];
    const std::vector<int> bins(counts.begin(), counts.end());
    m_graph.SetHistogram(bins, colours.graph);
    m_showing = false;
}

bool LevelsPanelWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    const WORD code = HIWORD(DWORD(wParam));
    if (id == LevelsIds::kChannel && code == CBN_SELCHANGE) {
        m_levels.ShowChannel(m_channelList.GetCurSel());
        return true;
    }
    // Only these four buttons are answered here; a click on another control goes on to the base
    // class.
    if (code == BN_CLICKED) {
        switch (id) {
        case LevelsIds::kAutoLevel: m_levels.AutoLevel(); return true;
        case LevelsIds::kAutoContrast: m_levels.AutoContrast(); return true;
        case LevelsIds::kBlackPicker: m_levels.PickBlack(); return true;
        case LevelsIds::kWhitePicker: m_levels.PickWhite(); return true;
        default: break;
        }
    }
    const bool handled = CvnPluginWnd::OnCommand(wParam, lParam);
    // An edited value box moved the current channel's levels.
    if (handled && code == EN_CHANGE && m_created) ShowChannel();
    return handled;
}

LRESULT LevelsPanelWnd::OnNotify(WPARAM, LPARAM lParam)
{
    // Other controls send WM_NOTIFY too, so the handle is read only after the id has shown that
    // one of the two sliders is the sender.
    const auto* notice = reinterpret_cast<const NMLEVELSSLIDER*>(lParam);
    if (m_showing) return 0;
    // The notice gives the handle and the slider its value: the middle input pointer dragged to
    // 140 becomes MoveInputPointer(1, 140).
    if (notice->hdr.idFrom == LevelsIds::kInputSlider)
        m_levels.MoveInputPointer(notice->handle, m_input.GetHandleValue(notice->handle));
    else if (notice->hdr.idFrom == LevelsIds::kOutputSlider)
        m_levels.MoveOutputPointer(notice->handle, m_output.GetHandleValue(notice->handle));
    return 0;
}

} // namespace OndixCorvane
