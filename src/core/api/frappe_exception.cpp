/*
 * Turns a failed HTTP exchange into a typed failure, and a stored exception back into a kind or a
 * text. `raiseFrom` goes through `fromTransportError`, which looks at the transport error's type
 * first, then at the status, and fills in text and code from the decoded body. The body readers
 * answer nullopt for anything they cannot use, so a fixed text per kind takes over. No state is
 * kept between calls.
 */
#include "core/api/frappe_exception.h"

#include "core/api/strip_html.h"
#include "core/api/transport_error.h"

#include <QRegularExpression>

namespace {

// Removes markup tags and trims; entities and inner white space stay as the server wrote them.
QString _stripHtml(const QString& text)
{
    // A "<" with no ">" after it is not matched and stays in the text; "<b>Rate</b> &amp; tax "
    // becomes "Rate &amp; tax".
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    return QString(text).remove(tag).trimmed();
}

}  // namespace

QString FrappeException::defaultText(Kind kind)
{
    switch (kind) {
    case Kind::Network: return QStringLiteral("No connection to the server.");
    case Kind::Auth: return QStringLiteral("Your session has expired.");
    case Kind::Validation: return QStringLiteral("That could not be saved.");
    case Kind::Permission: return QStringLiteral("You don't have access to this.");
    case Kind::NotFound: return QStringLiteral("Not found.");
    case Kind::Conflict: return QStringLiteral("This record changed while you were editing it.");
    case Kind::Server: return QStringLiteral("Something went wrong.");
    }
    return QStringLiteral("Something went wrong.");
}

std::optional<FrappeException::Kind> frappeKindOf(const std::exception_ptr& error)
{
    // Rethrowing a null exception_ptr is undefined behaviour, so this test must come first.
    if (!error)
        return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const FrappeException& e) {
        return e.kind();
    } catch (...) {
        return std::nullopt;
    }
}

QString errorText(const std::exception_ptr& error)
{
    if (!error)
        return {};
    // The type inside an exception_ptr can only be examined by rethrowing it. FrappeException
    // derives from std::exception, so its handler must stay first or its text would come out
    // without being made plain.
    try {
        std::rethrow_exception(error);
    } catch (const FrappeException& e) {
        // The message keeps what the server wrote (callers compare it); what is shown or logged
        // carries no exception class, markup or character reference.
        return plainServerText(e.message());
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Something went wrong.");
    }
}

std::optional<QString> FrappeException::extractServerMessage(const Json& body)
{
    if (!body.is_object())
        return std::nullopt;
    const auto messages = body.find("_server_messages");
    // `get_ref` throws on another JSON type, so the `is_string` test has to precede it. Once this
    // text is non-empty, `exception` is no longer consulted, even when the list yields nothing.
    if (messages != body.end() && messages->is_string() && !messages->get_ref<const std::string&>().empty()) {
        // A JSON text of a list of JSON texts, each usually an object with a `message`.
        const auto list = json::parse(QByteArray::fromStdString(messages->get<std::string>()));
        if (!list || !list->is_array() || list->empty())
            return std::nullopt;
        QStringList texts;
        for (const Json& element : *list) {
            if (!element.is_string())
                continue;
            const QString raw = QString::fromStdString(element.get<std::string>());
            const auto inner = json::parse(raw);
            // An element that is not JSON itself counts as the message. One that parses to
            // something other than an object, such as "5", adds nothing, nor does an object
            // without a text `message`.
            if (!inner) {
                texts << _stripHtml(raw);
                continue;
            }
            if (inner->is_object()) {
                const auto message = inner->find("message");
                if (message != inner->end() && message->is_string())
                    texts << _stripHtml(QString::fromStdString(message->get<std::string>()));
            }
        }
        if (texts.isEmpty())
            return std::nullopt;
        return texts.join(QLatin1Char('\n'));
    }
    const auto exception = body.find("exception");
    if (exception != body.end() && exception->is_string() && !exception->get_ref<const std::string&>().empty())
        return QString::fromStdString(exception->get<std::string>());
    return std::nullopt;
}

std::optional<QString> FrappeException::extractCode(const Json& body)
{
    if (!body.is_object())
        return std::nullopt;
    const auto code = body.find("ai_error_code");
    if (code != body.end() && code->is_string() && !code->get_ref<const std::string&>().empty())
        return QString::fromStdString(code->get<std::string>());
    return std::nullopt;
}

std::unique_ptr<FrappeException> FrappeException::fromTransportError(const TransportError& error)
{
    using Type = TransportError::Type;
    // These four types end here without a look at status or body. Every other type goes on, and
    // without a status it becomes 0 below and ends as a ServerFailure, as a 500 does.
    switch (error.type()) {
    case Type::ConnectionTimeout:
    case Type::SendTimeout:
    case Type::ReceiveTimeout:
    case Type::ConnectionError:
        return std::make_unique<NetworkFailure>();
    default:
        break;
    }
    const std::optional<int> status = error.statusCode();
    // A null Json that outlives the call, so `body` can be a reference even when there is no
    // response; both extractors return nullopt for it.
    static const Json none;
    const Json& body = error.response() ? error.response()->data : none;
    const std::optional<QString> text = extractServerMessage(body);
    const std::optional<QString> code = extractCode(body);
    const auto or_ = [&](Kind kind) { return text.value_or(defaultText(kind)); };
    // NotFound and Conflict take the server's text but not its code; a 417 with no usable message
    // reads "That could not be saved."
    switch (status.value_or(0)) {
    case 400:
    case 417: return std::make_unique<ValidationFailure>(or_(Kind::Validation), code);
    case 401: return std::make_unique<AuthFailure>();
    case 403: return std::make_unique<PermissionFailure>(or_(Kind::Permission), code);
    case 404: return std::make_unique<NotFoundFailure>(or_(Kind::NotFound));
    case 409: return std::make_unique<ConflictFailure>(or_(Kind::Conflict));
    default: return std::make_unique<ServerFailure>(or_(Kind::Server), code);
    }
}

void FrappeException::raiseFrom(const TransportError& error)
{
    // `raise` throws a copy, so the failure held by the temporary pointer may be destroyed while
    // the stack unwinds.
    fromTransportError(error)->raise();
    Q_UNREACHABLE();
}
