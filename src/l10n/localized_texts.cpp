#include "l10n/localized_texts.h"

#include "core/di/qml_bridge.h"
#include "core/format/formatting.h"

#include <QDateTime>
#include <QVariantHash>

const QStringList LocalizedTexts::reservedNames{
    QStringLiteral("language"),     QStringLiteral("fmt"),          QStringLiteral("formatDate"),
    QStringLiteral("formatNumber"), QStringLiteral("formatQuantity"), QStringLiteral("formatMoney"),
    QStringLiteral("formatKey"),    QStringLiteral("dateText"),     QStringLiteral("numberText"),
    QStringLiteral("quantityText"), QStringLiteral("moneyText"),    QStringLiteral("objectName")};

LocalizedTexts* LocalizedTexts::create(QQmlEngine* qmlEngine, QJSEngine* jsEngine)
{
    return new LocalizedTexts(jsEngine, di::containerOf(qmlEngine));
}

LocalizedTexts::LocalizedTexts(QJSEngine* engine, di::Container* container)
    : QQmlPropertyMap(this, nullptr), m_engine(engine)
{
    m_self = engine->newQObject(this);
    // Each call makes fresh function objects, so a republished entry always differs from the old.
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
    m_localizations = lookupAppLocalizations(QStringLiteral("en"));
    if (container) {
        try {
            m_subscription = container->listen(
                appLocalizationsProvider,
                [this](const auto&, const std::shared_ptr<const AppLocalizations>& next) { setLocalizations(next); },
                true);
        } catch (const std::exception& e) {
            qWarning("texts stay English: %s", e.what());
        }
    }
    publish();
}

void LocalizedTexts::setLocalizations(std::shared_ptr<const AppLocalizations> localizations)
{
    if (!localizations || localizations == m_localizations)
        return;
    m_localizations = std::move(localizations);
    publish();
}

void LocalizedTexts::publish()
{
    if (m_factory.isUndefined() || m_self.isUndefined())
        return;
    auto fn = [this](const char* kind, const QString& key = QString()) {
        return QVariant::fromValue(m_factory.call({m_self, QJSValue(QString::fromLatin1(kind)), QJSValue(key)}));
    };
    QVariantHash values;
    for (const QString& key : m_localizations->keys()) {
        if (reservedNames.contains(key))
            continue;
        values.insert(key, m_localizations->takesArguments(key) ? fn("text", key) : QVariant(m_localizations->text(key)));
    }
    values.insert(QStringLiteral("language"), m_localizations->localeName());
    values.insert(QStringLiteral("fmt"), fn("fmt"));
    values.insert(QStringLiteral("formatDate"), fn("date"));
    values.insert(QStringLiteral("formatNumber"), fn("number"));
    values.insert(QStringLiteral("formatQuantity"), fn("quantity"));
    values.insert(QStringLiteral("formatMoney"), fn("money"));
    insert(values);
}

QString LocalizedTexts::formatKey(const QString& key, const QJSValue& args) const
{
    QVariantMap map;
    if (args.isObject() && !args.isDate()) {
        map = args.toVariant().toMap();
    } else if (!args.isUndefined() && !args.isNull()) {
        // A lone value goes to the message's only argument: L.outboxPending(3).
        const auto placeholders = m_localizations->placeholders(key);
        if (placeholders.size() == 1)
            map.insert(placeholders.begin()->first, args.toVariant());
    }
    return m_localizations->format(key, map);
}

QString LocalizedTexts::dateText(const QJSValue& when, const QString& skeleton) const
{
    QDateTime dt = when.toVariant().toDateTime();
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
