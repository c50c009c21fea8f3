/*
 * Checks the save dialog's rules without opening a window. Each test builds its models from the
 * Request helper, which offers three types, and compares what the model lists, proposes or makes
 * of a typed name. A choice is judged by both its path and its filter GUID, because a typed
 * extension can overrule the selected row.
 */
#include "src/view/childframe/SaveDialogModel.h"

#include <gtest/gtest.h>

namespace {

// These GUIDs differ from each other and from the empty GUID{} of the first type, so a result
// shows which type was chosen.
const GUID kPng{0x1111, 1, 1, {}};
const GUID kJpeg{0x2222, 2, 2, {}};

SaveDialogRequest Request(int initialType)
{
    SaveDialogRequest request;
    request.title = "Save As";
    request.proposedName = "photo.lmv";
    request.initialFolder = "/pictures";
    request.types = {{"Lumivex Image", "*.lmv", GUID{}}, {"PNG", "*.png;*.pns", kPng}, {"JPEG (*.jpg;*.jpeg)", "*.jpg;*.jpeg", kJpeg}};
    request.initialType = initialType;
    return request;
}

} // namespace

TEST(SaveDialogModel, ListsTheTypesOfTheRequestAndStartsWithTheOneAskedFor)
{
    const CSaveDialogModel model(Request(2));
    EXPECT_EQ(model.GetTitle(), "Save As");
    EXPECT_EQ(model.GetFileTypes(),
              (std::vector<std::string>{"Lumivex Image (*.lmv)", "PNG (*.png *.pns)", "JPEG (*.jpg *.jpeg)"}));
    EXPECT_EQ(model.GetInitialFileType(), 2);
    EXPECT_EQ(CSaveDialogModel(Request(7)).GetInitialFileType(), 0) << "a type out of range starts with the first";
    EXPECT_EQ(FileTypeEntry("All Files (*.*)", "*.*"), "All Files (*.*)") << "named wildcards stay";
}

TEST(SaveDialogModel, ATypedExtensionChoosesItsTypeAndAnyOtherNameGetsTheSelectedTypesExtension)
{
    struct Case {
        const char* typed;
        int selected;
        const char* path;
        GUID filter;
    };
    // An extension no type offers is kept and the selected type's is added, so base.dat becomes
    // base.dat.lmv. Where a type has several extensions the first one is added, .jpg for the JPEG
    // row.
    const Case cases[] = {
        {"/x/a.lmv", 1, "/x/a.lmv", GUID{}},
        {"/x/base.png", 2, "/x/base.png", kPng}, // PNG typed with the JPEG row selected
        {"/x/x.JPG", 0, "/x/x.JPG", kJpeg},      // letter case aside, over the native row
        {"/x/x.pns", 2, "/x/x.pns", kPng},       // any of a type's extensions
        {"/x/base", 2, "/x/base.jpg", kJpeg},
        {"/x/base.dat", 0, "/x/base.dat.lmv", GUID{}},
    };
    const CSaveDialogModel model(Request(0));
    for (const Case& c : cases) {
        const SaveDialogResult result = model.Choose(c.typed, c.selected);
        EXPECT_EQ(result.path, c.path) << c.typed;
        EXPECT_EQ(result.filter, c.filter) << c.typed;
    }
}

TEST(SaveDialogModel, ProposesTheNameInTheInitialFolder)
{
    SaveDialogRequest request = Request(0);
    EXPECT_EQ(CSaveDialogModel(request).GetProposedPath(), "/pictures/photo.lmv");
    request.proposedName = "/elsewhere/photo.lmv";
    EXPECT_EQ(CSaveDialogModel(request).GetProposedPath(), "/elsewhere/photo.lmv");
}
