/*
 * Checks a document's title, modified flag and view notifications through a view that records what
 * it is told. That view can also remove itself in the middle of an update, so the tests cover a
 * view list that changes while the document walks over it.
 */
#include "platform/afx/Document.h"

#include <gtest/gtest.h>

namespace {

struct RecordingView : IDocumentView {
    CDocument* document = nullptr;
    bool leaveOnUpdate = false;
    std::vector<LPARAM> hints;
    int titleUpdates = 0;

    void OnUpdate(IDocumentView*, LPARAM hint, CObject*) override
    {
        hints.push_back(hint);
        if (leaveOnUpdate) document->RemoveView(this);
    }
    void OnUpdateFrameTitle() override { ++titleUpdates; }
};

} // namespace

TEST(CDocument, PathGivesTheTitle)
{
    CDocument doc;
    RecordingView view;
    doc.AddView(&view);
    doc.SetPathName("/tmp/pictures/cat.tvd");
    EXPECT_EQ(doc.GetPathName(), std::filesystem::path("/tmp/pictures/cat.tvd"));
    EXPECT_EQ(doc.GetTitle(), "cat.tvd");
    EXPECT_EQ(view.titleUpdates, 1);
    EXPECT_FALSE(doc.IsModified());
    doc.SetModifiedFlag();
    EXPECT_TRUE(doc.IsModified());
}

TEST(CDocument, UpdatesReachEveryViewButTheSenderOnce)
{
    CDocument doc;
    RecordingView a, b, leaving, after;
    leaving.document = &doc;
    leaving.leaveOnUpdate = true;
    doc.AddView(&a);
    // Adding a view twice must leave one entry: five calls give the count of 4 below, and a gets
    // one hint per update.
    doc.AddView(&a);
    doc.AddView(&b);
    doc.AddView(&leaving);
    doc.AddView(&after);
    ASSERT_EQ(doc.GetViews().size(), 4u);

    doc.UpdateAllViews(&b, 7);
    EXPECT_EQ(a.hints, std::vector<LPARAM>{7});
    EXPECT_TRUE(b.hints.empty());
    EXPECT_EQ(leaving.hints, std::vector<LPARAM>{7});
    EXPECT_EQ(after.hints, std::vector<LPARAM>{7}) << "a view leaving during the update does not stop it";

    // With no sender b is told as well, while leaving stays at one hint because it removed itself
    // during the first update.
    doc.UpdateAllViews(nullptr, 8);
    EXPECT_EQ(leaving.hints.size(), 1u);
    EXPECT_EQ(b.hints, std::vector<LPARAM>{8});
}
