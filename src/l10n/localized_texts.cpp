/*
 * Publishes the active language's texts and formatting helpers to QML as JavaScript values. The
 * constructor builds a small JavaScript factory, makes the five helper functions with it and then
 * subscribes to the provider of texts, whose answers arrive in setLocalizations. entry makes the
 * value of a key on first use and keeps it until the language changes. The functions handed to QML
 * call back into formatKey, dateText and the like, which read m_localizations at the time of the
 * call.
 */
#include "l10n/localized_texts.h"

#include "core/di/qml_bridge.h"
#include "core/format/formatting.h"
#include "core/logging/log_categories.h"
#include "l10n/compiled_texts.h"

#include <QDateTime>
#include <algorithm>

const QStringList LocalizedTexts::reservedNames{
    QStringLiteral("language"),     QStringLiteral("fmt"),          QStringLiteral("formatDate"),
    QStringLiteral("formatNumber"), QStringLiteral("formatQuantity"), QStringLiteral("formatMoney"),
    QStringLiteral("formatKey"),    QStringLiteral("dateText"),     QStringLiteral("numberText"),
    QStringLiteral("quantityText"), QStringLiteral("moneyText"),    QStringLiteral("objectName"),
    QStringLiteral("languageChanged")};

LocalizedTexts* LocalizedTexts::create(QQmlEngine* qmlEngine, QJSEngine* jsEngine)
{
    return new LocalizedTexts(jsEngine, di::containerOf(qmlEngine));
}

LocalizedTexts::LocalizedTexts(QJSEngine* engine, di::Container* container)
    : m_entries(size_t(l10n::compiled::keyCount))
{
    // The wrapper must exist before the factory is called: the functions it makes close over it as
    // l to reach the invokable methods.
    m_self = engine->newQObject(this);
    m_factory = engine->evaluate(QStringLiteral(R"JS(
        (function (l, kind, key) {
            switch (kind) {
            case "text": return function (args) { return l.formatKey(key, args); };
            case "fmt": return function (k, args) { return l.formatKey(k, args); };
            case "date": return function (d, skeleton) { return l.dateText(d, skeleton === undefined ? "yMMMd" : skeleton); };
            case "number": return function (x, digits) { return l.numberText(x, digits === undefined ? 2 : digits); };
            case "quantity": return function (x, unit) { return l.quantityText(x, unit === undefined ? "" : unit); };
            case "money": return function (x) { return l.moneyText(x); };
            }
        }))JS"));
    // The order must match the accessors in the header, which return m_helpers by fixed index: fmt
    // is 0, money is 4.
    const char* helperKinds[] = {"fmt", "date", "number", "quantity", "money"};
    for (int i = 0; i < 5; ++i)
        m_helpers[i] = m_factory.call({m_self, QJSValue(QString::fromLatin1(helperKinds[i]))});
    if (container) {
        try {
            // Answers at once with the active language, so the texts start in it.
            m_subscription = container->listen(
                appLocalizationsProvider,
                [this](const auto&, const std::shared_ptr<const AppLocalizations>& next) { setLocalizations(next); },
                true);
        } catch (const std::exception& e) {
            qCWarning(logL10n, "texts stay English: %s", e.what());
        }
    }
    // Still null when there is no container or the subscription threw. The other methods use
    // m_localizations without a check, so it must be set by the end of the constructor.
    if (!m_localizations)
        m_localizations = lookupAppLocalizations(QStringLiteral("en"));
}

void LocalizedTexts::setLocalizations(std::shared_ptr<const AppLocalizations> localizations)
{
    if (!localizations || localizations == m_localizations)
        return;
    const bool first = !m_localizations;
    m_localizations = std::move(localizations);
    // The old values must go before the signal, because bindings read again while it is emitted
    // and would otherwise get the previous language's texts. The first set comes from the
    // constructor and emits nothing.
    std::fill(m_entries.begin(), m_entries.end(), QJSValue());
    if (!first)
        emit languageChanged();
}

QJSValue LocalizedTexts::entry(int index) const
{
    QJSValue& value = m_entries[size_t(index)];
    // Undefined marks a value not made yet, which is also the state that setLocalizations resets
    // it to.
    if (value.isUndefined()) {
        const QString key = l10n::compiled::keys[index].view().toString();
        value = m_localizations->takesArguments(key)
                    ? m_factory.call({m_self, QJSValue(QStringLiteral("text")), QJSValue(key)})
                    : QJSValue(m_localizations->text(key));
    }
    return value;
}

QString LocalizedTexts::formatKey(const QString& key, const QJSValue& args) const
{
    QVariantMap map;
    // A JavaScript Date is an object too, but it counts as one value for a date argument, not as a
    // map of names.
    if (args.isObject() && !args.isDate()) {
        map = args.toVariant().toMap();
    } else if (!args.isUndefined() && !args.isNull()) {
        // A lone value goes to the message's only argument: L.outboxPending(3).
        const auto placeholders = m_localizations->placeholders(key);
        // With no placeholder or several, no single name can be picked, so the value is dropped.
        if (placeholders.size() == 1)
            map.insert(placeholders.begin()->first, args.toVariant());
    }
    return m_localizations->format(key, map);
}

QString LocalizedTexts::dateText(const QJSValue& when, const QString& skeleton) const
{
    QDateTime dt = when.toVariant().toDateTime();
    // A number does not convert to a date by itself; it is taken as milliseconds since the epoch,
    // so 86400000 is 2 January 1970 UTC.
    if (!dt.isValid() && when.isNumber())
        dt = QDateTime::fromMSecsSinceEpoch(qint64(when.toNumber()));
    return formatting::date(dt, skeleton, m_localizations->localeName());
}

QString LocalizedTexts::numberText(double value, int maxFractionDigits) const
{
    return formatting::number(value, m_localizations->localeName(), maxFractionDigits);
}

QString LocalizedTexts::quantityText(double value, const QString& unit) const
{
    return formatting::quantity(value, unit, m_localizations->localeName());
}

QString LocalizedTexts::moneyText(double amount) const
{
    return formatting::money(amount, m_localizations->localeName());
}
