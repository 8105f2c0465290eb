#include "features/company_details/application/company_details_controller.h"

#include <QPointer>

constinit const di::FutureProvider<CompanyDetails> companyDetailsProvider(
    u"companyDetailsProvider",
    [](di::Ref ref) { return ref.watch(companyDetailsRepositoryProvider)->fetch(); }, di::Lifetime::AutoDispose);

QCoro::Task<std::optional<CompanyDetails>> CompanyDetailsController::build(di::Ref)
{
    co_return std::nullopt;
}

QCoro::Task<CompanyDetails> CompanyDetailsController::save(CompanyDetails details)
{
    using State = di::AsyncValue<std::optional<CompanyDetails>>;
    // Kept alive across the call; a controller replaced meanwhile no longer speaks for the provider.
    const auto self = shared_from_this();
    QPointer<di::Container> container = this->container();
    setState(State::loading());
    try {
        // Read, not watched: the repository of the session as it is at the moment of sending.
        const std::shared_ptr<CompanyDetailsRepository> repository = ref().read(companyDetailsRepositoryProvider);
        auto saving = repository->save(std::move(details));
        const CompanyDetails stored = co_await std::move(saving);
        self->setState(State::data(stored));
        if (container)
            container->invalidate(companyDetailsProvider);
        co_return stored;
    } catch (...) {
        self->setState(State::error(std::current_exception()));
        throw;
    }
}

constinit const di::AsyncNotifierProvider<CompanyDetailsController> companyDetailsControllerProvider(
    u"companyDetailsControllerProvider",
    [](di::Ref) { return std::make_shared<CompanyDetailsController>(); });
