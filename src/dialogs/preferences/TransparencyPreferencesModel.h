#pragma once
// CTransparencyPreferencesModel: the checkerboard that views show under transparent pixels:
// the square size, chosen from "Small" (8), "Medium" (16) and "Large" (32), and its two
// colours. A stored size below 1 becomes 8 at once. Every change is stored and shown in the
// open views at once; Cancel brings back what the page found.
#include "src/dialogs/preferences/PreferenceViews.h"
#include "src/settings/Preferences.h"

#include <array>

class CTransparencyPreferencesModel {
public:
    struct SizeRow {
        UINT nameId;
        int size;
    };
    static const std::array<SizeRow, 3>& Sizes();

    CTransparencyPreferencesModel(CPreferences& preferences, IPreferenceViews& views);

    // The row of the current size, else the first.
    int GetSizeRow() const;
    void SetSizeRow(int row);
    int GetSize() const { return m_size; }
    // Colour 0 or 1.
    COLORREF GetColour(int which) const { return m_colours[which]; }
    void SetColour(int which, COLORREF colour);

    void OnOK() { Apply(); }
    void OnCancel();

private:
    void Apply();

    CPreferences& m_preferences;
    IPreferenceViews& m_views;
    int m_size;
    std::array<COLORREF, 2> m_colours;
    int m_oldSize;
    std::array<COLORREF, 2> m_oldColours;
};
