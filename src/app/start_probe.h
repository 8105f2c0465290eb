#pragma once
// The start-up probe the benchmarks in bench/ read. Off unless the environment asks for it:
//   TAVRIN_PROBE_SCREEN=1        prints "screen-shown <location>" once the first screen after the
//                                splash has been drawn, then "memory rss=<kB> peak=<kB>" and quits;
//   TAVRIN_PROBE_SETTLE_MS=5000  waits that long between the two (the memory of a settled screen).

class QQmlApplicationEngine;
namespace di {
class Container;
}

void installStartProbe(QQmlApplicationEngine& engine, di::Container& container);

// "memory rss=<kB> peak=<kB>" of this process, from /proc/self/status.
void printProbeMemory();
