#pragma once
// The QML files of the first screens a run shows, told before the session is restored, so that they
// can be read while the window's own files load.

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace screens {

// `credentials`: whether stored credentials were found (nullopt while that is not known). `start`:
// where the run is asked to go once restored (empty: where the session leads). A run with credentials
// shows the splash while they are checked, then its page (in the shell for a branch); one without
// goes to its page at once. Each file once, in the order the screens are made.
QList<QUrl> atStart(std::optional<bool> credentials, const QString& start = {});

}  // namespace screens
