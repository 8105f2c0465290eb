/*
 * Brackets a dialog's write between `beginSending` and `endSending`, which share the busy flag,
 * and swaps the texts when the language provider delivers new ones.
 */
#include "core/presentation/dialog_view_model.h"

DialogViewModel::DialogViewModel(LogCategory category, QObject* parent)
    : ViewModel(category, parent), m_l10n(lookupAppLocalizations(QStringLiteral("en")))
{
}

void DialogViewModel::started()
{
    if (!container())
        return;
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& l10n) {
        // The earlier texts stay, so a null never reaches the pointer that `l10n()` dereferences.
        if (!l10n)
            return;
        m_l10n = l10n;
        relabel();
    });
    startDialog();
}

bool DialogViewModel::beginSending()
{
    if (m_busy || !container())
        return false;
    m_busy = true;
    m_errorText.clear();
    Q_EMIT changed();
    return true;
}

void DialogViewModel::endSending(const std::optional<QString>& failure)
{
    m_busy = false;
    if (failure)
        m_errorText = *failure;
    Q_EMIT changed();
}
