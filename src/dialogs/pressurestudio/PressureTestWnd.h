#pragma once
// CPressureTestWnd: the test pad of the pressure dialog. Strokes drawn on it with the pen or
// the mouse are rows of discs whose radius follows the pressure the pad is told (5 pixels at
// full pressure), in the colour of the pen end, and fade to white after they end. While a
// calibration runs the pad measures the mean pressure of the strokes.
#include "platform/ui/Wnd.h"
#include "src/dialogs/pressurestudio/TestPadModel.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <functional>

class CDialog;

class CPressureTestWnd : public QWidget, public CWnd {
public:
    static constexpr int kFadeMilliseconds = 50;

    // pressure: the pressure of the next dab; colour: the colour of the pen end in use.
    CPressureTestWnd(std::function<double(bool calibrating)> pressure, std::function<QColor()> colour);
    bool CreateFromPlaceholder(CDialog& dialog, UINT id);

    // One step of the stroke in progress at the pointer; nothing without a stroke.
    void AddDab();
    CTestPadModel& Model() { return m_model; }
    void StartFading() { m_fade.start(); }
    void StopFading() { m_fade.stop(); }
    // One fade step of the finished strokes.
    void FadeStep();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void AddDabAt(QPointF centre);
    // The stroke in progress with its white made transparent.
    QImage StrokeOverlay() const;

    std::function<double(bool)> m_pressure;
    std::function<QColor()> m_colour;
    CTestPadModel m_model;
    QImage m_canvas;
    QImage m_stroke;
    QTimer m_fade;
    bool m_drawing = false;
    bool m_hasLastDab = false;
    QPointF m_lastCentre;
    double m_lastRadius = 0;
};
