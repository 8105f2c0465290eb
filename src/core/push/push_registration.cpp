#include "core/push/push_registration.h"

namespace {
class NoPushRegistration final : public PushRegistration {
public:
    QCoro::Task<void> withdrawNow() override { co_return; }
};
}  // namespace

const di::Provider<std::shared_ptr<PushRegistration>> pushRegistrationProvider(
    QStringLiteral("pushRegistrationProvider"),
    [](di::Ref) -> std::shared_ptr<PushRegistration> { return std::make_shared<NoPushRegistration>(); });
