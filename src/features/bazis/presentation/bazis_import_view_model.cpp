/*
 * Stands between the import screen and the controller that holds its state. Commands go out to the
 * controller; each state that comes back is turned into display texts and cards, compared with the
 * last content, and published through two row models and one signal. Picking a file runs here
 * instead, with its own busy flag and failure text, and hands the bytes to the controller once a
 * file is chosen. The picking callbacks may outlive the view model, so they hold it through a
 * QPointer.
 */
#include "features/bazis/presentation/bazis_import_view_model.h"

#include "core/design/widgets/app_feedback.h"
#include "core/logging/log_categories.h"
#include "core/presentation/failure_text.h"
#include "features/bazis/application/export_picker.h"
#include "l10n/app_localizations.h"

#include <QHash>
#include <QPointer>

namespace {

// Falls back to English when there is no container, as for a pick failure worded after the view
// model is gone.
std::shared_ptr<const AppLocalizations> localizationsIn(di::Container* container)
{
    if (container)
        return container->read(appLocalizationsProvider);
    return lookupAppLocalizations(QStringLiteral("en"));
}

QString situationName(BazisSituation situation)
{
    switch (situation) {
    case BazisSituation::choosing: return QStringLiteral("choosing");
    case BazisSituation::inspecting: return QStringLiteral("inspecting");
    case BazisSituation::preview: return QStringLiteral("preview");
    case BazisSituation::importing: return QStringLiteral("importing");
    case BazisSituation::imported: return QStringLiteral("imported");
    }
    return QStringLiteral("choosing");
}

// An error alert is never empty: a failure without words says "Something went wrong.".
QString alertText(const std::optional<QString>& error, const AppLocalizations& l10n)
{
    if (!error)
        return QString();
    return error->trimmed().isEmpty() ? l10n.text(QStringLiteral("somethingWentWrong")) : *error;
}

QString nameOrDash(const QString& name)
{
    return name.isEmpty() ? QStringLiteral("—") : name;
}

}  // namespace

// Matches by exact name and by number: each reported product covers one preview product of that
// name, the earliest first. A preview of A, A, B with A reported once gives A, B. Reported names
// that the preview lacks are ignored.
QStringList bazisUnreportedProducts(const BazisInspectResult& preview, const BazisImportResult& made)
{
    QHash<QString, int> reported;
    for (const BazisImportedProduct& product : made.products)
        ++reported[product.product];
    QStringList out;
    for (const BazisProduct& product : preview.products) {
        // operator[] adds a missing name with 0, so an unknown product needs no separate test; the
        // reference lets the decrement reach the map.
        int& left = reported[product.name];
        if (left > 0)
            --left;
        else
            out << nameOrDash(product.name);
    }
    return out;
}

QString bazisPickFailureText(const std::exception_ptr& error, const AppLocalizations& l10n)
{
    // Rethrowing is how the type behind an exception_ptr is learnt. The limit is worded in whole
    // megabytes: 52428800 / 1048576 = 50.
    try {
        std::rethrow_exception(error);
    } catch (const ExportFileTooLarge& tooLarge) {
        return l10n.format(QStringLiteral("bazisFileTooLarge"),
                           {{QStringLiteral("file"), tooLarge.fileName()},
                            {QStringLiteral("limit"), QString::number(tooLarge.limitBytes() / (1024 * 1024))}});
    } catch (...) {
        return errorMessageOf(error, l10n);
    }
}

// Built from the state and the language alone, with no memory of earlier content, so that apply()
// can compare the outcome with what is already shown.
BazisImportContent BazisImportContent::of(const BazisScreenState& state, const AppLocalizations& l10n)
{
    BazisImportContent content;
    const BazisSituation situation = situationOf(state);
    content.situation = situationName(situation);
    content.canStartOver = state.hasFile();
    content.headerPicks = situation == BazisSituation::preview;
    content.fileName = state.filename.value_or(QString());
    content.inspectError = alertText(state.inspectError, l10n);
    content.importError = alertText(state.importError, l10n);
    if (state.inspectResult) {
        const BazisTotals& totals = state.inspectResult->totals;
        content.summary = l10n.format(QStringLiteral("bazisTotalsSummary"),
                                      {{QStringLiteral("products"), QString::number(totals.products)},
                                       {QStringLiteral("parts"), QString::number(totals.parts)},
                                       {QStringLiteral("materials"), QString::number(totals.materials)},
                                       {QStringLiteral("operations"), QString::number(totals.operations)}});
        for (const BazisProduct& product : state.inspectResult->products) {
            content.previewProducts << product.name;
            content.previewCards << BazisProductCard::of(product, l10n);
        }
    }
    if (state.importResult) {
        for (const BazisImportedProduct& product : state.importResult->products) {
            content.importedProducts << product.product;
            content.importedCards << BazisImportedCard::of(product, l10n);
        }
        if (state.inspectResult)
            content.unreportedProducts = bazisUnreportedProducts(*state.inspectResult, *state.importResult);
    }
    return content;
}

BazisImportViewModel::BazisImportViewModel(QObject* parent)
    : ViewModel(logProduction, parent),
      m_previewProducts(new RowListModel({QByteArrayLiteral("name"), QByteArrayLiteral("card")}, this)),
      m_importedProducts(new RowListModel({QByteArrayLiteral("product"), QByteArrayLiteral("card")}, this))
{
    m_content.situation = QStringLiteral("choosing");
}

void BazisImportViewModel::setSalesOrder(const QVariant& salesOrder)
{
    if (m_salesOrder == salesOrder)
        return;
    m_salesOrder = salesOrder;
    Q_EMIT salesOrderChanged();
    // The route sets it before the screen starts; the order is set once, from the route.
    if (container()) {
        const std::optional<QString> order = routeOrder();
        act("Sales order not set", [order](di::Container& c) { c.notifier(bazisControllerProvider)->setSalesOrder(order); });
    }
}

std::optional<QString> BazisImportViewModel::routeOrder() const
{
    // Values of other types are not converted: the number 42 gives no order, just as null or
    // undefined does.
    if (m_salesOrder.isNull() || !m_salesOrder.isValid() || m_salesOrder.typeId() != QMetaType::QString)
        return std::nullopt;
    return m_salesOrder.toString();
}

void BazisImportViewModel::started()
{
    // Following comes before the order is handed over, so a state change it causes already reaches
    // apply(). The order is passed on even when it is none.
    follow(bazisControllerProvider, [this](const BazisScreenState& state) { apply(state); });
    const std::optional<QString> order = routeOrder();
    act("Sales order not set", [order](di::Container& c) { c.notifier(bazisControllerProvider)->setSalesOrder(order); });
}

void BazisImportViewModel::apply(const BazisScreenState& state)
{
    const auto l10n = localizationsIn(container());
    const BazisImportContent next = BazisImportContent::of(state, *l10n);
    if (next == m_content)
        return;
    // The rows are set again only when a card changes: each preview card keeps its chosen list
    // while the state moves on around it (importing, a failed import).
    if (next.previewCards != m_content.previewCards) {
        QList<QVariantMap> rows;
        for (const BazisProductCard& card : next.previewCards)
            rows.append({{QStringLiteral("name"), card.name}, {QStringLiteral("card"), card.toMap()}});
        m_previewProducts->setRows(rows);
    }
    if (next.importedCards != m_content.importedCards) {
        QList<QVariantMap> rows;
        for (const BazisImportedCard& card : next.importedCards)
            rows.append({{QStringLiteral("product"), card.product}, {QStringLiteral("card"), card.toMap()}});
        m_importedProducts->setRows(rows);
    }
    // Stored after both card comparisons, which need the old content, and before the signal, so
    // that listeners read the new one.
    m_content = next;
    Q_EMIT changed();
}

void BazisImportViewModel::pickFile()
{
    // The dialog may still be open when the screen closes; this pointer turns null with the view
    // model, where a captured `this` would dangle.
    QPointer<BazisImportViewModel> self(this);
    launchAction(
        "Bazis export not picked", m_picking, m_pickFailure,
        [self] {
            if (!self)
                return;
            // A failure is told once, after the pick has ended. The text is copied and cleared
            // before it goes out, so a later call, or one set off by the signal itself, finds
            // nothing left to tell.
            if (!self->m_picking && !self->m_pickFailure.isEmpty()) {
                const QString text = self->m_pickFailure;
                self->m_pickFailure.clear();
                Q_EMIT self->told(text);
                AppFeedback::showDone(self, text);
            }
            Q_EMIT self->changed();
        },
        [self](di::Container& c) { return pickThenInspect(self, c.read(exportPickerProvider)); },
        [self](const std::exception_ptr& error) {
            return bazisPickFailureText(error, *localizationsIn(self ? self->container() : nullptr));
        });
}

// The coroutine owns its copy of the shared_ptr, which keeps the picker alive through the wait.
QCoro::Task<void> BazisImportViewModel::pickThenInspect(QPointer<BazisImportViewModel> self,
                                                         std::shared_ptr<ExportPicker> picker)
{
    QCoro::Task<std::optional<PickedExport>> pick = picker->pickExport();
    const std::optional<PickedExport> picked = co_await std::move(pick);
    // After the wait the view model may be gone. A cancel and an empty file both end here without
    // a message, and the controller is not called.
    if (!self || !picked || picked->bytes.isEmpty())
        co_return;
    const PickedExport file = *picked;
    // The inspection is launched and not awaited, so the pick does not wait for it. The lambda
    // holds its own copy of the file, because this coroutine's frame may be gone while the
    // inspection still needs the bytes.
    self->launch("Bazis export not inspected", [file](di::Container& container) {
        return container.notifier(bazisControllerProvider)->loadFile(file.bytes, file.fileName);
    });
}

void BazisImportViewModel::importSpecification()
{
    // The call carries no file and no order: the controller was given them earlier, through
    // loadFile and setSalesOrder.
    launch("Bazis specification not created",
           [](di::Container& c) { return c.notifier(bazisControllerProvider)->importSpecification(); });
}

void BazisImportViewModel::startOver()
{
    // Nothing is cleared here; the state that follows the reset comes back through apply(), which
    // sets the rows again if the cards differ.
    act("Bazis import not started over", [](di::Container& c) { c.notifier(bazisControllerProvider)->reset(); });
}
