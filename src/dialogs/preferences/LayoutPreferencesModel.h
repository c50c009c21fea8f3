#pragma once
// CLayoutPreferencesModel: the ruler unit, the snap grid (spacings in that unit,
// subdivisions, colour) and the pixel grid (colour, opacity). Every change shows in the open
// views at once; a change of the edits is also stored, a change of a colour or of the unit
// only when the page ends with OK; Cancel stores what the page found.
#include "src/dialogs/preferences/PreferenceViews.h"
#include "src/settings/Preferences.h"

#include <string>
#include <vector>

class CLayoutPreferencesModel {
public:
    struct Values {
        int units = 7;
        float spacingX = 10.0f;
        float spacingY = 10.0f;
        int subdivisionsX = 1;
        int subdivisionsY = 1;
        COLORREF snapColour = 0;
        COLORREF pixelColour = 0;
        int pixelOpacity = 100;
    };
    static constexpr double kMinSpacing = 0.1;
    static constexpr double kMaxSpacing = 1000.0;
    static constexpr int kMinCount = 1;
    static constexpr int kMaxCount = 100;
    // The unit edits' kinds: whole numbers, three decimals.
    static constexpr int kWholeNumbers = 12;
    static constexpr int kThreeDecimals = 13;

    // Pixels, inches, centimetres, points, percent.
    static const std::vector<int>& Units();

    CLayoutPreferencesModel(CPreferences& preferences, IPreferenceViews& views);

    const Values& GetValues() const { return m_values; }
    // The first unit whose name begins with the name of the current unit; -1 for none.
    int GetUnitRow() const;
    void SetUnitRow(int row);
    // The spacing edits' kind and the labels behind them.
    int GetSpacingKind() const { return m_values.units == 7 ? kWholeNumbers : kThreeDecimals; }
    std::string GetUnitLabel() const;
    void SetSnapColour(COLORREF colour);
    void SetPixelColour(COLORREF colour);
    // The edits changed: takes the values from the controls and stores them.
    void OnEditsChanged(const Values& values);

    void OnOK();
    void OnCancel();

private:
    void Store() const;
    void ApplyToViews() const;

    CPreferences& m_preferences;
    IPreferenceViews& m_views;
    Values m_values;
    Values m_saved;
};
