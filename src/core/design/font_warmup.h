#pragma once
// The toolkit makes a font engine the first time a text is laid out in a font (a family at a size and
// weight): it matches the font against the system's font setup and sets its file to the size, about a
// millisecond each. The first text laid out in an engine also reads the font's shaping tables, and
// every letter's first use reads that letter's shape for its measures. The screens use a handful of
// fonts and, in one language, a few dozen letters, so the start does that work ahead, while the
// interface's files are still loading and this thread would otherwise wait.

#include <QFont>
#include <QList>
#include <QString>

// The fonts the interface draws in, the most used first: the type scale at the default text scale (its
// body styles first; not the display style), then the icon font at the sizes the screens show it, then
// the toolkit's own two (its text fields and areas lay their first text out in the application font,
// the areas then in their style's editor size, before a screen's font reaches them).
QList<QFont> commonInterfaceFonts();

// The letters, figures and marks most texts in `language` ("en", "kk" or "ru") are made of. The
// Cyrillic languages' texts carry Latin names too, so theirs include the Latin letters.
QString commonLetters(const QString& language);

// Makes this thread's font engine for `font`, as the first text in that font would (the engines are
// kept per thread, for as long as texts use them), and lays `letters` out in it once. An icon font's
// texts are icon names, not words: it is only made.
void prepareFontEngine(const QFont& font, const QString& letters = QString());
