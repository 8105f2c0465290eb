#pragma once
// The delivery centre: the board of the current filter (chips with counts and the deliveries), which
// tiles are open, and the three commands. One command runs at a time; while it runs every action
// button is off. A command's failure shows nothing: it is written as one debug line, and the board
// read again afterwards shows what the server now holds.
//
//   DeliveryCentreViewModel { id: centre }
//   centre.phase                   // "loading" (first read of this filter), "error" or "content"
//   centre.selectFilter("Failed")  // a filter seen before shows its board without a request
//   centre.retry(model.name)       // busy, the command, then every filter's board read again

#include "core/presentation/row_list_model.h"
#include "core/presentation/view_model.h"
#include "features/deliveries/domain/notification_delivery.h"
#include "features/deliveries/presentation/operations_labels.h"

#include <QSet>
#include <functional>
#include <memory>
#include <optional>

class AppLocalizations;
class OperationsRepository;

class DeliveryCentreViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString filter READ filter NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    // The board has no delivery (the chips still show).
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString errorKind READ errorKind NOTIFY changed)
    // Roles: status, label, selected.
    Q_PROPERTY(RowListModel* chips READ chips CONSTANT)
    // Roles: name, title, subtitle, status, statusTone, body, attemptsLine, nextAttemptLine,
    // errorText, eventKey, canCancel, canRetry, expanded.
    Q_PROPERTY(RowListModel* deliveries READ deliveries CONSTANT)
public:
    explicit DeliveryCentreViewModel(QObject* parent = nullptr);

    QString phase() const { return m_phase; }
    QString filter() const { return m_filter; }
    bool busy() const { return m_busy; }
    bool empty() const { return !m_board || m_board->deliveries.isEmpty(); }
    QString error() const { return m_error; }
    QString errorKind() const { return m_errorKind; }
    RowListModel* chips() const { return m_chips; }
    RowListModel* deliveries() const { return m_deliveries; }

    // Makes `status` the current filter (one of the chips' filters; others are ignored). Choosing
    // the current one again keeps it.
    Q_INVOKABLE void selectFilter(const QString& status);
    // Opens or closes a delivery's tile.
    Q_INVOKABLE void toggle(const QString& name);
    Q_INVOKABLE void cancel(const QString& name);
    Q_INVOKABLE void retry(const QString& name);
    Q_INVOKABLE void retryAll();
    // The error view's "Try again": every filter's board is read again.
    Q_INVOKABLE void reload();

Q_SIGNALS:
    void changed();

protected:
    void started() override;

private:
    using Command = std::function<QCoro::Task<void>(std::shared_ptr<OperationsRepository>)>;

    void followFilter();
    void apply(const di::AsyncValue<DeliveryBoard>& value);
    void rebuild();
    // Busy, the command, then every board invalidated, success or failure; the failure goes on to
    // the launcher, which logs it.
    void run(const char* what, Command command);

    QString m_phase = QStringLiteral("loading");
    QString m_filter;
    bool m_busy = false;
    QString m_error;
    QString m_errorKind;
    std::optional<DeliveryBoard> m_board;
    QSet<QString> m_expanded;
    RowListModel* m_chips;
    RowListModel* m_deliveries;
    StaffNames m_names;
    di::Subscription m_subscription;
    std::shared_ptr<const AppLocalizations> m_l10n;
};
