#pragma once
// The saved conversations as the sidebar lists them: day bands of rows (id, title, selected), and
// the thread operations. The bands are computed from the clock at each change; no timer moves a
// conversation from "Today" to "Yesterday" at midnight.

#include "core/presentation/view_model.h"

#include <QVariantList>

class ThreadListModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // Each group: {bandKey: "historyToday" | "historyYesterday" | "historyEarlier", threads: [{id, title, selected}]}.
    Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)
public:
    explicit ThreadListModel(QObject* parent = nullptr);

    QVariantList groups() const { return m_groups; }

    Q_INVOKABLE void startNew();
    Q_INVOKABLE void open(const QString& id);
    // Hands the name on as typed; the controller trims it.
    Q_INVOKABLE void rename(const QString& id, const QString& name);
    Q_INVOKABLE void remove(const QString& id);

Q_SIGNALS:
    void changed();

protected:
    void started() override;

private:
    void rebuild();

    // Without a preferences store there is no history: the list stays empty and does nothing.
    bool m_available = false;
    QVariantList m_groups;
};
