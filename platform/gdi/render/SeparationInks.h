#pragma once
// Inks of printed marks: the registration colour, which prints on every separation plate, and
// CMYK process colours, each at a tint; and the separation draw mode, which prints one plate:
// an ink's coverage becomes grey, black where the plate prints fully.
#include "platform/win/WinTypes.h"

#include <QColor>

#include <string>

namespace OndixGDI {

struct CInkColour {
    BYTE cyan = 0, magenta = 0, yellow = 0, black = 0;
    bool registration = false;
    int tint = 100; // per cent of the full coverage

    static CInkColour Registration(int tint = 100) { return CInkColour{0, 0, 0, 0, true, tint}; }
    static CInkColour Process(BYTE c, BYTE m, BYTE y, BYTE k) { return CInkColour{c, m, y, k, false, 100}; }
};

class CDrawModeSepCMYK {
public:
    enum Plate { Cyan = 0, Yellow = 1, Magenta = 2, Black = 3 };

    // A plate (0 to 3) with its halftone screen; a frequency of 0 or less: no screen.
    CDrawModeSepCMYK(int plate, double angle, double frequency) : m_plate(plate), m_angle(angle), m_frequency(frequency) {}

    int GetPlate() const { return m_plate; }
    std::string GetPlateName() const;
    // The screen's angle (degrees) and frequency (lines an inch); false without one.
    bool GetScreen(double& angle, double& frequency) const;
    // The coverage (0 to 255) the ink puts on this plate.
    int Coverage(const CInkColour& ink) const;

private:
    int m_plate;
    double m_angle, m_frequency;
};

// The colour a device shows for the ink: on a plate its coverage as grey, else the ink's
// process colour.
QColor DeviceColour(const CInkColour& ink, const CDrawModeSepCMYK* plate);

} // namespace OndixGDI
