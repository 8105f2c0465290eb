#pragma once
// The recent searches of one scope as the search field sees them in QML:
//   RecentSearches { id: history; scope: "leads" }   ... history.entries, history.record(text)
// Without a scope nothing is shown or recorded.

#include "core/presentation/view_model.h"

#include <QStringList>

class RecentSearches : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString scope READ scope WRITE setScope NOTIFY scopeChanged)
    Q_PROPERTY(QStringList entries READ entries NOTIFY entriesChanged)
public:
    explicit RecentSearches(QObject* parent = nullptr);

    QString scope() const { return m_scope; }
    void setScope(const QString& scope);
    QStringList entries() const { return m_entries; }

    Q_INVOKABLE void record(const QString& query);
    Q_INVOKABLE void clear();

Q_SIGNALS:
    void scopeChanged();
    void entriesChanged();

protected:
    void started() override;

private:
    void bind();
    void setEntries(const QStringList& entries);

    QString m_scope;
    QStringList m_entries;
    di::Subscription m_subscription;
    bool m_complete = false;
};
