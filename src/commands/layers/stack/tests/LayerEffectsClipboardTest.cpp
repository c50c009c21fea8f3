// Copying effects to the clipboard and pasting them: the by-value form with this process's
// token, checked in every size before it is used.
#include "src/commands/layers/stack/LayerEffectsClipboardCmds.h"
#include "src/commands/layers/stack/tests/LayerTestDoc.h"
#include "src/effects/BlurredAlphaEffects.h"
#include "src/effects/LayerEffects.h"
#include "src/importexport/clipboard/LayerEffectsClipboard.h"
#include "src/view/docview/DropFormats.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {
// The clipboard needs a running QGuiApplication, so one is set up for the whole test program and
// not for each test.
class ClipboardGuiApp : public ::testing::Environment {
public:
    void SetUp() override
    {
        // QGuiApplication keeps referring to argc and argv for as long as it lives, so they are
        // static.
        static int argc = 1;
        static char name[] = "layer_stack_commands_tests";
        static char* argv[] = {name, nullptr};
        // Qt allows one application object at a time. If there is one already, m_app stays null
        // and TearDown leaves that one alone.
        if (!QGuiApplication::instance()) m_app = std::make_unique<QGuiApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QGuiApplication> m_app;
};
// Registered during static initialisation, before the tests run. The test framework owns the
// environment and deletes it, so nothing here may do so.
const auto* const kClipboardGuiApp = ::testing::AddGlobalTestEnvironment(new ClipboardGuiApp);

void PutOnClipboard(const QByteArray& bytes)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromStdString(LayerEffectsMimeType()), bytes);
    // The clipboard takes over the data object, hence the release.
    QGuiApplication::clipboard()->setMimeData(data.release());
}

// Overwrites four bytes in the machine's own byte order. The caller must make sure that offset + 4
// does not pass the end of the array.
void WriteU32(QByteArray& bytes, int offset, std::uint32_t value) { std::memcpy(bytes.data() + offset, &value, 4); }
} // namespace

struct LayerEffectsClipboardTest : LayerDocTest {
    CLayer* background = Add(MakeOpaqueLayer("Background"));
    CLayer* source = Add(MakeLayer("Source"));
    CLayer* target = Add(MakeLayer("Target"));
    LayerEffectsClipboardTest()
    {
        CDropShadowEffect shadow;
        shadow.SetEnabled(true);
        COuterGlowEffect glow;
        glow.SetEnabled(true);
        source->GetLayerEffects().SetEffect(shadow);
        source->GetLayerEffects().SetEffect(glow);
    }
    // Returns the bytes that the copy command really put on the clipboard. It leaves source
    // selected, so a test must select its target before pasting.
    QByteArray Copied()
    {
        Select({source});
        EXPECT_EQ(Run(new CCopyLayerEffectsToClipboardCmd), CmdResult::Done);
        return QGuiApplication::clipboard()->mimeData()->data(QString::fromStdString(LayerEffectsMimeType()));
    }
};

TEST_F(LayerEffectsClipboardTest, CopyThenPasteAppliesTheSameSetInOneUndoableStep)
{
    Copied();
    EXPECT_EQ(Steps(), 0) << "copying is no step";
    Select({target});
    ASSERT_EQ(Run(new CPasteLayerEffectsCmd), CmdResult::Done);
    EXPECT_TRUE(target->GetLayerEffects() == source->GetLayerEffects());
    ASSERT_EQ(Steps(), 1);
    Undo();
    EXPECT_FALSE(target->GetLayerEffects().IsAnyEnabled());

    // The clipboard still holds valid effects, so this refusal is due to the background alone.
    Select({background});
    EXPECT_EQ(Run(new CPasteLayerEffectsCmd), CmdResult::NothingDone);
}

TEST_F(LayerEffectsClipboardTest, ForeignShortOrOvercountedDataIsRefused)
{
    const QByteArray good = Copied();
    // The unchanged package decodes, so each refusal below comes from the one change made to it.
    ASSERT_TRUE(LayerEffectsPackage::Decode(good));
    QByteArray foreign = good;
    // An exclusive or with a value other than zero is sure to change the byte. Writing to it
    // detaches the array from good, which stays intact.
    foreign[8] = char(foreign[8] ^ 0x5A);
    QByteArray overcounted = good;
    // Writes the size of the whole package at offset 24. As 28 bytes come before the archive, that
    // is more than can follow.
    WriteU32(overcounted, 24, std::uint32_t(good.size()));
    QByteArray tooManyEffects = good;
    // The archive starts at 28 and its schema word takes 4 bytes, so the count of effects lies at
    // 32; 1000 is far more than the two copied.
    WriteU32(tooManyEffects, 28 + 4, 1000); // the effect count after the archive's schema word
    // The length has to match exactly: three bytes missing, one byte too many, a cut after ten
    // bytes and no data at all are all refused.
    for (const QByteArray& bytes : {foreign, good.left(good.size() - 3), good.left(10), overcounted, tooManyEffects,
                                    good + QByteArray(1, '\0'), QByteArray()}) {
        PutOnClipboard(bytes);
        Select({target});
        EXPECT_EQ(Run(new CPasteLayerEffectsCmd), CmdResult::NothingDone) << bytes.size();
        EXPECT_FALSE(target->GetLayerEffects().IsAnyEnabled());
    }
    EXPECT_EQ(Steps(), 0);
}
