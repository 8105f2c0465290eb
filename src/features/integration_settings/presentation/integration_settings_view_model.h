#pragma once
// The integration settings screen: the TrustMe and Kaspi Pay cards, what each shows and holds (the
// switch and the identifier as the person left them, whether a save runs), and saving, deleting a
// stored secret and reading the status again.
//
//   IntegrationSettingsViewModel { id: integrations; onSaved: (provider) => { token.clear(); ... } }
//   integrations.phase                       // "loading", "error" or "content"
//   integrations.kaspi.secret.chipLabel
//   integrations.save("kaspi", keyField.text, webhookField.text)
//
// Typed secrets are never held here: they live in their fields and pass through `save` as
// arguments, straight to the request. Nothing here logs one.

#include "core/presentation/view_model.h"
#include "features/integration_settings/domain/integration_config.h"

#include <QVariantMap>
#include <memory>
#include <optional>

class AppLocalizations;

class IntegrationSettingsViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // "loading" until the first answer; "content" while the status is read again with an earlier one
    // on hand; "error" when a read failed (also a re-read: the cards and what was typed go).
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString errorKind READ errorKind NOTIFY changed)
    // Each card: provider, service, title, identifierLabel, identifierHint, numericIdentifier,
    // enabled, identifier, saving, secret and webhook (each field, label, hint, chipLabel,
    // chipIntent, deletable), statusShown, statusDanger, statusLine, errorLine, checkedLine.
    Q_PROPERTY(QVariantMap trustme READ trustme NOTIFY changed)
    Q_PROPERTY(QVariantMap kaspi READ kaspi NOTIFY changed)
public:
    explicit IntegrationSettingsViewModel(QObject* parent = nullptr);

    QString phase() const { return m_phase; }
    QString error() const { return m_error; }
    QString errorKind() const { return m_errorKind; }
    QVariantMap trustme() const { return cardOf(m_trustme); }
    QVariantMap kaspi() const { return cardOf(m_kaspi); }

    // The switch and the identifier as edited; nothing is sent.
    Q_INVOKABLE void setEnabled(const QString& provider, bool enabled);
    Q_INVOKABLE void setIdentifier(const QString& provider, const QString& identifier);
    // Sends the card's settings with the secrets as typed (blank ones are left out). Refused while
    // that card's save runs.
    Q_INVOKABLE void save(const QString& provider, const QString& secret, const QString& webhookSecret);
    // The delete dialog's title and text for one of a card's secrets, in the active language.
    Q_INVOKABLE QString deleteTitle() const;
    Q_INVOKABLE QString deleteMessage(const QString& provider, const QString& field) const;
    // Deletes a stored secret (after the dialog said yes). Sets no busy state.
    Q_INVOKABLE void clearSecret(const QString& provider, const QString& field);
    // The error view's "Try again".
    Q_INVOKABLE void retry();

Q_SIGNALS:
    void changed();
    // A save of that card went through: its secret fields empty.
    void saved(const QString& provider);
    // A notice as shown (also given to the window's notice host).
    void told(const QString& text);

protected:
    void started() override;

private:
    // One card's state for the life of the screen.
    struct Card {
        QString provider;
        bool enabled = false;
        QString identifier;
        bool saving = false;
    };

    void apply(const di::AsyncValue<IntegrationStatus>& value);
    Card* cardNamed(const QString& provider);
    const Card* cardNamed(const QString& provider) const;
    QVariantMap cardOf(const Card& card) const;

    QString m_phase = QStringLiteral("loading");
    QString m_error;
    QString m_errorKind;
    Card m_trustme;
    Card m_kaspi;
    std::optional<IntegrationStatus> m_status;  // what the cards show; none before the first and after a failed read
    std::shared_ptr<const AppLocalizations> m_l10n;
};
