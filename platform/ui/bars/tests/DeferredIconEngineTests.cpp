/*
 * Checks that a QIcon over a deferred engine runs its callable at the first question and then
 * gives the same answers as the icon that the callable returns. The yardstick is a second icon
 * from the same helper, made at once, and the two are compared by sizes, pixmaps and painted
 * pixels.
 */
#include "platform/ui/bars/DeferredIconEngine.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// Two pictures of different colours, so that which one an answer comes from shows.
QIcon TwoSizes()
{
    QIcon icon;
    for (auto [size, colour] : {std::pair{18, Qt::red}, std::pair{36, Qt::blue}}) {
        QPixmap pixmap(size, size);
        pixmap.fill(colour);
        icon.addPixmap(pixmap);
    }
    return icon;
}

QImage Painted(const QIcon& icon, QRect rect, QIcon::Mode mode)
{
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with undefined pixels, so without this fill two equal paintings could
    // compare as different.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, rect, Qt::AlignCenter, mode);
    return image;
}

} // namespace

TEST(DeferredIconEngine, MakesItsIconOnceAtTheFirstQuestionAndAnswersAsIt)
{
    int made = 0;
    // The icon takes ownership of the engine, and the lambda counts through a reference, so the
    // counter is declared first and outlives both icons.
    const QIcon deferred(new DeferredIconEngine([&made] {
        ++made;
        return TwoSizes();
    }));
    // A copied QIcon shares its engine, so the one run that the copy's isNull() causes also serves
    // the original.
    const QIcon copy = deferred;
    EXPECT_EQ(made, 0);

    const QIcon eager = TwoSizes();
    EXPECT_FALSE(copy.isNull());
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
        for (QSize size : {QSize(16, 16), QSize(18, 18), QSize(24, 24), QSize(36, 36), QSize(48, 20)}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", " << size.width() << " x " << size.height());
            EXPECT_EQ(deferred.actualSize(size, mode), eager.actualSize(size, mode));
            EXPECT_EQ(deferred.pixmap(size, mode).toImage(), eager.pixmap(size, mode).toImage());
        }
        for (QRect rect : {QRect(0, 0, 40, 40), QRect(3, 5, 17, 30)})
            EXPECT_EQ(Painted(deferred, rect, mode), Painted(eager, rect, mode));
        EXPECT_EQ(deferred.availableSizes(mode), eager.availableSizes(mode));
    }
    // Four modes with thirteen questions each (five sizes asked twice, two paintings, one size
    // list) put 52 questions to the deferred icon, and the count is still one.
    EXPECT_EQ(made, 1);
}

TEST(DeferredIconEngine, AnEmptyMadeIconLeavesItNull)
{
    const QIcon deferred(new DeferredIconEngine([] { return QIcon(); }));
    EXPECT_TRUE(deferred.isNull());
    EXPECT_TRUE(deferred.pixmap(18, 18).isNull());
    EXPECT_EQ(deferred.actualSize(QSize(18, 18)), QIcon().actualSize(QSize(18, 18)));
    EXPECT_TRUE(deferred.availableSizes().isEmpty());
}
