// The glow behind artwork: the centre in the given colour, fading to nothing at the rim, and a
// texture a quarter of the item's size.
#include "core/design/radial_halo.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

namespace radial_halo_test {

class RadialHaloTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fadesFromTheCentreToTheRim()
    {
        RadialHalo item;
        const QColor colour = QColor::fromRgb(0x2B, 0x38, 0x2A, 0x80);
        item.setColor(colour);
        const QImage out = testing::paintedImage(item, QSize(200, 200), QImage::Format_ARGB32);
        const QRgb centre = out.pixel(100, 100);
        QVERIFY(qAbs(qAlpha(centre) - 0x80) <= 2);
        QVERIFY(qAbs(qRed(centre) - 0x2B) <= 2 && qAbs(qGreen(centre) - 0x38) <= 2 && qAbs(qBlue(centre) - 0x2A) <= 2);
        // Alpha falls steadily with the distance from the centre, in every direction alike.
        int previous = qAlpha(centre);
        for (int r = 20; r < 100; r += 20) {
            const int alpha = qAlpha(out.pixel(100 + r, 100));
            QVERIFY2(alpha < previous, qPrintable(QStringLiteral("radius %1").arg(r)));
            QVERIFY(qAbs(alpha - qAlpha(out.pixel(100, 100 - r))) <= 1);
            previous = alpha;
        }
        // Outside the disc: the corners stay empty.
        QCOMPARE(qAlpha(out.pixel(2, 2)), 0);
        QCOMPARE(qAlpha(out.pixel(197, 197)), 0);
    }

    void aNonSquareItemGetsARoundDisc()
    {
        RadialHalo item;
        item.setColor(Qt::black);
        const QImage out = testing::paintedImage(item, QSize(300, 100), QImage::Format_ARGB32);
        QVERIFY(qAlpha(out.pixel(150, 50)) > 200);
        QCOMPARE(qAlpha(out.pixel(60, 50)), 0);  // beyond the radius of 50 along the long side
    }

    void aTransparentColourPaintsNothing()
    {
        RadialHalo item;
        QSignalSpy changed(&item, &RadialHalo::colorChanged);
        item.setColor(Qt::transparent);  // the default: no change
        QCOMPARE(changed.count(), 0);
        const QImage out = testing::paintedImage(item, QSize(50, 50), QImage::Format_ARGB32);
        QCOMPARE(qAlpha(out.pixel(25, 25)), 0);
    }

    void textureIsAQuarterOfTheSize_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QSize>("texture");
        QTest::newRow("even") << QSizeF(240, 240) << QSize(60, 60);
        QTest::newRow("rounded up") << QSizeF(101, 99.5) << QSize(26, 25);
        QTest::newRow("tiny") << QSizeF(2, 0) << QSize(1, 1);
    }

    void textureIsAQuarterOfTheSize()
    {
        QFETCH(QSizeF, size);
        QFETCH(QSize, texture);
        QCOMPARE(RadialHalo::textureSizeFor(size), texture);
        RadialHalo item;
        item.setSize(size);
        if (!size.isEmpty())
            QCOMPARE(item.textureSize(), texture);
    }
};

TAVRIN_TEST_MAIN(RadialHaloTest)

}  // namespace radial_halo_test

#include "radial_halo_test.moc"
