#pragma once
// The company details screen's read, and the save that refreshes it.
//
//   const CompanyDetails stored = co_await container.notifier(companyDetailsControllerProvider)->save(details);

#include "core/di/container.h"
#include "features/company_details/data/company_details_repository.h"

#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

// The company's requisites. Released once nothing watches it (the company details screen is its
// only watcher), so every opening of the screen reads them anew; a successful save invalidates it.
extern const di::FutureProvider<CompanyDetails> companyDetailsProvider;

// Keeps the last save's outcome: no record before the first, loading while one runs, then the
// stored record or the failure. The screen shows its own busy flag and failure text, not this.
class CompanyDetailsController : public di::AsyncNotifier<std::optional<CompanyDetails>>,
                                 public std::enable_shared_from_this<CompanyDetailsController> {
public:
    QCoro::Task<std::optional<CompanyDetails>> build(di::Ref ref) override;

    // Sends the record through the session's repository. On success the read is invalidated and
    // the stored record returned; a failure is both the state and thrown to the caller unchanged.
    QCoro::Task<CompanyDetails> save(CompanyDetails details);
};

extern const di::AsyncNotifierProvider<CompanyDetailsController> companyDetailsControllerProvider;
