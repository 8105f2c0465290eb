#include "core/json/json.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace json {

std::optional<Json> parse(const QByteArray& text)
{
    Json value = Json::parse(text.constBegin(), text.constEnd(), nullptr, false);
    if (value.is_discarded())
        return std::nullopt;
    return value;
}

std::optional<Json> parse(const QString& text) { return parse(text.toUtf8()); }

QString realText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Shortest round-trip digits, then laid out as JavaScript's Number#toString does:
    // plain notation for 1e-7 <= |x| < 1e21, exponent form beyond.
    char buf[64];
    int precision = 1;
    for (; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision - 1, value);
        if (std::strtod(buf, nullptr) == value)
            break;
    }
    QString sci = QString::fromLatin1(buf);  // d.ddde±XX
    const int ePos = sci.indexOf(QLatin1Char('e'));
    QString mantissa = sci.left(ePos);
    const int exponent = sci.mid(ePos + 1).toInt();
    const bool negative = mantissa.startsWith(QLatin1Char('-'));
    if (negative)
        mantissa.remove(0, 1);
    QString digits = mantissa;
    digits.remove(QLatin1Char('.'));
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    const int k = digits.size();
    const int n = exponent + 1;  // position of the decimal point relative to the digits
    QString out;
    if (k <= n && n <= 21) {
        out = digits + QString(n - k, QLatin1Char('0')) + QStringLiteral(".0");
    } else if (0 < n && n <= 21) {
        out = digits.left(n) + QLatin1Char('.') + digits.mid(n);
    } else if (-6 < n && n <= 0) {
        out = QStringLiteral("0.") + QString(-n, QLatin1Char('0')) + digits;
    } else {
        const int e = n - 1;
        const QString sign = e < 0 ? QStringLiteral("-") : QStringLiteral("+");
        out = digits.left(1);
        if (k > 1)
            out += QLatin1Char('.') + digits.mid(1);
        out += QLatin1Char('e') + sign + QString::number(std::abs(e));
    }
    if (value == 0 && std::signbit(value))
        return QStringLiteral("-0.0");
    return negative ? QLatin1Char('-') + out : out;
}

namespace {

void dumpInto(const Json& value, std::string& out)
{
    switch (value.type()) {
    case Json::value_t::number_float:
        out += realText(value.get<double>()).toStdString();
        return;
    case Json::value_t::array: {
        out += '[';
        bool first = true;
        for (const auto& element : value) {
            if (!first)
                out += ',';
            first = false;
            dumpInto(element, out);
        }
        out += ']';
        return;
    }
    case Json::value_t::object: {
        out += '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!first)
                out += ',';
            first = false;
            out += Json(it.key()).dump();
            out += ':';
            dumpInto(it.value(), out);
        }
        out += '}';
        return;
    }
    default:
        out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

}  // namespace

QByteArray dump(const Json& value)
{
    std::string out;
    dumpInto(value, out);
    return QByteArray::fromStdString(out);
}

QString dumpText(const Json& value) { return QString::fromUtf8(dump(value)); }

QString textForm(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
        return QStringLiteral("null");
    case Json::value_t::string:
        return QString::fromStdString(value.get<std::string>());
    case Json::value_t::boolean:
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case Json::value_t::number_integer:
        return QString::number(value.get<qint64>());
    case Json::value_t::number_unsigned:
        return QString::number(value.get<quint64>());
    case Json::value_t::number_float:
        return realText(value.get<double>());
    case Json::value_t::array: {
        QStringList parts;
        for (const auto& element : value)
            parts << textForm(element);
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    case Json::value_t::object: {
        QStringList parts;
        for (auto it = value.begin(); it != value.end(); ++it)
            parts << QString::fromStdString(it.key()) + QStringLiteral(": ") + textForm(it.value());
        return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    case Json::value_t::binary:
        return {};
    }
    return {};
}

const Json* member(const Json& object, std::string_view key)
{
    if (!object.is_object())
        return nullptr;
    auto it = object.find(std::string(key));
    return it == object.end() ? nullptr : &*it;
}

std::optional<QString> asText(const Json& value)
{
    QString s;
    if (value.is_string())
        s = QString::fromStdString(value.get<std::string>());
    else if (value.is_number() || value.is_boolean())
        s = textForm(value);
    else
        return std::nullopt;
    s = s.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    return s;
}

std::optional<double> asNumber(const Json& value)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_string()) {
        bool ok = false;
        const double d = QString::fromStdString(value.get<std::string>()).trimmed().toDouble(&ok);
        if (ok && std::isfinite(d))
            return d;
    }
    return std::nullopt;
}

std::optional<bool> asFlag(const Json& value, bool withWords)
{
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number())
        return value.get<double>() != 0;
    if (value.is_string()) {
        const QString s = QString::fromStdString(value.get<std::string>()).trimmed().toLower();
        if (s == QLatin1String("1"))
            return true;
        if (withWords) {
            if (s == QLatin1String("true") || s == QLatin1String("yes"))
                return true;
            if (s == QLatin1String("false") || s == QLatin1String("no") || s == QLatin1String("0"))
                return false;
        }
        if (s == QLatin1String("0"))
            return false;
        return withWords ? std::nullopt : std::optional<bool>(false);
    }
    return std::nullopt;
}

std::optional<QString> text(const Json& object, std::string_view key)
{
    const Json* v = member(object, key);
    return v ? asText(*v) : std::nullopt;
}

std::optional<QString> stringText(const Json& object, std::string_view key)
{
    const Json* value = member(object, key);
    if (!value || !value->is_string())
        return std::nullopt;
    const QString out = QString::fromStdString(value->get<std::string>()).trimmed();
    if (out.isEmpty())
        return std::nullopt;
    return out;
}

const Json& payloadOf(const Json& answer)
{
    if (answer.is_object()) {
        const auto message = answer.find("message");
        if (message != answer.end() && !message->is_null())
            return *message;
    }
    return answer;
}

std::optional<QString> textOf(const Json& object, std::initializer_list<std::string_view> keys)
{
    for (auto key : keys)
        if (auto t = text(object, key))
            return t;
    return std::nullopt;
}

std::optional<double> number(const Json& object, std::string_view key)
{
    const Json* v = member(object, key);
    return v ? asNumber(*v) : std::nullopt;
}

std::optional<qint64> integer(const Json& object, std::string_view key)
{
    const Json* v = member(object, key);
    if (!v)
        return std::nullopt;
    if (v->is_number_integer() || v->is_number_unsigned())
        return v->get<qint64>();
    if (v->is_number_float()) {
        const double d = v->get<double>();
        if (std::isfinite(d) && std::floor(d) == d)
            return static_cast<qint64>(d);
        return std::nullopt;
    }
    if (v->is_string()) {
        bool ok = false;
        const qint64 i = QString::fromStdString(v->get<std::string>()).trimmed().toLongLong(&ok);
        if (ok)
            return i;
    }
    return std::nullopt;
}

std::optional<bool> flag(const Json& object, std::string_view key, bool withWords)
{
    const Json* v = member(object, key);
    return v ? asFlag(*v, withWords) : std::nullopt;
}

std::optional<QDateTime> parseDateTime(const QString& raw)
{
    static const QRegularExpression re(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d+))?)?)?\s*(Z|[+-]\d{2}(?::?\d{2})?)?$)"));
    const auto m = re.match(raw.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    int ms = 0;
    if (!m.captured(7).isEmpty())
        ms = (m.captured(7) + QStringLiteral("00")).left(3).toInt();
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), ms);
    if (!time.isValid())
        return std::nullopt;
    const QString zone = m.captured(8);
    if (zone.isEmpty())
        return QDateTime(date, time, Qt::LocalTime);
    if (zone == QLatin1String("Z"))
        return QDateTime(date, time, Qt::UTC);
    QString digits = zone.mid(1);
    digits.remove(QLatin1Char(':'));
    const int hours = digits.left(2).toInt();
    const int minutes = digits.size() > 2 ? digits.mid(2, 2).toInt() : 0;
    const int offset = (hours * 3600 + minutes * 60) * (zone.startsWith(QLatin1Char('-')) ? -1 : 1);
    return QDateTime(date, time, QTimeZone(offset));
}

std::optional<QDateTime> dateTime(const Json& object, std::string_view key)
{
    auto t = text(object, key);
    return t ? parseDateTime(*t) : std::nullopt;
}

QStringList textList(const Json& object, std::string_view key)
{
    QStringList out;
    const Json* v = member(object, key);
    if (!v || !v->is_array())
        return out;
    for (const auto& element : *v)
        if (element.is_string())
            out << QString::fromStdString(element.get<std::string>());
    return out;
}

}  // namespace json
