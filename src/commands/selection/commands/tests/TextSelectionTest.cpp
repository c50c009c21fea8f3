// The text-shaped selection: it replaces the selection as one undoable step, its mask is hard
// without anti-aliasing, a copy keeps its own flow, and the older stored form (plain text and
// a font record) replays the text in that face.
#include "src/commands/selection/commands/tests/SelectionTestDoc.h"

#include "platform/afx/Exceptions.h"
#include "platform/afx/File.h"
#include "platform/prosel/Commands.h"
#include "platform/prosel/Prosel.h"
#include "platform/schema/OCFF.h"
#include "platform/win/LogFont.h"
#include "src/commands/selection/commands/TextSelectionCmd.h"

#include <cstring>
#include <set>

namespace {

// A flow of the text in glyphs of the size (engine units, 1/32 pixel).
struct TsFlow {
    Prosel::CProsel flow;
    Kernel::CPtr<Prosel::CLayout> layout{new Prosel::CLayout};
    explicit TsFlow(std::u32string text, int size = 32 * 30)
    {
        flow.AddLayout(layout.get());
        Prosel::CCmdApplyGlyphDelta(layout->GetSelection(), Prosel::Delta(Prosel::GlyphIntSize, size)).Do();
        Prosel::CCmdInsertText(layout->GetSelection(), std::move(text)).Do();
    }
};

// The older stored form: unit 7 (pixels), the position, the text, two unused values,
// anti-alias, and a font record behind a byte count of which the archive holds `held` bytes.
std::vector<BYTE> OlderForm(const std::string& text, WORD count, size_t held)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        int schema = 10;
        OCFF::SerializeSchema(ar, schema);
        CSetSelectionCmd(CombineMode::Replace).CSetSelectionCmd::Serialize(ar);
        ar << DWORD(7) << 12.0 << 8.0 << text << DWORD(0) << DWORD(0) << true << count;
        LOGFONTW font{};
        const std::u16string face = u"DejaVu Sans";
        std::copy(face.begin(), face.end(), font.lfFaceName);
        std::vector<BYTE> bytes(held, 0xAB);
        std::memcpy(bytes.data(), &font, std::min(held, sizeof font));
        ar.Write(bytes.data(), UINT(held));
    }
    return file.Detach();
}

void TsLoad(const std::vector<BYTE>& bytes, CCmd& command)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    command.Serialize(ar);
}

} // namespace

TEST_F(SelectionTest, TextReplacesTheSelectionAndUndoRestoresIt)
{
    Select(CRect(0, 0, 5, 5));
    TsFlow text(U"HI");
    EXPECT_EQ(Execute(new CCreateTextSelectionCmd(CPoint(20, 30), text.flow, true, CombineMode::Replace)), CmdResult::Done);
    const CRect bounds = Bounds();
    EXPECT_GE(bounds.left, 20);
    EXPECT_GE(bounds.top, 30);
    EXPECT_GT(bounds.Width(), 10);
    EXPECT_EQ(At(2, 2), 0) << "the old selection is gone";
    stack->Undo();
    EXPECT_EQ(Bounds(), CRect(0, 0, 5, 5));
}

TEST_F(SelectionTest, OnlyAnAntialiasedTextHasSoftEdges)
{
    for (bool antialias : {false, true}) {
        doc.GetSelectionRegion()->Empty();
        TsFlow text(U"Wo");
        ASSERT_EQ(Execute(new CCreateTextSelectionCmd(CPoint(0, 0), text.flow, antialias, CombineMode::Replace)), CmdResult::Done);
        std::set<int> values;
        const CRect bounds = Bounds();
        for (int y = bounds.top; y < bounds.bottom; ++y)
            for (int x = bounds.left; x < bounds.right; ++x) values.insert(At(x, y));
        const bool soft = std::any_of(values.begin(), values.end(), [](int v) { return v > 0 && v < 255; });
        EXPECT_EQ(soft, antialias);
        EXPECT_TRUE(values.count(255)) << antialias;
    }
}

TEST(TextSelection, ACopyKeepsItsOwnFlow)
{
    TsFlow text(U"ab");
    CCreateTextSelectionCmd original(CPoint(1, 2), text.flow, true, CombineMode::Replace);
    const Kernel::CPtr<CCmd> copy = original.Clone();
    const auto& copied = dynamic_cast<const CCreateTextSelectionCmd&>(*copy);
    const_cast<Prosel::CProsel*>(original.GetFlow())->Insert(0, U"zz", nullptr);
    EXPECT_EQ(copied.GetFlow()->GetText(), U"ab");
}

TEST(TextSelection, TheOlderFormReadsTheTextWithoutReturnsInItsFaceAndRefusesACountPastTheEnd)
{
    struct Case {
        WORD count;
        size_t held;
        bool read;
    };
    for (const Case& c : {Case{92, 92, true}, Case{200, 200, true}, Case{500, 100, false}}) {
        CCreateTextSelectionCmd command;
        const std::vector<BYTE> bytes = OlderForm("Hi\r\nthere", c.count, c.held);
        if (!c.read) {
            EXPECT_THROW(TsLoad(bytes, command), CArchiveException) << c.count;
            continue;
        }
        TsLoad(bytes, command);
        ASSERT_NE(command.GetFlow(), nullptr);
        EXPECT_EQ(command.GetFlow()->GetText(), U"Hi\nthere") << c.count;
        EXPECT_EQ(command.GetFlow()->GetAtts(0)->GetString(Prosel::GlyphStringFace), "DejaVu Sans") << c.count;
        EXPECT_EQ(command.GetCombineMode(), CombineMode::Replace);
    }
}
