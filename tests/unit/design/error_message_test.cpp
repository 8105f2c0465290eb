// What a failure notice says for the error a view model caught.

#include "core/api/frappe_exception.h"
#include "core/api/transport_error.h"
#include "core/design/widgets/kit_rules.h"
#include "core/presentation/async_state.h"
#include "core/json/type_failure.h"
#include "core/design/widgets/app_feedback.h"
#include "l10n/app_localizations.h"
#include "support/test_main.h"
#include "support/test_metatypes.h"

#include <QRegularExpression>
#include <QTest>

#include <stdexcept>

namespace error_message_test {

namespace {

// A Frappe error answer as the HTTP layer hands it on; status 0 is a connection that failed.
std::exception_ptr failureOf(int status, const Json& body)
{
    // Stays empty for status 0, so the error carries no answer at all, as opposed to an answer
    // with an empty body.
    std::optional<HttpResponse> response;
    if (status) {
        HttpResponse r;
        r.statusCode = status;
        // A string body goes out as its raw characters, which an HTML page needs; `dump()` would
        // put it in quotes and escape it. Other JSON is serialised.
        r.body = body.is_string() ? QByteArray::fromStdString(body.get<std::string>())
                                  : QByteArray::fromStdString(body.dump());
        r.data = HttpResponse::decode(r.body);
        response = r;
    }
    const auto type = status ? TransportError::Type::BadResponse : TransportError::Type::ConnectionError;
    // The exception is thrown and caught here so that the tests get the same kind of pointer a
    // view model's catch block would hold.
    try {
        FrappeException::raiseFrom(TransportError(type, response));
    } catch (...) {
        return std::current_exception();
    }
    // Reached only if `raiseFrom` returned without throwing; the caller's `QVERIFY(error)` then
    // fails on the null pointer.
    return {};
}

// `_server_messages` as Frappe writes it: a JSON text of a list of JSON texts.
Json serverMessages(std::initializer_list<const char*> messages)
{
    Json list = Json::array();
    // Encoded twice: each message becomes the text of an object such as {"message":"A"}, and the
    // list of these texts is then dumped into one string. A reader has to parse the outer list
    // first and each element after it.
    for (const char* message : messages)
        list.push_back(Json{{"message", message}}.dump());
    return Json{{"_server_messages", list.dump()}, {"exc_type", "ValidationError"}};
}

}  // namespace

// The first table feeds in exceptions built by hand, so it tests only the choice of words. The
// second starts from a status and a body and goes through `failureOf`, so it also covers how an
// answer is turned into an exception.
class ErrorMessageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void messageOfACaughtError_data()
    {
        QTest::addColumn<std::exception_ptr>("error");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("lost connection")
            << std::make_exception_ptr(NetworkFailure()) << "en" << "No connection to the server.";
        // The language is Russian but the expected text is English: words from the server are
        // shown as they came, not translated.
        QTest::newRow("server's own text")
            << std::make_exception_ptr(ValidationFailure(QStringLiteral("Item X is locked"))) << "ru" << "Item X is locked";
        QTest::newRow("server failure")
            << std::make_exception_ptr(ServerFailure(QStringLiteral("x"))) << "en" << "x";
        QTest::newRow("not a server failure")
            << std::make_exception_ptr(std::runtime_error("socket closed")) << "en" << "Something went wrong.";
        QTest::newRow("not a server failure, in Russian")
            << std::make_exception_ptr(std::runtime_error("socket closed")) << "ru" << "Что-то пошло не так.";
        // A null pointer is accepted too and gets the general words.
        QTest::newRow("nothing caught") << std::exception_ptr() << "en" << "Something went wrong.";
        // The failure's own text "x" must not appear, unlike that of the ServerFailure row above.
        QTest::newRow("answer member of the wrong type")
            << std::make_exception_ptr(TypeFailure(QStringLiteral("x"))) << "kk" << "Бір нәрсе дұрыс болмады.";
    }
    void messageOfACaughtError()
    {
        QFETCH(std::exception_ptr, error);
        QFETCH(QString, language);
        QFETCH(QString, expected);
        QCOMPARE(errorMessageOf(error, *lookupAppLocalizations(language)), expected);
    }

    // Whatever the server sends, a screen shows words: no exception class, no markup, no character
    // reference; the kinds' default words in the screen's language.
    void noClassOrMarkupReachesAScreen_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("notice");    // errorMessageOf in English
        QTest::addColumn<QString>("noticeRu");  // and in Russian
        QTest::addColumn<QString>("detail");    // the error view's second line under the English title
        const QString generic = QStringLiteral("Something went wrong.");
        const QString genericRu = QStringLiteral("Что-то пошло не так.");
        auto exception = [](const char* text) { return QString::fromStdString(Json{{"exception", text}}.dump()); };
        auto messages = [](std::initializer_list<const char*> texts) {
            return QString::fromStdString(serverMessages(texts).dump());
        };

        // Two things are taken off: the class with its colon, and the `strong` tags around the
        // name, whose inner text stays.
        QTest::newRow("permission: class and tag")
            << 403 << exception("frappe.exceptions.PermissionError: Insufficient Permission for <strong>CRM Deal</strong>")
            << "Insufficient Permission for CRM Deal" << "Insufficient Permission for CRM Deal"
            << "Insufficient Permission for CRM Deal";
        QTest::newRow("permission: server messages")
            << 403 << messages({"No permission for <b>Sales Order</b>"}) << "No permission for Sales Order"
            << "No permission for Sales Order" << "No permission for Sales Order";
        // An empty object offers no text, so the notice falls back to the words for a 403 in the
        // screen's language, and the second line stays empty.
        QTest::newRow("permission: nothing said")
            << 403 << "{}" << "You don't have access to this." << QStringLiteral("У вас нет доступа к этому разделу.") << "";
        QTest::newRow("validation: tags in a message")
            << 417 << messages({"<b>Item</b> is locked"}) << "Item is locked" << "Item is locked" << "Item is locked";
        // Several messages are joined by a newline. The link's address goes with its tag, leaving
        // "X".
        QTest::newRow("validation: two messages, a link")
            << 417 << messages({"<a href=\"/app/item/X\">X</a> is disabled", "Stock is short"})
            << "X is disabled\nStock is short" << "X is disabled\nStock is short" << "X is disabled\nStock is short";
        // References become characters: `&laquo;` gives «, `&amp;` gives &. The plain & left over
        // is followed by a space, so the leak pattern below does not take it for a reference.
        QTest::newRow("server: class and references")
            << 500 << exception("frappe.exceptions.ValidationError: Value &laquo;дуб&raquo; &amp; more")
            << QStringLiteral("Value «дуб» & more") << QStringLiteral("Value «дуб» & more")
            << QStringLiteral("Value «дуб» & more");
        // The inner `<br>` turns into a newline while the closing one leaves nothing behind. The
        // colon after "Row 2" survives, as only the class prefix is cut.
        QTest::newRow("server: a break between lines")
            << 500 << exception("frappe.exceptions.ValidationError: Row 2:<br>Qty is <i>short</i><br/>")
            << "Row 2:\nQty is short" << "Row 2:\nQty is short" << "Row 2:\nQty is short";
        QTest::newRow("server: bare class name")
            << 500 << exception("frappe.exceptions.DoesNotExistError") << generic << genericRu << "";
        // Nothing remains once the class is removed, as in the row above, but a 404 has words of
        // its own to fall back on.
        QTest::newRow("not found: class only")
            << 404 << exception("DoesNotExistError") << "Not found." << QStringLiteral("Не найдено.") << "";
        QTest::newRow("conflict: class")
            << 409 << exception("frappe.exceptions.TimestampMismatchError: Document has been modified")
            << "Document has been modified" << "Document has been modified" << "Document has been modified";
        QTest::newRow("HTML error page") << 502 << "<html><body><h1>Bad Gateway</h1></body></html>" << generic
                                         << genericRu << "";
        QTest::newRow("no connection") << 0 << "" << "No connection to the server."
                                       << QStringLiteral("Нет связи с сервером.") << "";
    }
    void noClassOrMarkupReachesAScreen()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, notice);
        QFETCH(QString, noticeRu);
        QFETCH(QString, detail);
        const auto parsed = json::parse(body.toUtf8());
        // Only an object is passed on as JSON. Anything else, such as the HTML page, is wrapped as
        // a JSON string, which `failureOf` unwraps into the raw body.
        const std::exception_ptr error = failureOf(status, parsed && parsed->is_object() ? *parsed : Json(body.toStdString()));
        QVERIFY(error);
        const QString kind = AsyncState::kindName(error);
        const auto english = lookupAppLocalizations(QStringLiteral("en"));
        const QString title = english->text(kit::errorContent(kind).titleKey);
        // The comparisons below go by position, so keep the order. Entry 2 uses the overload
        // taking a text and a kind; entry 3, the bare error text, has no expected column and is
        // checked only for leaks.
        const QStringList shown{errorMessageOf(error, *english),
                                errorMessageOf(error, *lookupAppLocalizations(QStringLiteral("ru"))),
                                errorMessageOf(errorText(error), kind, *english), errorText(error),
                                kit::errorDetail(kind, errorText(error), title)};
        // Three alternatives: a tag, a character reference such as `&amp;` or `&#39;`, and a word
        // ending in Error or Exception, which catches "PermissionError" with or without its module
        // path.
        static const QRegularExpression leak(QStringLiteral("<[^>]*>|&#?\\w+;|\\w+(Error|Exception)\\b"));
        for (const QString& text : shown)
            QVERIFY2(!leak.match(text).hasMatch(), qPrintable(text));
        QCOMPARE(shown[0], notice);
        QCOMPARE(shown[1], noticeRu);
        // The text with its kind must lead to the same notice as the exception itself.
        QCOMPARE(shown[2], notice);
        QCOMPARE(shown[4], detail);
    }

    // An answer this client cannot read is no text for the user: the error view shows its headline
    // alone, while a form's banner, which shows the error's own text, names the member.
    void typeFailureShowsOnlyTheHeadline()
    {
        // `wrongType` builds the sentence from the member's name and the expected form, giving the
        // text compared at the end.
        const auto error = std::make_exception_ptr(TypeFailure(TypeFailure::wrongType("status", "a text")));
        const QString kind = AsyncState::kindName(error);
        QCOMPARE(kind, QStringLiteral("other"));
        QCOMPARE(kit::errorContent(kind).titleKey, QStringLiteral("somethingWentWrong"));
        // Empty although the error's text is neither empty nor equal to the title, so the detail
        // is held back for this error and not merely dropped as a repeat.
        QCOMPARE(kit::errorDetail(kind, errorText(error), QStringLiteral("Something went wrong.")), QString());
        QCOMPARE(errorText(error), QStringLiteral("\"status\" is not a text"));
    }
};

TAVRIN_TEST_MAIN(ErrorMessageTest)

}  // namespace error_message_test

#include "error_message_test.moc"
