/*
 * Turns the state of the memory provider into what the screen binds to, and sends the user's
 * changes back. Every state passes through `apply`, which rebuilds both row lists, the phase, the
 * error and the lookup of facts by name. The three changes share one path, `change`, which takes
 * the fact from that lookup and runs the matching action. No row is edited here: a change becomes
 * visible when the provider's next state arrives.
 */
#include "features/memory/presentation/memory_view_model.h"

#include "core/api/frappe_exception.h"
#include "core/design/widgets/app_feedback.h"
#include "core/logging/log_categories.h"
#include "features/memory/application/memory_actions.h"
#include "features/memory/application/memory_controller.h"

#include <QPointer>

// Both models are children of this object, which deletes them. Their role names must match the
// keys of the maps built in `apply`.
MemoryViewModel::MemoryViewModel(QObject* parent)
    : ViewModel(logAssistant, parent),
      m_company(new RowListModel({"name", "text", "confirmed", "sourceLabel", "company"}, this)),
      m_user(new RowListModel({"name", "text", "confirmed", "sourceLabel", "company"}, this))
{
}

void MemoryViewModel::started()
{
    // Capturing `this` relies on the base class to end the following with the view model.
    follow(memoryControllerProvider, [this](const di::AsyncValue<QList<MemoryFact>>& next) { apply(next); });
}

void MemoryViewModel::apply(const di::AsyncValue<QList<MemoryFact>>& state)
{
    // A reload shows the placeholder; an answer without facts is the empty state.
    const QString phase = AsyncState::decide({.loading = state.isLoading(), .hasValue = !state.isLoading(),
                                              .hasError = state.hasError(),
                                              .empty = !state.value() || state.value()->isEmpty()});

    QList<QVariantMap> company;
    QList<QVariantMap> user;
    // The lookup is filled only in the "content" phase, so during a reload, when no rows are
    // shown, `change` finds no fact and sends nothing.
    m_facts.clear();
    if (phase == QLatin1String("content")) {
        for (const MemoryFact& fact : *state.value()) {
            // Two facts with the same name both get a row, but the lookup keeps the later one, and
            // that is the one a change works on.
            m_facts.insert(fact.name, fact);
            const bool isCompany = fact.scope == MemoryScope::company;
            (isCompany ? company : user)
                .append(QVariantMap{{QStringLiteral("name"), fact.name},
                                    {QStringLiteral("text"), fact.text},
                                    {QStringLiteral("confirmed"), fact.confirmed},
                                    {QStringLiteral("sourceLabel"), fact.sourceLabel},
                                    {QStringLiteral("company"), isCompany}});
        }
    }
    m_company->setRows(std::move(company));
    m_user->setRows(std::move(user));
    m_phase = phase;
    m_error = state.hasError() ? errorText(state.error()) : QString();
    m_errorKind = state.hasError() ? AsyncState::kindName(state.error()) : QString();
    // Emitted after every field is set, so a binding that reads several of them sees one
    // consistent state.
    Q_EMIT changed();
}

void MemoryViewModel::refresh()
{
    launch("Memory not read again", [](di::Container& c) -> QCoro::Task<void> {
        const auto controller = c.notifier(memoryControllerProvider);
        co_await controller->refresh();
    });
}

void MemoryViewModel::confirm(const QString& name)
{
    change(name, Change::confirm);
}

void MemoryViewModel::update(const QString& name, const QString& text)
{
    change(name, Change::update, text);
}

void MemoryViewModel::remove(const QString& name)
{
    change(name, Change::remove);
}

void MemoryViewModel::change(const QString& name, Change kind, const QString& text)
{
    // One change per fact at a time: a second tap while the first is on its way is dropped, and so
    // is a name not in the list shown.
    if (m_busy.contains(name) || !m_facts.contains(name) || !container())
        return;
    // A copy, because `apply` may clear the lookup while the server is answering.
    const MemoryFact fact = m_facts.value(name);
    // An unchanged text sends nothing, so the card need not turn busy for it.
    if (kind == Change::update && text.trimmed() == fact.text)
        return;
    // The screen may be closed before the answer comes. The work then still runs to its end, and
    // only the notice is skipped, since `self` has become null.
    QPointer<MemoryViewModel> self(this);
    auto work = [self, fact, kind, text](di::Container& c) -> QCoro::Task<void> {
        const auto tell = [self](const MemoryNotice& notice) {
            if (!self)
                return;
            Q_EMIT self->told(notice.text, notice.failed);
            AppFeedback::showDone(self, notice.text);
        };
        QPointer<di::Container> container(&c);
        switch (kind) {
        case Change::confirm: co_await MemoryActions::confirm(container, fact, tell); break;
        case Change::update: co_await MemoryActions::update(container, fact, text, tell); break;
        case Change::remove: co_await MemoryActions::remove(container, fact, tell); break;
        }
    };
    // The name is the key in `m_busy` that the guard above tests, so other facts can still be
    // changed meanwhile.
    launchKeyedAction("Fact not changed", m_busy, name, [this] { Q_EMIT busyChanged(); }, std::move(work));
}
