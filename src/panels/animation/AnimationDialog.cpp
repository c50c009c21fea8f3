/*
 * Builds the Animation tab's controls from a table, keeps their state in step with the command
 * handlers, and drives playback. The constructor creates the strip, buttons and boxes, and LayOut
 * places them again on every resize. DoUpdateCmdUI asks for each control's state by its command
 * id. Starting playback saves the current tool and runs a timer whose ticks go to the active
 * document; stopping ends the timer and brings the tool back.
 */
#include "src/panels/animation/AnimationDialog.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/core/CmdUI.h"
#include "platform/ui/core/MenuMgr.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/FlexiDlgButton.h"
#include "src/commands/animation/AnimationCommandIds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/panels/animation/AnimationTabStrings.h"
#include "src/panels/animation/FramesListCtrl.h"
#include "src/tools/ToolCommandIds.h"
#include "src/view/toolbase/ActiveView.h"
#include "src/view/toolbase/ToolManager.h"

#include <QTimer>

namespace {
constexpr UINT kAnimationTabMenu = 1159;
constexpr char kAnimationTabMenuName[] = "AnimationTab";
constexpr int kButtonWidth = 23;
constexpr int kButtonHeight = 20;
constexpr int kImageCell = 16;

// The order of the table is also the order of m_buttons, and LayOut places the gaps and the loop
// box by index, so adding or moving an entry means changing the indices there too.
struct AnimationButton {
    UINT id;
    int image; // cell of PNG 4198
};
// In their row, left to right; separators follow the sixth and the tenth.
constexpr AnimationButton kAnimationButtons[] = {
    {ID_FRAME_FIRST, 5}, {ID_FRAME_PREVIOUS, 3}, {ID_FRAME_PLAY, 0},    {ID_FRAME_STOP, 1},
    {ID_FRAME_NEXT, 2},  {ID_FRAME_LAST, 4},     {ID_FRAME_NEW, 6},     {ID_FRAME_DELETE, 7},
    {ID_FRAME_EFFECTS, 9}, {ID_FRAME_TWEEN, 22}, {ID_FRAME_FIXED_LOOP, 24}, {ID_FRAME_ENDLESS_LOOP, 25}};

// Registers the menu under a name, by which GetPaneMenu later finds it.
void InstallAnimationTabMenu()
{
    InstallMenuResource(kAnimationTabMenu,
                        {MenuItemDef::Command(ID_FRAME_COLLAPSE, "Collapse"), MenuItemDef::Separator(),
                         MenuItemDef::Command(ID_FRAME_NEW, "&New Frame"), MenuItemDef::Command(ID_FRAME_DELETE, "&Delete"),
                         MenuItemDef::Separator(), MenuItemDef::Command(ID_FRAME_SELECT_ALL, "&Select All"),
                         MenuItemDef::Separator(), MenuItemDef::Command(ID_FRAME_REVERSE, "Reverse Frames"),
                         MenuItemDef::Command(ID_FRAME_FLATTEN, "Flatten Frames"),
                         MenuItemDef::Command(ID_FRAME_UNIFY_LAYER, "Unify Layer Across Frames..."),
                         MenuItemDef::Command(ID_FRAME_ADD_LAYER_TO_NEW, "Add Layer to Each New Frame"),
                         MenuItemDef::Command(ID_FRAME_TWEEN, "Tween...")});
    OUIMenuMgr::Instance().RegisterDefaultMenu(kAnimationTabMenuName, kAnimationTabMenu, 0);
}

class CQtPlaybackTimer : public IPlaybackTimer {
public:
    void Start(int milliseconds, std::function<void()> tick) override
    {
        // Drops the callback of an earlier Start; otherwise both would stay connected and each
        // timeout would tick twice.
        QObject::disconnect(&m_timer, nullptr, nullptr, nullptr);
        QObject::connect(&m_timer, &QTimer::timeout, std::move(tick));
        m_timer.start(milliseconds);
    }
    void Stop() override { m_timer.stop(); }

private:
    QTimer m_timer;
};
} // namespace

CAnimationDialog::CAnimationDialog()
    : LXDockDialogBase(kTemplateId), m_strip4198(QStringLiteral(":/bitmaps/4198.png")),
      m_strip(new CFramesListCtrl(this)), m_loops(new CEdit(this)), m_delay(new CEdit(this)),
      m_timer(std::make_unique<CQtPlaybackTimer>())
{
    InstallAnimationTabMenu();
    m_strip->SetDlgCtrlID(kStripId);
    for (const AnimationButton& entry : kAnimationButtons) {
        // The dialog is the Qt parent and deletes the buttons; m_buttons only refers to them.
        auto* button = new FlexiDlgButton(this);
        button->SetDlgCtrlID(entry.id);
        // Without the strip image the buttons still work but have no picture. Cells lie side by
        // side, so image 22 is cut from x = 22 * 16 = 352.
        if (!m_strip4198.isNull())
            button->SetImages(m_strip4198.copy(entry.image * kImageCell, 0, kImageCell, kImageCell), 0);
        const std::string prompt = OCResString(entry.id, AnimationTabStrings::Module()).str();
        // The tip is the part of the command's string after the first line break; a string without
        // one gives no tip.
        const std::size_t tip = prompt.find('\n');
        if (tip != std::string::npos) button->setToolTip(QString::fromStdString(prompt.substr(tip + 1)));
        m_buttons.push_back(button);
    }
    m_loops->SetDlgCtrlID(IDC_FRAME_LOOP_COUNT);
    m_delay->SetDlgCtrlID(IDC_FRAME_DELAY);
    // The boxes use their whole string as the tip, with no split at a line break.
    for (CEdit* box : {m_loops, m_delay})
        box->setToolTip(QString::fromStdString(OCResString(box->GetDlgCtrlID(), AnimationTabStrings::Module()).str()));
    LayOut();
}

CAnimationDialog::~CAnimationDialog()
{
    // Withdraws the dialog so that no pointer to it stays behind, but leaves another player
    // registered if one has taken its place.
    if (GetAnimationPlayer() == this) SetAnimationPlayer(nullptr);
}

const std::vector<MenuItemDef>* CAnimationDialog::GetPaneMenu() const
{
    return OUIMenuMgr::Instance().GetDefaultMenu(kAnimationTabMenuName);
}

FlexiDlgButton* CAnimationDialog::GetButton(UINT id) const
{
    for (FlexiDlgButton* button : m_buttons)
        if (button->GetDlgCtrlID() == id) return button;
    return nullptr;
}

void CAnimationDialog::DoUpdateCmdUI(int)
{
    for (FlexiDlgButton* button : m_buttons) {
        CCmdUI state(button->GetDlgCtrlID());
        state.DoUpdate(this, true);
        button->setEnabled(state.IsEnabled());
        // Only a check state of exactly 1 shows as pressed.
        button->SetPressed(state.GetCheck() == 1);
    }
    for (CEdit* box : {m_loops, m_delay}) {
        CCmdUI state(box->GetDlgCtrlID());
        state.DoUpdate(this, true);
        box->setEnabled(state.IsEnabled());
        UpdateBox(*box, state);
    }
}

void CAnimationDialog::UpdateBox(CEdit& box, const CCmdUI& state)
{
    // A state without text leaves the box alone, and equal text is not written again.
    if (state.GetText() && *state.GetText() != box.GetWindowText()) box.SetWindowText(*state.GetText());
}

// The earlier timer is destroyed here, so a replacement belongs before StartPlaying, which starts
// whichever timer is set.
void CAnimationDialog::SetPlaybackTimer(std::unique_ptr<IPlaybackTimer> timer) { m_timer = std::move(timer); }

void CAnimationDialog::StartPlaying(CTavrinDoc& document)
{
    // Has to be read before the zoom command is sent, since that command changes the current tool.
    // SendMessage returns only after the command has been handled.
    m_toolBeforePlaying = CToolManager::Instance().GetCurrentToolId();
    if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(ID_TOOL_ZOOM), 0), 0);
    m_playback.Start(document);
    document.SetAnimationPlaying(true);
    // The clock starts last, so the first tick finds the playback and the document already set up.
    m_timer->Start(CAnimationPlayback::kTickMs, [this] { OnPlaybackTick(); });
}

void CAnimationDialog::StopPlaying()
{
    m_timer->Stop();
    // An id of 0 means that no tool was remembered, so no command is sent.
    if (CWnd* main = AfxGetMainWnd(); main && m_toolBeforePlaying)
        main->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(m_toolBeforePlaying), 0), 0);
}

void CAnimationDialog::OnPlaybackTick()
{
    // With no active document the tick is skipped while the clock keeps running.
    if (CTavrinDoc* document = GetActiveDocument()) m_playback.Tick(*document);
}

void CAnimationDialog::resizeEvent(QResizeEvent* event)
{
    LXDockDialogBase::resizeEvent(event);
    LayOut();
}

void CAnimationDialog::LayOut()
{
    const int w = width(), h = height();
    // The strip ends at h - 28 and the buttons start at h - 22, leaving 6 pixels between them. The
    // limits at 0 keep a very small dialog from giving a negative size.
    m_strip->setGeometry(2, 2, std::max(0, w - 4), std::max(0, h - 30));
    const int y = h - kButtonHeight - 2;
    int x = 2;
    const auto separatorGap = [&x] { x += 2 + 2 + 2; };
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        // Six buttons from x = 2 end at 140, so the seventh starts at 146; the eleventh starts at
        // 244 after the second gap.
        if (i == 6 || i == 10) separatorGap();
        // The loop box goes in front of the last button: it sits at 267, 40 wide, and the button
        // follows at 309.
        if (i == 11) {
            m_loops->setGeometry(x, y, 40, kButtonHeight);
            x += 42;
        }
        m_buttons[i]->setGeometry(x, y, kButtonWidth, kButtonHeight);
        x += kButtonWidth;
    }
    // The last button ends at 332, so the delay box starts at 338.
    separatorGap();
    m_delay->setGeometry(x, y, 60, kButtonHeight);
}
