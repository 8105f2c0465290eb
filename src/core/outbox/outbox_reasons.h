#pragma once
// The outbox's own reasons for moving a command to the refused list (beside the server's words).
// They are stored with the command, and carried by the failure `execute` throws, as these English
// texts: queues stored by earlier runs hold them so. Screens show them in the active language.
//
//   const QString line = outbox_reasons::shown(refusal.reason, l10n);

#include <QString>

class AppLocalizations;

namespace outbox_reasons {

// The answer was no result of the command: nothing says whether it was done.
QString unconfirmed();
// The answer sent the command elsewhere: it was not done.
QString redirected();

// `reason` in the language of `l10n` when it is one of the two above, else as it stands.
QString shown(const QString& reason, const AppLocalizations& l10n);

}  // namespace outbox_reasons
