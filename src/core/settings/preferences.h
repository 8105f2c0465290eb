#pragma once
// The key-value preferences store: texts and lists of texts under text keys, kept across runs in
// an INI file in the XDG config location.

#include <QSettings>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class Preferences {
public:
    // Opens the store at `path`. A file that cannot be parsed is moved aside (renamed with a
    // ".corrupt-<time>" suffix) and the store starts empty; a location that cannot be opened at all
    // throws StateError.
    static std::shared_ptr<Preferences> open(const QString& path);
    // The store's usual place: $XDG_CONFIG_HOME/tavrin-zazi/preferences.ini.
    static QString defaultPath();

    std::optional<QString> getString(const QString& key) const;
    std::optional<QStringList> getStringList(const QString& key) const;
    void setString(const QString& key, const QString& value);
    void setStringList(const QString& key, const QStringList& value);
    void remove(const QString& key);
    bool contains(const QString& key) const;
    QString path() const { return m_settings->fileName(); }
    // Where a damaged file found by open() was moved; none when the file was sound.
    const std::optional<QString>& movedAside() const { return m_movedAside; }
    // Writes pending changes to disk now (they are written on their own shortly after anyway).
    void sync();

private:
    explicit Preferences(std::unique_ptr<QSettings> settings) : m_settings(std::move(settings)) {}
    std::unique_ptr<QSettings> m_settings;
    std::optional<QString> m_movedAside;
};
