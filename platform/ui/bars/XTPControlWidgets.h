#pragma once
// Controls that show a widget on their bar: labels, check boxes, combo boxes, edits, sliders
// and custom controls. Each keeps its state itself, so a control not yet shown (or shown in
// no bar) can be read and set like any other; the widget follows the state and reports the
// user's changes back.
#include "platform/ui/bars/XTPControl.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>


// The common part: a widget action whose widget the subclass makes.
class CXTPWidgetControl : public CXTPControl {
    DECLARE_DYNAMIC(CXTPWidgetControl)
public:
    // The widget, made on first use.
    QWidget* GetWidget();

protected:
    virtual QWidget* CreateWidget() = 0;
    QAction* CreateAction() override;
    void OnSyncAction(QAction* action) override;
    // The widget when it exists (shown state follows the control).
    QWidget* ExistingWidget() const { return m_widget; }
    // The context of the widget's connections to the control: it goes with the control, so a
    // widget that outlives it (its bar deletes it later) no longer calls into it.
    QObject* Guard() const { return m_guard.get(); }

private:
    QPointer<QWidget> m_widget;
    std::unique_ptr<QObject> m_guard = std::make_unique<QObject>();
};

// A caption on a bar.
class CXTPControlLabel : public CXTPWidgetControl {
    DECLARE_DYNCREATE(CXTPControlLabel)
public:
    CXTPControlLabel();

protected:
    QWidget* CreateWidget() override;
    void OnSyncAction(QAction* action) override;
};

// A check box with its caption; clicking runs the control's command, whose update handler
// sets the check mark.
class CXTPControlCheckBox : public CXTPWidgetControl {
    DECLARE_DYNCREATE(CXTPControlCheckBox)
public:
    CXTPControlCheckBox();

protected:
    QWidget* CreateWidget() override;
    void OnSyncAction(QAction* action) override;
};

// A drop-down list; choosing an item selects it and runs the control's command. With a
// caption style its caption stands before the list.
class CXTPControlComboBox : public CXTPWidgetControl {
    DECLARE_DYNCREATE(CXTPControlComboBox)
public:
    CXTPControlComboBox();

    virtual int AddString(const std::string& text);
    int InsertString(int index, const std::string& text);
    bool DeleteString(int index);
    virtual void ResetContent();
    int GetCount() const { return int(m_items.size()); }
    // The index of the first item that starts with the text (without regard to case),
    // searching after index after (-1: from the start); -1 when none does.
    int FindString(int after, const std::string& text) const;
    std::string GetLBText(int index) const;
    bool SetItemData(int index, std::uintptr_t data);
    std::uintptr_t GetItemData(int index) const;
    virtual int GetCurSel() const { return m_curSel; }
    // Selects an item (-1: none); false for an index outside the list.
    virtual bool SetCurSel(int index);
    // Whether the list is open.
    bool GetDroppedState() const;
    int GetDropDownWidth() const { return m_dropDownWidth; }
    void SetDropDownWidth(int width);
    // An editable box: the user may type into it. Enter runs the control's command with the
    // text typed; a choice from the list puts the item's text into the box and runs it.
    void SetEditable(bool editable);
    bool IsEditable() const { return m_editable; }
    // The text in the box (the chosen item's in a box that is not editable).
    std::string GetEditText() const;
    // Shows a text in the box; when the whole old text was selected, the whole new one is.
    void SetEditText(const std::string& text);
    // Whether the box has the keyboard focus (update handlers leave its text alone then).
    bool HasFocus() const;

    void Copy(const CXTPControl* source, bool recursive = false) override;

protected:
    QWidget* CreateWidget() override;
    void OnSyncAction(QAction* action) override;
    // The list's widget once the control's widget exists.
    QComboBox* GetComboWidget() const { return m_combo; }

private:
    struct Item {
        std::string text;
        std::uintptr_t data = 0;
    };
    void SyncItems();
    void SyncEditText();
    // The list's widget takes or drops the edit field as the control is editable.
    void SetUpEditing();

    std::vector<Item> m_items;
    int m_curSel = -1;
    int m_dropDownWidth = 0;
    bool m_editable = false;
    std::string m_editText;
    QPointer<QComboBox> m_combo;
    QPointer<QLabel> m_label;
};

// A one-line text field; Enter runs the control's command.
class CXTPControlEdit : public CXTPWidgetControl {
    DECLARE_DYNCREATE(CXTPControlEdit)
public:
    CXTPControlEdit();

    std::string GetEditText() const { return m_text; }
    void SetEditText(const std::string& text);
    // Whether the field has the keyboard focus (update handlers leave it alone then).
    bool HasFocus() const;

    void Copy(const CXTPControl* source, bool recursive = false) override;

protected:
    QWidget* CreateWidget() override;
    void OnSyncAction(QAction* action) override;
    // Called when the user changed the text and committed it.
    virtual void OnTextCommitted(const std::string& text);

private:
    std::string m_text;
};

// A horizontal slider.
class CXTPControlSlider : public CXTPWidgetControl {
    DECLARE_DYNCREATE(CXTPControlSlider)
public:
    // Scroll codes of OnScroll.
    static constexpr int kLineUp = 0, kLineDown = 1, kPageUp = 2, kPageDown = 3, kThumbTrack = 5, kEndScroll = 8;

    CXTPControlSlider();

    int GetPos() const { return m_pos; }
    void SetPos(int pos);
    void SetRange(int low, int high);
    int GetRangeMin() const { return m_min; }
    int GetRangeMax() const { return m_max; }

    void Copy(const CXTPControl* source, bool recursive = false) override;
    // A bar-control table row sets the range in its first two parameter words (low, high);
    // words that give no range leave it.
    void Init(const CRect& rect, std::span<const UINT> params) override;
    // The user moved the slider: the new position and how (a scroll code). The kit's
    // answer records the position and runs the control's command.
    virtual void OnScroll(int code, int pos);

protected:
    QWidget* CreateWidget() override;
    void OnSyncAction(QAction* action) override;

private:
    int m_pos = 0;
    int m_min = 0;
    int m_max = 100;
};

// A control around a widget that a tool or a bar makes itself; the control owns it.
class CXTPControlCustom : public CXTPWidgetControl {
    DECLARE_DYNCREATE(CXTPControlCustom)
public:
    CXTPControlCustom();
    // Takes the widget (a previous one is destroyed).
    void SetControl(QWidget* widget);
    QWidget* GetControl() const { return m_control; }

protected:
    QWidget* CreateWidget() override;

private:
    QPointer<QWidget> m_control;
};
