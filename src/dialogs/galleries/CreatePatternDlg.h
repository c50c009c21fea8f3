#pragma once
// CCreatePatternDlg ("Create Pattern"): asks in which of the pattern gallery's writable
// categories a new pattern goes. When the user has none, "My Patterns" is made first.
#include "src/dialogs/base/LXBaseDialog.h"

#include <string>
#include <utility>
#include <vector>

class CGalleryManager;

class CCreatePatternDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDD = 847;
    static constexpr UINT IDC_CATEGORY = 1407;

    // One entry of the category list: the group's name and its index in the manager.
    using Category = std::pair<std::string, int>;

    explicit CCreatePatternDlg(QWidget* parent = nullptr);
    static void InstallTemplate();

    // The writable groups of the manager sorted by name, made sure to hold at least one
    // ("My Patterns", written at once); chosen becomes the group last shown when it is
    // writable, else the first writable group.
    static std::vector<Category> WritableCategories(CGalleryManager& manager, int& chosen);

    // The chosen group's index in the pattern manager.
    int m_category = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    std::vector<Category> m_categories;
};

// Makes Create Pattern ask for the category in this dialog and add its picture there.
void InstallCreatePatternDialog();
