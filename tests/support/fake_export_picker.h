#pragma once
// An export picker for tests: each pick takes the next scripted outcome (a file, a cancel, or a
// failure) and counts the picks.

#include "features/bazis/application/export_picker.h"

#include <deque>
#include <exception>
#include <variant>

namespace testing {

class FakeExportPicker : public ExportPicker {
public:
    using Outcome = std::variant<std::optional<PickedExport>, std::exception_ptr>;

    void next(PickedExport file) { m_outcomes.push_back(std::optional<PickedExport>(std::move(file))); }
    void nextCancel() { m_outcomes.push_back(std::optional<PickedExport>()); }
    template <class E>
    void nextFailure(E failure) { m_outcomes.push_back(std::make_exception_ptr(std::move(failure))); }
    int picks() const { return m_picks; }

    // No outcome scripted: the user cancelled.
    QCoro::Task<std::optional<PickedExport>> pickExport() override
    {
        ++m_picks;
        if (m_outcomes.empty())
            co_return std::nullopt;
        Outcome outcome = std::move(m_outcomes.front());
        m_outcomes.pop_front();
        if (auto* failure = std::get_if<std::exception_ptr>(&outcome))
            std::rethrow_exception(*failure);
        co_return std::get<std::optional<PickedExport>>(outcome);
    }

private:
    std::deque<Outcome> m_outcomes;
    int m_picks = 0;
};

}  // namespace testing
