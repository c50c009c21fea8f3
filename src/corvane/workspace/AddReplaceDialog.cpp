/*
 * Builds the one-check-box bar and keeps its state in step with the control. A click runs the data
 * exchange, which copies the box into m_replace for GetReplace to read. The template has to be
 * installed before Create, and the owner then places the bar through SetPos.
 */
#include "src/corvane/workspace/AddReplaceDialog.h"

#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/workspace/Theme.h"

#include <QAbstractButton>
#include <QStyle>

#include <algorithm>

namespace OndixCorvane {

namespace {

// Room after the check box's text.
constexpr int kTextMargin = 4;

} // namespace

BEGIN_MESSAGE_MAP(AddReplaceDialog, CColourDialog)
ON_CONTROL(BN_CLICKED, AddReplaceDialog::IDC_REPLACE, &AddReplaceDialog::OnReplace)
END_MESSAGE_MAP()

AddReplaceDialog::AddReplaceDialog(bool replace, QWidget* parent)
    : CColourDialog(IDD, parent, kThemeBackground), m_replace(replace ? 1 : 0)
{
}

void AddReplaceDialog::InstallTemplate()
{
    InstallDialogTemplate(IDD, {{}, {81, 24}, {{IDC_REPLACE, DlgItemKind::CheckBox, {8, 7, 74, 17}, "Replace selected"}}},
                          GetResourceModule());
}

bool AddReplaceDialog::Create(QWidget* parent)
{
    if (!CDialog::Create(IDD, parent)) return false;
    // Taken before SetPos stretches the bar, so GetHeight keeps giving the template's height to
    // the column layout.
    m_height = height();
    return true;
}

void AddReplaceDialog::DoDataExchange(CDataExchange* pDX) { DDX_Check(pDX, IDC_REPLACE, m_replace); }

void AddReplaceDialog::SetPos(const CRect& rect)
{
    if (rect == m_placement) return;
    m_placement = rect;
    // The size limits are lifted first, or they would hold back the geometry set below.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    // The template's box is narrower than its text in the fonts here: it takes its text's width.
    if (CWnd* box = GetDlgItem(IDC_REPLACE)) {
        auto* button = static_cast<QAbstractButton*>(box->GetWidget());
        const QStyle& style = *button->style();
        // Indicator, gap, text and margin together: 13 + 6 + 90 + 4 asks for 113 pixels. The box
        // grows to that but does not shrink below its present width.
        const int needed = style.pixelMetric(QStyle::PM_IndicatorWidth) + style.pixelMetric(QStyle::PM_CheckBoxLabelSpacing) +
                           button->fontMetrics().horizontalAdvance(button->text()) + kTextMargin;
        button->resize(std::max(button->width(), needed), button->height());
    }
    show();
    update();
}

} // namespace OndixCorvane
