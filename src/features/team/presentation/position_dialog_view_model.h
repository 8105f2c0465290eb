#pragma once
// What the invite and change-position dialogs share: the positions on offer (read while the dialog
// is open, let go when it closes) and the one the list shows, by the offered-position rules of
// invite_content.h.
//
//   dialog.phase            // the positions' read: "loading", "error" or "content"
//   dialog.choosePosition(index)

#include "core/presentation/row_list_model.h"
#include "features/team/domain/team_models.h"
#include "features/team/presentation/invite_content.h"
#include "features/team/presentation/team_dialog_view_model.h"

#include <optional>

class PositionDialogViewModel : public TeamDialogViewModel {
    Q_OBJECT
    QML_ANONYMOUS
    // The positions' read, which the position field shows: "loading", "error" or "content".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    // The offered positions in the server's order: id, label.
    Q_PROPERTY(RowListModel* positions READ positions CONSTANT)
    // The row the list shows; -1 for none.
    Q_PROPERTY(int positionIndex READ positionIndex NOTIFY changed)
public:
    explicit PositionDialogViewModel(QObject* parent = nullptr);

    QString phase() const;
    RowListModel* positions() const { return m_rows; }
    int positionIndex() const;

    // Picks the offered position at `index`; nothing while busy or for a row that is not there.
    Q_INVOKABLE void choosePosition(int index);

protected:
    void startDialog() override;
    void relabel() override;

    // The offered positions as they stand; none while they load or after a failed read.
    QList<PositionOption> offered() const;
    // The user's pick, or the caller's choice until then; none for the list's first entry.
    const std::optional<QString>& chosen() const { return m_chosen; }
    void setChosen(std::optional<QString> chosen) { m_chosen = std::move(chosen); }

private:
    RowListModel* m_rows;
    di::AsyncValue<QList<PositionOption>> m_positions = di::AsyncValue<QList<PositionOption>>::loading();
    std::optional<QString> m_chosen;
};
