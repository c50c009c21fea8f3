#pragma once
// ManageAreasDlg ("Manage Areas"): the mask groups' names in a list where the user moves,
// renames and deletes the masks. The first name, the group acting on the whole picture, stays
// first and keeps its name. After OK the names come out in their new order with the position
// each had when the dialog opened.
#include "src/corvane/workspace/ColourDialog.h"

#include <functional>
#include <string>
#include <vector>

namespace OndixCorvane {

class ManageAreasDlg : public CColourDialog {
public:
    static constexpr UINT IDD = 1159;
    static constexpr UINT IDC_LIST = 1061;
    static constexpr UINT IDC_MOVE_UP = 1077;
    static constexpr UINT IDC_MOVE_DOWN = 1078;
    static constexpr UINT IDC_RENAME = 1082;
    static constexpr UINT IDC_DELETE = 1016;

    explicit ManageAreasDlg(QWidget* parent);
    static void InstallTemplates();

    void SetNames(const std::vector<std::string>& names);
    const std::vector<std::string>& GetNames() const { return m_names; }
    // The position each name had when the dialog opened, in the names' order.
    const std::vector<int>& GetOrder() const { return m_order; }
    // The new position of the name that was at position at opening; -1 when it was deleted.
    int NewPosition(int position) const;

    // Row operations on the selected row, as the buttons do them; false when the rule forbids.
    bool MoveUp();
    bool MoveDown();
    bool Delete();
    // A new name for the selected row: refused when another row has it.
    bool Rename(const std::string& name);

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    int Selected() const;
    void Select(int row);
    void Swap(int row);
    void FillList();
    void UpdateButtons();
    void OnRename();

    std::vector<std::string> m_names;
    std::vector<int> m_order;
};

// The rename box: a name, which OK takes unless the check refuses it.
class RenameAreaDlg : public CColourDialog {
public:
    static constexpr UINT IDD = 1160;
    static constexpr UINT IDC_PROMPT = 1001;
    static constexpr UINT IDC_NAME = 1048;

    RenameAreaDlg(std::string name, std::function<bool(const std::string&)> accepts, QWidget* parent);
    const std::string& GetName() const { return m_name; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    std::string m_name;
    std::function<bool(const std::string&)> m_accepts;
};

} // namespace OndixCorvane
