#pragma once
// CGalleryGroupDlg: the name dialogs of the galleries: "Category" (a name is required), and
// the item-name dialogs "New Brush", "Document Size Preset", "Colour Swatch Name" and "Tool
// Preset Name". Each has one edit, focused with its text selected on opening.
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/galleries/core/GalleryPrompts.h"

#include <string>

class CGalleryGroupDlg : public CLXBaseDialog {
public:
    explicit CGalleryGroupDlg(GalleryNameDialog kind, QWidget* parent = nullptr);

    // Installs the dialogs' templates.
    static void InstallTemplates();
    static UINT TemplateId(GalleryNameDialog kind);
    static UINT EditId(GalleryNameDialog kind);

    std::string m_name;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    GalleryNameDialog m_kind;
};
