#include "core/design/tinted_image.h"
#include "support/test_support.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

class TintedImageTest : public QObject {
    Q_OBJECT

    static QImage render(TintedImage& item, QSize size)
    {
        item.setSize(size);
        QImage out(size, QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::transparent);
        QPainter painter(&out);
        item.paint(&painter);
        painter.end();
        return out;
    }

private Q_SLOTS:
    void paintsTheArtworkInTheColour()
    {
        TintedImage item;
        item.setSource(QStringLiteral(":/assets/brand/tavrin_mark.png"));
        QVERIFY(item.ready());
        item.setColor(QColor::fromRgba(0xFF2B382A));
        const QImage out = render(item, QSize(452, 591));
        // The shelf of the T is solid artwork; the corner outside the arch is empty.
        QCOMPARE(out.pixel(226, 259), QRgb(0xFF2B382A));
        QCOMPARE(qAlpha(out.pixel(2, 2)), 0);

        item.setColor(QColor::fromRgba(0xFFDEDAD0));
        QCOMPARE(render(item, QSize(452, 591)).pixel(226, 259), QRgb(0xFFDEDAD0));

        // Shown smaller (as the splash shows it), the artwork is drawn at that size, centred.
        const QImage small = render(item, QSize(132, 132));
        QCOMPARE(small.pixel(66, 58), QRgb(0xFFDEDAD0));
        QCOMPARE(qAlpha(small.pixel(10, 66)), 0);
    }

    void translucentColoursStayTranslucent()
    {
        TintedImage item;
        item.setSource(QStringLiteral("qrc:/assets/brand/tavrin_ring.png"));
        QColor tint(0x1E, 0x2A, 0x1E);
        tint.setAlphaF(0.12f);
        item.setColor(tint);
        const QImage out = render(item, QSize(512, 512));
        // On the outer ring.
        const int alpha = qAlpha(out.pixel(256, 16));
        QVERIFY2(alpha > 20 && alpha < 40, qPrintable(QString::number(alpha)));
    }

    void missingArtworkPaintsNothing()
    {
        TintedImage item;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not be read"));
        item.setSource(QStringLiteral(":/assets/brand/nothing.png"));
        QVERIFY(!item.ready());
        const QImage out = render(item, QSize(40, 40));
        QCOMPARE(qAlpha(out.pixel(20, 20)), 0);
    }
};

QTEST_MAIN(TintedImageTest)
#include "tinted_image_test.moc"
