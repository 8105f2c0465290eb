#pragma once
// The saved conversations as the sidebar lists them: rows in day bands, and the thread operations. The bands are computed from the clock at each change; no timer moves a
// conversation from "Today" to "Yesterday" at midnight.

#include "core/presentation/row_list_model.h"
#include "core/presentation/view_model.h"

#include <QDateTime>

// The skeleton of a conversation's time label: the time on the day of `now`, month and day earlier
// in its year, the year too before that.
QString threadTimeSkeleton(const QDateTime& updatedAt, const QDateTime& now);

class ThreadListViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // Roles threadId, title, selected, bandKey ("historyToday", "historyYesterday" or "historyEarlier") and
    // firstInBand (the row that carries its band's heading), updatedAt and timeSkeleton (the ICU skeleton of
    // its time label, see threadTimeSkeleton), newest band first.
    Q_PROPERTY(RowListModel* threads READ threads CONSTANT)
    // The pane's state view: "empty" without a saved conversation, else "content".
    Q_PROPERTY(QString phase READ phase NOTIFY phaseChanged)
public:
    explicit ThreadListViewModel(QObject* parent = nullptr);

    RowListModel* threads() const { return m_threads; }
    QString phase() const { return AsyncState::decide({.hasValue = true, .empty = m_threads->isEmpty()}); }

    Q_INVOKABLE void startNew();
    Q_INVOKABLE void open(const QString& id);
    // Hands the name on as typed; the controller trims it.
    Q_INVOKABLE void rename(const QString& id, const QString& name);
    Q_INVOKABLE void remove(const QString& id);

Q_SIGNALS:
    void phaseChanged();

protected:
    void started() override;

private:
    void rebuild();
    // "Some saved conversations could not be read", once.
    void tellUnreadable();

    // Without a preferences store there is no history: the list stays empty and does nothing.
    bool m_available = false;
    RowListModel* m_threads;
};
