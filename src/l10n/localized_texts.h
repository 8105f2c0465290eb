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
// Every catalogue key is a property (declared at build time in LocalizedTextTable, so no
// meta-object is built at start), and every property, the helpers included, notifies
// languageChanged; so any binding that reads one of them is evaluated again at once when the
// language changes. A value is made when first read: a fixed text, or a function for a text with
// arguments.

#include "l10n/app_localizations.h"
#include "l10n/localized_text_table.h"

#include <QJSValue>
#include <QQmlEngine>
#include <memory>
#include <vector>

class LocalizedTexts : public LocalizedTextTable {
    Q_OBJECT
    QML_NAMED_ELEMENT(L)
    QML_SINGLETON
    Q_PROPERTY(QString language READ language NOTIFY languageChanged FINAL)
    Q_PROPERTY(QJSValue fmt READ fmt NOTIFY languageChanged FINAL)
    Q_PROPERTY(QJSValue formatDate READ formatDate NOTIFY languageChanged FINAL)
    Q_PROPERTY(QJSValue formatNumber READ formatNumber NOTIFY languageChanged FINAL)
    Q_PROPERTY(QJSValue formatQuantity READ formatQuantity NOTIFY languageChanged FINAL)
    Q_PROPERTY(QJSValue formatMoney READ formatMoney NOTIFY languageChanged FINAL)
public:
    // Names reserved for the helpers; no catalogue key may use them.
    static const QStringList reservedNames;

    static LocalizedTexts* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);
    // Without a container the texts stay English (component tests that install none).
    LocalizedTexts(QJSEngine* engine, di::Container* container);

    void setLocalizations(std::shared_ptr<const AppLocalizations> localizations);
    std::shared_ptr<const AppLocalizations> localizations() const { return m_localizations; }

    QString language() const { return m_localizations->localeName(); }
    QJSValue fmt() const { return m_helpers[0]; }
    QJSValue formatDate() const { return m_helpers[1]; }
    QJSValue formatNumber() const { return m_helpers[2]; }
    QJSValue formatQuantity() const { return m_helpers[3]; }
    QJSValue formatMoney() const { return m_helpers[4]; }

    // Called by the published functions; not reactive on their own, so QML uses the properties.
    Q_INVOKABLE QString formatKey(const QString& key, const QJSValue& args) const;
    Q_INVOKABLE QString dateText(const QJSValue& when, const QString& skeleton) const;
    Q_INVOKABLE QString numberText(double value, int maxFractionDigits) const;
    Q_INVOKABLE QString quantityText(double value, const QString& unit) const;
    Q_INVOKABLE QString moneyText(double amount) const;

protected:
    QJSValue entry(int index) const override;

private:
    QJSValue m_self;
    QJSValue m_factory;
    QJSValue m_helpers[5];
    std::shared_ptr<const AppLocalizations> m_localizations;
    // The values of the keys in the active language, made when first read.
    mutable std::vector<QJSValue> m_entries;
    di::Subscription m_subscription;
};
