#pragma once
// The state of the Bazis import screen and its flow: a file is chosen and inspected, the preview is
// imported, the result shows until the user starts over. The sales order the import is for comes
// from the screen's route once and survives every start-over.
//
//   auto controller = container.notifier(bazisControllerProvider);
//   controller->setSalesOrder(route.salesOrder);
//   co_await controller->loadFile(bytes, name);        // never fails: a failure is inspectError
//   co_await controller->importSpecification();        // never fails: a failure is importError
//
// Only the newest upload's answer is applied. Each loadFile and reset starts a new file: an
// inspection or import answer for an earlier file (or one that arrives after a start-over) is
// dropped, so the preview on screen always describes the bytes an import sends. An import answer
// is dropped too when another import was started meanwhile.

#include "core/di/container.h"
#include "features/bazis/domain/bazis_models.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class BazisRepository;
struct BazisScreenState;

// What copyWith changes: a value given replaces the field, none leaves it; a clear flag wins over a
// value given for the same field.
struct BazisScreenStateChange {
    std::optional<QString> filename;
    std::optional<QByteArray> fileBytes;
    std::optional<bool> isInspecting;
    std::optional<BazisInspectResult> inspectResult;
    std::optional<QString> inspectError;
    std::optional<bool> isImporting;
    std::optional<BazisImportResult> importResult;
    std::optional<QString> importError;
    std::optional<QString> salesOrder;
    bool clearInspectResult = false;
    bool clearImportResult = false;
    bool clearErrors = false;  // both inspectError and importError
};

struct BazisScreenState {
    std::optional<QString> filename;
    std::optional<QByteArray> fileBytes;
    bool isInspecting = false;
    std::optional<BazisInspectResult> inspectResult;
    std::optional<QString> inspectError;
    bool isImporting = false;
    std::optional<BazisImportResult> importResult;
    std::optional<QString> importError;
    std::optional<QString> salesOrder;

    // Nothing but the initial state (reset) sets filename or fileBytes back to none, and nothing sets
    // salesOrder back to none.
    BazisScreenState copyWith(const BazisScreenStateChange& change) const;
    // Both the file's name and bytes are held: from the moment a file is loaded until a start-over.
    bool hasFile() const { return filename.has_value() && fileBytes.has_value(); }

    bool operator==(const BazisScreenState&) const = default;
};

// Which of the screen's five situations a state is.
enum class BazisSituation { choosing, inspecting, preview, importing, imported };
BazisSituation situationOf(const BazisScreenState& state);

class BazisController : public di::Notifier<BazisScreenState>,
                        public std::enable_shared_from_this<BazisController> {
public:
    BazisScreenState build(di::Ref ref);

    // The sales order the screen was opened for. An equal value, or none, changes nothing.
    void setSalesOrder(std::optional<QString> salesOrder);
    // Takes the file (results and errors cleared) and inspects it.
    QCoro::Task<void> loadFile(QByteArray bytes, QString fileName);
    // Imports the loaded file for the held sales order; nothing happens without a file.
    QCoro::Task<void> importSpecification();
    // Back to choosing; only the sales order stays.
    void reset();

private:
    std::shared_ptr<BazisRepository> repository() const;

    // Counts the files taken (loadFile and reset); an answer for an earlier count is dropped.
    quint64 m_file = 0;
    // Counts the imports started; an import answer for an earlier count is dropped.
    quint64 m_import = 0;
};

// Made when the import screen first watches it and released once nothing watches it, so every
// opening of the screen starts afresh.
extern const di::NotifierProvider<BazisController> bazisControllerProvider;
