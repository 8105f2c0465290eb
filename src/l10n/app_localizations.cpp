#include "l10n/app_localizations.h"

#include "core/config/app_config.h"
#include "core/di/qml_bridge.h"
#include "core/platform/desktop_platform.h"
#include "core/settings/settings_controller.h"
#include "l10n/catalogue.h"

#include <QQmlEngine>
#include <unicode/locid.h>

namespace {

std::shared_ptr<const std::map<QString, l10n::Message>> messagesFor(const QString& language)
{
    static std::map<QString, std::shared_ptr<const std::map<QString, l10n::Message>>> cache;
    auto it = cache.find(language);
    if (it == cache.end()) {
        auto messages = std::make_shared<std::map<QString, l10n::Message>>();
        const auto& patterns = l10n::Catalogue::compiledIn().patterns;
        if (auto found = patterns.find(language); found != patterns.end())
            for (const auto& [key, pattern] : found->second)
                messages->emplace(key, l10n::Message::parse(pattern));
        it = cache.emplace(language, std::move(messages)).first;
    }
    return it->second;
}

}  // namespace

AppLocalizations::AppLocalizations(const QString& localeName)
    : m_localeName(localeName), m_messages(messagesFor(localeName))
{
}

QString AppLocalizations::text(const QString& key) const { return format(key, {}); }

QString AppLocalizations::format(const QString& key, const QVariantMap& args) const
{
    const auto it = m_messages->find(key);
    if (it == m_messages->end()) {
        qWarning("no text \"%s\" in %s", qUtf8Printable(key), qUtf8Printable(m_localeName));
        return key;
    }
    return it->second.format(args, m_localeName);
}

bool AppLocalizations::takesArguments(const QString& key) const
{
    const auto it = m_messages->find(key);
    return it != m_messages->end() && it->second.hasArguments();
}

std::map<QString, QString> AppLocalizations::placeholders(const QString& key) const
{
    const auto it = m_messages->find(key);
    return it == m_messages->end() ? std::map<QString, QString>() : it->second.placeholders();
}

QStringList AppLocalizations::keys() const
{
    QStringList out;
    for (const auto& [key, message] : *m_messages)
        out << key;
    return out;
}

std::shared_ptr<const AppLocalizations> AppLocalizations::of(const QObject* object)
{
    di::Container* container = di::containerOf(object);
    if (!container)
        throw StateError(QStringLiteral("AppLocalizations.of called outside the application's view tree"));
    return container->read(appLocalizationsProvider);
}

QString canonicalLanguage(const QString& locale)
{
    QString name = locale.trimmed();
    // POSIX names carry an encoding and modifier ("ru_RU.UTF-8@euro"); BCP 47 ones use '-'.
    name = name.section(u'.', 0, 0).section(u'@', 0, 0).replace(u'-', u'_');
    const QString language = name.section(u'_', 0, 0).toLower();
    if (language.isEmpty() || language == QLatin1String("c") || language == QLatin1String("posix"))
        return {};
    const icu::Locale canonical = icu::Locale::createCanonical(language.toUtf8().constData());
    const QString result = QString::fromUtf8(canonical.getLanguage());
    return result.isEmpty() ? language : result;
}

bool isSupportedLocale(const QString& locale)
{
    return l10n::supportedLanguages().contains(canonicalLanguage(locale));
}

std::shared_ptr<const AppLocalizations> lookupAppLocalizations(const QString& locale)
{
    static const auto en = std::make_shared<const AppLocalizationsEn>();
    static const auto kk = std::make_shared<const AppLocalizationsKk>();
    static const auto ru = std::make_shared<const AppLocalizationsRu>();
    const QString language = canonicalLanguage(locale);
    if (language == QLatin1String("en"))
        return en;
    if (language == QLatin1String("kk"))
        return kk;
    if (language == QLatin1String("ru"))
        return ru;
    throw StateError(QStringLiteral("AppLocalizations does not support the locale \"%1\"; "
                                    "the supported languages are en, kk and ru.")
                         .arg(locale));
}

QString resolveLanguage(const std::optional<QString>& chosen, const QString& deviceLocale)
{
    const QString candidate = chosen ? *chosen : deviceLocale;
    return isSupportedLocale(candidate) ? canonicalLanguage(candidate) : l10n::supportedLanguages().first();
}

const di::Provider<QString> activeLanguageProvider(QStringLiteral("activeLanguageProvider"), [](di::Ref ref) {
    const AppSettings settings = ref.watch(settingsControllerProvider);
    return resolveLanguage(settings.locale, ref.watch(deviceLocaleProvider));
});

const di::Provider<std::shared_ptr<const AppLocalizations>> appLocalizationsProvider(
    QStringLiteral("appLocalizationsProvider"),
    [](di::Ref ref) { return lookupAppLocalizations(ref.watch(activeLanguageProvider)); });
