/*
 * Checks how a failed call becomes an exception with a kind, a text to show and an optional code.
 * Table rows describe a transport failure, which is rebuilt as an error with or without a response
 * and sent through both the function that returns the exception and the one that throws it. A
 * separate test feeds two escaping styles of the same server message to the extraction and expects
 * equal text.
 */
#include "core/api/frappe_exception.h"
#include "core/api/transport_error.h"
#include "support/test_main.h"
#include "support/test_metatypes.h"

#include <QTest>

// Lets QtTest carry the enum in a data column. It stands at global scope because the macro
// specialises a Qt template.
Q_DECLARE_METATYPE(TransportError::Type)

namespace frappe_exception_test {

namespace {

// A Frappe error body whose _server_messages holds the given JSON texts.
QByteArray serverMessages(const QList<QByteArray>& entries, const QByteArray& extra = {})
{
    Json list = Json::array();
    // Entries go in as texts, not as parsed values, so a test can also pass one that is not JSON
    // at all.
    for (const QByteArray& e : entries)
        list.push_back(e.toStdString());
    Json body = Json::object();
    body["exc_type"] = "ValidationError";
    // The list is turned into text before it is stored, which gives the double encoding that the
    // reader has to undo.
    body["_server_messages"] = json::dump(list).toStdString();
    QByteArray text = json::dump(body);
    // Puts extra just before the closing brace, so it must be a bare member without braces:
    // {"a":1} with "b":2 becomes {"a":1,"b":2}. The body already has members, so the leading comma
    // is valid.
    if (!extra.isEmpty())
        text.insert(text.size() - 1, "," + extra);
    return text;
}

}  // namespace

class FrappeExceptionTest : public QObject {
    Q_OBJECT

private slots:
    void kindsFromTransportErrors_data();
    void kindsFromTransportErrors();
    void readsVersion15AndCompactMessages();
};

void FrappeExceptionTest::kindsFromTransportErrors_data()
{
    QTest::addColumn<TransportError::Type>("type");
    QTest::addColumn<int>("status");          // 0: no answer
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<FrappeException::Kind>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("code");        // empty: none

    using T = TransportError::Type;
    using K = FrappeException::Kind;
    // Carries markup and two further keys, so the rows using it show that tags are removed and
    // that title and indicator do not reach the text.
    const QByteArray bold = R"({"message":"<b>Phone</b> is required here","title":"Message","indicator":"red"})";
    const QByteArray second = R"({"message":"Check the <i>delivery</i> date"})";

    QTest::newRow("connect time-out") << T::ConnectionTimeout << 0 << QByteArray() << K::Network
                                      << "No connection to the server." << "";
    QTest::newRow("connection error") << T::ConnectionError << 0 << QByteArray() << K::Network
                                      << "No connection to the server." << "";
    // The type of failure outweighs the response: despite a 500 with a readable message, the
    // result is the network kind with its own text.
    QTest::newRow("receive time-out with an answer attached")
        << T::ReceiveTimeout << 500 << serverMessages({bold}) << K::Network << "No connection to the server." << "";
    QTest::newRow("refused certificate") << T::BadCertificate << 0 << QByteArray() << K::Server
                                         << "Something went wrong." << "";
    QTest::newRow("cancelled") << T::Cancel << 0 << QByteArray() << K::Server << "Something went wrong." << "";
    QTest::newRow("unrecognised") << T::Unknown << 0 << QByteArray() << K::Server << "Something went wrong." << "";

    QTest::newRow("417 tags removed") << T::BadResponse << 417 << serverMessages({bold}) << K::Validation
                                      << "Phone is required here" << "";
    QTest::newRow("two messages joined") << T::BadResponse << 417 << serverMessages({bold, second})
                                         << K::Validation << "Phone is required here\nCheck the delivery date" << "";
    // An entry that does not parse is taken as plain text, with its tags removed and the spaces
    // around it trimmed.
    QTest::newRow("element not JSON stands as itself")
        << T::BadResponse << 417 << serverMessages({bold, "  <p>Plain words</p>  "}) << K::Validation
        << "Phone is required here\nPlain words" << "";
    // These entries do parse but hold no text message: an object without one, a list, and a number
    // as message. With none left, the default text of the kind is used.
    QTest::newRow("entries without a text message are skipped")
        << T::BadResponse << 400 << serverMessages({R"({"title":"x"})", "[1]", R"({"message":5})"}) << K::Validation
        << "That could not be saved." << "";
    // Once the messages field holds any text, the exception field is no longer consulted, even
    // when that text cannot be parsed.
    QTest::newRow("messages not JSON: exception ignored")
        << T::BadResponse << 417 << QByteArray(R"({"_server_messages":"[oops","exception":"frappe.X: y"})")
        << K::Validation << "That could not be saved." << "";
    QTest::newRow("messages an empty list: exception ignored")
        << T::BadResponse << 417 << QByteArray(R"({"_server_messages":"[]","exception":"frappe.X: y"})")
        << K::Validation << "That could not be saved." << "";
    // An empty text counts as no messages, so the exception field is used here. Unlike a server
    // message, it keeps its tags.
    QTest::newRow("messages an empty text: exception unchanged")
        << T::BadResponse << 500
        << QByteArray(R"({"_server_messages":"","exception":"frappe.exceptions.X: <b>as is</b>"})") << K::Server
        << "frappe.exceptions.X: <b>as is</b>" << "";
    QTest::newRow("validation keeps the code")
        << T::BadResponse << 417 << serverMessages({bold}, R"("ai_error_code":"QUOTA")") << K::Validation
        << "Phone is required here" << "QUOTA";
    // A 401 ignores both the server's text and its code, whereas the 403 below keeps both.
    QTest::newRow("401 whatever the body says")
        << T::BadResponse << 401 << serverMessages({bold}, R"("ai_error_code":"X")") << K::Auth
        << "Your session has expired." << "";
    QTest::newRow("403 with server text and code")
        << T::BadResponse << 403 << QByteArray(R"({"exception":"frappe.exceptions.PermissionError: No","ai_error_code":"DENIED"})")
        << K::Permission << "frappe.exceptions.PermissionError: No" << "DENIED";
    QTest::newRow("403 default") << T::BadResponse << 403 << QByteArray(R"({"exc_type":"PermissionError"})")
                                 << K::Permission << "You don't have access to this." << "";
    // The same code that a 500 passes on further down is dropped for a 404.
    QTest::newRow("404 never a code") << T::BadResponse << 404 << QByteArray(R"({"ai_error_code":"RATE_LIMITED"})")
                                      << K::NotFound << "Not found." << "";
    QTest::newRow("409") << T::BadResponse << 409 << serverMessages({second}) << K::Conflict
                         << "Check the delivery date" << "";
    QTest::newRow("409 default") << T::BadResponse << 409 << QByteArray() << K::Conflict
                                 << "This record changed while you were editing it." << "";
    // Text and code are independent: the code survives although the body has no message and the
    // default text is used.
    QTest::newRow("500 code only") << T::BadResponse << 500 << QByteArray(R"({"ai_error_code":"RATE_LIMITED"})")
                                   << K::Server << "Something went wrong." << "RATE_LIMITED";
    QTest::newRow("502 html page") << T::BadResponse << 502 << QByteArray("<html><body>Bad Gateway</body></html>")
                                   << K::Server << "Something went wrong." << "";
    QTest::newRow("empty code is none") << T::BadResponse << 500 << QByteArray(R"({"ai_error_code":""})")
                                        << K::Server << "Something went wrong." << "";
}

void FrappeExceptionTest::kindsFromTransportErrors()
{
    QFETCH(TransportError::Type, type);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(FrappeException::Kind, kind);
    QFETCH(QString, message);
    QFETCH(QString, code);

    std::optional<HttpResponse> response;
    // Status 0 leaves the response empty, which is how a row says that no answer arrived.
    if (status) {
        HttpResponse r;
        r.statusCode = status;
        r.body = body;
        r.data = HttpResponse::decode(body);
        response = r;
    }
    const auto failure = FrappeException::fromTransportError(TransportError(type, response));
    QCOMPARE(failure->kind(), kind);
    QCOMPARE(failure->message(), message);
    // An empty column stands for no code, so an empty code sent by the server must come out as an
    // absent value, not as an empty text.
    QCOMPARE(failure->code(), code.isEmpty() ? std::optional<QString>() : std::optional<QString>(code));

    // raiseFrom throws the same kind as a catchable FrappeException.
    try {
        FrappeException::raiseFrom(TransportError(type, response));
        QFAIL("nothing thrown");
    } catch (const FrappeException& e) {
        QCOMPARE(e.kind(), kind);
        QCOMPARE(e.message(), message);
    }
}

// Both bodies hold the same message and must give the same text, whichever way the server escaped
// it.
void FrappeExceptionTest::readsVersion15AndCompactMessages()
{
    // Version 15 escapes non-ASCII and puts spaces after separators; newer ones write compact UTF-8.
    const QByteArray v15 =
        R"({"exc_type": "ValidationError", "_server_messages": "[\"{\\\"message\\\": \\\"\\\\u0422\\\\u0435\\\\u043b\\\\u0435\\\\u0444\\\\u043e\\\\u043d <b>\\\\u043d\\\\u0443\\\\u0436\\\\u0435\\\\u043d</b>\\\", \\\"indicator\\\": \\\"red\\\"}\"]"})";
    const QByteArray compact =
        R"({"exc_type":"ValidationError","_server_messages":"[\"{\\\"message\\\":\\\"Телефон <b>нужен</b>\\\",\\\"indicator\\\":\\\"red\\\"}\"]"})";
    // Three parses are needed to reach the letters. In the first body four backslashes before
    // u0422 become two after the outer parse, one after the list is parsed, and the letter itself
    // after the entry is parsed.
    for (const QByteArray& body : {v15, compact}) {
        const auto parsed = json::parse(body);
        // Must come before the dereference below: a failed check leaves the test and prints the
        // body that did not parse.
        QVERIFY2(parsed, body.constData());
        QCOMPARE(FrappeException::extractServerMessage(*parsed), std::optional<QString>(QStringLiteral("Телефон нужен")));
    }
}

TAVRIN_TEST_GUILESS_MAIN(FrappeExceptionTest)

}  // namespace frappe_exception_test

#include "frappe_exception_test.moc"
