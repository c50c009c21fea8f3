#pragma once
// CPublishPDF: writes a document as a one-page PDF file through libqpdf. Open takes the
// compatibility level (or PDF/X conformance), the passwords and the permissions as the
// writer's parameters and starts the document information; RenderPage draws the flattened
// picture and the printer's marks through the PDF render context; Close writes the file,
// encrypted by level (1.3: 40-bit RC4; 1.4 and 1.5: 128-bit RC4, since a stronger method
// would break the level chosen), and replaces the target only with the whole file. PDF/X is
// CMYK, never encrypted, and carries the "CGATS TR 001" output intent with the CMYK profile
// in use. Publishing never changes the document.
#include "src/document/doc/ColourManager.h"
#include "src/print/publishpdf/PublishPDFSettings.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class CTavrinDoc;

class CPublishPDF {
public:
    // Colours: the colour-management values read and written (the PDF profiles and their switch).
    CPublishPDF(CTavrinDoc& document, const CPublishPDFSettings& settings, CColourSettings colours = CColourManager::DefaultSettings());
    ~CPublishPDF();
    CPublishPDF(const CPublishPDF&) = delete;
    CPublishPDF& operator=(const CPublishPDF&) = delete;

    // False when the file cannot be made beside the path (nothing is written then).
    bool Open(const std::filesystem::path& path);
    // The page: the picture at the document's print size, grown by the marks' margins; false
    // when the document has no picture to publish.
    bool RenderPage();
    // Writes the file; false, with the writer's message shown, when it could not be written
    // (an earlier file at the path stays as it was).
    bool Close();

    // A writer parameter as Open set it: "compatibility", "pdfx", "userpassword",
    // "masterpassword", "permissions", "openaction"; none when it was not set.
    std::optional<std::string> GetParameter(const std::string& name) const;

private:
    struct Impl;
    void SetParameter(const std::string& name, const std::string& value);
    void WriteInfo();

    CTavrinDoc& m_document;
    const CPublishPDFSettings& m_settings;
    CColourSettings m_colours;
    std::unique_ptr<Impl> m_impl;
};
