#include "src/panels/galleries/StylesTabDlg.h"

#include "platform/ui/core/CmdUI.h"
#include "src/commands/layers/edit/NewLayerCmds.h"
#include "src/commands/layers/stack/LayerEffectsCmds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/effects/PhongBevelLayerEffect.h"
#include "src/effects/SurfaceEffects.h"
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

namespace {

constexpr UINT kStylesTemplate = 669;
constexpr CGalleryTabDlg::Ids kStylesTabIds = {2225, CStylesTabDlg::kGalleryId, 0, 0, 111, true, 1102, "StylesTab"};

std::string StylesText(UINT id) { return OCResString(id, GalleryTabStrings::Module()).str(); }

// The menu entry's text: the part of its string before the status text.
std::string StylesMenuText(UINT id)
{
    const std::string text = OCResString(id, GalleryTabStrings::Module()).str();
    return text.substr(0, text.find('\n'));
}

// A style that paints with a pattern bitmap (a stroke filled with a pattern) cannot be
// written to the styles XML file.
constexpr int kStylesPatternStrokeFill = 6;
bool UsesTextureBitmaps(const CLayerEffects& effects)
{
    const auto* stroke = dynamic_cast<const CStrokeEffect*>(effects.GetEffect(CLayerEffect::Stroke));
    return stroke && stroke->GetFillType() == kStylesPatternStrokeFill;
}

CLayer* StylesTargetLayer()
{
    CTavrinDoc* document = GetActiveDocument();
    return document ? document->GetActiveLayer() : nullptr;
}

} // namespace

CStylesGalleryWnd::CStylesGalleryWnd() : CGalleryWnd(GetStyleManager(), true) {}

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
}

BEGIN_MESSAGE_MAP(CStylesCt, CBaseCt)
    ON_COMMAND_RANGE(CStylesCt::ID_STYLES_ADD_CATEGORY, CStylesCt::ID_STYLES_DELETE_CATEGORY, &CStylesCt::OnCategoryCommand)
    ON_UPDATE_COMMAND_UI(CStylesCt::ID_STYLES_EDIT_CATEGORY, &CStylesCt::OnUpdateCategory)
    ON_UPDATE_COMMAND_UI(CStylesCt::ID_STYLES_DELETE_CATEGORY, &CStylesCt::OnUpdateCategory)
    ON_COMMAND_RANGE(CStylesCt::ID_STYLES_SMALL, CStylesCt::ID_STYLES_LARGE, &CStylesCt::OnThumbnailSize)
    ON_UPDATE_COMMAND_UI_RANGE(CStylesCt::ID_STYLES_SMALL, CStylesCt::ID_STYLES_LARGE, &CStylesCt::OnUpdateThumbnailSize)
    ON_COMMAND(CStylesTabDlg::kGalleryId, &CStylesCt::OnApplyStyle)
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

void CStylesCt::ApplyStyle(const CLayerEffects& style, bool merge)
{
    CTavrinDoc* document = GetActiveDocument();
    CLayer* layer = StylesTargetLayer();
    if (!layer) return;
    auto effects = std::make_unique<CLayerEffects>(style);
    // A style keeps the size of the layer's three-dimensional bevel.
    const auto* bevel = dynamic_cast<const CPhongBevelLayerEffect*>(layer->GetLayerEffects().GetEffect(CLayerEffect::PhongBevel));
    const auto* styled = dynamic_cast<const CPhongBevelLayerEffect*>(effects->GetEffect(CLayerEffect::PhongBevel));
    if (bevel && styled) {
        CPhongBevelLayerEffect kept(*styled);
        kept.blur = bevel->blur;
        kept.depth = bevel->depth;
        effects->SetEffect(kept);
    }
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

std::function<std::filesystem::path(const std::string&)>& CStylesCt::ExportFileChooser()
{
    static std::function<std::filesystem::path(const std::string&)> chooser = [](const std::string& proposed) {
        const QString file = QFileDialog::getSaveFileName(nullptr, QString(), QString::fromStdString(proposed),
                                                          QString::fromStdString(StylesText(GalleryTabStrings::IDS_XML_FILTER)));
        return std::filesystem::path(file.toStdString());
    };
    return chooser;
}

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
        if (UsesTextureBitmaps(style->GetEffects())) skipped += style->GetName() + "\n";
        else exported.push_back(style);
    }
    if (!skipped.empty()) {
        IGalleryPrompts* prompts = GetGalleryPrompts();
        const std::string question = StylesText(GalleryTabStrings::IDS_EXPORT_SKIPS) + skipped + StylesText(GalleryTabStrings::IDS_EXPORT_CONTINUE);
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
    GetStyleGalleryHooks().activeLayerEffects = []() -> const CLayerEffects* {
        const CLayer* layer = StylesTargetLayer();
        return layer ? &layer->GetLayerEffects() : nullptr;
    };
}
