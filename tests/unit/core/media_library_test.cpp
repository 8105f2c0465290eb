#include "core/media/media_library.h"
#include "support/test_main.h"

#include <QRegularExpression>
#include <QTest>

namespace media_library_test {

// The media module is a library of its own, found and resolved at run time: a missing export or a
// module that is not found would only show as "no microphone, no camera" in the app.
class MediaLibraryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theModuleLoadsAndAnswers()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("media module")));
        const bool input = media::hasAudioInput();
        const bool camera = media::hasCamera();
        // What the answers are depends on the machine; they agree with each other.
        QCOMPARE(media::preferredCamera(true).isValid(), camera);
        QCOMPARE(media::preferredCamera(false).isValid(), camera);
        if (!input) {
            QAudioFormat wanted;
            wanted.setSampleRate(16000);
            wanted.setChannelCount(1);
            wanted.setSampleFormat(QAudioFormat::Int16);
            QVERIFY(!media::openAudioInput(wanted));
        }
    }
};

TAVRIN_TEST_GUILESS_MAIN(MediaLibraryTest)

}  // namespace media_library_test

#include "media_library_test.moc"
