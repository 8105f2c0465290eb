#pragma once
// What the settings screen shows besides the two choices (which AppSettingsViewModel carries): the
// entries to the settings pages, the server the app talks to and the build it is.

#include "core/auth/session.h"
#include "core/config/app_config.h"
#include "core/presentation/row_list_model.h"
#include "core/presentation/view_model.h"


#include <optional>

namespace settings {

inline constexpr auto appVersion = "0.1.0";

// One entry of the hub: texts by catalogue key, the page it pushes.
struct SettingsTile {
    QString sectionKey;   // heading above the tile; empty when it follows the previous one's
    QString titleKey;
    QString subtitleKey;  // empty for none
    int icon = 0;
    bool mirrored = false;  // flipped in right-to-left text
    QString key;            // the tile's name for tests and accessibility; empty for none
    QString path;
    // Starts a group of its own without a heading (24 above it, like a heading's group).
    bool ownGroup = false;
};

// The entries in the order the screen lists them.
const std::vector<SettingsTile>& settingsTiles();

// The session's server address; the build's own server while there is no session value.
QString serverAddress(const std::optional<Session>& session, const AppConfig& config);
// "prod · 0.1.0" in the production build.
QString versionText(const AppConfig& config);

// The language choices: code ("" for the device's language) and the name shown, which is each
// language's own name (empty for the device's, which the screen words in the active language).
struct LanguageChoice {
    QString code;
    QString ownName;
};
const std::vector<LanguageChoice>& languageChoices();

}  // namespace settings

class SettingsViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString serverAddress READ serverAddress NOTIFY changed)
    Q_PROPERTY(QString versionText READ versionText NOTIFY changed)
    // Roles sectionKey, titleKey, subtitleKey, icon, mirrored, key, path, startsGroup.
    Q_PROPERTY(RowListModel* tiles READ tiles CONSTANT)
    // Roles code, ownName.
    Q_PROPERTY(RowListModel* languages READ languages CONSTANT)
    // "system", "light", "dark" with their catalogue keys: roles mode, labelKey.
    Q_PROPERTY(RowListModel* themeModes READ themeModes CONSTANT)
public:
    explicit SettingsViewModel(QObject* parent = nullptr);

    QString serverAddress() const { return m_serverAddress; }
    QString versionText() const { return m_versionText; }
    RowListModel* tiles() const { return m_tiles; }
    RowListModel* languages() const { return m_languages; }
    RowListModel* themeModes() const { return m_themeModes; }

Q_SIGNALS:
    void changed();

protected:
    void started() override;

private:
    void update();

    std::optional<Session> m_session;
    AppConfig m_config;
    QString m_serverAddress;
    QString m_versionText;
    RowListModel* m_tiles;
    RowListModel* m_languages;
    RowListModel* m_themeModes;
};
