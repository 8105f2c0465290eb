#pragma once
// The QML face of AppLocalizations: the singleton `L`.
//
//   text: L.appTitle                                   a fixed text
//   text: L.outboxPending({count: n})                  a text with arguments (or L.outboxPending(n)
//                                                      when the message has exactly one argument)
//   text: L.fmt("outboxPending", {count: n})           the same by key
//   text: L.formatDate(d, "MMMd") / L.formatNumber(x) / L.formatQuantity(x, "m") / L.formatMoney(x)
//   L.language                                         "en", "kk" or "ru"
//
// Every entry is a property of this map, functions included, and all of them are replaced when
// the language changes; so any binding that reads one of them is evaluated again at once.

#include "l10n/app_localizations.h"

#include <QJSValue>
#include <QQmlEngine>
#include <QQmlPropertyMap>
#include <memory>

class LocalizedTexts : public QQmlPropertyMap {
    Q_OBJECT
    QML_NAMED_ELEMENT(L)
    QML_SINGLETON
public:
    // Names reserved for the helpers; no catalogue key may use them.
    static const QStringList reservedNames;

    static LocalizedTexts* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);
    // Without a container the texts stay English (component tests that install none).
    LocalizedTexts(QJSEngine* engine, di::Container* container);

    void setLocalizations(std::shared_ptr<const AppLocalizations> localizations);
    std::shared_ptr<const AppLocalizations> localizations() const { return m_localizations; }

    // Called by the published functions; not reactive on their own, so QML uses the map entries.
    Q_INVOKABLE QString formatKey(const QString& key, const QJSValue& args) const;
    Q_INVOKABLE QString dateText(const QJSValue& when, const QString& skeleton) const;
    Q_INVOKABLE QString numberText(double value, int maxFractionDigits) const;
    Q_INVOKABLE QString quantityText(double value, const QString& unit) const;
    Q_INVOKABLE QString moneyText(double amount) const;

private:
    void publish();

    QJSEngine* m_engine;
    QJSValue m_self;
    QJSValue m_factory;
    std::shared_ptr<const AppLocalizations> m_localizations;
    di::Subscription m_subscription;
};
