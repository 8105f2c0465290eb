/*
 * Checks how typed contact details become addresses to open, and that unusable text opens nothing.
 * The table passes each action its text and a recording launcher, then compares both the answer
 * and what was opened. Further checks cover number clean-up alone, a launcher that declines or
 * throws, and the same actions called from QML. In that last case the launcher is not an argument
 * but comes from the container attached to the engine.
 */
#include "core/contact/contact_actions.h"
#include "core/di/container.h"
#include "core/di/qml_bridge.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

namespace contact_actions_test {

namespace {

// Records what would have been opened; answers as told.
class FakeLauncher : public UrlLauncher {
public:
    QStringList opened;
    // Returned by open after recording, so a refusal still leaves the address in the list.
    bool answer = true;
    bool throws = false;
    bool open(const QUrl& url) override
    {
        // Throwing comes before recording, so a failed launch adds nothing to the list.
        if (throws)
            throw std::runtime_error("no application handles this address");
        // The fully encoded form is stored, so rows compare the address as it would leave the
        // program and not a prettified display form.
        opened.append(url.toString(QUrl::FullyEncoded));
        return answer;
    }
};

using Action = bool (*)(const std::optional<QString>&, UrlLauncher&);

}  // namespace

}  // namespace contact_actions_test

// The macro must stand at global scope, which is why the test namespace is closed above and opened
// again below. Registering the function pointer type lets a row carry the action it tests.
Q_DECLARE_METATYPE(contact_actions_test::Action)

namespace contact_actions_test {

class ContactActionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void launchesOnlyWellFormedAddresses_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<std::optional<QString>>("text");
        QTest::addColumn<QString>("launched");  // empty: nothing launched, answer false
        using O = std::optional<QString>;
        // Only the digits and a leading plus survive: "+7 (701) 123-45-67" becomes
        // tel:+77011234567.
        QTest::newRow("call, written with spaces, brackets and dashes")
            << Action(&ContactActions::call) << O("+7 (701) 123-45-67") << "tel:+77011234567";
        QTest::newRow("call without a leading plus") << Action(&ContactActions::call) << O(" 8 701 123 45 67 ")
                                                     << "tel:87011234567";
        // A plus counts only as the first character; elsewhere it is dropped like any separator.
        QTest::newRow("call, plus in the middle dropped") << Action(&ContactActions::call) << O("7+701")
                                                          << "tel:7701";
        QTest::newRow("call without digits") << Action(&ContactActions::call) << O("abc") << "";
        // These characters are Unicode digits, which QChar::isDigit would accept, so the filter
        // has to compare against 0 to 9.
        QTest::newRow("call, non-ASCII digits are no digits") << Action(&ContactActions::call)
                                                              << O(QStringLiteral("٧٠١")) << "";
        QTest::newRow("call, empty") << Action(&ContactActions::call) << O("  ") << "";
        QTest::newRow("call, none") << Action(&ContactActions::call) << O() << "";
        // The wa.me form takes the digits alone, so even a leading plus that a call would keep is
        // removed.
        QTest::newRow("whatsApp never carries the plus")
            << Action(&ContactActions::whatsApp) << O("+7 701 123 45 67") << "https://wa.me/77011234567";
        QTest::newRow("whatsApp without digits") << Action(&ContactActions::whatsApp) << O("—") << "";
        QTest::newRow("email trimmed") << Action(&ContactActions::email) << O("  sales@tavrin.kz ")
                                       << "mailto:sales@tavrin.kz";
        // A number or an address holding a mark that would extend the address opens nothing: it is
        // neither cut down to its digits nor passed on.
        QTest::newRow("email with a query is refused")
            << Action(&ContactActions::email) << O("a@tavrin.kz?attach=/etc/passwd") << "";
        QTest::newRow("email with an ampersand") << Action(&ContactActions::email) << O("a&b@tavrin.kz") << "";
        QTest::newRow("email with a fragment") << Action(&ContactActions::email) << O("a@tavrin.kz#x") << "";
        QTest::newRow("email with a line break")
            << Action(&ContactActions::email) << O("a@tavrin.kz\nBcc: b@tavrin.kz") << "";
        // The carriage return is the last character, where trimming would remove it. The row
        // passes only if marks are looked for before the text is trimmed.
        QTest::newRow("email with a carriage return") << Action(&ContactActions::email) << O("a@tavrin.kz\r") << "";
        QTest::newRow("email with a line separator")
            << Action(&ContactActions::email) << O(QStringLiteral("a@tavrin.kz\u2028b")) << "";
        QTest::newRow("call with a query") << Action(&ContactActions::call) << O("+7 701 123 45 67?x=1") << "";
        // Dropping the mark like a bracket would join the 2 to the number and dial 770112345672,
        // so the whole text is refused instead.
        QTest::newRow("call with an extension mark") << Action(&ContactActions::call) << O("+7 701 123 45 67#2") << "";
        QTest::newRow("call with an ampersand") << Action(&ContactActions::call) << O("8701&8702") << "";
        QTest::newRow("call with a line break") << Action(&ContactActions::call) << O("+7 701\n123 45 67") << "";
        QTest::newRow("whatsApp with a query") << Action(&ContactActions::whatsApp) << O("77011234567?text=hi") << "";
        QTest::newRow("whatsApp with a fragment") << Action(&ContactActions::whatsApp) << O("77011234567#") << "";
        // Here the breaks come first, so again the check must see the untrimmed text.
        QTest::newRow("whatsApp with a line break") << Action(&ContactActions::whatsApp) << O("\r\n77011234567")
                                                    << "";
        QTest::newRow("email, empty") << Action(&ContactActions::email) << O("") << "";
        QTest::newRow("website gets https") << Action(&ContactActions::openWebsite) << O("tavrin.kz")
                                            << "https://tavrin.kz";
        QTest::newRow("website with https unchanged")
            << Action(&ContactActions::openWebsite) << O(" https://tavrin.kz/catalogue?q=1 ")
            << "https://tavrin.kz/catalogue?q=1";
        QTest::newRow("website with http unchanged") << Action(&ContactActions::openWebsite)
                                                     << O("http://tavrin.kz") << "http://tavrin.kz";
        QTest::newRow("website, capital scheme still gets https in front")
            << Action(&ContactActions::openWebsite) << O("HTTPS://tavrin.kz") << "https://https//tavrin.kz";
        QTest::newRow("website, script address is no address")
            << Action(&ContactActions::openWebsite) << O("javascript:alert(1)") << "";
        // The prefix turns "file" into a host name and the rest into a path on it, so the result
        // is a web address and not a local file.
        QTest::newRow("website, file address stays on the web")
            << Action(&ContactActions::openWebsite) << O("file:///etc/passwd") << "https://file///etc/passwd";
        // A space cannot stand in a host name, so parsing fails even with the prefix added.
        QTest::newRow("website that does not parse") << Action(&ContactActions::openWebsite)
                                                     << O("tavrin .kz") << "";
        QTest::newRow("website, none") << Action(&ContactActions::openWebsite) << O() << "";
    }
    void launchesOnlyWellFormedAddresses()
    {
        QFETCH(Action, action);
        QFETCH(std::optional<QString>, text);
        QFETCH(QString, launched);
        FakeLauncher launcher;
        // The answer and the recorded list are checked separately: an action that returned false
        // but had already opened something would pass the first comparison and fail the second.
        QCOMPARE(action(text, launcher), !launched.isEmpty());
        QCOMPARE(launcher.opened, launched.isEmpty() ? QStringList() : QStringList{launched});
        for (const QString& url : launcher.opened) {
            const QString scheme = QUrl(url).scheme();
            // Whatever a row expects, an opened address must have one of these four schemes, which
            // also guards rows added later.
            QVERIFY2(QStringList({"tel", "mailto", "https", "http"}).contains(scheme), qPrintable(url));
        }
    }

    void normalisesNumbers_data()
    {
        QTest::addColumn<std::optional<QString>>("text");
        QTest::addColumn<std::optional<QString>>("expected");
        using O = std::optional<QString>;
        QTest::newRow("plus kept") << O(" +7 (701) 123-45-67 ") << O("+77011234567");
        QTest::newRow("no plus") << O("8-701-123") << O("8701123");
        // The bracket comes before the plus, so the plus is not first and is lost.
        QTest::newRow("plus not first") << O("(+7) 701") << O("7701");
        // A plus with no digits behind it is no number; the result is an empty optional and not
        // the string "+".
        QTest::newRow("only a plus") << O("+") << O();
        QTest::newRow("none") << O() << O();
    }
    void normalisesNumbers()
    {
        QFETCH(std::optional<QString>, text);
        QFETCH(std::optional<QString>, expected);
        QCOMPARE(ContactActions::normaliseNumber(text), expected);
    }

    // A launcher has two ways to fail, and both must reach the caller as a plain false. A refusal
    // comes after the address was handed over, hence one recorded entry; an exception has to be
    // caught inside the action.
    void launcherRefusalOrFailureAnswersFalse()
    {
        FakeLauncher launcher;
        launcher.answer = false;
        QVERIFY(!ContactActions::call(QStringLiteral("+77011234567"), launcher));
        QCOMPARE(launcher.opened.size(), 1);
        launcher.throws = true;
        QVERIFY(!ContactActions::email(QStringLiteral("sales@tavrin.kz"), launcher));
    }

    void qmlButtonsUseTheContainersLauncher()
    {
        auto fake = std::make_shared<FakeLauncher>();
        di::Container container;
        // The value is stored under the interface type the provider declares, while the test keeps
        // its own pointer to the same fake to inspect it afterwards.
        container.overrideWithValue(urlLauncherProvider, std::shared_ptr<UrlLauncher>(fake));
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        // Attached before any QML object is created, so the ContactLauncher in the component finds
        // the overridden launcher.
        di::attachContainer(&engine, &container);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQml
            import Tavrin
            QtObject {
                property ContactLauncher contact: ContactLauncher {}
                function run() {
                    return [contact.call("+7 (701) 123-45-67"), contact.whatsApp(null),
                            contact.email(undefined), contact.openWebsite("tavrin.kz")]
                }
            })",
                          QUrl(QStringLiteral("qrc:/test/ContactButtons.qml")));
        // create returns null when the QML does not compile or an import is missing; the error
        // string then explains why.
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QVariant answers;
        QVERIFY(QMetaObject::invokeMethod(object.get(), "run", Q_RETURN_ARG(QVariant, answers)));
        // The answers follow the order of the calls. The null and undefined arguments count as no
        // text, so they give false and leave only two addresses in the list.
        QCOMPARE(answers.toList(), (QVariantList{true, false, false, true}));
        QCOMPARE(fake->opened, (QStringList{"tel:+77011234567", "https://tavrin.kz"}));
    }
};

TAVRIN_TEST_GUILESS_MAIN(ContactActionsTest)

}  // namespace contact_actions_test

#include "contact_actions_test.moc"
