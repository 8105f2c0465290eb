// The administration screens laid out as a person sees them, in Kazakh (the longest texts) against
// the stand-in, on a phone-wide and a wide window: no member's name is cut by the position chip, no
// figure's label of the capture statistics is cut, each key of an integration has its label and chip
// above its field, the webhook address shows its start, and the company's saved notice leaves the
// button that saved in sight.

#include "../api/signed_in_client.h"
#include "core/api/api_providers.h"
#include "core/config/config_providers.h"
#include "l10n/app_localizations.h"
#include "support/screen_window.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QQuickItem>
#include <QQuickStyle>
#include <QRectF>
#include <QTest>

namespace admin_layout_devserver_test {

namespace {

// The shown items named `name`, top first.
QList<QQuickItem*> shownNamed(const testing::ScreenWindow& screen, const QString& name)
{
    return testing::ScreenWindow::shownNamed(screen.root.get(), name);
}

QStringList cutTexts(const QList<QQuickItem*>& texts)
{
    QStringList out;
    for (QQuickItem* text : texts)
        if (text->property("truncated").toBool())
            out << text->property("text").toString();
    return out;
}

}  // namespace

class AdminLayoutDevserverTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        m_server = std::make_unique<testing::DevServer>();
    }
    void init()
    {
        m_server->reset();
        m_container = std::make_unique<di::Container>(retryPolicy);
        testing::readThrough(*m_container, testing::signedInClient(m_server->url(), QStringLiteral("owner@tavrin.kz")),
                             QStringLiteral("kk"));
    }
    void cleanup() { m_container.reset(); }

    void widths_data();
    void teamNamesAreWhole_data() { widths_data(); }
    void teamNamesAreWhole();
    void captureFiguresLabelsAreWhole_data() { widths_data(); }
    void captureFiguresLabelsAreWhole();
    void eachKeyHasItsLabelAboveItsField_data() { widths_data(); }
    void eachKeyHasItsLabelAboveItsField();
    void theWebhookAddressShowsItsStart_data() { widths_data(); }
    void theWebhookAddressShowsItsStart();
    void theSavedNoticeLeavesTheSaveButtonInSight_data() { widths_data(); }
    void theSavedNoticeLeavesTheSaveButtonInSight();

private:
    std::unique_ptr<testing::DevServer> m_server;
    std::unique_ptr<di::Container> m_container;
};

void AdminLayoutDevserverTest::widths_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("400") << QSize(400, 800);
    QTest::newRow("1280") << QSize(1280, 900);
}

void AdminLayoutDevserverTest::teamNamesAreWhole()
{
    QFETCH(QSize, size);
    testing::ScreenWindow screen(*m_container, QStringLiteral("TeamScreen {}"), {.size = size});
    QTRY_VERIFY(shownNamed(screen, QStringLiteral("teamMemberName")).size() >= 8);
    // The designer's position is the longest beside a long name ("Конструктор-дизайнер").
    QTRY_COMPARE(cutTexts(shownNamed(screen, QStringLiteral("teamMemberName"))), QStringList());
    QCOMPARE(cutTexts(shownNamed(screen, QStringLiteral("teamMemberEmail"))), QStringList());
    // Every card still shows its position once.
    QCOMPARE(shownNamed(screen, QStringLiteral("teamMemberChip")).size(),
             shownNamed(screen, QStringLiteral("teamMemberName")).size());
    screen.grab(QStringLiteral("team-kk-%1").arg(size.width()));
}

void AdminLayoutDevserverTest::captureFiguresLabelsAreWhole()
{
    QFETCH(QSize, size);
    testing::ScreenWindow screen(*m_container, QStringLiteral("AdminStatsScreen {}"), {.size = size});
    QTRY_COMPARE(shownNamed(screen, QStringLiteral("kpiTileLabel")).size(), 4);
    QTRY_COMPARE(cutTexts(shownNamed(screen, QStringLiteral("kpiTileLabel"))), QStringList());
    // The figures stay inside their tiles.
    for (QQuickItem* tile : shownNamed(screen, QStringLiteral("kpiTileValue"))) {
        QQuickItem* card = tile->parentItem();
        while (card && !card->objectName().startsWith(QLatin1String("adminStatsTile_")))
            card = card->parentItem();
        QVERIFY(card);
        const QRectF figure = tile->mapRectToScene(QRectF(0, 0, tile->width(), tile->height()));
        const QRectF box = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
        QVERIFY2(box.contains(figure), qPrintable(card->objectName()));
    }
    screen.grab(QStringLiteral("capture-statistics-kk-%1").arg(size.width()));
}

void AdminLayoutDevserverTest::eachKeyHasItsLabelAboveItsField()
{
    QFETCH(QSize, size);
    // The seed: TrustMe's token is stored (its delete button shows), its webhook secret is not.
    testing::ScreenWindow screen(*m_container, QStringLiteral("IntegrationSettingsScreen {}"),
                                 {.size = size, .reducedMotion = true});
    QTRY_VERIFY(shownNamed(screen, QStringLiteral("integrationsSecretField")).size() >= 2);
    // The first key whose chip does not stand between the field above it and its own field.
    const auto misplaced = [&]() -> QString {
        const QList<QQuickItem*> chips = shownNamed(screen, QStringLiteral("integrationsSecretChip"));
        const QList<QQuickItem*> fields = shownNamed(screen, QStringLiteral("integrationsSecretField"));
        if (chips.size() != fields.size())
            return QStringLiteral("%1 chips for %2 fields").arg(chips.size()).arg(fields.size());
        for (qsizetype i = 0; i < fields.size(); ++i) {
            const qreal chipTop = chips[i]->mapToScene(QPointF(0, 0)).y();
            const qreal chipBottom = chips[i]->mapToScene(QPointF(0, chips[i]->height())).y();
            const qreal fieldTop = fields[i]->mapToScene(QPointF(0, 0)).y();
            if (chipBottom > fieldTop + 0.5)
                return QStringLiteral("key %1: its chip ends at %2, under its field's top at %3").arg(i).arg(chipBottom).arg(fieldTop);
            if (i > 0 && chipTop < fields[i - 1]->mapToScene(QPointF(0, fields[i - 1]->height())).y())
                return QStringLiteral("key %1: its chip lies over the field above it").arg(i);
        }
        return QString();
    };
    // Given time to settle: a layout placed wrongly stays wrong.
    testing::spin(600);
    QCOMPARE(misplaced(), QString());
    screen.grab(QStringLiteral("integrations-kk-%1").arg(size.width()));
}

void AdminLayoutDevserverTest::theWebhookAddressShowsItsStart()
{
    QFETCH(QSize, size);
    testing::ScreenWindow screen(*m_container, QStringLiteral("ChannelSettingsScreen {}"), {.size = size});
    QTRY_VERIFY(screen.item(QStringLiteral("Telegram:webhook_url")));
    QQuickItem* field = screen.item(QStringLiteral("Telegram:webhook_url"));
    QTRY_VERIFY(field->property("text").toString().startsWith(QLatin1String("https://")));
    QRectF first;
    QVERIFY(QMetaObject::invokeMethod(field, "positionToRectangle", Q_RETURN_ARG(QRectF, first), Q_ARG(int, 0)));
    // The first letter lies inside the field, not scrolled out to its left.
    QVERIFY2(first.x() >= 0, qPrintable(QString::number(first.x())));
    screen.grab(QStringLiteral("channels-kk-%1").arg(size.width()));
}

void AdminLayoutDevserverTest::theSavedNoticeLeavesTheSaveButtonInSight()
{
    QFETCH(QSize, size);
    testing::ScreenWindow screen(*m_container, QStringLiteral("CompanyDetailsScreen {}"),
                                 {.size = size, .reducedMotion = true});
    QTRY_VERIFY(screen.item(QStringLiteral("companyDetailsSave")));
    QQuickItem* save = screen.item(QStringLiteral("companyDetailsSave"));
    auto* page = qobject_cast<QQuickItem*>(screen.item(QStringLiteral("companyDetailsBody")));
    QVERIFY(page);
    // The person scrolls to the end of the form and presses "Save details" there.
    page->setProperty("contentY", qMax(0.0, page->property("contentHeight").toReal() - page->height()));
    const qreal pageBottom = page->mapToScene(QPointF(0, page->height())).y();
    QVERIFY(save->mapToScene(QPointF(0, save->height())).y() <= pageBottom);
    QMetaObject::invokeMethod(save, "clicked");
    QTRY_VERIFY(screen.shown(QStringLiteral("notice")));
    QQuickItem* notice = screen.shown(QStringLiteral("notice"));
    testing::spin(300);
    const qreal buttonBottom = save->mapToScene(QPointF(0, save->height())).y();
    const qreal noticeTop = notice->mapToScene(QPointF(0, 0)).y();
    QVERIFY2(buttonBottom <= noticeTop,
             qPrintable(QStringLiteral("the button ends at %1, the notice starts at %2").arg(buttonBottom).arg(noticeTop)));
    QVERIFY(save->mapToScene(QPointF(0, 0)).y() >= page->mapToScene(QPointF(0, 0)).y());
    screen.grab(QStringLiteral("company-saved-kk-%1").arg(size.width()));
}

TAVRIN_TEST_MAIN(AdminLayoutDevserverTest)

}  // namespace admin_layout_devserver_test

#include "admin_layout_devserver_test.moc"
