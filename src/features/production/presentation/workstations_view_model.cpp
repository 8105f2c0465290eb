/*
 * Holds the state of the workstations screen in two models: one lists the workstations and keeps
 * the selection, the other reads the queue of the workstation it is given. In both, a provider's
 * value is stored first and rebuild() turns it into rows, so a change of language makes new rows
 * from the stored data without another read. The list model picks the first workstation by itself
 * when the window, the visibility and the data allow it. The queue model starts over whenever its
 * workstation changes.
 */
#include "features/production/presentation/workstations_view_model.h"

#include "core/design/widgets/list_selection.h"
#include "core/logging/log_categories.h"
#include "features/production/application/production_providers.h"
#include "features/production/presentation/workstations_content.h"
#include "l10n/app_localizations.h"

WorkstationsViewModel::WorkstationsViewModel(QObject* parent)
    : ViewModel(logProduction, parent),
      m_state(new AsyncState(this)),
      m_stations(new RowListModel({"name", "waitingText"}, this))
{
    connect(m_state, &AsyncState::changed, this, &WorkstationsViewModel::phaseChanged);
    connect(m_stations, &RowListModel::countChanged, this, &WorkstationsViewModel::phaseChanged);
}

void WorkstationsViewModel::setRouteWorkstation(const QString& name)
{
    // Setting the same route again ends here, so it does not override a selection made since.
    if (name == m_routeWorkstation)
        return;
    m_routeWorkstation = name;
    Q_EMIT routeWorkstationChanged();
    // The screen shown again at another workstation's path selects that one.
    if (!name.isEmpty())
        setSelection(name);
}

void WorkstationsViewModel::setWindowSize(const QSizeF& size)
{
    if (size == m_windowSize)
        return;
    // Taken before the size is replaced, so that the signal goes out only when the layout really
    // switches.
    const bool wasWide = wide();
    m_windowSize = size;
    if (wasWide != wide())
        Q_EMIT wideChanged();
    selectFirstWhenNone();
}

void WorkstationsViewModel::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    Q_EMIT shownChanged();
    selectFirstWhenNone();
}

bool WorkstationsViewModel::wide() const { return kit::listBesideDetail(m_windowSize); }

void WorkstationsViewModel::select(const QString& name) { setSelection(name); }

void WorkstationsViewModel::clearSelection() { setSelection(QString()); }

// The selection changes only here, whether by route, tap, closing or automatic choice, so
// selectionChanged follows each real change and no repeated one.
void WorkstationsViewModel::setSelection(const QString& name)
{
    if (name == m_selection)
        return;
    m_selection = name;
    Q_EMIT selectionChanged();
}

// Called after each change of size, visibility or list, as any of these may be the last condition
// to be met. clearSelection() does not call it, so a cleared selection stays empty until one of
// them changes again.
void WorkstationsViewModel::selectFirstWhenNone()
{
    if (m_selection.isEmpty() && wide() && m_shown && !m_items.isEmpty())
        setSelection(m_items.first().name);
}

void WorkstationsViewModel::started()
{
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& l10n) {
        m_l10n = l10n;
        rebuild();
    });
    mirror(workstationsProvider, m_state, [this](const QList<WorkstationItem>& items) {
        m_items = items;
        // The rows are made before the selection, so whoever reacts to selectionChanged finds the
        // new list in place.
        rebuild();
        selectFirstWhenNone();
    });
}

void WorkstationsViewModel::rebuild()
{
    if (!m_l10n)
        return;
    QList<QVariantMap> rows;
    for (const WorkstationItem& item : std::as_const(m_items))
        rows.append(WorkstationCardContent::of(item, *m_l10n).toMap());
    m_stations->setRows(std::move(rows));
}

void WorkstationsViewModel::refresh()
{
    act("Workstations not read again", [](di::Container& c) { c.refresh(workstationsProvider); });
}

void WorkstationsViewModel::retry()
{
    act("Workstations not read again", [](di::Container& c) { c.invalidate(workstationsProvider); });
}

StationQueueViewModel::StationQueueViewModel(QObject* parent)
    : ViewModel(logProduction, parent),
      m_state(new AsyncState(this)),
      m_operations(new RowListModel({"name", "workOrder", "title", "subtitle", "status", "quantityText", "dueText",
                                     "minutesText", "label", "completedQty", "orderQty"},
                                    this))
{
    connect(m_state, &AsyncState::changed, this, &StationQueueViewModel::phaseChanged);
    // phase() tells "empty" from "content" by the rows, so it has to be announced when their count
    // changes too.
    connect(m_operations, &RowListModel::countChanged, this, &StationQueueViewModel::phaseChanged);
}

void StationQueueViewModel::setWorkstation(const QString& name)
{
    if (name == m_workstation)
        return;
    m_workstation = name;
    Q_EMIT workstationChanged();
    // A workstation set before started() is only remembered; started() reads it.
    if (m_started)
        startReading();
}

void StationQueueViewModel::started()
{
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& l10n) {
        m_l10n = l10n;
        rebuild();
    });
    m_started = true;
    startReading();
}

void StationQueueViewModel::startReading()
{
    // The former queue's subscription is let go first, then its data, so the new workstation does
    // not start with the old one's operations.
    m_reading = {};
    m_queue.clear();
    m_state->apply(true, false, nullptr);
    rebuild();
    // Without a workstation the model stays as just reset, with no rows and nothing bound.
    if (!container() || m_workstation.isEmpty())
        return;
    const QString name = m_workstation;
    guarded("Queue not read", [this, name] {
        m_reading = di::bindAsync(*container(), stationQueueProvider(name), m_state,
                                  [this](const QList<StationOperation>& queue) {
                                      m_queue = queue;
                                      rebuild();
                                  });
    });
}

void StationQueueViewModel::rebuild()
{
    if (!m_l10n)
        return;
    QList<QVariantMap> rows;
    for (const StationOperation& operation : std::as_const(m_queue))
        rows.append(StationOperationCardContent::of(operation, *m_l10n).toMap());
    m_operations->setRows(std::move(rows));
}

void StationQueueViewModel::refresh()
{
    const QString name = m_workstation;
    act("Queue not read again", [name](di::Container& c) {
        // With no workstation there is no queue to read, but the list of workstations is still
        // refreshed.
        if (!name.isEmpty())
            c.refresh(stationQueueProvider(name));
        c.refresh(workstationsProvider);
    });
}

void StationQueueViewModel::retry()
{
    const QString name = m_workstation;
    act("Queue not read again", [name](di::Container& c) {
        // With no workstation nothing is invalidated.
        if (!name.isEmpty())
            c.invalidate(stationQueueProvider(name));
    });
}
