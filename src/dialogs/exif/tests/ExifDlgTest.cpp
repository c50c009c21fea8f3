// The EXIF Info dialog over a JPEG whose metadata exiv2 wrote: the records by name in two
// tabs, files without metadata giving empty lists, and the placement kept between openings.
#include "src/dialogs/exif/ExifDlg.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/testing/ScratchFolder.h"
#include "platform/ui/WindowPlacement.h"
#include "src/settings/RegistryKeys.h"

#include <QImage>
#include <QTabWidget>
#include <QTreeWidget>

#include <exiv2/exiv2.hpp>

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

namespace {

// Gives each test its own scratch folder and registry, so that a placement stored by one is not
// seen by another.
struct ExifDlgTest : ::testing::Test {
    ScratchFolder folder{"exif"};
    ExifDlgTest()
    {
        // Set before the registry is opened, so that a configuration folder found through this
        // variable is the scratch one; the 1 replaces a value already set.
        setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
        OCAppRegistry::InitInstance("Ondix", "Common", "Lumivex", "16.0", "Misc");
    }
    ~ExifDlgTest() override
    {
        // The hooks capture locals of the test by reference, so none may stay installed after it.
        CDialog::SetRunHook({});
        OCAppRegistry::ExitInstance();
    }

    std::filesystem::path Photo()
    {
        const std::filesystem::path path = folder / "photo.jpg";
        QImage picture(16, 12, QImage::Format_RGB32);
        picture.fill(qRgb(10, 20, 30));
        // The picture has to exist on disk first, because exiv2 adds its records to an existing
        // file.
        EXPECT_TRUE(picture.save(QString::fromStdString(path.string()), "JPEG"));
        auto image = Exiv2::ImageFactory::open(path.string());
        image->readMetadata();
        // Model is set before Make, while the tests expect Make first, in the order of the names.
        image->exifData()["Exif.Image.Model"] = "Camera Two";
        image->exifData()["Exif.Image.Make"] = "Maker One";
        image->iptcData()["Iptc.Application2.Caption"] = "A caption";
        image->writeMetadata();
        return path;
    }
};

} // namespace

TEST_F(ExifDlgTest, RecordsAreListedByNameAndUnreadableFilesGiveNone)
{
    const ImageMetadata metadata = ReadImageMetadata(Photo());
    // Compared as whole lists, so an additional record would fail the test as well as a missing
    // one.
    const std::vector<MetadataRecord> exif = {{"Exif.Image.Make", "Maker One"}, {"Exif.Image.Model", "Camera Two"}};
    EXPECT_EQ(metadata.exif, exif);
    EXPECT_EQ(metadata.iptc, (std::vector<MetadataRecord>{{"Iptc.Application2.Caption", "A caption"}}));

    // The stream is a temporary and closes at the end of this statement, so the text is on disk
    // before it is read.
    std::ofstream(folder / "notes.jpg") << "not a picture";
    QImage plain(4, 4, QImage::Format_RGB32);
    plain.fill(0);
    ASSERT_TRUE(plain.save(QString::fromStdString((folder / "plain.png").string()), "PNG"));
    // Three different cases: contents that are no image, a valid image without metadata, and a
    // file that does not exist.
    for (const char* name : {"notes.jpg", "plain.png", "missing.jpg"}) {
        const ImageMetadata none = ReadImageMetadata(folder / name);
        EXPECT_TRUE(none.exif.empty() && none.iptc.empty()) << name;
    }
}

TEST_F(ExifDlgTest, TheTabsShowTheListsAndThePlacementIsKept)
{
    const std::filesystem::path photo = Photo();
    int exifRows = 0, iptcRows = 0;
    QString firstName;
    // The hook takes the user's place while DoModal runs. The tabs it checks already exist, so it
    // is called after OnInitDialog.
    CDialog::SetRunHook([&](CDialog& dialog) {
        auto& exif = static_cast<CExifDlg&>(dialog);
        EXPECT_EQ(exif.GetTabs()->tabText(0), "Exif");
        EXPECT_EQ(exif.GetTabs()->tabText(1), "Iptc");
        exifRows = exif.GetList(0)->topLevelItemCount();
        iptcRows = exif.GetList(1)->topLevelItemCount();
        firstName = exif.GetList(0)->topLevelItem(0)->text(0);
        // Asks for less than the minimum on purpose; Qt raises the size to 400 x 250.
        exif.resize(100, 100);
        EXPECT_EQ(exif.size(), QSize(CExifDlg::kMinTrackWidth, CExifDlg::kMinTrackHeight)) << "the smallest size";
        // Larger than the minimum in both directions, so the size found later can only come from
        // this call.
        exif.setGeometry(40, 50, 520, 330);
        // Ends the dialog, and done then writes the placement read back below.
        dialog.EndDialog(IDOK);
    });
    CExifDlg(photo, nullptr).DoModal();
    EXPECT_EQ(exifRows, 2);
    EXPECT_EQ(iptcRows, 1);
    EXPECT_EQ(firstName, "Exif.Image.Make");
    const auto stored = ReadWindowPlacement(OCAppRegistry::UserRegistry(), kSectionPreferences.Text(), "ExifInfo");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->rcNormalPosition.Size(), CSize(520, 330));

    QSize reopened;
    // Replaces the first hook and merely notes the size the new dialog opened with.
    CDialog::SetRunHook([&](CDialog& dialog) {
        reopened = dialog.size();
        dialog.EndDialog(IDCANCEL);
    });
    CExifDlg(photo, nullptr).DoModal();
    EXPECT_EQ(reopened, QSize(520, 330));
}
