#pragma once
// The workstations screen at "/workstations" and "/workstations/<name>": the workstations with what
// waits at each, which one is selected, and the queue of one workstation.
//
// The selection belongs to the screen and goes with it. It starts as the route's workstation; a
// route shown again naming another workstation selects that one; on a window wide enough for list
// and queue side by side the first workstation is selected by itself once the list arrives (only
// while the screen is on screen, not while a page covers it). A tap selects; on a narrow window the
// queue then takes the list's place, and "Close" clears the selection. No route is pushed.
//
//   WorkstationsViewModel { id: stations; routeWorkstation: route.args.workstation || ""
//                           windowSize: Qt.size(Window.width, Window.height); shown: screen.visible }
//   StationQueueViewModel { workstation: stations.selection }

#include "core/presentation/async_state.h"
#include "core/presentation/row_list_model.h"
#include "core/presentation/view_model.h"
#include "features/production/domain/station_operation.h"
#include "features/production/domain/workstation_item.h"

#include <QList>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>
#include <memory>

class AppLocalizations;

class WorkstationsViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The workstation the route names; "" at "/workstations".
    Q_PROPERTY(QString routeWorkstation READ routeWorkstation WRITE setRouteWorkstation NOTIFY routeWorkstationChanged)
    Q_PROPERTY(QSizeF windowSize READ windowSize WRITE setWindowSize NOTIFY wideChanged)
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    // List and queue side by side: a window at least 1024 wide and 600 high.
    Q_PROPERTY(bool wide READ wide NOTIFY wideChanged)
    // "" while nothing is selected.
    Q_PROPERTY(QString selection READ selection NOTIFY selectionChanged)
    Q_PROPERTY(AsyncState* state READ state CONSTANT)
    // The list's state view: "error" (also over workstations read before), "empty" or "content" once
    // they are there (a reload keeps them), else "loading".
    Q_PROPERTY(QString phase READ phase NOTIFY phaseChanged)
    // Roles: name, waitingText.
    Q_PROPERTY(RowListModel* stations READ stations CONSTANT)
public:
    explicit WorkstationsViewModel(QObject* parent = nullptr);

    QString routeWorkstation() const { return m_routeWorkstation; }
    void setRouteWorkstation(const QString& name);
    QSizeF windowSize() const { return m_windowSize; }
    void setWindowSize(const QSizeF& size);
    bool shown() const { return m_shown; }
    void setShown(bool shown);
    bool wide() const;
    QString selection() const { return m_selection; }
    AsyncState* state() const { return m_state; }
    QString phase() const { return m_state->phase(m_stations->isEmpty()); }
    RowListModel* stations() const { return m_stations; }

    // A tap on a workstation.
    Q_INVOKABLE void select(const QString& name);
    // The narrow queue's "Close".
    Q_INVOKABLE void clearSelection();
    // Pull to refresh and "Refresh": the workstations again.
    Q_INVOKABLE void refresh();
    // The error view's retry.
    Q_INVOKABLE void retry();

Q_SIGNALS:
    void routeWorkstationChanged();
    void wideChanged();
    void shownChanged();
    void selectionChanged();
    void phaseChanged();

protected:
    void started() override;

private:
    void rebuild();
    void setSelection(const QString& name);
    void selectFirstWhenNone();

    QString m_routeWorkstation;
    QSizeF m_windowSize;
    bool m_shown = true;
    QString m_selection;
    AsyncState* m_state;
    RowListModel* m_stations;
    QList<WorkstationItem> m_items;
    std::shared_ptr<const AppLocalizations> m_l10n;
};

class StationQueueViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString workstation READ workstation WRITE setWorkstation NOTIFY workstationChanged)
    Q_PROPERTY(AsyncState* state READ state CONSTANT)
    // The queue's state view: "error" (also over a queue read before), "empty" or "content" once it
    // is there (a reload keeps it), else "loading".
    Q_PROPERTY(QString phase READ phase NOTIFY phaseChanged)
    // StationOperationCardContent: name, workOrder, title, subtitle, status, quantityText, dueText,
    // minutesText, label, completedQty, orderQty (a missing text is "").
    Q_PROPERTY(RowListModel* operations READ operations CONSTANT)
public:
    explicit StationQueueViewModel(QObject* parent = nullptr);

    QString workstation() const { return m_workstation; }
    void setWorkstation(const QString& name);
    AsyncState* state() const { return m_state; }
    QString phase() const { return m_state->phase(m_operations->isEmpty()); }
    RowListModel* operations() const { return m_operations; }

    // Pull to refresh, the empty queue's "Refresh" and a completed operation: the queue and the
    // workstations again, so the waiting counts follow.
    Q_INVOKABLE void refresh();
    // The error view's retry: the queue again.
    Q_INVOKABLE void retry();

Q_SIGNALS:
    void workstationChanged();
    void phaseChanged();

protected:
    void started() override;

private:
    void startReading();
    void rebuild();

    QString m_workstation;
    AsyncState* m_state;
    RowListModel* m_operations;
    QList<StationOperation> m_queue;
    std::shared_ptr<const AppLocalizations> m_l10n;
    di::Subscription m_reading;
    bool m_started = false;
};
