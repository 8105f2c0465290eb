/*
 * Keeps the messages under the fields and carries out a dialog's write. The messages are stored as
 * keys and translated when read. runWrite() goes from beginSending() through the repository either
 * to endSending() with the error's text, or to a new read of the list and then finished().
 */
#include "features/items/presentation/item_dialog_view_model.h"

#include "core/api/frappe_exception.h"
#include "core/logging/log_categories.h"
#include "features/items/application/items_controller.h"
#include "features/items/data/items_repository.h"

#include <QPointer>

ItemDialogViewModel::ItemDialogViewModel(QObject* parent) : DialogViewModel(logItems, parent) {}

QString ItemDialogViewModel::errorBoxText(const std::exception_ptr& error, const AppLocalizations& l10n)
{
    const QString text = ::errorText(error);
    if (text.trimmed().isEmpty())
        return l10n.text(QStringLiteral("somethingWentWrong"));
    return text;
}

QVariantMap ItemDialogViewModel::fieldErrors() const
{
    QVariantMap out;
    for (const auto& [field, key] : m_fieldErrorKeys)
        out.insert(field, l10n().text(key));
    return out;
}

bool ItemDialogViewModel::setFieldErrors(std::map<QString, QString> keys)
{
    m_fieldErrorKeys = std::move(keys);
    Q_EMIT changed();
    return m_fieldErrorKeys.empty();
}

QCoro::Task<void> ItemDialogViewModel::runWrite(const Write& write, QString doneKey)
{
    // The dialog and the container may both go while the write is awaited, so after the await each
    // is reached only through a QPointer that is tested first.
    QPointer<di::Container> container(this->container());
    if (!beginSending())
        co_return;
    QPointer<ItemDialogViewModel> self(this);
    std::exception_ptr failure;
    try {
        const std::shared_ptr<ItemsRepository> repository = container->read(itemsRepositoryProvider);
        co_await write(*repository);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (self)
            self->endSending(errorBoxText(failure, self->l10n()));
        co_return;
    }
    // Done even when the dialog has closed, because the server's catalogue has changed either way.
    if (container)
        container->invalidate(itemsListProvider);
    if (self)
        Q_EMIT self->finished(self->l10n().text(doneKey));
}
