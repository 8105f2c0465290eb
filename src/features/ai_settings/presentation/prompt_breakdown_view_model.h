#pragma once
// What the prompt breakdown card shows, decided from the figures' reading in the active language,
// and the view model that follows that reading for the card.
//
//   PromptBreakdownViewModel { id: usage }   // StateView { phase: usage.phase; ... }

#include "core/presentation/row_list_model.h"
#include "core/presentation/view_model.h"
#include "features/ai_settings/domain/prompt_breakdown.h"

#include <memory>

class AppLocalizations;

struct PromptBreakdownContent {
    struct Row {
        QString label;
        QString tokens;
        bool heaviest = false;
        bool operator==(const Row&) const = default;
    };

    QString phase = QStringLiteral("loading");  // the state view's: "loading", "error", "empty", "content"
    QString errorText;
    bool showsBreakdown = false;
    QString totalText;  // "6 840 tokens"
    QList<Row> rows;
    bool showsWeekly = false;
    QString totalTurns;
    QString primaryTurns;  // "187 (87%)"
    QString reserveTurns;
    QString averageDuration;  // "3.4 s"

    bool operator==(const PromptBreakdownContent&) const = default;

    static PromptBreakdownContent of(const di::AsyncValue<PromptBreakdownReport>& state, const AppLocalizations& l10n);
    // The item's own label, else the label of a known id, else the id as it came, else "Other".
    static QString displayLabel(const TokenBreakdownItem& item, const AppLocalizations& l10n);
};

class PromptBreakdownViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool showsBreakdown READ showsBreakdown NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    // Roles label, tokens, heaviest; in the server's order.
    Q_PROPERTY(RowListModel* rows READ rows CONSTANT)
    Q_PROPERTY(bool showsWeekly READ showsWeekly NOTIFY changed)
    Q_PROPERTY(QString totalTurns READ totalTurns NOTIFY changed)
    Q_PROPERTY(QString primaryTurns READ primaryTurns NOTIFY changed)
    Q_PROPERTY(QString reserveTurns READ reserveTurns NOTIFY changed)
    Q_PROPERTY(QString averageDuration READ averageDuration NOTIFY changed)
public:
    explicit PromptBreakdownViewModel(QObject* parent = nullptr);

    QString phase() const { return m_content.phase; }
    QString errorText() const { return m_content.errorText; }
    bool showsBreakdown() const { return m_content.showsBreakdown; }
    QString totalText() const { return m_content.totalText; }
    RowListModel* rows() const { return m_rows; }
    bool showsWeekly() const { return m_content.showsWeekly; }
    QString totalTurns() const { return m_content.totalTurns; }
    QString primaryTurns() const { return m_content.primaryTurns; }
    QString reserveTurns() const { return m_content.reserveTurns; }
    QString averageDuration() const { return m_content.averageDuration; }

    // "Try again" after a failure: the only thing that reads the figures again.
    Q_INVOKABLE void retry();

Q_SIGNALS:
    void changed();

protected:
    void started() override;

private:
    void rebuild();

    std::shared_ptr<const AppLocalizations> m_l10n;
    di::AsyncValue<PromptBreakdownReport> m_state = di::AsyncValue<PromptBreakdownReport>::loading();
    PromptBreakdownContent m_content;
    RowListModel* m_rows;
};
