// The automation objects over a template without windows: the collection's look-ups, the
// enumerator and its close lock, a closed document's object, and the document events.
#include "src/scripting/automation/AutoApplication.h"
#include "src/scripting/automation/AutoDocuments.h"
#include "src/scripting/automation/AutomationErrors.h"
#include "src/scripting/automation/testing/TestAutomationHost.h"

#include "platform/testing/ScratchFolder.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/lifecycle/DocumentFile.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace AutomationErrors;

namespace {

// One call of the event listener, kept by value. The defaulted comparison lets a test check a
// whole sequence of events, order included, with a single EXPECT_EQ.
struct Heard {
    int serial;
    AutoEvent event;
    std::string path;
    bool operator==(const Heard&) const = default;
};

// Joins the real application and documents objects to the host without windows. Tests reach a
// document either as a client would, through documents, or as the program's user would, through
// host.docTemplate, and many of them compare the two views.
class AutomationObjectsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The listener notes the serial instead of the object, so an expected event can be written
        // as plain values.
        documents.SetEventListener([this](const CAutoDocument& object, AutoEvent event, const std::string& path) {
            heard.push_back({object.GetSerial(), event, path});
        });
    }
    // Opens a fresh picture of that name; the document, as the template keeps it.
    CTavrinDoc* OpenPicture(const std::string& name)
    {
        EXPECT_TRUE(WriteTestPicture(folder / name));
        // Goes to the template directly and not through documents.Open, so opening a picture here
        // does not yet make an automation object for it.
        return host.docTemplate.OpenDocumentFile(folder / name);
    }

    // The order of these members matters: application is built on host, and documents refers into
    // application, so each must come after the one it uses. Destruction runs the other way, and
    // the folder outlives the documents opened from it.
    ScratchFolder folder{"lumvex-automation"};
    CTestAutomationHost host;
    CAutoApplication application{host};
    CAutoDocuments& documents = application.Documents();
    std::vector<Heard> heard;
};

TEST_F(AutomationObjectsTest, ItemFindsA16Or32BitPositionFromOneAndNothingElse)
{
    CTavrinDoc* first = OpenPicture("first.png");
    OpenPicture("second.png");
    ASSERT_EQ(documents.Count(), 2);
    const AutoResult<CAutoDocument*> found = documents.Item(1);
    ASSERT_FALSE(found.Failed());
    EXPECT_EQ(found.value->GetDocument(), first);
    EXPECT_EQ(documents.Item(1).value, found.value) << "one object per document";
    // With two documents open the valid positions are 1 and 2. The cases are the values just
    // outside on both sides, a negative one, and an empty optional for a position that could not
    // be read as a number.
    for (const std::optional<long long> position : {std::optional<long long>(0), std::optional<long long>(3),
                                                    std::optional<long long>(-1), std::optional<long long>()}) {
        const AutoResult<CAutoDocument*> missing = documents.Item(position);
        EXPECT_EQ(missing.error, kNotFound);
        EXPECT_EQ(missing.value, nullptr);
    }
}

TEST_F(AutomationObjectsTest, OpenGivesTheOpenDocumentOfExactlyThatPathAndOpensOtherNamesAnew)
{
    CTavrinDoc* open = OpenPicture("pic.png");
    // The name differs from the open one in case only, so a look-up that ignored case would give
    // back the first document and fail the checks below.
    ASSERT_TRUE(WriteTestPicture(folder / "PIC.png"));
    EXPECT_EQ(documents.Open((folder / "pic.png").string(), 0).value->GetDocument(), open);
    EXPECT_EQ(documents.Count(), 1) << "nothing opened again";

    const AutoResult<CAutoDocument*> other = documents.Open((folder / "PIC.png").string(), 0);
    ASSERT_FALSE(other.Failed());
    EXPECT_NE(other.value->GetDocument(), open);
    EXPECT_EQ(documents.Count(), 2);

    // A missing file and an empty name give the same error, and the count afterwards shows that
    // neither left a document behind.
    EXPECT_EQ(documents.Open((folder / "missing.png").string(), 0).error, kOpenFailed);
    EXPECT_EQ(documents.Open({}, 0).error, kOpenFailed);
    EXPECT_EQ(documents.Count(), 2);
}

TEST_F(AutomationObjectsTest, AddAndOpenAskTheUserNothing)
{
    // The test prompts would count a New Image dialog and refuse it, so a document can come back
    // only if that dialog was bypassed.
    const AutoResult<CAutoDocument*> added = documents.Add(1);
    ASSERT_FALSE(added.Failed()) << "the New Image dialog is not shown; its parameters are taken";
    EXPECT_EQ(added.value->GetDocument()->GetLayerCount(), 1);
    EXPECT_EQ(documents.Open((folder / "missing.png").string(), 0).error, kOpenFailed);
    // Both kinds of dialog, file name and new image, raise this one counter, so zero rules out
    // either.
    EXPECT_EQ(host.prompts.dialogs, 0);
    EXPECT_TRUE(host.prompts.messages.empty()) << "the failure to open is the caller's answer";
    EXPECT_EQ(host.docTemplate.GetPrompts(), &host.prompts) << "the user's prompts are back";
}

TEST_F(AutomationObjectsTest, AnEnumeratorFetchesInStepsAndStartsAgainOnReset)
{
    for (const char* name : {"a.png", "b.png", "c.png"}) OpenPicture(name);
    const std::unique_ptr<CAutoDocumentsEnum> enumerator = documents.NewEnum();
    struct Step {
        unsigned long asked;
        size_t fetched;
        bool complete;
    };
    // Three documents fetched in twos: 2 come, then 1, then 0. Complete is true only for the first
    // step. The last step asks for 0 and gets 0 but is still not complete, so the flag is more
    // than a comparison of asked and fetched.
    for (const Step step : {Step{2, 2, true}, Step{2, 1, false}, Step{2, 0, false}, Step{0, 0, false}}) {
        const CAutoDocumentsEnum::Fetched fetched = enumerator->Next(step.asked);
        EXPECT_EQ(fetched.documents.size(), step.fetched) << step.asked;
        EXPECT_EQ(fetched.complete, step.complete) << step.asked;
    }
    enumerator->Reset();
    EXPECT_EQ(enumerator->Next(1).documents.at(0), documents.Item(1).value);
    // Next took the first document after the reset and Skip passes the second, so the clone made
    // here must begin at the third.
    enumerator->Skip(1);
    const std::unique_ptr<CAutoDocumentsEnum> clone = enumerator->Clone();
    EXPECT_EQ(clone->Next(1).documents.at(0), documents.Item(3).value) << "a clone starts where its original is";
    // The largest unsigned long checks that skipping stops at the end. From index 2 a plain
    // addition would wrap round to 1, and the next fetch would find b.png again.
    enumerator->Skip(~0ul);
    EXPECT_TRUE(enumerator->Next(1).documents.empty());
}

TEST_F(AutomationObjectsTest, WhileAnEnumeratorLivesCloseAnswersSuccessAndTheDocumentStaysOpen)
{
    OpenPicture("kept.png");
    // The reference is used after the document has closed, which relies on the automation object
    // outliving its document.
    CAutoDocument& kept = *documents.Item(1).value;
    auto enumerator = documents.NewEnum();
    auto clone = enumerator->Clone();
    // Opened after both enumerators were made, so it is not among the documents they hold open.
    CTavrinDoc* later = OpenPicture("later.png");

    // The answer 1 means success to the client even though the document stays, so the test has to
    // look at GetDocument to tell a held close from a real one.
    EXPECT_EQ(kept.Close(0).value, 1);
    EXPECT_NE(kept.GetDocument(), nullptr);
    enumerator.reset();
    EXPECT_EQ(kept.Close(0).value, 1);
    EXPECT_NE(kept.GetDocument(), nullptr) << "the clone holds the lock too";
    EXPECT_EQ(documents.GetAutoDocument(*later).Close(0).value, 1);
    EXPECT_EQ(documents.Count(), 1) << "a document opened after the lock was taken closes";

    // With the last enumerator gone the lock is released. The closes asked for earlier were not
    // carried out late: the document goes only on this new call.
    clone.reset();
    EXPECT_EQ(kept.Close(0).value, 1);
    EXPECT_EQ(kept.GetDocument(), nullptr);
    EXPECT_EQ(documents.Count(), 0);
}

TEST_F(AutomationObjectsTest, TheObjectOfAClosedDocumentReportsEveryMember)
{
    OpenPicture("gone.png");
    CAutoDocument& gone = *documents.Item(1).value;
    ASSERT_EQ(gone.Close(0).value, 1);

    // The object remains but has no document, so each call must give the error belonging to its
    // own member, not crash or answer with an empty value.
    EXPECT_EQ(gone.Close(0).error, kCloseFailed);
    EXPECT_EQ(gone.Save().error, kSaveFailed);
    EXPECT_EQ(gone.SaveAs((folder / "x.png").string()).error, kSaveFailed);
    EXPECT_EQ(gone.GetPathName().error, kGetPathName);
    EXPECT_EQ(gone.GetTitle().error, kGetTitle);
    EXPECT_EQ(gone.PutTitle("t").error, kPutTitle);
    EXPECT_EQ(gone.GetFireSaveAsPathName().error, kGetFireSaveAsPathName);
    EXPECT_EQ(gone.PutFireSaveAsPathName(1).error, kPutFireSaveAsPathName);
    EXPECT_EQ(gone.GetSaveAsMsg().error, kGetSaveAsMsg);
    EXPECT_EQ(gone.PutSaveAsMsg("m").error, kPutSaveAsMsg);
    // The serial still leads to the same object after the close, so a client that kept the number
    // gets these errors and not a failed look-up.
    EXPECT_EQ(documents.FindObject(gone.GetSerial()), &gone);
}

TEST_F(AutomationObjectsTest, TheDocumentsOwnValuesReadBackAsSet)
{
    OpenPicture("values.png");
    CAutoDocument& object = *documents.Item(1).value;
    EXPECT_EQ(object.GetFireSaveAsPathName().value, 0);
    EXPECT_EQ(object.GetSaveAsMsg().value,
              "This image has been opened from an external application. Update original image?");
    // The setting is a flag: a value other than 0 or 1, here 5, reads back as 1.
    object.PutFireSaveAsPathName(5);
    EXPECT_EQ(object.GetFireSaveAsPathName().value, 1);
    object.PutSaveAsMsg("Send it back?");
    // Read from the document itself to show that the object passes the text on and does not merely
    // remember it.
    EXPECT_EQ(object.GetDocument()->GetUpdateSourcePrompt(), "Send it back?");
    object.PutTitle("Renamed");
    EXPECT_EQ(object.GetTitle().value, "Renamed");
    // A new title leaves the path alone.
    EXPECT_EQ(object.GetPathName().value, (folder / "values.png").string());
}

TEST_F(AutomationObjectsTest, SavesOfAHeldDocumentAreHeardAndOthersAreNot)
{
    // No automation object is ever asked for this document, while the next one gets its object
    // from GetAutoDocument below. That is the whole difference between the two.
    CTavrinDoc* unasked = OpenPicture("unasked.png");
    CTavrinDoc* held = OpenPicture("held.png");
    CAutoDocument& object = documents.GetAutoDocument(*held);
    // Set before the unheld saves, so their silence cannot come from a declined question.
    host.prompts.answerYes = true;

    EXPECT_TRUE(CDocumentFile(*unasked, host.docTemplate).DoSave(unasked->GetPathName(), true));
    host.prompts.saveAsPath = folder / "elsewhere.png";
    // An empty path makes DoSave ask for a file name, which the test prompts answer with
    // saveAsPath.
    EXPECT_TRUE(CDocumentFile(*unasked, host.docTemplate).DoSave({}, true));
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(host.prompts.questions.empty()) << "a document no client holds asks nothing";

    // A save by the client and a save to the same path by the user both count as OnSave, which
    // gives the first two expected events.
    EXPECT_EQ(object.Save().value, 1);
    EXPECT_TRUE(CDocumentFile(*held, host.docTemplate).DoSave(held->GetPathName(), true));
    // With this flag on, the accepted save to copy.png gives two events: OnSaveAs, then
    // OnSaveAsPathName with the new path.
    object.PutFireSaveAsPathName(1);
    host.prompts.saveAsPath = folder / "copy.png";
    EXPECT_TRUE(CDocumentFile(*held, host.docTemplate).DoSave({}, true));
    ASSERT_EQ(host.prompts.questions.size(), 1u);
    EXPECT_EQ(host.prompts.questions[0], held->GetUpdateSourcePrompt());
    // A declined question does not stop the save, which still returns true, but it adds nothing to
    // the events: declined.png is absent from the expected list.
    host.prompts.answerYes = false;
    host.prompts.saveAsPath = folder / "declined.png";
    EXPECT_TRUE(CDocumentFile(*held, host.docTemplate).DoSave({}, true));
    object.Close(0);

    const int s = object.GetSerial();
    const std::vector<Heard> expected = {{s, AutoEvent::OnSave, {}},
                                         {s, AutoEvent::OnSave, {}},
                                         {s, AutoEvent::OnSaveAs, {}},
                                         {s, AutoEvent::OnSaveAsPathName, (folder / "copy.png").string()},
                                         {s, AutoEvent::OnClose, {}}};
    EXPECT_EQ(heard, expected);
}

TEST_F(AutomationObjectsTest, AutomationSavesReportFailuresWithoutAskingAndAskNoQuestion)
{
    CAutoDocument& untitled = *documents.Add(0).value;
    EXPECT_EQ(untitled.Save().error, kSaveFailed) << "no path: no save dialog";
    // The parent folder does not exist, so the write itself fails, unlike the save above, which
    // fails for want of a path.
    EXPECT_EQ(untitled.SaveAs((folder / "no-folder" / "x.Vxd").string()).error, kSaveFailed);
    // The argument 1 asks for a save before closing; the other tests pass 0 and close without one.
    EXPECT_EQ(untitled.Close(1).error, kSaveFailed);
    EXPECT_NE(untitled.GetDocument(), nullptr) << "a close whose save failed keeps the document";

    EXPECT_EQ(untitled.SaveAs((folder / "saved.Vxd").string()).value, 1);
    EXPECT_TRUE(std::filesystem::exists(folder / "saved.Vxd"));
    EXPECT_EQ(untitled.GetPathName().value, "") << "SaveAs keeps the document's own path";
    EXPECT_EQ(host.prompts.dialogs, 0);
    EXPECT_TRUE(host.prompts.questions.empty());
    EXPECT_TRUE(host.prompts.messages.empty());
}

// SaveAs takes the format from the name's extension (natively when no format has it), and
// fails with the reason for a name whose format cannot hold the document, writing nothing.
TEST_F(AutomationObjectsTest, SaveAsWritesTheFormatTheNameAsksForOrFailsWithTheReason)
{
    CTavrinDoc* picture = OpenPicture("picture.png");
    CAutoDocument& object = documents.GetAutoDocument(*picture);
    EXPECT_EQ(object.SaveAs((folder / "copy.jpg").string()).value, 1);
    std::ifstream jpeg(folder / "copy.jpg", std::ios::binary);
    // JPEG data starts with the bytes FF D8, so this proves that the content, and not just the
    // name, is in the format asked for.
    EXPECT_EQ(jpeg.get(), 0xFF);
    EXPECT_EQ(jpeg.get(), 0xD8);
    EXPECT_EQ(object.SaveAs((folder / "copy.nosuchformat").string()).value, 1) << "saved natively";

    // A second layer is what a JPEG cannot hold. The document takes ownership of it, so the local
    // pointer is empty afterwards.
    auto layer = std::make_unique<CLayer>();
    layer->CreateBitmap(picture->GetSize(), ColourMode::RGB, 8, false);
    picture->AddLayer(std::move(layer), true);
    EXPECT_EQ(object.SaveAs((folder / "layered.jpg").string()).error, kFormatCannotHold);
    EXPECT_FALSE(std::filesystem::exists(folder / "layered.jpg"));
    EXPECT_EQ(object.SaveAs((folder / "layered.Vxd").string()).value, 1);
    // Neither the refused save nor the native one may merge the layers of the open document.
    EXPECT_EQ(picture->GetLayerCount(), 2);
}

TEST_F(AutomationObjectsTest, ShowReachesTheMainWindow)
{
    // Show takes a number, and 7 stands for the values other than 0 that mean visible.
    EXPECT_TRUE(application.Show(7));
    EXPECT_TRUE(host.shown);
    EXPECT_TRUE(application.Show(0));
    EXPECT_FALSE(host.shown);
}

} // namespace
