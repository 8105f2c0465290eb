#pragma once
// What the rows of the conversation show, decided in C++ for the QML components that lay them out:
// a message as the row map `ChatMessageView` reads, the lines of a proposed call's arguments, the
// counter of a context card, and the view models of the confirmation card and the context cards.
//
//   ChatMessageView { message: chat.rowOf(index) }        // a map from chatMessageRow
//   ConfirmationCard { }                                  // follows the pending calls and busy
//   ContextCard { kind: "deals" }                         // follows the dashboard summary

#include "core/di/container.h"
#include "core/json/json.h"
#include "core/presentation/view_model.h"
#include "features/assistant/domain/assistant_event.h"
#include "features/assistant/domain/chat_thread.h"
#include "features/dashboard/domain/dashboard_summary.h"

#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

// The map `ChatMessageView.message` reads: id, role ("user" | "assistant"), body, card (the kind's
// wire text or ""), failure (the kind's name or ""), unrecognised, fromFallback, external (a user-side
// message from someone else: a source other than the owner) and sourceLabel ("" when none).
QVariantMap chatMessageRow(const ChatMessage& message);

// One line under a proposed call: "name: value", or for a non-empty list the name with a colon and
// then one indented line per element (a map: its non-empty values joined by " · ").
struct ArgumentLine {
    QString text;
    bool indented = false;
    bool operator==(const ArgumentLine&) const = default;
};
QList<ArgumentLine> describeArgument(const QString& name, const Json& value);

// The figure of a context card: the summary's metric (attention: overdue tasks plus pending actions,
// those present); none without a summary or a figure.
std::optional<qint64> contextCardCount(ContextCardKind kind, const DashboardSummary* summary);

// The dashboard summary the context cards count from, and a preview's figures read as the dashboard
// reads its own: the dashboard feature's (joined in app/composition.cpp).
extern const di::Provider<di::AsyncValue<DashboardSummary>> contextCardSummaryProvider;
DashboardSummary contextCardSummaryOf(const Json& preview);

// The card of the tool calls waiting for the user's decision.
class ConfirmationCardViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool pending READ pending NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    // One entry per call, in order: {tool, lines: [{text, indented}]}.
    Q_PROPERTY(QVariantList calls READ calls NOTIFY changed)
    // Developer gallery and component tests: {calls: "<the calls as the server sends them, JSON
    // text>", busy: bool} instead of the container's state. Read when the component is complete.
    Q_PROPERTY(QVariantMap preview READ preview WRITE setPreview NOTIFY previewChanged)
public:
    explicit ConfirmationCardViewModel(QObject* parent = nullptr);

    bool pending() const { return m_pending.has_value(); }
    bool busy() const { return m_busy; }
    QVariantList calls() const;
    QVariantMap preview() const { return m_preview; }
    void setPreview(const QVariantMap& preview);

    // Neither waits for nor shows the outcome: an approval's answer arrives as a new reply.
    Q_INVOKABLE void approve();
    Q_INVOKABLE void reject();

Q_SIGNALS:
    void changed();
    void previewChanged();
    // A preview's buttons (no container): which one was pressed.
    void previewDecided(bool approved);

protected:
    void started() override;

private:
    std::optional<AssistantNeedsConfirmation> m_pending;
    bool m_busy = false;
    QVariantMap m_preview;
};

// The card of one dashboard figure under a reply, and where it leads.
class ContextCardViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // "attention", "deals", "tasks" or "production".
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY changed)
    // The figure, or undefined (shown as a dash).
    Q_PROPERTY(QVariant count READ count NOTIFY changed)
    // Developer gallery and component tests: {metrics: {name: value}} as the server sends them,
    // instead of the dashboard's summary; {} for none loaded. Read when the component is complete.
    Q_PROPERTY(QVariantMap preview READ preview WRITE setPreview NOTIFY previewChanged)
public:
    explicit ContextCardViewModel(QObject* parent = nullptr);

    QString kind() const;
    void setKind(const QString& kind);
    QVariant count() const;
    QVariantMap preview() const { return m_preview; }
    void setPreview(const QVariantMap& preview);

    // Attention and production push their screens; deals and tasks show their branch as the user
    // left it.
    Q_INVOKABLE void open();

Q_SIGNALS:
    void changed();
    void previewChanged();

protected:
    void started() override;

private:
    ContextCardKind m_kind = ContextCardKind::Attention;
    std::optional<DashboardSummary> m_summary;
    QVariantMap m_preview;
};
