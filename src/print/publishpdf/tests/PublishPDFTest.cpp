// Publishing read back through libqpdf: the page's size with and without marks, the picture's
// colour space and samples, the security of each compatibility level, PDF/X with its output
// intent, the open action, and a document that stays as it was.
#include "platform/common/OCRegistry.h"
#include "platform/gdi/colour/testing/TestProfiles.h"
#include "platform/testing/ScratchFolder.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/print/publishpdf/PublishPDF.h"

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <fstream>
#include <iterator>

namespace {

// Members are built from top to bottom and destroyed in reverse, so their order matters: the
// registry file lies in the scratch folder, colours points at the registry, and the folder has to
// outlive both.
struct PublishPDFTest : ::testing::Test {
    ScratchFolder folder{"publish-pdf"};
    OCRegistry registry{folder / "user.settings", false};
    CColourSettings colours{&registry};
    std::filesystem::path target = folder / "published.pdf", press = folder / "press.icc";
    CTavrinDoc document;
    CPublishPDFSettings settings;

    // The checks here and in the helpers that return a value are EXPECT, because the ASSERT macros
    // can only leave a function that returns void.
    PublishPDFTest()
    {
        EXPECT_TRUE(SaveTestCmykProfile(press));
        colours.SetColourProfile(CColourSettings::kPdfCmyk, press.string());
        document.SetSize(CSize(1000, 500));
        // 1000 by 500 pixels at 100 dpi make 10 by 5 inches, which is 720 by 360 points at 72 to
        // the inch. The page boxes expected in the tests start from this size.
        document.SetResolution(100);
        document.SetTitle("Harbour");
        auto layer = std::make_unique<CLayer>();
        layer->CreateBitmap(CSize(1000, 500), ColourMode::RGB, 8, false);
        layer->GetBitmap()->Clear(0xFF0000FF); // red
        document.AddLayer(std::move(layer), true);
    }

    // Publishes with the settings as they stand at the call, to the same target each time, so a
    // later call replaces the earlier file. The publisher is handed back after Close so that a
    // test can still ask for the parameters Open set.
    std::unique_ptr<CPublishPDF> Publish()
    {
        auto publisher = std::make_unique<CPublishPDF>(document, settings, colours);
        EXPECT_TRUE(publisher->Open(target));
        EXPECT_TRUE(publisher->RenderPage());
        EXPECT_TRUE(publisher->Close());
        return publisher;
    }
    // Without a password, a file that has only a master password still opens; one with an open
    // password makes processFile throw QPDFExc.
    std::unique_ptr<QPDF> Read(const char* password = nullptr)
    {
        auto pdf = std::make_unique<QPDF>();
        pdf->processFile(target.c_str(), password);
        return pdf;
    }
    // A wrong page count is reported first; with no page at all, at() then throws and ends the
    // test instead of reading outside the vector.
    static QPDFObjectHandle Page(QPDF& pdf)
    {
        const auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
        EXPECT_EQ(pages.size(), 1u);
        return pages.at(0).getObjectHandle();
    }
    static std::vector<double> Box(QPDFObjectHandle page, const char* key)
    {
        std::vector<double> values;
        for (QPDFObjectHandle item : page.getKey(key).getArrayAsVector()) values.push_back(item.getNumericValue());
        return values;
    }
    static QPDFObjectHandle Picture(QPDF& pdf) { return Page(pdf).getKey("/Resources").getKey("/XObject").getKey("/Im0"); }
    static QPDFObjectHandle PictureKey(QPDF& pdf, const char* key) { return Picture(pdf).getDict().getKey(key); }
    // The version line stays plain text in an encrypted file, so it is read directly, with no
    // password and no parser.
    std::string Header() const
    {
        std::ifstream file(target, std::ios::binary);
        std::string line;
        std::getline(file, line);
        return line;
    }
};

} // namespace

TEST_F(PublishPDFTest, ThePageIsThePrintSizeGrownByTheMarksMarginsAndTheDocumentStaysAsItWas)
{
    struct Case {
        PrepressMarkOptions marks;
        std::vector<double> mediaBox;
    };
    // The marks are filled by position. Without marks the page is 720 by 360 points. The second
    // and last rows add 18 points on every side, giving 720 + 36 = 756 and 360 + 36 = 396; the
    // third adds 18 to the height only (378) and the fourth 18 to the width only (738).
    const Case cases[] = {
        {{}, {0, 0, 720, 360}},
        {{false, true}, {0, 0, 756, 396}},
        {{true}, {0, 0, 720, 378}},
        {{false, false, false, true}, {0, 0, 738, 360}},
        {{false, false, true}, {0, 0, 756, 396}},
    };
    // Every row overwrites the one target, so the reads after the loop see the file of the last
    // row. That row must stay last, as it is the one with the registration targets checked at the
    // end.
    for (const Case& c : cases) {
        settings.m_marks = c.marks;
        Publish();
        const auto pdf = Read();
        EXPECT_EQ(Box(Page(*pdf), "/MediaBox"), c.mediaBox);
        EXPECT_EQ(pdf->getTrailer().getKey("/Info").getKey("/Title").getUTF8Value(), "Harbour");
        EXPECT_EQ(document.GetSize(), CSize(1000, 500));
        EXPECT_EQ(document.GetResolution(), 100);
        EXPECT_FALSE(document.IsModified());
    }
    // The publisher was given colours by value, yet the switch has to show through the test's own
    // object as well.
    EXPECT_TRUE(colours.IsColourProfileEnabled(CColourSettings::kPdfRgb)) << "publishing switches PDF correction on";

    const auto pdf = Read();
    QPDFObjectHandle picture = Picture(*pdf);
    EXPECT_EQ(picture.getDict().getKey("/ColorSpace").getName(), "/DeviceRGB");
    EXPECT_EQ(picture.getDict().getKey("/Width").getIntValue(), 1000);
    EXPECT_EQ(picture.getDict().getKey("/Filter").getName(), "/FlateDecode");
    const auto samples = picture.getStreamData();
    // getStreamData undoes the Flate compression, so the size is that of the raw samples: three
    // bytes for each pixel, 1,500,000 in all.
    ASSERT_EQ(samples->getSize(), 1000u * 500 * 3);
    // Only the first pixel is looked at. The bounds leave a few steps of room for rounding in the
    // colour conversion instead of asking for exactly 255, 0, 0.
    EXPECT_GE(samples->getBuffer()[0], 250);
    EXPECT_LE(samples->getBuffer()[1] + samples->getBuffer()[2], 10) << "red stays red";
    // Registration targets: the registration colour is a separation of all inks.
    QPDFObjectHandle all = Page(*pdf).getKey("/Resources").getKey("/ColorSpace").getKey("/CSAll");
    EXPECT_EQ(all.getArrayItem(0).getName(), "/Separation");
    EXPECT_EQ(all.getArrayItem(1).getName(), "/All");
    EXPECT_EQ(all.getArrayItem(2).getName(), "/DeviceCMYK");
}

TEST_F(PublishPDFTest, EachLevelEncryptsWithItsMethodAndThePermissionsTicked)
{
    struct Case {
        int compatibility;
        bool noPrinting, noCopying;
        const char* permissions;
        int revision;
        const char* header;
    };
    // The permission words each carry a leading space and come in a fixed order, nocopy before
    // noprint. The first row forbids nothing but still expects the parameter to be set, since an
    // unset optional compares unequal to any string. The last row raises the header to 1.5 while
    // the encryption stays at revision 3.
    const Case cases[] = {
        {CPublishPDFSettings::Acrobat4, false, false, "", 2, "%PDF-1.3"},
        {CPublishPDFSettings::Acrobat5, true, false, " noprint", 3, "%PDF-1.4"},
        {CPublishPDFSettings::Acrobat6, true, true, " nocopy noprint", 3, "%PDF-1.5"},
    };
    settings.m_masterPasswordRequired = true;
    settings.m_masterPassword = "master";
    for (const Case& c : cases) {
        settings.m_compatibility = c.compatibility;
        settings.m_noPrinting = c.noPrinting;
        settings.m_noCopying = c.noCopying;
        EXPECT_EQ(Publish()->GetParameter("permissions"), c.permissions);
        EXPECT_EQ(Header(), c.header);
        // With only a master password set the file opens without one, and the permissions are then
        // read from the bits stored in the file.
        const auto pdf = Read();
        int revision = 0, p = 0;
        ASSERT_TRUE(pdf->isEncrypted(revision, p));
        EXPECT_EQ(revision, c.revision) << "R2 is 40-bit RC4, R3 128-bit";
        EXPECT_EQ(pdf->allowPrintHighRes(), !c.noPrinting);
        EXPECT_EQ(pdf->allowExtractAll(), !c.noCopying);
        // No row forbids modification or comment editing, so these two must stay allowed whatever
        // the other switches do.
        EXPECT_TRUE(pdf->allowModifyOther());
        EXPECT_TRUE(pdf->allowModifyAnnotation());
        EXPECT_TRUE(Read("master")->ownerPasswordMatched());
    }

    // The settings still hold the last row's values, with printing and copying forbidden. With the
    // master password no longer required, those switches must have no effect: no permissions
    // parameter is set, and the file opened with its own password allows printing.
    settings.m_openPasswordRequired = true;
    settings.m_openPassword = "open";
    settings.m_masterPasswordRequired = false;
    const auto publisher = Publish();
    EXPECT_FALSE(publisher->GetParameter("permissions"));
    EXPECT_THROW(Read(), QPDFExc) << "no way in without the open password";
    EXPECT_TRUE(Read("open")->allowPrintHighRes());
}

TEST_F(PublishPDFTest, PdfXIsCmykWithTheOutputIntentAndNeverEncrypted)
{
    settings.m_compatibility = CPublishPDFSettings::PdfX1a;
    // RGB and every security setting are asked for on purpose: PDF/X has to override the colour
    // space and drop both passwords and the permissions.
    settings.m_colourSpace = CPublishPDFSettings::RGB;
    settings.m_openPasswordRequired = settings.m_masterPasswordRequired = true;
    settings.m_openPassword = settings.m_masterPassword = "secret";
    settings.m_noPrinting = true;
    settings.m_marks.cropMarks = true;
    const auto publisher = Publish();
    EXPECT_FALSE(publisher->GetParameter("userpassword"));
    EXPECT_FALSE(publisher->GetParameter("masterpassword"));
    EXPECT_FALSE(publisher->GetParameter("permissions"));
    EXPECT_EQ(publisher->GetParameter("pdfx"), "PDF/X-1a:2001");
    EXPECT_EQ(Header(), "%PDF-1.3");

    const auto pdf = Read();
    EXPECT_FALSE(pdf->isEncrypted());
    EXPECT_EQ(PictureKey(*pdf, "/ColorSpace").getName(), "/DeviceCMYK");
    const auto inks = Picture(*pdf).getStreamData();
    ASSERT_EQ(inks->getSize(), 1000u * 500 * 4);
    // The bytes of a pixel run cyan, magenta, yellow, black, so 1 and 2 are the inks that make
    // red. Their sum can reach 510; 300 leaves room for what the profile does.
    EXPECT_GT(inks->getBuffer()[1] + inks->getBuffer()[2], 300) << "red is magenta and yellow";
    QPDFObjectHandle info = pdf->getTrailer().getKey("/Info");
    // The two keys differ by design: the version names the PDF/X-1 family, the conformance the
    // stricter 1a form.
    EXPECT_EQ(info.getKey("/GTS_PDFXVersion").getUTF8Value(), "PDF/X-1:2001");
    EXPECT_EQ(info.getKey("/GTS_PDFXConformance").getUTF8Value(), "PDF/X-1a:2001");
    EXPECT_EQ(info.getKey("/Trapped").getName(), "/False");
    QPDFObjectHandle intent = pdf->getRoot().getKey("/OutputIntents").getArrayItem(0);
    EXPECT_EQ(intent.getKey("/S").getName(), "/GTS_PDFX");
    EXPECT_EQ(intent.getKey("/OutputConditionIdentifier").getUTF8Value(), "CGATS TR 001");
    std::ifstream file(press, std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    const std::string profile((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto embedded = intent.getKey("/DestOutputProfile").getStreamData();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(embedded->getBuffer()), embedded->getSize()), profile) << "the CMYK profile in use";
    // The box holds two corners, not a corner and a size: the crop marks take 18 points on each
    // side, so the picture runs from 18 to 18 + 720 = 738 and from 18 to 18 + 360 = 378.
    EXPECT_EQ(Box(Page(*pdf), "/TrimBox"), (std::vector<double>{18, 18, 738, 378})) << "the picture inside the marks";
}

TEST_F(PublishPDFTest, TheFileOpensFittedAsAskedAndAFolderThatIsNotThereWritesNothing)
{
    settings.m_fitPage = true;
    Publish();
    QPDFObjectHandle action = Read()->getRoot().getKey("/OpenAction");
    EXPECT_EQ(action.getArrayItem(1).getName(), "/Fit");
    // Fit page is switched off first, so that the second file is decided by fit width alone.
    settings.m_fitPage = false;
    settings.m_fitWidth = true;
    Publish();
    action = Read()->getRoot().getKey("/OpenAction");
    EXPECT_EQ(action.getArrayItem(1).getName(), "/FitH");
    // /FitH takes the height shown at the top of the window; without marks that is the page's full
    // 360 points.
    EXPECT_EQ(action.getArrayItem(2).getNumericValue(), 360);

    // After a failed Open the later calls must fail as well, and none of the three may create the
    // missing folder.
    CPublishPDF publisher(document, settings, colours);
    EXPECT_FALSE(publisher.Open(folder / "missing" / "published.pdf"));
    EXPECT_FALSE(publisher.RenderPage());
    EXPECT_FALSE(publisher.Close());
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}
