#pragma once
// What a "Do It For Me" script can ask the program to do, each step already read from its
// words: the parser calls one of these per step, the program's side carries them out.
#include "platform/win/WinTypes.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// An adjustment layer a script adds, with the values it gave (none: the kind's defaults).
struct DoItAdjustment {
    enum class Kind { BlackAndWhiteFilm, ChannelMixer, Curves, ColourBalance, BrightnessContrast, Vibrance, GradientMap, Hsl, SelectiveColour };
    struct GradientStop {
        double position = 0; // 0..1, from per cent
        DWORD colour = 0;    // 0xAABBGGRR, opaque
    };
    Kind kind = Kind::BrightnessContrast;
    bool filled = false;               // values given; otherwise the defaults
    std::vector<int> values;           // film: 7 percentages, tint, hue, saturation; HSL: hue, saturation, lightness
    std::vector<int> balanceLevels;    // colour balance: 9 levels, slider-major
    int preserveLightness = 0;         // colour balance
    bool monochrome = false;           // channel mixer
    std::vector<std::pair<double, double>> knots; // curves, 0..1
    std::vector<GradientStop> stops;   // gradient map, first to last colour
};

// An effect filter a script applies, with the values it gave.
struct DoItFilter {
    enum class Kind { GaussianBlur, UnsharpMask, AddNoise, LensVignette };
    Kind kind = Kind::GaussianBlur;
    bool filled = false;
    double radius = 0, amount = 0; // blur radius; unsharp mask amount (a fraction) and radius
    int threshold = 0, level = 0, intensity = 0, midpoint = 0;
};

class DoItSteps {
public:
    virtual ~DoItSteps() = default;
    // A command sent to the main window as a menu choice is.
    virtual void Send(UINT command) = 0;
    // A step the program cannot take: the user is told, the script goes on.
    virtual void Unknown() = 0;
    // A gradient map whose colour count does not match its values (reported, then the default).
    virtual void ReportMismatch() = 0;

    virtual void CreateLayer(const std::string& name) = 0;
    virtual void DuplicateLayer(const std::string& name) = 0;
    virtual void AddAdjustmentLayer(const DoItAdjustment& adjustment) = 0;
    virtual void AddMask(bool revealAll) = 0;
    virtual void SetLayerOpacity(int opacity) = 0;
    virtual void SetLayerBlendMode(int mode) = 0;
    virtual void ConvertToFilterLayer() = 0;
    // Only with an active layer: the outline effect switched on when asked, then the dialog.
    virtual void ShowLayerEffects(bool outline) = 0;
    virtual void SetForeground(COLORREF colour) = 0;
    virtual void ApplyFilter(const DoItFilter& filter) = 0;

    // The current tool's settings; each does nothing when that tool is not of the kind.
    virtual void SetBrushSize(int diameter) = 0; // 1..500
    virtual void SetToolBlendMode(int mode) = 0;
    virtual void SetToolOpacity(int opacity) = 0; // 0..100
    virtual void UseAllLayers() = 0;
    virtual void AddBrushCategory() = 0;
    virtual void SetPickupSample(int size) = 0;
    virtual void SetDodgeRange(int range) = 0;
    virtual void SetFreehandFeather(int feather) = 0;
};
