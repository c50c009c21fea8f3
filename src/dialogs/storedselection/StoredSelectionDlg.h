#pragma once
// The Load Selection and Store Selection dialogs over CStoredSelectionModel: a document list,
// its channels and "Delete"; Load adds the four ways of combining, Store asks for the name of
// a new channel. CNameDlg is the one-line name prompt, also under the channel and path
// dialogs' templates.
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/dialogs/storedselection/StoredSelectionModel.h"

#include <memory>
#include <string>

class CNameDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDD = 692;
    static constexpr UINT IDC_NAME = 1410;

    CNameDlg() : CNameDlg(IDD, IDC_NAME) {}
    static void InstallTemplates();
    // A one-line name dialog of its own template: the caption and "&Name:" before the edit.
    static void InstallTemplate(UINT templateId, const std::string& caption, UINT editId);
    std::string m_name;

protected:
    CNameDlg(UINT templateId, UINT editId) : CLXBaseDialog(templateId), m_editId(editId) {}
    void DoDataExchange(CDataExchange* pDX) override;

private:
    UINT m_editId;
};

class CStoredSelectionDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDC_DOCUMENT = 1625;
    static constexpr UINT IDC_CHANNEL = 1363;
    static constexpr UINT IDC_DELETE = 1219;

    CStoredSelectionDlg(UINT templateId, CStoredSelectionModel::Kind kind, CTavrinDoc* active);
    CStoredSelectionModel& GetModel() { return *m_model; }

protected:
    BOOL OnInitDialog() override;
    void ShowChannels();

private:
    void OnDocument();
    void OnChannel();
    void OnDelete();
    DECLARE_MESSAGE_MAP()

    CStoredSelectionModel::Kind m_kind;
    CTavrinDoc* m_active;
    std::unique_ptr<CStoredSelectionModel> m_model;
};

class CLoadSelectionDlg : public CStoredSelectionDlg {
public:
    static constexpr UINT IDD = 663;
    static constexpr UINT IDC_OPERATIONS[] = {1627, 1628, 1629, 2412};

    explicit CLoadSelectionDlg(CTavrinDoc* active) : CStoredSelectionDlg(IDD, CStoredSelectionModel::Kind::Load, active) {}
    static void InstallTemplates();

    // On OK: 0 new, 1 add, 2 subtract, 3 intersect.
    int m_operation = 0;
    CTavrinDoc* m_document = nullptr;
    int m_channel = -1;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

class CSaveSelectionDlg : public CStoredSelectionDlg {
public:
    static constexpr UINT IDD = 662;

    explicit CSaveSelectionDlg(CTavrinDoc* active) : CStoredSelectionDlg(IDD, CStoredSelectionModel::Kind::Store, active) {}
    static void InstallTemplates();

    std::string m_name;
    CTavrinDoc* m_document = nullptr;

protected:
    void OnOK() override;
};

// Makes Load Selection and Store Selection open these dialogs.
void RegisterStoredSelectionDialogs();
