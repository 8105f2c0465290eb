/*
 * Fills the unit drop-down from the units read and turns the form's texts into a new item.
 * submit() starts submitNow() as a detached task, which checks the fields together and hands a
 * create call to the base's runWrite(). The chosen unit is held by its text, not its row, so it
 * survives a new read of the units.
 */
#include "features/items/presentation/create_item_view_model.h"

#include "features/items/application/items_controller.h"
#include "features/items/data/items_repository.h"
#include "features/items/presentation/item_rules.h"

#include <QPointer>

CreateItemViewModel::CreateItemViewModel(QObject* parent)
    : ItemDialogViewModel(parent), m_units(new RowListModel({"unit", "label"}, this))
{
}

void CreateItemViewModel::startDialog()
{
    follow(itemsUnitsProvider, [this](const di::AsyncValue<QList<UnitOption>>& value) {
        // A reload shows the field's placeholder, not the units read before.
        AsyncState::Facts facts = AsyncState::factsOf(value);
        facts.hasValue = !value.isLoading();
        m_phase = AsyncState::decide(facts);
        // m_options holds the same units in the same order as the rows of m_units. chooseUnit()
        // and unitIndex() count on this, so the two must be replaced together.
        m_options = m_phase == QLatin1String("content") ? value.value().value_or(QList<UnitOption>()) : QList<UnitOption>();
        QList<QVariantMap> rows;
        for (const UnitOption& option : std::as_const(m_options))
            rows.append(QVariantMap{{QStringLiteral("unit"), option.unit}, {QStringLiteral("label"), option.label}});
        m_units->setRows(std::move(rows));
        Q_EMIT unitsChanged();
    });
}

int CreateItemViewModel::unitIndex() const
{
    // The row is looked up by text each time: if a new read moves the chosen unit from row 1 to
    // row 3, the result follows it. It is -1 while that unit is not in the list, though m_unit
    // still holds the choice.
    if (!m_unit)
        return -1;
    for (int i = 0; i < m_options.size(); ++i)
        if (m_options[i].unit == *m_unit)
            return i;
    return -1;
}

void CreateItemViewModel::chooseUnit(int index)
{
    // An index outside the current list, such as -1 for no selection, leaves the earlier choice as
    // it was.
    if (index < 0 || index >= m_options.size())
        return;
    m_unit = m_options[index].unit;
    Q_EMIT unitsChanged();
}

void CreateItemViewModel::submit(const QString& name, const QString& code, const QString& description,
                                 const QString& price)
{
    QPointer<CreateItemViewModel> self(this);
    startDetached(category(), "Item not added", [self, name, code, description, price]() -> QCoro::Task<void> {
        if (self)
            co_await self->submitNow(name, code, description, price);
    });
}

QCoro::Task<void> CreateItemViewModel::submitNow(QString name, QString code, QString description, QString price)
{
    if (busy())
        co_return;
    // The unit's drop-down, and with it its check, is there only once the units have been read.
    const bool unitsShown = m_phase == QLatin1String("content");
    // The checks all run before a message is shown, so a blank name and a price of "-5" are
    // reported in one go.
    std::map<QString, QString> refused;
    if (const auto key = ItemFormChecks::name(name))
        refused[QStringLiteral("name")] = *key;
    if (unitsShown)
        if (const auto key = ItemFormChecks::unit(m_unit))
            refused[QStringLiteral("unit")] = *key;
    if (const auto key = ItemFormChecks::optionalPrice(price))
        refused[QStringLiteral("price")] = *key;
    // Called with an empty map as well, which clears the messages of the previous submission.
    if (!setFieldErrors(std::move(refused)))
        co_return;
    // Without a unit (the units could not be read) the form sends nothing.
    if (!m_unit || m_unit->trimmed().isEmpty())
        co_return;
    const Item item{.code = code.trimmed(),
                    .name = name.trimmed(),
                    .unit = *m_unit,
                    .description = description.trimmed(),
                    .price = ItemFormChecks::priceOf(price)};
    // The coroutine started by this lambda reads item from the lambda object, so write must stay
    // in this frame until runWrite() has ended.
    const Write write = [item](const ItemsRepository& repository) -> QCoro::Task<void> {
        co_await repository.create(item);
    };
    co_await runWrite(write, QStringLiteral("itemsItemAdded"));
}
