#pragma once
// The screen-opening probe bench/screens.py drives. Off unless TAVRIN_PROBE_OPEN is set; then, once the
// first screen after the splash has been drawn, the app prints "ready" and takes lines on its standard
// input:
//   go <location>[\t<text>...]     the router's `go`, as a later start's hand-over and a sidebar link do
//   push <location>[\t<text>...]   the router's `push`, as the sidebar's pages and a list's row do
//   texts                          prints "text <text>" for each text the window draws, then "end"
//   quit
// With texts, the opening is timed: "opened <location> ms=<t> made=<m> frames=<n> probe=<p>", where t is
// the time from the route change to the first frame swapped that shows every text (drawn, not fully
// transparent, inside the window and every clipping parent; a text that holds one counts), m the time
// the route change itself took (the items made at once), n the frames drawn until then and p the time
// the probe's own search took in between, already left out of t. Texts not shown within 10 s print
// "missing <location>\t<text>...". Without texts the app prints "moved <location>" at the next frame.
// With TAVRIN_PROBE_SHOTS=<folder> each timed opening's first frame showing its texts is saved there as
// <location>.png (the path's other characters as "_"), to compare a screen's first frame across changes.

class QQmlApplicationEngine;
namespace di {
class Container;
}

void installScreenProbe(QQmlApplicationEngine& engine, di::Container& container);
