#include "src/view/childframe/SaveDialogModel.h"

#include <gtest/gtest.h>

namespace {

SaveDialogRequest Request(std::string secondWildcards, bool preselectSecond)
{
    SaveDialogRequest request;
    request.proposedName = "photo.lmv";
    request.initialFolder = "/pictures";
    request.nativeDescription = "Lumivex Image";
    request.nativeWildcards = "*.lmv";
    request.secondDescription = "PNG";
    request.secondWildcards = std::move(secondWildcards);
    request.preselectSecond = preselectSecond;
    return request;
}

} // namespace

TEST(SaveDialogModel, OffersTheNativeTypeFirstAndStartsWithTheOneAskedFor)
{
    struct Case {
        std::string secondWildcards;
        bool preselectSecond;
        std::vector<std::string> types;
        int initial;
    };
    const Case cases[] = {
        {"*.png;*.pns", true, {"Lumivex Image (*.lmv)", "PNG (*.png *.pns)"}, 1},
        {"*.png", false, {"Lumivex Image (*.lmv)", "PNG (*.png)"}, 0},
        {"", true, {"Lumivex Image (*.lmv)"}, 0}, // no second type to start with
    };
    for (const Case& c : cases) {
        const CSaveDialogModel model(Request(c.secondWildcards, c.preselectSecond));
        EXPECT_EQ(model.GetFileTypes(), c.types) << c.secondWildcards;
        EXPECT_EQ(model.GetInitialFileType(), c.initial) << c.secondWildcards;
    }
    EXPECT_EQ(FileTypeEntry("All Files (*.*)", "*.*"), "All Files (*.*)") << "named wildcards stay";
}

TEST(SaveDialogModel, ProposesTheNameInTheInitialFolderAndTellsWhetherTheNativeTypeWasChosen)
{
    SaveDialogRequest request = Request("*.png", false);
    EXPECT_EQ(CSaveDialogModel(request).GetProposedPath(), "/pictures/photo.lmv");
    request.proposedName = "/elsewhere/photo.lmv";
    EXPECT_EQ(CSaveDialogModel(request).GetProposedPath(), "/elsewhere/photo.lmv");

    const CSaveDialogModel model(request);
    const SaveDialogResult native = model.Choose("/x/a.lmv", 0);
    EXPECT_EQ(native.path, "/x/a.lmv");
    EXPECT_TRUE(native.nativeChosen);
    EXPECT_FALSE(model.Choose("/x/a.png", 1).nativeChosen);
}
