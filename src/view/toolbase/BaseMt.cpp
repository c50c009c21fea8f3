#include "src/view/toolbase/BaseMt.h"

#include "platform/ui/bars/XTPControlWidgets.h"
#include "platform/ui/bars/XTPToolBar.h"
#include "src/view/toolbase/ToolHostFrame.h"

#include <QApplication>
#include <QFontMetrics>

#include <algorithm>

namespace {

// The caption labels of the option bars: a label needs no tooltip of its own.
constexpr int kCaptionLabels[] = {867,  886,  987,  988,  1054, 1128, 1131, 1138, 1139, 1162, 1201, 1433, 1435, 1438,
                                  1441, 1448, 1450, 1451, 1462, 1463, 1466, 1467, 1470, 1474, 4212, 4214, 4219, 5125};

} // namespace

CBaseMt::CBaseMt(int commandId) : m_nCommandId(commandId) {}

CBaseMt::CBaseMt() = default;

bool CBaseMt::CreateContextControl(XTPCreateControlRequest*) { return false; }

void CBaseMt::InitContextControl(XTPCreateControlRequest* request)
{
    if (!request || !request->pControl) return;
    if (std::find(std::begin(kCaptionLabels), std::end(kCaptionLabels), request->nID) == std::end(kCaptionLabels))
        return;
    request->pControl->SetTooltip({});
    request->pControl->SetDescription({});
}

void CBaseMt::OnRemoveContextControl(int, CXTPControl*) {}

void CBaseMt::ClearContextToolbar()
{
    OnClearContextToolbar();
    RemoveAllContextControls();
}

void CBaseMt::AddContextControl(int id)
{
    if (id == 0) {
        m_bGroupPending = true;
        return;
    }
    IToolHostFrame* host = GetToolHostFrame();
    CXTPToolBar* bar = host ? host->GetContextToolbar() : nullptr;
    if (!bar) return;
    bar->GetControls()->AddFromSite(id, true, m_bGroupPending);
    m_bGroupPending = false;
}

void CBaseMt::RemoveAllContextControls()
{
    IToolHostFrame* host = GetToolHostFrame();
    CXTPToolBar* bar = host ? host->GetContextToolbar() : nullptr;
    if (!bar) return;
    CXTPControls* controls = bar->GetControls();
    for (int i = controls->GetCount() - 1; i >= 0; --i) {
        CXTPControl* control = controls->GetAt(i);
        OnRemoveContextControl(control->GetID(), control);
        if (auto* custom = dynamic_cast<CXTPControlCustom*>(control)) custom->SetControl(nullptr);
    }
    controls->RemoveAll();
}

void SizeComboToContents(CXTPControlComboBox* combo)
{
    if (!combo) return;
    QFontMetrics metrics(QApplication::font());
    int widest = 0;
    for (int i = 0; i < combo->GetCount(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(combo->GetLBText(i))));
    if (combo->GetWidth() < widest + 40) combo->SetWidth(widest + 40);
}
