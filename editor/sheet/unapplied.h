#pragma once

#include <QString>

class QLineEdit;

// A value field remembers the value it was filled with; while its text
// differs, it is marked as not yet applied. The marks of a value field.
void Fill(QLineEdit* field, const QString& value);
void Applied(QLineEdit* field); // its text is now in the table
bool Unapplied(const QLineEdit* field);
void ShowMark(QLineEdit* field); // after its text changed
// A field showing or holding a value unlike its column carries a mark of
// its own, and says why (`why`) in its tooltip after `tip`, its tooltip
// otherwise; an empty `why` takes the mark away. Its tint comes before the
// one of a value not applied, which is bold besides.
void MarkUnlike(QLineEdit* field, const QString& why, const QString& tip);
