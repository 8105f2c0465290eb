/*
 * Serves the application's texts in English, Kazakh and Russian from tables compiled into the
 * program. A locale name is reduced to a language code, the code picks one shared AppLocalizations
 * object, and that object finds its messages by key, parsing each at its first use. The providers
 * at the end tie this to the settings and the device locale, so watchers get another object when
 * the language changes. The language's index links the supported list, the compiled tables and
 * messagesOf, so the order must agree in all three.
 */
#include "l10n/app_localizations.h"

#include "core/config/app_config.h"
#include "core/di/qml_bridge.h"
#include "core/logging/log_categories.h"
#include "core/platform/desktop_platform.h"
#include "core/settings/settings_controller.h"
#include "l10n/catalogue.h"
#include "l10n/compiled_texts.h"

#include <QQmlEngine>
#include <unicode/locid.h>

#include <mutex>
#include <optional>
#include <vector>

namespace {

// One language's messages, each parsed when first used: most never are in a session.
class LanguageMessages {
public:
    // One empty slot for each key is made up front, so a key's index serves both the patterns and
    // the parsed messages.
    explicit LanguageMessages(int language)
        : m_patterns(l10n::compiled::patterns[language]), m_parsed(size_t(l10n::compiled::keyCount))
    {
    }

    // Null means an unknown key or one this language has no text for.
    const l10n::Message* find(QStringView key)
    {
        const int index = l10n::compiled::indexOf(key);
        if (index < 0 || !m_patterns[index].present())
            return nullptr;
        // The lock covers the check and the parse, so two threads cannot fill one slot. The
        // pointer is used after the lock is released, which works because a filled slot is not
        // written again.
        const std::lock_guard lock(m_mutex);
        auto& slot = m_parsed[size_t(index)];
        if (!slot)
            slot = l10n::Message::parse(m_patterns[index].view().toString());
        return &*slot;
    }

private:
    const l10n::compiled::Text* m_patterns;
    std::mutex m_mutex;
    std::vector<std::optional<l10n::Message>> m_parsed;  // never resized: pointers into it stay valid
};

// The parsed messages live until the program ends and are shared by every AppLocalizations of the
// language. `language` must be 0, 1 or 2, as the array is not bounds-checked.
LanguageMessages& messagesOf(int language)
{
    static LanguageMessages en(0), kk(1), ru(2);
    LanguageMessages* all[] = {&en, &kk, &ru};
    return *all[language];
}

}  // namespace

// Takes an exact supported code such as "ru", not "ru_RU": the index comes from a plain search of
// the list, and -1 would read outside the tables.
AppLocalizations::AppLocalizations(const QString& localeName)
    : m_localeName(localeName), m_languageIndex(int(l10n::supportedLanguages().indexOf(localeName)))
{
    Q_ASSERT(m_languageIndex >= 0);
}

const l10n::Message* AppLocalizations::message(QStringView key) const
{
    return messagesOf(m_languageIndex).find(key);
}

QString AppLocalizations::text(const QString& key) const { return format(key, {}); }

QString AppLocalizations::format(const QString& key, const QVariantMap& args) const
{
    const l10n::Message* found = message(key);
    // A missing text shows its key on screen and leaves a warning in the log, so the caller needs
    // no check for failure.
    if (!found) {
        qCWarning(logL10n, "no text \"%s\" in %s", qUtf8Printable(key), qUtf8Printable(m_localeName));
        return key;
    }
    return found->format(args, m_localeName);
}

bool AppLocalizations::takesArguments(const QString& key) const
{
    // Unlike format(), a missing key is answered quietly here and in placeholders().
    const l10n::Message* found = message(key);
    return found && found->hasArguments();
}

std::map<QString, QString> AppLocalizations::placeholders(const QString& key) const
{
    const l10n::Message* found = message(key);
    return found ? found->placeholders() : std::map<QString, QString>();
}

// Looks only at the compiled table, so listing the keys parses no message.
QStringList AppLocalizations::keys() const
{
    QStringList out;
    const l10n::compiled::Text* patterns = l10n::compiled::patterns[m_languageIndex];
    for (int i = 0; i < l10n::compiled::keyCount; ++i)
        if (patterns[i].present())
            out << l10n::compiled::keys[i].view().toString();
    return out;
}

std::shared_ptr<const AppLocalizations> AppLocalizations::of(const QObject* object)
{
    di::Container* container = di::containerOf(object);
    if (!container)
        throw StateError(QStringLiteral("AppLocalizations.of called outside the application's view tree"));
    // This is a single read: the caller keeps the language of this moment unless it watches the
    // provider itself.
    return container->read(appLocalizationsProvider);
}

// Gives the bare language code, or "" when the name holds none: "kk-KZ" becomes "kk_KZ" and then
// "kk".
QString canonicalLanguage(const QString& locale)
{
    QString name = locale.trimmed();
    // POSIX names carry an encoding and modifier ("ru_RU.UTF-8@euro"); BCP 47 ones use '-'.
    name = name.section(u'.', 0, 0).section(u'@', 0, 0).replace(u'-', u'_');
    const QString language = name.section(u'_', 0, 0).toLower();
    // "C" and "POSIX" are system locales that name no language.
    if (language.isEmpty() || language == QLatin1String("c") || language == QLatin1String("posix"))
        return {};
    const icu::Locale canonical = icu::Locale::createCanonical(language.toUtf8().constData());
    const QString result = QString::fromUtf8(canonical.getLanguage());
    // If ICU returns nothing, the lower-cased input stands, and the support check can judge it.
    return result.isEmpty() ? language : result;
}

bool isSupportedLocale(const QString& locale)
{
    return l10n::supportedLanguages().contains(canonicalLanguage(locale));
}

// Repeated calls for one language return the same object, whatever region the name carries. An
// unsupported locale throws, so an uncertain name should go through resolveLanguage first.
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

// The user's choice replaces the device locale entirely: with "fr" chosen on a "ru" device the
// result is the first supported language, not Russian.
QString resolveLanguage(const std::optional<QString>& chosen, const QString& deviceLocale)
{
    const QString candidate = chosen ? *chosen : deviceLocale;
    return isSupportedLocale(candidate) ? canonicalLanguage(candidate) : l10n::supportedLanguages().first();
}

constinit const di::Provider<QString> activeLanguageProvider(u"activeLanguageProvider", [](di::Ref ref) {
    const AppSettings settings = ref.watch(settingsControllerProvider);
    // The device locale is watched even while a language is chosen, so a change of either runs
    // this again.
    return resolveLanguage(settings.locale, ref.watch(deviceLocaleProvider));
});

// resolveLanguage hands over only supported codes, so the lookup does not throw here.
constinit const di::Provider<std::shared_ptr<const AppLocalizations>> appLocalizationsProvider(
    u"appLocalizationsProvider",
    [](di::Ref ref) { return lookupAppLocalizations(ref.watch(activeLanguageProvider)); });
