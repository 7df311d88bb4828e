#pragma once
// Where a window may stand: inside the available part of its screen with
// the frame the window manager adds, down to the smallest screen the
// program runs on (800 × 600).
#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

// The available part of the screen the window is on (the primary screen
// before it is shown), within the limit when one is set.
QRect DostepnyEkran(const QWidget* okno);
// Limits the available screen to a part of it, so that a test can try the
// smallest screen on any; an empty rectangle lifts the limit.
void OgraniczEkran(const QRect& granica);
// The frame around a window: the platform's where it is larger than a
// common title bar and border, which is assumed before the window manager
// has framed the window.
QMargins RamkaOkna(const QWidget* okno);
// The largest inside of a window whose frame still fits the available screen.
QSize NajwiekszeWnetrze(const QWidget* okno);
// Moves the window so that its frame lies inside the available screen:
// centred on it, or else only as far as needed.
void UmiescNaEkranie(QWidget* okno, bool wysrodkuj);
