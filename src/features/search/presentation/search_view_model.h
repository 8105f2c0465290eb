#pragma once
// What the search screen shows and does: the query as typed, the form of the results area (the
// start state, the progress, the whole search's failure, "Nothing found" or the list) and the
// list's rows. The screen waits for the pause in typing; this sets the query it is given.

#include "core/presentation/async_state.h"
#include "core/presentation/row_list_model.h"
#include "core/presentation/view_model.h"
#include "features/search/application/global_search.h"

#include <memory>
#include <optional>

class AppLocalizations;

class SearchViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The query as typed; the field starts with it.
    Q_PROPERTY(QString query READ query NOTIFY queryChanged)
    // The query the results are for: trimmed.
    Q_PROPERTY(QString trimmedQuery READ trimmedQuery NOTIFY queryChanged)
    // The state view's phase: "start" (nothing asked yet), "loading", "error", "empty" or "content".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    // The whole search's failure, for the error view.
    Q_PROPERTY(AsyncState* state READ state CONSTANT)
    // Roles kind ("label", "order", "workOrder", "stock", "error"), title, subtitle, chipLabel,
    // chipIntent, trailing, subtitleTrailing, path, spaceAfter.
    Q_PROPERTY(RowListModel* rows READ rows CONSTANT)
public:
    explicit SearchViewModel(QObject* parent = nullptr);

    QString query() const { return m_query; }
    QString trimmedQuery() const { return m_key; }
    QString phase() const { return m_phase; }
    AsyncState* state() const { return m_state; }
    RowListModel* rows() const { return m_rows; }

    // The text as typed (not trimmed): after the pause in typing, on submit, and "" from the clear button.
    Q_INVOKABLE void setQuery(const QString& text);
    // The error view's "Try again": the same query searched again.
    Q_INVOKABLE void retry();

Q_SIGNALS:
    void queryChanged();
    void changed();

protected:
    void started() override;

private:
    void applyQuery(const QString& query);
    void rebuild();

    QString m_query;
    QString m_key;
    di::Subscription m_results;
    std::optional<di::AsyncValue<GlobalSearchResults>> m_value;
    std::shared_ptr<const AppLocalizations> m_l10n;
    QString m_phase = QStringLiteral("start");
    AsyncState* m_state;
    RowListModel* m_rows;
};
