#pragma once
// The team feature's gateway to the server (module tavrin_manufacturing.api): the staff list (which
// also fills the surveyor, designer and installer pickers of other screens), whether the user may
// manage staff, the positions on offer, and the four staff writes. Writes go straight to the
// server; what they change is read again, never patched here.
//
//   const QList<TeamMember> staff = co_await repository->fetchTeamMembers();
//   const DeactivateResult done = co_await repository->deactivate(member.email);
//
// An answer's payload is its "message", else (missing or null) its "data". The write results look
// once more inside what they are given: its "message" map, else its "data" map, else itself.

#include "core/api/frappe_client.h"
#include "features/team/domain/team_models.h"

#include <QList>
#include <QStringList>
#include <memory>
#include <optional>
#include <stdexcept>

// The answer to an invitation. The server never sends a password; `nextStep` says what the new
// member does to set one.
struct TeamInviteResult {
    QString user;
    EmployeePosition position;  // absent: the shop floor
    bool passwordSet = false;
    std::optional<QString> nextStep;

    static TeamInviteResult fromJson(const Json& answer);
};

struct ChangePositionResult {
    QString user;
    QString position;  // the raw id
    QStringList roles;
    bool enabled = false;

    bool operator==(const ChangePositionResult&) const = default;
    static ChangePositionResult fromJson(const Json& payload);
};

struct DeactivateResult {
    QString user;
    bool enabled = false;
    qint64 sessionsClosed = 0;
    QString status;

    bool operator==(const DeactivateResult&) const = default;
    static DeactivateResult fromJson(const Json& payload);
};

struct ReactivateResult {
    QString user;
    bool enabled = false;
    QString status;

    bool operator==(const ReactivateResult&) const = default;
    static ReactivateResult fromJson(const Json& payload);
};

// The server refused an invitation (HTTP 403); `message()` is its text. Not a FrappeException, so
// the invite dialog can tell a missing right from every other failure.
class TeamForbiddenException : public std::runtime_error {
public:
    explicit TeamForbiddenException(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

class TeamRepository {
public:
    explicit TeamRepository(std::shared_ptr<FrappeClient> client) : m_client(std::move(client)) {}
    virtual ~TeamRepository() = default;

    // The members in the server's order. The payload must be a list: an empty team where people
    // exist would mislead, so any other shape is a ServerFailure.
    virtual QCoro::Task<QList<TeamMember>> fetchTeamMembers() const;
    // Whether the user may invite and manage staff. Never fails on the answer's shape: only true or
    // 1 is yes.
    virtual QCoro::Task<bool> canInvite() const;
    // The positions an invitation or a move may give, in the server's order; the payload must be a
    // list.
    virtual QCoro::Task<QList<PositionOption>> fetchPositions() const;

    // Sends the address trimmed and lower-cased, the name and the position trimmed, and checks
    // nothing itself: the server judges the input. A refusal (403) is TeamForbiddenException.
    virtual QCoro::Task<TeamInviteResult> inviteEmployee(QString email, QString firstName, QString position) const;
    // The address and the position are required (ValidationFailure, nothing sent).
    virtual QCoro::Task<ChangePositionResult> changePosition(QString email, QString position) const;
    // Revokes access; the server also ends the member's open sessions.
    virtual QCoro::Task<DeactivateResult> deactivate(QString email) const;
    virtual QCoro::Task<ReactivateResult> reactivate(QString email) const;

    static QList<TeamMember> membersOf(const Json& answer);
    static bool canInviteOf(const Json& answer);
    static QList<PositionOption> positionsOf(const Json& answer);
    // A write's answer whose payload is missing, not a map or an empty map throws ServerFailure
    // with the write's own text, although the server may have made the change.
    static ChangePositionResult changedOf(const Json& answer);
    static DeactivateResult deactivatedOf(const Json& answer);
    static ReactivateResult reactivatedOf(const Json& answer);
    // An answer's payload: "message", or "data" when "message" is missing or null.
    static const Json& payloadOf(const Json& answer);

    static inline const QString membersPath = QStringLiteral("tavrin_manufacturing.api.staff.members");
    static inline const QString canInvitePath = QStringLiteral("tavrin_manufacturing.api.staff.can_invite");
    static inline const QString positionsPath = QStringLiteral("tavrin_manufacturing.api.invitations.positions");
    static inline const QString invitePath = QStringLiteral("tavrin_manufacturing.api.invitations.invite");
    static inline const QString changePositionPath = QStringLiteral("tavrin_manufacturing.api.staff.change_position");
    static inline const QString deactivatePath = QStringLiteral("tavrin_manufacturing.api.staff.deactivate");
    static inline const QString reactivatePath = QStringLiteral("tavrin_manufacturing.api.staff.reactivate");
    static const QString membersNotAList;
    static const QString positionsNotAList;

private:
    std::shared_ptr<FrappeClient> m_client;
};
