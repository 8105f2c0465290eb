#pragma once
// The base of a dialog's view model: the busy flag and the error box (`busy`, `errorText`, one
// `changed`), the texts in the active language, and the press and end of the dialog's write. Each
// feature's dialogs say on top of it how their write is sent and what its answer does:
//
//   if (!beginSending())          // busy set, the box cleared; nothing while busy
//       co_return;
//   ... the write, awaited through runAwaited ...
//   endSending(failure ? std::optional<QString>(errorMessageOf(failure, l10n())) : std::nullopt);
//
// Without a container (a component test) the dialog keeps its start values and sends nothing.

#include "core/presentation/view_model.h"
#include "l10n/app_localizations.h"

#include <memory>
#include <optional>

class DialogViewModel : public ViewModel {
    Q_OBJECT
    QML_ANONYMOUS
    // Why the last write failed; "" hides the box.
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
public:
    explicit DialogViewModel(LogCategory category, QObject* parent = nullptr);

    QString errorText() const { return m_errorText; }
    bool busy() const { return m_busy; }

Q_SIGNALS:
    void changed();

protected:
    // Follows the language, then starts the dialog's own reads; nothing without a container.
    void started() final;
    virtual void startDialog() {}
    // The language changed (and once at the start, before startDialog).
    virtual void relabel() { Q_EMIT changed(); }

    const AppLocalizations& l10n() const { return *m_l10n; }
    // The texts as they are now, for an outcome told in the language of the press.
    std::shared_ptr<const AppLocalizations> language() const { return m_l10n; }

    // Sets a property's field; `changed` only when the value is new.
    template <class T>
    void assign(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        Q_EMIT changed();
    }

    // The press: busy set and the box cleared, then `changed`. False, and nothing done, while busy or
    // without a container: a second press sends nothing.
    bool beginSending();
    // The write ended: busy cleared, a failure's text in the box, then `changed`.
    void endSending(const std::optional<QString>& failure = std::nullopt);

private:
    std::shared_ptr<const AppLocalizations> m_l10n;
    QString m_errorText;
    bool m_busy = false;
};
