/*
 * Implements the bar controls that hold a Qt widget: label, check box, combo box, edit, slider and
 * a holder for a widget made elsewhere. CreateAction wraps the widget that a subclass builds in
 * CreateWidget, and OnSyncAction then copies the control's state to it. The control holds the real
 * values, so items, texts and positions can be set before a widget exists and can be copied
 * without one. User input travels the other way: in the combo box, edit and slider a widget signal
 * leads to the new value being stored and then to OnExecute, so that a command handler finds it in
 * the control.
 */
#include "platform/ui/bars/XTPControlWidgets.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QWidgetAction>

#include <algorithm>

IMPLEMENT_DYNAMIC(CXTPWidgetControl, CXTPControl)
IMPLEMENT_DYNCREATE(CXTPControlLabel, CXTPWidgetControl)
IMPLEMENT_DYNCREATE(CXTPControlCheckBox, CXTPWidgetControl)
IMPLEMENT_DYNCREATE(CXTPControlComboBox, CXTPWidgetControl)
IMPLEMENT_DYNCREATE(CXTPControlEdit, CXTPWidgetControl)
IMPLEMENT_DYNCREATE(CXTPControlSlider, CXTPWidgetControl)
IMPLEMENT_DYNCREATE(CXTPControlCustom, CXTPWidgetControl)

namespace {

QString WithoutMnemonics(const std::string& caption)
{
    QString text = QString::fromStdString(caption);
    // The character 1 stands in for a doubled marker while single ones are removed: "Cut &&
    // &Paste" ends as "Cut & Paste". Removing the markers first would lose the real ampersand.
    text.replace("&&", QChar(1));
    text.remove('&');
    text.replace(QChar(1), "&");
    return text;
}

} // namespace

// Common part.

QWidget* CXTPWidgetControl::GetWidget()
{
    // Asking for the action is what creates the widget; ExistingWidget serves callers that must
    // not create one.
    GetAction();
    return m_widget;
}

// The base version is not called, so the action's own trigger is not connected to OnExecute; each
// widget has to connect its signals itself. The action takes ownership of its default widget and
// deletes it along with itself.
QAction* CXTPWidgetControl::CreateAction()
{
    auto* action = new QWidgetAction(nullptr);
    m_widget = CreateWidget();
    action->setDefaultWidget(m_widget);
    return action;
}

// Replaces the base sync instead of extending it: text, icon and check mark of the action mean
// nothing here, and subclasses show the caption on their widget.
void CXTPWidgetControl::OnSyncAction(QAction* action)
{
    action->setVisible(IsVisible());
    action->setEnabled(GetEnabled());
    if (!m_widget) return;
    m_widget->setToolTip(QString::fromStdString(GetTooltip()));
    m_widget->setStatusTip(QString::fromStdString(GetDescription()));
    m_widget->setEnabled(GetEnabled());
    if (GetWidth() > 0) m_widget->setFixedWidth(GetWidth());
}

// Label.

CXTPControlLabel::CXTPControlLabel() { SetType(xtpControlLabel); }

QWidget* CXTPControlLabel::CreateWidget()
{
    auto* label = new QLabel;
    label->setContentsMargins(4, 0, 2, 0);
    return label;
}

void CXTPControlLabel::OnSyncAction(QAction* action)
{
    CXTPWidgetControl::OnSyncAction(action);
    if (auto* label = static_cast<QLabel*>(ExistingWidget())) label->setText(WithoutMnemonics(GetCaption()));
}

// Check box.

CXTPControlCheckBox::CXTPControlCheckBox() { SetType(xtpControlCheckBox); }

QWidget* CXTPControlCheckBox::CreateWidget()
{
    auto* box = new QCheckBox;
    // The box has already toggled itself when this runs, so the sync first puts back the recorded
    // state. The clicked signal comes from user clicks and not from setCheckState, so syncing does
    // not run the command again.
    QObject::connect(box, &QCheckBox::clicked, Guard(), [this] {
        SyncAction(); // the command's update handler decides the check mark
        OnExecute();
    });
    return box;
}

void CXTPControlCheckBox::OnSyncAction(QAction* action)
{
    CXTPWidgetControl::OnSyncAction(action);
    if (auto* box = static_cast<QCheckBox*>(ExistingWidget())) {
        box->setText(WithoutMnemonics(GetCaption()));
        box->setCheckState(GetChecked() == 2 ? Qt::PartiallyChecked : GetChecked() ? Qt::Checked : Qt::Unchecked);
    }
}

// Combo box.

CXTPControlComboBox::CXTPControlComboBox() { SetType(xtpControlComboBox); }

int CXTPControlComboBox::AddString(const std::string& text) { return InsertString(-1, text); }

// An index outside the list appends, which is how AddString uses it with -1. The selection stays
// on the same item: with item 1 selected, an insertion at 0 moves it to 2. A selection of -1 is
// below any index and stays.
int CXTPControlComboBox::InsertString(int index, const std::string& text)
{
    if (index < 0 || index > GetCount()) index = GetCount();
    m_items.insert(m_items.begin() + index, Item{text, 0});
    if (m_curSel >= index) ++m_curSel;
    SyncItems();
    return index;
}

bool CXTPControlComboBox::DeleteString(int index)
{
    if (index < 0 || index >= GetCount()) return false;
    m_items.erase(m_items.begin() + index);
    // Deleting the selected item leaves nothing selected; deleting one before it moves the index
    // down, from 3 to 2 for example, so that it still names the same item.
    if (m_curSel == index)
        m_curSel = -1;
    else if (m_curSel > index)
        --m_curSel;
    SyncItems();
    return true;
}

void CXTPControlComboBox::ResetContent()
{
    m_items.clear();
    m_curSel = -1;
    SyncItems();
}

// Finds the first item after the given one that starts with the text, ignoring case. The search
// does not wrap round: after = 2 begins at item 3, and -1 begins at the first item. An empty text
// matches the first item looked at.
int CXTPControlComboBox::FindString(int after, const std::string& text) const
{
    QString prefix = QString::fromStdString(text);
    for (int i = std::max(0, after + 1); i < GetCount(); ++i)
        if (QString::fromStdString(m_items[std::size_t(i)].text).startsWith(prefix, Qt::CaseInsensitive)) return i;
    return -1;
}

std::string CXTPControlComboBox::GetLBText(int index) const
{
    return index >= 0 && index < GetCount() ? m_items[std::size_t(index)].text : std::string();
}

bool CXTPControlComboBox::SetItemData(int index, std::uintptr_t data)
{
    if (index < 0 || index >= GetCount()) return false;
    m_items[std::size_t(index)].data = data;
    return true;
}

std::uintptr_t CXTPControlComboBox::GetItemData(int index) const
{
    // An item without data also answers 0, so the result does not tell it from an index out of
    // range.
    return index >= 0 && index < GetCount() ? m_items[std::size_t(index)].data : 0;
}

bool CXTPControlComboBox::SetCurSel(int index)
{
    // -1 is allowed and clears the selection; any other index must name an item, or the call
    // changes nothing.
    if (index < -1 || index >= GetCount()) return false;
    m_curSel = index;
    // Selecting from code does not emit activated, so no command runs.
    if (m_combo) m_combo->setCurrentIndex(index);
    return true;
}

bool CXTPControlComboBox::GetDroppedState() const
{
    return m_combo && m_combo->view()->isVisible();
}

void CXTPControlComboBox::SetDropDownWidth(int width)
{
    m_dropDownWidth = width;
    SyncAction();
}

void CXTPControlComboBox::SetEditable(bool editable)
{
    m_editable = editable;
    if (m_combo) SetUpEditing();
    SyncAction();
}

void CXTPControlComboBox::SetUpEditing()
{
    m_combo->setEditable(m_editable);
    // A combo box that is not editable has no line edit to connect to.
    if (!m_editable) return;
    // Enter runs the text as typed; the box neither keeps it as an item nor picks an item.
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    m_combo->setDuplicatesEnabled(true);
    QObject::connect(m_combo->lineEdit(), &QLineEdit::returnPressed, Guard(), [this] {
        // The text is stored before the command runs, because the handler reads it through
        // GetEditText.
        m_editText = m_combo->lineEdit()->text().toStdString();
        OnExecute();
    });
}

// For an editable box this is the text last committed, picked or set, not what is being typed;
// otherwise it is the selected item's text, empty when none is selected.
std::string CXTPControlComboBox::GetEditText() const { return m_editable ? m_editText : GetLBText(m_curSel); }

void CXTPControlComboBox::SetEditText(const std::string& text)
{
    m_editText = text;
    SyncEditText();
}

bool CXTPControlComboBox::HasFocus() const { return m_combo && m_combo->hasFocus(); }

void CXTPControlComboBox::SyncEditText()
{
    QLineEdit* edit = m_combo ? m_combo->lineEdit() : nullptr;
    const QString text = QString::fromStdString(m_editText);
    // Text under the user's cursor is not overwritten, and an equal text is left alone so that
    // cursor and selection stay.
    if (!edit || edit->hasFocus() || edit->text() == text) return;
    // The test for selected text keeps an empty line edit, whose empty selection equals its text,
    // from counting as fully selected.
    const bool allSelected = edit->hasSelectedText() && edit->selectedText() == edit->text();
    edit->setText(text);
    if (allSelected) edit->selectAll();
}

void CXTPControlComboBox::Copy(const CXTPControl* source, bool recursive)
{
    CXTPWidgetControl::Copy(source, recursive);
    if (auto* combo = dynamic_cast<const CXTPControlComboBox*>(source)) {
        m_items = combo->m_items;
        m_curSel = combo->m_curSel;
        m_dropDownWidth = combo->m_dropDownWidth;
        m_editable = combo->m_editable;
        m_editText = combo->m_editText;
        // The base copy has already synced, but with the old items; this shows the copied ones.
        SyncItems();
    }
}

QWidget* CXTPControlComboBox::CreateWidget()
{
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    m_label = new QLabel(holder);
    m_combo = new QComboBox(holder);
    // Keeps the size hint from following the length of the items.
    m_combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    layout->addWidget(m_label);
    layout->addWidget(m_combo, 1);
    // The activated signal reports choices of the user only, even when the same item is picked
    // again. Selection and text are both stored before the command runs.
    QObject::connect(m_combo, &QComboBox::activated, Guard(), [this](int index) {
        m_curSel = index;
        m_editText = GetLBText(index);
        OnExecute();
    });
    SetUpEditing();
    return holder;
}

void CXTPControlComboBox::OnSyncAction(QAction* action)
{
    CXTPWidgetControl::OnSyncAction(action);
    if (m_label) {
        bool captioned = GetStyle() == xtpButtonCaption || GetStyle() == xtpButtonIconAndCaption;
        m_label->setText(WithoutMnemonics(GetCaption()));
        m_label->setVisible(captioned && !GetCaption().empty());
        // The width set is the list's own; a caption comes on top of it.
        if (GetWidth() > 0) {
            m_combo->setFixedWidth(GetWidth());
            // The base sync has fixed the holder at the bare width, so it is widened here for the
            // caption. With a width of 100 and a label 40 wide, the box gets 100 and the holder
            // 144, the 4 being the layout's spacing. isVisibleTo is asked because isVisible would
            // be false while the holder itself is not on screen.
            ExistingWidget()->setFixedWidth(m_label->isVisibleTo(ExistingWidget())
                                                ? GetWidth() + m_label->sizeHint().width() + 4
                                                : GetWidth());
        }
    }
    SyncItems();
}

void CXTPControlComboBox::SyncItems()
{
    QComboBox* combo = m_combo;
    if (!combo) return;
    QSignalBlocker block(combo);
    // The list is refilled only when the number of items or a text differs, so that frequent syncs
    // do not tear down a list the user may have open. Item data lives in m_items alone and needs
    // no comparison.
    if (combo->count() != GetCount() || [&] {
            for (int i = 0; i < GetCount(); ++i)
                if (combo->itemText(i) != QString::fromStdString(m_items[std::size_t(i)].text)) return true;
            return false;
        }()) {
        combo->clear();
        for (const Item& item : m_items) combo->addItem(QString::fromStdString(item.text));
    }
    combo->setCurrentIndex(m_curSel);
    combo->view()->setMinimumWidth(m_dropDownWidth);
    // Selecting an item above puts that item's text into the line edit, so in an editable box
    // without the focus the recorded text has to be set last.
    if (combo->isEditable() && !combo->lineEdit()->hasFocus()) combo->lineEdit()->setText(QString::fromStdString(m_editText));
}

// Edit.

CXTPControlEdit::CXTPControlEdit() { SetType(xtpControlEdit); }

void CXTPControlEdit::SetEditText(const std::string& text)
{
    m_text = text;
    SyncAction();
}

bool CXTPControlEdit::HasFocus() const
{
    QWidget* edit = ExistingWidget();
    return edit && edit->hasFocus();
}

void CXTPControlEdit::Copy(const CXTPControl* source, bool recursive)
{
    CXTPWidgetControl::Copy(source, recursive);
    if (auto* edit = dynamic_cast<const CXTPControlEdit*>(source)) SetEditText(edit->m_text);
}

QWidget* CXTPControlEdit::CreateWidget()
{
    auto* edit = new QLineEdit;
    QObject::connect(edit, &QLineEdit::editingFinished, Guard(), [this, edit] {
        std::string text = edit->text().toStdString();
        // Qt reports the end of editing both on Enter and when the focus leaves. After Enter has
        // committed "12", leaving the field finds the same text and does not run the command
        // again.
        if (text != m_text) OnTextCommitted(text);
    });
    return edit;
}

void CXTPControlEdit::OnSyncAction(QAction* action)
{
    CXTPWidgetControl::OnSyncAction(action);
    auto* edit = static_cast<QLineEdit*>(ExistingWidget());
    // While the user types, the field is left alone; otherwise each state update would replace the
    // unfinished text with the last stored one.
    if (edit && !edit->hasFocus() && edit->text() != QString::fromStdString(m_text)) edit->setText(QString::fromStdString(m_text));
}

void CXTPControlEdit::OnTextCommitted(const std::string& text)
{
    m_text = text;
    OnExecute();
}

// Slider.

CXTPControlSlider::CXTPControlSlider() { SetType(xtpControlCustom); }

void CXTPControlSlider::SetPos(int pos)
{
    // The upper bound is raised to m_min if needed, since std::clamp requires that its low bound
    // does not exceed the high one.
    m_pos = std::clamp(pos, m_min, std::max(m_min, m_max));
    SyncAction();
}

void CXTPControlSlider::SetRange(int low, int high)
{
    m_min = low;
    // A high end below the low one shrinks the range to one value: SetRange(10, 5) gives 10 to 10,
    // and SetPos then moves the position to 10.
    m_max = std::max(low, high);
    SetPos(m_pos);
}

void CXTPControlSlider::Copy(const CXTPControl* source, bool recursive)
{
    CXTPWidgetControl::Copy(source, recursive);
    if (auto* slider = dynamic_cast<const CXTPControlSlider*>(source)) {
        m_min = slider->m_min;
        m_max = slider->m_max;
        // The range is copied first, because SetPos clamps to it.
        SetPos(slider->m_pos);
    }
}

void CXTPControlSlider::Init(const CRect& rect, std::span<const UINT> params)
{
    CXTPWidgetControl::Init(rect, params);
    // The first two parameter words are the range; fewer words, or a high end not above the low
    // one, keep the range as it is.
    if (params.size() >= 2 && params[1] > params[0]) SetRange(int(params[0]), int(params[1]));
}

void CXTPControlSlider::OnScroll(int, int pos)
{
    // The position is stored before the command runs, so a handler sees the new one. The scroll
    // code is not used here.
    m_pos = pos;
    OnExecute();
}

QWidget* CXTPControlSlider::CreateWidget()
{
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setMinimumWidth(80);
    QObject::connect(slider, &QSlider::actionTriggered, Guard(), [this, slider](int qtAction) {
        int code = kThumbTrack;
        switch (qtAction) {
        case QAbstractSlider::SliderSingleStepSub: code = kLineUp; break;
        case QAbstractSlider::SliderSingleStepAdd: code = kLineDown; break;
        case QAbstractSlider::SliderPageStepSub: code = kPageUp; break;
        case QAbstractSlider::SliderPageStepAdd: code = kPageDown; break;
        default: break;
        }
        // When actionTriggered arrives, sliderPosition is already new while value still holds the
        // old position.
        OnScroll(code, slider->sliderPosition());
        // A key step or a click beside the handle is finished at once, so the end code follows
        // directly. During a drag the handle is down, and sliderReleased sends the end code
        // instead.
        if (!slider->isSliderDown()) OnScroll(kEndScroll, slider->sliderPosition());
    });
    QObject::connect(slider, &QSlider::sliderReleased, Guard(),
                     [this, slider] { OnScroll(kEndScroll, slider->sliderPosition()); });
    return slider;
}

void CXTPControlSlider::OnSyncAction(QAction* action)
{
    CXTPWidgetControl::OnSyncAction(action);
    if (auto* slider = static_cast<QSlider*>(ExistingWidget())) {
        QSignalBlocker block(slider);
        // The range goes before the value, which Qt limits to the current range: in a new slider
        // of 0 to 99, a position of 150 set first would end at 99.
        slider->setRange(m_min, m_max);
        // A handle being dragged is not pulled back to the stored position.
        if (!slider->isSliderDown()) slider->setValue(m_pos);
    }
}

// Custom control.

CXTPControlCustom::CXTPControlCustom() { SetType(xtpControlCustom); }

void CXTPControlCustom::SetControl(QWidget* widget)
{
    // The earlier widget is deleted, so a caller must not use it afterwards; deleting null does
    // nothing.
    delete m_control.data();
    m_control = widget;
    // GetWidget makes the holder if there is none yet. Adding the widget to its layout makes it a
    // child of the holder, which then deletes it.
    if (widget) GetWidget()->layout()->addWidget(widget);
}

QWidget* CXTPControlCustom::CreateWidget()
{
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    return holder;
}
