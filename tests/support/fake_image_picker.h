#pragma once
// A platform image picker for tests: each pick takes the next scripted outcome (images, a cancel,
// or a platform failure) and remembers how it was asked.

#include "features/enquiry_zuri/application/image_picker_service.h"

#include <QList>
#include <deque>
#include <variant>

namespace testing {

class FakePlatformImagePicker : public PlatformImagePicker {
public:
    using Outcome = std::variant<QList<PickedImage>, PlatformPickerFailure>;

    struct Call {
        bool camera = false;
        int imageQuality = 0;
        Camera preferred = Camera::rear;
    };

    void next(Outcome outcome) { m_outcomes.push_back(std::move(outcome)); }
    void setHasCamera(bool has) { m_hasCamera = has; }
    bool hasCamera() const override { return m_hasCamera; }
    const QList<Call>& calls() const { return m_calls; }

    QCoro::Task<QList<PickedImage>> pickMultiImage(int imageQuality) override
    {
        m_calls.append(Call{false, imageQuality, Camera::rear});
        co_return take();
    }
    QCoro::Task<std::optional<PickedImage>> pickFromCamera(int imageQuality, Camera camera) override
    {
        m_calls.append(Call{true, imageQuality, camera});
        const QList<PickedImage> images = take();
        co_return images.isEmpty() ? std::nullopt : std::optional<PickedImage>(images.first());
    }

private:
    // No outcome scripted: the user cancelled.
    QList<PickedImage> take()
    {
        if (m_outcomes.empty())
            return {};
        Outcome outcome = std::move(m_outcomes.front());
        m_outcomes.pop_front();
        if (auto* failure = std::get_if<PlatformPickerFailure>(&outcome))
            throw *failure;
        return std::get<QList<PickedImage>>(outcome);
    }

    std::deque<Outcome> m_outcomes;
    QList<Call> m_calls;
    bool m_hasCamera = true;
};

}  // namespace testing
