#include "unapplied.h"

#include <QLineEdit>
#include <QPalette>

namespace {

constexpr const char* FilledWith = "plovikFilledWith";

} // namespace

void Fill(QLineEdit* field, const QString& value)
{
    field->setProperty(FilledWith, value);
    field->setText(value);
    ShowMark(field);
}

void Applied(QLineEdit* field)
{
    field->setProperty(FilledWith, field->text());
    ShowMark(field);
}

bool Unapplied(const QLineEdit* field)
{
    return field->text() != field->property(FilledWith).toString();
}

void ShowMark(QLineEdit* field)
{
    // Bold on a warm tint: seen at a glance, and without colour too.
    const bool marked = Unapplied(field);
    QFont font = field->font();
    if (font.bold() != marked) {
        font.setBold(marked);
        field->setFont(font);
    }
    QPalette palette = field->palette();
    const QColor base = marked ? QColor(255, 243, 196) : QPalette().color(QPalette::Base);
    if (palette.color(QPalette::Base) != base) {
        palette.setColor(QPalette::Base, base);
        field->setPalette(palette);
    }
}
