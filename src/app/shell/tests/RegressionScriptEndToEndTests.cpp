// A script named with -Regression in the running program, offscreen: it opens a picture,
// flips it and fades its layer, and records an image into the results folder; the document
// window shows what it did and Edit > Undo takes it back step by step.
#include "src/app/shell/tests/RunningProgram.h"

#include "platform/regression/RegressionAppImpl.h"

#include "src/commands/edit/EditCommandIds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/lifecycle/TavrinDocTemplate.h"

#include <QDir>
#include <QElapsedTimer>

#include <fstream>

namespace {

// Run writes the script, starts the program with it and processes events until Ended finds the
// closing record in the results file or the time is up.
struct RegressionScriptEndToEnd : RunningProgram {
    void Run(const std::string& script)
    {
        const std::string folder = files.path().toStdString();
        // The temporary stream closes at the end of this statement, so the script is completely on
        // disk before InitInstance runs.
        std::ofstream(folder + "/run.lua") << script;
        app.m_arguments = {"Lumvex", "-Regression=" + folder + "/run.lua", "-RegressionResults=" + folder + "/results"};
        ASSERT_TRUE(app.InitInstance());
        QElapsedTimer timer;
        timer.start();
        // After ten seconds the loop gives up without failing. The caller therefore has to check
        // Ended itself, or it would go on to test a half-run script.
        while (!Ended() && timer.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    bool Ended() const
    {
        // Read anew on each call, since the program keeps adding to it. While the file does not
        // exist yet the text is empty and the answer is false.
        std::ifstream in(files.path().toStdString() + "/results/results.tsv");
        const std::string records((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return records.find("script ended") != std::string::npos;
    }
};

} // namespace

TEST_F(RegressionScriptEndToEnd, AScriptFlipsAndFadesAPictureThatEditUndoRestores)
{
    // Red in columns 0 to 9 and blue in 10 to 19, so that a horizontal flip exchanges the colours
    // at the probed columns 2 and 17.
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(qRgb(255, 0, 0));
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x) picture.setPixel(x, y, qRgb(0, 0, 255));
    const std::string path = files.path().toStdString() + "/halves.png";
    ASSERT_TRUE(picture.save(QString::fromStdString(path)));
    // A step that answers false stops the script through Lua's assert, which the count of failed
    // scripts below would show.
    Run("doc = app:OpenDocument('" + path + "')\n"
        "assert(doc:CmdFlip(Flip_Horizontal, Transform_Document))\n"
        "assert(doc:CmdSetLayerOpacity(40))\n"
        "assert(not doc:SaveRegressionImage('flipped'):IsEmpty())\n");
    ASSERT_TRUE(Ended());
    EXPECT_EQ(app.GetImpl()->GetFailedScripts(), 0);
    const QStringList images = QDir(files.path() + "/results").entryList({"*.png"});
    ASSERT_EQ(images.size(), 1);
    const QImage recorded(files.path() + "/results/" + images[0]);
    // Column 2 holds the blue that stood at column 17, and its alpha is 40 % of 255, which is 102.
    EXPECT_EQ(recorded.pixel(2, 5), qRgba(0, 0, 255, 102));

    CTavrinDoc* doc = Active();
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->GetLayer(0)->GetOpacity(), 40);
    // In the window the faded layer is mixed with what lies behind it, so the channels are
    // compared with each other instead of with an exact colour.
    const QRgb left = Shown(CPoint(2, 5));
    EXPECT_GT(qBlue(left), qRed(left));
    EXPECT_NE(left, 0x0000FFu) << "shown at 40 %";
    EXPECT_GT(qRed(Shown(CPoint(17, 5))), qBlue(Shown(CPoint(17, 5))));

    // The first undo takes back the opacity and the second the flip. Two are enough, so recording
    // the image made no step of its own.
    Command(ID_EDIT_UNDO);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(doc->GetLayer(0)->GetOpacity(), 100);
    EXPECT_EQ(Shown(CPoint(2, 5)), 0xFF0000u);
}
