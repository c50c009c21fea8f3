#pragma once
// CColourSettings: the colour-management values of the registry section "Colour Management":
// one profile file name and one on/off switch per profile kind, and "DCS Method" (0 off, 1
// colour management on). Kinds: 0 screen, 1 PDF RGB, 2 PDF CMYK, 3 bitmap RGB, 4 bitmap CMYK,
// 5 screen CMYK (a switch only), 6 screen proofing, 7 printer proofing (both proofing kinds
// share one profile), 8 printing. A missing profile value gives the kind's default file.
#include <string>

class OCRegistry;

class CColourSettings {
public:
    enum Kind { kScreen = 0, kPdfRgb, kPdfCmyk, kBitmapRgb, kBitmapCmyk, kScreenCmyk, kScreenProofing, kPrinterProofing, kPrinting };

    // Values in a registry (null: nothing is read or written).
    explicit CColourSettings(OCRegistry* registry);

    // The kind's profile (the default file when none is stored) and its switch; false, and
    // the name unchanged, for a kind without a profile.
    bool GetColourProfile(int kind, std::string& fileName) const;
    // False for a kind without a profile value.
    bool SetColourProfile(int kind, const std::string& fileName);
    bool IsColourProfileEnabled(int kind) const;
    // False for a kind without a switch.
    bool SetColourProfileEnabled(int kind, bool on);
    int GetDcsMethod() const;
    bool SetDcsMethod(int method);

private:
    OCRegistry* m_registry;
};
