#pragma once
// The open conversation as the chat screen shows it: one row per message, then the proposal waiting
// for a decision, then the typing line while a turn runs; whether the local assistant answers; and
// sending (the screen scrolls to the end when the turn has ended).

#include "core/presentation/row_list_model.h"
#include "core/presentation/view_model.h"

#include <QtQml/qqmlregistration.h>

struct ChatMessage;

class ChatViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // Roles: kind ("message", "confirmation" or "typing"), key (stable per row), messageId, role
    // ("user" or "assistant"), body, card (a context card's wire name or ""), failure (a failure's
    // name or ""), unrecognised, fromFallback, source (a source's wire name or ""), sourceLabel,
    // activity (the running tool, "" for none; typing rows only), hasActivity, message (the map
    // ChatMessageView shows).
    Q_PROPERTY(RowListModel* rows READ rows CONSTANT)
    Q_PROPERTY(bool hasMessages READ hasMessages NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool remote READ remote NOTIFY changed)
public:
    explicit ChatViewModel(QObject* parent = nullptr);

    RowListModel* rows() const { return m_rows; }
    bool hasMessages() const { return m_hasMessages; }
    bool busy() const { return m_busy; }
    bool remote() const { return m_remote; }

    // Hands the text on as typed (the turn trims it); `turnEnded` follows a turn that ended without an
    // error of its own.
    Q_INVOKABLE void send(const QString& text);

    static QVariantMap messageRow(const ChatMessage& message);

Q_SIGNALS:
    void changed();
    void turnEnded();

protected:
    void started() override;

private:
    void rebuild();

    bool m_available = false;
    bool m_hasMessages = false;
    bool m_busy = false;
    bool m_remote = false;
    RowListModel* m_rows;
};
