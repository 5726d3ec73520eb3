#pragma once

class QWidget;

// The width a window needs so that the window manager shows its whole title:
// the title drawn bold, as title bars commonly do, beside an icon and the
// buttons of the bar.
int titleRoom(const QWidget *window);

// Keeps a box or small dialog at least as wide as its title needs, also when
// the title changes later or a message box rebuilds its layout; call it once
// where the window is built.
void fitTitle(QWidget *window);
