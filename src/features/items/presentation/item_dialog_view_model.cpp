#include "features/items/presentation/item_dialog_view_model.h"

#include "core/api/frappe_exception.h"
#include "core/logging/log_categories.h"
#include "features/items/application/items_controller.h"
#include "features/items/data/items_repository.h"

#include <QPointer>

ItemDialogViewModel::ItemDialogViewModel(QObject* parent)
    : ViewModel(logItems, parent), m_l10n(lookupAppLocalizations(QStringLiteral("en")))
{
}

void ItemDialogViewModel::started()
{
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& l10n) {
        if (!l10n)
            return;
        m_l10n = l10n;
        Q_EMIT errorChanged();
    });
    startDialog();
}

QString ItemDialogViewModel::errorBoxText(const std::exception_ptr& error, const AppLocalizations& l10n)
{
    const QString text = ::errorText(error);
    if (text.trimmed().isEmpty())
        return l10n.text(QStringLiteral("noticeSomethingWentWrong"));
    return text;
}

QVariantMap ItemDialogViewModel::fieldErrors() const
{
    QVariantMap out;
    for (const auto& [field, key] : m_fieldErrorKeys)
        out.insert(field, m_l10n->text(key));
    return out;
}

void ItemDialogViewModel::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

bool ItemDialogViewModel::setFieldErrors(std::map<QString, QString> keys)
{
    m_fieldErrorKeys = std::move(keys);
    Q_EMIT errorChanged();
    return m_fieldErrorKeys.empty();
}

void ItemDialogViewModel::clearError()
{
    if (m_errorText.isEmpty())
        return;
    m_errorText.clear();
    Q_EMIT errorChanged();
}

void ItemDialogViewModel::setFailure(const std::exception_ptr& error)
{
    m_errorText = errorBoxText(error, *m_l10n);
    Q_EMIT errorChanged();
}

QCoro::Task<void> ItemDialogViewModel::runWrite(const Write& write, QString doneKey)
{
    QPointer<di::Container> container(this->container());
    if (!container)
        co_return;
    setBusy(true);
    clearError();
    QPointer<ItemDialogViewModel> self(this);
    std::exception_ptr failure;
    try {
        const std::shared_ptr<ItemsRepository> repository = container->read(itemsRepositoryProvider);
        co_await write(*repository);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (self) {
            self->setBusy(false);
            self->setFailure(failure);
        }
        co_return;
    }
    if (container)
        container->invalidate(itemsListProvider);
    if (self)
        Q_EMIT self->finished(self->l10n().text(doneKey));
}
