#pragma once
// CFileNameFormatDlg ("File Name Format"): the window of CFileNameFormatModel. The caller
// gives it a copy of a template and, on OK, takes the edited one back.
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/dialogs/filenameformat/FileNameFormatModel.h"

#include <string>

class QValidator;

class CFileNameFormatDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDD = 1034;
    static constexpr UINT IDC_TOKENS = 1911;
    static constexpr UINT IDC_FORMAT = 1912;
    static constexpr UINT IDC_ADD = 1007;
    static constexpr UINT IDC_REMOVE = 1012;
    static constexpr UINT IDC_PARAMETER_LABEL = 1087;
    static constexpr UINT IDC_PARAMETER = 1914;
    static constexpr UINT IDC_SAMPLE = 1913;

    explicit CFileNameFormatDlg(const CBatchConvertFileNameFormat& format, QWidget* parent = nullptr);

    const CBatchConvertFileNameFormat& GetFormat() const { return m_model.GetFormat(); }
    // The caption in place of the template's (the print studio's "Label Format").
    void SetTitle(const std::string& title) { m_title = title; }

protected:
    BOOL OnInitDialog() override;

private:
    void OnAdd();
    void OnRemove();
    void OnFormatSelected();
    void OnParameterEdited();
    // The format list, the parameter controls and the sample from the model.
    void ShowFormat();
    void ShowParameterAndSample();
    DECLARE_MESSAGE_MAP()

    CFileNameFormatModel m_model;
    std::string m_title;
    QValidator* m_digitsOnly = nullptr; // the parameter edit's while it shows a start number
    bool m_showing = false; // the lists are being refilled: their notifications are the dialog's own
};
