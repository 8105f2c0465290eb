#pragma once
// What the quality-check card shows, decided from the controller's state in the active language,
// and the view model that follows the controller for the card.
//
//   AssistantCheckViewModel { id: check }            // watches assistantCheckControllerProvider
//   AppButton { enabled: !check.busy; onClicked: check.run() }

#include "core/presentation/row_list_model.h"
#include "core/presentation/view_model.h"
#include "features/ai_settings/domain/assistant_check_report.h"

#include <QList>
#include <QVariantMap>
#include <memory>

class AppLocalizations;

struct AssistantCheckCardContent {
    // What stands under the header: "error" (the run or a read failed), "failed" (the server
    // reports a failed run), "results" (rows and footer), "notRun" (the explanation), "timedOut"
    // (the notice, then rows and footer when there are scenarios) or "none" (a first run going on).
    enum class Body { none, error, failed, results, notRun, timedOut };

    struct Row {
        QString name;
        bool passed = false;
        // The duration of a passed row ("1.5 s") or the reason of a failed one ("— Wrong price").
        QString detail;
        bool operator==(const Row&) const = default;
    };

    bool running = false;
    bool busy = false;
    Body body = Body::none;
    QString errorText;
    QList<Row> rows;
    bool showsResults = false;
    QString passedText;
    QString lastRunText;

    bool operator==(const AssistantCheckCardContent&) const = default;

    static AssistantCheckCardContent of(const di::AsyncValue<AssistantCheckReport>& state, const AppLocalizations& l10n);
    static QString bodyName(Body body);
};

class AssistantCheckViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool running READ running NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString body READ body NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // Roles name, passed, detail, in the server's order.
    Q_PROPERTY(RowListModel* rows READ rows CONSTANT)
    Q_PROPERTY(bool showsResults READ showsResults NOTIFY changed)
    Q_PROPERTY(QString passedText READ passedText NOTIFY changed)
    Q_PROPERTY(QString lastRunText READ lastRunText NOTIFY changed)
    // Developer gallery and component tests: a fixed state instead of the controller's, given as
    // {state: "data" | "loading" | "error", report: <a report as the server writes it>,
    //  timedOut: bool, error: "text"}. Read once, when the component is complete.
    Q_PROPERTY(QVariantMap preview READ preview WRITE setPreview NOTIFY previewChanged)
public:
    explicit AssistantCheckViewModel(QObject* parent = nullptr);

    bool running() const { return m_content.running; }
    bool busy() const { return m_content.busy; }
    QString body() const { return AssistantCheckCardContent::bodyName(m_content.body); }
    QString errorText() const { return m_content.errorText; }
    RowListModel* rows() const { return m_rows; }
    bool showsResults() const { return m_content.showsResults; }
    QString passedText() const { return m_content.passedText; }
    QString lastRunText() const { return m_content.lastRunText; }
    QVariantMap preview() const { return m_preview; }
    void setPreview(const QVariantMap& preview);

    // Starts a run; a preview only shows itself as running.
    Q_INVOKABLE void run();

Q_SIGNALS:
    void changed();
    void previewChanged();

protected:
    void started() override;

private:
    void rebuild();

    std::shared_ptr<const AppLocalizations> m_l10n;
    di::AsyncValue<AssistantCheckReport> m_state = di::AsyncValue<AssistantCheckReport>::loading();
    AssistantCheckCardContent m_content;
    QVariantMap m_preview;
    RowListModel* m_rows;
    bool m_following = false;
};
