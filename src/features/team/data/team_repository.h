#pragma once
// The team feature's gateway to the server (module tavrin_manufacturing.api). For now the staff
// list, which also fills the surveyor, designer and installer pickers of other screens.
//
//   const QList<TeamMember> staff = co_await repository->fetchTeamMembers();

#include "core/api/frappe_client.h"
#include "features/team/domain/team_models.h"

#include <QList>
#include <memory>

class TeamRepository {
public:
    explicit TeamRepository(std::shared_ptr<FrappeClient> client) : m_client(std::move(client)) {}

    // The members in the server's order. The payload ("message", else "data") must be a list:
    // an empty team where people exist would mislead, so any other shape is a ServerFailure.
    QCoro::Task<QList<TeamMember>> fetchTeamMembers() const;

    static QList<TeamMember> membersOf(const Json& answer);
    // An answer's payload: "message", or "data" when "message" is missing or null.
    static const Json& payloadOf(const Json& answer);

    static inline const QString membersPath = QStringLiteral("tavrin_manufacturing.api.staff.members");
    static const QString membersNotAList;

private:
    std::shared_ptr<FrappeClient> m_client;
};
