// The threads the start begins before the application object exists use the toolkit's objects, and may
// still run when it is made. The thread that started them must stay the toolkit's main thread: the one
// whose event loop window-system input wakes. A process settles its main thread once, so each run
// starts one of them, named by the first argument.
#include "core/auth/secret_prefetch.h"
#include "core/design/app_fonts.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <future>
#include <string_view>
#include <thread>

namespace {

class MainThreadTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theStartingThreadStaysTheMainThread()
    {
        QCOMPARE(QCoreApplication::instance()->thread(), QThread::currentThread());
        QVERIFY(QCoreApplication::eventDispatcher());
        QCOMPARE(QCoreApplication::eventDispatcher(), QThread::currentThread()->eventDispatcher());
    }
};

}  // namespace

int main(int argc, char** argv)
{
    const std::string_view starter = argc > 1 ? argv[1] : "";
    if (starter == "keyring") {
        secret_prefetch::start(QStringLiteral("tavrin-zazi-test"), {QStringLiteral("auth.nothing")});
    } else if (starter == "fonts") {
        prepareAppFonts();
    } else {
        std::fprintf(stderr, "usage: %s keyring|fonts\n", argv[0]);
        return 2;
    }
    // Another thread uses the toolkit before the application object exists and is still running when
    // it is made, as the started one may be.
    std::promise<void> used;
    std::promise<void> made;
    std::thread other([&used, made = made.get_future()] {
        QObject object;
        used.set_value();
        made.wait();
    });
    used.get_future().wait();
    QCoreApplication app(argc, argv);
    made.set_value();
    other.join();

    MainThreadTest test;
    const int failed = QTest::qExec(&test, 1, argv);  // the starter's name is no test function
    secret_prefetch::stop();
    return failed;
}

#include "main_thread_test.moc"
