#pragma once
// Turns the contact data of a CRM record into an address the desktop opens: a call, a WhatsApp
// chat, a mail, a web site. Only tel, mailto and http(s) addresses are ever handed on, so text
// stored on a record cannot make the desktop run anything else.

#include "core/contact/url_launcher.h"
#include "core/presentation/view_model.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <optional>

class ContactActions {
public:
    // The messenger's public short-link service for opening a chat by number.
    static inline const QString whatsAppHost = QStringLiteral("wa.me");

    // Each opens the address made from the record's text; false when the text gives no address or
    // nothing opened it. A phone number or an e-mail address holding "?", "&", "#" or a line break
    // gives no address at all.
    static bool call(const std::optional<QString>& number, UrlLauncher& launcher);
    static bool whatsApp(const std::optional<QString>& number, UrlLauncher& launcher);
    static bool email(const std::optional<QString>& address, UrlLauncher& launcher);
    static bool openWebsite(const std::optional<QString>& address, UrlLauncher& launcher);

    // "+" (when the text began with one) followed by the digits; none without digits.
    static std::optional<QString> normaliseNumber(const std::optional<QString>& text);

    static std::optional<QUrl> phoneUri(const std::optional<QString>& number);
    static std::optional<QUrl> whatsAppUri(const std::optional<QString>& number);
    static std::optional<QUrl> emailUri(const std::optional<QString>& address);
    static std::optional<QUrl> websiteUri(const std::optional<QString>& address);

private:
    static bool launch(const std::optional<QUrl>& url, UrlLauncher& launcher);
};

// The contact buttons' way in from QML: `ContactLauncher { id: contact }` then
// `contact.call(lead.mobileNo)`. Uses the container's launcher.
class ContactLauncher : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit ContactLauncher(QObject* parent = nullptr);

    // Each takes the record's text (absent values arrive as null or undefined).
    Q_INVOKABLE bool call(const QVariant& number);
    Q_INVOKABLE bool whatsApp(const QVariant& number);
    Q_INVOKABLE bool email(const QVariant& address);
    Q_INVOKABLE bool openWebsite(const QVariant& address);

private:
    std::shared_ptr<UrlLauncher> launcher() const;
};
