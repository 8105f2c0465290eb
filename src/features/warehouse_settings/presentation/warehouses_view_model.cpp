/*
 * Joins the warehouse providers to the screen and its dialogs. WarehousesViewModel follows the
 * texts and the list, keeps the last good entries and turns them into rows for two models, so a
 * language change redraws them without a request. Writes do not touch the rows: they call the
 * repository, then invalidate warehousesListProvider, and the new list arrives through apply(). A
 * write may outlive its view model or container, so what is used after a wait is held through
 * QPointer or a shared pointer.
 */
#include "features/warehouse_settings/presentation/warehouses_view_model.h"

#include "core/api/frappe_exception.h"
#include "core/presentation/failure_text.h"
#include "core/design/widgets/app_feedback.h"
#include "core/logging/log_categories.h"
#include "features/warehouse_settings/application/warehouse_settings_providers.h"
#include "l10n/app_localizations.h"

#include <QPointer>

namespace {

// Without a container the texts are English, so a notice or an error can still be worded when the
// container has gone.
std::shared_ptr<const AppLocalizations> localizationsIn(di::Container* container)
{
    if (container)
        return container->read(appLocalizationsProvider);
    return lookupAppLocalizations(QStringLiteral("en"));
}

// The keys must stay the same as those in kCardRoles below, which names the roles of both models;
// a new card field belongs in both places.
QVariantMap rowOf(const WarehouseEntry& entry, const AppLocalizations& l10n)
{
    const WarehouseCardContent c = WarehouseCardContent::of(entry, l10n);
    return QVariantMap{{QStringLiteral("warehouse"), entry.warehouse},
                       {QStringLiteral("name"), c.name},
                       {QStringLiteral("documentLine"), c.documentLine},
                       {QStringLiteral("positionsText"), c.positionsText},
                       {QStringLiteral("chipLabel"), c.chipLabel},
                       {QStringLiteral("chipIntent"), c.chipIntent},
                       {QStringLiteral("action"), c.action},
                       {QStringLiteral("avatar"), c.avatar},
                       {QStringLiteral("muted"), c.muted}};
}

const QList<QByteArray> kCardRoles{"warehouse", "name",   "documentLine", "positionsText", "chipLabel",
                                   "chipIntent", "action", "avatar",       "muted"};

}  // namespace

// The shipping mark decides the chip and the avatar before the disabled flag does, while the
// action and the muted name go by the disabled flag first. An entry with both flags therefore gets
// the "success" chip and the "shipping" avatar, yet is muted and offers "enable".
WarehouseCardContent WarehouseCardContent::of(const WarehouseEntry& entry, const AppLocalizations& l10n)
{
    WarehouseCardContent c;
    c.name = entry.name;
    // Equal names leave the line empty, so the card does not show the same text twice.
    if (entry.warehouse != entry.name)
        c.documentLine = entry.warehouse;
    c.positionsText = l10n.warehousesPositionsCount(entry.positions);
    if (entry.isShippingDefault) {
        c.chipLabel = l10n.text(QStringLiteral("warehousesShippingDefault"));
        c.chipIntent = QStringLiteral("success");
    } else if (entry.disabled) {
        c.chipLabel = l10n.text(QStringLiteral("warehousesDisabledChip"));
        c.chipIntent = QStringLiteral("neutral");
    }
    // A disabled warehouse can only be enabled, also one the server still marks as the shipping
    // warehouse; the active shipping warehouse can be neither disabled nor chosen again here.
    if (entry.disabled)
        c.action = QStringLiteral("enable");
    else if (entry.isShippingDefault)
        c.action = QStringLiteral("none");
    else
        c.action = QStringLiteral("menu");
    c.avatar = entry.isShippingDefault ? QStringLiteral("shipping")
               : entry.disabled        ? QStringLiteral("disabled")
                                       : QStringLiteral("plain");
    c.muted = entry.disabled;
    return c;
}

WarehouseSections WarehouseSections::of(const QList<WarehouseEntry>& entries)
{
    WarehouseSections sections;
    // Both branches are lvalues of the same type, so the append reaches the chosen member list and
    // not a copy. A disabled shipping warehouse goes to the disabled part.
    for (const WarehouseEntry& entry : entries)
        (entry.disabled ? sections.disabled : sections.active).append(entry);
    return sections;
}

QString warehouseFailureText(const std::exception_ptr& error, const AppLocalizations& l10n, bool forNotice)
{
    // A server failure in the server's words, or in the screen's language where the failure only
    // carries its kind's English default (a refusal without a text).
    if (frappeKindOf(error))
        return errorMessageOf(error, l10n);
    // A notice drops the wording of an error that has no server kind, which leads to the general
    // text below; a dialog keeps the wording unless it is blank.
    const QString text = forNotice ? QString() : errorText(error).trimmed();
    return text.isEmpty() ? l10n.text(QStringLiteral("somethingWentWrong")) : text;
}

// --- the screen -----------------------------------------------------------------------------------

WarehousesViewModel::WarehousesViewModel(QObject* parent)
    : ViewModel(logSettings, parent),
      m_active(new RowListModel(kCardRoles, this)),
      m_disabled(new RowListModel(kCardRoles, this))
{
}

// Both subscriptions end in rebuildRows(), which uses the latest texts and the latest entries, so
// either may change without the other.
void WarehousesViewModel::started()
{
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& next) {
        m_l10n = next;
        rebuildRows();
    });
    follow(warehousesListProvider, [this](const di::AsyncValue<QList<WarehouseEntry>>& next) { apply(next); });
}

// Takes each state of the list provider, both the loading ones and the answers. The new phase
// depends on the old one, so `m_phase` must be read into the facts before it is overwritten.
void WarehousesViewModel::apply(const di::AsyncValue<QList<WarehouseEntry>>& value)
{
    m_refreshing = value.isLoading();
    // While loading again, whatever was shown stays until the answer replaces it.
    AsyncState::Facts facts = AsyncState::factsOf(value);
    // During a reload the value counts as present only if the list was on screen. From "content"
    // the list stays; from "error" no value is claimed, and `showsError` keeps the error view; on
    // the first read neither holds, so the phase is "loading".
    facts.hasValue = value.isLoading() ? m_phase == QLatin1String("content") : value.hasValue();
    facts.retrying = true;
    facts.showsError = m_phase == QLatin1String("error");
    m_phase = AsyncState::decide(facts);
    // A failure sets only the error texts; the entries and rows of the last good answer are left
    // as they were. A loading state without an error changes neither.
    if (value.hasError()) {
        m_error = errorText(value.error());
        m_errorKind = AsyncState::kindName(value.error());
    } else if (!value.isLoading() && value.hasValue()) {
        m_error.clear();
        m_errorKind.clear();
        m_entries = *value.value();
        m_empty = m_entries.isEmpty();
        rebuildRows();
    }
    // Emitted once, after the fields are all set, so a binding on one property does not see the
    // others half updated.
    Q_EMIT changed();
}

void WarehousesViewModel::rebuildRows()
{
    // Entries that arrive before the texts wait in `m_entries`; the texts' own callback then
    // builds the rows.
    if (!m_l10n)
        return;
    const WarehouseSections sections = WarehouseSections::of(m_entries);
    QList<QVariantMap> active;
    for (const WarehouseEntry& entry : sections.active)
        active.append(rowOf(entry, *m_l10n));
    QList<QVariantMap> disabled;
    for (const WarehouseEntry& entry : sections.disabled)
        disabled.append(rowOf(entry, *m_l10n));
    m_active->setRows(std::move(active));
    m_disabled->setRows(std::move(disabled));
}

// Only marks the list as out of date; the screen's subscription receives the new read through
// apply().
void WarehousesViewModel::refresh()
{
    act("Warehouses not read again", [](di::Container& c) { c.invalidate(warehousesListProvider); });
}

void WarehousesViewModel::setShippingDefault(const QString& warehouse)
{
    // The screen can be closed while the request runs, so the coroutine holds a guarded pointer
    // and not `this`.
    QPointer<WarehousesViewModel> self(this);
    launch("Shipping warehouse not set", [self, warehouse](di::Container& c) -> QCoro::Task<void> {
        QPointer<di::Container> container(&c);
        const auto repository = c.read(warehousesRepositoryProvider);
        std::optional<WarehouseEntry> changed;
        // Either `changed` or `failure` is set after the try, which lets one path below word both
        // outcomes.
        std::exception_ptr failure;
        try {
            changed = co_await repository->setShippingDefault(warehouse);
        } catch (...) {
            failure = std::current_exception();
        }
        // Comes before the check of `self`: the server's data has changed even when this screen is
        // gone, and other watchers need the new list. A failed write leaves the list alone.
        if (changed && container)
            container->invalidate(warehousesListProvider);
        if (!self)
            co_return;
        // Read after the wait, so the notice is in the language in use now, not the one at the
        // press.
        const auto l10n = localizationsIn(container);
        const QString text = changed ? l10n->format(QStringLiteral("warehousesShippingDefaultSet"),
                                                    {{QStringLiteral("name"), changed->name}})
                                     : warehouseFailureText(failure, *l10n, true);
        Q_EMIT self->told(text, !changed);
        AppFeedback::showDone(self, text);
    });
}

// --- the dialogs ----------------------------------------------------------------------------------

WarehouseDialogViewModel::WarehouseDialogViewModel(QObject* parent) : ViewModel(logSettings, parent) {}

// The result tells the form whether a request was started, not whether the warehouse was created;
// that comes later as succeeded() or in `errorText`.
bool WarehouseDialogViewModel::create(const QString& name)
{
    if (name.trimmed().isEmpty()) {
        m_nameError = localizationsIn(container())->text(QStringLiteral("warehousesEnterName"));
        Q_EMIT changed();
        return false;
    }
    // A name that passes clears the earlier complaint before the request starts.
    m_nameError.clear();
    run(Write::create, name.trimmed());
    return true;
}

void WarehouseDialogViewModel::disable(const QString& warehouse) { run(Write::disable, warehouse); }
void WarehouseDialogViewModel::enable(const QString& warehouse) { run(Write::enable, warehouse); }

// The three dialogs share this path and differ only in the repository call and the notice's key.
// The request itself captures no `this`, so it can finish after the dialog is gone; the callbacks
// that touch the view model are passed separately.
void WarehouseDialogViewModel::run(Write write, const QString& argument)
{
    // The notice names the warehouse as the server wrote it.
    const auto written = std::make_shared<WarehouseEntry>();
    // `written` is shared because the request fills it and the success callback reads it later,
    // when the coroutine's own locals may be gone.
    launchAction(
        "Warehouse not changed", m_busy, m_errorText, [this] { Q_EMIT changed(); },
        [write, argument, written](di::Container& c) -> QCoro::Task<void> {
            QPointer<di::Container> container(&c);
            const auto repository = c.read(warehousesRepositoryProvider);
            switch (write) {
            case Write::create: *written = co_await repository->createWarehouse(argument); break;
            case Write::disable: *written = co_await repository->setDisabled(argument, true); break;
            case Write::enable: *written = co_await repository->setDisabled(argument, false); break;
            }
            // Reached only when the write did not throw, so a refused change causes no new read.
            if (container)
                container->invalidate(warehousesListProvider);
        },
        [this](const std::exception_ptr& failure) {
            // False asks for the error box's wording, where an error of our own keeps its text.
            return warehouseFailureText(failure, *localizationsIn(container()), false);
        },
        [this, write, written] {
            const QString key = write == Write::create    ? QStringLiteral("warehousesCreated")
                                : write == Write::disable ? QStringLiteral("warehousesDisabledNotice")
                                                          : QStringLiteral("warehousesEnabledNotice");
            const QString notice = localizationsIn(container())->format(key, {{QStringLiteral("name"), written->name}});
            AppFeedback::showDone(this, notice);
            Q_EMIT succeeded(notice);
        });
}
