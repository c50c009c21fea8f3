#pragma once
// The "Publish PDF" sheet: the General page (how the file opens, preview, compatibility,
// colour space, destination profile, printer's marks) and the Security page (passwords and
// permissions) over CPublishPDFSheetModel, with OK, Cancel and Help (topic 22). OK stores the
// choices unless the model refuses it, which it says in a message.
#include "src/dialogs/publishpdf/PublishPDFSheetModel.h"

#include <QDialog>
#include <QWidget>

#include <array>

class CPrepressLb;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;

class CPDFGeneralPage : public QWidget {
public:
    explicit CPDFGeneralPage(CPublishPDFSheetModel& model, QWidget* parent = nullptr);
    // Shows the model's values.
    void Reload();

    QCheckBox* m_fitPage;
    QCheckBox* m_fitWidth;
    QCheckBox* m_preview;
    QComboBox* m_compatibility;
    QComboBox* m_colourSpace;
    QComboBox* m_destination;
    CPrepressLb* m_marks;

private:
    // The marks list's ticks go to the model.
    void TakeMarks();

    CPublishPDFSheetModel& m_model;
};

class CPDFSecurityPage : public QWidget {
public:
    explicit CPDFSecurityPage(CPublishPDFSheetModel& model, QWidget* parent = nullptr);
    // Shows the model's values and which controls it enables.
    void Reload();

    QCheckBox* m_requireOpen;
    QLineEdit* m_openPassword;
    QCheckBox* m_requireMaster;
    QLineEdit* m_masterPassword;
    std::array<QCheckBox*, 4> m_permissions; // printing, modification, copying, comments and forms

private:
    CPublishPDFSheetModel& m_model;
};

class CPublishPDFSheet : public QDialog {
public:
    explicit CPublishPDFSheet(CPublishPDFSheetModel& model, QWidget* parent = nullptr);

    QTabWidget& GetTabs() const { return *m_tabs; }
    CPDFGeneralPage& GetGeneralPage() const { return *m_general; }
    CPDFSecurityPage& GetSecurityPage() const { return *m_security; }

    void accept() override;

private:
    CPublishPDFSheetModel& m_model;
    QTabWidget* m_tabs;
    CPDFGeneralPage* m_general;
    CPDFSecurityPage* m_security;
};

// Runs the sheet over the settings; true on OK (the settings and the PDF profiles stored).
// mappingTable: the program's colour mapping table (see CPublishPDFSheetModel).
bool RunPublishPDFSheet(QWidget* parent, CPublishPDFSettings& settings, const std::string& mappingTable);
