#include "features/assistant/data/local_assistant.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <QStringList>

#include <array>
#include <initializer_list>

namespace {

// Full case folding (ICU's default mapping, as Unicode's CaseFolding.txt with status C and F), so
// that capitals of every alphabet, Kazakh letters included, compare equal to the lower-case stems.
QString folded(const QString& text)
{
    icu::UnicodeString s(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
    s.foldCase(U_FOLD_CASE_DEFAULT);
    return QString(reinterpret_cast<const QChar*>(s.getBuffer()), s.length());
}

struct StemGroup {
    ContextCardKind kind;
    std::initializer_list<const char*> stems;   // UTF-8, lower case
};

// Tried in this order, which differs from the order of the card kinds on purpose: a message about
// overdue deals is about tasks first.
const std::array<StemGroup, 4> kStems{{
    {ContextCardKind::Attention, {"attention", "внимани", "важн", "срочн", "назар"}},
    {ContextCardKind::Tasks, {"task", "overdue", "задач", "просроч", "тапсырма", "мерзім"}},
    {ContextCardKind::Deals, {"deal", "lead", "sale", "сделк", "лид", "продаж", "мәміле"}},
    {ContextCardKind::Production, {"production", "order", "factory", "производств", "заказ", "өндіріс"}},
}};

}  // namespace

std::shared_ptr<LocalAssistant> LocalAssistant::shared()
{
    static const auto instance = std::make_shared<LocalAssistant>();
    return instance;
}

std::optional<ContextCardKind> LocalAssistant::cardFor(const QString& message)
{
    static const auto table = [] {
        QList<std::pair<ContextCardKind, QStringList>> out;
        for (const StemGroup& group : kStems) {
            QStringList stems;
            for (const char* stem : group.stems)
                stems << folded(QString::fromUtf8(stem));
            out.append({group.kind, stems});
        }
        return out;
    }();
    const QString text = folded(message);
    for (const auto& [kind, stems] : table) {
        for (const QString& stem : stems) {
            if (text.contains(stem))
                return kind;
        }
    }
    return std::nullopt;
}

QCoro::AsyncGenerator<AssistantEvent> LocalAssistant::send(QList<ChatMessage>, QString message)
{
    // Reads only the coroutine's own copy of the message: the instance may be shared, and holds nothing.
    AssistantEvent answer = AssistantDone{std::nullopt, cardFor(message)};
    co_yield answer;
}
