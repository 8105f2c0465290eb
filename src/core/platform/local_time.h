#pragma once
// The C library's local time and the system's zone file.

namespace desktop {

// The zone file the C library and Qt read for the system's time zone when TZ is unset.
inline constexpr char kSystemZoneTz[] = ":/etc/localtime";

// With TZ unset, the C library asks the file system whether the system's zone file has changed at
// every conversion of a local time: one stat per date read from a list row, per comparison and per
// formatted date. Sets TZ to that same file when it is unset, so the zone is read once (Qt reads this
// value as "the system's zone" as well); a TZ the user set stays. A change of the system's zone while
// the app runs then shows at the next start. Call before any other thread starts: it changes the
// environment.
void pinLocalTimeZone();

}  // namespace desktop
