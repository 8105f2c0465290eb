// Time from process start to the main window's first frame, offscreen: the app against a bare
// Qt Quick Controls window, median of several runs, printed as a ratio.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

static double timeToFirstFrame(const QString& program, const QTemporaryDir& config)
{
    QProcess p;
    // The child gets this process's environment with three overrides; the temporary directory
    // stands in for the user's own configuration.
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TAVRIN_PROBE_FIRST_FRAME"), QStringLiteral("1"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(program, {});
    // The 30 seconds bound each wait for output, not the whole start.
    while (p.waitForReadyRead(30000)) {
        if (p.readAllStandardOutput().contains("first-frame"))
            break;
    }
    // Read before the wait for exit, so shutting down adds nothing to the result.
    const double ms = t.nsecsElapsed() / 1e6;
    p.waitForFinished(5000);
    if (p.state() != QProcess::NotRunning)
        p.kill();
    return ms;
}

// Sorts a copy, so the caller's list keeps its order, and needs at least one value. Seven runs
// give index 3, the fourth smallest; an even count gives the upper of the two middle values.
static double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_bench <app> <bare> [runs]\n");
        return 2;
    }
    const int runs = argc > 3 ? std::atoi(argv[3]) : 7;
    QTemporaryDir config;
    std::vector<double> appTimes, bareTimes;
    // The two programs take turns, so a slow change in the machine's load reaches both lists.
    for (int i = 0; i < runs; ++i) {
        bareTimes.push_back(timeToFirstFrame(QString::fromLocal8Bit(argv[2]), config));
        appTimes.push_back(timeToFirstFrame(QString::fromLocal8Bit(argv[1]), config));
    }
    const double a = median(appTimes), b = median(bareTimes);
    std::printf("startup to first frame (median of %d): app %.1f ms, bare window %.1f ms, ratio %.2f\n", runs, a,
                b, a / b);
    return 0;
}
