/*
 * Publishes a document as a one-page PDF, optionally as PDF/X or with passwords. The calls go
 * Open, RenderPage, Close: Open turns the settings into named parameters and starts the file,
 * RenderPage draws the picture and marks and builds the page objects, and Close writes a temporary
 * file and commits it. The named parameters carry choices from one step to the next. A step called
 * out of order answers false.
 */
#include "src/print/publishpdf/PublishPDF.h"

#include "platform/common/OCMessage.h"
#include "platform/common/OCReplacementFile.h"
#include "platform/gdi/colour/ColourTransform.h"
#include "platform/gdi/pdf/PDFFlate.h"
#include "platform/gdi/pdf/PDFRenderContext.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/print/publishpdf/PDFRenderer.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/QUtil.hh>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace {

using Object = QPDFObjectHandle;

constexpr const char* kOutputCondition = "CGATS TR 001";
// Output intent profiles larger than this are no profiles to embed.
constexpr std::uintmax_t kMaxProfileBytes = 16u << 20;

// qpdf expects names with their leading slash, so callers pass the bare word.
Object Name(const std::string& name) { return Object::newName("/" + name); }

Object Numbers(std::initializer_list<double> values)
{
    std::vector<Object> items;
    // Three decimals with trailing zeros trimmed; as page coordinates are thousandths of a point,
    // nothing is lost for them.
    for (double value : values) items.push_back(Object::newReal(value, 3, true));
    return Object::newArray(items);
}

// A stream of Flate-compressed bytes with the dictionary's other entries.
Object FlateStream(QPDF& pdf, std::string flate, std::map<std::string, Object> entries)
{
    Object stream = Object::newStream(&pdf);
    // The bytes are already compressed, so the filter is declared along with them and qpdf does
    // not take them for plain data.
    stream.replaceStreamData(std::move(flate), Name("FlateDecode"), Object::newNull());
    for (auto& [key, value] : entries) stream.getDict().replaceKey("/" + key, value);
    return stream;
}

// The file's bytes, or nothing when it cannot be read or is too large to be a profile.
std::string ProfileBytes(const std::filesystem::path& file)
{
    std::error_code error;
    // On failure file_size returns the largest value, which the size test also refuses. An empty
    // result makes WriteInfo leave the profile out.
    if (file.empty() || std::filesystem::file_size(file, error) > kMaxProfileBytes || error) return {};
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Text in the encoding PDF passwords use.
std::string PasswordBytes(const std::string& utf8)
{
    std::string bytes;
    // Characters that this encoding lacks become question marks.
    QUtil::utf8_to_pdf_doc(utf8, bytes, '?');
    return bytes;
}

} // namespace

// State kept between the calls: a file is present from a successful Open until Close, and hasPage
// turns true once the page has been added.
struct CPublishPDF::Impl {
    QPDF pdf;
    std::unique_ptr<OCReplacementFile> file;
    std::map<std::string, std::string> parameters;
    Object info;
    bool hasPage = false;
};

CPublishPDF::CPublishPDF(CTavrinDoc& document, const CPublishPDFSettings& settings, CColourSettings colours)
    : m_document(document), m_settings(settings), m_colours(colours), m_impl(std::make_unique<Impl>())
{
}

// Defined here because destroying the unique_ptr needs the complete Impl.
CPublishPDF::~CPublishPDF() = default;

// Setting a name again replaces its value, and values must be set before the step that reads them.
void CPublishPDF::SetParameter(const std::string& name, const std::string& value) { m_impl->parameters[name] = value; }

std::optional<std::string> CPublishPDF::GetParameter(const std::string& name) const
{
    const auto found = m_impl->parameters.find(name);
    // A parameter never set is told apart from one set to an empty string.
    return found == m_impl->parameters.end() ? std::nullopt : std::optional(found->second);
}

bool CPublishPDF::Open(const std::filesystem::path& path)
{
    static const char* const kLevels[] = {"1.3", "1.4", "1.5"};
    // Exactly one of the two is set, and later steps test for "pdfx" to tell the cases apart.
    if (m_settings.IsPdfX())
        SetParameter("pdfx", m_settings.m_compatibility == CPublishPDFSettings::PdfX1 ? "PDF/X-1:2001" : "PDF/X-1a:2001");
    else
        SetParameter("compatibility", kLevels[std::clamp(m_settings.m_compatibility, 0, 2)]);
    // PDF/X does not permit encryption, so its passwords are not even passed on.
    if (!m_settings.IsPdfX()) {
        if (m_settings.m_openPasswordRequired && !m_settings.m_openPassword.empty())
            SetParameter("userpassword", m_settings.m_openPassword);
        if (m_settings.m_masterPasswordRequired && !m_settings.m_masterPassword.empty()) {
            SetParameter("masterpassword", m_settings.m_masterPassword);
            // Lists what is forbidden. With only copying and printing barred the text is " nocopy
            // noprint"; the leading space does no harm, as Close looks for whole words between
            // spaces.
            std::string permissions;
            if (m_settings.m_noCommentEditing) permissions += "noannots";
            if (m_settings.m_noCopying) permissions += " nocopy";
            if (m_settings.m_noPrinting) permissions += " noprint";
            if (m_settings.m_noModification) permissions += " nomodify";
            SetParameter("permissions", permissions);
        }
    }
    m_impl->file = std::make_unique<OCReplacementFile>(path);
    if (!m_impl->file->IsOpen()) {
        // Without a file, RenderPage and Close both refuse to work.
        m_impl->file.reset();
        return false;
    }
    // Creates the trailer and root, which WriteInfo then fills in. The parameters must be set by
    // now too, since WriteInfo reads them.
    m_impl->pdf.emptyPDF();
    WriteInfo();
    return true;
}

void CPublishPDF::WriteInfo()
{
    QPDF& pdf = m_impl->pdf;
    // An indirect object, because the trailer refers to the info dictionary by reference.
    Object info = pdf.makeIndirectObject(Object::newDictionary());
    pdf.getTrailer().replaceKey("/Info", info);
    info.replaceKey("/Title", Object::newUnicodeString(m_document.GetTitle()));
    if (const auto pdfx = GetParameter("pdfx")) {
        info.replaceKey("/GTS_PDFXVersion", Object::newString("PDF/X-1:2001"));
        info.replaceKey("/GTS_PDFXConformance", Object::newString(*pdfx));
        // The output intent tells which printing condition the CMYK values are meant for.
        std::string profileName;
        m_colours.GetColourProfile(CColourSettings::kPdfCmyk, profileName);
        Object intent = Object::newDictionary();
        intent.replaceKey("/Type", Name("OutputIntent"));
        intent.replaceKey("/S", Name("GTS_PDFX"));
        intent.replaceKey("/OutputConditionIdentifier", Object::newString(kOutputCondition));
        intent.replaceKey("/Info", Object::newString(kOutputCondition));
        intent.replaceKey("/RegistryName", Object::newString("http://www.color.org"));
        // The profile is embedded when its bytes can be read; N is 4 for its four CMYK components.
        // Otherwise the intent names the condition only.
        if (std::string profile = ProfileBytes(OndixGDI::FindColourProfile(profileName)); !profile.empty())
            intent.replaceKey("/DestOutputProfile", FlateStream(pdf, OndixGDI::PDFFlate(profile), {{"N", Object::newInteger(4)}}));
        pdf.getRoot().replaceKey("/OutputIntents", Object::newArray({intent}));
    }
    // PDF/X wants this key with a definite True or False; it is written for other files as well.
    info.replaceKey("/Trapped", Name("False"));
    const std::string now = QUtil::qpdf_time_to_pdf_time(QUtil::get_current_qpdf_time());
    info.replaceKey("/CreationDate", Object::newString(now));
    info.replaceKey("/ModDate", Object::newString(now));
    if (m_settings.m_fitPage) SetParameter("openaction", "fitpage");
    // Comes second, so fitting the width wins when both settings are on.
    if (m_settings.m_fitWidth) SetParameter("openaction", "fitwidth");
    m_impl->info = info;
}

bool CPublishPDF::RenderPage()
{
    const double resolution = m_document.GetResolution();
    // Refuses a second page, a call before Open, and sizes or resolutions that would divide by
    // zero or leave an empty page.
    if (!m_impl->file || m_impl->hasPage || resolution <= 0 || m_document.GetWidth() <= 0 || m_document.GetHeight() <= 0) return false;
    const bool cmyk = m_settings.IsCmykOutput();
    OndixGDI::CPDFRenderContext rc(cmyk);
    // Device units are thousandths of a point. At 300 pixels an inch d is 240, so 2400 pixels
    // become 576000 units, which is 576 points or 8 inches.
    const double d = 72000.0 / resolution;
    const CSize picture(int(m_document.GetWidth() * d), int(m_document.GetHeight() * d));
    const CRect margins = GetMarkMargins(m_settings.m_marks);
    // The page grows around the picture by the margins, which leave room for the marks.
    const CSize page(picture.cx + margins.left + margins.right, picture.cy + margins.top + margins.bottom);
    // A tiny picture can truncate to zero units, so the size is tested again after scaling.
    if (picture.cx <= 0 || picture.cy <= 0 || !rc.Create(page)) return false;
    // Both profiles are switched on before the colour manager is made, because it builds the
    // output transform from these settings.
    m_colours.SetColourProfileEnabled(CColourSettings::kPdfRgb, true);
    m_colours.SetColourProfileEnabled(CColourSettings::kPdfCmyk, true);
    rc.SetColourTransform(CColourManager(&m_document, m_colours).CreateOutputTransform(cmyk));
    O2DLtGeneral view = O2DLtScale(d);
    // The margins are already in device units, so the move comes after the scaling.
    view += O2DLtTranslate(margins.left, margins.top);
    rc.SetViewTransform(view);
    CPDFRenderer renderer(m_document);
    rc.Update(renderer);
    const PrepressMarkOptions& marks = m_settings.m_marks;
    if (marks.fileInformation || marks.cropMarks || marks.registrationTargets || marks.greyscaleBar || marks.colourBar) {
        // Marks are placed in device units relative to the picture's corner, so the pixel scaling
        // is dropped and only the margin move stays. The source accordingly gives 72000 units an
        // inch.
        rc.SetViewTransform(O2DLtTranslate(margins.left, margins.top));
        DrawPageMarks(rc, MarkPageSource{picture, 72000.0, m_document.GetTitle()}, marks);
    }

    QPDF& pdf = m_impl->pdf;
    // Gathered only once picture and marks are drawn, since drawing is what fills the image list.
    // The names must be those the page content uses.
    Object xobjects = Object::newDictionary();
    for (const OndixGDI::PDFImage& image : rc.GetImages())
        xobjects.replaceKey("/" + image.name,
                            FlateStream(pdf, image.flate,
                                        {{"Type", Name("XObject")},
                                         {"Subtype", Name("Image")},
                                         {"Width", Object::newInteger(image.width)},
                                         {"Height", Object::newInteger(image.height)},
                                         {"ColorSpace", Name(image.cmyk ? "DeviceCMYK" : "DeviceRGB")},
                                         {"BitsPerComponent", Object::newInteger(8)}}));
    Object resources = Object::newDictionary();
    resources.replaceKey("/XObject", xobjects);
    if (rc.UsesRegistrationColour()) {
        // The registration colour: every ink at the tint.
        Object allInks = Object::newDictionary();
        // An exponential function with exponent 1 is a straight line from C0 to C1: a tint of 0.5
        // gives 0.5 of each of the four inks. Viewers use it where the separation itself is not
        // available.
        allInks.replaceKey("/FunctionType", Object::newInteger(2));
        allInks.replaceKey("/Domain", Numbers({0, 1}));
        allInks.replaceKey("/C0", Numbers({0, 0, 0, 0}));
        allInks.replaceKey("/C1", Numbers({1, 1, 1, 1}));
        allInks.replaceKey("/N", Object::newInteger(1));
        Object spaces = Object::newDictionary();
        spaces.replaceKey(std::string("/") + OndixGDI::CPDFRenderContext::kRegistrationSpace,
                          Object::newArray({Name("Separation"), Name("All"), Name("DeviceCMYK"), allInks}));
        resources.replaceKey("/ColorSpace", spaces);
    }
    // From thousandths of a point to the points PDF boxes are given in.
    const double width = page.cx / 1000.0, height = page.cy / 1000.0;
    Object pageObject = Object::newDictionary();
    pageObject.replaceKey("/Type", Name("Page"));
    pageObject.replaceKey("/MediaBox", Numbers({0, 0, width, height}));
    // The trim box is the picture without its margins. PDF counts upwards from the bottom, hence
    // the bottom margin. With margins of 20000 and a picture of 576000 by 720000 the box is 20,
    // 20, 596, 740.
    if (GetParameter("pdfx"))
        pageObject.replaceKey("/TrimBox", Numbers({margins.left / 1000.0, margins.bottom / 1000.0, (margins.left + picture.cx) / 1000.0,
                                                   (margins.bottom + picture.cy) / 1000.0}));
    pageObject.replaceKey("/Resources", resources);
    pageObject.replaceKey("/Contents", FlateStream(pdf, OndixGDI::PDFFlate(rc.GetContent()), {}));
    // Made indirect before it is added, so that the page tree and the open action refer to the
    // same object.
    pageObject = pdf.makeIndirectObject(pageObject);
    QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(pageObject), false);
    // FitH takes the coordinate to show at the top of the window; the page height is its upper
    // edge.
    if (const auto action = GetParameter("openaction"))
        pdf.getRoot().replaceKey("/OpenAction", *action == "fitpage" ? Object::newArray({pageObject, Name("Fit")})
                                                                     : Object::newArray({pageObject, Name("FitH"), Object::newReal(height, 3, true)}));
    m_impl->hasPage = true;
    return true;
}

bool CPublishPDF::Close()
{
    // Taken out of the state first, so the file object ends with this call on each path and a
    // second Close answers false.
    std::unique_ptr<OCReplacementFile> file = std::move(m_impl->file);
    if (!file || !m_impl->hasPage) return false;
    try {
        QPDFWriter writer(m_impl->pdf, file->GetTempPath().c_str());
        const auto pdfx = GetParameter("pdfx");
        // A minimum: qpdf raises the version when what is written needs a later one.
        writer.setMinimumPDFVersion(pdfx ? std::string("1.3") : GetParameter("compatibility").value_or("1.4"));
        const auto user = GetParameter("userpassword"), master = GetParameter("masterpassword");
        if (!pdfx && (user || master)) {
            // Padded at both ends so that each word, the first and last included, stands between
            // spaces. For " nocopy noprint" the search finds " noprint ", and printing is not
            // allowed.
            const std::string permissions = " " + GetParameter("permissions").value_or("") + " ";
            const auto allows = [&permissions](const char* word) { return permissions.find(std::string(" ") + word + " ") == std::string::npos; };
            // Without a master password the open password also guards the permissions.
            const std::string userBytes = PasswordBytes(user.value_or("")), ownerBytes = PasswordBytes(master.value_or(user.value_or("")));
            // Level 1.3 gets the older 40-bit form with its four permissions. Later levels get the
            // 128-bit form, where the three fixed true values leave accessibility, page assembly
            // and form filling allowed.
            if (GetParameter("compatibility") == "1.3")
                writer.setR2EncryptionParametersInsecure(userBytes.c_str(), ownerBytes.c_str(), allows("noprint"), allows("nomodify"),
                                                         allows("nocopy"), allows("noannots"));
            else
                writer.setR3EncryptionParametersInsecure(userBytes.c_str(), ownerBytes.c_str(), true, allows("nocopy"), true,
                                                         allows("noannots"), true, allows("nomodify"),
                                                         allows("noprint") ? qpdf_r3p_full : qpdf_r3p_none);
        }
        writer.write();
    } catch (const std::exception& error) {
        OCShowMessage(OCMessageKind::Warning, error.what());
        return false;
    }
    // Runs only after the whole PDF has been written, and its result is the result of publishing.
    return file->Commit();
}
