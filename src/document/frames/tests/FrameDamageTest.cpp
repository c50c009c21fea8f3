// Damaged frame records and property lists: each is refused or reads as a frame that can be
// applied to its layers.
#include "platform/afx/tests/ArchiveDamage.h"
#include "platform/common/OCClassPropertySession.h"
#include "src/document/frames/Frame.h"
#include "src/document/frames/SetLayerPropertiesForFrameVisitor.h"
#include "src/document/layer/tests/LayerTestSupport.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// A minimal concrete effect that lets a record carry a real effects object. It is declared serial
// so that the archive can create it again on reading.
class CTestShadow : public CLayerEffect {
    DECLARE_SERIAL(CTestShadow)
public:
    int GetKind() const override { return DropShadow; }
    std::unique_ptr<CLayerEffect> Clone() const override { return std::make_unique<CTestShadow>(*this); }
};
IMPLEMENT_SERIAL(CTestShadow, CLayerEffect, 1)

// Two layers with masks and a frame that places both.
struct FrameDamage : testing::Test {
    // Must be declared before the layers, since their initialisers call Add on it and members are
    // initialised in declaration order.
    CTestDocument document;
    CLayer* a = document.Add(MakeLayer(CSize(4, 4), true));
    CLayer* b = document.Add(MakeLayer(CSize(4, 4), true, ColourMode::RGB, 8, CPoint(2, 2)));

    FrameDamage()
    {
        a->SetMask(MakeRegion(CRect(0, 0, 2, 2), 255));
        b->SetMask(MakeRegion(CRect(2, 2, 4, 4), 255));
    }

    std::vector<BYTE> Record()
    {
        CFrame frame;
        frame.SetDelay(40);
        auto effects = std::make_unique<CLayerEffects>();
        effects->SetEffect(CTestShadow());
        // The two items take opposite branches: effects against none, mask enabled and unlinked
        // against disabled and linked.
        frame.AddItem(*a, 1, 2, 30, BlendMode::Multiply, std::move(effects), true, false, CPoint(5, 6));
        frame.AddItem(*b, 3, 4, 100, 0, nullptr, false, true, CPoint(7, 8));
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = static_cast<CObject*>(&document);
        frame.Serialize(ar);
        return file.Detach();
    }

    // Reads a frame record with the document's layers, and applies it when use is set.
    void Read(CArchive& ar, bool use)
    {
        // The frame finds its layers through this document. Without it ReadRecord would skip each
        // record and no value would reach AddReadItem or the layers.
        ar.m_pDocument = static_cast<CObject*>(&document);
        CFrame frame;
        frame.Serialize(ar);
        if (use) Use(frame);
    }

    // Applies the frame to both layers and draws them.
    void Use(const CFrame& frame)
    {
        CSetLayerPropertiesForFrameVisitor apply(frame);
        auto target = MakeLayer(CSize(16, 16), true);
        // Rendering after applying puts the values to use, so a damaged value that was accepted on
        // reading still has to survive being drawn.
        for (CLayer* layer : {a, b}) {
            apply.VisitLayer(*layer);
            layer->RenderIntoLayer(*target);
        }
    }
};

} // namespace

TEST_F(FrameDamage, DamagedRecordsAreRefusedOrReadAsFramesThatApply)
{
    // The helper gets an intact record and the reader to run; the reader also applies the frame
    // whenever the read succeeds.
    ArchiveDamage::ExpectRefusedOrRead(Record(), [&](CArchive& ar) { Read(ar, true); });
}

TEST_F(FrameDamage, PositionsBeyondTheStoredCoordinatesAreRefused)
{
    // One point is out of range in x at the low end, the other in y at 1 << 30 = 1073741824. With
    // the mask loop this gives four cases, each with a single bad coordinate.
    for (CPoint position : {CPoint(INT_MIN, 0), CPoint(0, 1 << 30)})
        for (bool mask : {false, true}) {
            SCOPED_TRACE(mask ? "mask position" : "position");
            CFrame frame;
            // AddItem does not check ranges, so the bad position gets into the frame and its
            // stored forms; the refusal is expected only on reading.
            frame.AddItem(*a, mask ? 0 : position.x, mask ? 0 : position.y, 100, 0, nullptr, true, true,
                          mask ? position : CPoint());
            CMemFile file;
            {
                CArchive ar(&file, CArchive::store);
                ar.m_pDocument = static_cast<CObject*>(&document);
                frame.Serialize(ar);
            }
            // The frame is not applied here, because the read itself has to be refused.
            EXPECT_FALSE(ArchiveDamage::ReadsOrRefuses(file.Detach(), [&](CArchive& ar) { Read(ar, false); }));

            auto session = OCClassPropertySession::Create();
            // Needed for the expected failure: with no owner document SetProperties would skip the
            // entry before checking its position and return true.
            session->SetOwnerDocument(&document);
            IClassProperty* list = session->OpenFork("frames");
            ASSERT_TRUE(frame.GetProperties(*list));
            CFrame fromList;
            EXPECT_FALSE(fromList.SetProperties(*list));
        }
}
