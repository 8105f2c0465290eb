/*
 * Keeps two editable cards beside the last status the server gave. The followed status provider
 * feeds apply, which picks the phase and decides when a card's edits give way to the server's
 * values; cardOf then merges card and status into the map for the screen. Edits stay in the card
 * until save sends them. A successful save or deletion invalidates the provider, so the new state
 * arrives through apply and not from the call's own answer. Both calls can outlive the view model,
 * so they hold it only through a QPointer.
 */
#include "features/integration_settings/presentation/integration_settings_view_model.h"

#include "core/api/frappe_exception.h"
#include "core/design/widgets/app_feedback.h"
#include "core/logging/log_categories.h"
#include "core/presentation/failure_text.h"
#include "features/integration_settings/application/integration_settings_providers.h"
#include "features/integration_settings/presentation/integration_settings_content.h"
#include "l10n/app_localizations.h"

#include <QPointer>

namespace {

std::shared_ptr<const AppLocalizations> localizationsIn(di::Container* container)
{
    if (container)
        return container->read(appLocalizationsProvider);
    return lookupAppLocalizations(QStringLiteral("en"));
}

// deleteMessage reads "field" and "label" back out of this map, so those keys have to match on
// both sides.
QVariantMap secretOf(const SecretFieldContent& c)
{
    return QVariantMap{{QStringLiteral("field"), c.field},         {QStringLiteral("label"), c.label},
                       {QStringLiteral("hint"), c.hint},           {QStringLiteral("chipLabel"), c.chipLabel},
                       {QStringLiteral("chipIntent"), c.chipIntent}, {QStringLiteral("deletable"), c.deletable}};
}

// The switch and the identifier as the server holds them.
template <class Config>
void startFrom(bool& enabled, QString& identifier, const Config& config, const std::optional<QString>& serverIdentifier)
{
    enabled = config.enabled;
    // An identifier the server does not have becomes "", which a save then sends as it is.
    identifier = serverIdentifier.value_or(QString());
}

}  // namespace

IntegrationSettingsViewModel::IntegrationSettingsViewModel(QObject* parent) : ViewModel(logSettings, parent)
{
    // These names are what cardNamed matches and what a deletion sends to the server, so they must
    // equal the provider texts in IntegrationCardContent.
    m_trustme.provider = QStringLiteral("trustme");
    m_kaspi.provider = QStringLiteral("kaspi");
}

void IntegrationSettingsViewModel::started()
{
    // The texts and the status may arrive in either order: cardOf gives an empty map until both
    // are there, and each arrival emits changed.
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& next) {
        m_l10n = next;
        Q_EMIT changed();
    });
    follow(integrationStatusProvider, [this](const di::AsyncValue<IntegrationStatus>& next) { apply(next); });
}

void IntegrationSettingsViewModel::apply(const di::AsyncValue<IntegrationStatus>& value)
{
    // "Try again" shows the placeholder, not the status from before the failure.
    AsyncState::Facts facts = AsyncState::factsOf(value);
    // This asks about the phase still on screen, so it has to be read before m_phase is
    // overwritten below.
    facts.showsError = m_phase == QLatin1String("error");
    facts.failureDropsValue = true;
    m_phase = AsyncState::decide(facts);
    if (value.hasError()) {
        // The error view replaces the cards; a later answer starts them afresh.
        m_error = errorText(value.error());
        m_errorKind = AsyncState::kindName(value.error());
        m_status.reset();
    } else if (m_phase == QLatin1String("loading")) {
        // The placeholder until the answer: a first read, or one after a failure.
    } else if (value.isLoading() && m_status) {
        // Read again behind the cards: they stay as they are until the answer.
    } else if (value.hasValue()) {
        const IntegrationStatus& next = *value.value();
        // A card takes the server's switch and identifier when it starts, and again whenever the
        // server's config changed: what was toggled or typed and not saved then gives way.
        if (!m_status || !(m_status->trustme == next.trustme))
            startFrom(m_trustme.enabled, m_trustme.identifier, next.trustme, next.trustme.organizationBin);
        // The whole config is compared, not just the two editable fields. With the switch toggled
        // but unsaved, an identical answer keeps the toggle, while an answer that differs only in
        // lastCheckedOn resets switch and identifier. Each service is judged alone, so saving one
        // card leaves edits in the other when its config is unchanged.
        if (!m_status || !(m_status->kaspi == next.kaspi))
            startFrom(m_kaspi.enabled, m_kaspi.identifier, next.kaspi, next.kaspi.merchantId);
        // Stored only after both comparisons, which need the previous status.
        m_status = next;
        m_error.clear();
        m_errorKind.clear();
    }
    // Emitted on every path, since the phase may have moved even where the cards stayed as they
    // were.
    Q_EMIT changed();
}

// The pointer is to a member of this object, or null for an unknown provider. Callers test it, so
// a wrong name from the screen does nothing.
IntegrationSettingsViewModel::Card* IntegrationSettingsViewModel::cardNamed(const QString& provider)
{
    return provider == m_trustme.provider ? &m_trustme : provider == m_kaspi.provider ? &m_kaspi : nullptr;
}

const IntegrationSettingsViewModel::Card* IntegrationSettingsViewModel::cardNamed(const QString& provider) const
{
    // The cast is sound because the other overload only compares names and changes nothing; the
    // result is const again.
    return const_cast<IntegrationSettingsViewModel*>(this)->cardNamed(provider);
}

QVariantMap IntegrationSettingsViewModel::cardOf(const Card& card) const
{
    if (!m_status || !m_l10n)
        return {};
    // The service is told by the card's address, so the argument has to be the member itself; a
    // copy of m_trustme would be shown as Kaspi.
    const IntegrationCardContent c = &card == &m_trustme ? IntegrationCardContent::of(m_status->trustme, *m_l10n)
                                                         : IntegrationCardContent::of(m_status->kaspi, *m_l10n);
    // The switch, the identifier and the saving mark come from the card with its unsaved edits;
    // the rest comes from the server's last status and the language.
    return QVariantMap{{QStringLiteral("provider"), c.provider},
                       {QStringLiteral("service"), c.service},
                       {QStringLiteral("title"), c.title},
                       {QStringLiteral("identifierLabel"), c.identifierLabel},
                       {QStringLiteral("identifierHint"), c.identifierHint},
                       {QStringLiteral("numericIdentifier"), c.numericIdentifier},
                       {QStringLiteral("enabled"), card.enabled},
                       {QStringLiteral("identifier"), card.identifier},
                       {QStringLiteral("saving"), card.saving},
                       {QStringLiteral("secret"), secretOf(c.secret)},
                       {QStringLiteral("webhook"), secretOf(c.webhook)},
                       {QStringLiteral("statusShown"), c.statusBox.shown},
                       {QStringLiteral("statusDanger"), c.statusBox.danger},
                       {QStringLiteral("statusLine"), c.statusBox.statusLine},
                       {QStringLiteral("errorLine"), c.statusBox.errorLine},
                       {QStringLiteral("checkedLine"), c.statusBox.checkedLine}};
}

void IntegrationSettingsViewModel::setEnabled(const QString& provider, bool enabled)
{
    Card* card = cardNamed(provider);
    // An unchanged value emits nothing, so a control that writes back what it was just given does
    // not start another round of updates.
    if (!card || card->enabled == enabled)
        return;
    card->enabled = enabled;
    Q_EMIT changed();
}

void IntegrationSettingsViewModel::setIdentifier(const QString& provider, const QString& identifier)
{
    Card* card = cardNamed(provider);
    if (!card || card->identifier == identifier)
        return;
    card->identifier = identifier;
    Q_EMIT changed();
}

void IntegrationSettingsViewModel::save(const QString& provider, const QString& secret, const QString& webhookSecret)
{
    Card* card = cardNamed(provider);
    // One save at a time for each card: a second press is dropped until the first ends, but the
    // other card can still be saved. Before a status has been read there is nothing to save.
    if (!card || card->saving || !m_status || !container())
        return;
    // Set before the launch, so the guard above already holds when the coroutine first waits.
    card->saving = true;
    Q_EMIT changed();
    // What is sent is taken now, as the card stands at the press.
    const bool enabled = card->enabled;
    const QString identifier = card->identifier;
    const bool kaspi = card == &m_kaspi;
    QPointer<IntegrationSettingsViewModel> self(this);
    // A lambda coroutine keeps its captures in the lambda object, not in its own frame, so launch
    // has to hold the lambda until the task ends.
    launch("Integration settings not saved",
           [self, provider, kaspi, enabled, identifier, secret, webhookSecret](di::Container& c) -> QCoro::Task<void> {
               QPointer<di::Container> container(&c);
               // The repository and the texts are taken before the wait as shared pointers, so
               // they remain usable even if the container is gone afterwards.
               const auto repository = c.read(integrationSettingsRepositoryProvider);
               const auto l10n = localizationsIn(&c);
               // The failure is carried out of the catch block so that both outcomes share the
               // notice and the release of the card below.
               std::exception_ptr failure;
               try {
                   if (kaspi)
                       co_await repository->saveKaspi(secret, enabled, identifier, webhookSecret);
                   else
                       co_await repository->saveTrustMe(secret, enabled, identifier, webhookSecret);
               } catch (...) {
                   // Never logged: a server may repeat what it was sent in its refusal.
                   failure = std::current_exception();
               }
               // A slot connected to saved may destroy the view model, so self is tested again
               // further down.
               if (!failure && self)
                   Q_EMIT self->saved(provider);
               // This depends on the container and not on self: a save that ends after the screen
               // has closed must still refresh the status, which is kept for the run and would
               // otherwise show the old settings on reopening.
               if (!failure && container)
                   container->invalidate(integrationStatusProvider);
               if (!self)
                   co_return;
               const QString notice = failure ? errorMessageOf(failure, *l10n)
                                              : l10n->text(QStringLiteral("integrationsSaved"));
               Q_EMIT self->told(notice);
               AppFeedback::showDone(self, notice);
               // Looked up again by name, since a Card pointer from before the wait could dangle.
               // The mark is cleared after a failure too, and the switch and identifier are left
               // alone, so the user can press save again.
               if (Card* card = self->cardNamed(provider)) {
                   card->saving = false;
                   Q_EMIT self->changed();
               }
           });
}

QString IntegrationSettingsViewModel::deleteTitle() const
{
    return m_l10n ? m_l10n->text(QStringLiteral("integrationsDeleteTitle")) : QString();
}

QString IntegrationSettingsViewModel::deleteMessage(const QString& provider, const QString& field) const
{
    if (!m_l10n || !cardNamed(provider))
        return {};
    // The words come from the same map the card is drawn from. For "kaspi", "api_key" is found
    // under "secret" and "webhook_secret" under "webhook"; "api_token" matches neither and gives
    // an empty message.
    const QVariantMap card = provider == m_kaspi.provider ? kaspi() : trustme();
    for (const char* which : {"secret", "webhook"}) {
        const QVariantMap secret = card.value(QLatin1String(which)).toMap();
        if (secret.value(QStringLiteral("field")).toString() == field)
            return integrationDeleteMessage(secret.value(QStringLiteral("label")).toString(),
                                            card.value(QStringLiteral("service")).toString(), *m_l10n);
    }
    return {};
}

void IntegrationSettingsViewModel::clearSecret(const QString& provider, const QString& field)
{
    if (!cardNamed(provider))
        return;
    QPointer<IntegrationSettingsViewModel> self(this);
    launch("Integration secret not deleted", [self, provider, field](di::Container& c) -> QCoro::Task<void> {
        QPointer<di::Container> container(&c);
        const auto repository = c.read(integrationSettingsRepositoryProvider);
        const auto l10n = localizationsIn(&c);
        std::exception_ptr failure;
        try {
            // The repository takes the field first and the provider second, the reverse of this
            // method. Both are QString, so the compiler would not notice a swap.
            co_await repository->clearSecret(field, provider);
        } catch (...) {
            failure = std::current_exception();
        }
        // The new read turns the chip to not configured and hides the delete button. Because that
        // flag is part of the config comparison in apply, unsaved edits in the same card give way
        // as well.
        if (!failure && container)
            container->invalidate(integrationStatusProvider);
        if (!self)
            co_return;
        const QString notice = failure ? errorMessageOf(failure, *l10n) : l10n->text(QStringLiteral("integrationsKeyDeleted"));
        Q_EMIT self->told(notice);
        AppFeedback::showDone(self, notice);
    });
}

void IntegrationSettingsViewModel::retry()
{
    // The provider keeps a failed read as it keeps a good one, so invalidating it is what makes it
    // ask the server again; the answer comes back through apply.
    act("Integration status not read again", [](di::Container& c) { c.invalidate(integrationStatusProvider); });
}
