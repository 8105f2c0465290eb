import QtQuick
import Tavrin

// A failure in words: the kind's title and glyph, the failure's own text when it adds something,
// and "Try again" when a retry is given. `errorKind` and `error` are AsyncState's.
CenteredMessage {
    id: view
    property string errorKind
    property string error
    // Called by "Try again"; without it there is no button.
    property var retryAction: null

    KitRules { id: errorRules }
    objectName: "errorView"
    icon: errorRules.errorGlyph(errorKind)
    color: Theme.error
    title: L.fmt(errorRules.errorTitleKey(errorKind), {})
    message: errorRules.errorDetail(errorKind, error, title)
    primaryLabel: L.errorViewTryAgain
    primaryAction: retryAction
}
