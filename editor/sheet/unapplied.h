#pragma once

#include <QString>

class QLineEdit;

// A value field remembers the value it was filled with; while its text
// differs, it is marked as not yet applied.
void Fill(QLineEdit* field, const QString& value);
void Applied(QLineEdit* field); // its text is now in the table
bool Unapplied(const QLineEdit* field);
void ShowMark(QLineEdit* field); // after its text changed
