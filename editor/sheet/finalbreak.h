#pragma once

class QLineEdit;

// A value box never keeps a line break at its end. A spreadsheet ends the
// cell it copies with one, and text pasted, dropped or middle-clicked into
// the box loses one as it arrives. Typing cannot enter a break, so the box
// is looked at after every edit of the user's, whichever way it came.
void DropFinalBreaks(QLineEdit* box);
