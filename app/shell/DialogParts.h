// Parts of the program's small modal windows: a borderless window of a fixed
// size with its caption as a bold title line, and the "적 용" / "취 소" row.
#ifndef SHELL_DIALOGPARTS_H
#define SHELL_DIALOGPARTS_H

#include "Controls.h"
#include "Dialogs.h"

#include <string>

class QVBoxLayout;

// Names, captions and sizes the window; the layout below the title line.
QVBoxLayout* DialogFrame(TForm& form, const char* name, const std::string& caption, int width, int height);
// The two buttons at the right of a row of `layout`, named AdvGlowButton1 and AdvGlowButton2.
void OkCancelRow(TForm& form, QVBoxLayout* layout, TButton*& ok, TButton*& cancel);

#endif
