// Print template categories (".qzv" group files) as the template gallery reads one, each
// template then applied to a studio's layout, drawn as a gallery cell and written for the photo
// organiser. A category that reads saves to a file that reads to the same templates.
#include "fuzz/FuzzSupport.h"
#include "src/galleries/core/GalleryCanvas.h"
#include "src/galleries/core/GalleryGroup.h"
#include "src/print/templates/PrintTemplateManager.h"
#include "src/print/PrintLayoutDoc.h"

namespace {

struct NullCanvas : IGalleryCanvas {
    void FillRect(const CRect&, COLORREF) override {}
    void DrawBitmap(const Kernel::CBaseBitmap&, const CRect&) override {}
    void DrawText(const CRect&, const std::string&) override {}
};

// Applied as the studio does: the layout keeps its page.
void Apply(CPrintTemplateItem& item)
{
    CPrintLayoutDoc studio;
    studio.SetPageSize(CSize(12240, 15840));
    studio.AddSpread();
    if (!studio.CopyLayoutFrom(item.GetLayout())) return;
    studio.SetPageSize(CSize(12240, 15840));
    for (int cell = 0; cell < std::min(studio.GetCellCount(), 64); ++cell) (void)studio.GetCellRect(cell);
}

std::vector<std::vector<BYTE>> LayoutBytes(const CGalleryGroup& group)
{
    std::vector<std::vector<BYTE>> bytes;
    for (int i = 0; i < group.GetItemCount(); ++i)
        if (auto* item = dynamic_cast<CPrintTemplateItem*>(group.GetItem(i))) {
            item->GetLayout().m_storeImages = false; // as a template stores it
            bytes.push_back(item->GetLayout().StoreToBytes());
        }
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::CInputScope run(size);
    CGalleryGroup group;
    group.SetWritable(false);
    group.SetPath(Fuzz::InputFile("input.qzv", {data, size}));
    if (!group.Load()) return 0;
    NullCanvas canvas;
    for (int i = 0; i < group.GetItemCount(); ++i)
        if (auto* item = dynamic_cast<CPrintTemplateItem*>(group.GetItem(i))) {
            Apply(*item);
            item->DrawItem(canvas, CRect(0, 0, 200, 100), CRect(0, 0, 200, 100));
        }
    (void)FotrelTemplateText(group);
    const auto copy = Fuzz::PrivatePath("copy.qzv");
    Fuzz::Check(group.SaveToFile(copy), "a category that read saves");
    CGalleryGroup again;
    again.SetWritable(false);
    again.SetPath(copy);
    Fuzz::Check(again.Load(), "a saved category reads");
    Fuzz::Check(again.GetItemCount() == group.GetItemCount() && LayoutBytes(again) == LayoutBytes(group),
                "a saved category reads to the same templates");
    return 0;
}
