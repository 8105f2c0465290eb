/*
 * Supplies the settings screen with its fixed lists and two live texts, the server address and the
 * version. The tiles, languages and theme modes are built from static tables and put into their
 * models by the constructor, before any container is needed. Once started, the view model reads
 * the configuration, follows the session, and recomputes both texts through update, which signals
 * only a real difference.
 */
#include "features/settings/presentation/settings_view_model.h"

#include "core/auth/session_controller.h"
#include "core/config/config_providers.h"
#include "core/design/icons.h"


namespace settings {

const std::vector<SettingsTile>& settingsTiles()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The values are positional and follow the field order of SettingsTile; where the last one is
    // left out, ownGroup is false.
    static const std::vector<SettingsTile> tiles{
        {QStringLiteral("settingsCompanySection"), QStringLiteral("settingsCompanyTile"), {}, Icons::Apartment, false,
         QStringLiteral("companyDetailsSettings"), QStringLiteral("/settings/company")},
        {{}, QStringLiteral("settingsWarehousesTile"), QStringLiteral("settingsWarehousesSubtitle"), Icons::Warehouse,
         false, QStringLiteral("warehousesSettings"), QStringLiteral("/settings/warehouses"), true},
        {QStringLiteral("settingsAiSection"), QStringLiteral("settingsAiTile"), {}, Icons::Settings, false, {},
         QStringLiteral("/settings/ai")},
        {QStringLiteral("settingsIntegrationsSection"), QStringLiteral("settingsIntegrationsTile"), {}, Icons::Lock,
         false, QStringLiteral("integrationSettings"), QStringLiteral("/settings/integrations")},
        {QStringLiteral("settingsChannelsSection"), QStringLiteral("settingsChannelsTile"), {}, Icons::Chat, true,
         QStringLiteral("channelSettings"), QStringLiteral("/settings/channels")},
        {{}, QStringLiteral("settingsDeliveriesTile"), QStringLiteral("settingsDeliveriesSubtitle"),
         Icons::Notifications, false, QStringLiteral("notificationCentre"), QStringLiteral("/settings/deliveries")},
        {{}, QStringLiteral("settingsInstructionsTile"), QStringLiteral("settingsInstructionsSubtitle"),
         Icons::Checklist, false, QStringLiteral("workInstructions"), QStringLiteral("/settings/instructions")},
    };
    return tiles;
}

QString serverAddress(const std::optional<Session>& session, const AppConfig& config)
{
    // A session decides even if its serverUrl is empty; baseUrl is used only when there is no
    // session at all.
    return session ? session->serverUrl : config.baseUrl;
}

QString versionText(const AppConfig& config)
{
    return config.environment + QStringLiteral(" · ") + QLatin1String(appVersion);
}

const std::vector<LanguageChoice>& languageChoices()
{
    // The first entry, with both fields empty, is the choice to follow the device. The other names
    // are written in their own language and are not catalogue keys.
    static const std::vector<LanguageChoice> choices{
        {{}, {}},
        {QStringLiteral("en"), QStringLiteral("English")},
        {QStringLiteral("kk"), QStringLiteral("Қазақша")},
        {QStringLiteral("ru"), QStringLiteral("Русский")},
    };
    return choices;
}

}  // namespace settings

namespace {

QList<QVariantMap> tileRows()
{
    QList<QVariantMap> rows;
    // The map keys must match the role names given to the model in the constructor. startsGroup is
    // true for the company tile through its section key and for the warehouses tile through
    // ownGroup; the deliveries tile has neither and continues the group above it.
    for (const auto& t : settings::settingsTiles())
        rows.append(QVariantMap{{QStringLiteral("sectionKey"), t.sectionKey},
                                {QStringLiteral("titleKey"), t.titleKey},
                                {QStringLiteral("subtitleKey"), t.subtitleKey},
                                {QStringLiteral("icon"), t.icon},
                                {QStringLiteral("mirrored"), t.mirrored},
                                {QStringLiteral("key"), t.key},
                                {QStringLiteral("path"), t.path},
                                {QStringLiteral("startsGroup"), !t.sectionKey.isEmpty() || t.ownGroup}});
    return rows;
}

QList<QVariantMap> languageRows()
{
    QList<QVariantMap> rows;
    for (const auto& l : settings::languageChoices())
        rows.append(QVariantMap{{QStringLiteral("code"), l.code}, {QStringLiteral("ownName"), l.ownName}});
    return rows;
}

QList<QVariantMap> themeModeRows()
{
    // The mode values are the names that AppSettingsViewModel reports and takes, so the screen can
    // match a row with the current choice.
    return {
        QVariantMap{{QStringLiteral("mode"), QStringLiteral("system")}, {QStringLiteral("labelKey"), QStringLiteral("settingsThemeSystem")}},
        QVariantMap{{QStringLiteral("mode"), QStringLiteral("light")}, {QStringLiteral("labelKey"), QStringLiteral("settingsThemeLight")}},
        QVariantMap{{QStringLiteral("mode"), QStringLiteral("dark")}, {QStringLiteral("labelKey"), QStringLiteral("settingsThemeDark")}},
    };
}

}  // namespace

SettingsViewModel::SettingsViewModel(QObject* parent)
    : ViewModel(logSettings, parent),
      m_tiles(new RowListModel({"sectionKey", "titleKey", "subtitleKey", "icon", "mirrored", "key", "path", "startsGroup"},
                               this)),
      m_languages(new RowListModel({"code", "ownName"}, this)),
      m_themeModes(new RowListModel({"mode", "labelKey"}, this))
{
    m_tiles->setRows(tileRows());
    m_languages->setRows(languageRows());
    m_themeModes->setRows(themeModeRows());
}

void SettingsViewModel::started()
{
    if (container()) {
        // Read before the session is followed, so the first address and version are already built
        // from the real configuration.
        guarded("No configuration", [this] { m_config = container()->read(appConfigProvider); });
        follow(sessionProvider, [this](const di::AsyncValue<Session>& next) {
            // Without a session value the optional becomes empty, and the address falls back to
            // the configuration's server.
            m_session = next.value();
            update();
        });
    }
    // Also runs without a container, when the texts come from a default AppConfig; after an update
    // made by the session handler it finds nothing new and returns.
    update();
}

void SettingsViewModel::update()
{
    const QString server = settings::serverAddress(m_session, m_config);
    const QString version = settings::versionText(m_config);
    // Session changes that leave the address as it was emit nothing.
    if (server == m_serverAddress && version == m_versionText)
        return;
    // Both texts are stored before the signal, so a listener never reads a new address beside an
    // old version.
    m_serverAddress = server;
    m_versionText = version;
    Q_EMIT changed();
}
