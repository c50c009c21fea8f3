/*
 * Keeps a number within limits, shows it in a spin box and tells the site when the user changes
 * it. User input runs from UnitSpinBox through OnSpin or OnTyped, which store the value and
 * notify. Program changes run the other way, through Initialise or SetValue to OnSyncAction, which
 * writes to the box if there is one. The two font combos only fill their lists.
 */
#include "platform/ui/bars/XTPUnitEdit.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QWidgetAction>

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNCREATE(CXTPUnitEdit, CXTPWidgetControl)
IMPLEMENT_DYNCREATE(CXTPFontFaceToolBarCombo, CXTPControlComboBox)
IMPLEMENT_DYNCREATE(CXTPFontSizeToolBarCombo, CXTPControlComboBox)

// The spin box of a unit edit: steps and typed values go to the control.
class UnitSpinBox : public QDoubleSpinBox {
public:
    explicit UnitSpinBox(CXTPUnitEdit* edit) : m_edit(edit)
    {
        setKeyboardTracking(false);
        connect(this, &QDoubleSpinBox::editingFinished, this, [this] {
            // Qt emits editingFinished on Return and again on losing focus, so the comparison
            // keeps a value already stored, typed or stepped, from being reported twice.
            if (value() != m_edit->GetValue()) m_edit->OnTyped(value());
        });
    }

    // A step while a spin button is held reports the control pressed; its release reports
    // the last step again, unpressed.
    void stepBy(int steps) override
    {
        QDoubleSpinBox::stepBy(steps);
        // The mouse state tells a held spin button from a step by arrow key or wheel, which leaves
        // the control unpressed.
        m_edit->m_pressed = QApplication::mouseButtons() & Qt::LeftButton;
        m_edit->OnSpin(value());
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QDoubleSpinBox::mouseReleaseEvent(event);
        if (!m_edit->m_pressed) return;
        // Cleared before OnSpin, so a site that calls GetPressed during the notification sees the
        // release.
        m_edit->m_pressed = false;
        m_edit->OnSpin(value());
    }

private:
    CXTPUnitEdit* m_edit;
};

namespace {

// Whole-number limits show whole numbers; others one decimal.
int DecimalsFor(double lower, double upper)
{
    // Limits 0 and 100 give no decimals; 0.5 and 100 give one.
    return std::floor(lower) == lower && std::floor(upper) == upper ? 0 : 1;
}

} // namespace

CXTPUnitEdit::CXTPUnitEdit() { SetType(xtpControlEdit); }

void CXTPUnitEdit::Init(const CRect& rect, std::span<const UINT> params)
{
    CXTPWidgetControl::Init(rect, params);
    if (params.size() < 5) return;
    // The cast to int restores the sign: the word 0xFFFFFFF6 becomes -10 and not 4294967286.
    double lower = double(int(params[2]));
    double upper = double(int(params[3]));
    Initialise(lower, upper, lower, int(params[4]));
}

void CXTPUnitEdit::Initialise(double lower, double upper, double value, int unitId)
{
    // Limits may come in either order; std::clamp needs the lower one first.
    m_lower = std::min(lower, upper);
    m_upper = std::max(lower, upper);
    m_unitId = unitId;
    m_value = std::clamp(value, m_lower, m_upper);
    SyncAction();
}

void CXTPUnitEdit::SetValue(double value, bool notify)
{
    m_value = std::clamp(value, m_lower, m_upper);
    SyncAction();
    if (notify) NotifySite(XTP_CN_VALUECHANGED);
}

bool CXTPUnitEdit::HasFocus() const
{
    QWidget* widget = ExistingWidget();
    return widget && widget->hasFocus();
}

void CXTPUnitEdit::OnExecute() { NotifySite(XTP_CN_VALUECOMMITTED); }

void CXTPUnitEdit::Copy(const CXTPControl* source, bool recursive)
{
    CXTPWidgetControl::Copy(source, recursive);
    if (auto* edit = dynamic_cast<const CXTPUnitEdit*>(source))
        Initialise(edit->m_lower, edit->m_upper, edit->m_value, edit->m_unitId);
}

// Does not sync back to the box, which is where the value came from.
void CXTPUnitEdit::OnSpin(double value)
{
    m_value = std::clamp(value, m_lower, m_upper);
    NotifySite(XTP_CN_SPIN);
}

void CXTPUnitEdit::OnTyped(double value)
{
    m_value = std::clamp(value, m_lower, m_upper);
    NotifySite(XTP_CN_VALUECHANGED);
}

QWidget* CXTPUnitEdit::CreateWidget() { return new UnitSpinBox(this); }

void CXTPUnitEdit::OnSyncAction(QAction* action)
{
    CXTPWidgetControl::OnSyncAction(action);
    auto* spin = static_cast<UnitSpinBox*>(ExistingWidget());
    if (!spin) return;
    // setRange and setValue can emit valueChanged; blocking keeps a program change from looking
    // like the user's.
    QSignalBlocker block(spin);
    // Comes before setRange, which rounds the limits to the current number of decimals.
    spin->setDecimals(DecimalsFor(m_lower, m_upper));
    spin->setRange(m_lower, m_upper);
    // While the box has focus its text is left alone, so a sync does not overwrite a number being
    // typed.
    if (!spin->hasFocus()) spin->setValue(m_value);
}

void CXTPFontFaceToolBarCombo::InitFonts()
{
    ResetContent();
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    for (const QString& family : families) AddString(family.toStdString());
}

CXTPFontSizeToolBarCombo::CXTPFontSizeToolBarCombo()
{
    for (int size : {6, 8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 32, 36, 48, 60, 72, 96})
        AddString(std::to_string(size));
}
