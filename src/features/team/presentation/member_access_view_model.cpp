#include "features/team/presentation/member_access_view_model.h"

#include "core/logging/log_categories.h"
#include "core/logging/start_detached.h"
#include "core/presentation/failure_text.h"
#include "features/team/application/member_actions_controller.h"
#include "features/team/presentation/member_actions_content.h"
#include "l10n/app_localizations.h"

#include <QPointer>

MemberAccessViewModel::MemberAccessViewModel(QObject* parent)
    : ViewModel(logTeam, parent), m_l10n(lookupAppLocalizations(QStringLiteral("en")))
{
}

void MemberAccessViewModel::started()
{
    if (!container())
        return;
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& l10n) {
        if (!l10n)
            return;
        m_l10n = l10n;
        Q_EMIT changed();
    });
}

void MemberAccessViewModel::setRestore(bool restore)
{
    if (m_restore == restore)
        return;
    m_restore = restore;
    Q_EMIT changed();
}

void MemberAccessViewModel::setEmail(const QString& email)
{
    if (m_email == email)
        return;
    m_email = email;
    Q_EMIT changed();
}

void MemberAccessViewModel::setMemberName(const QString& name)
{
    if (m_memberName == name)
        return;
    m_memberName = name;
    Q_EMIT changed();
}

QString MemberAccessViewModel::message() const
{
    return m_l10n->format(m_restore ? QStringLiteral("teamReactivateConfirmMessage")
                                    : QStringLiteral("teamDeactivateConfirmMessage"),
                          {{QStringLiteral("name"), m_memberName}});
}

void MemberAccessViewModel::submit()
{
    QPointer<MemberAccessViewModel> self(this);
    startDetached(category(), "Access not changed", [self]() -> QCoro::Task<void> {
        if (self)
            co_await self->submitNow();
    });
}

QCoro::Task<void> MemberAccessViewModel::submitNow()
{
    QPointer<di::Container> container(this->container());
    if (m_busy || !container)
        co_return;
    m_busy = true;
    m_errorText.clear();
    Q_EMIT changed();
    const std::shared_ptr<const AppLocalizations> l10n = m_l10n;
    const bool restoring = m_restore;
    QPointer<MemberAccessViewModel> self(this);
    QString notice;
    std::exception_ptr failure;
    try {
        const std::shared_ptr<TeamMemberActionsController> actions = container->read(teamMemberActionsProvider);
        if (restoring) {
            auto task = actions->reactivate(m_email);
            co_await std::move(task);
            notice = l10n->text(QStringLiteral("teamReactivateSuccess"));
        } else {
            auto task = actions->deactivate(m_email);
            const DeactivateResult result = co_await std::move(task);
            notice = deactivateNotice(result, *l10n);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // The dialog went while the write ran: no notice (the staff list is read again anyway).
    if (!self)
        co_return;
    if (failure) {
        m_busy = false;
        m_errorText = errorMessageOf(failure, *l10n);
        Q_EMIT changed();
        co_return;
    }
    Q_EMIT done(notice);
}
