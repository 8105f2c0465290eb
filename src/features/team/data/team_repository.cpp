/*
 * Calls the server's staff methods and turns their JSON answers into typed results. The coroutines
 * await the client and pass the answer to a static reader, which finds the payload through
 * payloadOf and checks its shape: a list must be an array, a write's result a map with members,
 * and anything else is a ServerFailure. The invitation takes another path: its answer goes
 * straight to TeamInviteResult::fromJson, and a permission refusal becomes a
 * TeamForbiddenException.
 */
#include "features/team/data/team_repository.h"

#include "core/api/frappe_exception.h"
#include "core/api/strip_html.h"

#include <cmath>

const QString TeamRepository::membersNotAList = QStringLiteral(
    "Сервер не вернул список сотрудников. Показывать пустую команду там, где люди есть, — хуже, чем сказать об этом.");
const QString TeamRepository::positionsNotAList =
    QStringLiteral("Сервер не вернул список должностей. Приглашать вслепую нельзя: за должностью стоят права.");

namespace {

// Where a write's fields stand: the "message" map, else the "data" map, else the value itself.
const Json& recordOf(const Json& value)
{
    // Only a map counts as a wrapper: {"message": {"user": "anna"}} gives the inner map, while
    // {"message": "ok", "user": "anna"} is itself the record. The result refers into value, which
    // must outlive it.
    for (const char* key : {"message", "data"}) {
        const Json* inner = json::member(value, key);
        if (inner && inner->is_object())
            return *inner;
    }
    return value;
}

// A number cut to its whole part, a text holding a whole number, else 0.
qint64 wholeNumber(const Json& record, std::string_view key)
{
    const Json* value = json::member(record, key);
    if (value && value->is_number_float()) {
        const double cut = std::trunc(value->get<double>());
        constexpr double kTwoTo63 = 9223372036854775808.0;
        // The range is checked before the cast, because casting a double that does not fit is
        // undefined behaviour. The upper bound is exclusive since 2^63 itself is one more than
        // qint64 holds. So 3.9 gives 3, -3.9 gives -3 and 1e19 gives 0.
        return std::isfinite(cut) && cut >= -kTwoTo63 && cut < kTwoTo63 ? static_cast<qint64>(cut) : 0;
    }
    return json::integer(record, key).value_or(0);
}

// A write's payload when it is a map with members; ServerFailure with the write's text otherwise.
const Json& writtenOf(const Json& answer, const char* failure)
{
    const Json& payload = TeamRepository::payloadOf(answer);
    // An empty map fails as well, since it would otherwise be read as a result with blank fields.
    // The null that payloadOf gives for a missing payload is not a map, so a returned reference
    // points into answer.
    if (!payload.is_object() || payload.empty())
        throw ServerFailure(QString::fromLatin1(failure));
    return payload;
}

// Gives one spelling per address: outer spaces and letter case are dropped before sending. Calls
// that need more parameters add them to the returned map.
Json addressOnly(const QString& email)
{
    Json params = Json::object();
    params["email"] = email.trimmed().toLower().toStdString();
    return params;
}

void requireAddress(const QString& email)
{
    // Tests the trimmed text, the form addressOnly sends, so an address of spaces fails before any
    // request is made.
    if (email.trimmed().isEmpty())
        throw ValidationFailure(QStringLiteral("Email is required."));
}

}  // namespace

TeamInviteResult TeamInviteResult::fromJson(const Json& answer)
{
    // Receives the whole answer, so recordOf does the only unwrapping here, and no check for an
    // empty record comes before it.
    const Json& record = recordOf(answer);
    TeamInviteResult out;
    out.user = json::text(record, "user", json::asWritten).value_or(QString());
    out.position = EmployeePosition::fromId(json::text(record, "position", json::asWritten));
    out.passwordSet = json::isOneOrTrue(record, "password_set");
    out.nextStep = json::text(record, "next_step", json::asWritten);
    return out;
}

ChangePositionResult ChangePositionResult::fromJson(const Json& payload)
{
    // The payload has already been unwrapped once by payloadOf. This second step also accepts a
    // nested form such as {"message": {"data": {"user": "anna"}}} and leaves a plain record as it
    // is.
    const Json& record = recordOf(payload);
    ChangePositionResult out;
    out.user = json::text(record, "user", json::asWritten).value_or(QString());
    out.position = json::text(record, "position", json::asWritten).value_or(QString());
    // Roles that are missing or not an array leave the list empty and do not fail the result.
    if (const Json* roles = json::member(record, "roles"); roles && roles->is_array()) {
        for (const Json& role : *roles)
            out.roles.append(json::textForm(role));
    }
    out.enabled = json::isOneOrTrue(record, "enabled");
    return out;
}

DeactivateResult DeactivateResult::fromJson(const Json& payload)
{
    const Json& record = recordOf(payload);
    DeactivateResult out;
    out.user = json::text(record, "user", json::asWritten).value_or(QString());
    out.enabled = json::isOneOrTrue(record, "enabled");
    // 2, 2.0 and "2" all give 2, and a missing count gives 0.
    out.sessionsClosed = wholeNumber(record, "sessions_closed");
    out.status = json::text(record, "status", json::asWritten).value_or(QString());
    return out;
}

ReactivateResult ReactivateResult::fromJson(const Json& payload)
{
    const Json& record = recordOf(payload);
    ReactivateResult out;
    out.user = json::text(record, "user", json::asWritten).value_or(QString());
    out.enabled = json::isOneOrTrue(record, "enabled");
    out.status = json::text(record, "status", json::asWritten).value_or(QString());
    return out;
}

const Json& TeamRepository::payloadOf(const Json& answer)
{
    // Static because a reference to it is returned. It is a JSON null, which is neither array nor
    // map, so the list and write readers reject it.
    static const Json none;
    if (!answer.is_object())
        return none;
    // The first key that is not null wins, whatever its type: {"message": null, "data": []} gives
    // the empty array, but {"message": false, "data": true} gives false.
    for (const char* key : {"message", "data"}) {
        const auto it = answer.find(key);
        if (it != answer.end() && !it->is_null())
            return *it;
    }
    return none;
}

QList<TeamMember> TeamRepository::membersOf(const Json& answer)
{
    const Json& payload = payloadOf(answer);
    // Must come before the loop: iterating over a JSON null runs zero times, so a missing payload
    // would pass for an empty team. An empty array is a valid answer.
    if (!payload.is_array())
        throw ServerFailure(membersNotAList);
    QList<TeamMember> out;
    for (const Json& row : payload) {
        // Entries that are not maps are skipped, so [{...}, null, 5] gives one member and the read
        // still succeeds.
        if (row.is_object())
            out.append(TeamMember::fromJson(row));
    }
    return out;
}

// Without a payload this tests a JSON null; unlike the list readers it raises no ServerFailure of
// its own.
bool TeamRepository::canInviteOf(const Json& answer) { return json::isOneOrTrue(payloadOf(answer)); }

QList<PositionOption> TeamRepository::positionsOf(const Json& answer)
{
    const Json& payload = payloadOf(answer);
    // The same rule as in membersOf: an empty array means no positions, while a missing payload is
    // a failure.
    if (!payload.is_array())
        throw ServerFailure(positionsNotAList);
    QList<PositionOption> out;
    for (const Json& row : payload) {
        if (row.is_object())
            out.append(PositionOption::fromJson(row));
    }
    return out;
}

ChangePositionResult TeamRepository::changedOf(const Json& answer)
{
    // writtenOf runs first, so fromJson sees only a map with members. The reference it returns is
    // used while answer is still alive.
    return ChangePositionResult::fromJson(
        writtenOf(answer, "Failed to change position: unexpected response from server."));
}

DeactivateResult TeamRepository::deactivatedOf(const Json& answer)
{
    return DeactivateResult::fromJson(writtenOf(answer, "Failed to deactivate employee: unexpected response from server."));
}

ReactivateResult TeamRepository::reactivatedOf(const Json& answer)
{
    return ReactivateResult::fromJson(writtenOf(answer, "Failed to reactivate employee: unexpected response from server."));
}

// Each call copies the client before its first suspension: a session change may replace this
// repository meanwhile.

QCoro::Task<QList<TeamMember>> TeamRepository::fetchTeamMembers() const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    const Json answer = co_await client->callMethod(membersPath);
    co_return membersOf(answer);
}

QCoro::Task<bool> TeamRepository::canInvite() const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    const Json answer = co_await client->callMethod(canInvitePath);
    co_return canInviteOf(answer);
}

QCoro::Task<QList<PositionOption>> TeamRepository::fetchPositions() const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    const Json answer = co_await client->callMethod(positionsPath);
    co_return positionsOf(answer);
}

QCoro::Task<TeamInviteResult> TeamRepository::inviteEmployee(QString email, QString firstName, QString position) const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    Json params = addressOnly(email);
    // The name is only trimmed and keeps its letter case, unlike the address.
    params["first_name"] = firstName.trimmed().toStdString();
    params["position"] = position.trimmed().toStdString();
    std::optional<QString> refusal;
    try {
        const Json answer = co_await client->callMethod(invitePath, std::move(params), true);
        co_return TeamInviteResult::fromJson(answer);
    } catch (const PermissionFailure& e) {
        // Only a permission refusal is converted; other failures leave the coroutine unchanged.
        refusal = plainServerText(e.message());
    }
    // Reached only through the handler above, since the try block ends in co_return or an
    // exception, so refusal is set here.
    throw TeamForbiddenException(*refusal);
}

QCoro::Task<ChangePositionResult> TeamRepository::changePosition(QString email, QString position) const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    // Both checks run before the request, the address first: with both texts blank the caller gets
    // the message about the email.
    requireAddress(email);
    if (position.trimmed().isEmpty())
        throw ValidationFailure(QStringLiteral("Position is required."));
    Json params = addressOnly(email);
    params["position"] = position.trimmed().toStdString();
    const Json answer = co_await client->callMethod(changePositionPath, std::move(params), true);
    co_return changedOf(answer);
}

QCoro::Task<DeactivateResult> TeamRepository::deactivate(QString email) const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    requireAddress(email);
    // The answer is kept in a local because deactivatedOf works on references into it.
    const Json answer = co_await client->callMethod(deactivatePath, addressOnly(email), true);
    co_return deactivatedOf(answer);
}

QCoro::Task<ReactivateResult> TeamRepository::reactivate(QString email) const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    requireAddress(email);
    // The address is normalised as in deactivate, so the same input names the same user in both
    // calls.
    const Json answer = co_await client->callMethod(reactivatePath, addressOnly(email), true);
    co_return reactivatedOf(answer);
}
