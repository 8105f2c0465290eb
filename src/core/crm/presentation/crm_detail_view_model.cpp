/*
 * Runs the detail page of one record, leaving everything that depends on the record type to
 * m_page. started() follows the texts and the status catalogue and then begins the record's read;
 * each of these ends in recordChanged(), which rebuilds the content from the latest of all three.
 * The name must be set before started(), since setting it later only emits a signal and starts no
 * new read.
 */
#include "core/crm/presentation/crm_detail_view_model.h"

#include "core/crm/presentation/crm_content.h"
#include "core/design/widgets/app_feedback.h"
#include "core/logging/log_categories.h"

#include <QQuickItem>

CrmDetailViewModel::CrmDetailViewModel(std::unique_ptr<RecordPage> page, QObject* parent)
    : ViewModel(logSales, parent), m_page(std::move(page)), m_state(new AsyncState(this))
{
}

CrmDetailViewModel::~CrmDetailViewModel() = default;

void CrmDetailViewModel::setName(const QString& name)
{
    if (name == m_name)
        return;
    m_name = name;
    Q_EMIT nameChanged();
}

QVariantList CrmDetailViewModel::stageOptions() const
{
    return crmStageOptions(m_catalog);
}

void CrmDetailViewModel::started()
{
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& l10n) {
        m_l10n = l10n;
        recordChanged();
    });
    follow(m_page->catalog(), [this](const di::AsyncValue<StatusCatalog>& value) {
        // While loading or after a failure the empty catalogue stands in, so the record still
        // shows its stage, in the open tone.
        m_catalog = value.hasValue() ? *value.value() : StatusCatalog::empty;
        recordChanged();
    });
    if (!m_name.isEmpty() && container())
        guarded("Record not read", [this] {
            m_reading = m_page->read(*container(), m_name, m_state, [this] { recordChanged(); });
        });
}

void CrmDetailViewModel::recordChanged()
{
    // A record or catalogue may arrive before the texts; it is not lost, because the texts' own
    // arrival calls this again.
    if (!m_l10n)
        return;
    m_content = m_page->content(m_catalog, *m_l10n);
    // Sent even when the map is unchanged, since stageOptions and currentStage notify through this
    // signal too.
    Q_EMIT contentChanged();
}

void CrmDetailViewModel::refresh()
{
    const QString name = m_name;
    act("Record not read again", [this, name](di::Container& c) { m_page->invalidate(c, name); });
}

void CrmDetailViewModel::changeStage(const QVariant& choice)
{
    std::optional<QString> picked;
    // A null choice and {} both convert to an empty map, leaving `picked` unset, and then nothing
    // is sent.
    const QVariantMap map = choice.toMap();
    if (const auto value = map.value(QStringLiteral("value")); value.isValid() && !value.isNull())
        picked = value.toString();
    // The notice goes to the window this page is in now: the page may be gone when the server answers.
    QPointer<QQuickItem> host = AppFeedback::hostOf(this);
    launch("Stage not changed", [this, picked, host](di::Container& c) -> QCoro::Task<void> {
        // The page is used here, before the wait; afterwards only `host` is touched, and it turns
        // null if the window's item is destroyed.
        QCoro::Task<bool> change = m_page->sendStage(QPointer<di::Container>(&c), picked);
        try {
            co_await change;
        } catch (...) {
            if (host)
                AppFeedback::showFailure(host, std::current_exception());
        }
    });
}
