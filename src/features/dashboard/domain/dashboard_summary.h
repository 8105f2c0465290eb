#pragma once
// The home dashboard's figures: named counters and the things that need the user now, as one server
// method returns them. The assistant's cards and its local mode read the counters too.

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

enum class AttentionKind { PendingAction, OverdueTask };

// Exact match of the wire text ("pending_action", "overdue_task"); anything else is none.
std::optional<AttentionKind> attentionKindFromWire(const std::optional<QString>& text);
QString wireOf(AttentionKind kind);

struct AttentionItem {
    AttentionKind kind = AttentionKind::PendingAction;
    QString name;                       // the server's document name, in its text form
    QString title;                      // as sent, not trimmed
    std::optional<QString> subtitle;    // trimmed; none when blank
    std::optional<QDateTime> due;
};

// No value equality: two reads of the same figures are two answers.
struct DashboardSummary {
    using Metric = std::pair<QString, std::optional<qint64>>;

    QList<Metric> metrics;              // in the order the server sent them; none: not an integer
    QList<AttentionItem> attention;     // in the order the server sent them

    // The counter under `key`; none when the key is missing or its value was not an integer. None is
    // the absence of a figure (a dash on screen), never zero.
    std::optional<qint64> operator[](const QString& key) const;
};
