#pragma once
// The saved conversations as the sidebar lists them: day bands of rows (id, title, selected), and
// the thread operations. The bands are computed from the clock at each change; no timer moves a
// conversation from "Today" to "Yesterday" at midnight.

#include "core/di/container.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class ThreadListModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // Each group: {bandKey: "historyToday" | "historyYesterday" | "historyEarlier", threads: [{id, title, selected}]}.
    Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)
public:
    using QObject::QObject;

    QVariantList groups() const { return m_groups; }

    Q_INVOKABLE void startNew();
    Q_INVOKABLE void open(const QString& id);
    // Hands the name on as typed; the controller trims it.
    Q_INVOKABLE void rename(const QString& id, const QString& name);
    Q_INVOKABLE void remove(const QString& id);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void changed();

private:
    void rebuild();
    void rebuildFrom(di::Container& container);

    di::Container* m_container = nullptr;
    QVariantList m_groups;
    di::Subscription m_threads;
    di::Subscription m_active;
};
