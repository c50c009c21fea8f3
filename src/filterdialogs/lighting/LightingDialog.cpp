/*
 * Runs the panel that edits a set of lights and a lit surface together with a tool on the canvas.
 * The panel owns the parameters and gives the tool their address and a link object, through which
 * the tool reports changes and asks for previews. The selected light's index lives in the tool, so
 * the panel asks for it when needed. Replacing the parameters therefore means binding the tool
 * again before a page is refreshed. A page's window is made when it is first shown, and m_page
 * stays -1 until then.
 */
#include "src/filterdialogs/lighting/LightingDialog.h"

#include "platform/raster/filters/OwnParams.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/filterdialogs/lighting/LightingPages.h"
#include "src/filters/tools/FilterToolIds.h"
#include "src/view/toolbase/ToolManager.h"

#include <QPainter>

IMPLEMENT_DYNCREATE(CLightingDialog, CFilterDialog)

namespace {

// The add button's bulb and the delete button's bin, 16 by 16 pixels.
QImage LdButtonImage(bool bulb)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    // A QImage made from a size has uninitialised pixels, so it must be cleared before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    if (bulb) {
        painter.setBrush(QColor(255, 230, 80));
        // Coordinates ending in .5 centre the one-pixel pen on whole pixels, which keeps straight
        // edges sharp despite antialiasing.
        painter.drawEllipse(QRectF(3.5, 1.5, 9, 9));
        painter.setBrush(Qt::gray);
        painter.drawRect(QRectF(5.5, 10.5, 5, 4));
    } else {
        painter.setBrush(QColor(160, 160, 160));
        painter.drawRect(QRectF(4.5, 4.5, 7, 10));
        painter.drawLine(QPointF(2.5, 3.5), QPointF(13.5, 3.5));
        painter.drawLine(QPointF(6.5, 1.5), QPointF(9.5, 1.5));
    }
    return image;
}

} // namespace

CLightingDialog::CLightingDialog()
    : CFilterDialog(IDD)
{
    m_pages[0] = std::make_unique<CLightPropsDlg>(*this);
    m_pages[1] = std::make_unique<CShaderPropsDlg>(*this);
}

// The IsBoundTo test leaves the tool alone when it is bound to another panel. Members are
// destroyed after this body, so the link and the parameters still exist while the tool lets go.
CLightingDialog::~CLightingDialog()
{
    // The tool must not keep editing lights that go with the panel.
    if (CLightingMt* tool = Tool(); tool && tool->IsBoundTo(&m_link)) tool->Unbind();
}

// Null when there is no such tool or it is of another class, so callers have to test the result.
CLightingMt* CLightingDialog::Tool() const { return dynamic_cast<CLightingMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_LIGHTING))); }

void CLightingDialog::InstallTemplates()
{
    InstallDialogTemplate(IDD, {"", {206, 40},
        {{IDC_LIGHT_LINK, DlgItemKind::Static, {2, 2, 70, 10}, "Light Properties", WS_VISIBLE},
         {IDC_SHADER_LINK, DlgItemKind::Static, {76, 2, 150, 10}, "Shader Properties", WS_VISIBLE},
         {IDC_ADD, DlgItemKind::Static, {166, 0, 180, 12}, ""},
         {IDC_DELETE, DlgItemKind::Static, {184, 0, 198, 12}, ""}}});
    CLightPropsDlg::InstallTemplate();
    CShaderPropsDlg::InstallTemplate();
}

void CLightingDialog::SetParams(const CFilterParams& params)
{
    // Parameters of another class, even a derived one, are ignored and the present ones stay.
    if (typeid(params) != typeid(CLightingFilterParams)) return;
    // Destroys the old parameters, so a light pointer taken before this call is no longer valid.
    m_params.reset(static_cast<CLightingFilterParams*>(params.Clone().release()));
    // The tool was given the address of the old object and needs the new one before RefreshPage
    // asks for the selection. Before OnInitDialog has bound the tool nothing happens here; the
    // binding there passes the parameters on.
    if (CLightingMt* tool = Tool(); tool && tool->IsBoundTo(&m_link)) tool->Bind(&m_link, m_params.get());
    if (m_page >= 0) {
        EnableDelete();
        RefreshPage();
    }
}

CFilterParams* CLightingDialog::GetParams() const { return m_params.get(); }

CPointLight* CLightingDialog::GetSelectedLight() const
{
    // The pointer leads into m_params, so callers should fetch it anew and not keep it across
    // SetParams.
    if (!m_params || m_params->GetLightCount() == 0) return nullptr;
    const CLightingMt* tool = Tool();
    const int index = tool && tool->IsBoundTo(&m_link) ? tool->GetSelected() : 0;
    return &m_params->GetLight(index);
}

BOOL CLightingDialog::OnInitDialog()
{
    CFilterDialog::OnInitDialog();
    // Bound before ShowPage, whose refresh takes the selected light from the tool.
    if (CLightingMt* tool = Tool()) tool->Bind(&m_link, m_params.get());
    SubclassDlgItem(IDC_ADD, m_add);
    SubclassDlgItem(IDC_DELETE, m_delete);
    m_add.SetImages(LdButtonImage(true), 16);
    m_add.setToolTip("Add Light");
    m_delete.SetImages(LdButtonImage(false), 16);
    m_delete.setToolTip("Delete Light");
    m_delete.setEnabled(false);
    SubclassDlgItem(IDC_LIGHT_LINK, m_lightLink);
    SubclassDlgItem(IDC_SHADER_LINK, m_shaderLink);
    const QRect link = m_lightLink.geometry();
    // QRect's bottom() is the last row inside the rectangle, so + 1 gives the first row below it
    // and 4 is the gap: a link with bottom() 23 puts the page at 28.
    m_pagePosition = CPoint(2, link.bottom() + 1 + 4);
    EnableDelete();
    ShowPage(0);
    CToolManager::Instance().SelectTool(int(ID_TOOL_LIGHTING));
    return true;
}

void CLightingDialog::ShowPage(int index)
{
    if (index < 0 || index > 1) return;
    m_lightLink.SetLinkColour(index == 0 ? kShownLinkColour : kOtherLinkColour);
    m_shaderLink.SetLinkColour(index == 1 ? kShownLinkColour : kOtherLinkColour);
    CLightingSubDlg& other = *m_pages[size_t(1 - index)];
    if (other.IsCreated()) other.hide();
    CLightingSubDlg& page = *m_pages[size_t(index)];
    // The first showing creates the window; later ones reuse it with its state.
    if (!page.IsCreated()) page.Create(page.GetTemplateId(), this);
    page.move(m_pagePosition.x, m_pagePosition.y);
    page.show();
    // A hidden page is not refreshed by RefreshPage, so it catches up here.
    page.Refresh();
    m_page = index;
    // The panel grows to hold the page but never shrinks, so switching back to a smaller page
    // keeps the size.
    const QSize needed(std::max(width(), page.x() + page.width()), std::max(height(), page.y() + page.height()));
    if (needed != size()) resize(needed);
}

bool CLightingDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    const WORD code = HIWORD(DWORD(wParam));
    if (id == IDC_LIGHT_LINK || id == IDC_SHADER_LINK) {
        ShowPage(id == IDC_LIGHT_LINK ? 0 : 1);
        return true;
    }
    if (code == BN_CLICKED && id == IDC_ADD) {
        OnAddLight();
        return true;
    }
    if (code == BN_CLICKED && id == IDC_DELETE) {
        OnDeleteLight();
        return true;
    }
    return CFilterDialog::OnCommand(wParam, lParam);
}

void CLightingDialog::OnAddLight()
{
    // No light is added yet; the tool reports it later through the link, which ends in
    // OnLightsChanged.
    if (CLightingMt* tool = Tool()) tool->ArmAddLight(true);
}

void CLightingDialog::OnDeleteLight()
{
    CLightingMt* tool = Tool();
    if (!m_params || !tool) return;
    const int count = m_params->GetLightCount();
    const int selected = tool->GetSelected();
    if (selected >= 0 && selected < count && count > 1) {
        m_params->RemoveLight(selected);
        // count is from before the removal, so count - 2 is the last light left: of three lights,
        // indices 0 and 1 remain and 1 is selected.
        tool->SetSelected(count - 2);
    }
    EnableDelete();
    RefreshPage();
    RequestPreview();
}

// Requests no preview, because the tool asks for one separately through the link.
void CLightingDialog::OnLightsChanged()
{
    EnableDelete();
    RefreshPage();
}

void CLightingDialog::EnableDelete() { m_delete.setEnabled(m_params && m_params->GetLightCount() > 1); }

void CLightingDialog::RefreshPage()
{
    if (m_page >= 0) m_pages[size_t(m_page)]->Refresh();
}
