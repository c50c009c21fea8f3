/*
 * Builds the brush options dialog from the page table of BrushOptionPages() and keeps its controls
 * and the edited tip in step. A control's signal passes the new value to m_model, which writes it
 * into the tip; after an accepted value, controller or fade edit, Refresh runs the closures in
 * m_showValues, which read the tip back into the controls, and repaints the preview. m_showing is
 * set during that read-back so that the signals it raises are not taken for edits. Pages are built
 * in table order, so a list row, a stack index and a table index are the same number. The template
 * must be installed before a dialog runs.
 */
#include "src/dialogs/brushoptions/BrushOptionsDlg.h"

#include "platform/ui/dialog/DialogTemplate.h"
#include "src/dialogs/brushoptions/BrushOptionsStrings.h"
#include "src/dialogs/brushoptions/BrushPreviewPane.h"
#include "src/dialogs/brushoptions/ImageListOptionsDlg.h"
#include "src/dialogs/galleries/PatternDlg.h"
#include "src/dialogs/galleries/SwatchNotify.h"
#include "src/drawingengine/viruv/VirUVBrushTip.h"
#include "src/galleries/brushes/BrushTipManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>

namespace {

// The id under which the swatch reports a change; the texture page's onCommand tests for it.
constexpr UINT kBodPatternSwatch = 1659;

// A page: it hands the notifications of the program's own controls on it (the pattern swatch)
// to the dialog.
class CBodPage : public QWidget, public CWnd {
public:
    // QWidget is the first base, so it is already constructed when CWnd receives this.
    CBodPage() : CWnd(this) {}
    std::function<void(UINT id, WORD code)> onCommand;

protected:
    bool OnCommand(WPARAM wParam, LPARAM) override
    {
        // The low word of wParam is the control's id and the high word its notification code. The
        // command counts as handled even when no onCommand is set.
        if (onCommand) onCommand(LOWORD(DWORD(wParam)), HIWORD(DWORD(wParam)));
        return true;
    }
};

// The control's object name is its id, so that a control can be found by it.
template <class Widget>
Widget* BodNamed(Widget* widget, UINT id)
{
    // For example, the edit with id 1119 is found with findChild<QSpinBox*>("1119").
    widget->setObjectName(QString::number(id));
    return widget;
}

} // namespace

CBrushOptionsDlg::CBrushOptionsDlg(Kernel::CPtr<VirUVBrushTip> tip) : CLXBaseDialog(IDD), m_model(std::move(tip)) {}

CBrushOptionsDlg::~CBrushOptionsDlg() = default;

void CBrushOptionsDlg::InstallTemplate()
{
    // Rectangles are left, top, right, bottom: the page box ends at 293, which leaves 7 of the
    // width of 300. The placeholders for the list and the preview only reserve room; OnInitDialog
    // puts the real widgets there.
    InstallDialogTemplate(IDD, {"Brush Options", {300, 190},
        {{0xFFFF, DlgItemKind::GroupBox, {7, 7, 87, 130}, "&Attributes"},
         {IDC_ATTRIBUTES, DlgItemKind::Placeholder, {12, 18, 82, 124}, ""},
         {IDC_PAGE_BOX, DlgItemKind::GroupBox, {92, 7, 293, 130}, ""},
         {IDC_PREVIEW, DlgItemKind::Placeholder, {7, 136, 214, 177}, ""},
         {IDOK, DlgItemKind::DefPushButton, {240, 136, 293, 149}, "OK"},
         {IDCANCEL, DlgItemKind::PushButton, {240, 153, 293, 166}, "Cancel"}}});
}

BOOL CBrushOptionsDlg::OnInitDialog()
{
    CLXBaseDialog::OnInitDialog();
    const std::vector<BrushOptionPage>& pages = BrushOptionPages();
    const QRect listPlace = GetDlgItem(IDC_ATTRIBUTES)->GetWidget()->geometry();
    m_list = BodNamed(new QListWidget(this), IDC_ATTRIBUTES);
    m_list->setGeometry(listPlace);
    const QRect box = GetDlgItem(IDC_PAGE_BOX)->GetWidget()->geometry();
    m_pages = new QStackedWidget(this);
    // Leaves room for the group box's title and frame: the stack is 16 narrower and 26 lower than
    // the box.
    m_pages->setGeometry(box.adjusted(10, 20, -6, -6));
    for (const BrushOptionPage& page : pages) {
        auto* item = new QListWidgetItem(QString::fromStdString(BrushOptionsStrings::Text(page.title)), m_list);
        // An item shows a check box only once it has been given a check state, so pages without
        // getEnabled get none. This runs before itemChanged is connected, so the first states are
        // not written back to the tip.
        if (page.getEnabled) item->setCheckState(m_model.IsPageEnabled(page) ? Qt::Checked : Qt::Unchecked);
        m_pages->addWidget(BuildPage(page));
    }
    QObject::connect(m_list, &QListWidget::currentRowChanged, m_list, [this](int row) { ShowPage(row); });
    // The lambda refers to the page table itself, which therefore has to outlive the dialog.
    // itemChanged is raised for other changes of an item too, hence the test that the page can be
    // switched at all.
    QObject::connect(m_list, &QListWidget::itemChanged, m_list, [this, &pages](QListWidgetItem* item) {
        const int row = m_list->row(item);
        if (!m_showing && row >= 0 && pages[size_t(row)].getEnabled)
            m_model.SetPageEnabled(pages[size_t(row)], item->checkState() == Qt::Checked);
    });
    m_preview = new CBrushPreviewPane(this);
    SubclassDlgItem(IDC_PREVIEW, *m_preview);
    m_preview->show();
    m_preview->raise();
    // The pane keeps a bare pointer; the reference held by m_model keeps the tip alive while the
    // dialog runs.
    m_preview->SetBrushTip(&m_model.GetTip());
    m_list->show();
    m_pages->show();
    ShowPage(0);
    Refresh();
    return true;
}

void CBrushOptionsDlg::ShowPage(int index)
{
    // currentRowChanged passes -1 when the list has no current row.
    if (index < 0 || index >= m_pages->count()) return;
    // setCurrentRow raises currentRowChanged, which calls ShowPage again. That inner call finds
    // the row already equal, so the recursion stops after one level.
    if (m_list->currentRow() != index) m_list->setCurrentRow(index);
    m_pages->setCurrentIndex(index);
    SetDlgItemText(IDC_PAGE_BOX, m_list->item(index)->text().toStdString());
}

int CBrushOptionsDlg::GetShownPage() const { return m_pages ? m_pages->currentIndex() : -1; }

// Lays the page out in a three-column grid, where row is the next free line, and adds to
// m_showValues a closure for each control that Refresh has to update. The lambdas capture the
// control records by reference, so they point into the page table and not at the loop variable.
// The page has no parent here; adding it to the stack gives it one.
QWidget* CBrushOptionsDlg::BuildPage(const BrushOptionPage& page)
{
    auto* widget = new CBodPage;
    auto* grid = new QGridLayout(widget);
    int row = 0;
    if (page.title == BrushOptionsStrings::IDS_TEXTURE) {
        auto* swatch = new CPatternRect(widget);
        swatch->SetDlgCtrlID(kBodPatternSwatch);
        swatch->setFixedSize(32, 32);
        // The cast gives null when the tip has no texture or one that is not a LockedBitmap. The
        // swatch is filled just this once, as later changes start from the swatch itself.
        swatch->SetBitmap(dynamic_cast<LockedBitmap*>(m_model.GetTip().GetTexture()));
        grid->addWidget(swatch, row++, 0);
        widget->onCommand = [this, swatch](UINT id, WORD code) {
            if (id != kBodPatternSwatch || code != kSwatchChanged) return;
            m_model.GetTip().SetTexture(swatch->GetBitmap().get());
            Refresh();
        };
    }
    for (const BrushValueControl& control : page.values) {
        grid->addWidget(new QLabel(QString::fromUtf8(control.label).remove('&')), row, 0);
        auto* slider = BodNamed(new QSlider(Qt::Horizontal), control.slider);
        // The range is set before the signals are connected: a new slider stands at 0, so a
        // minimum of 1 moves it and raises valueChanged, which would otherwise write 1 into the
        // tip.
        slider->setRange(control.minimum, control.maximum);
        auto* edit = BodNamed(new QSpinBox, control.edit);
        // The edit reads any number, so that the model can refuse one outside the range.
        edit->setRange(-1000000, 1000000);
        grid->addWidget(slider, row, 1);
        grid->addWidget(edit, row++, 2);
        // Serves both slider and edit. A refused number causes no Refresh, so it stays in the edit
        // while the user is still typing.
        auto take = [this, &control](int value) {
            if (!m_showing && m_model.SetValue(control, value)) Refresh();
        };
        QObject::connect(slider, &QSlider::valueChanged, slider, take);
        QObject::connect(edit, &QSpinBox::valueChanged, edit, take);
        // Leaving the edit puts the tip's value back over a number that was refused.
        QObject::connect(edit, &QSpinBox::editingFinished, edit, [this] { Refresh(); });
        m_showValues.push_back([this, &control, slider, edit] {
            // The slider clamps what it is given to its range; without m_showing a clamped value
            // would be written into the tip just by showing it.
            slider->setValue(m_model.GetValue(control));
            edit->setValue(m_model.GetValue(control));
            if (control.edit == 1036) { // hardness
                slider->setEnabled(m_model.IsHardnessEditable());
                edit->setEnabled(m_model.IsHardnessEditable());
            }
        });
    }
    if (page.title == BrushOptionsStrings::IDS_SIZE) {
        auto* sample = BodNamed(new QPushButton(QStringLiteral("Use Sample Size")), IDC_USE_SAMPLE_SIZE);
        grid->addWidget(sample, row++, 2);
        QObject::connect(sample, &QPushButton::clicked, sample, [this] {
            m_model.UseSampleSize();
            Refresh();
        });
        // Once the sample size has been taken the two sizes agree, and the next Refresh disables
        // the button.
        m_showValues.push_back([this, sample] { sample->setEnabled(m_model.CanUseSampleSize()); });
    }
    for (const BrushControllerControl& control : page.controllers) {
        grid->addWidget(new QLabel(QString::fromUtf8(control.label).remove('&')), row, 0);
        auto* combo = BodNamed(new QComboBox, control.combo);
        // The position in the combo is the controller's value, so kControllerNames needs an entry
        // for each value up to Fade. The first item added makes itself current, which is why the
        // signal is connected only after the loop.
        for (int i = 0; i < CBrushOptionsModel::ControllerCount(control); ++i)
            combo->addItem(QString::fromStdString(BrushOptionsStrings::Text(BrushOptionsStrings::kControllerNames[i])));
        grid->addWidget(combo, row++, 1);
        QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [this, &control](int index) {
            if (m_showing) return;
            m_model.SetControllerIndex(control, index);
            Refresh();
        });
        QSpinBox* fade = nullptr;
        // An id of 0 means that the quantity has no fade edit; fade then stays null and the
        // closure below skips it.
        if (control.fadeEdit) {
            grid->addWidget(new QLabel(QStringLiteral("Fade:")), row, 0);
            fade = BodNamed(new QSpinBox, control.fadeEdit);
            fade->setRange(0, kBrushFadeMaximum);
            fade->setSuffix(QStringLiteral(" Steps"));
            grid->addWidget(fade, row++, 1);
            QObject::connect(fade, &QSpinBox::valueChanged, fade, [this, &control](int steps) {
                if (!m_showing && m_model.SetFade(control, steps)) Refresh();
            });
        }
        m_showValues.push_back([this, &control, combo, fade] {
            // An index of -1 leaves the combo blank when the tip's controller is not in its list.
            combo->setCurrentIndex(m_model.GetControllerIndex(control));
            if (fade) {
                fade->setValue(m_model.GetFade(control));
                fade->setEnabled(m_model.IsFadeEnabled(control));
            }
        });
    }
    for (const BrushCheckControl& control : page.checks) {
        auto* check = BodNamed(new QCheckBox(QString::fromUtf8(control.label).remove('&')), control.id);
        grid->addWidget(check, row++, 0, 1, 3);
        QObject::connect(check, &QCheckBox::toggled, check, [this, &control](bool on) {
            if (!m_showing) m_model.SetCheck(control, on);
        });
        m_showValues.push_back([this, &control, check] { check->setChecked(m_model.GetCheck(control)); });
    }
    // row is now one past the last line used; stretching that empty line takes up the spare height
    // and keeps the controls at the top.
    grid->setRowStretch(row, 1);
    return widget;
}

void CBrushOptionsDlg::Refresh()
{
    // The setters below raise the same signals as the user does. Without the flag they would write
    // to the model and call Refresh again from within this loop.
    m_showing = true;
    for (const auto& show : m_showValues) show();
    m_showing = false;
    if (m_preview) m_preview->update();
}

void RegisterBrushOptionsDialog()
{
    CBrushOptionsDlg::InstallTemplate();
    CImageListOptionsDlg::InstallTemplate();
    // The dialog works directly on the tip it is given, so edits are already in it when the dialog
    // is cancelled. The result tells the caller whether to keep them.
    GetBrushToolLink().editTip = [](VirUVBrushTip& tip) {
        CBrushOptionsDlg dialog{Kernel::CPtr<VirUVBrushTip>(&tip)};
        return dialog.DoModal() == IDOK;
    };
}
