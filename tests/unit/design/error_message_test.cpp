// What a failure notice says for the error a view model caught.

#include "core/api/frappe_exception.h"
#include "core/design/widgets/kit_rules.h"
#include "core/presentation/async_state.h"
#include "core/json/type_failure.h"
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
        QTest::newRow("answer member of the wrong type")
            << std::make_exception_ptr(TypeFailure(QStringLiteral("x"))) << "kk" << "Бірдеңе дұрыс болмады.";
    }
    void messageOfACaughtError()
    {
        QFETCH(std::exception_ptr, error);
        QFETCH(QString, language);
        QFETCH(QString, expected);
        QCOMPARE(errorMessageOf(error, *lookupAppLocalizations(language)), expected);
    }

    // An answer this client cannot read is no text for the user: the error view shows its headline
    // alone, while a form's banner, which shows the error's own text, names the member.
    void typeFailureShowsOnlyTheHeadline()
    {
        const auto error = std::make_exception_ptr(TypeFailure(TypeFailure::wrongType("status", "a text")));
        const QString kind = AsyncState::kindName(error);
        QCOMPARE(kind, QStringLiteral("other"));
        QCOMPARE(kit::errorContent(kind).titleKey, QStringLiteral("errorViewGeneric"));
        QCOMPARE(kit::errorDetail(kind, errorText(error), QStringLiteral("Something went wrong.")), QString());
        QCOMPARE(errorText(error), QStringLiteral("\"status\" is not a text"));
    }
};

QTEST_MAIN(ErrorMessageTest)
#include "error_message_test.moc"
