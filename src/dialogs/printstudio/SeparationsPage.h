#pragma once
// The print studio's "Separations" page: on a PostScript printer a layout prints one sheet per
// ticked plate of the process inks, each with the halftone screen of the chosen screen set.
// The plates list shows each ink's tick, colour, name, angle and frequency; "Custom" is the set
// the user edits through "Properties", and it is kept in the user's registry.
#include "src/dialogs/printstudio/PrintOptionsList.h"
#include "src/print/ScreenSets.h"

#include <QTreeWidget>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class CKPrintInfo;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

class CColourSeparationListBox : public QTreeWidget {
public:
    enum Column { Tick = 0, Ink = 1, Angle = 2, Frequency = 3 };

    explicit CColourSeparationListBox(QWidget* parent = nullptr);
    void SetPlates(const std::array<bool, 4>& plates);
    bool IsTicked(int row) const;
    // The set's angles and frequencies in the rows; none: the columns stay empty.
    void ShowSet(const ScreenSet* set);

    // A row's tick flipped by the user.
    std::function<void(int row, bool ticked)> onPlateTicked;
};

class CSingleImagePrintSeparationsDlg : public CPrintOptionsListCtrlItemDlg {
public:
    // The screen sets from the installation's and the user's registries.
    explicit CSingleImagePrintSeparationsDlg(CKPrintInfo& settings, QWidget* parent = nullptr);

    // A printer change (hint 12) decides again whether separations can be printed.
    void Refresh(long hint) override;

    QGroupBox& GetSeparationsBox() const { return *m_box; }
    CColourSeparationListBox& GetPlates() const { return *m_plates; }
    QComboBox& GetScreens() const { return *m_screens; }
    QPushButton& GetProperties() const { return *m_properties; }

private:
    // The chosen set becomes the settings' screens; "Custom" is stored for the user.
    void OnSetChosen();
    // The settings take the box's state, and lose it on a printer that is not PostScript.
    void OnSeparations();
    // The selected plate's screen edited in the screen properties dialog, for "Custom".
    void OnProperties();
    void UpdateControls();
    const ScreenSet* ChosenSet() const;

    CKPrintInfo& m_settings;
    std::vector<ScreenSet> m_sets;
    QGroupBox* m_box;
    CColourSeparationListBox* m_plates;
    QPushButton* m_properties;
    QLabel* m_screensLabel;
    QComboBox* m_screens;
};
