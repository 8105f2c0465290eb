#include "support/test_support.h"
#include "support/test_main.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace scrolling_areas_test {

// A scrolling view that does not clip draws its scrolled content over whatever stands above and
// below it: list cards over a screen's tabs and app bar, where they also take the clicks. Every
// scrolling view in the sources says `clip` (true, or a condition of its own).
class ScrollingAreasTest : public QObject {
    Q_OBJECT

private:
    // The text between the brace that opens at `open` and the one that closes it, with only the
    // lines of the block's own level kept (nested objects left out).
    static QString ownLines(const QString& text, qsizetype open)
    {
        QString own;
        int depth = 0;
        for (qsizetype i = open; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c == QLatin1Char('{')) {
                ++depth;
                continue;
            }
            if (c == QLatin1Char('}')) {
                if (--depth == 0)
                    break;
                continue;
            }
            if (depth == 1)
                own += c;
        }
        return own;
    }

private Q_SLOTS:
    void everyScrollingViewClips()
    {
        static const QRegularExpression view(QStringLiteral("\\b(ListView|GridView|Flickable|ScrollView|TableView)\\s*\\{"));
        static const QRegularExpression clip(QStringLiteral("(^|\\n)\\s*clip\\s*:"));
        QDirIterator it(QStringLiteral(TAVRIN_SOURCE_DIR "/src"), {QStringLiteral("*.qml")}, QDir::Files,
                        QDirIterator::Subdirectories);
        QStringList unclipped;
        int views = 0;
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            for (auto m = view.globalMatch(text); m.hasNext();) {
                const auto found = m.next();
                const qsizetype lineStart = text.lastIndexOf(QLatin1Char('\n'), found.capturedStart()) + 1;
                if (text.mid(lineStart, found.capturedStart() - lineStart).trimmed().startsWith(QLatin1String("//")))
                    continue;
                ++views;
                if (!clip.match(ownLines(text, found.capturedEnd() - 1)).hasMatch()) {
                    const int line = text.left(found.capturedStart()).count(QLatin1Char('\n')) + 1;
                    unclipped << QStringLiteral("%1:%2 %3").arg(file.fileName()).arg(line).arg(found.captured(1));
                }
            }
        }
        QVERIFY(views > 0);
        QVERIFY2(unclipped.isEmpty(), qPrintable(unclipped.join(QLatin1Char('\n'))));
    }
};

TAVRIN_TEST_GUILESS_MAIN(ScrollingAreasTest)

}  // namespace scrolling_areas_test

#include "scrolling_areas_test.moc"
