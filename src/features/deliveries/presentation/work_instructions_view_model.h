#pragma once
// The work instructions screen: the list kept in the container, as tiles. The first read shows the
// skeleton; a list read again stays on screen until the new one arrives; a failure shows the error
// alone, and its "Try again" reads the list again. Nothing else reads it again on this screen.
//
//   WorkInstructionsViewModel { id: instructions }
//   instructions.phase      // "loading", "error", "empty" or "content"
//   instructions.reload()   // the error view's "Try again"

#include "core/presentation/row_list_model.h"
#include "core/presentation/view_model.h"
#include "features/deliveries/domain/work_instruction_row.h"
#include "features/deliveries/presentation/operations_labels.h"

#include <QList>
#include <memory>
#include <optional>

class AppLocalizations;

class WorkInstructionsViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString errorKind READ errorKind NOTIFY changed)
    // Roles: name, employee, instruction, status, statusTone, meta, response, answerTime.
    Q_PROPERTY(RowListModel* instructions READ instructions CONSTANT)
public:
    explicit WorkInstructionsViewModel(QObject* parent = nullptr);

    QString phase() const { return m_phase; }
    QString error() const { return m_error; }
    QString errorKind() const { return m_errorKind; }
    RowListModel* instructions() const { return m_instructions; }

    // The error view's "Try again".
    Q_INVOKABLE void reload();

Q_SIGNALS:
    void changed();

protected:
    void started() override;

private:
    void followStaff();
    void apply(const di::AsyncValue<QList<WorkInstructionRow>>& value);
    void rebuild();

    QString m_phase = QStringLiteral("loading");
    QString m_error;
    QString m_errorKind;
    std::optional<QList<WorkInstructionRow>> m_rows;
    RowListModel* m_instructions;
    StaffNames m_names;
    std::shared_ptr<const AppLocalizations> m_l10n;
};
