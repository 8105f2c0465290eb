#pragma once
// The Bazis import screen: which of its three views shows, the texts they read, and the user's
// actions (pick a file, create the products' bills of materials, start over). BazisImportContent
// decides the texts.
//
//   BazisImportViewModel { id: bazis; salesOrder: screen.route.args.salesOrder }
//   bazis.situation              // "choosing", "inspecting", "preview", "importing" or "imported"
//   AppButton { onClicked: bazis.pickFile() }
//
// A picked file goes to the controller only when it has bytes: a cancel or an empty file does
// nothing. A failure of the picker or of reading the file is a notice; the state stays as it was.

#include "core/presentation/row_list_model.h"
#include "core/presentation/view_model.h"
#include "features/bazis/application/bazis_controller.h"
#include "features/bazis/presentation/bazis_product_cards.h"

#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <exception>

class AppLocalizations;
class ExportPicker;

// What the screen shows for a state.
struct BazisImportContent {
    QString situation;        // "choosing", "inspecting", "preview", "importing" or "imported"
    bool canStartOver = false;  // the app bar's "Select another file": a file is loaded
    bool headerPicks = false;   // the preview header's "Select another file": not while importing
    QString fileName;
    QString summary;       // the preview header's counts, as the server sent them
    QString inspectError;  // "" for none
    QString importError;   // "" for none
    QStringList previewProducts;     // the preview's product names, in the server's order
    QStringList importedProducts;    // the import answer's product names, in the server's order
    QStringList unreportedProducts;  // previewed products the import answer does not report
    QList<BazisProductCard> previewCards;    // one per previewed product, in the server's order
    QList<BazisImportedCard> importedCards;  // one per product of the import answer, in its order

    bool operator==(const BazisImportContent&) const = default;

    static BazisImportContent of(const BazisScreenState& state, const AppLocalizations& l10n);
};

// The previewed products whose names the import answer does not report, in the preview's order;
// a name previewed twice needs two reports. A blank name shows as "—".
QStringList bazisUnreportedProducts(const BazisInspectResult& preview, const BazisImportResult& made);

// The notice for a failed pick: the file and the limit for a file over it, else the words of
// errorMessageOf (a server failure's own, else "Something went wrong.").
QString bazisPickFailureText(const std::exception_ptr& error, const AppLocalizations& l10n);

class BazisImportViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The route's "sales_order": undefined without the parameter, "" when it is empty.
    Q_PROPERTY(QVariant salesOrder READ salesOrder WRITE setSalesOrder NOTIFY salesOrderChanged)
    Q_PROPERTY(QString situation READ situation NOTIFY changed)
    Q_PROPERTY(bool canStartOver READ canStartOver NOTIFY changed)
    Q_PROPERTY(bool headerPicks READ headerPicks NOTIFY changed)
    Q_PROPERTY(QString fileName READ fileName NOTIFY changed)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    Q_PROPERTY(QString inspectError READ inspectError NOTIFY changed)
    Q_PROPERTY(QString importError READ importError NOTIFY changed)
    Q_PROPERTY(QStringList unreportedProducts READ unreportedProducts NOTIFY changed)
    // A pick is under way: a second press opens no second dialog.
    Q_PROPERTY(bool picking READ picking NOTIFY changed)
    // Roles: name, card (BazisProductCard::toMap).
    Q_PROPERTY(RowListModel* previewProducts READ previewProducts CONSTANT)
    // Roles: product, card (BazisImportedCard::toMap).
    Q_PROPERTY(RowListModel* importedProducts READ importedProducts CONSTANT)
public:
    explicit BazisImportViewModel(QObject* parent = nullptr);

    QVariant salesOrder() const { return m_salesOrder; }
    void setSalesOrder(const QVariant& salesOrder);
    QString situation() const { return m_content.situation; }
    bool canStartOver() const { return m_content.canStartOver; }
    bool headerPicks() const { return m_content.headerPicks; }
    QString fileName() const { return m_content.fileName; }
    QString summary() const { return m_content.summary; }
    QString inspectError() const { return m_content.inspectError; }
    QString importError() const { return m_content.importError; }
    QStringList unreportedProducts() const { return m_content.unreportedProducts; }
    bool picking() const { return m_picking; }
    RowListModel* previewProducts() const { return m_previewProducts; }
    RowListModel* importedProducts() const { return m_importedProducts; }

    Q_INVOKABLE void pickFile();
    Q_INVOKABLE void importSpecification();
    Q_INVOKABLE void startOver();

Q_SIGNALS:
    void changed();
    void salesOrderChanged();
    // A notice's text (also shown by the window's notice host).
    void told(const QString& text);

protected:
    void started() override;

private:
    // The pick, then the inspection of what was picked (on its own: a start-over meanwhile must not
    // wait for its answer). Arguments by value: the coroutine outlives the call that starts it.
    static QCoro::Task<void> pickThenInspect(QPointer<BazisImportViewModel> self, std::shared_ptr<ExportPicker> picker);
    void apply(const BazisScreenState& state);
    std::optional<QString> routeOrder() const;

    QVariant m_salesOrder;
    BazisImportContent m_content;
    bool m_picking = false;
    QString m_pickFailure;
    RowListModel* m_previewProducts;
    RowListModel* m_importedProducts;
};
