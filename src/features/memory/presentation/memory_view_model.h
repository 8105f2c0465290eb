#pragma once
// The memory screen's view model: the facts split into the company's and the user's, the screen's
// state, and the confirm, edit and delete of one fact, each told as a notice once the server answered.
//
//   MemoryViewModel { id: memory }
//   StateView { phase: memory.phase; ... }   // "loading", "error", "empty" or "content"
//   Repeater { model: memory.company; ... }   memory.confirm(name)   memory.update(name, text)

#include "core/presentation/row_list_model.h"
#include "core/presentation/view_model.h"
#include "features/memory/domain/memory_fact.h"

#include <QHash>
#include <QSet>
#include <QStringList>

class MemoryViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The state view's phase: "loading" (the first read and every refresh: the list read before is
    // not shown), "error", "empty" (no fact at all) or "content".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString errorKind READ errorKind NOTIFY changed)
    // Roles: name, text, confirmed, sourceLabel, company; in the list's order.
    Q_PROPERTY(RowListModel* company READ company CONSTANT)
    Q_PROPERTY(RowListModel* user READ user CONSTANT)
    // The facts whose change is on its way: their "Confirm" and menu are disabled.
    Q_PROPERTY(QStringList busyNames READ busyNames NOTIFY busyChanged)
public:
    explicit MemoryViewModel(QObject* parent = nullptr);

    QString phase() const { return m_phase; }
    QString error() const { return m_error; }
    QString errorKind() const { return m_errorKind; }
    RowListModel* company() const { return m_company; }
    RowListModel* user() const { return m_user; }
    QStringList busyNames() const { return QStringList(m_busy.cbegin(), m_busy.cend()); }

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void confirm(const QString& name);
    // The edit dialog's text; nothing is sent when, trimmed, it is the fact's text.
    Q_INVOKABLE void update(const QString& name, const QString& text);
    // Only after the user confirmed the deletion.
    Q_INVOKABLE void remove(const QString& name);

Q_SIGNALS:
    void changed();
    void busyChanged();
    // Each change's outcome as its notice shows it (also given to the window's notice host).
    void told(const QString& text, bool failed);

protected:
    void started() override;

private:
    void apply(const di::AsyncValue<QList<MemoryFact>>& state);
    enum class Change { confirm, update, remove };
    void change(const QString& name, Change kind, const QString& text = {});

    QString m_phase = QStringLiteral("loading");
    QString m_error;
    QString m_errorKind;
    RowListModel* m_company;
    RowListModel* m_user;
    QHash<QString, MemoryFact> m_facts;
    QSet<QString> m_busy;
};
