/*
 * Shows the active layer's effects scale above a gallery of styles and turns the user's choices
 * into undoable commands. The tab itself changes no layer: typing or dragging restarts a timer,
 * and when it fires the tab sends command IDC_SCALE, which the command target answers by rescaling
 * the effects. A click on a style arrives as command kGalleryId and ends in ApplyStyle. In the
 * other direction, document hints reach OnUpdate, which writes the layer's scale into the field
 * without starting a timer. The target looks up its tab once, at construction, and handlers that
 * use it first test that it exists.
 */
#include "src/panels/galleries/StylesTabDlg.h"

#include "platform/ui/core/CmdUI.h"
#include "src/commands/layers/edit/NewLayerCmds.h"
#include "src/commands/layers/stack/LayerEffectsCmds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/Layer.h"
#include "src/effects/PhongBevelLayerEffect.h"
#include "src/galleries/styles/StyleItem.h"
#include "src/galleries/styles/StyleManager.h"
#include "src/panels/galleries/GalleryTabStrings.h"
#include "src/settings/Preferences.h"
#include "src/undo/core/CmdSession.h"
#include "src/view/scroll/BaseScrollView.h"
#include "src/view/toolbase/ActiveView.h"
#include "src/view/toolbase/ToolView.h"

#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCMessage.h"
#include "src/galleries/core/GalleryPrompts.h"

#include <QFileDialog>
#include <QGuiApplication>

#include <algorithm>

namespace {

constexpr UINT kStylesTemplate = 669;
// The two zeros leave out the create and delete buttons, so the gallery gets their space too.
// kGalleryId is both the window's control id and the command that applies a style.
constexpr CGalleryTabDlg::Ids kStylesTabIds = {2225, CStylesTabDlg::kGalleryId, 0, 0, 111, true, 1102, "StylesTab"};

std::string StylesText(UINT id) { return OCResString(id, GalleryTabStrings::Module()).str(); }

// The menu entry's text: the part of its string before the status text.
std::string StylesMenuText(UINT id)
{
    const std::string text = OCResString(id, GalleryTabStrings::Module()).str();
    // With no line break find returns npos, and substr then keeps the whole text.
    return text.substr(0, text.find('\n'));
}

CLayer* StylesTargetLayer()
{
    CTavrinDoc* document = GetActiveDocument();
    return document ? document->GetActiveLayer() : nullptr;
}

} // namespace

CStylesGalleryWnd::CStylesGalleryWnd() : CGalleryWnd(GetStyleManager(), true) {}

BEGIN_MESSAGE_MAP(CStylesTabDlg, CGalleryTabDlg)
    ON_MESSAGE(WM_HSCROLL, &CStylesTabDlg::OnHScroll)
    ON_WM_TIMER(&CStylesTabDlg::OnTimer)
END_MESSAGE_MAP()

CStylesTabDlg::CStylesTabDlg()
    : CGalleryTabDlg(kStylesTabIds, kStylesTemplate, std::make_unique<CStylesGalleryWnd>(),
                     {MenuItemDef::Command(CStylesCt::ID_STYLES_ADD_CATEGORY, StylesMenuText(CStylesCt::ID_STYLES_ADD_CATEGORY)),
                      MenuItemDef::Command(CStylesCt::ID_STYLES_EDIT_CATEGORY, StylesMenuText(CStylesCt::ID_STYLES_EDIT_CATEGORY)),
                      MenuItemDef::Command(CStylesCt::ID_STYLES_DELETE_CATEGORY,
                                           StylesMenuText(CStylesCt::ID_STYLES_DELETE_CATEGORY)),
                      MenuItemDef::Separator(),
                      MenuItemDef::Command(CStylesCt::ID_STYLES_SMALL, StylesMenuText(CStylesCt::ID_STYLES_SMALL)),
                      MenuItemDef::Command(CStylesCt::ID_STYLES_LARGE, StylesMenuText(CStylesCt::ID_STYLES_LARGE))})
{
    m_scaleLabel = new CStatic(this);
    m_scaleLabel->SetWindowText("&Scale %");
    m_scale.GetSlider().GetWidget()->setParent(this);
    m_scale.GetSlider().SetDlgCtrlID(IDC_SCALE_SLIDER);
    m_scale.GetEdit().GetWidget()->setParent(this);
    m_scale.GetEdit().SetDlgCtrlID(IDC_SCALE);
    m_scale.SetLargeRange(100);
    ShowScale();
    // The base constructor has already laid out the tab, but a virtual call made there cannot
    // reach this class's LayOutHeader; without this second pass the scale row would have no place
    // until the next resize.
    LayOut();
}

void CStylesTabDlg::SetEffectsScale(double scale)
{
    m_scale.SetValue(scale * 100.0);
    ShowScale();
}

// Setting the edit's text can raise EN_CHANGE. m_showing makes OnCommand ignore it, so that
// showing a value does not count as typing and start the timer that would send the scale back to
// the layer.
void CStylesTabDlg::ShowScale()
{
    m_showing = true;
    m_scale.GetSlider().SetPos(m_scale.GetPosition());
    m_scale.GetEdit().SetWindowText(m_scale.GetText());
    m_showing = false;
}

// Label, slider and edit share one row. At width 200, with a label 40 wide and an edit hint 20
// high, the edit is 40 wide at 158, and the slider starts at 44 and is 112 wide, ending 2 short of
// the edit. The answer, 28, is where the combo box starts.
int CStylesTabDlg::LayOutHeader(int width)
{
    if (!m_scaleLabel) return 0;
    constexpr int kRowHeight = 24;
    const QSize label = m_scaleLabel->sizeHint();
    m_scaleLabel->setGeometry(2, (kRowHeight - label.height()) / 2, label.width(), label.height());
    const int editWidth = m_scale.GetEdit().sizeHint().height() * 2;
    const int editHeight = m_scale.GetEdit().sizeHint().height();
    m_scale.GetEdit().GetWidget()->setGeometry(std::max(width - 2 - editWidth, 0), (kRowHeight - editHeight) / 2, editWidth,
                                               editHeight);
    const int sliderLeft = label.width() + 4;
    m_scale.GetSlider().GetWidget()->setGeometry(sliderLeft, 0, std::max(width - 2 - editWidth - 2 - sliderLeft, 0),
                                                 kRowHeight);
    return kRowHeight + 4;
}

bool CStylesTabDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The edit's notifications stay here; the command 824 itself (code 0) goes on to the
    // command target.
    if (LOWORD(DWORD(wParam)) == IDC_SCALE && HIWORD(DWORD(wParam)) != 0) {
        // Each further change restarts the wait, so the text is read 500 ms after the last one and
        // a number is not applied digit by digit.
        if (HIWORD(DWORD(wParam)) == EN_CHANGE && !m_showing) {
            KillTimer(kEditTimer);
            SetTimer(kEditTimer, kScaleDelayMs);
        }
        return true;
    }
    return CGalleryTabDlg::OnCommand(wParam, lParam);
}

// The value follows the slider at once and the edit shows it, but the command waits for the timer.
// A drag without a pause of 500 ms thus ends in one command instead of one per move.
LRESULT CStylesTabDlg::OnHScroll(WPARAM, LPARAM)
{
    KillTimer(kSliderTimer);
    m_scale.SetValue(m_scale.PositionToValue(m_scale.GetSlider().GetPos()));
    SetTimer(kSliderTimer, kScaleDelayMs);
    ShowScale();
    return 0;
}

void CStylesTabDlg::OnTimer(UINT_PTR id)
{
    if (id != kEditTimer && id != kSliderTimer) return;
    KillTimer(id);
    if (id == kEditTimer) {
        const std::string text = m_scale.GetEdit().GetWindowText();
        // Text that yields no number leaves the value alone, and ShowScale then puts the old value
        // back in the edit.
        if (const auto typed = ParseLeadingNumber(text)) m_scale.SetValue(*typed);
        ShowScale();
    }
    // Code 0 marks this as a command rather than a notification from the edit, so OnCommand lets
    // it through to the base class and on to OnScaleEffects.
    SendMessage(WM_COMMAND, IDC_SCALE, 0);
}

// The ranges need consecutive ids in menu order: 12442 to 12444 become 0 to 2 in
// OnCategoryCommand.
BEGIN_MESSAGE_MAP(CStylesCt, CBaseCt)
    ON_COMMAND_RANGE(CStylesCt::ID_STYLES_ADD_CATEGORY, CStylesCt::ID_STYLES_DELETE_CATEGORY, &CStylesCt::OnCategoryCommand)
    ON_UPDATE_COMMAND_UI(CStylesCt::ID_STYLES_EDIT_CATEGORY, &CStylesCt::OnUpdateCategory)
    ON_UPDATE_COMMAND_UI(CStylesCt::ID_STYLES_DELETE_CATEGORY, &CStylesCt::OnUpdateCategory)
    ON_COMMAND_RANGE(CStylesCt::ID_STYLES_SMALL, CStylesCt::ID_STYLES_LARGE, &CStylesCt::OnThumbnailSize)
    ON_UPDATE_COMMAND_UI_RANGE(CStylesCt::ID_STYLES_SMALL, CStylesCt::ID_STYLES_LARGE, &CStylesCt::OnUpdateThumbnailSize)
    ON_COMMAND(CStylesTabDlg::kGalleryId, &CStylesCt::OnApplyStyle)
    ON_COMMAND(CStylesTabDlg::IDC_SCALE, &CStylesCt::OnScaleEffects)
    ON_COMMAND(CStylesCt::ID_STYLES_EXPORT, &CStylesCt::OnExportStyles)
END_MESSAGE_MAP()

CStylesCt::CStylesCt(CXTPMDIFrameWnd& frame)
{
    RegisterWithMainFrame("StylesCt", 30);
    m_pane = dynamic_cast<CStylesTabDlg*>(RegisterWithStudioTab(frame, CStylesTabDlg::kPaneId, "StylesCt", 31));
}

void CStylesCt::OnCategoryCommand(UINT id)
{
    if (m_pane) m_pane->RunCategoryCommand(int(id - ID_STYLES_ADD_CATEGORY));
}

void CStylesCt::OnUpdateCategory(CCmdUI* pCmdUI) { pCmdUI->Enable(m_pane && m_pane->IsShownCategoryEditable()); }

void CStylesCt::OnThumbnailSize(UINT id)
{
    // The preference is stored even when there is no tab, and OnUpdateThumbnailSize takes the
    // check marks from it.
    GetPreferences().SetStylesTabItemHeight(id == ID_STYLES_SMALL ? kSmallCell : kLargeCell);
    if (!m_pane) return;
    m_pane->GetGalleryWnd().ScrollToCell(0, 0, false);
    m_pane->GetGalleryWnd().update();
}

void CStylesCt::OnUpdateThumbnailSize(CCmdUI* pCmdUI)
{
    const int side = pCmdUI->m_nID == ID_STYLES_SMALL ? kSmallCell : kLargeCell;
    pCmdUI->SetCheck(GetPreferences().GetStylesTabItemHeight() == side);
}

// Works on a copy, because the scale and the bevel's size are taken from the layer before the
// comparison: a layer at scale 0.5 keeps 0.5 whatever scale the style was stored with.
void CStylesCt::ApplyStyle(const CLayerEffects& style, bool merge)
{
    CTavrinDoc* document = GetActiveDocument();
    CLayer* layer = StylesTargetLayer();
    if (!layer) return;
    auto effects = std::make_unique<CLayerEffects>(style);
    effects->SetScale(layer->GetLayerEffects().GetScale());
    // A style keeps the size of the layer's three-dimensional bevel.
    const auto* bevel = dynamic_cast<const CPhongBevelLayerEffect*>(layer->GetLayerEffects().GetEffect(CLayerEffect::PhongBevel));
    const auto* styled = dynamic_cast<const CPhongBevelLayerEffect*>(effects->GetEffect(CLayerEffect::PhongBevel));
    if (bevel && styled) {
        // The bevel starts as the style's own, so only blur and depth come from the layer. If
        // either side has no such bevel, the style's effects need no adjustment.
        CPhongBevelLayerEffect kept(*styled);
        kept.blur = bevel->blur;
        kept.depth = bevel->depth;
        effects->SetEffect(kept);
    }
    // This return comes before the session opens, so an unchanged layer gets no step and a
    // background layer is not promoted for nothing.
    if (*effects == layer->GetLayerEffects()) return;
    // The promotion belongs to the style's step, so that undoing the style undoes it too.
    CmdSession session(document);
    if (document->IsBackgroundLayer(layer)) session.Execute(Kernel::CPtr<CCmd>(new CPromoteToLayerCmd(false)));
    session.Execute(Kernel::CPtr<CCmd>(new CSetLayerEffectsCmd(std::move(effects), merge, true)));
}

void CStylesCt::OnApplyStyle()
{
    const auto* style = m_pane ? dynamic_cast<const CStyleItem*>(m_pane->GetGalleryWnd().GetSelectedItem()) : nullptr;
    if (!style) return;
    ApplyStyle(style->GetEffects(), QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier));
    if (IToolView* view = GetActiveToolView()) view->GetScrollView().SetFocus();
}

void CStylesCt::OnScaleEffects()
{
    CTavrinDoc* document = GetActiveDocument();
    if (!document || !m_pane) return;
    CmdSession session(document);
    // GetEffectsScale is a fraction: a field value of 150 is passed as 1.5.
    session.Execute(Kernel::CPtr<CCmd>(new SetLayerEffectsScaleCmd(m_pane->GetEffectsScale())));
}

void CStylesCt::OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint)
{
    CBaseCt::OnUpdate(pSender, lHint, pHint);
    static constexpr LPARAM kScaleHints[] = {Hint::EverythingChanged, Hint::FormatChanged,   Hint::LayerChanged,
                                             Hint::DocumentLoaded,    Hint::ViewZoomOrScrollChanged,
                                             Hint::LayersAddedOrRemoved, Hint::LayerSelectionChanged};
    if (!m_pane || std::find(std::begin(kScaleHints), std::end(kScaleHints), lHint) == std::end(kScaleHints)) return;
    // Without an active layer the field keeps the last scale shown.
    if (const CLayer* layer = StylesTargetLayer()) m_pane->SetEffectsScale(layer->GetLayerEffects().GetScale());
}

// The reference is to a static, so assigning through it replaces the chooser for later exports. Qt
// returns an empty name when the dialog is cancelled, which becomes the empty path that
// OnExportStyles tests.
std::function<std::filesystem::path(const std::string&)>& CStylesCt::ExportFileChooser()
{
    static std::function<std::filesystem::path(const std::string&)> chooser = [](const std::string& proposed) {
        const QString file = QFileDialog::getSaveFileName(nullptr, QString(), QString::fromStdString(proposed),
                                                          QString::fromStdString(StylesText(GalleryTabStrings::IDS_XML_FILTER)));
        return std::filesystem::path(file.toStdString());
    };
    return chooser;
}

// Sorts the shown category's styles into writable and skipped ones, asks about the skipped, picks
// a file and then writes. Refusing the question or choosing no file ends the export before
// anything is written.
void CStylesCt::OnExportStyles()
{
    CGalleryWnd* gallery = m_pane ? &m_pane->GetGalleryWnd() : nullptr;
    const CGalleryGroup* group = gallery ? gallery->GetManager().GetGroup(gallery->GetShownGroup()) : nullptr;
    if (!group) return;
    std::vector<const CStyleItem*> exported;
    std::string skipped;
    for (int i = 0; i < group->GetItemCount(); ++i) {
        const auto* style = dynamic_cast<const CStyleItem*>(group->GetItem(i));
        if (!style) continue;
        // A style that paints with a pattern bitmap cannot be written to the styles XML file.
        if (style->GetEffects().UsesTextureBitmaps()) skipped += style->GetName() + "\n";
        else exported.push_back(style);
    }
    if (!skipped.empty()) {
        IGalleryPrompts* prompts = GetGalleryPrompts();
        const std::string question = StylesText(GalleryTabStrings::IDS_EXPORT_SKIPS) + skipped + StylesText(GalleryTabStrings::IDS_EXPORT_CONTINUE);
        // With no prompts object nobody can agree, so the export stops as it does on a refusal.
        if (!prompts || !prompts->Confirm(question, gallery)) return;
    }
    const std::filesystem::path file = ExportFileChooser()(group->GetName() + ".xml");
    if (file.empty()) return;
    Kernel::CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    session->SetMode(OCClassPropertySession::kModeSave);
    for (const CStyleItem* style : exported) {
        IClassProperty* item = session->GetRoot().AddChild(IClassProperty::ITEM_TAG);
        item->AddAttribute("Name", style->GetName());
        style->GetEffects().GetProperties(*item->AddChild("LayerEffects"));
    }
    if (!session->SaveAsXMLFile(file)) OCShowMessage(OCMessageKind::Error, StylesText(GalleryTabStrings::IDS_EXPORT_FAILED));
}

void RegisterStylesTab(StudioTabRegistry& tabs, CommandTargetRegistry& targets)
{
    tabs.Add(CStylesTabDlg::kPaneId, [] { return std::make_unique<CStylesTabDlg>(); });
    targets.Add(CStylesCt::kFramePlace, [](CXTPMDIFrameWnd& frame) { return std::make_unique<CStylesCt>(frame); });
    // The hook looks up the layer at each call, so it follows the active one. The pointer it
    // returns refers to the layer's own effects, not to a copy, and is null without a layer.
    GetStyleGalleryHooks().activeLayerEffects = []() -> const CLayerEffects* {
        const CLayer* layer = StylesTargetLayer();
        return layer ? &layer->GetLayerEffects() : nullptr;
    };
}
