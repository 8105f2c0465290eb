/*
 * Renders a tinted image item off screen and checks pixels: the artwork supplies the shape through
 * its alpha, the set colour supplies the rest. Expected results come from fixed sample points or
 * from a second image made with QImageReader and QPainter, which serves as the reference for
 * scaling and for the tint. Comparisons against such a reference allow a difference of 1 for
 * rounding, while solid areas must match exactly.
 */
#include "core/design/tinted_image.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <cstdlib>

namespace tinted_image_test {

class TintedImageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void paintsTheArtworkInTheColour()
    {
        TintedImage item;
        item.setSource(QStringLiteral(":/assets/brand/tavrin_mark.png"));
        QVERIFY(item.ready());
        item.setColor(QColor::fromRgba(0xFF2B382A));
        const QImage out = testing::paintedImage(item, QSize(452, 591));
        // The shelf of the T is solid artwork; the corner outside the arch is empty.
        QCOMPARE(out.pixel(226, 259), QRgb(0xFF2B382A));
        QCOMPARE(qAlpha(out.pixel(2, 2)), 0);

        // Only the colour changes here, with no new setSource(), so the item has to tint again and
        // not reuse what it made for the first colour.
        item.setColor(QColor::fromRgba(0xFFDEDAD0));
        QCOMPARE(testing::paintedImage(item, QSize(452, 591)).pixel(226, 259), QRgb(0xFFDEDAD0));

        // Shown smaller (as the splash shows it), the artwork is drawn at that size, centred.
        const QImage small = testing::paintedImage(item, QSize(132, 132));
        // At a height of 132 the artwork is about 101 wide, which leaves a margin of some 15 on
        // either side. The shelf moves to 259 * 132 / 591, about 58, and x = 10 falls in the empty
        // margin.
        QCOMPARE(small.pixel(66, 58), QRgb(0xFFDEDAD0));
        QCOMPARE(qAlpha(small.pixel(10, 66)), 0);
    }

    void translucentColoursStayTranslucent()
    {
        TintedImage item;
        // The URL form of a resource path, where the test above uses the plain one; the item takes
        // both.
        item.setSource(QStringLiteral("qrc:/assets/brand/tavrin_ring.png"));
        QColor tint(0x1E, 0x2A, 0x1E);
        tint.setAlphaF(0.12f);
        item.setColor(tint);
        const QImage out = testing::paintedImage(item, QSize(512, 512));
        // On the outer ring.
        const int alpha = qAlpha(out.pixel(256, 16));
        // Full coverage gives 0.12 * 255, about 31. The range leaves room for soft edges but rules
        // out an opaque or missing ring.
        QVERIFY2(alpha > 20 && alpha < 40, qPrintable(QString::number(alpha)));
    }

    // At the sizes the screens show, the artwork comes from its stored rendition; it must look exactly
    // as the full artwork scaled down (a rendition left over from older artwork does not).
    void renditionsLookLikeTheArtworkScaledDown_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("rendition");
        const QString mark = QStringLiteral(":/assets/brand/tavrin_mark");
        const QString lockup = QStringLiteral(":/assets/brand/tavrin_lockup");
        const QString ring = QStringLiteral(":/assets/brand/tavrin_ring");
        // The box is 101 wide but the file says 100: QSize scales in whole numbers, and 132 * 452
        // / 591 = 100.95 is cut to 100. The other names follow the same rule, so a rendition's
        // name holds the fitted size, not the box.
        QTest::newRow("splash mark") << mark << QSize(101, 132) << QStringLiteral("@100x132");
        QTest::newRow("splash mark, 2x") << mark << QSize(202, 264) << QStringLiteral("@201x264");
        QTest::newRow("sidebar mark") << mark << QSize(24, 32) << QStringLiteral("@24x32");
        QTest::newRow("splash lockup") << lockup << QSize(208, 76) << QStringLiteral("@207x76");
        QTest::newRow("sign-in lockup") << lockup << QSize(240, 88) << QStringLiteral("@240x88");
        QTest::newRow("sign-in lockup, 2x") << lockup << QSize(480, 175) << QStringLiteral("@478x175");
        QTest::newRow("hero ring") << ring << QSize(148, 148) << QStringLiteral("@148x148");
        QTest::newRow("compact state ring") << ring << QSize(64, 64) << QStringLiteral("@64x64");
    }

    void renditionsLookLikeTheArtworkScaledDown()
    {
        QFETCH(QString, source);
        QFETCH(QSize, size);
        QFETCH(QString, rendition);
        // Makes sure there is a rendition to test; a comparison of the drawn result alone wouldn't
        // say that the file is missing.
        QVERIFY(QFile::exists(source + rendition + QStringLiteral(".png")));
        TintedImage item;
        item.setSource(source + QStringLiteral(".png"));
        item.setColor(Qt::black);
        const QImage drawn = testing::paintedImage(item, size);

        QImageReader reader(source + QStringLiteral(".png"));
        // Has to be set before read(), which then delivers the image already scaled.
        reader.setScaledSize(reader.size().scaled(size, Qt::KeepAspectRatio));
        const QImage scaled = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QImage expected(size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, and the margins around the artwork are compared
        // too.
        expected.fill(Qt::transparent);
        QPainter painter(&expected);
        // Centred to the half pixel: 100 in a box of 101 starts at 0.5, and the item must place
        // its artwork the same way.
        painter.drawImage(QPointF((size.width() - scaled.width()) / 2.0, (size.height() - scaled.height()) / 2.0), scaled);
        painter.end();

        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                // Only alpha is compared, since the item is tinted black while the reference keeps
                // the artwork's own colours.
                const int a = qAlpha(drawn.pixel(x, y));
                const int b = qAlpha(expected.pixel(x, y));
                if (std::abs(a - b) > 1)
                    QFAIL(qPrintable(QStringLiteral("alpha %1 against %2 at %3,%4").arg(a).arg(b).arg(x).arg(y)));
            }
        }
    }

    // The tint by hand must match what a painter's source-in fill gave: the colour, its opacity
    // scaled by the artwork's coverage, whatever colour the artwork itself has.
    void tintScalesTheColourByCoverage_data()
    {
        // Opacities multiply: coverage 200 with a colour of alpha 31 gives 200 * 31 / 255, about
        // 24. The dark artwork row shows that the artwork's own colour leaves no trace.
        QTest::addColumn<QRgb>("artwork");
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("solid white, solid colour") << qRgba(255, 255, 255, 255) << qRgba(0x2B, 0x38, 0x2A, 255);
        QTest::newRow("half coverage") << qRgba(255, 255, 255, 128) << qRgba(0x2B, 0x38, 0x2A, 255);
        QTest::newRow("edge pixel, dark artwork") << qRgba(10, 20, 30, 37) << qRgba(0xDE, 0xDA, 0xD0, 255);
        QTest::newRow("translucent colour") << qRgba(255, 255, 255, 200) << qRgba(0x1E, 0x2A, 0x1E, 31);
        QTest::newRow("no coverage") << qRgba(255, 255, 255, 0) << qRgba(0x2B, 0x38, 0x2A, 255);
    }

    void tintScalesTheColourByCoverage()
    {
        QFETCH(QRgb, artwork);
        QFETCH(QRgb, colour);
        QImage source(3, 2, QImage::Format_ARGB32);
        source.fill(artwork);

        QImage expected = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&expected);
        // Source-in keeps the fill only where the image already has coverage, in proportion to it.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(expected.rect(), QColor::fromRgba(colour));
        painter.end();

        const QImage tinted = tintedArtwork(source, QColor::fromRgba(colour));
        QCOMPARE(tinted.format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(tinted.size(), source.size());
        // Reads the last pixel of the second row, so a loop that stops early in either direction
        // is caught. The raw scan line gives premultiplied values; pixel() would divide by alpha
        // and magnify rounding differences at low coverage.
        const QRgb got = reinterpret_cast<const QRgb*>(tinted.constScanLine(1))[2];
        const QRgb want = reinterpret_cast<const QRgb*>(expected.constScanLine(1))[2];
        const auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
        QVERIFY2(near(qRed(got), qRed(want)) && near(qGreen(got), qGreen(want)) && near(qBlue(got), qBlue(want))
                     && near(qAlpha(got), qAlpha(want)),
                 qPrintable(QStringLiteral("%1 against %2").arg(got, 8, 16).arg(want, 8, 16)));
    }

    void missingArtworkPaintsNothing()
    {
        TintedImage item;
        // Must come before setSource(), which gives the warning. It also demands the message: the
        // test fails if none arrives.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not be read"));
        item.setSource(QStringLiteral(":/assets/brand/nothing.png"));
        QVERIFY(!item.ready());
        const QImage out = testing::paintedImage(item, QSize(40, 40));
        QCOMPARE(qAlpha(out.pixel(20, 20)), 0);
    }
};

TAVRIN_TEST_MAIN(TintedImageTest)

}  // namespace tinted_image_test

#include "tinted_image_test.moc"
