#pragma once
// The spacing scale every screen lays out with: `spacing: Theme.space.m`,
// `Layout.topMargin: Theme.space.xl`. A bare number in a screen is a size the scale has no step for.

#include <QObject>
#include <QtQml/qqmlregistration.h>

struct SpaceScale {
    Q_GADGET
    Q_PROPERTY(int xxs MEMBER xxs CONSTANT)
    Q_PROPERTY(int xs MEMBER xs CONSTANT)
    Q_PROPERTY(int s MEMBER s CONSTANT)
    Q_PROPERTY(int m MEMBER m CONSTANT)
    Q_PROPERTY(int l MEMBER l CONSTANT)
    Q_PROPERTY(int xl MEMBER xl CONSTANT)
    Q_PROPERTY(int xxl MEMBER xxl CONSTANT)
    Q_PROPERTY(int xxxl MEMBER xxxl CONSTANT)
    QML_ANONYMOUS
public:
    int xxs = 2;    // between rows of one list
    int xs = 4;     // inside a small group (a label and its line)
    int s = 8;      // between cards of one section
    int m = 12;     // between the parts of a card, between cards of a list
    int l = 16;     // page margins, between fields of a form
    int xl = 20;    // indent of a sidebar's headings
    int xxl = 24;   // between sections, form margins
    int xxxl = 32;  // between a page's main blocks
};
Q_DECLARE_METATYPE(SpaceScale)
