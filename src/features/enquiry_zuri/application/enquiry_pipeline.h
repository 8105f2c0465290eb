#pragma once
// The reads of the enquiry flow as the screen watches them: the recent captures, and one capture's
// pipeline with the step it has reached.
//
//   auto pipeline = co_await container.future(enquiryPipelineProvider(QStringLiteral("CAP-2026-00004")));
//   if (pipeline.step == EnquiryZuriStep::measurement) ...

#include "core/di/container.h"
#include "features/enquiry_zuri/data/enquiry_zuri_repository.h"
#include "features/enquiry_zuri/domain/capture_summary.h"
#include "features/enquiry_zuri/domain/enquiry_zuri_pipeline_data.h"

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>

// Reads the capture, then (when it has an enquiry) the enquiry, its measurement comment, its newest
// quotation and the order made from that, one after the other. Only a failure to read the capture
// is a failure; a later read that fails ends the reading there and leaves a shorter pipeline.
QCoro::Task<EnquiryZuriPipelineData> loadEnquiryPipeline(std::shared_ptr<EnquiryZuriRepository> repository,
                                                         QString capture);

// The step a pipeline has reached: an order or a proposal -> order; a measurement -> proposal; an
// enquiry -> measurement; else enquiry.
EnquiryZuriStep currentStep(const EnquiryZuriPipelineData& pipeline);

// The 20 newest captures; released when no screen watches them.
extern const di::FutureProvider<QList<CaptureSummary>> recentCapturesProvider;
// One capture's pipeline, keyed by the capture's name; released when no screen watches it.
extern const di::Family<di::FutureProvider<EnquiryZuriPipelineData>, QString> enquiryPipelineProvider;
