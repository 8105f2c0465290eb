#pragma once
// The pause of the search field: only the last text of a burst of typing is reported, `interval`
// after it. Tests drive it with a ManualClock instead of waiting for the event loop's timer.

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QTimer>

#include <functional>
#include <map>

// A clock that moves only when told to: `advance(ms)` runs, in order, every callback that falls due.
class ManualClock : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 now READ now NOTIFY nowChanged)
public:
    using QObject::QObject;

    qint64 now() const { return m_now; }
    Q_INVOKABLE void advance(int ms);

    // Runs `callback` once the clock reaches now + delayMs; returns an id for `cancel`.
    int schedule(int delayMs, std::function<void()> callback);
    void cancel(int id);
    int pendingCount() const { return int(m_due.size()); }

Q_SIGNALS:
    void nowChanged();

private:
    struct Entry {
        qint64 at;
        std::function<void()> callback;
    };
    qint64 m_now = 0;
    int m_nextId = 1;
    std::map<int, Entry> m_due;  // by id: ids grow, so equal times run in scheduling order
};

class Debouncer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int interval READ interval WRITE setInterval NOTIFY intervalChanged)
    Q_PROPERTY(ManualClock* clock READ clock WRITE setClock NOTIFY clockChanged)
    Q_PROPERTY(bool pending READ pending NOTIFY pendingChanged)
public:
    explicit Debouncer(QObject* parent = nullptr);
    ~Debouncer() override;

    int interval() const { return m_interval; }
    void setInterval(int ms);
    ManualClock* clock() const { return m_clock; }
    void setClock(ManualClock* clock);
    bool pending() const { return m_pending; }

    // Cancels what is pending and reports `text` after the interval.
    Q_INVOKABLE void push(const QString& text);
    // Drops the pending report; it is never delivered.
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void fired(const QString& text);
    void intervalChanged();
    void clockChanged();
    void pendingChanged();

private:
    void setPending(bool pending);
    void fire();

    int m_interval = 300;
    QPointer<ManualClock> m_clock;
    int m_clockEntry = 0;
    QTimer m_timer;
    QString m_text;
    bool m_pending = false;
};
