#pragma once
// The texts of the active language. C++ code asks `AppLocalizations::of(object)` (or reads
// appLocalizationsProvider); QML reads the `L` singleton, which follows the same provider.

#include "core/di/container.h"
#include "l10n/message_format.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <map>
#include <memory>
#include <optional>

class AppLocalizations {
public:
    virtual ~AppLocalizations() = default;

    // "en", "kk" or "ru": the language whose plural rules and formats apply.
    const QString& localeName() const { return m_localeName; }

    // A text without arguments. An unknown key gives the key itself, so a missing text shows up
    // on screen instead of an empty label.
    QString text(const QString& key) const;
    // A text with named arguments, e.g. format("outboxPending", {{"count", 3}}).
    QString format(const QString& key, const QVariantMap& args) const;
    bool contains(const QString& key) const { return message(key) != nullptr; }
    bool takesArguments(const QString& key) const;
    // The arguments a text reads, by name, with their kinds (see l10n::Message::placeholders).
    std::map<QString, QString> placeholders(const QString& key) const;
    QStringList keys() const;

    QString appTitle() const { return text(QStringLiteral("appTitle")); }
    QString outboxPending(int count) const { return countText(QStringLiteral("outboxPending"), count); }
    QString workstationWaitingCount(int count) const
    {
        return countText(QStringLiteral("workstationWaitingCount"), count);
    }
    QString enquiryZuriPhotosCount(int count) const
    {
        return countText(QStringLiteral("enquiryZuriPhotosCount"), count);
    }
    QString warehousesPositionsCount(int count) const
    {
        return countText(QStringLiteral("warehousesPositionsCount"), count);
    }

    // The texts in effect for the engine that created `object`. Throws StateError where no
    // container is installed: every view lives below the root view, which installs one.
    static std::shared_ptr<const AppLocalizations> of(const QObject* object);

protected:
    explicit AppLocalizations(const QString& localeName);

private:
    QString countText(const QString& key, int count) const
    {
        return format(key, {{QStringLiteral("count"), count}});
    }

    // The parsed message of `key`, or null where this language has no text for it.
    const l10n::Message* message(QStringView key) const;

    QString m_localeName;
    int m_languageIndex;
};

class AppLocalizationsEn final : public AppLocalizations {
public:
    AppLocalizationsEn() : AppLocalizations(QStringLiteral("en")) {}
};
class AppLocalizationsKk final : public AppLocalizations {
public:
    AppLocalizationsKk() : AppLocalizations(QStringLiteral("kk")) {}
};
class AppLocalizationsRu final : public AppLocalizations {
public:
    AppLocalizationsRu() : AppLocalizations(QStringLiteral("ru")) {}
};

// The language part of a locale name ("ru_RU", "kk-KZ", "en_US.UTF-8", "iw") in its current
// canonical form ("ru", "kk", "en", "he"); empty for an empty or unreadable name.
QString canonicalLanguage(const QString& locale);

// True exactly for the languages en, kk and ru (country and script ignored).
bool isSupportedLocale(const QString& locale);

// The texts for the locale's language; any other language throws StateError naming the locale.
std::shared_ptr<const AppLocalizations> lookupAppLocalizations(const QString& locale);

// The language shown: the chosen one, else the device's; either only when supported; English when
// neither is.
QString resolveLanguage(const std::optional<QString>& chosen, const QString& deviceLocale);

// The active language ("en", "kk" or "ru") from the settings and the device's language.
extern const di::Provider<QString> activeLanguageProvider;
// The texts of the active language.
extern const di::Provider<std::shared_ptr<const AppLocalizations>> appLocalizationsProvider;
