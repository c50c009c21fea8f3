// The gradient gallery: its items keep their gradients in the group file, draw over the
// checkerboard, and are added only from a window that edits a gradient.
#include "src/galleries/testing/GalleryTestSupport.h"

#include "src/galleries/gradients/GradientGallery.h"

#include <gtest/gtest.h>

namespace {

// Both are greys, with equal red, green and blue, so the expected pixels need only the alpha byte
// added, whatever the channel order.
constexpr COLORREF kLight = 0xFFFFFF, kDark = 0x404040;

// Is observer and gradient source in one, because the manager finds the source by casting the
// sender. `edited` is not owned and must outlive the calls. Outside a dialog the pointer is still
// filled in, and the false result alone stops the creation.
class EditingWindow : public CRecordingObserver, public IGradientItemSource {
public:
    const Kernel::CGradient* edited = nullptr;
    bool inDialog = true;
    bool GetEditedGradient(const Kernel::CGradient*& gradient) const override
    {
        gradient = edited;
        return inDialog;
    }
};

TEST(GradientGallery, ItemsAddedFromADialogKeepTheirGradientInTheGroupFile)
{
    GalleryFolders folders;
    // This manager is shared by the whole process, so each AddObserver needs its RemoveObserver or
    // the groups stay loaded for later tests.
    CGradientManager& manager = GetGradientManager();
    Kernel::CGradientSolid solid(0xFF0000FF, 0x00FF0000);
    // The extra stop and the smoothness set this gradient apart from one built from the two
    // colours alone, so losing either in the file would show.
    solid.GetAlphaStops().AddStop({0x80, 0.3, 0.7});
    solid.SetSmoothness(40);
    EditingWindow window;
    window.edited = &solid;
    manager.AddObserver(&window);
    folders.prompts.names = {"Mine"};
    manager.NewGroup(nullptr);
    manager.BeginUseGroup(0);

    window.inDialog = false;
    manager.CreateItem(0, &window);
    EXPECT_EQ(manager.GetGroup(0)->GetItemCount(), 0) << "outside a gradient dialog nothing is added";
    manager.CreateItem(0, nullptr);
    EXPECT_EQ(manager.GetGroup(0)->GetItemCount(), 0);
    window.inDialog = true;
    manager.CreateItem(0, &window);
    ASSERT_EQ(manager.GetGroup(0)->GetItemCount(), 1);
    // DoCreateItem sets only the gradient, so the name is empty.
    EXPECT_EQ(manager.GetGroup(0)->GetItem(0)->GetName(), "");
    manager.EndUseGroup(0);
    // The last user leaves and the groups are dropped; the next AddObserver loads them from the
    // file, and the checks below see stored data.
    manager.RemoveObserver(&window);

    manager.AddObserver(nullptr);
    manager.BeginUseGroup(0);
    const auto* read = dynamic_cast<const CGradientItem*>(manager.GetGroup(0)->GetItem(0));
    // Stops the test here, as the pointer is dereferenced next.
    ASSERT_NE(read, nullptr);
    const auto* gradient = dynamic_cast<const Kernel::CGradientSolid*>(read->GetGradient());
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(gradient->GetAlphaStops(), solid.GetAlphaStops());
    EXPECT_EQ(gradient->GetRGBStops(), solid.GetRGBStops());
    EXPECT_EQ(gradient->GetSmoothness(), 40);
    manager.EndUseGroup(0);
    manager.RemoveObserver(nullptr);
}

TEST(GradientGallery, CellsRunCornerToCornerOverTheCheckerboard)
{
    const Kernel::CGradientSolid gradient(0xFF0000FF, 0x00FF0000);
    // The cell does not start at 0, so a missing offset would show. Its last pixel is 41, where
    // the gradient reaches its end. Point (14, 10) is offset (4, 0), a dark square. Points (20,
    // 13) and (13, 20) have offsets that both add up to 13, so they get the same gradient value.
    const CRect cell(10, 10, 42, 42);
    struct Case {
        const char* what;
        const Kernel::CGradient* gradient;
        CPoint point;
        DWORD expected;
    };
    for (const Case& c : {
             Case{"top-left is the start, opaque", &gradient, {10, 10}, 0xFF0000FF},
             Case{"bottom-right is transparent: light square", &gradient, {41, 41}, 0xFF000000u | kLight},
             Case{"no gradient: the checkerboard", nullptr, {14, 10}, 0xFF000000u | kDark},
         })
        EXPECT_EQ(CGradientItem::CellPixel(c.gradient, cell, c.point, kLight, kDark), c.expected) << c.what;
    // One anti-diagonal, one colour.
    EXPECT_EQ(CGradientItem::CellPixel(&gradient, cell, {20, 13}, kLight, kLight),
              CGradientItem::CellPixel(&gradient, cell, {13, 20}, kLight, kLight));
}

} // namespace
