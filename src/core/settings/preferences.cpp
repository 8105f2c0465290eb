/*
 * Stores texts and text lists through QSettings in INI format. open() is the way to get an
 * instance: it makes the directory, forces the file to be parsed, and replaces a damaged file with
 * an empty store before handing the object out. The getters check the type of what was read,
 * because INI does not keep the difference between a text and a list in every case.
 */
#include "core/settings/preferences.h"

#include "core/config/app_config.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString Preferences::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/tavrin-zazi/preferences.ini");
}

std::shared_ptr<Preferences> Preferences::open(const QString& path)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        throw StateError(QStringLiteral("Cannot open the preferences at %1.").arg(info.absolutePath()));
    // A missing file is fine, since QSettings creates it on the first write; a directory or an
    // unreadable file at this path is not.
    if (info.exists() && (!info.isFile() || !info.isReadable()))
        throw StateError(QStringLiteral("Cannot open the preferences file %1.").arg(path));

    auto settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    settings->allKeys();  // the file is parsed on first use; its status is known only afterwards
    std::optional<QString> movedAside;
    if (settings->status() == QSettings::FormatError) {
        // One damaged file must not stop every start: keep it for inspection, start empty.
        settings.reset();
        const QString aside =
            path + QStringLiteral(".corrupt-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
        // rename() refuses a target that exists. The damaged file is then deleted, and
        // movedAside() stays empty.
        if (QFile::rename(path, aside))
            movedAside = aside;
        else if (!QFile::remove(path))
            throw StateError(QStringLiteral("Cannot move aside the damaged preferences file %1.").arg(path));
        settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    }
    // Checks whichever object is in use now, the first one or its replacement.
    if (settings->status() == QSettings::AccessError)
        throw StateError(QStringLiteral("Cannot open the preferences file %1.").arg(path));
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<Preferences> preferences(new Preferences(std::move(settings)));
    preferences->m_movedAside = std::move(movedAside);
    return preferences;
}

std::optional<QString> Preferences::getString(const QString& key) const
{
    const QVariant v = m_settings->value(key);
    // An unquoted comma in a hand-edited INI value makes QSettings read a list, which counts as no
    // text here.
    if (!v.isValid() || v.typeId() != QMetaType::QString)
        return std::nullopt;
    return v.toString();
}

std::optional<QStringList> Preferences::getStringList(const QString& key) const
{
    const QVariant v = m_settings->value(key);
    if (!v.isValid())
        return std::nullopt;
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList();
    // INI stores a one-element list as a plain text; an empty list as an empty value.
    if (v.typeId() == QMetaType::QString)
        return v.toString().isEmpty() ? QStringList() : QStringList{v.toString()};
    return std::nullopt;
}

void Preferences::setString(const QString& key, const QString& value) { m_settings->setValue(key, value); }

void Preferences::setStringList(const QString& key, const QStringList& value)
{
    m_settings->setValue(key, QVariant::fromValue(value));
}

void Preferences::remove(const QString& key) { m_settings->remove(key); }

bool Preferences::contains(const QString& key) const { return m_settings->contains(key); }

void Preferences::sync() { m_settings->sync(); }
