/*
 * Checks that undo and redo of selection changes give back the same pixel values, bounds and
 * extent. A selection record takes the document's selection as it stands when made; handing it the
 * new region afterwards turns that whole copy into a difference, so records are made before the
 * document changes. Some tests go through the command stack, others call Undo on a record directly
 * and then on the inverse it returns.
 */
#include "src/undo/records/UndoSelection.h"
#include "src/undo/records/tests/UndoTestSupport.h"

#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"

namespace {

struct UndoSelectionTest : UndoDocTest {
    // A selection change in one command, recorded as a difference.
    void Select(std::unique_ptr<CRegion> selection)
    {
        Run([&](FunctionCmd& command) {
            // Made while the old selection is still in place; made after the change, it would have
            // nothing to compare the new region with.
            const auto record = CreateUndoRecord<CUndoSelectionEdit>(&doc, UndoType::SelectionEdit);
            doc.SetSelectionRegion(std::move(selection));
            record->SetRegion(*doc.GetSelectionRegion());
            command.AddUndoEvent(record.get());
        });
    }
    std::vector<BYTE> Values(const CRect& rect) const
    {
        std::vector<BYTE> values;
        // Row by row, with 0 for each pixel when there is no selection, so a missing selection
        // compares equal to one of zeros.
        for (LONG y = rect.top; y < rect.bottom; ++y)
            for (LONG x = rect.left; x < rect.right; ++x)
                values.push_back(doc.GetSelectionRegion() ? doc.GetSelectionRegion()->GetValueAt(CPoint(x, y)) : 0);
        return values;
    }
};

} // namespace

TEST_F(UndoSelectionTest, AnEditRestoresPartialValuesExactly)
{
    const CRect all(0, 0, 20, 20);
    doc.SetSelectionRegion(MakeRegion(CRect(2, 2, 12, 10), 100));
    const std::vector<BYTE> before = Values(all);
    auto next = MakeRegion(CRect(6, 4, 16, 14), 201);
    // Old and new regions overlap at x 6 to 11 and y 4 to 9, and the values 100, 201 and 37 are
    // all partial, so a record keeping just "in" or "out" would fail the comparison.
    next->Combine(*MakeRegion(CRect(2, 2, 12, 10), 37), CRegion::Add);
    Select(std::move(next));
    const std::vector<BYTE> after = Values(all);
    ASSERT_NE(after, before);

    stack->Undo();
    EXPECT_EQ(Values(all), before);
    EXPECT_EQ(hints.codes.back(), Hint::SelectionMoved);
    stack->Redo();
    EXPECT_EQ(Values(all), after);
}

TEST_F(UndoSelectionTest, AnEmptySelectionChangedToARectangleUndoesToEmpty)
{
    // The record holds only the rectangle's pixels.
    CUndoSelectionEdit record(&doc);
    record.SetRegion(*MakeRegion(CRect(3, 4, 9, 7), 255));
    ASSERT_TRUE(record.GetRegion());
    EXPECT_EQ(record.GetRegion()->GetBounds(), CRect(3, 4, 9, 7));
    EXPECT_EQ(record.GetMemorySize(), 56 + record.GetRegion()->GetMemoryUsage());

    Select(MakeRegion(CRect(3, 4, 9, 7), 255));
    stack->Undo();
    EXPECT_TRUE(!doc.GetSelectionRegion() || doc.GetSelectionRegion()->IsEmpty());
    stack->Redo();
    ASSERT_TRUE(doc.GetSelectionRegion());
    EXPECT_EQ(doc.GetSelectionRegion()->GetBounds(), CRect(3, 4, 9, 7));
    // 6 columns by 3 rows make the 18 values.
    EXPECT_EQ(Values(CRect(3, 4, 9, 7)), std::vector<BYTE>(18, 255));
}

TEST_F(UndoSelectionTest, AWholeCopyReplacesTheSelectionAndItsInverseHoldsADifference)
{
    doc.SetSelectionRegion(MakeRegion(CRect(0, 0, 5, 5), 255));
    CUndoSelectionEdit record(&doc);
    doc.SetSelectionRegion(MakeRegion(CRect(10, 10, 12, 12), 255));
    // SetRegion was not called here, so the record still holds the whole 5 by 5 selection it was
    // made with.
    EXPECT_FALSE(record.IsDifference());
    const Kernel::CPtr<CUndoEvent> inverse = record.Undo();
    EXPECT_EQ(doc.GetSelectionRegion()->GetBounds(), CRect(0, 0, 5, 5));
    ASSERT_TRUE(inverse);
    EXPECT_TRUE(static_cast<CUndoSelectionEdit*>(inverse.get())->IsDifference());
    inverse->Undo();
    EXPECT_EQ(doc.GetSelectionRegion()->GetBounds(), CRect(10, 10, 12, 12));
}

TEST_F(UndoSelectionTest, AMoveOfTheSelectionComesBackWithItsExtent)
{
    doc.SetSelectionRegion(MakeRegion(CRect(2, 3, 8, 9), 255));
    const CRect extent = doc.GetSelectionRegion()->GetExtent();
    Run([&](FunctionCmd& command) {
        // The record must exist before the offset, or it would note the position already moved.
        command.AddUndoEvent(CUndoFactory::CreateUndoEvent(&doc, UndoType::SelectionPos).get());
        doc.GetSelectionRegion()->Offset(CPoint(30, -2));
    });
    // Drops the hints of the command itself, so that the exact list below is that of the undo
    // alone.
    hints.codes.clear();
    stack->Undo();
    EXPECT_EQ(doc.GetSelectionRegion()->GetTopLeft(), CPoint(2, 3));
    EXPECT_EQ(doc.GetSelectionRegion()->GetExtent(), extent);
    EXPECT_EQ(hints.codes, (std::vector<int>{Hint::SelectionAboutToMove, Hint::SelectionMoved}));
    stack->Redo();
    // 2 + 30 = 32 and 3 - 2 = 1.
    EXPECT_EQ(doc.GetSelectionRegion()->GetTopLeft(), CPoint(32, 1));
}
