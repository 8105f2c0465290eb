// The Bazis import screen against the stand-in server, with the export picker played by a fake:
// the five situations and their controls, a cancel or an empty file doing nothing, a file over the
// limit and an .xml broken at a known line refused before anything is sent, a slow inspection
// overtaken by another file, an import answer missing a previewed product, and the order from the
// route surviving every start-over. With TAVRIN_GRAB_DIR set it saves what it shows there as PNGs.

#include "../api/signed_in_client.h"
#include "core/api/api_providers.h"
#include "core/design/app_fonts.h"
#include "features/bazis/presentation/bazis_import_view_model.h"
#include "l10n/app_localizations.h"
#include "support/fake_export_picker.h"
#include "support/screen_window.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickStyle>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

namespace bazis_screen_test {

namespace {

using testing::str;

const QString kInspect = QStringLiteral("/api/method/tavrin_manufacturing.api.bazis.inspect");
const QString kImport = QStringLiteral("/api/method/tavrin_manufacturing.api.bazis.import_specification");

QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(TAVRIN_SOURCE_DIR "/tests/fixtures/bazis/") + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The screen's own container, made before the screen that reaches it: the manager's client and the
// fake picker.
struct OwnContainer {
    di::Container container;
    std::shared_ptr<testing::FakeExportPicker> picker = std::make_shared<testing::FakeExportPicker>();

    OwnContainer(const QString& serverUrl, const QString& language)
    {
        testing::readThrough(container, testing::signedInClient(serverUrl, "manager@tavrin.kz"), language);
        container.overrideWithValue(exportPickerProvider, std::static_pointer_cast<ExportPicker>(picker));
    }
};

QVariantMap routeFor(const QVariant& salesOrder)
{
    QVariantMap args;
    if (salesOrder.isValid())
        args[QStringLiteral("salesOrder")] = salesOrder;
    return {{QStringLiteral("route"), QVariantMap{{QStringLiteral("args"), args}}}};
}

// The screen in a window of its own, on a container of its own. Clicks land where the controls
// stand, not where an entrance passes them; the pictures keep the motion.
struct Screen : OwnContainer, testing::ScreenWindow {
    Screen(const QString& serverUrl, const QVariant& salesOrder, const QString& language = QStringLiteral("en"),
           bool dark = false, QSize size = QSize(400, 900))
        : OwnContainer(serverUrl, language)
        , ScreenWindow(container, QStringLiteral("qrc:/Tavrin/features/bazis/presentation/BazisImportScreen.qml"),
                       {.size = size,
                        .dark = dark,
                        .reducedMotion = qEnvironmentVariableIsEmpty("TAVRIN_GRAB_DIR"),
                        .properties = routeFor(salesOrder)})
    {
    }

    BazisImportViewModel* model() { return root->findChild<BazisImportViewModel*>(); }
    // Every shown item of that name, in tree order.
    QList<QQuickItem*> allShown(const QString& name, QQuickItem* from = nullptr)
    {
        QList<QQuickItem*> out;
        QQuickItem* at = from ? from : window.contentItem();
        if (!at->isVisible())
            return out;
        if (at->objectName() == name)
            out << at;
        for (QQuickItem* child : at->childItems())
            out << allShown(name, child);
        return out;
    }
    // Chooses a preview card's list: the segments share the control's width equally here.
    void chooseSection(QQuickItem* card, int index)
    {
        QQuickItem* segments = testing::itemNamed(card, QStringLiteral("bazisProductSections"), true);
        QVERIFY(segments);
        const QPointF at = segments->mapToScene(QPointF(segments->width() * (2 * index + 1) / 6, segments->height() / 2));
        QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, at.toPoint());
        testing::spin(100);
    }
    bool waitShown(const QString& name) { return testing::waitFor([&] { return shown(name) != nullptr; }); }
    bool waitSituation(const char* situation)
    {
        return testing::waitFor([&] { return model()->situation() == QLatin1String(situation); });
    }
    void click(const QString& name)
    {
        QQuickItem* item = shown(name);
        QVERIFY2(item, qPrintable(name));
        // A control that has just appeared is laid out in the next frame.
        testing::spin(100);
        item = shown(name);
        QVERIFY2(item, qPrintable(name));
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }
};

}  // namespace

class BazisScreenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        registerAppFonts();
        m_server = std::make_unique<testing::DevServer>();
    }
    void init() { m_server->reset(); }

    void theFlowFromPickToImportAndBack();
    void aCancelAnEmptyFileAndAFailedPickChangeNothing();
    void anXmlBrokenAtAKnownLineIsRefusedBeforeSending();
    void aSlowInspectionOvertakenByAnotherFileIsNotShown();
    void anEmptyOrderParameterSendsNoOrder();
    void theCardsShowWhatTheServerReadAndMade();
    void looks();
    void cardsLook();

private:
    std::unique_ptr<testing::DevServer> m_server;
};

void BazisScreenTest::theFlowFromPickToImportAndBack()
{
    Screen s(m_server->url(), QStringLiteral("SO-2026-00028"));
    QVERIFY(s.waitShown("bazisSelectFile"));
    QVERIFY(!s.shown("bazisStartOverAction"));

    s.picker->next({QStringLiteral("Кухня «Прима».xml"), fixture("kitchen.xml")});
    s.click("bazisSelectFile");
    QVERIFY(s.waitSituation("preview"));
    QVERIFY(s.waitShown("bazisFileHeader"));
    QCOMPARE(s.textsOf("bazisFileHeader"),
             (QStringList{"Кухня «Прима».xml", "Select another file", "Products: 2 · Parts: 4 · Materials: 3 · Operations: 4"}));
    QVERIFY(s.shown("bazisStartOverAction"));
    QVERIFY(s.shown("bazisHeaderPick"));

    // The import's answer reports one of the two previewed products.
    m_server->script(Json{{"route", ("POST " + kImport).toStdString()},
                          {"delayMs", 300},
                          {"body", testing::j("{'message':{'company':'TAVRIN','products':[{'product':'Кухня «Прима»',"
                                              "'item':'КХ-2400','bom':'BOM-КХ-2400-001'}]}}")},
                          {"times", 1}});
    s.click("bazisCreate");
    QVERIFY(s.waitSituation("importing"));
    // While importing: the header's pick is gone, the app bar's start-over stays.
    QVERIFY(!s.shown("bazisHeaderPick"));
    QVERIFY(s.shown("bazisStartOverAction"));
    QVERIFY(!s.shown("bazisCreate")->isEnabled());
    QVERIFY(s.waitSituation("imported"));
    QVERIFY(s.waitShown("bazisUnreported"));
    QCOMPARE(s.textsOf("bazisUnreported"),
             (QStringList{"Not in the server’s answer — check these products:", "• Шкаф-купе 1800"}));
    const QList<Json> imports = m_server->requestsTo(kImport);
    QCOMPARE(imports.size(), 1);
    QVERIFY(str(imports.first()["body"]).contains("name=\"sales_order\"\r\n\r\nSO-2026-00028\r\n"));

    // Starting over keeps the order: the next import sends it again.
    s.click("bazisUploadAnother");
    QVERIFY(s.waitSituation("choosing"));
    QVERIFY(!s.shown("bazisStartOverAction"));
    s.picker->next({QStringLiteral("wardrobe.txt"), fixture("wardrobe.txt")});
    s.click("bazisSelectFile");
    QVERIFY(s.waitSituation("preview"));
    s.click("bazisStartOverAction");
    QVERIFY(s.waitSituation("choosing"));
    s.picker->next({QStringLiteral("wardrobe.txt"), fixture("wardrobe.txt")});
    s.click("bazisSelectFile");
    QVERIFY(s.waitSituation("preview"));
    QVERIFY(s.waitShown("bazisCreate"));
    s.click("bazisCreate");
    QVERIFY(s.waitSituation("imported"));
    QVERIFY(!s.shown("bazisUnreported"));
    QVERIFY(str(m_server->requestsTo(kImport).last()["body"]).contains("SO-2026-00028"));
}

void BazisScreenTest::aCancelAnEmptyFileAndAFailedPickChangeNothing()
{
    Screen s(m_server->url(), QVariant());
    QVERIFY(s.waitShown("bazisSelectFile"));
    QSignalSpy told(s.model(), &BazisImportViewModel::told);
    s.picker->nextCancel();
    s.click("bazisSelectFile");
    s.picker->next({QStringLiteral("empty.xml"), QByteArray()});
    QVERIFY(testing::waitFor([&] { return s.picker->picks() == 1 && !s.model()->picking(); }));
    s.click("bazisSelectFile");
    QVERIFY(testing::waitFor([&] { return s.picker->picks() == 2 && !s.model()->picking(); }));
    QCOMPARE(told.size(), 0);

    // One byte over the limit: refused by the picker before reading; a notice names the file and
    // the limit, and nothing is sent.
    s.picker->nextFailure(ExportFileTooLarge(QStringLiteral("Проект.xml"), ExportPicker::maxBytes));
    s.click("bazisSelectFile");
    // The notice may come before the click returns.
    QTRY_COMPARE(told.size(), 1);
    QCOMPARE(told.first().first().toString(), QString("The file Проект.xml is larger than 50 MB."));
    QCOMPARE(s.model()->situation(), QString("choosing"));
    QVERIFY(!s.shown("bazisStartOverAction"));
    QVERIFY(m_server->requestsTo(kInspect).isEmpty());
}

void BazisScreenTest::anXmlBrokenAtAKnownLineIsRefusedBeforeSending()
{
    Screen s(m_server->url(), QVariant());
    QVERIFY(s.waitShown("bazisSelectFile"));
    s.picker->next({QStringLiteral("Кухня.xml"), QByteArray("<Project>\n  <Product name=\"A\">\n  </Part>\n</Project>")});
    s.click("bazisSelectFile");
    QVERIFY(s.waitShown("bazisInspectError"));
    QCOMPARE(s.textsOf("bazisInspectError"),
             QStringList{"Кухня.xml is not well-formed XML: line 3, column 9: Opening and ending tag mismatch."});
    // The file is loaded: the app bar offers another.
    QVERIFY(s.shown("bazisStartOverAction"));
    QVERIFY(m_server->requestsTo(kInspect).isEmpty());

    // The server's own refusal shows as it was sent.
    s.picker->next({QStringLiteral("a.txt"), QByteArray("PRODUCT;Шкаф\nPANEL;Бок\n")});
    s.click("bazisSelectFile");
    QVERIFY(testing::waitFor([&] { return s.textsOf("bazisInspectError") == QStringList{"Строка 2: неизвестная запись «PANEL»."}; }));
}

void BazisScreenTest::aSlowInspectionOvertakenByAnotherFileIsNotShown()
{
    Screen s(m_server->url(), QVariant());
    QVERIFY(s.waitShown("bazisSelectFile"));
    m_server->script(Json{{"route", ("POST " + kInspect).toStdString()}, {"delayMs", 800}, {"times", 1}});
    s.picker->next({QStringLiteral("wardrobe.txt"), fixture("wardrobe.txt")});
    s.click("bazisSelectFile");
    QVERIFY(s.waitSituation("inspecting"));
    QVERIFY(s.shown("bazisInspecting"));
    // "Select another file" in the app bar while reading, then another file.
    s.click("bazisStartOverAction");
    QVERIFY(s.waitSituation("choosing"));
    s.picker->next({QStringLiteral("kitchen.xml"), fixture("kitchen.xml")});
    s.click("bazisSelectFile");
    QVERIFY(s.waitSituation("preview"));
    testing::spin(1200);
    QCOMPARE(s.model()->fileName(), QString("kitchen.xml"));
    QCOMPARE(s.model()->previewProducts()->count(), 2);
    QCOMPARE(m_server->requestsTo(kInspect).size(), 2);
}

void BazisScreenTest::anEmptyOrderParameterSendsNoOrder()
{
    Screen s(m_server->url(), QStringLiteral(""));
    QVERIFY(s.waitShown("bazisSelectFile"));
    s.picker->next({QStringLiteral("wardrobe.txt"), fixture("wardrobe.txt")});
    s.click("bazisSelectFile");
    QVERIFY(s.waitSituation("preview"));
    QVERIFY(s.waitShown("bazisCreate"));
    s.click("bazisCreate");
    QVERIFY(s.waitSituation("imported"));
    QVERIFY(!str(m_server->requestsTo(kImport).first()["body"]).contains("sales_order"));
}

// The cards read the stand-in's answers for kitchen.xml: its products with their lists, then what
// the import made and left out; importing the same export again updates the drafts.
void BazisScreenTest::theCardsShowWhatTheServerReadAndMade()
{
    Screen s(m_server->url(), QStringLiteral("SO-2026-00028"), QStringLiteral("ru"), false, QSize(400, 2400));
    QVERIFY(s.waitShown("bazisSelectFile"));
    s.picker->next({QStringLiteral("kitchen.xml"), fixture("kitchen.xml")});
    s.click("bazisSelectFile");
    QVERIFY(s.waitSituation("preview"));
    QVERIFY(testing::waitFor([&] { return s.allShown("bazisProductCard").size() == 2; }));
    testing::spin(100);
    QList<QQuickItem*> cards = s.allShown("bazisProductCard");
    QCOMPARE(testing::shownTexts(cards[0]),
             (QStringList{"Кухня «Прима»", "Артикул: КХ-2400", "Заказ: SO-2026-00028", "1 шт.",
                          "Цена: 487\u00A0400\u00A0₸", "Детали (3)", "Материалы (3)", "Операции (3)",
                          "Бок левый", "2 шт.", "Нижние модули", "1.1", "717 × 560 × — мм", "Кромка: ПВХ 2 мм, ПВХ 0,4 мм",
                          "Дно", "1 шт.", "Нижние модули", "1.2", "564 × 560 × 16 мм",
                          "Фасад", "4 шт.", "2.1", "713 × 396 × 19 мм"}));
    QCOMPARE(testing::shownTexts(cards[1]).mid(0, 3), (QStringList{"Шкаф-купе 1800", "Артикул: ШК-1800", "2.5 шт."}));

    // Each card keeps its own choice, also while importing and after a refused import.
    s.chooseSection(cards[0], 2);
    QCOMPARE(testing::shownTexts(cards[0]).mid(8),
             (QStringList{"Раскрой", "35 мин.", "Кромкование", "22.5 мин.", "Фрезеровка ручек"}));
    QCOMPARE(testing::shownTexts(cards[1]).mid(6, 1), QStringList{"Бок"});
    m_server->script(Json{{"route", ("POST " + kImport).toStdString()},
                          {"status", 417},
                          {"body", testing::j("{'exc_type':'ValidationError','_server_messages':'[\\\"Нет склада\\\"]'}")},
                          {"times", 1}});
    s.click("bazisCreate");
    QVERIFY(s.waitShown("bazisImportError"));
    cards = s.allShown("bazisProductCard");
    QCOMPARE(cards.size(), 2);
    QCOMPARE(testing::shownTexts(cards[0]).mid(8, 2), (QStringList{"Раскрой", "35 мин."}));

    s.click("bazisCreate");
    QVERIFY(s.waitSituation("imported"));
    QVERIFY(testing::waitFor([&] { return s.allShown("bazisImportedCard").size() == 2; }));
    testing::spin(100);
    QList<QQuickItem*> made = s.allShown("bazisImportedCard");
    QCOMPARE(testing::shownTexts(made[0]),
             (QStringList{"Кухня «Прима»", "Номенклатура: КХ-2400", "Спецификация BOM: BOM-КХ-2400-001",
                          "Спецификация создана", "Материалы без расчёта количества (не вошли в спецификацию):",
                          "• Петля Blum Clip top",
                          "Операции без назначенного рабочего места (внесены в справочник, но не включены в маршрут):",
                          "• Фрезеровка ручек", "Материалы (2)", "·", "Операции (2)"}));
    QCOMPARE(testing::shownTexts(made[1]),
             (QStringList{"Шкаф-купе 1800", "Номенклатура: ШК-1800", "Спецификация BOM: BOM-ШК-1800-001",
                          "Спецификация создана", "Материалы (1)", "·", "Операции (1)"}));

    // The same export again: the drafts are updated.
    s.click("bazisUploadAnother");
    QVERIFY(s.waitSituation("choosing"));
    s.picker->next({QStringLiteral("kitchen.xml"), fixture("kitchen.xml")});
    s.click("bazisSelectFile");
    QVERIFY(s.waitSituation("preview"));
    QVERIFY(s.waitShown("bazisCreate"));
    s.click("bazisCreate");
    QVERIFY(s.waitSituation("imported"));
    QVERIFY(testing::waitFor([&] { return s.allShown("bazisImportedCard").size() == 2; }));
    testing::spin(100);
    made = s.allShown("bazisImportedCard");
    QVERIFY(testing::shownTexts(made[0]).contains("Черновик спецификации обновлён"));
}

// Each situation in each language, theme and width, for a person to look at (TAVRIN_GRAB_DIR).
void BazisScreenTest::looks()
{
    if (qEnvironmentVariableIsEmpty("TAVRIN_GRAB_DIR"))
        QSKIP("set TAVRIN_GRAB_DIR to save the screens");
    for (const QString language : {"en", "kk", "ru"}) {
        for (const bool dark : {false, true}) {
            for (const int width : {400, 1280}) {
                m_server->reset();
                Screen s(m_server->url(), QStringLiteral("SO-2026-00028"), language, dark, QSize(width, 900));
                const QString name = QStringLiteral("bazis-%1-%2-%3-").arg(language, dark ? "dark" : "light").arg(width);
                QVERIFY(s.waitShown("bazisSelectFile"));
                s.grab(name + "choosing");
                s.picker->next({QStringLiteral("Кухня.xml"), QByteArray("<Project>\n  <Product name=\"A\">\n  </Part>\n</Project>")});
                s.click("bazisSelectFile");
                QVERIFY(s.waitShown("bazisInspectError"));
                s.grab(name + "refused");
                s.picker->next({QStringLiteral("Кухня «Прима» — полный проект с очень длинным названием файла.xml"), fixture("kitchen.xml")});
                s.click("bazisSelectFile");
                QVERIFY(s.waitSituation("preview"));
                s.grab(name + "preview");
                m_server->script(Json{{"route", ("POST " + kImport).toStdString()},
                                      {"status", 404},
                                      {"body", testing::j("{'exc_type':'DoesNotExistError','_server_messages':'[\\\"Sales Order SO-1 not found\\\"]'}")},
                                      {"times", 1}});
                s.click("bazisCreate");
                QVERIFY(s.waitShown("bazisImportError"));
                s.grab(name + "import-refused");
                m_server->script(Json{{"route", ("POST " + kImport).toStdString()},
                                      {"delayMs", 3000},
                                      {"body", testing::j("{'message':{'products':[{'product':'Кухня «Прима»','item':'КХ-2400',"
                                                          "'bom':'BOM-КХ-2400-001'}]}}")},
                                      {"times", 1}});
                s.click("bazisCreate");
                QVERIFY(s.waitSituation("importing"));
                s.grab(name + "importing");
                QVERIFY(s.waitSituation("imported"));
                s.grab(name + "imported");
            }
        }
    }
}

// The product cards in each language at both widths, light and dark, for a person to look at
// (TAVRIN_GRAB_DIR): the preview with a card's materials chosen, then what the import made.
void BazisScreenTest::cardsLook()
{
    if (qEnvironmentVariableIsEmpty("TAVRIN_GRAB_DIR"))
        QSKIP("set TAVRIN_GRAB_DIR to save the screens");
    for (const QString language : {"en", "kk", "ru"}) {
        for (const int width : {400, 1280}) {
            const bool dark = (width == 1280) == (language != "kk");
            m_server->reset();
            Screen s(m_server->url(), QStringLiteral("SO-2026-00028"), language, dark, QSize(width, 1600));
            const QString name = QStringLiteral("bazis-cards-%1-%2-%3-").arg(language, dark ? "dark" : "light").arg(width);
            QVERIFY(s.waitShown("bazisSelectFile"));
            s.picker->next({QStringLiteral("kitchen.xml"), fixture("kitchen.xml")});
            s.click("bazisSelectFile");
            QVERIFY(s.waitSituation("preview"));
            QVERIFY(testing::waitFor([&] { return s.allShown("bazisProductCard").size() == 2; }));
            s.grab(name + "parts");
            s.chooseSection(s.allShown("bazisProductCard")[0], 1);
            s.chooseSection(s.allShown("bazisProductCard")[1], 2);
            s.grab(name + "materials");
            s.click("bazisCreate");
            QVERIFY(s.waitSituation("imported"));
            s.grab(name + "imported");
        }
    }
}

TAVRIN_TEST_MAIN(BazisScreenTest)

}  // namespace bazis_screen_test

#include "bazis_screen_test.moc"
