#pragma once
// The toolkit makes a font engine the first time a text is laid out in a font (a family at a size and
// weight): it matches the font against the system's font setup and sets its file to the size, about a
// millisecond each. The screens use a handful of fonts, so the start makes their engines ahead, while
// the interface's files are still loading and this thread would otherwise wait.

#include <QFont>
#include <QList>

// The fonts the interface draws in, the most used first: the type scale at the default text scale (its
// body styles first; not the display style), then the icon font at the sizes the screens show it.
QList<QFont> commonInterfaceFonts();

// Makes this thread's font engine for `font`, as the first text in that font would (the engines are
// kept per thread, for as long as texts use them).
void prepareFontEngine(const QFont& font);
