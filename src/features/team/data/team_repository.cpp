#include "features/team/data/team_repository.h"

#include "core/api/frappe_exception.h"

const QString TeamRepository::membersNotAList = QStringLiteral(
    "Сервер не вернул список сотрудников. Показывать пустую команду там, где люди есть, — хуже, чем сказать об этом.");

const Json& TeamRepository::payloadOf(const Json& answer)
{
    static const Json none;
    if (!answer.is_object())
        return none;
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
    if (!payload.is_array())
        throw ServerFailure(membersNotAList);
    QList<TeamMember> out;
    for (const Json& row : payload) {
        if (row.is_object())
            out.append(TeamMember::fromJson(row));
    }
    return out;
}

QCoro::Task<QList<TeamMember>> TeamRepository::fetchTeamMembers() const
{
    // Copied before the first suspension: this repository may be replaced by a session change.
    const std::shared_ptr<FrappeClient> client = m_client;
    const Json answer = co_await client->callMethod(membersPath);
    co_return membersOf(answer);
}
