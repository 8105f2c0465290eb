#pragma once
// Where camera shots wait for their upload. Nothing of the enquiry flow is to stay on the device:
// a shot is written into a folder of this program's own (private to the user, in the session's
// runtime folder when there is one), removed once uploaded or dropped, and whatever a run left
// there (it ended before it could) goes at the next start. Files picked from the user's own
// folders are never touched: only a file inside the shots folder counts as a shot.
//
//   const std::optional<QString> path = camera_shots::save(image, 85);
//   ...
//   camera_shots::discard(path);     // uploaded or dropped
//   camera_shots::removeLeftovers(); // at start

#include <QImage>
#include <QString>
#include <optional>

namespace camera_shots {

// The folder of this desktop user's and this configuration's shots (one per running instance).
QString folder();

// Writes `image` as a JPEG of `quality` (0..100) into the folder; none when it cannot be written.
std::optional<QString> save(const QImage& image, int quality);

// Whether `path` is a shot: a file directly inside `dir`.
bool isShot(const QString& path, const QString& dir = folder());

// Removes `path` when it is a shot; any other file stays as it is.
void discard(const QString& path, const QString& dir = folder());

// Removes every file in `dir`; how many went.
int removeLeftovers(const QString& dir = folder());

}  // namespace camera_shots
