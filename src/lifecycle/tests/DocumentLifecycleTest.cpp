/*
 * Runs opening, saving and closing end to end on real files in a scratch folder, without windows.
 * CTestPrompts stands in for the user and the message handler for the message box. A typical test
 * writes a file with an export filter, opens it through the template, saves it through
 * CDocumentFile, and then checks the document, the bytes on disk, the recorded dialogs and the
 * messages. The prompts hold scripted answers as well as the log, so tests with several rounds
 * reset them in between. The template owns the documents it returns, so a test may leave them
 * open.
 */
#include "src/lifecycle/DocumentFile.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/importexport/filters/LvxHDPhotoFilter.h"
#include "src/util/bitmap/FilterWrapper.h"

#include "platform/afx/Archive.h"
#include "platform/afx/Document.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCMessage.h"
#include "platform/gdi/filters/CodecFilter.h"
#include "platform/testing/CompoundFileWriter.h"
#include "platform/testing/ScratchFolder.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/document/layer/Layer.h"
#include "src/document/layer/SpareBitmaps.h"
#include "src/importexport/filters/LumivexFilterManager.h"
#include "src/importexport/nativeformat/OldNativeDocument.h"
#include "src/util/bitmap/MemoryBitmap.h"
#include "src/util/region/Region.h"
#include "src/document/hints/HintCodes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace {

// Answers of the user, and what was asked.
class CTestPrompts : public IDocumentPrompts {
public:
    bool AskYesNo(const std::string& question) override
    {
        // Recorded before answering, so a test can also check that nothing was asked.
        questions.push_back(question);
        return answerYes;
    }
    bool PromptForFileName(const SaveDialogRequest& request, SaveDialogResult& result) override
    {
        dialogs.push_back(request);
        // An empty path plays the Cancel button: the request is still recorded, and the result is
        // left as it was.
        if (chosen.empty()) return false;
        result.path = chosen;
        result.filter = filter;
        return true;
    }
    // Plays a cancelled dialog, so File New succeeds here only with parameters set beforehand.
    bool AskNewImage(CDocParams&) override { return false; }
    OlderFormatAnswer AskOverwriteOlderFormat() override
    {
        ++olderFormatWarnings;
        return olderFormatAnswer;
    }
    // The operations report through OCShowMessage, which the fixture records.
    void ShowMessage(OCMessageKind, const std::string&) override {}

    bool answerYes = false;
    // Overwriting is the default, so tests that are not about older files are not held up by this
    // question.
    OlderFormatAnswer olderFormatAnswer = OlderFormatAnswer::Overwrite;
    int olderFormatWarnings = 0;
    std::filesystem::path chosen;
    GUID filter; // the type selected; none: native
    std::vector<std::string> questions;
    std::vector<SaveDialogRequest> dialogs;
};

// Gives each test a template wired to scripted prompts, a recorder for reported messages and a
// folder of its own. The filter manager is the program's shared instance, so the files go through
// the real filters.
class DocumentLifecycleTest : public testing::Test {
protected:
    void SetUp() override
    {
        OCSetMessageHandler([this](OCMessageKind, std::string_view text) { messages.emplace_back(text); });
    }
    // The handler captures the fixture, so it has to be removed before the fixture is destroyed.
    void TearDown() override { OCSetMessageHandler({}); }

    std::filesystem::path Path(const std::string& name) const { return folder / name; }

    // A picture file of one colour (0xAABBGGRR) written by the format's export filter.
    std::filesystem::path WritePicture(const std::string& name, const GUID& filter, DWORD colour, CSize size = CSize(8, 6))
    {
        CMemoryBitmap bitmap;
        bitmap.CreateBitmap(size.cx, size.cy, 32, Kernel::ColourOrder::BGR, 0, true, colour);
        OndixGDI::Filter::tagExportInfo info = manager.GetDefaultExportInfo(filter);
        // Alpha is written when the colour is not fully opaque: 0x80204060 has alpha 0x80 and is
        // saved as transparent, 0xFF204060 is not.
        info.transparent = (colour >> 24) != 0xFF;
        // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
        // function that answers a path.
        EXPECT_TRUE(manager.Save(bitmap, Path(name), filter, info));
        return Path(name);
    }

    // A three-frame GIF with red, green and blue frames shown 0.1 s each.
    std::filesystem::path WriteAnimation(const std::string& name)
    {
        // These references keep the bitmaps alive while SaveAnimation reads them through the plain
        // pointers beside them.
        std::vector<Kernel::CPtr<CMemoryBitmap>> frames;
        std::vector<const Kernel::CBaseBitmap*> pointers;
        for (DWORD colour : {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u}) {
            Kernel::CPtr<CMemoryBitmap> frame(new CMemoryBitmap);
            frame->CreateBitmap(6, 4, 32, Kernel::ColourOrder::BGR, 0, true, colour);
            frames.push_back(frame);
            pointers.push_back(frame.get());
        }
        OndixGDI::Filter::tagExportInfo info = manager.GetDefaultExportInfo(OndixGDI::GUID_FilterGIF);
        // The delays are in seconds here; the opened frames report them in milliseconds, 0.1 as
        // 100.
        info.frameDelays = {0.1, 0.1, 0.1};
        EXPECT_TRUE(manager.SaveAnimation(Path(name), pointers, OndixGDI::GUID_FilterGIF, info));
        return Path(name);
    }

    // The whole file as a string, empty when it cannot be opened. Binary mode keeps the bytes as
    // they are on disk, which the signature and before-and-after checks depend on.
    static std::string Bytes(const std::filesystem::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    CLumivexFilterManager& manager = *CLumivexFilterManager::GetInstance();
    CTestPrompts prompts;
    // Holds the address of prompts, so prompts has to be declared first. Assigning a fresh
    // CTestPrompts to that member resets its answers and log while the template's pointer stays
    // good.
    CTavrinDocTemplate docTemplate{&prompts};
    std::vector<std::string> messages;
    ScratchFolder folder;
};

// Alpha 0xFF must give a layer named "Background" and alpha 0x80 one named "Layer 1". The rest of
// the document must look the same in both rounds.
TEST_F(DocumentLifecycleTest, PictureOpensAsOneLayerNamedByItsTransparency)
{
    struct Case {
        DWORD colour;
        const char* name;
    };
    for (const Case c : {Case{0xFF204060, "Background"}, Case{0x80204060, "Layer 1"}}) {
        CTavrinDoc* doc = docTemplate.OpenDocumentFile(WritePicture("open.png", OndixGDI::GUID_FilterPNG, c.colour));
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(doc->GetLayerCount(), 1);
        const CLayer* layer = doc->GetLayer(0);
        EXPECT_EQ(layer->GetName(), c.name);
        // The whole value is compared, alpha included, so a half-transparent colour must come
        // through the file without being scaled by its alpha.
        EXPECT_EQ(layer->GetPixelAt(CPoint(2, 2)), c.colour);
        EXPECT_EQ(doc->GetSize(), CSize(8, 6));
        EXPECT_FALSE(doc->IsNativeFormat());
        EXPECT_EQ(doc->GetColourMode(), ColourMode::RGB);
        EXPECT_EQ(doc->GetBackground(), CTavrinDoc::ColourBackground);
        EXPECT_EQ(doc->GetCurrentLayer(), layer);
        EXPECT_EQ(doc->GetSourceFormat().filterGuid, OndixGDI::GUID_FilterPNG);
        EXPECT_EQ(doc->GetPathName(), Path("open.png"));
        // Both rounds use the same path; the document is closed before the file is written again,
        // and the count after the loop proves that closing removed it.
        docTemplate.CloseDocument(doc);
    }
    EXPECT_EQ(docTemplate.GetDocumentCount(), 0);
}

// An opaque picture is written without alpha and opened into a layer with alpha: every pixel
// keeps its colour, across a width that is no multiple of a vector's pixels.
TEST_F(DocumentLifecycleTest, AnOpaquePictureOpensWithEveryPixelsColour)
{
    // 37 is 32 + 5, so blocks of 4, 8 or 16 pixels all leave a rest at the end of the row.
    CMemoryBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(37, 5, 32, Kernel::ColourOrder::BGR, 0, true, 0));
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            BYTE* pixel = bitmap.GetBits(CPoint(x, y));
            // No value overflows a byte: the largest are 36 * 7 = 252, 4 * 50 + 36 = 236 and 255.
            // Blue differs in each column, and within a column green differs in each row, so
            // swapped or shifted pixels are noticed.
            pixel[0] = BYTE(x * 7), pixel[1] = BYTE(y * 50 + x), pixel[2] = BYTE(255 - x * 3), pixel[3] = 0xFF;
        }
    OndixGDI::Filter::tagExportInfo info = manager.GetDefaultExportInfo(OndixGDI::GUID_FilterPNG);
    ASSERT_TRUE(manager.Save(bitmap, Path("opaque.png"), OndixGDI::GUID_FilterPNG, info));
    CTavrinDoc* doc = docTemplate.OpenDocumentFile(Path("opaque.png"));
    ASSERT_NE(doc, nullptr);
    const LockedBitmap& layer = *doc->GetLayer(0)->GetBitmap();
    // The row comparison below counts four bytes a pixel, so it needs this depth.
    ASSERT_EQ(layer.GetBitsPerPixel(), 32);
    // Rows are compared one by one because two bitmaps may pad their rows differently. The alpha
    // byte is part of the comparison.
    for (int y = 0; y < bitmap.Height(); ++y)
        ASSERT_EQ(std::memcmp(layer.GetRow(y), bitmap.GetRow(y), size_t(bitmap.Width()) * 4), 0) << "row " << y;
    docTemplate.CloseDocument(doc);
}

// The file announces an animation of three frames but holds just the ordinary picture. It must
// open as a still picture instead of being refused.
TEST_F(DocumentLifecycleTest, AnAnimatedPngOpensAsAPictureOfTheFirstFrameItDecodes)
{
    const std::filesystem::path path = WritePicture("animated.png", OndixGDI::GUID_FilterPNG, 0xFF204060);
    std::string bytes = Bytes(path);
    // An animation control chunk of three frames right after the header chunk.
    const char control[] = {0, 0, 0, 8, 'a', 'c', 'T', 'L', 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0};
    // 33 is the 8-byte PNG signature plus the 25 bytes of the header chunk: 4 for the length, 4
    // for the name, 13 of data and 4 for the checksum. The animation chunk has to come before the
    // picture data.
    bytes.insert(33, control, sizeof control);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    CTavrinDoc* doc = docTemplate.OpenDocumentFile(path);
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(doc->IsAnimated());
    ASSERT_EQ(doc->GetLayerCount(), 1);
    EXPECT_EQ(doc->GetLayer(0)->GetPixelAt(CPoint(2, 2)), 0xFF204060u);
    docTemplate.CloseDocument(doc);
}

TEST_F(DocumentLifecycleTest, ImportedPictureSavesBackAndAFailedExportIsReported)
{
    CTavrinDoc* doc = docTemplate.OpenDocumentFile(WritePicture("back.png", OndixGDI::GUID_FilterPNG, 0xFF0000FF));
    ASSERT_NE(doc, nullptr);
    // Turns the red picture green in memory, so the file on disk can show which of the two was
    // written.
    doc->GetLayer(0)->GetBitmap()->Clear(0xFF00FF00);
    doc->SetModifiedFlag(true);
    CDocumentFile file(*doc, docTemplate);
    ASSERT_TRUE(file.DoFileSave());
    EXPECT_TRUE(prompts.questions.empty() && prompts.dialogs.empty()) << "a lossless picture is written back quietly";
    EXPECT_FALSE(doc->IsModified());
    // Read through the filter manager and not through the document, so the check sees what is
    // really in the file.
    Kernel::CPtr<LockedBitmap> written = manager.LoadBitmapFile(Path("back.png"));
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->GetPixelColour(CPoint(1, 1)), 0xFF00FF00u);

    // An export that cannot write answers false and leaves the document modified.
    doc->SetModifiedFlag(true);
    messages.clear();
    // The folder does not exist, so the filter cannot create the file.
    EXPECT_FALSE(file.OnSaveDocument(Path("missing-folder") / "back.png"));
    EXPECT_TRUE(doc->IsModified());
    ASSERT_EQ(messages.size(), 1u);
    // The one message must name the file that could not be written.
    EXPECT_NE(messages[0].find("back.png"), std::string::npos);
}

// The document still remembers PNG as its source format, yet the native extension of the new name
// must decide how it is written.
TEST_F(DocumentLifecycleTest, AnImportedPictureSavedUnderANativeNameIsWrittenNatively)
{
    CTavrinDoc* doc = docTemplate.OpenDocumentFile(WritePicture("pic.png", OndixGDI::GUID_FilterPNG, 0xFF0000FF));
    ASSERT_NE(doc, nullptr);
    CDocumentFile file(*doc, docTemplate);
    ASSERT_TRUE(file.DoSave(Path("pic.Vxd"), true));
    CTavrinDoc* reopened = docTemplate.OpenDocumentFile(Path("pic.Vxd"));
    ASSERT_NE(reopened, nullptr) << "the file holds the native format, not PNG bytes";
    EXPECT_EQ(reopened->GetLayer(0)->GetBitmap()->GetPixelColour(CPoint(1, 1)), 0xFF0000FFu);
}

// A known extension in the name beats the selected type, in either direction and in any letter
// case: "typed.PNG" is written as PNG although the native type is selected. Without an extension,
// or with an unknown one such as ".dat", the selected type decides.
TEST_F(DocumentLifecycleTest, SaveAsWritesTheTypeTheNameAsksFor)
{
    struct Case {
        const char* name;
        bool nativeSelected;
        bool native;
    };
    // The names the dialog hands back: extensions it does not know stay as typed here.
    for (const Case c : {Case{"typed.Vxd", false, true}, Case{"typed.PNG", true, false}, Case{"typed", false, false},
                         Case{"typed.dat", true, true}}) {
        SCOPED_TRACE(c.name);
        CTavrinDoc* doc = docTemplate.OpenDocumentFile(WritePicture("source.png", OndixGDI::GUID_FilterPNG, 0xFF0000FF));
        ASSERT_NE(doc, nullptr);
        prompts.chosen = Path(c.name);
        prompts.filter = c.nativeSelected ? GUID{} : OndixGDI::GUID_FilterPNG;
        ASSERT_TRUE(CDocumentFile(*doc, docTemplate).DoSave({}, true));
        EXPECT_EQ(doc->IsNativeFormat(), c.native);
        // The first four bytes show what was really written: a native file is a ZIP archive and
        // starts with "PK", a PNG file starts with its own signature. The file's name proves
        // nothing here.
        EXPECT_EQ(Bytes(Path(c.name)).substr(0, 4), c.native ? std::string("PK\x03\x04") : std::string("\x89PNG"));
        docTemplate.CloseDocument(doc);
    }
}

TEST_F(DocumentLifecycleTest, AnHDPhotoFileTheProgramSavedOpensAgain)
{
    // Written by the program's own HD Photo filter, as exports write it.
    Kernel::CPtr<CMemoryBitmap> bitmap(new CMemoryBitmap);
    bitmap->CreateBitmap(8, 6, 24, Kernel::ColourOrder::BGR, 0, true, 0x20C040);
    Kernel::CPtr<LvxFilterWrapper> wrapper(new LvxFilterWrapper);
    wrapper->SetBitmap(bitmap.get());
    std::vector<BYTE> bytes;
    ASSERT_TRUE(manager.Save(*wrapper, bytes, GUID_LvxHDPhotoFilter, -1, 0, true));
    // The filter saved into memory, so the test puts the bytes on disk itself. The extension is
    // the one the file is opened by.
    std::ofstream(Path("photo.wdp"), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));

    CTavrinDoc* doc = docTemplate.OpenDocumentFile(Path("photo.wdp"));
    // When opening fails, the last reported message is printed as the reason.
    ASSERT_NE(doc, nullptr) << (messages.empty() ? std::string() : messages.back());
    EXPECT_EQ(doc->GetSize(), CSize(8, 6));
    EXPECT_EQ(doc->GetSourceFormat().filterGuid, GUID_LvxHDPhotoFilter);
    // The source has 24 bits and no alpha, so the mask leaves alpha out and compares the three
    // colour bytes.
    EXPECT_EQ(doc->GetBottomLayer()->GetBitmap()->GetPixelColour(CPoint(3, 2)) & 0xFFFFFF,
              bitmap->GetPixelColour(CPoint(3, 2)) & 0xFFFFFF);
    docTemplate.CloseDocument(doc);
}

// JPEG cannot hold two layers, so saving under the JPEG's own name asks first. Yes leads to a
// dialog for a native file and leaves the JPEG alone; No writes the flattened picture into the
// JPEG.
TEST_F(DocumentLifecycleTest, TwoLayerJpegAsksBeforeSavingInItsOwnFormat)
{
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        CTavrinDoc* doc = docTemplate.OpenDocumentFile(WritePicture("two.jpg", OndixGDI::GUID_FilterJPEG, 0xFFFFFFFF));
        ASSERT_NE(doc, nullptr);
        auto second = std::make_unique<CLayer>();
        second->CreateBitmap(CSize(4, 4), ColourMode::RGB, 8, false);
        // Black on a white picture, so the flattened result must differ from the JPEG that was
        // opened.
        second->GetBitmap()->Clear(0xFF000000);
        doc->AddLayer(std::move(second), true);
        // Clears the log of the round before; otherwise the counts of questions and dialogs would
        // add up.
        prompts = CTestPrompts();
        prompts.answerYes = yes;
        // Matters in the Yes round, since the No round must not open a dialog.
        prompts.chosen = Path("two.Vxd");
        const std::string before = Bytes(Path("two.jpg"));
        ASSERT_TRUE(CDocumentFile(*doc, docTemplate).DoSave(doc->GetPathName(), true));
        ASSERT_EQ(prompts.questions.size(), 1u);
        EXPECT_NE(prompts.questions[0].find("Click Yes to save as a Lumivex picture"), std::string::npos);
        if (yes) {
            ASSERT_EQ(prompts.dialogs.size(), 1u);
            EXPECT_EQ(prompts.dialogs[0].types.size(), 1u) << "the native type only";
            EXPECT_TRUE(doc->IsNativeFormat());
            EXPECT_EQ(doc->GetPathName(), Path("two.Vxd"));
            // The document has moved to the new file, and the original must keep its bytes.
            EXPECT_EQ(Bytes(Path("two.jpg")), before);
        } else {
            EXPECT_TRUE(prompts.dialogs.empty());
            EXPECT_FALSE(doc->IsNativeFormat());
            EXPECT_NE(Bytes(Path("two.jpg")), before) << "the composite was written into the JPEG";
        }
        docTemplate.CloseDocument(doc);
    }
}

// Checks the request itself: the native type first, then one entry for each export format, with
// JPEG preselected because a single opaque layer loses nothing in the format it came from.
TEST_F(DocumentLifecycleTest, SaveAsOffersTheNativeTypeThenEveryFormatWithTheOriginalSelectedWhenItHoldsTheDocument)
{
    CTavrinDoc* doc = docTemplate.OpenDocumentFile(WritePicture("photo.jpg", OndixGDI::GUID_FilterJPEG, 0xFF808080));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetLayer(0)->GetBitsPerPixel(), 32) << "a picture without alpha gets an opaque alpha channel";
    // No path was chosen, so the prompt answers like a cancelled dialog; the request has been
    // recorded all the same.
    EXPECT_FALSE(CDocumentFile(*doc, docTemplate).DoSave({}, true)) << "cancelled";
    ASSERT_EQ(prompts.dialogs.size(), 1u);
    const SaveDialogRequest& request = prompts.dialogs[0];
    ASSERT_EQ(request.types.size(), 1 + manager.GetExportFormats().size());
    EXPECT_EQ(request.types[0].description, "Lumivex Pictures (*.Vxd)");
    EXPECT_EQ(request.types[0].wildcards, "*.Vxd");
    EXPECT_TRUE(request.types[0].IsNative());
    const SaveFileType& selected = request.types[size_t(request.initialType)];
    EXPECT_EQ(selected.filter, OndixGDI::GUID_FilterJPEG) << "the one-layer picture is lossless";
    // rfind with position 0 can match at the start only. The document's own extension must lead
    // the list, or the dialog would propose another spelling of it.
    EXPECT_EQ(selected.wildcards.rfind("*.jpg", 0), 0u) << selected.wildcards;
    // The type is found from the name alone; no such file needs to exist.
    EXPECT_NE(request.TypeOfPath("x.png"), -1);
    EXPECT_EQ(doc->GetPathName(), Path("photo.jpg")) << "a cancelled dialog keeps the path";
}

// Runs once from PNG to JPEG and once from JPEG to PNG. The document first becomes native and
// gains a second layer, then is saved in a format that cannot hold both.
TEST_F(DocumentLifecycleTest, ALayeredDocumentSavedInAnotherFormatIsFlattenedAfterAWarningAndTakesThatFormat)
{
    struct Case {
        const char* source;
        const GUID& sourceFilter;
        const char* target;
        const GUID& filter;
        const char* signature;
    };
    const Case cases[] = {
        {"layers.png", OndixGDI::GUID_FilterPNG, "flat.jpg", OndixGDI::GUID_FilterJPEG, "\xFF\xD8"},
        {"layers.jpg", OndixGDI::GUID_FilterJPEG, "flat.png", OndixGDI::GUID_FilterPNG, "\x89PNG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        CTavrinDoc* doc = docTemplate.OpenDocumentFile(WritePicture(c.source, c.sourceFilter, 0xFF0000FF));
        ASSERT_NE(doc, nullptr);
        // Saving natively first matters: an imported picture with two layers would be asked about
        // its original format, while a native document goes to the full list of types.
        ASSERT_TRUE(CDocumentFile(*doc, docTemplate).DoSave(Path("layers.Vxd"), true));
        ASSERT_TRUE(doc->IsNativeFormat());
        auto second = std::make_unique<CLayer>();
        second->CreateBitmap(CSize(4, 4), ColourMode::RGB, 8, false);
        second->GetBitmap()->Clear(0xFF00FF00);
        doc->AddLayer(std::move(second), true);
        // Cleared late, so the one message counted below must come from the save that flattens.
        messages.clear();
        prompts = CTestPrompts();
        // No filter is selected, so the extension of the name has to pick the format.
        prompts.chosen = Path(c.target);
        ASSERT_TRUE(CDocumentFile(*doc, docTemplate).DoSave({}, true));
        ASSERT_EQ(prompts.dialogs.size(), 1u);
        EXPECT_GT(prompts.dialogs[0].types.size(), 2u) << "a native document is offered every format";
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("features that cannot be saved in its original format"), std::string::npos);
        // Comparing by the signature's own length suits both cases: two bytes for JPEG, four for
        // PNG.
        EXPECT_EQ(Bytes(Path(c.target)).substr(0, std::strlen(c.signature)), c.signature);
        EXPECT_FALSE(doc->IsNativeFormat());
        // From now on the document counts as a picture of the target's format, so a later plain
        // save goes there.
        EXPECT_EQ(doc->GetSourceFormat().filterGuid, c.filter);
        EXPECT_EQ(doc->GetPathName(), Path(c.target));
        // Flattening applies to what is written, not to the open document.
        EXPECT_EQ(doc->GetLayerCount(), 2) << "the document keeps its layers";
        docTemplate.CloseDocument(doc);
    }
}

// Each GIF frame becomes a layer named by its place, plus a frame that holds just that layer.
// After a native save and a second opening, the frames, names and current frame must still be
// there.
TEST_F(DocumentLifecycleTest, AnimationOpensAsFramesAndSavesNatively)
{
    CTavrinDoc* doc = docTemplate.OpenDocumentFile(WriteAnimation("three.gif"));
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->IsAnimated());
    ASSERT_EQ(doc->GetLayerCount(), 3);
    ASSERT_EQ(doc->GetFrameCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(doc->GetLayer(i)->GetName(), "Frame " + std::to_string(i + 1) + " of 3");
        EXPECT_EQ(doc->GetFrame(i)->GetDelay(), 100u);
        EXPECT_EQ(doc->GetFrame(i)->GetItemCount(), 1);
        // Frame i has to show layer i; together with the item count of one, this rules out frames
        // that share layers.
        EXPECT_NE(doc->GetFrame(i)->GetItem(*doc->GetLayer(i)), nullptr);
    }
    EXPECT_EQ(doc->GetCurrentFrameIndex(), 0);
    EXPECT_TRUE(doc->GetLayer(0)->IsVisible());
    EXPECT_FALSE(doc->GetLayer(1)->IsVisible()) << "the first frame shows only its own layer";

    // An animation is never offered its original format.
    prompts.chosen = Path("three.Vxd");
    // The path passed in is the GIF's own, yet a dialog must come up, and it must do so without a
    // yes-or-no question first.
    ASSERT_TRUE(CDocumentFile(*doc, docTemplate).DoSave(doc->GetPathName(), true));
    EXPECT_TRUE(prompts.questions.empty());
    ASSERT_EQ(prompts.dialogs.size(), 1u);
    EXPECT_EQ(prompts.dialogs[0].types.size(), 1u) << "the native type only";
    EXPECT_TRUE(doc->IsNativeFormat());
    CTavrinDoc* reopened = docTemplate.OpenDocumentFile(Path("three.Vxd"));
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetFrameCount(), 3);
    EXPECT_EQ(reopened->GetLayer(2)->GetName(), "Frame 3 of 3");
    EXPECT_EQ(reopened->GetCurrentFrameIndex(), 0);
}

// Saves to two existing files and two new ones, native and PNG, and makes all of them fail. A
// failed save must leave an existing file byte for byte as it was, leave no new file behind, and
// give the document its old path and format back.
TEST_F(DocumentLifecycleTest, FailedSaveAsKeepsAChosenFileAndRemovesNothingElse)
{
    const std::filesystem::path existing = WritePicture("keep.png", OndixGDI::GUID_FilterPNG, 0xFF0000FF);
    const std::string before = Bytes(existing);
    // The content need not be a real document, since it is compared as bytes and not opened.
    std::ofstream(Path("keep.Vxd"), std::ios::binary) << "an older file";
    CTavrinDoc* doc = docTemplate.OpenDocumentFile(WritePicture("source.png", OndixGDI::GUID_FilterPNG, 0xFF00FF00));
    ASSERT_NE(doc, nullptr);
    // A colour mode no layer can be flattened in makes every save fail.
    doc->SetColourMode(ColourMode::HSV);
    struct Case {
        const char* name;
        bool native;
    };
    for (const Case c : {Case{"keep.png", false}, Case{"keep.Vxd", true}, Case{"fresh.png", false},
                         Case{"fresh.Vxd", true}}) {
        SCOPED_TRACE(c.name);
        // Noted before the save, so the same two checks serve both kinds of target: a file that
        // was there stays, and one that was not must not appear.
        const bool existed = std::filesystem::exists(Path(c.name));
        const std::string old = existed ? Bytes(Path(c.name)) : std::string();
        prompts.chosen = Path(c.name);
        prompts.filter = c.native ? GUID{} : OndixGDI::GUID_FilterPNG;
        EXPECT_FALSE(CDocumentFile(*doc, docTemplate).DoSave({}, true));
        EXPECT_FALSE(doc->IsNativeFormat()) << "the document keeps the format it came from";
        EXPECT_EQ(std::filesystem::exists(Path(c.name)), existed);
        if (existed) {
            EXPECT_EQ(Bytes(Path(c.name)), old);
        }
        EXPECT_EQ(doc->GetPathName(), Path("source.png")) << "the path is restored";
    }
    // Repeats the comparison after all four rounds, in case a later failure touched the earlier
    // target.
    EXPECT_EQ(Bytes(existing), before);
    EXPECT_FALSE(messages.empty());
}

// Covers the three backgrounds, then a second request without parameters, then a size that cannot
// be made.
TEST_F(DocumentLifecycleTest, NewDocumentsTakeThePendingParameters)
{
    struct Case {
        int background;
        int animated;
        const char* name;
        DWORD pixel;
    };
    // Red, as the colour is stored 0x00BBGGRR; with alpha 0xFF it gives the pixel 0xFF0000FF
    // expected from the colour background.
    docTemplate.SetBackgroundColour(0x0000FF);
    // A transparent background is white with alpha 0, hence 0x00FFFFFF, and its layer gets the
    // ordinary name because it is not opaque.
    for (const Case c : {Case{CTavrinDoc::WhiteBackground, 0, "Background", 0xFFFFFFFF},
                         Case{CTavrinDoc::ColourBackground, 0, "Background", 0xFF0000FF},
                         Case{CTavrinDoc::TransparentBackground, 1, "Layer 1", 0x00FFFFFF}}) {
        // Parameters serve one new document, so they are set again in each round.
        docTemplate.SetNewDocParams(CDocParams(1, 30, 20, 72.0, ColourMode::RGB, 8, c.background, c.animated));
        CTavrinDoc* doc = docTemplate.OpenNewDocument();
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(doc->GetLayerCount(), 1);
        EXPECT_EQ(doc->GetLayer(0)->GetName(), c.name);
        EXPECT_EQ(doc->GetLayer(0)->GetPixelAt(CPoint(3, 3)), c.pixel);
        EXPECT_EQ(doc->GetSize(), CSize(30, 20));
        EXPECT_TRUE(doc->IsNativeFormat());
        // The animated value doubles as the expected count: 1 gives one frame, 0 gives none.
        EXPECT_EQ(doc->GetFrameCount(), c.animated);
        if (c.animated) {
            EXPECT_EQ(doc->GetFrame(0)->GetDelay(), 50u);
        }
    }
    EXPECT_EQ(docTemplate.OpenNewDocument(), nullptr) << "parameters are taken once; the dialog was cancelled";
    // 1 << 20 in both directions makes 2^40 pixels, terabytes of memory at four bytes a pixel.
    docTemplate.SetNewDocParams(CDocParams(1, 1 << 20, 1 << 20, 72.0, ColourMode::RGB, 8, 0, 0));
    EXPECT_EQ(docTemplate.OpenNewDocument(), nullptr);
    EXPECT_FALSE(messages.empty()) << "an image too large to make is reported";
}

// The middle round sets no parameters, so the dialog is asked and cancelled. The number moves on
// only after a document has been made, so the third round gets 2 and not 3.
TEST_F(DocumentLifecycleTest, NewDocumentsAreUntitledWithTheNextNumberAndOneNotMadeTakesNone)
{
    std::vector<std::string> titles;
    for (const bool made : {true, false, true}) {
        if (made) docTemplate.SetNewDocParams(CDocParams(1, 4, 4, 72.0, ColourMode::RGB, 8, CTavrinDoc::WhiteBackground, 0));
        CTavrinDoc* doc = docTemplate.OpenNewDocument();
        ASSERT_EQ(doc != nullptr, made);
        if (doc) titles.push_back(doc->GetTitle());
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Untitled1", "Untitled2"}));
    prompts.chosen = Path("untitled.Vxd");
    // Index 0 is the first document made; a refused one is not kept and takes up no index either.
    ASSERT_TRUE(CDocumentFile(*docTemplate.GetDocument(0), docTemplate).DoSave({}, true));
    ASSERT_FALSE(prompts.dialogs.empty());
    EXPECT_EQ(prompts.dialogs[0].proposedName, "Untitled1.Vxd");
}

// Follows a new document to disk and back, then tries three files that must not open: a damaged
// archive, a file that is no document, and one that does not exist.
TEST_F(DocumentLifecycleTest, NativeDocumentsRoundTripAndDamagedOnesAreRefused)
{
    docTemplate.SetNewDocParams(CDocParams(1, 12, 10, 96.0, ColourMode::RGB, 8, CTavrinDoc::WhiteBackground, 0));
    CTavrinDoc* doc = docTemplate.OpenNewDocument();
    ASSERT_NE(doc, nullptr);
    doc->SetTitle("Sketch: draft");
    prompts.chosen = Path("sketch.Vxd");
    // The document has no file yet, so a plain save has to ask for a name. The proposal stops at
    // the colon of the title: "Sketch: draft" gives "Sketch.Vxd".
    ASSERT_TRUE(CDocumentFile(*doc, docTemplate).DoFileSave());
    EXPECT_EQ(prompts.dialogs.at(0).proposedName, "Sketch.Vxd");
    EXPECT_EQ(doc->GetPathName(), Path("sketch.Vxd"));

    CTavrinDoc* read = docTemplate.OpenDocumentFile(Path("sketch.Vxd"));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsNativeFormat());
    // The last pixel of the 12 by 10 canvas, so a picture read only in part fails.
    EXPECT_EQ(read->GetLayer(0)->GetPixelAt(CPoint(11, 9)), 0xFFFFFFFFu);

    // Starts like a ZIP archive, so it passes a check of the first bytes and has to fail while
    // being read.
    std::ofstream(Path("broken.Vxd"), std::ios::binary) << "PK\x03\x04 not really an archive";
    messages.clear();
    EXPECT_EQ(docTemplate.OpenDocumentFile(Path("broken.Vxd")), nullptr);
    EXPECT_FALSE(messages.empty());
    // Has no archive signature, so it is not taken for a current file despite the native
    // extension.
    std::ofstream(Path("older.Vxd"), std::ios::binary) << "an older compound file";
    EXPECT_EQ(docTemplate.OpenDocumentFile(Path("older.Vxd")), nullptr);
    EXPECT_EQ(docTemplate.OpenDocumentFile(Path("nothing.png")), nullptr);
}

TEST_F(DocumentLifecycleTest, ACutHdrFileIsReportedAsDamaged)
{
    // The first file announces 4 by 4 pixels, which takes 64 bytes at four a pixel, and holds
    // nine. The second is given with its length because its text contains zero bytes, where a
    // plain C string would end.
    const std::pair<const char*, std::string> files[] = {
        {"cut.hdr", std::string("#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 4 +X 4\n") + std::string(9, '\x40')},
        // The header's channel list, cut inside its size field.
        {"cut.exr", std::string("\x76\x2f\x31\x01\x02\x00\x00\x00channels\0chlist\0\0\0", 26)}};
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        std::ofstream(Path(name), std::ios::binary) << bytes;
        messages.clear();
        EXPECT_EQ(docTemplate.OpenDocumentFile(Path(name)), nullptr);
        // One failure must give one message, not one from the filter and another from the
        // document.
        ASSERT_EQ(messages.size(), 1u);
        // The wording matters, because an HDR file also fails to open when no tone-mapping dialog
        // is installed. The text tells damaged data from that.
        EXPECT_NE(messages[0].find("The picture data is damaged or incomplete."), std::string::npos) << messages[0];
    }
}

// Writes a file in the older layout by hand, since the program itself saves the current one, and
// opens it under the same native extension. A file cut short must fail with a message.
TEST_F(DocumentLifecycleTest, AnOlderNativeFileOpensThroughTheNativeExtension)
{
    CTavrinDoc written;
    written.SetSize({9, 7});
    auto layer = std::make_unique<CLayer>();
    layer->CreateBitmap({9, 7}, ColourMode::RGB, 8, false);
    layer->FillColour(RGB(0, 0, 255), 100, nullptr, 7);
    written.AddLayer(std::move(layer), true);
    // A transparent layer with content in one corner only: opening trims it to that.
    auto corner = std::make_unique<CLayer>();
    corner->CreateBitmap({9, 7}, ColourMode::RGB, 8, true);
    // Row 6 is the last row. Byte 28 is the start of pixel 7 at four bytes a pixel, and 8 bytes
    // cover pixels 7 and 8, so the trimmed layer must have the bounds (7, 6, 9, 7).
    std::memset(corner->GetBitmap()->GetRow(6) + 4 * 7, 0xFF, 8);
    written.AddLayer(std::move(corner), false);
    CMemFile contents;
    {
        // The block ends the archive's life before the contents are used, because the archive may
        // hold back data in its buffer until it is closed.
        CArchive ar(&contents, CArchive::store);
        // The order is that of the older format: schema number, header with the canvas size, then
        // the document's body.
        ar << LONG(COldNativeDocument::kContentsSchema);
        CTavrinDocHeader{written.GetSize()}.Serialize(ar);
        written.Serialize(ar);
    }
    ASSERT_TRUE(WriteCompoundFile(Path("older.Vxd"), {{"Contents", contents.Data()}}));

    CTavrinDoc* read = docTemplate.OpenDocumentFile(Path("older.Vxd"));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsNativeFormat());
    EXPECT_EQ(read->GetPathName(), Path("older.Vxd"));
    ASSERT_EQ(read->GetLayerCount(), 2);
    // RGB(0, 0, 255) is blue, which sits in the high colour byte: 0xFF0000 below alpha 0xFF.
    EXPECT_EQ(read->GetLayer(0)->GetPixelAt({8, 6}), 0xFFFF0000u);
    EXPECT_EQ(read->GetLayer(1)->GetBounds(), CRect(7, 6, 9, 7)) << "trimmed to its content";

    // The schema is a number of four bytes and the stream has three, so reading ends at the very
    // first value.
    ASSERT_TRUE(WriteCompoundFile(Path("damaged.Vxd"), {{"Contents", {31, 0, 0}}}));
    messages.clear();
    EXPECT_EQ(docTemplate.OpenDocumentFile(Path("damaged.Vxd")), nullptr);
    EXPECT_FALSE(messages.empty()) << "the failed open is reported";
}

// Goes through the three answers to the overwrite warning, then checks that files in the current
// format are saved without it.
TEST_F(DocumentLifecycleTest, SavingOverAnOlderNativeFileAsksFirstAndACurrentOneNeverDoes)
{
    CTavrinDoc written;
    written.SetSize({5, 4});
    auto layer = std::make_unique<CLayer>();
    layer->CreateBitmap({5, 4}, ColourMode::RGB, 8, false);
    written.AddLayer(std::move(layer), true);
    // Serialised once and written out again for each case, because the overwrite case replaces its
    // file.
    CMemFile contents;
    {
        CArchive ar(&contents, CArchive::store);
        ar << LONG(COldNativeDocument::kContentsSchema);
        CTavrinDocHeader{written.GetSize()}.Serialize(ar);
        written.Serialize(ar);
    }
    const struct {
        const char* name;
        OlderFormatAnswer answer;
        bool saved;
        bool olderStaysOlder; // the older file is not overwritten
        int nameDialogs;
    } cases[] = {
        {"cancel", OlderFormatAnswer::Cancel, false, true, 0},
        {"new file", OlderFormatAnswer::SaveToNewFile, true, true, 1},
        {"overwrite", OlderFormatAnswer::Overwrite, true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path older = Path(std::string("older-") + c.name + ".Vxd");
        ASSERT_TRUE(WriteCompoundFile(older, {{"Contents", contents.Data()}}));
        CTavrinDoc* read = docTemplate.OpenDocumentFile(older);
        ASSERT_NE(read, nullptr);
        read->SetModifiedFlag(true);
        // Resets the warning count and the dialog log, so the numbers below belong to this case.
        prompts = {};
        prompts.olderFormatAnswer = c.answer;
        // Used by the answer that saves to a new file; the other two must not ask for a name.
        prompts.chosen = Path(std::string("newer-") + c.name + ".Vxd");
        EXPECT_EQ(CDocumentFile(*read, docTemplate).DoFileSave(), c.saved);
        EXPECT_EQ(prompts.olderFormatWarnings, 1);
        // The current format is an archive and the older one is not, so this shows whether the
        // file on disk was replaced.
        EXPECT_EQ(!OCCompressionArchive::IsArchiveFile(older), c.olderStaysOlder);
        EXPECT_EQ(int(prompts.dialogs.size()), c.nameDialogs);
        // Once a current file is the document's, saving again asks nothing.
        if (!c.saved) continue;
        // Marked as modified again, so the second save has something to write and its silence
        // means something.
        read->SetModifiedFlag(true);
        EXPECT_TRUE(CDocumentFile(*read, docTemplate).DoFileSave());
        EXPECT_EQ(prompts.olderFormatWarnings, 1);
    }

    // A document opened from a current-format file never warns.
    docTemplate.SetNewDocParams(CDocParams(1, 6, 5, 96.0, ColourMode::RGB, 8, CTavrinDoc::WhiteBackground, 0));
    CTavrinDoc* made = docTemplate.OpenNewDocument();
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(CDocumentFile(*made, docTemplate).DoSave(Path("current.Vxd"), true));
    // Opened as a second document, so the check covers a document that was read from a current
    // file, not just one saved to it.
    CTavrinDoc* current = docTemplate.OpenDocumentFile(Path("current.Vxd"));
    ASSERT_NE(current, nullptr);
    current->SetModifiedFlag(true);
    prompts = {};
    EXPECT_TRUE(CDocumentFile(*current, docTemplate).DoFileSave());
    EXPECT_EQ(prompts.olderFormatWarnings, 0);
}

// Views must hear that their document is closing, and hear it once, while it still exists.
TEST_F(DocumentLifecycleTest, ClosingTellsTheViews)
{
    // Records the hints in order; the sender and the object passed along are ignored.
    struct View : IDocumentView {
        std::vector<LPARAM> hints;
        void OnUpdate(IDocumentView*, LPARAM hint, CObject*) override { hints.push_back(hint); }
    } view;
    docTemplate.SetNewDocParams(CDocParams(1, 4, 4, 96.0, ColourMode::RGB, 8, 0, 0));
    CTavrinDoc* doc = docTemplate.OpenNewDocument();
    ASSERT_NE(doc, nullptr);
    // The document is handed a pointer to a local view, which is fine because CloseDocument
    // destroys the document before the test ends.
    doc->AddView(&view);
    docTemplate.CloseDocument(doc);
    EXPECT_EQ(view.hints, (std::vector<LPARAM>{Hint::DocumentClosing}));
}

} // namespace

// Spare bitmaps are shared by all documents, so closing one of two must leave them alone, and
// closing the last must release them.
TEST_F(DocumentLifecycleTest, ClosingTheLastDocumentLetsTheSpareWorkingBitmapsGo)
{
    CTavrinDoc* first = docTemplate.OpenDocumentFile(WritePicture("first.png", OndixGDI::GUID_FilterPNG, 0xFF0000FF));
    CTavrinDoc* second = docTemplate.OpenDocumentFile(WritePicture("second.png", OndixGDI::GUID_FilterPNG, 0xFF0000FF));
    ASSERT_TRUE(first && second);
    // Stores a 5 by 4 bitmap of 32 bits. The lambda below asks for the same class, size, depth and
    // colour order, so a miss means the spare is gone and not that it did not fit.
    const auto keepSpare = [] {
        Kernel::CPtr<LockedBitmap> spare(new CMemoryBitmap);
        spare->CreateBitmap(5, 4, 32, Kernel::ColourOrder::BGR, 0, false, 0);
        SpareBitmaps::Keep(std::move(spare));
    };
    const auto spareKept = [] { return SpareBitmaps::Take(typeid(CMemoryBitmap), CSize(5, 4), 32, Kernel::ColourOrder::BGR); };
    keepSpare();
    docTemplate.CloseDocument(first);
    EXPECT_TRUE(spareKept()) << "another document is still open";
    // Stored again because the check above has taken the first one out; without this, the last
    // check would pass even if closing released nothing.
    keepSpare();
    docTemplate.CloseDocument(second);
    EXPECT_FALSE(spareKept());
}
