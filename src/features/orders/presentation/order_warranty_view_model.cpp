/*
 * Shows the warranty of the order named and runs its claim dialog. Each value of the read lands in
 * `m_warranty`, and `rebuild` derives the tiles, the success notice and the phase from it and the
 * language. The dialog keeps its own entries, choice and notice, announced by `claimChanged`;
 * `openClaim` has to fill the entries before `submitClaim` will send anything. A claim taken for
 * the order still shown is kept in `m_lastClaim` and reaches the card through `rebuild`.
 */
#include "features/orders/presentation/order_warranty_view_model.h"

#include "core/api/frappe_exception.h"
#include "core/logging/log_categories.h"
#include "core/presentation/failure_text.h"
#include "features/orders/application/order_warranty_actions_controller.h"
#include "l10n/app_localizations.h"

OrderWarrantyViewModel::OrderWarrantyViewModel(QObject* parent)
    : OrderSectionViewModel(logSales, parent),
      m_tiles(new RowListModel({"title", "line", "statusLabel", "statusIntent"}, this)),
      m_claimEntries(new RowListModel({"value", "label"}, this))
{
}

void OrderWarrantyViewModel::followOrder()
{
    // Back to loading before the rebuild below, so the previous order's tiles and notice leave the
    // screen at once, even when there is no new order to read.
    m_warranty = di::AsyncValue<OrderWarranty>::loading();
    // The claim notice belongs to the order it was registered on.
    m_lastClaim.clear();
    m_claimError.clear();
    Q_EMIT claimChanged();
    rebuild();
    if (!hasOrderToRead())
        return;
    followRead(orderWarrantyProvider, "Warranty not read again", [this](const di::AsyncValue<OrderWarranty>& next) {
        m_warranty = next;
        rebuild();
    });
}

void OrderWarrantyViewModel::rebuild()
{
    // The last read failed, also one again over a warranty read before: the error view with "Try
    // again". While read again the warranty stays.
    const AsyncState::Facts facts{.hasValue = m_warranty.hasValue() && l10n(), .hasError = m_warranty.hasError()};
    if (AsyncState::decide(facts) == QLatin1String("content"))
        m_content = OrderWarrantyContent::of(*m_warranty.value(), *l10n());
    else
        m_content = {};
    QList<QVariantMap> rows;
    for (const OrderWarrantyTile& tile : m_content.tiles)
        rows.append({{QStringLiteral("title"), tile.title},
                     {QStringLiteral("line"), tile.line},
                     {QStringLiteral("statusLabel"), tile.statusLabel},
                     {QStringLiteral("statusIntent"), tile.statusIntent}});
    m_tiles->setRows(std::move(rows));
    // Written in the language of this moment, so a change of language rewrites it.
    m_success = m_lastClaim.isEmpty() || !l10n() ? QString() : orderWarrantySuccessText(m_lastClaim, *l10n());
    // The phase is announced after the content and rows are in place, so a view that switches on
    // it finds the new values.
    setPhase(facts);
    Q_EMIT changed();
}

int OrderWarrantyViewModel::claimIndex() const
{
    const QList<QVariantMap>& rows = m_claimEntries->rows();
    // The choice is held as a code and its row is looked up each time. Should two rows share a
    // code, the first one is reported; -1 means that no row carries it.
    for (int i = 0; i < rows.size(); ++i)
        if (rows.at(i).value(QStringLiteral("value")).toString() == m_claimCode)
            return i;
    return -1;
}

bool OrderWarrantyViewModel::openClaim()
{
    if (!m_warranty.hasValue())
        return false;
    // The entries are copied into the dialog's own list, so a warranty read again while it is open
    // does not move the rows under the user's choice.
    const QList<OrderWarrantyClaimEntry> entries = orderWarrantyClaimEntries(*m_warranty.value());
    if (entries.isEmpty())
        return false;
    QList<QVariantMap> rows;
    for (const OrderWarrantyClaimEntry& entry : entries)
        rows.append({{QStringLiteral("value"), entry.code}, {QStringLiteral("label"), entry.label}});
    m_claimEntries->setRows(std::move(rows));
    // `first()` needs the check for an empty list above.
    m_claimCode = entries.first().code;
    m_claimError.clear();
    Q_EMIT claimChanged();
    return true;
}

void OrderWarrantyViewModel::chooseClaimItem(int index)
{
    const QList<QVariantMap>& rows = m_claimEntries->rows();
    if (index < 0 || index >= rows.size())
        return;
    m_claimCode = rows.at(index).value(QStringLiteral("value")).toString();
    Q_EMIT claimChanged();
}

void OrderWarrantyViewModel::submitClaim(const QString& complaint)
{
    // These checks come before the complaint is looked at, so a press during a running claim
    // leaves the dialog's notice alone.
    if (m_claimBusy || !l10n() || orderName().isEmpty() || !container() || m_claimEntries->isEmpty())
        return;
    const QString text = complaint.trimmed();
    if (text.isEmpty()) {
        m_claimError = l10n()->text(QStringLiteral("orderWarrantyClaimReasonRequired"));
        Q_EMIT claimChanged();
        return;
    }
    // Name and code are copied because the order or the choice may change while the call is
    // awaited; the claim keeps what was set at the press.
    const QString name = orderName();
    const QString code = m_claimCode;
    // Carries the claim's name from the task to the success callback; shared because both lambdas
    // hold it and the task finishes first.
    auto claim = std::make_shared<QString>();
    launchAction(
        "Warranty claim not registered", m_claimBusy, m_claimError, [this] { Q_EMIT claimChanged(); },
        [name, code, text, claim](di::Container& c) -> QCoro::Task<void> {
            const std::shared_ptr<OrderWarrantyActionsController> actions = c.read(orderWarrantyActionsProvider);
            auto call = actions->claim(name, code, text);
            const Json answer = co_await std::move(call);
            *claim = registeredClaimName(answer, code);
        },
        [this](const std::exception_ptr& failure) {
            // The language is looked up when the failure arrives, not at the press, with a plain
            // error text as the fallback without one.
            return l10n() ? errorMessageOf(failure, *l10n()) : errorText(failure);
        },
        [this, claim, name] {
            // A claim on the order shown before says nothing on this one.
            if (name != orderName())
                return;
            // Stored before the rebuild, which writes the notice from it; the signal comes last,
            // so the card already names the claim when the dialog closes.
            m_lastClaim = *claim;
            rebuild();
            Q_EMIT claimRegistered();
        });
}
