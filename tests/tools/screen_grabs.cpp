// Saves the search screen and the order page in each language (en, kk, ru), theme and width (400,
// 1280) against a stand-in server of its own, for a person to look at. A tool, not a test: it
// checks nothing of what it draws and is not run by ctest.
//
//   QT_QPA_PLATFORM=offscreen build/test/tests/tavrin-screen-grabs /tmp/grabs          # both
//   QT_QPA_PLATFORM=offscreen build/test/tests/tavrin-screen-grabs /tmp/grabs search   # one
//
// Search: the start state, results with a refused section (whole and cut at the window), stock
// rows and "Nothing found"; files search-<language>-<theme>-<width>-<state>.png. Orders: a delivered
// one, one with jobs and a completed one, framed at 400 px and as the list's pane at 1280 px; files
// order-<kind>-<language>-<theme>-<width>.png.
#include "core/api/api_providers.h"
#include "core/design/app_fonts.h"
#include "core/di/qml_bridge.h"
#include "integration/api/signed_in_client.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <cstdio>

// The QML module is linked in statically; this pulls in its plugin, without which the engine would
// not find the Tavrin types.
Q_IMPORT_QML_PLUGIN(TavrinPlugin)

namespace {

// With two themes and two widths these make 12 combinations: search() saves five pictures for
// each, 60 in all, and orders() three, 36 in all.
const QStringList kLanguages{QStringLiteral("en"), QStringLiteral("kk"), QStringLiteral("ru")};
const QList<int> kWidths{400, 1280};
const QString kStockRoute = QStringLiteral("/api/method/tavrin_manufacturing.api.queries.stock");

// Holds the server, the signed-in client and the count of problems for a whole run. The server has
// to stay the first member, because the client's initialiser already asks for its address.
struct Grabber {
    testing::DevServer server;
    std::shared_ptr<FrappeClient> owner = testing::signedInClient(server.url(), QStringLiteral("owner@tavrin.kz"));
    QString dir;
    int failures = 0;

    // A fresh session for each screen: a whole run outlasts a session of the stand-in.
    std::unique_ptr<di::Container> container(const QString& language)
    {
        owner = testing::signedInClient(server.url(), QStringLiteral("owner@tavrin.kz"));
        auto c = std::make_unique<di::Container>();
        c->overrideWithValue(frappeClientProvider, owner);
        // The language is set here directly, so neither stored settings nor the machine's locale
        // can change a picture.
        c->overrideWithValue(appLocalizationsProvider, lookupAppLocalizations(language));
        return c;
    }

    // A screen of the module in a window of its own, in the theme asked for.
    struct Shown {
        // Members go in reverse order, so the page is destroyed before the window it sits in, and
        // both before the engine. The container is only pointed to: the caller must declare it
        // before the Shown.
        QQmlEngine engine;
        QQuickWindow window;
        std::unique_ptr<QQuickItem> page;

        Shown(di::Container& container, const QString& file, const QVariantMap& properties, QSize size, bool dark)
        {
            engine.addImportPath(QStringLiteral("qrc:/"));
            di::attachContainer(&engine, &container);
            QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Tavrin/features/") + file));
            // The theme object belongs to this engine, so a dark screen leaves the next one
            // untouched. It is set before the page is made, so the page starts out in the right
            // colours.
            if (QObject* theme = engine.singletonInstance<QObject*>(qmlTypeId("Tavrin", 1, 0, "Theme")))
                theme->setProperty("dark", dark);
            window.setColor(dark ? QColor(0x12, 0x14, 0x13) : QColor(Qt::white));
            // Initial properties are in place before the page's bindings first run. A page that
            // cannot be made stops the tool with the QML errors, as every later step needs it.
            page.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(properties)));
            if (!page)
                qFatal("%s", qPrintable(component.errorString()));
            window.resize(size);
            // This gives the page its place in the window; the unique_ptr still owns it.
            page->setParentItem(window.contentItem());
            page->setSize(QSizeF(size));
            window.show();
            // Only a warning: the run goes on, and the pictures are still taken.
            if (!QTest::qWaitForWindowExposed(&window))
                qWarning("the window was not shown");
        }
        void resize(QSize size)
        {
            // Nothing ties the page's size to the window's, so both have to be set.
            window.resize(size);
            page->setSize(QSizeF(size));
        }
        bool shows(const QString& name)
        {
            // Waits up to waitFor's 15 seconds for a visible item of that name; false when it
            // never appears.
            return testing::waitFor([&] { return testing::itemNamed(window.contentItem(), name, true) != nullptr; });
        }
    };

    void save(Shown& shown, const QString& name)
    {
        // Half a second of events lets layout, loading and animations settle before the picture is
        // taken.
        testing::spin(500);
        const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
        // A failed save is reported and counted, and the run goes on with the other pictures.
        if (!shown.window.grabWindow().save(path)) {
            std::fprintf(stderr, "could not save %s\n", qPrintable(path));
            ++failures;
        }
    }
    // Counted like a failed save, but the callers still save the picture, which then shows what
    // was there instead.
    void missing(const QString& what)
    {
        std::fprintf(stderr, "not shown: %s\n", qPrintable(what));
        ++failures;
    }

    void search()
    {
        server.reset();
        // Sent after the reset, so the seeded orders and work orders are what the "Zebra" search
        // below finds in a fresh state.
        Json seed = Json::object();
        seed["word"] = "Zebra";
        seed["orders"] = 12;
        seed["workOrders"] = 12;
        server.control("POST", QStringLiteral("/__test/orders/seed"), seed);
        for (const QString& language : kLanguages) {
            for (const bool dark : {false, true}) {
                for (const int width : kWidths) {
                    auto c = container(language);
                    Shown shown(*c, QStringLiteral("search/presentation/SearchScreen.qml"), {}, QSize(width, 800), dark);
                    const QString name =
                        QStringLiteral("search-%1-%2-%3-").arg(language, dark ? "dark" : "light").arg(width);
                    save(shown, name + QStringLiteral("start"));
                    // Key by key, as a person types (QTest has no keyClicks for a QWindow).
                    const auto submit = [&](const QString& text) {
                        // Select all first, so that the typed text replaces the query before it.
                        // The keys go to the window, so the search field has to have the focus.
                        QTest::keyClick(&shown.window, Qt::Key_A, Qt::ControlModifier);
                        // toLatin1 gives no usable key for letters outside Latin-1; the three
                        // queries used here are plain ASCII.
                        for (const QChar ch : text)
                            QTest::keyClick(&shown.window, ch.toLatin1());
                        QTest::keyClick(&shown.window, Qt::Key_Return);
                    };
                    // Scripted just before the search it is meant for, and again for each
                    // combination: the stock section is refused while the other sections answer.
                    Json refusal = testing::j(QStringLiteral("{'status':403,'body':{'exc_type':'PermissionError'}}"));
                    refusal["route"] = kStockRoute.toStdString();
                    server.script(refusal);
                    submit(QStringLiteral("Zebra"));
                    if (!shown.shows(QStringLiteral("searchResults")))
                        missing(name + QStringLiteral("results"));
                    save(shown, name + QStringLiteral("results"));
                    // At 800 px the results can run past the window; 1700 px makes room for more
                    // of them in one picture. The height goes back to 800 for the states that
                    // follow.
                    shown.resize(QSize(width, 1700));
                    save(shown, name + QStringLiteral("results-whole"));
                    shown.resize(QSize(width, 800));
                    submit(QStringLiteral("LDSP"));
                    if (!shown.shows(QStringLiteral("searchResults")))
                        missing(name + QStringLiteral("stock"));
                    save(shown, name + QStringLiteral("stock"));
                    submit(QStringLiteral("qqq"));
                    if (!shown.shows(QStringLiteral("searchNothingFound")))
                        missing(name + QStringLiteral("nothing"));
                    save(shown, name + QStringLiteral("nothing"));
                }
            }
        }
    }

    void orders()
    {
        server.reset();
        const QList<QPair<QString, QString>> orders{{QStringLiteral("SO-2026-00023"), QStringLiteral("delivered")},
                                                    {QStringLiteral("SO-2026-00037"), QStringLiteral("jobs")},
                                                    {QStringLiteral("SO-2026-00024"), QStringLiteral("completed")}};
        for (const QString& language : kLanguages) {
            for (const bool dark : {false, true}) {
                for (const int width : kWidths) {
                    // One container, and so one session, serves the three orders of a combination;
                    // each order still gets an engine and a window of its own.
                    auto c = container(language);
                    for (const auto& [order, label] : orders) {
                        // The list's pane at the wide width, the framed screen at the narrow one.
                        const bool pane = width > 1000;
                        // The two pages take the order differently: the pane has an orderName
                        // property, while the framed screen reads it from route.args.name as if it
                        // had been navigated to. Width 1280 takes the first form and 400 the
                        // second.
                        const QVariantMap properties =
                            pane ? QVariantMap{{QStringLiteral("orderName"), order}}
                                 : QVariantMap{{QStringLiteral("route"),
                                                QVariantMap{{QStringLiteral("args"),
                                                             QVariantMap{{QStringLiteral("name"), order}}}}}};
                        Shown shown(*c,
                                    pane ? QStringLiteral("orders/presentation/OrderDetailView.qml")
                                         : QStringLiteral("orders/presentation/OrderDetailScreen.qml"),
                                    properties, QSize(width, 1300), dark);
                        // For example order-jobs-kk-dark-1280; save() adds the folder and the
                        // extension.
                        const QString name =
                            QStringLiteral("order-%1-%2-%3-%4").arg(label, language, dark ? "dark" : "light").arg(width);
                        if (!shown.shows(QStringLiteral("orderHeader")))
                            missing(name);
                        testing::spin(100);
                        save(shown, name);
                    }
                }
            }
        }
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QStringList screens{QStringLiteral("search"), QStringLiteral("order")};
    // Checked before the Grabber is made, since making it starts the server and signs in. Wrong
    // arguments end with 2, a folder that cannot be made or any counted problem with 1.
    if (args.isEmpty() || args.size() > 2 || (args.size() == 2 && !screens.contains(args[1]))) {
        std::fprintf(stderr, "usage: %s <folder> [search|order]\n", argv[0]);
        return 2;
    }
    // mkpath also succeeds when the folder is already there, so a run can be repeated into it.
    if (!QDir().mkpath(args[0])) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(args[0]));
        return 1;
    }
    // The fonts are registered before the first screen is made, so that its texts are laid out
    // with them.
    registerAppFonts();
    Grabber grabber;
    grabber.dir = args[0];
    // Without a second argument both parts run, one after the other on the same server.
    if (args.size() == 1 || args[1] == QLatin1String("search"))
        grabber.search();
    if (args.size() == 1 || args[1] == QLatin1String("order"))
        grabber.orders();
    std::printf("saved in %s; %d problem(s)\n", qPrintable(grabber.dir), grabber.failures);
    return grabber.failures == 0 ? 0 : 1;
}
