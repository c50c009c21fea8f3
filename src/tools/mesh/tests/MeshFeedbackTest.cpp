/*
 * Checks that the mesh feedback puts no item on the canvas twice. It draws a mesh with a selected,
 * hot junction and a target once and probes a pixel of each kind of mark, then draws again and
 * expects the blank picture back. Under exclusive-or, an item drawn twice in one pass would
 * already have vanished at the first check.
 */
#include "src/tools/mesh/MeshFeedback.h"

#include "platform/ui/view/DC.h"
#include "src/mesh/Mesh.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {
constexpr QRgb kWhite = 0xFFFFFFFF;

class ViewedMesh : public CMesh {
public:
    CRect GetViewRect() const override { return {10, 20, 130, 110}; }
};

void Draw(QImage& image, const CMesh& mesh)
{
    QPainter painter(&image);
    CDC dc(&painter, CRect(0, 0, image.width(), image.height()));
    DrawMeshFeedback(&dc, mesh, mesh.GetViewRect());
}
} // namespace

TEST(MeshFeedback, EveryItemIsDrawnOnceSoThatASecondDrawingErasesItAll)
{
    // The view rectangle is 120 wide and 90 high, so the grid's centre lies at (10 + 60, 20 + 45)
    // = (70, 65), the point hit-tested below.
    ViewedMesh mesh;
    mesh.CreateGrid(2, 2);
    CMesh_Node* centre = mesh.GetNet().GetHead()->NextJunction(MeshDir::Down)->NextJunction(MeshDir::Right);
    mesh.SelectJunction(centre, true);
    mesh.SetHot(mesh.HitTest({70, 65}));
    // Selecting the target deselects: select the centre again afterwards.
    mesh.SetTarget(CMesh_Target::OnCurve(mesh.GetNet().GetHead(), MeshDir::Right, 0.5));
    mesh.SelectJunction(centre, true);

    QImage blank(160, 130, QImage::Format_RGB32);
    blank.fill(kWhite);
    QImage image = blank;
    Draw(image, mesh);
    // The probes sit beside the items' centres. The target, halfway between x = 10 and x = 70 on
    // the top border, is centred on x = 40 and probed at 44.
    const struct {
        const char* what;
        QPoint at;
    } marks[] = {
        {"the centre junction's square", {67, 63}},
        {"its hot square", {75, 65}},
        {"its inner selected square", {68, 64}},
        {"its right handle's square", {88, 64}},
        {"the target on the top border", {44, 20}},
        {"the middle row's curve", {103, 65}},
    };
    for (const auto& mark : marks) EXPECT_NE(image.pixel(mark.at), kWhite) << mark.what;
    Draw(image, mesh);
    EXPECT_EQ(image, blank) << "exclusive-or: the second drawing takes everything away";
}
