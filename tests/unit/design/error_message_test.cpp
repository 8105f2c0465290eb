// What a failure notice says for the error a view model caught.

#include "core/api/frappe_exception.h"
#include "core/design/widgets/app_feedback.h"
#include "l10n/app_localizations.h"

#include <QTest>

#include <stdexcept>

Q_DECLARE_METATYPE(std::exception_ptr)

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
        QTest::newRow("server's own text")
            << std::make_exception_ptr(ValidationFailure(QStringLiteral("Item X is locked"))) << "ru" << "Item X is locked";
        QTest::newRow("server failure")
            << std::make_exception_ptr(ServerFailure(QStringLiteral("x"))) << "en" << "x";
        QTest::newRow("not a server failure")
            << std::make_exception_ptr(std::runtime_error("socket closed")) << "en" << "Something went wrong.";
        QTest::newRow("not a server failure, in Russian")
            << std::make_exception_ptr(std::runtime_error("socket closed")) << "ru" << "Что-то пошло не так.";
        QTest::newRow("nothing caught") << std::exception_ptr() << "en" << "Something went wrong.";
    }
    void messageOfACaughtError()
    {
        QFETCH(std::exception_ptr, error);
        QFETCH(QString, language);
        QFETCH(QString, expected);
        QCOMPARE(errorMessageOf(error, *lookupAppLocalizations(language)), expected);
    }
};

QTEST_MAIN(ErrorMessageTest)
#include "error_message_test.moc"
