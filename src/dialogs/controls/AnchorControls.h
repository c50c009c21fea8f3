#pragma once
// The small controls of the canvas size and contour dialogs: CCheckBoxThin (a thin check box
// that checks itself on a press), CCanvasSizeCtrl (the anchor picker: nine thin check boxes
// round a preview of the document placed by the anchor), CHelpButton (a plain push button)
// and CHyperLink (a static text drawn as an underlined link that tells its parent of a click).
#include "platform/ui/dialog/DialogControls.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <memory>

class CTavrinDoc;

class CCheckBoxThin : public CButton {
public:
    explicit CCheckBoxThin(QWidget* parent = nullptr) : CButton(parent, ButtonKind::CheckBox) {}

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent*) override {}
    void mouseDoubleClickEvent(QMouseEvent*) override {}
};

constexpr UINT ID_ANCHOR_BUTTON = 173;

class CCanvasSizeCtrl : public QWidget, public CWnd {
public:
    explicit CCanvasSizeCtrl(QWidget* parent = nullptr);
    ~CCanvasSizeCtrl() override;

    // Set before Create: the document to preview (may be null) and the starting anchor.
    CTavrinDoc* m_document = nullptr;
    int m_anchor = 1;

    void Create(const CRect& rect, QWidget* parent, UINT id);
    // Row × 3 + column of the first checked button; -1 with none.
    int GetAnchor() const;
    CCheckBoxThin& GetButton(int anchor) { return *m_buttons[size_t(anchor)]; }
    const QImage& GetPreview() const { return m_preview; }
    QImage Render() const;

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Layout();
    void BuildPreview();

    std::array<std::unique_ptr<CCheckBoxThin>, 9> m_buttons;
    QImage m_preview;
};

class CHelpButton : public CButton {
public:
    using CButton::CButton;
};

class CHyperLink : public CStatic {
public:
    explicit CHyperLink(QWidget* parent = nullptr);
    void SetLinkColour(COLORREF colour);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
