#pragma once
// What the approvals inbox shows of each pending action, decided in C++ so a test reaches it, and
// the view model that lists the actions and sends the decisions.
//
//   ApprovalsViewModel { id: inbox }
//   PagedListView { model: inbox.rows; delegate: ApprovalCard { ... } }
//   inbox.approve(name)   inbox.reject(name, reason)   // the notice follows the server's answer

#include "core/pagination/paged_list_model.h"
#include "core/presentation/view_model.h"
#include "features/approvals/domain/pending_action.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <memory>

class AppLocalizations;

struct ApprovalCardContent {
    QString agentSkill;
    QString entityLine;  // "<type> <name>" trimmed; empty without an entity name
    QString chipLabel;
    QString chipIntent;  // "warning", "success", "danger", "neutral"
    bool expired = false;
    QString expiryText;  // "Expires: Dec 14 18:00" / "Expired: ..."; empty without an expiry
    QString previewTitle;  // trimmed; empty when it does not count
    QList<ActionPreviewField> previewRows;  // only rows whose label and value are both non-blank
    bool showsPreview = false;
    bool showsButtons = false;

    bool operator==(const ApprovalCardContent&) const = default;

    // `now` is the clock's time at this rebuild; the card does not change by itself when it passes.
    static ApprovalCardContent of(const PendingAction& action, const QDateTime& now, const AppLocalizations& l10n);
};

class ApprovalsViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // Roles: name, agentSkill, entityLine, chipLabel, chipIntent, expired, expiryText, previewTitle,
    // previewRows (a list of {label, value}), showsPreview, showsButtons.
    Q_PROPERTY(PagedListModel* rows READ rows CONSTANT)
    // The actions whose decision is on its way: their cards' buttons are disabled.
    Q_PROPERTY(QStringList busyNames READ busyNames NOTIFY busyChanged)
public:
    explicit ApprovalsViewModel(QObject* parent = nullptr);

    PagedListModel* rows() const { return m_rows; }
    QStringList busyNames() const { return QStringList(m_busy.cbegin(), m_busy.cend()); }

    Q_INVOKABLE void approve(const QString& name);
    // The dialog's text, trimmed there; an empty text sends no reason.
    Q_INVOKABLE void reject(const QString& name, const QString& reason);

Q_SIGNALS:
    void busyChanged();
    // Each decision's outcome as its notice shows it (also given to the window's notice host).
    void told(const QString& text, bool failed);

protected:
    void started() override;

private:
    void bind();
    void decide(const QString& name, bool approve, std::optional<QString> reason);

    PagedListModel* m_rows;
    std::shared_ptr<const AppLocalizations> m_l10n;
    QHash<QString, PendingAction> m_actions;  // the shown rows by name, for the decisions
    QSet<QString> m_busy;
};
