#pragma once
// CPublishPDFSettings: what one PDF publish writes: the output path, the compatibility level
// (or PDF/X conformance), how the file opens, the printer's marks, and the passwords and
// permissions of its security.
#include "platform/gdi/pdf/PDFSettings.h"
#include "src/print/PrepressMarks.h"

#include <filesystem>
#include <string>

class CPublishPDFSettings : public OndixGDI::PDFSettings {
public:
    enum Compatibility { Acrobat4 = 0, Acrobat5, Acrobat6, PdfX1, PdfX1a };

    std::filesystem::path m_outputPath;
    int m_compatibility = Acrobat5;
    bool m_fitPage = false;
    bool m_fitWidth = false;
    bool m_preview = false;
    PrepressMarkOptions m_marks;
    bool m_openPasswordRequired = false;
    bool m_masterPasswordRequired = false;
    std::string m_openPassword;
    std::string m_masterPassword;
    bool m_noPrinting = false;
    bool m_noModification = false;
    bool m_noCopying = false;
    bool m_noCommentEditing = false; // no editing of comments and form fields

    bool IsPdfX() const { return m_compatibility == PdfX1 || m_compatibility == PdfX1a; }
    // Pictures and colours go out in CMYK: always for PDF/X.
    bool IsCmykOutput() const { return IsPdfX() || m_colourSpace == CMYK; }
};
