#pragma once
// "Who writes in" on the channel settings screen: the outside chat accounts that have written to the
// bots, each with the user of the system it acts as, "Link" (to the typed user) and "Unlink".
//
//   ChannelIdentitiesViewModel { id: identities }
//   identities.phase                                 // "loading", "error", "empty" or "content"
//   Repeater { model: identities.names; ... identities.tiles[modelData].title ... }
//   identities.link(name, userField.text)
//
// Made with the loaded screen, so the accounts are first read once the channels' status is there.
// The client checks neither the typed user nor the account's state: the server does. A link or unlink
// shows no notice, whatever its outcome; the list is read again after it all the same, and a tile
// busy with one disables only its own buttons.

#include "core/presentation/view_model.h"
#include "features/channel_settings/domain/channel_config.h"

#include <QHash>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class AppLocalizations;

class ChannelIdentitiesViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // "loading" until the first answer; "content" (or "empty") also while the list is read again
    // behind the tiles; "error" when a read failed.
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString errorKind READ errorKind NOTIFY changed)
    // The accounts' document names in the server's order. Changes only when they do, so a list read
    // again keeps the tiles, and what was typed in them.
    Q_PROPERTY(QStringList names READ names NOTIFY namesChanged)
    // Per name: title, displayName, user (the field's start), supporting, canUnlink, busy, running
    // ("link", "unlink" or "").
    Q_PROPERTY(QVariantMap tiles READ tiles NOTIFY changed)
public:
    explicit ChannelIdentitiesViewModel(QObject* parent = nullptr);

    QString phase() const { return m_phase; }
    QString error() const { return m_error; }
    QString errorKind() const { return m_errorKind; }
    QStringList names() const { return m_names; }
    QVariantMap tiles() const;

    // Links the account to the typed user, trimmed; a blank one is sent as "".
    Q_INVOKABLE void link(const QString& name, const QString& typedUser);
    Q_INVOKABLE void unlink(const QString& name);
    // The section's "Try again".
    Q_INVOKABLE void retry();

Q_SIGNALS:
    void changed();
    void namesChanged();

protected:
    void started() override;

private:
    void apply(const di::AsyncValue<QList<ChannelIdentity>>& value);
    const ChannelIdentity* identityNamed(const QString& name) const;
    // Runs a link or unlink on one tile; the list is read again when it ends, whatever the outcome.
    void run(const QString& name, const QString& action, std::function<QCoro::Task<void>(di::Container&)> work);

    QString m_phase = QStringLiteral("loading");
    QString m_error;
    QString m_errorKind;
    QStringList m_names;
    std::optional<QList<ChannelIdentity>> m_identities;
    QHash<QString, QString> m_running;  // by name: the action under way
    std::shared_ptr<const AppLocalizations> m_l10n;
};
