#pragma once
// NewProfileDialog ("Add New Profile"): asks the name and the category under which the shown
// profile is kept as a favourite. The categories are those of a clan; "..." adds a new one
// through NewCategoryDlg ("Add New Category"). A name already used in the chosen category is
// kept only when the user agrees to replace that profile.
#include "platform/ui/dialog/Dialog.h"

#include <string>
#include <vector>

namespace OndixCorvane {

class ProfileClan;

class NewProfileDialog : public CDialog {
public:
    static constexpr UINT IDD = 4006;
    static constexpr UINT IDC_NAME = 1048;
    static constexpr UINT IDC_CATEGORY = 1214;
    static constexpr UINT IDC_NEW_CATEGORY = 1030;

    NewProfileDialog(const ProfileClan& clan, QWidget* parent);
    static void InstallTemplates();

    const std::string& GetProfileName() const { return m_name; }
    const std::string& GetCategoryName() const { return m_category; }
    const std::vector<std::string>& GetCategoryNames() const { return m_categories; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ChooseCategory(int index);
    void AddCategory();
    // The profile names of the chosen category (none for a category the clan lacks yet).
    void CollectProfileNames();
    void UpdateOK();

    const ProfileClan& m_clan;
    std::vector<std::string> m_categories;
    std::string m_category;
    std::string m_name;
    std::vector<std::string> m_profileNames;
};

// NewCategoryDlg ("Add New Category"): a name that none of the given names has yet.
class NewCategoryDlg : public CDialog {
public:
    static constexpr UINT IDD = 4089;
    static constexpr UINT IDC_NAME = 1048;

    NewCategoryDlg(std::vector<std::string> taken, QWidget* parent);
    const std::string& GetName() const { return m_name; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    std::vector<std::string> m_taken;
    std::string m_name;
};

} // namespace OndixCorvane
