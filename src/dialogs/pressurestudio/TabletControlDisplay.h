#pragma once
// The pictures of a tablet's controls on the functions page: an express key, a touch ring or a
// touch strip with a row of text and a drop-down list of functions per function (one for a
// key, one per mode of a ring or strip). Each lays itself out in a rectangle of the page, draws
// itself and follows the tablet's state: a pressed key shows its active picture, a touched ring
// a pointer at the finger's angle, a touched strip a marker at the finger's height.
#include "platform/ui/dialog/DialogControls.h"
#include "platform/win/Geometry.h"
#include "src/tablet/TabletState.h"

#include <QImage>

#include <memory>
#include <string>
#include <vector>

class QPainter;

// One row of a control: its function (mode) index, where its caption goes and whether it is
// the pressed key or the current mode.
class CTabletFunction {
public:
    void SetIndex(int index) { m_index = index; }
    void SetCaption(const std::string& caption) { m_caption = caption; }
    void SetActive(bool active) { m_active = active; }
    int GetIndex() const { return m_index; }
    const std::string& GetCaption() const { return m_caption; }
    bool IsActive() const { return m_active; }
    const CRect& GetRow() const { return m_row; }
    void SetRow(const CRect& row) { m_row = row; }

private:
    int m_index = 0;
    CRect m_row;
    std::string m_caption;
    bool m_active = false;
};

class CTabletControl {
public:
    // The pen of a ring's pointer and a strip's marker, and the colour of the captions.
    static constexpr QRgb kPointerColour = 0x282828;
    static constexpr QRgb kTextColour = 0x3C3C3C;

    virtual ~CTabletControl() = default;
    void Init(int index, const QImage& active, const QImage& normal);
    void AddFunction(const CTabletFunction& row) { m_rows.push_back(row); }

    virtual void Draw(QPainter&) const {}
    // Lays the control out in the available rectangle; answers the part it uses.
    virtual CRect Layout(const CRect& available) = 0;
    // The extension's control type: 8 express key, 7 touch ring, 6 touch strip.
    virtual int GetControlType() const = 0;
    // Takes the control's state from the tablet's record; true when the picture changed.
    virtual bool UpdateState(const TabletDeviceState& tablet) = 0;
    // The part to redraw when the state changes.
    virtual CRect GetLabelRect() const = 0;

    int GetIndex() const { return m_index; }
    const CRect& GetBounds() const { return m_bounds; }
    const std::vector<CTabletFunction>& GetRows() const { return m_rows; }

protected:
    // The active picture's size; no width and the available height without one.
    CSize PictureSize(const CRect& available) const;
    void DrawCaption(QPainter& painter, const CTabletFunction& row, const CRect& box) const;
    // Fills a drop-down list with the table's names, each entry's data its row, and selects a row.
    static void FillList(CComboBox& list, const std::vector<std::string>& names, int selected);

    CRect m_bounds;
    int m_index = 0;
    QImage m_active;
    QImage m_normal;
    std::vector<CTabletFunction> m_rows;
};

class CTabletControlExpKey : public CTabletControl {
public:
    CRect Layout(const CRect& available) override;
    void Draw(QPainter& painter) const override;
    int GetControlType() const override { return 8; }
    bool UpdateState(const TabletDeviceState& tablet) override;
    CRect GetLabelRect() const override;
    // The list of express-key functions beside the caption, showing the current command's row
    // ("Tablet Default" when no row sends it).
    void CreateFunctionCombo(UINT id, QWidget* parent, int command);
    CComboBox* GetCombo() const { return m_combo.get(); }

private:
    std::unique_ptr<CComboBox> m_combo;
};

class CTabletControlTouchBase : public CTabletControl {
public:
    void SetRange(int minimum, int maximum)
    {
        m_minimum = minimum;
        m_maximum = maximum;
    }
    void SetPosition(int position) { m_position = position; }
    void SetTouching(bool touching) { m_touching = touching; }
    // The part of the range the position has reached, or false for an empty range.
    bool GetFraction(double& fraction) const;
    CRect GetLabelRect() const override;
    // One list of touch functions per row, with ids from the first on, each showing the row
    // whose increase or decrease command is that row's command (-1: none).
    void CreateModeCombos(UINT firstId, QWidget* parent, const std::vector<int>& commands);
    const std::vector<std::unique_ptr<CComboBox>>& GetCombos() const { return m_combos; }

protected:
    // Lays the rows out from the picture's right (plus a gap) and below its top (plus an offset).
    CRect LayoutRows(const CRect& available, int rowOffset, int rowHeight, int gap);
    // Follows the record: position and touching, and the current mode when the mode counts agree.
    bool UpdateFrom(const TouchControlState& state);
    void DrawRows(QPainter& painter) const;
    // The picture's rectangle at the bounds' top-left corner.
    CRect PictureRect() const;

    int m_minimum = 0;
    int m_maximum = 0;
    int m_position = 0;
    bool m_touching = false;
    std::vector<std::unique_ptr<CComboBox>> m_combos;
};

class CTabletControlTouchRing : public CTabletControlTouchBase {
public:
    CRect Layout(const CRect& available) override { return LayoutRows(available, 0, 24, 9); }
    void Draw(QPainter& painter) const override;
    int GetControlType() const override { return 7; }
    bool UpdateState(const TabletDeviceState& tablet) override;
    // The pointer from 15 to 43 pixels out from the picture's centre at the position's angle
    // (the minimum points left); false for an empty range.
    bool GetPointer(CPoint& from, CPoint& to) const;
};

class CTabletControlTouchStrip : public CTabletControlTouchBase {
public:
    CRect Layout(const CRect& available) override { return LayoutRows(available, 3, 20, 2); }
    void Draw(QPainter& painter) const override;
    int GetControlType() const override { return 6; }
    bool UpdateState(const TabletDeviceState& tablet) override;
    // The height of the marker inside the picture shrunk by 3 pixels at top and bottom; false
    // for an empty range.
    bool GetMarkerY(int& y) const;
};
